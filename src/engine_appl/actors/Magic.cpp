/*
 * Launches spells, moves and animates them each tick, and applies their hits. setBullet() resets a
 * pooled object and derives damage, range and repeats from its type; run() then either flies it,
 * if it has a range, or lets it stand, play its cycles and test its boxes. Both ways lead through
 * hurt(), which turns away targets that cannot be struck, to OperationHurt(), which changes the
 * target. end() hides the spell but keeps its owner, since a hit may still be in progress. Each
 * spell has a slot of its own in every target's hitMarks, which keeps it from striking twice.
 */
#include "engine_appl/actors/Magic.h"

#include <algorithm>
#include <cstdlib>

#include "engine_appl/actors/Hits.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/TypedArrays.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/scene/Node.h"
#include "platform/system/Log.h"

namespace {

constexpr int kFarRange = 1250;  ///< Pixels, for the spells that fly until they hit.
constexpr int kSkillRange = 1720;
constexpr int kShortSkillRange = 120;
// Pixels added to `travelled` per tick: a range of 1250 is used up after 28 long steps or 63
// normal ones.
constexpr int kLongStep = 46;
constexpr int kStep = 20;
constexpr int kGuideAhead = 50;  ///< Where a guided spell with no prey aims.
constexpr int kSlantFrom = 5;
constexpr int kSlantReach = 40;

// Collision modes: bit 0 tests objects, bit 1 tiles.
constexpr int kObjectsOnly = 1;
constexpr int kObjectsAndTiles = 3;

constexpr int kPullCellsX = 8;
constexpr int kPullCellsY = 10;
constexpr int kPullStep = 8;
constexpr int kMaxDrillHits = 4;

constexpr int kWaveSkillClass = 35;
constexpr int kSwellClassAfter = 34;

constexpr int kSkillSlowTicks = 30;

/// Skills whose level the hero's spells read.
enum HeroSkill : int {
    kSkillChill = 2,
    kSkillFlame = 5,
    kSkillBolt = 8,
    kSkillScorch = 16,
    kSkillVortex = 17,
    kSkillBlast = 20,
    kSkillScorchMastery = 35,
    kSkillBlastMastery = 38,
};

/// The flight modes of the skill spells, from the skill's bytes.
enum FlightMode : int {
    kFlyAhead = 1,
    kFlyGuided = 2,
    kStand = 3,
    // Mode 4 has no name here, but launchHeroSkill() counts everything from 3 to 5 as standing.
    kFlyAtHeroNow = 5,
    kFlySlanted = 6,
    kFlyStraight = 7,
};

/// What a spell's launch sets, by its type.
struct LaunchRule {
    int type;
    bool rollsDamage;
    // Zero makes the spell stand: run() chooses between flight and cycles by this value.
    int range;
    int anim = -1;  ///< -1 keeps the direction.
    bool faceCaster = false;
    // Cycles to play before the spell ends; 0 and 1 both give a single one.
    int repeats = 0;
};

// A type without a row keeps what setBullet() gave it: no damage, no range and `launched` false.
// The two skill types never get as far as this table.
constexpr LaunchRule kLaunchRules[] = {
    {kSpellBolt, true, kFarRange},
    {kSpellCombo, true, kFarRange, 0, true},
    {kSpellEmpoweredCombo, true, kFarRange, 0, true},
    {kSpellScorch, true, 0, 0, true},
    {kSpellVortex, true, 0, 1},
    {kSpellBlast, true, kFarRange},
    {kSpellChill, true, 0, -1, false, 6},
    {kSpellRing, true, 0},
    {kSpellRingWave, true, kFarRange},
    {kSpellDashWave, false, 0, 0, false, 6},
    {kSpellSwell, false, 0, 0},
    {kSpellGodsAnger, false, 0, 0},
    {kSpellSurge, false, kFarRange, 1},
    {kSpellHaze, true, 0, 0, true},
    {kSpellTempest, true, 0, 0, true},
    {kSpellHarmless, false, 0},
    {kSpellFalling, true, 0},
};

const LaunchRule* launchRule(int type) {
    const auto rule = std::ranges::find(kLaunchRules, type, &LaunchRule::type);
    return rule == std::end(kLaunchRules) ? nullptr : &*rule;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

/// The facing of a spell as the direction a step takes.
int stepDirection(int facing) {
    return facing ? DIR_RIGHT : DIR_LEFT;
}

/// The actions in which nothing but the God's Anger reaches a target.
bool dodgesSpells(const XObj& target) {
    return isUntouchable(target) || target.action() == ACT_ULTIMATE;
}

}  // namespace

Magic::Magic(Games* world, int index) : XObj(world), poolIndex(index) {}

Magic::~Magic() {
    // The map's container holds the node as a child, so it would stay in the scene after the
    // spell.
    if (node) node->removeFromParent();
}

// ---- Launching ----

void Magic::setBullet(const SpellLaunch& launch, int objectTemplate) {
    XPlayer* hero = games->player.get();
    // The slot is reused. A mark left on the hero by its previous spell would shield him as soon
    // as this one marks somebody.
    if (hero) clearMark(*hero);
    hitOncePerAction = false;
    owner = launch.owner;
    bindTemplate(objectTemplate);
    moveTo(launch.at);
    travelled = 0;
    damage = 0;
    repeatsLeft = 0;
    range = 0;

    // Made at the first launch and kept for the later ones of this slot; each launch just empties
    // it.
    if (!node) {
        node = platform::make<platform::Node>();
        if (platform::Node* objects = Ovin::container(TAG_WORLD, TAG_WORLD_MAP)) objects->addChild(node, 0);
    }
    node->removeAllChildren();

    // Bits 10 to 15 of the packed value, so 0 to 63. The launch rules may replace it.
    speed = classInfo >> 10 & 0x3F;
    direction = launch.dir;
    // The launch direction serves as animation and as facing too, until the rule of the type says
    // otherwise.
    nByteData[bd_anim] = static_cast<int8_t>(launch.dir);
    flip = launch.dir;
    fileClass = launch.fileClass;
    type = launch.type;
    nByteData[bd_frame] = 0;
    launched = false;
    animTick = 0;
    keyFrameFactor = 1;
    defrect = {};
    fillKeyFrameData(0, 0, kKeyDefenceBox);

    // A spell without an owner hurts the hero's side.
    const XObj* pet = games->pet.get();
    // Compared by kind, not by pointer. testBoxes() strikes only targets whose side differs from
    // this one.
    side = owner && (owner->nByteData[bd_kind] == kHeroKind ||
                     (pet && owner->nByteData[bd_kind] == pet->nByteData[bd_kind]))
               ? kHeroSide
               : 0;

    // A chained spell keeps the numbers of the cast it came from, because the owner's bytes and
    // castSkillId may describe another skill by now. It does not end at a hit, so it can strike
    // several targets.
    if (launch.inherited) {
        skill = *launch.inherited;
        skill.endsAtHit = false;
    } else if ((type == kSpellHeroSkill || type == kSpellEnemySkill) && owner) {
        initSkillData();
    } else {
        skill = {};
    }
    applyLaunchRule();
    // Taken after the launch rule, since startAhead() may have moved the spell.
    const Point cell = games->posToGrid(position().x, position().y);
    nByteData[bd_gridX] = static_cast<int8_t>(cell.x);
    nByteData[bd_gridY] = static_cast<int8_t>(cell.y);
}

// Needs an owner. These values are copied at launch so that a spell on its way is not changed when
// its owner starts another skill.
void Magic::initSkillData() {
    const auto& bytes = owner->nByteData;
    skill = {.mode = bytes[bd_spellOrigin],
             .chainClass = bytes[bd_spellChain],
             .passesWalls = bytes[bd_spellPassesWalls] == 1,
             .speed = bytes[bd_spellSpeed],
             .endsAtHit = bytes[bd_spellEndsAtHit] == 1,
             .effect = bytes[bd_skillEffect],
             .effectChance = bytes[bd_skillEffectChance],
             .repeats = bytes[bd_spellRepeats],
             .chainRepeats = bytes[bd_spellChainRepeats],
             .pulls = bytes[bd_spellPulls] == 1};
    const int skillId = games->castSkillId;
    skill.power = disp->nSkillData.get(skillId, SKILL_COL_POWER);
    skill.powerIncrement = disp->nSkillData.get(skillId, SKILL_COL_POWER_INCREMENT);
    skill.level = games->player ? games->player->skillLevel(skillId) : 0;
}

void Magic::applyLaunchRule() {
    if (type == kSpellHeroSkill) return launchHeroSkill();
    if (type == kSpellEnemySkill) return launchEnemySkill();
    const LaunchRule* rule = launchRule(type);
    if (!rule) return;
    launched = true;
    // Rolled once at launch: every target of the spell is struck from the same base, whatever
    // happens to the owner's stats later.
    if (rule->rollsDamage && owner) damage = games->CalculationFormula(FORMULA_DAMAGE, *owner);
    range = rule->range;
    if (rule->anim >= 0) nByteData[bd_anim] = static_cast<int8_t>(rule->anim);
    if (rule->faceCaster && owner) flip = owner->flip;
    repeatsLeft = rule->repeats;
    // These move by the fixed steps of nextPoint(); the speed is only what getNewPos() adds to
    // them.
    if (type == kSpellBolt || type == kSpellSurge) speed = 1;
    // Remembered here because the owner may be at another combo step when the spell lands.
    if (type == kSpellCombo || type == kSpellEmpoweredCombo)
        comboStep = owner ? owner->nByteData[bd_combo] : 0;
    if (type == kSpellBlast) {
        const bool stands = fileClass == kFoxFireClass || (fileClass == kOrbClass && direction == DIR_UP);
        range = stands ? 0 : kFarRange;
        if (fileClass == kFoxFireClass) nByteData[bd_anim] = 0;
    }
    // A ring in this direction plays ten cycles, in any other direction one.
    if (type == kSpellRing && direction == DIR_RIGHT) repeatsLeft = 10;
    if (type == kSpellDashWave) rollWaveDamage();
}

void Magic::rollWaveDamage() {
    if (!owner) return;
    int low = owner->nShortData[sd_minDamage];
    int high = owner->nShortData[sd_maxDamage];
    // The hero's wave does a token blow; its worth comes from the skill.
    if (owner->isHero()) low = high = 1;
    // Both ends count, hence the 1: from 10 to 14 there are five values. The hero's pair of ones
    // gives a spread of 1 and so a damage of 1.
    int spread = high - low + 1;
    if (owner == games->pet.get()) {
        low += 2 * owner->nShortData[sd_str];
        // The spread is a tenth of the raised minimum: a minimum of 40 with STR 30 becomes 100,
        // and the damage lies between 100 and 109.
        spread = (low + 1) / 10;
    }
    damage = low + Games::getRand(spread);
}

void Magic::startAhead() {
    if (!owner) return;
    // Half the owner's width to the front, so the spell starts at the edge of the figure and not
    // in its middle.
    moveTo(position() + Point{directionStep(stepDirection(flip)).x * owner->nObjW / 2, 0});
}

void Magic::launchHeroSkill() {
    launched = true;
    if (owner) {
        damage = games->CalculationFormula(FORMULA_DAMAGE, *owner);
        flip = owner->flip;
    }
    // Not every spell has an animation for each direction; one that lacks it plays the first.
    if (animation(nByteData[bd_anim]).empty()) nByteData[bd_anim] = 0;
    if (skill.mode == kFlyAhead) startAhead();
    // True for a spell made by chain(), whose class is the chain class it inherited. It gets no
    // range, and as only fly() chains, the chain stops there.
    const bool chainsIntoItself = skill.chainClass == fileClass;
    const bool stands = (skill.mode >= kStand && skill.mode <= kFlyAtHeroNow) || chainsIntoItself;
    range = stands ? 0 : kSkillRange;
    // In the other modes nextPoint() applies skill.speed itself; a speed here as well would move
    // the spell twice.
    speed = skill.mode == kFlyGuided ? skill.speed : 0;
    if (skill.mode == kFlyGuided) {
        start = position();
        const XObj* prey = owner ? lastPreyInSight(*owner) : nullptr;
        // The place is copied at launch, so the hero's guided spell does not follow prey that
        // moves away.
        goal = prey ? prey->position() : position() + Point{flip ? kGuideAhead : -kGuideAhead, 0};
    }
    // A spell that stands from the start uses `repeats`, one that was chained uses `chainRepeats`.
    if (skill.mode >= kStand && skill.mode <= kFlyAtHeroNow && skill.repeats > 1 && !chainsIntoItself)
        repeatsLeft = skill.repeats;
    if (chainsIntoItself && skill.chainRepeats > 1) repeatsLeft = skill.chainRepeats;
}

void Magic::launchEnemySkill() {
    launched = true;
    if (owner) damage = games->CalculationFormula(FORMULA_DAMAGE, *owner);
    flip = owner && owner->flip == 1 ? 1 : 0;
    // Before `start` is recorded below, so that the line of flight begins at the moved place.
    if (skill.mode != kStand) startAhead();
    const bool chainsIntoItself = skill.chainClass == fileClass;
    range = skill.mode == kStand ? 0 : skill.mode == kFlyGuided ? kShortSkillRange : kSkillRange;
    if (chainsIntoItself) range = 0;
    // Modes 4 to 7 keep the animation of the launch direction, the rest play the first one.
    if (skill.mode < 4 || skill.mode > kFlyStraight) nByteData[bd_anim] = 0;
    speed = skill.speed;
    if (skill.mode == kFlyGuided || skill.mode == kFlyAtHeroNow || skill.mode == kFlySlanted) {
        start = position();
        // Where the hero is at launch. Modes 5 and 6 keep to this place; the guided mode uses it
        // only when there is no hero to follow.
        goal = games->player ? games->player->position() : position();
    }
    if (skill.mode == kStand && skill.repeats > 1 && !chainsIntoItself) repeatsLeft = skill.repeats;
    if (chainsIntoItself && skill.chainRepeats > 1) repeatsLeft = skill.chainRepeats;
}

// ---- One tick ----

void Magic::run() {
    // The animation goes first because a standing spell needs to know whether its cycle ended. On
    // that tick it finishes or repeats and tests no boxes. A flying spell ignores the answer and
    // loops its animation until the flight is over.
    const bool wrapped = animate();
    if (isFree()) return;
    if (range > 0) {
        fly();
    } else if (wrapped) {
        finishCycle();
    } else {
        pull();
        if (type != kSpellHarmless) testBoxes();
    }
}

bool Magic::animate() {
    countAnimTick();
    if (!isFrameTick(keyFrameFactor * paceFactor())) return false;
    animTick = 0;
    const int frames = std::ssize(animation(nByteData[bd_anim]));
    int next = frame() + 1;
    // An animation without frames counts as wrapped at once, so a standing spell without pictures
    // cannot hang.
    const bool wrapped = next >= frames;
    if (wrapped) next = 0;
    nByteData[bd_frame] = static_cast<int8_t>(next);
    fillKeyFrameData(nByteData[bd_anim], next, kKeyDuration);
    games->dirtyFlags |= kDirtyRedraw;
    return wrapped;
}

void Magic::fly() {
    // Checked before the step, so the last step may overshoot the range a little.
    if (travelled >= range) return end();
    const Point next = nextPoint();
    // The type ranges depend on the order of the spell types; a new type placed inside one flies
    // through tiles as well.
    const bool straight = (type >= kSpellBolt && type <= kSpellPiercing) || type == kSpellBlast ||
                          type == kSpellRingWave || type == kSpellSurge;
    const bool skillSpell = type == kSpellHeroSkill || type == kSpellEnemySkill;
    const int mode = straight     ? kObjectsOnly
                     : skillSpell ? (skill.passesWalls ? kObjectsOnly : kObjectsAndTiles)
                                  : kObjectsAndTiles;

    XPlayer* hero = games->player.get();
    // Without an owner the spell moves on with no collision test at all.
    if (owner) {
        XObj* blocker = games->passAble(next.x, next.y, owner, {.magic = this, .tiles = (mode & 2) != 0});
        if (isFree()) return;  // It left the map.
        // While the hero flies, no blocker counts, and while he is immune only the owner does. The
        // spell then goes on as if the way were clear.
        const bool heroOpen = hero && !hero->isFlying() && (hero->hurtImmuneTime < 1 || blocker == owner);
        if (blocker && heroOpen && !blocker->isDead(false)) {
            if (blocker == owner) return end();
            // Returning before moveTo() leaves a spell that survives the hit where it was. The
            // next tick can meet the same target again, and it is the mark that prevents a second
            // strike.
            if (skill.chainClass == 0) return hurt(*blocker);
            return chain(next);
        }
    }
    moveTo(next);
    const Point cell = games->posToGrid(next.x, next.y);
    nByteData[bd_gridX] = static_cast<int8_t>(cell.x);
    nByteData[bd_gridY] = static_cast<int8_t>(cell.y);
    games->dirtyFlags |= kDirtyDrawList;
}

// Answers the next place without going there, so that fly() can test it first. It also adds to
// `travelled` in most modes, so it must be called once per tick.
Point Magic::nextPoint() {
    Point at = position();
    const int forward = flip ? 1 : -1;
    const auto stepForward = [&](int pixels) {
        at.x += forward * pixels;
        travelled += pixels;
    };
    const auto generalStep = [&] { return games->getNewPos(at.x, at.y, speed, stepDirection(flip)); };

    if ((type >= kSpellBolt && type <= kSpellPiercing) || type == kSpellBlast) {
        const bool heavy = fileClass == kTalismanClass || fileClass == kOrbClass ||
                           fileClass == kStormClass || fileClass == kSkySwordClass;
        // With no speed left, getNewPos() adds nothing and the long step is the whole movement.
        if (heavy) speed = 0;
        stepForward(heavy ? kLongStep : kStep);
        return generalStep();
    }
    if (type == kSpellRingWave || type == kSpellSurge) {
        stepForward(kStep);
        return generalStep();
    }
    if (type == kSpellHeroSkill) {
        if (skill.mode == kFlyGuided) return stepToward(goal);
        // `travelled` stays as it is here, so this flight does not end by its range.
        at.x += forward * skill.speed;
        return generalStep();
    }
    if (type == kSpellEnemySkill) return nextEnemySkillPoint();
    return generalStep();
}

Point Magic::nextEnemySkillPoint() {
    const Point at = position();
    switch (skill.mode) {
        // The hero's present place is the aim, so this spell follows him, unlike the next mode,
        // which keeps to the goal set at launch.
        case kFlyGuided: return stepToward(games->player ? games->player->position() : goal);
        case kFlyAtHeroNow: return stepToward(goal);
        case kFlySlanted:
            // The slant is always diagonal, whatever the angle to the goal: from (100, 100) to
            // (300, 180) the line goes through (105, 105). If either distance is 40 or less, the
            // spell flies level instead.
            if (std::abs(start.x - goal.x) > kSlantReach && std::abs(start.y - goal.y) > kSlantReach) {
                const Point through{start.x + kSlantFrom * sign(goal.x - start.x),
                                    start.y + kSlantFrom * sign(goal.y - start.y)};
                travelled += speed;
                return XObj::CalculateXYBySh(start, through, at, speed);
            }
            return games->getNewPos(at.x, at.y, speed, stepDirection(flip));
        case kFlyStraight: return at + Point{flip ? speed : -speed, 0};
        default: return games->getNewPos(at.x, at.y, speed, stepDirection(flip));
    }
}

Point Magic::stepToward(Point aim) {
    travelled += speed;
    // The line starts at the launch place, not at the present one.
    return XObj::CalculateXYBySh(start, aim, position(), speed);
}

void Magic::chain(Point at) {
    // The chained spell takes this one's skill and animation before this one is freed.
    const SpellSkill inherited = skill;
    const int anim = nByteData[bd_anim];
    XObj* caster = owner;
    const int chainClass = skill.chainClass;
    const int chainType = type;
    if (caster && caster->nByteData[bd_spellChainSound] > 0)
        disp->playSound(caster->nByteData[bd_spellChainSound]);
    // Once this spell has ended, the pool may hand out this very slot for the new one, and
    // setBullet() would then overwrite the members. That is why everything passed on was copied to
    // locals.
    end();
    if (caster) games->gamesData->Qor_CreatMagic(at.x, at.y, anim, chainClass, chainType, caster, &inherited);
}

void Magic::finishCycle() {
    // Marks last for one cycle, so a spell of six cycles can strike a marked target once in each.
    // The hero is cleared separately in case the draw list does not hold him.
    for (XObj* actor : games->drawList) clearMark(*actor);
    if (games->player) clearMark(*games->player);
    games->dirtyFlags |= kDirtyDrawList;
    // A count of 3 returns twice and goes on to the end after the third cycle.
    if (repeatsLeft > 0 && --repeatsLeft > 0) return;
    // A negative count never runs out: the spell repeats until something else ends it.
    if (repeatsLeft < 0) return;

    const Point at = position();
    XObj* caster = owner;
    if (type == kSpellVortex) {
        pullOn = false;
        end();
    } else if (type == kSpellRing) {
        platform::log("%s", direction == 0 ? "ring spell ends facing down" : "ring spell ends facing right");
        // The new direction also picks the wave's animation, as its launch rule sets none.
        const int next = direction == 0 ? 1 : 2;
        end();
        if (caster)
            games->gamesData->Qor_CreatMagic(at.x, at.y, next, kWaveSkillClass, kSpellRingWave, caster);
    } else if (type == kSpellSwell) {
        platform::log("swell spell ends");
        const int facing = flip;
        end();
        if (caster)
            games->gamesData->Qor_CreatMagic(at.x, at.y, facing, kSwellClassAfter, kSpellSurge, caster);
    } else {
        end();
    }
}

// Runs before testBoxes(), so it works with the centre found on an earlier tick. Actors within 8
// tiles across and 10 down move 8 pixels per tick on each axis on which they are off the centre.
void Magic::pull() {
    XPlayer* hero = games->player.get();
    if (!pullOn || !hero) return;
    for (XObj* actor : games->drawList) {
        if (actor->getObjClass() == hero->getObjClass() || !XObj::checkType(*actor)) continue;
        const Point at = actor->position();
        if (std::abs(at.x - pullCentre.x) > kPullCellsX * games->tileWidth ||
            std::abs(at.y - pullCentre.y) > kPullCellsY * games->tileHeight) {
            continue;
        }
        if (at.x != pullCentre.x)
            actor->offsetMove(kPullStep, at.x < pullCentre.x ? DIR_RIGHT : DIR_LEFT, true);
        if (at.y != pullCentre.y) actor->offsetMove(kPullStep, at.y < pullCentre.y ? DIR_DOWN : DIR_UP, true);
    }
}

// Boxes come from two sources, the key data of the frame and a rectangle marked in the frame's own
// parts, and both are turned to the spell's facing before the test.
void Magic::testBoxes() {
    std::vector<Rect> boxes;
    if (fillKeyFrameData(nByteData[bd_anim], frame(), kKeyAttackBoxes)) {
        for (const Rect& offsets : attRect) boxes.push_back(mirrorAttRect(offsets));
    }
    const FrameList frames = animation(nByteData[bd_anim]);
    if (hasIndex(frames, frame()) && disp->checkFrameRect(frames, frame())) {
        const Rect marked = disp->getFrameRectSkill(position().x, position().y, frames, frame());
        const int x = position().x;
        // Mirrored about the spell's x, with the edges swapped so that x1 stays the smaller: at x
        // 90, a box from 100 to 140 becomes 40 to 80.
        boxes.push_back(flip ? marked : Rect{2 * x - marked.x2, marked.y1, 2 * x - marked.x1, marked.y2});
    }
    // Hits follow the pace of the animation, otherwise a standing spell would strike on every tick
    // of an overlap. The pull is not held to this.
    const bool paced = isFrameTick(keyFrameFactor * paceFactor());
    for (const Rect& box : boxes) {
        if (type == kSpellVortex || skill.pulls) {
            pullOn = true;
            // With several boxes the last one sets the centre.
            pullCentre = {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
        }
        // The draw list may change under a hit; the spell goes through what was there.
        const std::vector<XObj*> targets = games->drawList;
        for (XObj* target : targets) {
            // A hit may have ended the spell, and then the remaining targets and boxes must be
            // spared.
            if (isFree()) return;
            const bool friendly = target->isHero() || target == games->pet.get();
            const int targetSide = friendly ? kHeroSide : 0;
            const bool foe = target->nObjData && !target->isBystander() && target->onScreen &&
                             !target->isDead(false) && targetSide != side;
            // The frame pace is tested last, after everything that rules the target out.
            if (foe && target->animTable && target->hitObj(box) && paced) hurt(*target);
        }
    }
}

void Magic::end() {
    // The owner stays set, because OperationHurt() goes on using it when comboDamage() ends the
    // spell in the middle of a hit.
    nByteData[bd_anim] = kAnimHidden;
    if (node) node->removeAllChildren();
}

void Magic::release() {
    // hurt() refuses every target of a spell without an owner, so a released spell can do no
    // damage.
    owner = nullptr;
    animTable = nullptr;
}

// ---- Hits ----

bool Magic::hitObj(const Rect& box) const {
    const Point at = position();
    // Half the width sits in bits 16 to 23 and half the height in bits 24 to 31. The mask also
    // removes the sign bits that the shift may bring in. Without a template the box is a little
    // larger than a tile.
    const int halfW = animTable ? (classInfo >> 16 & 0xFF) : games->tileWidth / 2 + 2;
    const int halfH = animTable ? (classInfo >> 24 & 0xFF) : games->tileHeight / 2 + 2;
    Rect mine{at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
    return Vekdisp::isUnionRect(box, mine);
}

void Magic::clearMark(XObj& target) const {
    if (hasIndex(target.hitMarks, poolIndex)) target.hitMarks[poolIndex] = false;
}

void Magic::mark(XObj& target) {
    // The list grows only when a spell first marks this target, so a missing entry means unmarked.
    if (std::ssize(target.hitMarks) <= poolIndex) target.hitMarks.resize(poolIndex + 1);
    target.hitMarks[poolIndex] = true;
    hitOncePerAction = true;
}

bool Magic::hasMarked(const XObj& target) const {
    return hasIndex(target.hitMarks, poolIndex) && target.hitMarks[poolIndex];
}

// The gate before every hit. It needs a full object and an owner, then turns away an immune hero,
// a dodging target and one already marked, in that order. Nothing in the target is changed until
// all tests are passed.
void Magic::hurt(XObj& target) {
    XPlayer* hero = games->player.get();
    if (!target.nObjData || !owner) return;
    if (&target == hero && (target.hurtImmuneTime >= 1 || hero->noHitTime > 0)) return;
    if (type != kSpellGodsAnger && dodgesSpells(target)) return;
    // Both are needed: a mark left over from an earlier spell of this slot means nothing until
    // this spell has marked somebody itself.
    if (hasMarked(target) && hitOncePerAction) return;

    const int dir = target.getAutoDir(owner->position()).facing();
    if (type >= kSpellFirstPlain && type <= kSpellLastPlain) {
        OperationHurt(target, dir);
        // Plain spells are spent on their first target; the types below go on unless their skill
        // says otherwise.
        end();
    } else if ((type >= kSpellBolt && type <= kSpellChill) ||
               (type >= kSpellRing && type <= kSpellRingWave) ||
               (type >= kSpellSurge && type <= kSpellTempest) || type == kSpellFalling ||
               type == kSpellGodsAnger || type == kSpellDashWave) {
        OperationHurt(target, dir);
    } else if (type == kSpellHeroSkill || type == kSpellEnemySkill) {
        OperationHurt(target, dir);
        if (skill.endsAtHit) end();
    } else if (type == kSpellHarmless) {
        end();
    }
}

// Needs an owner and a player. The damage is worked out first, because that step also chooses the
// reaction, and the HP falls only after provoke() has seen the old value.
void Magic::OperationHurt(XObj& target, int dir) {
    XPlayer& hero = *games->player;
    target.nByteData[bd_lastHitBy] = owner->nByteData[bd_kind];
    const int factor = owner->AttackProbability(target);

    int64_t hit = 0;
    if (owner == &hero) {
        hit = heroDamage(target);
    } else if (owner == games->pet.get()) {
        // The pet's damage skips the target's reduction.
        hit = std::max(1, damage);
    } else {
        hit = enemyDamage(target);
    }
    // The factor is in per cent, so a critical 200 turns 500 into 1000. The product is 64 bits
    // wide and is capped before it is narrowed to int.
    hit = std::min<int64_t>(hit * factor / 100, kMaxDamage);

    addHitNumber(target, static_cast<int>(hit), factor);
    // Has to come before the reaction below, which replaces the action tested here.
    if (target.action() == ACT_FLY_MOVE) target.restorePace();
    countCombo(target);

    // Reads what the damage methods have just set, such as hitEffectKind, so they must run first.
    // hitReact2 rules a reaction out altogether, hitReact1 only from kReactKnockBack upwards.
    const bool reacts = !isUnflinching(target) &&
                        (target.hitEffectKind < kReactKnockBack || !target.hitReact1) && !target.hitReact2;
    if (reacts) {
        // The push follows the way the owner faces, not the place of the spell.
        target.hitPushDir = owner->flip == 1 ? DIR_RIGHT : DIR_LEFT;
        if (target.strongHurtOn) platform::log("strong hurt");
        target.setAction(dir, dir, target.strongHurtOn ? NPC_STRONGHURT : ACT_HURT);
        target.nByteData[bd_loopCount] = 0;
    } else {
        // Like shrugOff(), except that the hero's sprites are left alone.
        target.nStatusData[st_stunTime] = target.nStatusData[st_freezeTime] = 0;
        if (!target.isHero()) {
            target.hideEffect(kStunSprite);
            target.hideEffect(kFreezeSprite);
        }
    }

    // The boss bar starts from the old HP here; showBars() later sets the new value, and the bar
    // eases down between the two.
    provoke(target);
    const int64_t left = target.hp() - hit;
    target.nIntData[id_damage] = static_cast<int>(hit);
    target.nIntData[id_hp] = static_cast<int>(std::max<int64_t>(left, 0));
    // A deadly hit puts even an unflinching target into ACT_HURT, since the test above may have
    // left its own action running.
    if (left <= 0) {
        target.nByteData[bd_loopCount] = 0;
        target.setAction(dir, dir, ACT_HURT);
    }
    if (target.nByteData[bd_rank] != kRankProp) showHitEffect(target, factor);
    showBars(target);
}

namespace {

/// A secondary effect of a skill spell: a lasting one, or a reaction that needs a target that can be moved.
void applySecondary(XObj& target, int effect) {
    // Lasting effects skip checkType2(), which only guards the reactions that move a target.
    if (isLasting(effect)) return inflict(target, effect);
    const Reaction reaction = reactionOn(target, effect);
    if (reaction == kReactNone || !XObj::checkType2(target)) return;
    target.hitEffectKind = reaction;
    // Clears what would make OperationHurt() refuse the reaction a moment later, within this same
    // hit.
    target.hitReact2 = false;
}

}  // namespace

int64_t Magic::enemyDamage(XObj& target) {
    XPlayer& hero = *games->player;
    int64_t hit = reducedDamage(damage, games->CalculationFormula(FORMULA_DAMAGE_REDUCTION, hero),
                                games->CalculationFormula(FORMULA_ARMOR_BREAK, *owner));
    // A ring's wave stops against the hero it runs into until its range is spent: it strikes him once, as
    // the hero's own waves strike a foe, not on every tick it stands there.
    if (type == kSpellRingWave) mark(target);
    if (type == kSpellEnemySkill) {
        // A skill that flies through its targets strikes each once. One that stands is left
        // unmarked, so it can strike again on later frames.
        if (!skill.endsAtHit && skill.mode != kStand && skill.chainClass == 0) mark(target);
        // The factor is in tenths: 15 turns 200 into 300.
        hit = owner->nByteData[bd_skillDamageFactor] * hit / 10;
        if (Games::getRand(100) < skill.effectChance)
            applySecondary(target, owner->nByteData[bd_skillEffect]);
    }
    // A full reduction would leave 0; a foe's spell still does 1.
    return std::max<int64_t>(hit, 1);
}

int64_t Magic::heroDamage(XObj& target) {
    XPlayer& hero = *games->player;
    int64_t hit = reducedDamage(damage, games->CalculationFormula(FORMULA_DAMAGE_REDUCTION, target),
                                games->CalculationFormula(FORMULA_ARMOR_BREAK, hero));
    if (type == kSpellHeroSkill) {
        hit = heroSkillDamage(target, hit);
    } else if (type == kSpellGodsAnger) {
        // Replaces the reduced damage altogether: the target's whole maximum HP is the hit.
        hit = target.maxHp();
    } else if (type == kSpellCombo || type == kSpellEmpoweredCombo) {
        hit = comboDamage(target, hit);
    } else {
        hit = techniqueDamage(target, hit);
    }
    // The weapon's bonus comes last and applies to every kind of hero spell.
    return enchantedDamage(*games, hit);
}

int64_t Magic::heroSkillDamage(XObj& target, int64_t base) {
    const XPlayer& hero = *games->player;
    platform::log("skillPower = %d, skillPowerIncrement = %d, skillLevel = %d", skill.power,
                  skill.powerIncrement, skill.level);
    const float power = static_cast<float>(skill.powerIncrement * skill.level + skill.power);
    // With a base of 1000, WIS 20 and a power of 100 plus 10 for each of 5 levels, this is (800 +
    // 200) * 150 / 100 = 1500.
    const auto hit = static_cast<int64_t>((base * 8 / 10 + 10.0f * hero.nShortData[sd_wis]) * power / 100);
    if (skill.mode == kFlyAhead && range > 0 && !skill.endsAtHit) mark(target);

    const int effect = skill.effect;
    const int chance = skill.effectChance;
    // One roll serves both the secondary effect and the long push below, so the two succeed or
    // fail together. It is drawn even for a skill without an effect.
    const int roll = Games::getRand(100);
    if (isLasting(effect)) {
        if (roll < resistedChance(target, effect, chance)) inflict(target, effect);
    } else if (effect != kEffectStrongHurt && roll < chance) {
        // Any kind that is no reaction knocks back.
        applySecondary(target, reactionOf(effect) == kReactNone ? kEffectKnockBack : effect);
    }
    // A long push has to pass the shared roll and then a second one: at a chance of 30, with no
    // bonus or resistance, about 9 in 100 become a strong hurt. The strong hurt effect needs the
    // second roll only.
    if ((effect == kEffectLongPush && roll < chance) || effect == kEffectStrongHurt) {
        if (rollStrongHurt(target, chance) && XObj::checkType2(target)) target.strongHurtOn = true;
    }
    return hit;
}

int64_t Magic::comboDamage(XObj& target, int64_t base) {
    XPlayer& hero = *games->player;
    mark(target);
    // The early steps stop at their first target; later steps and the empowered combo go on to
    // others.
    if (type == kSpellCombo && comboStep <= 2) end();
    if (XObj::checkType2(target)) {
        if (fileClass == kOrbClass && comboStep == 4) target.hitEffectKind = kReactKnockBack;
        if (fileClass == kTalismanClass) {
            // The push grows with the combo: 8 for steps 0 and 1, 16 for step 2, then 24.
            target.hitEffectKind = kReactMeasuredPush;
            target.hitPushDist = comboStep <= 1 ? 8 : comboStep == 2 ? 16 : 24;
        }
    }
    // Once per target struck, so a combo spell that passes through three foes brings three gains.
    gainRage(hero);
    if (type == kSpellEmpoweredCombo)
        return static_cast<int64_t>(base * hero.getTalentEffectValue(kTalentEmpoweredStrike));
    return base;
}

// The base has already been reduced by the target's defence. Each case may also mark the target or
// add an effect, so this must run once per hit. Fractions are cut off, not rounded.
int64_t Magic::techniqueDamage(XObj& target, int64_t base) {
    const XPlayer& hero = *games->player;
    const auto level = [&hero](int skillId) { return hero.skillLevel(skillId); };
    const auto stat = [&hero](ShortIndex index) { return static_cast<double>(hero.nShortData[index]); };
    const double d = static_cast<double>(base);
    switch (type) {
        case kSpellBolt:
            mark(target);
            // VIT works against the burn point by point: at 20 the chance is 30 per cent, and from
            // 50 on there is none.
            if (Games::getRand(100) < 50 - target.nShortData[sd_vit]) inflict(target, kEffectDot);
            // With a base of 100, level 5 and STR 10: 200 + 150 + 30 = 380.
            return static_cast<int64_t>(2 * d + level(kSkillBolt) * d * 0.3 + 3 * stat(sd_str));
        case kSpellPiercing: mark(target); return 2 * base;
        case kSpellScorch: {
            auto hit =
                static_cast<int64_t>(1.2 * 1 + (stat(sd_agi) + stat(sd_wis)) * level(kSkillScorch) * 0.2);
            if (level(kSkillScorchMastery) == 4) hit = static_cast<int64_t>(hit * 1.2);
            if (Games::getRand(100) < 100 - target.nShortData[sd_vit]) inflict(target, kEffectDot);
            return hit;
        }
        case kSpellVortex: {
            const auto hit =
                static_cast<int64_t>(1.3 * d + (stat(sd_agi) + stat(sd_wis)) * level(kSkillVortex) * 0.2);
            // The mastery's stun chance comes from a talent that nobody can learn; its roll is still drawn.
            if (level(kSkillScorchMastery) > 0 && Games::getRand(100) < Games::getTalentValue())
                inflict(target, kEffectStun);
            return hit;
        }
        case kSpellBlast:
            if (level(kSkillBlastMastery) == 4) applySecondary(target, kEffectLaunch);
            // With a base of 100, level 3 and AGI 10: 800 + 210 + 50 = 1060.
            return static_cast<int64_t>(8 * d + level(kSkillBlast) * d * 0.7 + 5 * stat(sd_agi));
        case kSpellChill: {
            auto hit = static_cast<int64_t>(0.5 * d + d * level(kSkillChill) * 0.06 + 1.5 * stat(sd_wis));
            hit = hit * (Games::getTalentValue() + 100) / 100;
            if (Games::getRand(100) <= 99) target.nStatusData[st_slowTime] = kSkillSlowTicks;
            return hit;
        }
        case kSpellRing:
            return static_cast<int64_t>(d + (stat(sd_str) + stat(sd_wis)) * level(kSkillFlame) * 0.7);
        case kSpellRingWave:
            mark(target);
            applySecondary(target, kEffectKnockBack);
            return static_cast<int64_t>(2 * d + (stat(sd_str) + stat(sd_wis)) * level(kSkillFlame) * 1.6);
        case kSpellSurge:
            // Up to four hits of 1 point push the target and leave it unmarked, so that the next
            // can land. The hit after them marks it.
            if (hitCount < kMaxDrillHits) {
                ++hitCount;
                target.hitEffectKind = kReactDoublePush;
                target.hitReact2 = false;
                return 1;
            }
            mark(target);
            return base;
        default: return base;
    }
}

// ---- Drawing ----

void Magic::draw(Ovin::Graphics& gfx, const Rect& view) {
    if (!node) return;
    node->removeAllChildren();
    // After the children are gone, so that an ended spell leaves no picture behind.
    if (isFree()) return;
    const Ovin::TargetScope scope(gfx, *node);
    // Among the actors' bodies, by the same depth and on the same screen place as theirs.
    const Point at = screenPosition();
    node->setZOrder(at.y);
    const FrameList frames = animation(nByteData[bd_anim]);
    if (frames.empty()) return;
    // The frame may lie beyond a shorter animation; the last picture is then shown.
    const int shown = std::min(frame(), static_cast<int>(frames.size()) - 1);
    // The pictures face right, so a facing of 0 mirrors them.
    disp->drawFrame(gfx, frames, at.x, at.y, shown, kAllParts, {.clip = view, .mirrored = flip == 0});
}
