/*
 * Checks the hero's long-term growth: levels, pet points, crafting, talents, villages and quests.
 * Most tests set a starting state directly in the public fields, call one method and compare the
 * counters it should have moved. Levelling and crafting differ on purpose in what they do with a
 * surplus: addExp goes on through several thresholds in one call, addCombineExp stops after one.
 * Talent values come from getTalentEffectValue, which for one kind also changes the hero's rage.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"

namespace hero_test {
namespace {

class HeroProgress : public HeroFixture {};

TEST_F(HeroProgress, ExperienceRaisesLevelsOneThresholdAtATime) {
    struct Case {
        int startLevel;
        int gain;
        int level;
        std::array<int, 2> exp;  ///< Held and needed afterwards.
        int skillPoints;
    };
    // From level 1 the thresholds are 100, 201, 305, 414 ...
    const Case cases[] = {
        {1, 99, 1, {99, 100}, 0},       {1, 100, 2, {0, 201}, 1}, {1, 100 + 201 + 305 + 7, 4, {7, 414}, 3},
        {98, 1'000'000, 99, {0, 0}, 1}, {99, 500, 99, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        XPlayer& hero = newHero(0);
        hero.nShortData[sd_level] = static_cast<int16_t>(c.startLevel);
        // Higher levels are set by hand, so the needed amount is a made-up 1000. That is why the
        // needed value is compared only for cases starting at level 1.
        if (c.startLevel > 1) hero.nExp[1] = 1000;
        const int agility = hero.nShortData[sd_agi];
        const int maxHp = hero.maxHp();
        // A gain of 613 pays 100, 201 and 305 in turn, which makes level 4 with 7 left over. At
        // level 99 the gain is dropped and the held amount stays 0.
        hero.addExp(c.gain);
        EXPECT_EQ(hero.nShortData[sd_level], c.level);
        EXPECT_EQ(hero.nExp[0], c.exp[0]);
        if (c.startLevel == 1) {
            EXPECT_EQ(hero.nExp[1], c.exp[1]);
        }
        EXPECT_EQ(hero.skillPoints, c.skillPoints);
        // The swordswoman gains 3 AGI and 20 HP a level, and is healed.
        const int levels = c.level - c.startLevel;
        EXPECT_EQ(hero.nShortData[sd_agi], agility + 3 * levels);
        EXPECT_EQ(hero.maxHp(), maxHp + 20 * levels);
        EXPECT_EQ(hero.hp(), hero.maxHp());
        // One message per level gained, so a gain below the threshold leaves the list empty.
        EXPECT_EQ(hero.wordList.size(), static_cast<size_t>(levels));
    }
}

TEST_F(HeroProgress, EachLevelUpWithAPetEarnsAPetPoint) {
    for (const bool hasPet : {false, true}) {
        XPlayer& hero = newHero(0);
        hero.hasPet = hasPet;
        // 606 meets the third threshold exactly, giving three level-ups and, with a pet, three
        // points.
        hero.addExp(100 + 201 + 305);
        EXPECT_EQ(hero.nShortData[sd_level], 4);
        EXPECT_EQ(hero.petPoint, hasPet ? 3 : 0) << "with a pet: " << hasPet;
    }
}

TEST_F(HeroProgress, CraftingRisesOneLevelACallAndStopsAtTheTop) {
    XPlayer& hero = newHero(0);
    // The first level costs 50, leaving 450. That would also cover the next 200, but a call raises
    // one level at most.
    hero.addCombineExp(500);
    EXPECT_EQ(world->combineLevel, 1);
    EXPECT_EQ(hero.combineExp, 450);
    EXPECT_EQ(hero.combineExpNeed, 200);
    world->combineLevel = 9;
    hero.addCombineExp(10'000);
    EXPECT_EQ(world->combineLevel, 10);
    // At the top level the surplus is cut to the needed amount, so the bar stays full.
    EXPECT_EQ(hero.combineExp, hero.combineExpNeed);
}

TEST_F(HeroProgress, TalentsGiveTheirTableValueAtTheirLevel) {
    struct Case {
        int kind;
        int level;
        float value;
    };
    // Level 2 reads column 5 of the talent table.
    const Case cases[] = {
        {kTalentStrongHurtChance, 0, 0.0f},
        {kTalentAgility, 0, 1.0f},
        {kTalentCooldown, 0, 0.0f},
        {kTalentArmourBreak, 0, 0.0f},
        {20, 0, 1.0f},
        {20, 3, 1.0f},
        {kTalentStrongHurtChance, 2, 10.0f},
        {kTalentAgility, 2, 1.10f},
        {kTalentGold, 4, 1.20f},
        {kTalentPotions, 1, 1.10f},
        {kTalentDashImmunity, 3, 2.0f},
        {kTalentCooldown, 4, 4.0f},
        {kTalentArmourBreak, 3, 1.0f},  // at full HP
    };
    // An unlearnt talent must be neutral for its use: multipliers such as agility give 1, added
    // amounts such as cooldown give 0. Kind 20 gives 1 at any level tried.
    for (const Case& c : cases) {
        XPlayer& hero = newHero(0);
        // A kind beyond the end of the array has no level to set, so the write is skipped and the
        // lookup itself is tested.
        if (hasIndex(hero.nTalent, c.kind))
            hero.nTalent[static_cast<size_t>(c.kind)].level = static_cast<int8_t>(c.level);
        EXPECT_FLOAT_EQ(hero.getTalentEffectValue(c.kind), c.value)
            << "kind " << c.kind << " level " << c.level;
    }
}

TEST_F(HeroProgress, LastStandRageIsGivenOnceUntilHpRecovers) {
    XPlayer& hero = newHero(0);
    hero.nTalent[kTalentLastStandRage].level = 1;  // 10 rage
    hero.rageGauge.setResourceQuantity(0);
    // A quarter of the maximum is low enough to trigger the talent. The second call finds it
    // already spent, so rage stays at 10.
    hero.nIntData[id_hp] = hero.maxHp() / 4;
    hero.getTalentEffectValue(kTalentLastStandRage);
    hero.getTalentEffectValue(kTalentLastStandRage);
    EXPECT_EQ(hero.rageGauge.getResourceQuantity(), 10);
    hero.nIntData[id_hp] = hero.maxHp();
    // This call at full HP is needed, as it is what arms the talent again. Without it the drop to
    // 1 HP would add nothing, and the total would not reach 20.
    hero.getTalentEffectValue(kTalentLastStandRage);
    hero.nIntData[id_hp] = 1;
    hero.getTalentEffectValue(kTalentLastStandRage);
    EXPECT_EQ(hero.rageGauge.getResourceQuantity(), 20);
}

TEST_F(HeroProgress, VillagesAndCollectionQuestsKeepTheirBooks) {
    XPlayer& hero = newHero(0);
    hero.setVillage(112);
    EXPECT_EQ(hero.villageIndex, 1);
    hero.setVillage(3);
    // A map that stands for no village leaves the last one in place.
    EXPECT_EQ(hero.villageIndex, 1);

    world->tasks[12] = {kTaskTaken, 1, 2, 5, 0};
    world->tasks[13] = {kTaskTaken, 1, 2, 5, 0};
    // Item 4 matches neither quest. Item 2 then comes twice, 3 + 3 = 6 against the 5 wanted, which
    // finishes quest 12. Quest 13 asks for the same item but gets nothing, not even the surplus.
    hero.taskGood(4, 3);
    EXPECT_EQ(world->tasks[12].current, 0);
    hero.taskGood(2, 3);
    hero.taskGood(2, 3);
    EXPECT_EQ(world->tasks[12].state, kTaskDone);
    EXPECT_EQ(world->tasks[13].current, 0);
    EXPECT_EQ(world->questNotice, 9);
    // A haul past what the quest's byte holds still finishes it.
    world->tasks[14] = {kTaskTaken, 1, 7, 120, 100};
    // 100 + 99 = 199 does not fit a signed byte, whose maximum is 127, so the sum has to be
    // compared with the 120 wanted before it is narrowed.
    hero.taskGood(7, 99);
    EXPECT_EQ(world->tasks[14].state, kTaskDone);

    EXPECT_TRUE(XPlayer::checkSkill(6));
    EXPECT_FALSE(XPlayer::checkSkill(9));
    EXPECT_TRUE(XPlayer::checkSkill(20));
    EXPECT_FALSE(XPlayer::checkSkill(21));
}

}  // namespace
}  // namespace hero_test
