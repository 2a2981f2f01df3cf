/*
 * Grows the hero by experience, crafting and talents, and answers the questions that quests and
 * scripts ask about him. `addExp` and `addCombineExp` each compare a running total with a
 * threshold that rises with the level. `getTalentEffectValue` turns a learnt level into a number
 * for its caller, and for some talents it also changes HP or rage on the spot. `taskGood`, which
 * `grantStack` calls for gained materials, moves the collection quests on.
 */
#include <algorithm>
#include <array>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"

namespace {

// Lines of the world's texts that frame the new level of a level-up.
enum ProgressText { kTextLevelUpBefore = 99, kTextLevelUpAfter = 100 };

/// A talent's value at level l is in column l + 3.
constexpr int kTalentValueColumn = 3;
constexpr float kPercent = 100.0f;
/// Talent 8 multiplies a hit by this when its roll comes in.
constexpr float kEmpoweredFactor = 1.2f;
/// Talent 12 heals this per cent of the maximum HP.
constexpr int kHitHealPercent = 3;

/// The collection quests are these records of the quest list.
constexpr int kFirstCollectionTask = 11;
constexpr int kLastCollectionTask = 15;
constexpr int8_t kNewQuestNotice = 9;

/// Crafting levels cost (level + 1)^2 x 50 experience.
constexpr int kCraftingCostUnit = 50;

/// The skills that `checkSkill` names: bit id - 6 of the mask, for ids 6 to 20.
constexpr int kFirstCheckedSkill = 6;
constexpr int kLastCheckedSkill = 20;
constexpr unsigned kCheckedSkills = 0x5617;

/// What a talent gives when it is not learnt: nothing for a bonus that is added, 1 for a factor.
constexpr bool addsWhenLearnt(int kind) {
    return kind == kTalentStrongHurtChance || kind == kTalentFinisherHeals || kind == kTalentArmourBreak ||
           kind == kTalentCooldown;
}

// Turns a percentage into a factor: 20 gives 1.2.
float factorOf(float value) {
    return (value + kPercent) / kPercent;
}

}  // namespace

// ---- Experience ----

void XPlayer::addExp(int amount) {
    // At the top level experience is not gathered at all, so the total is held at 0.
    if (nShortData[sd_level] > kMaxHeroLevel - 1) {
        nExp[0] = 0;
        return;
    }
    nExp[0] += amount;
    // One large grant can pass several thresholds, so the test repeats with the remainder.
    while (nExp[0] >= nExp[1]) {
        const int level = nShortData[sd_level];
        if (level > kMaxHeroLevel - 1) {
            nExp[0] = 0;
            break;
        }
        // The old threshold has to be paid before it is raised. At level 10 the next one is 10 x
        // 10 + 100 = 200 higher.
        nExp[0] -= nExp[1];
        nExp[1] += level * level + 100;
        setLevel(level + 1, 1, true);
        nByteData[bd_levelUpTime] = static_cast<int8_t>(effectAnimation(kCombatMarks, kMarkLevelUp).size());
        ++skillPoints;
        if (hasPet) ++petPoint;
        addWord(games->text(kTextLevelUpBefore) + std::to_string(nShortData[sd_level]) +
                games->text(kTextLevelUpAfter));
    }
}

// A call raises at most one level. Any surplus stays in `combineExp` and counts at the next call.
void XPlayer::addCombineExp(int amount) {
    combineExp += amount;
    if (combineExp < combineExpNeed) return;
    if (games->combineLevel < combineLevelMax) {
        ++games->combineLevel;
        // At the last level the total is set equal to the need, which keeps it full instead of
        // starting a new count.
        if (games->combineLevel == combineLevelMax) {
            combineExp = combineExpNeed;
        } else {
            combineExp -= combineExpNeed;
            // On reaching level 2 the next cost is 3 x 3 x 50 = 450.
            const int next = games->combineLevel + 1;
            combineExpNeed = next * next * kCraftingCostUnit;
        }
        return;
    }
    combineExp = combineExpNeed;
}

// ---- Talents ----

float XPlayer::getTalentEffectValue(int kind) {
    // Asking is not free of effects: several kinds below add rage or heal, so call this once for
    // each event and not merely to look up a value. A kind outside the list counts as not learnt.
    const int level = hasIndex(nTalent, kind) ? nTalent[static_cast<size_t>(kind)].level : 0;
    if (level < 1) return addsWhenLearnt(kind) ? 0.0f : 1.0f;
    if (kind >= kTalentCount) {
        platform::log("talentID is default");
        return 1.0f;
    }
    // The table is read only for a learnt talent; level 2 is in column 5.
    const auto value = static_cast<float>(disp->nTalentData.get(kind, level + kTalentValueColumn));
    const int maxHpNow = maxHp();
    const auto roll = [] { return Ovin::getRand3(100); };
    const auto rage = [this](float amount) { rageGauge.addResourceQuantity(static_cast<int>(amount)); };
    switch (kind) {
        case kTalentStrongHurtChance:
        case kTalentCritical:
        case kTalentDashImmunity:
        case kTalentCooldown: return value;
        case kTalentRageWhenHurt:
            if (roll() <= 19) rage(value);
            return 0.0f;
        case kTalentFinisherHeals:
            // There is no upper limit here, so HP may end above the maximum: 190 of 200 with a
            // value of 10 becomes 210. The same value is also returned as a factor, 1.1.
            nIntData[id_hp] =
                static_cast<int>(value * static_cast<float>(maxHpNow) / kPercent + static_cast<float>(hp()));
            return factorOf(value);
        case kTalentEmpoweredStrike: return static_cast<float>(roll()) < value ? kEmpoweredFactor : 1.0f;
        case kTalentRageWhenHurt2:
            if (roll() <= 39) rage(value);
            return 0.0f;
        case kTalentHitHeals:
            if (static_cast<float>(roll()) < value) nIntData[id_hp] = hp() + kHitHealPercent * maxHpNow / 100;
            return 0.0f;
        case kTalentArmourBreak: return hp() > maxHpNow / 2 ? 1.0f : value;
        case kTalentLastStandRage:
            // The flag gives the rage once for each fall to a quarter of the maximum. With 200 HP
            // it is given at 50 or less, and it is armed again only when this talent is asked
            // while HP is above 50.
            if (hp() > maxHpNow / 4) {
                lastStandRageGiven = false;
            } else if (!lastStandRageGiven) {
                rage(value);
                lastStandRageGiven = true;
            }
            return factorOf(value);
        case kTalentSpellRage: rage(value); return 0.0f;
        default: return factorOf(value);
    }
}

// ---- Quests and scripts ----

void XPlayer::taskGood(int materialId, int count) {
    // Only the first taken quest that wants this material gets the count. Once done, a quest no
    // longer matches and gathers no more.
    for (int index = kFirstCollectionTask; index <= kLastCollectionTask; ++index) {
        TaskRecord& task = games->tasks[static_cast<size_t>(index)];
        if (task.state != kTaskTaken || task.item != materialId) continue;
        task.current = taskCount(task.current + count);
        if (task.current >= task.needed) {
            task.state = kTaskDone;
            // A notice that is already waiting is left in place.
            if (games->questNotice == 0) games->questNotice = kNewQuestNotice;
        }
        return;
    }
}

bool XPlayer::CheckObj(int kind, int id, int amount) const {
    switch (kind) {
        // Gold is asked for in hundreds, so an amount of 5 needs 500. The 64-bit product cannot
        // overflow.
        case 0: return static_cast<int64_t>(games->nMoney) >= static_cast<int64_t>(amount) * 100;
        case 1: return games->ItemAmount(id, true, true) >= amount;
        case 2: return games->ItemAmount(id, false, false) >= amount;
        // Materials are counted behind the goods, at the same index that `grantStack` uses.
        default: return games->ItemAmount(goodsKindNum + id, false, false) >= amount;
    }
}

void XPlayer::setVillage(int mapId) {
    const auto village = std::ranges::find_if(
        villages, [mapId](const VillageRecord& record) { return record.mapId == mapId; });
    // A map without a village keeps the last one visited as the current village.
    if (village == villages.end()) return;
    village->visited = 1;
    villageIndex = static_cast<int8_t>(village - villages.begin());
}

bool XPlayer::checkSkill(int skillId) {
    if (skillId < kFirstCheckedSkill || skillId > kLastCheckedSkill) return false;
    // Id 10 tests bit 4, which is set, so the answer is true; id 9 tests bit 3, which is clear.
    // The range check above keeps the shift from going negative.
    return (kCheckedSkills >> (skillId - kFirstCheckedSkill) & 1U) != 0;
}
