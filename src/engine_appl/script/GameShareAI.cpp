// How enemies and the pet decide what to do next. An enemy wanders or patrols, turns to a hero it sees at
// the edge of its sight, and attacks one that comes closer; the pet follows the hero and joins the fight.
// Distances are in cells, as the sum of columns and rows, unless they are said to be pixels.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/TypedArrays.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

/// How far away a hero is whom nobody can reach: flying, or just hit.
constexpr int kOutOfReach = 500;
constexpr int kPetFollowDistance = 6;
constexpr int kPetHuntDistance = 11;
/// The pet's four attacks go with the hero's skill slots from this one on.
constexpr int kPetSkillSlot = 10;
constexpr int kPetAttackCount = 4;
constexpr float kPetAttackCooldown = 10.0f;
constexpr int kStuckChecks = 10;
/// An ordinary enemy this far from the hero closes in; nearer, it shuffles about.
constexpr int kCloseInDistance = 4;

/// A roll of `Games::getRand(10)` at or below this one happens three times in ten.
constexpr int kSometimes = 2;

// ---- Choosing an attack ----

/// Where the hero must stand, in pixels, for an attack to be aimed at him.
enum class Aim : uint8_t { Anywhere, AlongRow, InLine };

struct AttackRule {
    bool usable = false;
    Aim aim = Aim::Anywhere;
    bool strictChance = false;  ///< The roll must be below the chance, not at most.
    bool needsNoDelay = false;  ///< Not while `XObj::attackDelay` runs.
    int hpCeiling = INT_MAX;    ///< Only at or below this share of HP, in per cent.
};

/// By `AttackKind`.
constexpr std::array<AttackRule, 9> kAttackRules{{
    {},
    {.usable = true, .aim = Aim::AlongRow, .strictChance = true},
    {.usable = true, .needsNoDelay = true},
    {.usable = true, .aim = Aim::InLine},
    {.usable = true, .needsNoDelay = true},
    {.usable = true},
    {.usable = true},
    {.usable = true, .needsNoDelay = true, .hpCeiling = 89},
    {.usable = true, .needsNoDelay = true, .hpCeiling = 49},
}};

/// The pixel spans within which an enemy is level with the hero, or straight above or below him.
constexpr int kRowSpan = 33;
constexpr int kColumnSpan = 21;
constexpr int kCrossRowSpan = 20;

/// What an attack starts as, and what it turns into at once, by `AttackKind`.
struct AttackStart {
    int action = -1;  ///< -1 leaves the action as it is.
    int then = -1;
};
constexpr std::array<AttackStart, 9> kAttackStarts{{
    {ACT_STAND},
    {ACT_SKILL},
    {ACT_SUMMON},
    {ACT_DRAIN},
    {ACT_VOLLEY_WINDUP},
    {ACT_QUICK_VOLLEY_WINDUP, ACT_RING},
    {ACT_RING},
    {ACT_FRENZY},
    {ACT_FRENZY},
}};

/// Where the bytes of a queued attack go among the skill bytes of `XObj::nByteData`: `count` parameters from
/// `param` on. The line flag goes between them, and the range, the chance and the priority stay behind.
struct SkillByteRun {
    int byte = 0;
    int param = 0;
    int count = 0;
};
constexpr int kLineFlagByte = bd_lungeDist1;
constexpr std::array<SkillByteRun, 12> kSkillByteRuns{{
    {bd_skillAnim, 1, 6},
    {bd_spellOn, 7, 6},
    {bd_spellFrame1, 13, 4},
    {bd_spellChain, 17, 5},
    // The chance that a spell's hit carries the effect.
    {bd_skillEffectChance, 22, 1},
    {bd_lungeDist2, 23, 1},
    {bd_lungeFrom2, 24, 1},
    {bd_lungeTo2, 25, 1},
    {bd_lungeDist3, 26, 1},
    {bd_lungeFrom3, 27, 1},
    {bd_lungeTo3, 28, 1},
    {bd_spellPulls, 29, 1},
}};
/// The parameter that holds the attack's cooldown, in seconds.
constexpr int kCooldownParam = 0;

constexpr int sign(int value) {
    return (value > 0) - (value < 0);
}

/// A walker goes along one axis at a time: toward the target's column or its row, whichever is farther.
Point keepOneAxis(Point target, Point at) {
    if (std::abs(target.x - at.x) <= std::abs(target.y - at.y)) return {at.x, target.y};
    return {target.x, at.y};
}

int hpPercent(const XObj& obj) {
    return obj.maxHp() > 0 ? static_cast<int>(int64_t{obj.hp()} * 100 / obj.maxHp()) : 100;
}

/// The thinking of one object on one call. It holds nothing that lasts beyond the call.
class Brain {
public:
    Brain(Games& world, XObj& obj)
        : world_(world), obj_(obj), bytes_(obj.nByteData), hero_(world.player.get()) {}

    void think(int type, int flags);
    int moving(int dist, bool free);
    void RestartAI();
    void MoveException();
    int aiAutoMove(Point cell);
    void attacking(int skillIndex);
    void changeMode();

private:
    void petThink(int flags);
    void enemyThink(int type, int flags);
    void haltForScene(int flags);

    void wander(int type, int flags, int dist);
    void patrol(int type, int flags, int dist);
    void alert(int dist);
    void attack(int type, int flags, int dist);
    void charge();

    void pickWanderTarget();
    void rest(int flags);
    void patrolRest(int flags);
    void turn();
    void pickWaypoint();

    void AttackMode(int type, int dist);
    int chooseSkill(int dist);
    bool canUse(const AiSkill& skill, int roll, int dist) const;
    void ExeAttackMode();

    void RoundObj(int spread, bool direct);
    void randomStepNear(Point centre);
    void finalStep();
    int DirMove(Point cell);

    int sight() const { return bytes_[bd_sightRange]; }
    Point gridSize() const;
    int distanceToHero() const { return obj_.distanceTo(*hero_); }
    bool heroOutOfReach() const { return hero_->isFlying() || hero_->hurtImmuneTime >= 1; }
    bool wallBetween(Point from, Point to) const;
    void stand() { obj_.setAction(bytes_[bd_moveDir], bytes_[bd_face], ACT_STAND); }
    void walkTowardHero();
    void setTarget(Point cell);
    void forgetTarget() { bytes_[bd_targetX] = bytes_[bd_targetY] = kNoTarget; }
    void resetPace() {
        bytes_[bd_frameTime] = bytes_[bd_baseFrameTime];
        bytes_[bd_speed] = bytes_[bd_baseSpeed];
    }

    Games& world_;
    XObj& obj_;
    decltype(XObj::nByteData)& bytes_;
    XPlayer* hero_;
};

// ---- The decision ----

void Brain::think(int type, int flags) {
    if (!obj_.animTable || obj_.isHidden() || !obj_.nObjData || !hero_) return;
    switch (obj_.objClass) {
        case CLASS_TOWNSFOLK:
        case CLASS_OBSTACLE:
        case CLASS_EXIT: return;
        case CLASS_PET: return petThink(flags);
        case CLASS_SCENERY: return stand();
        default: return enemyThink(type, flags);
    }
}

void Brain::haltForScene(int flags) {
    if ((flags & GameShare::kAiArrived) == 0) return;
    forgetTarget();
    obj_.aiPath.clear();
    stand();
}

void Brain::petThink(int flags) {
    if (world_.sceneMoving) return haltForScene(flags);
    const int dist = distanceToHero();
    if (dist > kPetFollowDistance) {
        moving(dist, false);
        return;
    }
    if (obj_.attackCooldown > 0) {
        if (Games::getRand(10) >= 4) {
            obj_.setAction(bytes_[bd_face], bytes_[bd_face], ACT_STAND);
        } else {
            moving(dist, false);
        }
        return;
    }
    if (!hero_->isFlying()) {
        bool enemyNear = false;
        // Every enemy in reach gets a roll; the last one whose attack the hero has learnt is the target.
        for (const auto& npc : world_.npcs) {
            if (npc.get() == &obj_ || obj_.distanceTo(*npc) > kPetHuntDistance || npc->isDead(true)) continue;
            enemyNear = true;
            const int attack = Games::getRand(kPetAttackCount);
            // The skills of the hero's own class: the second hero's rows follow the first's.
            const int slot = kSkillsPerClass * world_.heroClass + kPetSkillSlot + attack;
            if (!hasIndex(hero_->skillSlots, slot) || hero_->skillSlots[static_cast<size_t>(slot)].level <= 0)
                continue;
            obj_.turnToward(npc->position(), ACT_PET_ATTACK + attack);
            world_.petTarget = npc.get();
            obj_.attackCooldown = kPetAttackCooldown;
        }
        if (enemyNear) return;
    }
    if (Games::getRand(10) <= kSometimes) moving(dist, false);
}

void Brain::enemyThink(int type, int flags) {
    if (world_.sceneMoving) return haltForScene(flags);
    if (!obj_.onScreen || obj_.nStatusData[st_stunTime] > 0 || obj_.nStatusData[st_freezeTime] > 0) return;
    const int dist = heroOutOfReach() ? kOutOfReach : distanceToHero();
    if (obj_.attackCooldown > 0 && dist <= sight()) {
        moving(dist, false);
        if (bytes_[bd_moving] == 0) return;
    }
    switch (bytes_[bd_aiMode]) {
        case AI_MODE_WANDER: return wander(type, flags, dist);
        case AI_MODE_PATROL: return patrol(type, flags, dist);
        case AI_MODE_ALERT: return alert(dist);
        case AI_MODE_ATTACK: return attack(type, flags, dist);
        default: return;
    }
}

// ---- The four modes ----

void Brain::charge() {
    bytes_[bd_aiMode] = AI_MODE_ATTACK;
    obj_.aiPath.clear();
    forgetTarget();
}

void Brain::wander(int type, int flags, int dist) {
    if (dist < sight() && bytes_[bd_aggressive] >= kAggressiveOnSight) return charge();
    if (bytes_[bd_aiTimer] <= 0) {
        if (type == ACT_STAND || type == ACT_WAIT) {
            pickWanderTarget();
        } else if (type == ACT_MOVE) {
            rest(flags);
        }
    } else if (type == ACT_MOVE) {
        rest(flags);
    } else if (type == ACT_STAND) {
        turn();
    }
}

void Brain::patrol(int type, int flags, int dist) {
    if (bytes_[bd_aggressive] >= kAggressiveOnSight) {
        if (dist < sight()) return charge();
        if (dist == sight()) {
            bytes_[bd_aiMode] = AI_MODE_ALERT;
            bytes_[bd_aiTimer] = bytes_[bd_alertTime];
            obj_.turnToward(hero_->position(), ACT_ALERT);
            obj_.aiPath.clear();
            forgetTarget();
            return;
        }
    }
    if (bytes_[bd_aiTimer] <= 0) {
        if (type == ACT_STAND || type == ACT_WAIT) {
            pickWaypoint();
        } else if (type == ACT_MOVE) {
            patrolRest(flags);
        }
    } else if (type == ACT_MOVE) {
        patrolRest(flags);
    } else if (type == ACT_STAND) {
        turn();
    }
}

void Brain::alert(int dist) {
    resetPace();
    if (dist < sight()) return charge();
    if (dist > sight()) return RestartAI();
    --bytes_[bd_aiTimer];
    if (bytes_[bd_aiTimer] < 0) charge();
}

void Brain::attack(int type, int flags, int dist) {
    ExeAttackMode();
    if (dist > sight()) return RestartAI();
    if ((flags & (GameShare::kAiArrived | GameShare::kAiBlocked)) != 0) bytes_[bd_moving] = 0;
    if (obj_.attackModes.empty()) AttackMode(type, dist);
}

// ---- Wandering and patrolling ----

Point Brain::gridSize() const {
    const auto& grid = world_.layerGrid;
    return {grid.empty() ? 0 : static_cast<int>(grid[0].size()), static_cast<int>(grid.size())};
}

void Brain::pickWanderTarget() {
    if (bytes_[bd_moveType] != kMoveSteady) resetPace();
    const int reach = sight();
    Point target{bytes_[bd_homeX] - reach + Games::getRand(2 * reach),
                 bytes_[bd_homeY] - reach + Games::getRand(2 * reach)};
    const Point size = gridSize();
    if (target.x < 0 || target.x >= size.x - 1 || target.y < 0 || target.y >= size.y - 1) {
        bytes_[bd_aiTimer] = static_cast<int8_t>(5 + Games::getRand(5));
        stand();
        return;
    }
    target = keepOneAxis(target, obj_.cell());
    setTarget(target);
    DirMove(target);
}

void Brain::rest(int flags) {
    if ((flags & (GameShare::kAiArrived | GameShare::kAiBlocked)) == 0) return;
    forgetTarget();
    bytes_[bd_aiTimer] = static_cast<int8_t>(5 + Games::getRand(10));
    obj_.setAction(bytes_[bd_face], bytes_[bd_face], ACT_STAND);
}

void Brain::patrolRest(int flags) {
    if ((flags & (GameShare::kAiArrived | GameShare::kAiBlocked)) == 0) return;
    obj_.aiPath.clear();
    bytes_[bd_aiTimer] = static_cast<int8_t>(5 + Games::getRand(10));
    stand();
}

void Brain::turn() {
    if (Games::getRand(10) > kSometimes || bytes_[bd_moveType] == kMoveSteady) return;
    ++bytes_[bd_face];
    if (Games::getRand(10) >= 5) bytes_[bd_face] = static_cast<int8_t>(bytes_[bd_face] - 2);
    if (bytes_[bd_face] == -1) bytes_[bd_face] = DIR_LEFT;
    const int facing = bytes_[bd_face] % 4;
    obj_.setAction(facing, facing, ACT_WAIT);
}

void Brain::pickWaypoint() {
    if (obj_.routePoints.empty()) return;
    const auto index = static_cast<int8_t>(Games::getRand(static_cast<int>(obj_.routePoints.size())));
    bytes_[bd_routeIndex] = index;
    // A group patrols together: all go for the same waypoint.
    if (const int group = bytes_[bd_group]; group != 0) {
        for (const auto& npc : world_.npcs) {
            if (npc->nObjData && npc->nByteData[bd_group] == group) npc->nByteData[bd_routeIndex] = index;
        }
    }
    aiAutoMove(obj_.routePoints[static_cast<size_t>(index)]);
}

// ---- Attacking ----

void Brain::AttackMode(int type, int dist) {
    if (bytes_[bd_moving] == 1) {
        moving(dist, false);
        return;
    }
    const int chosen = bytes_[bd_noSkill] > 0 ? -1 : chooseSkill(dist);

    // How keen the enemy is to attack rather than move, out of ten. Elites are more careful.
    const bool elite = bytes_[bd_rank] == kRankElite;
    const bool wary = bytes_[bd_resist] == kResistWary;
    int keenness = 9;
    if (type == ACT_HURT) {
        bytes_[bd_moving] = 0;
        if (elite) keenness = wary ? 5 : dist < 3 ? dist : 7;
    } else if (elite && !wary) {
        keenness = dist < 2 ? 3 : 8;
    }

    if (chosen < 0) {
        moving(dist, false);
    } else if (Games::getRand(10) <= keenness) {
        attacking(chosen);
    } else {
        moving(dist, true);
    }
}

int Brain::chooseSkill(int dist) {
    int chosen = -1;
    int best = 0;
    for (int i = 0; i < static_cast<int>(obj_.aiSkills.size()); ++i) {
        const AiSkill& skill = obj_.aiSkills[static_cast<size_t>(i)];
        const int roll = Games::getRand(100);
        // Of equal priorities the first stays.
        if (canUse(skill, roll, dist) && skill.priority > best) {
            chosen = i;
            best = skill.priority;
        }
    }
    return chosen;
}

bool Brain::canUse(const AiSkill& skill, int roll, int dist) const {
    if (!hasIndex(kAttackRules, skill.kind)) return false;
    const AttackRule& rule = kAttackRules[static_cast<size_t>(skill.kind)];
    if (!rule.usable || skill.range < dist) return false;
    if (rule.strictChance ? roll >= skill.chance : roll > skill.chance) return false;
    if (rule.needsNoDelay && obj_.attackDelay != 0) return false;
    if (hpPercent(obj_) > rule.hpCeiling) return false;

    const Point apart = hero_->position() - obj_.position();
    const int dx = std::abs(apart.x);
    const int dy = std::abs(apart.y);
    switch (rule.aim) {
        case Aim::Anywhere: return true;
        case Aim::AlongRow:
            if (skill.lineFlag < 0) return false;
            return skill.lineFlag == 0 ? dy < kRowSpan : dx < kColumnSpan || dy < kRowSpan;
        case Aim::InLine: return dx < kColumnSpan || dy <= kCrossRowSpan;
    }
    return false;
}

void Brain::attacking(int skillIndex) {
    if (!hasIndex(obj_.aiSkills, skillIndex)) return;
    obj_.attackModes.push_back(obj_.aiSkills[static_cast<size_t>(skillIndex)]);
    ExeAttackMode();
}

void Brain::ExeAttackMode() {
    if (obj_.attackModes.empty()) return;
    const AiSkill queued = obj_.attackModes.front();
    obj_.attackModes.erase(obj_.attackModes.begin());

    obj_.attackCooldown = static_cast<float>(queued.params[kCooldownParam]);
    for (const SkillByteRun& run : kSkillByteRuns) {
        std::copy_n(queued.params.begin() + run.param, run.count, bytes_.begin() + run.byte);
    }
    bytes_[kLineFlagByte] = queued.lineFlag;

    if (!hasIndex(kAttackStarts, queued.kind)) return;
    const AttackStart& start = kAttackStarts[static_cast<size_t>(queued.kind)];
    if (start.action == ACT_STAND) return stand();
    obj_.turnToward(hero_->position(), start.action);
    if (start.then >= 0) obj_.turnToward(hero_->position(), start.then);
}

// ---- Moving ----

int Brain::moving(int dist, bool free) {
    if (bytes_[bd_moveType] == kMoveRooted) return 0;
    const bool busy = !obj_.aiPath.empty() || bytes_[bd_moving] != 0;

    if (bytes_[bd_rank] != kRankElite) {
        if (!busy) {
            if (!free && distanceToHero() >= kCloseInDistance) {
                bytes_[bd_moving] = 1;
                RoundObj(1, true);
            } else {
                randomStepNear(obj_.cell());
            }
        }
    } else if (bytes_[bd_resist] != kResistImmune) {
        if (!busy) {
            const Point apart = obj_.cell() - hero_->cell();
            if (!free && distanceToHero() > sight()) {
                bytes_[bd_moving] = 1;
                RoundObj(1, true);
            } else if (apart.y != 0 || std::abs(apart.x) > 2) {
                // Level with the hero and close, an elite holds its ground.
                randomStepNear(hero_->cell());
            }
        }
    } else if (bytes_[bd_moving] == 0) {
        if (dist <= 2 && Games::getRand(10) <= 8) {
            bytes_[bd_moving] = 1;
        } else if (!free && Games::getRand(10) <= kSometimes) {
            bytes_[bd_moving] = 1;
            RoundObj(2, true);
        } else if (dist >= 2 && Games::getRand(10) <= kSometimes) {
            randomStepNear(obj_.cell());
        }
    }
    finalStep();
    return 1;
}

void Brain::randomStepNear(Point centre) {
    if (Games::getRand(10) > kSometimes) return;
    const int column = centre.x - 1 + Games::getRand(3);
    const int row = centre.y - 1 + Games::getRand(3);
    setTarget({column, row});
    walkTowardHero();
}

void Brain::walkTowardHero() {
    if (obj_.action() == ACT_MOVE) return;
    const int dir = obj_.getAutoDir(hero_->position()).facing();
    obj_.setAction(dir, dir, ACT_MOVE);
}

void Brain::finalStep() {
    setTarget(keepOneAxis({bytes_[bd_targetX], bytes_[bd_targetY]}, obj_.cell()));
    bytes_[bd_action] = ACT_MOVE;
}

void Brain::RoundObj(int spread, bool direct) {
    const int b = Games::getRand(3);
    const int c = Games::getRand(3);
    Point offset;
    if (Games::getRand(2) == 1) {
        offset.x = b + Games::getRand(2);
        offset.y = c + Games::getRand(2);
    } else {
        offset.x = b - 2 - Games::getRand(2);
        offset.y = c - 2 - Games::getRand(2);
    }
    // Stay on this side of the hero.
    switch (obj_.getAutoDir(hero_->position()).facing()) {
        case DIR_UP:
            if (offset.y <= 0) offset.y = spread + Games::getRand(2);
            break;
        case DIR_RIGHT:
            if (offset.x >= 0) offset.x = -(spread + Games::getRand(2));
            break;
        case DIR_DOWN:
            if (offset.y >= 0) offset.y = -(spread + Games::getRand(2));
            break;
        default:
            if (offset.x <= 0) offset.x = spread + Games::getRand(2);
            break;
    }
    const Point size = gridSize();
    const Point target{std::clamp(hero_->cell().x + offset.x, 0, std::max(size.x - 1, 0)),
                       std::clamp(hero_->cell().y + offset.y, 0, std::max(size.y - 1, 0))};

    // A chaser runs straight at its cell, unless a wall stands in the way: then it takes the long way round.
    if (direct && !wallBetween(obj_.cell(), keepOneAxis(target, obj_.cell()))) {
        setTarget(target);
        bytes_[bd_action] = ACT_MOVE;
    } else {
        aiAutoMove(target);
    }
}

bool Brain::wallBetween(Point from, Point to) const {
    const Point apart = to - from;
    const int steps = std::max(std::abs(apart.x), std::abs(apart.y));
    for (int i = 1; i <= steps; ++i) {
        const int column = from.x + (apart.x * i * 2 + sign(apart.x) * steps) / (2 * steps);
        const int row = from.y + (apart.y * i * 2 + sign(apart.y) * steps) / (2 * steps);
        if ((world_.tileAttribute(column, row) & kTileBlocked) != 0) return true;
    }
    return false;
}

int Brain::DirMove(Point cell) {
    if (bytes_[bd_moveType] == kMoveRooted) return 0;
    const AutoDir dir = obj_.getAutoDir(world_.gridToPos(cell.x, cell.y));
    obj_.setAction(dir.preferred[0], dir.facing(), ACT_MOVE);
    return 1;
}

void Brain::setTarget(Point cell) {
    bytes_[bd_targetX] = static_cast<int8_t>(cell.x);
    bytes_[bd_targetY] = static_cast<int8_t>(cell.y);
}

int Brain::aiAutoMove(Point cell) {
    FindRound* finder = world_.findRound.get();
    if (!finder) return 0;

    // Who else stands in the way, for this one query.
    std::vector<Point> others;
    if (!obj_.isHero()) {
        if (hero_) others.push_back(hero_->cell());
    } else {
        for (const auto& npc : world_.npcs) {
            if (npc->animTable) others.push_back(npc->cell());
        }
    }
    for (const Point at : others) finder->setMap(at.x, at.y);
    obj_.aiPath = finder->startInit(obj_.cell(), cell);
    for (const Point at : others) finder->setClearMap(at.x, at.y);

    if (obj_.aiPath.empty()) {
        stand();
        return 0;
    }
    return DirMove(obj_.aiPath.front());
}

void Brain::RestartAI() {
    obj_.attackCooldown = 0;
    platform::log("attackCooldown reset");
    obj_.attackModes.clear();
    obj_.aiPath.clear();
    forgetTarget();
    bytes_[bd_aggressive] = bytes_[bd_class2];
    bytes_[bd_moving] = 0;
    const bool patrols = !obj_.routePoints.empty();
    bytes_[bd_aiMode] = patrols ? AI_MODE_PATROL : AI_MODE_WANDER;
    if (patrols || bytes_[bd_moveType] != kMoveSteady) resetPace();
    obj_.setAction(bytes_[bd_face], bytes_[bd_face], ACT_STAND);
}

void Brain::MoveException() {
    const Point at = obj_.cell();
    const bool stayed = bytes_[bd_lastCellX] == at.x && bytes_[bd_lastCellY] == at.y;
    bytes_[bd_stuckCount] = static_cast<int8_t>(stayed ? bytes_[bd_stuckCount] + 1 : 0);
    if (bytes_[bd_stuckCount] >= kStuckChecks) {
        RestartAI();
        bytes_[bd_moving] = 0;
        bytes_[bd_stuckCount] = 0;
    }
    bytes_[bd_lastCellX] = static_cast<int8_t>(at.x);
    bytes_[bd_lastCellY] = static_cast<int8_t>(at.y);
}

void Brain::changeMode() {
    obj_.aiPath.clear();
    forgetTarget();
}

}  // namespace

int GameShare::aiMove(XObj& obj, int type, int flags) {
    Brain(*games, obj).think(type, flags);
    return 0;
}

int GameShare::moving(XObj& obj, int dist, bool free) {
    return games->player && obj.nObjData ? Brain(*games, obj).moving(dist, free) : 0;
}

void GameShare::RestartAI(XObj& obj) {
    if (obj.nObjData) Brain(*games, obj).RestartAI();
}

void GameShare::MoveException(XObj& obj) {
    if (obj.nObjData) Brain(*games, obj).MoveException();
}

void GameShare::attacking(XObj& obj, int skillIndex) {
    if (games->player && obj.nObjData) Brain(*games, obj).attacking(skillIndex);
}

int GameShare::aiAutoMove(XObj& obj, int column, int row) {
    return obj.nObjData ? Brain(*games, obj).aiAutoMove({column, row}) : 0;
}

void GameShare::changeMode(XObj& obj) {
    if (obj.nObjData) Brain(*games, obj).changeMode();
}
