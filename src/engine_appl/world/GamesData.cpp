/*
 * Holds the spells in flight and the loot on the ground for the current map, and carries out the
 * fighting side of the hero's ultimate, flight, landing and bag room. Spells live in a pool that
 * is reused: a launch takes a free entry, fills it and moves it to its place in drawing order, and
 * `runMagics` then advances the live ones. Loot goes from an enemy's drop slots to `downGoods`,
 * where a landing hero collects it. `resetForMap` must run before a map's spells are launched,
 * since it replaces the whole pool.
 */
#include "engine_appl/world/GamesData.h"

#include <algorithm>
#include <limits>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/resources/TypedArrays.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Random.h"

namespace {

/// A map starts with this many spells; the pool grows when they are all in flight.
constexpr int kPoolSize = 100;

/// Where the n-th piece of one enemy's loot falls, in cells from the enemy.
constexpr std::array<Point, kDropSlotCount> kDropOffsets{{{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 0}}};

/// Gold and souls vary by up to this many per cent either way.
constexpr int kAmountSpread = 15;
constexpr int kMaxExtraCount = 3;
/// Half the side of the square in which the landing hero picks loot up.
constexpr int kLandingReach = 7;

/// Kinds of `GoodsCounter` from this one up count stacks rather than pieces.
constexpr int kFirstStackedKind = 9;

/// The chance of every drop rises with the difficulty, in points.
constexpr std::array<int, 3> kDifficultyDropBonus{0, 10, 20};

constexpr int kExpressionClass = CLASS_EXPRESSIONS;

/// The actions from which the hero can start his ultimate.
constexpr bool canStartUltimate(int state) {
    return state == ACT_STAND || state == ACT_MOVE || state == ACT_ATTACK || state == ACT_ALERT ||
           state == ACT_WAIT || state == ACT_ATTACK2;
}

// Expects a roll from 0 to twice the spread. With 200, a roll of 0 gives 170, 15 gives 200 and 30
// gives 230. The division drops fractions, so amounts below 7 never change.
int varied(int amount, int roll) {
    return amount + amount * (roll - kAmountSpread) / 100;
}

}  // namespace

// `running` holds bare pointers into the pool, so it is emptied along with the spells it points
// to.
void GamesData::resetForMap() {
    downGoods.clear();
    running.clear();
    magics.clear();
    for (int index = 0; index < kPoolSize; ++index) magics.push_back(std::make_unique<Magic>(game, index));
}

// The entry is not reserved: until the caller makes it live, another call returns the same one.
// Growing the pool moves only the owning pointers, so references to spells stay valid.
Magic& GamesData::freeMagic() {
    const auto free = std::ranges::find_if(magics, [](const auto& spell) { return spell->isFree(); });
    if (free != magics.end()) return **free;
    magics.push_back(std::make_unique<Magic>(game, static_cast<int>(magics.size())));
    return *magics.back();
}

// False when the spell is still free after `setBullet`. A class that the map has no template for
// uses the table's first template.
bool GamesData::Qor_CreatMagic(int x, int y, int dir, int cls, int type, XObj* owner,
                               const SpellSkill* inherited) {
    Magic& spell = freeMagic();
    spell.setBullet(
        {.at = {x, y}, .dir = dir, .fileClass = cls, .type = type, .owner = owner, .inherited = inherited},
        game->templateOrFirst(cls));
    return Qor_MagicInsert(spell);
}

bool GamesData::Qor_MagicInsert(Magic& spell) {
    if (spell.isFree()) return false;
    const auto at =
        std::ranges::find_if(magics, [&spell](const auto& entry) { return entry.get() == &spell; });
    if (at == magics.end()) return false;
    // Ownership is taken out before the erase, so the spell survives it and `spell` still refers
    // to the same object.
    std::unique_ptr<Magic> moving = std::move(*at);
    magics.erase(at);

    // The live spells stay sorted from back to front, so that drawing needs no sort; the free ones, which end
    // the view's turn of spells wherever it meets them, wait behind them all.
    const int key = spell.position().y;
    const auto keyOf = [](const std::unique_ptr<Magic>& entry) {
        return entry->isFree() ? std::numeric_limits<int>::max() : entry->position().y;
    };
    // Equal keys go behind those already there: with live spells at y 10, 20 and 30, a new one at
    // 20 lands between 20 and 30.
    const auto place = std::ranges::find_if(magics, [&](const auto& entry) { return keyOf(entry) > key; });
    magics.insert(place, std::move(moving));

    for (XObj* actor : game->drawList) spell.clearMark(*actor);
    return true;
}

void GamesData::runMagics() {
    // A spell may launch another, which reorders the pool; the ones running now are taken first.
    running.clear();
    for (const auto& spell : magics) {
        if (!spell->isFree()) running.push_back(spell.get());
    }
    for (Magic* spell : running) {
        // Tested again, because a spell run earlier in this loop may have ended this one.
        if (!spell->isFree()) spell->run();
    }
    running.clear();
}

// The action tested and changed is the actor's, while the skill data is loaded into the hero.
bool GamesData::Qor_UsedSkill(XObj& actor, const SkillSlot& skill, int dir) {
    XPlayer* hero = game->player.get();
    if (!hero || !hero->AnswerAttack() || !canStartUltimate(actor.action())) return false;
    game->castSkillId = skill.skillId;
    hero->loadPlayerSkillData(skill.skillId);
    // For class 0, skill 7 still gets the special action and skill 8 the common one.
    const bool flourish = skill.skillId <= 7 && game->heroClass == 0;
    actor.setAction(dir, dir, flourish ? ACT_ULTIMATE_CLASS0 : ACT_ULTIMATE);
    return true;
}

// Toggles between flying and walking. `cannotFly` is asked only at take-off, so a hero already in
// the air may still come down; casting holds up both.
void GamesData::FlyCrossMap(int dir) {
    XPlayer* hero = game->player.get();
    if (!hero || (!bFlyCrossMap && disp->cannotFly())) return;
    if (hero->action() == ACT_CAST || hero->action() == ACT_CAST_HOLD) return;
    hero->nByteData[bd_frame] = 0;
    if (bFlyCrossMap) {
        // A refused landing leaves before the flag flips, so the hero goes on flying.
        if (!land(dir)) return;
    } else {
        hero->setAction(dir, dir, ACT_FLY);
    }
    bFlyCrossMap = !bFlyCrossMap;
}

bool GamesData::land(int dir) {
    XPlayer& hero = *game->player;
    // Worked out before the speed is reset below, so it lies one step ahead at flying speed. It is
    // only tested; the hero is not moved there.
    const Point spot = game->getNewPos(hero.position().x, hero.position().y, hero.nByteData[bd_speed],
                                       hero.nByteData[bd_moveDir]);
    if (game->landingTest) {
        const XObj* blocker = game->passAble(spot.x, spot.y, &hero, {.ignoreCombat = true});
        // Cleared only after `passAble`, which has to see it set to test the hero as a walker.
        game->landingTest = false;
        if (blocker) return false;
    }
    hero.nByteData[bd_speed] = hero.nByteData[bd_baseSpeed];
    hero.setAction(dir, dir, ACT_STAND);

    const Point at = hero.position();
    const Rect around{at.x - kLandingReach, at.y - kLandingReach, at.x + kLandingReach, at.y + kLandingReach};
    // The test also does the picking up: `addObj` is called only for loot in reach, and a piece it
    // refuses stays on the ground. Both squares extend 7 pixels, so loot counts to about 14 pixels
    // away on each axis.
    std::erase_if(downGoods, [&](const DownGoods& goods) {
        Rect box{goods.x - kLandingReach, goods.y - kLandingReach, goods.x + kLandingReach,
                 goods.y + kLandingReach};
        return Vekdisp::isUnionRect(around, box) &&
               hero.addObj(goods.id, goods.type, goods.count, true, false);
    });
    return true;
}

// Each slot is rolled on its own, so one enemy may drop several pieces or none.
void GamesData::ObjDownGoods(const XObj& enemy) {
    const int bonus =
        hasIndex(kDifficultyDropBonus, game->difficulty) ? kDifficultyDropBonus[game->difficulty] : 0;
    int dropped = 0;
    for (int slot = 0; slot < kDropSlotCount; ++slot) {
        const int roll = Ovin::getRand3(100);
        const int kind = enemy.nByteData[bd_dropKind + slot];
        const int chance = enemy.nByteData[bd_dropChance + slot];
        const int value = enemy.nShortData[sd_dropValue + slot];
        // A chance of 30 at difficulty 1 wins on rolls below 40.
        const bool won = roll < chance + bonus;

        DownGoods goods;
        switch (kind) {
            case kDropNone: continue;
            case kDropGold:
                if (!won || value <= 0) continue;
                // For gold, `id` carries the amount.
                goods = {.id = varied(value, Ovin::getRand3(2 * kAmountSpread + 1)), .type = OBJ_MONEY};
                break;
            case kDropEquipment:
                if (!won || value < 0) continue;
                goods = {.id = value, .type = OBJ_EQUIP};
                break;
            case kDropMaterial:
            case kDropGoods:
            case kDropPetItem: {
                if (!won || value < 0) continue;
                constexpr std::array<int, 3> kTypes{OBJ_MATERIAL, OBJ_GOODS, OBJ_PETITEM};
                // Relies on the three drop kinds being consecutive and in the order of `kTypes`.
                goods = {.id = value,
                         .type = kTypes[kind - kDropMaterial],
                         .count = 1 + Ovin::getRand3(kMaxExtraCount)};
                break;
            }
            // Souls go straight to the hero and take up no place on the ground.
            case kDropSouls:
                if (won && value > 0 && game->player) {
                    game->player->addObj(varied(value, Games::getRand(2 * kAmountSpread + 1)), OBJ_SOUL, 1,
                                         true, false);
                }
                continue;
            default: goods = {.id = 0, .type = OBJ_EQUIP}; break;
        }
        // Counts pieces laid down, not slots: if only slots 0 and 2 drop, they use the first two
        // offsets.
        const Point offset = kDropOffsets[dropped++];
        const Point at = game->gridToPos(enemy.cell().x + offset.x, enemy.cell().y + offset.y);
        goods.x = at.x;
        goods.y = at.y;
        downGoods.push_back(goods);
    }
}

// Call it before the stack itself changes, as it reads the old count. A kind below 9 takes or
// frees one slot whatever the size of `delta`.
bool GamesData::GoodsCounter(int index, int kind, int delta, bool force) {
    XPlayer* hero = game->player.get();
    if (!hero) return false;
    int used = hero->bagSlotsUsed;
    if (kind < kFirstStackedKind) {
        used += delta >= 1 ? 1 : -1;
    } else if (hasIndex(hero->goodsItems, index)) {
        const int count = hero->goodsItems[index].it_count;
        if (delta > 0 && count < 1) ++used;
        // Taking 3 from a stack of 3 frees its slot; taking 2 does not.
        if (delta < 0 && count + delta < 1) --used;
    }
    if (hero->bagCapacity >= used || force) {
        hero->bagSlotsUsed = static_cast<int16_t>(used);
        return true;
    }
    hero->bagSlotsUsed = hero->bagCapacity;
    return false;
}

// The event id and the kind are stored in signed bytes. The returned reference outlasts growth of
// `npcs`, which owns the enemy.
XObj& GamesData::createEnemy(int cls, int eventId, int kind, int col, int row, int charRow) {
    const int objectTemplate = game->templateOrFirst(cls);
    auto enemy = std::make_unique<XObj>(game);
    enemy->init(XObj::isExtendedTemplate(objectTemplate));
    enemy->setData(col, row, objectTemplate, 0);
    enemy->nByteData[bd_eventId] = static_cast<int8_t>(eventId);
    enemy->nByteData[bd_kind] = static_cast<int8_t>(kind);
    if (enemy->nObjData) enemy->setLevel(1, charRow);
    enemy->setAction(enemy->nByteData[bd_face], enemy->nByteData[bd_face], ACT_STAND);
    game->dirtyFlags |= kDirtyRedraw | kDirtyDrawList;
    game->npcs.push_back(std::move(enemy));
    return *game->npcs.back();
}

// Puts an expression on the hero, or on every animated NPC with the event id `target`, replacing
// the one shown before.
void GamesData::EventTask(bool skip, int target, int expression) {
    if (skip) return;
    const auto attach = [&](XObj& actor) {
        if (expression == kClearExpression) {
            actor.effectAnim.clear();
            return;
        }
        const int objectTemplate = game->templateOrFirst(kExpressionClass);
        const FrameList frames = disp->animation(objectTemplate, expression);
        actor.effectAnim.assign(frames.begin(), frames.end());
    };
    if (target == kHeroKind) {
        if (game->player) attach(*game->player);
        return;
    }
    for (const auto& npc : game->npcs) {
        if (npc->animTable && npc->nByteData[bd_eventId] == target) attach(*npc);
    }
}
