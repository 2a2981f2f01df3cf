/*
 * Builds heroes through the fixture's newHero and reads back their public fields to pin down how a
 * level 1 hero begins. The first test compares both classes with hand-written numbers, and the
 * second checks that the skill and talent tables agree with what the hero took from them. The
 * remaining two change guide flags, level and points on a fresh hero and watch how the guide and
 * red-dot methods answer. The red-dot test runs in a fixed order, because the menu flags and
 * points it sets carry over into its later checks.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "engine_appl/resources/columns/SkillColumns.h"

namespace hero_test {
namespace {

class HeroConstruction : public HeroFixture {};

// Level 1 from the character table, with what the starting equipment adds: the swordswoman's bamboo sword
// (+1 AGI, +6 attack, +2 % critical) and cloth robe (+20 HP, +3 defence, +1 % dodge); the mystic's peach
// staff
// (+10 MP, +2 WIS, which is +20 MP more, +7 attack, +1 % critical) and robe (+10 HP, +10 MP, +2 defence).
TEST_F(HeroConstruction, ANewHeroOfEitherClassStartsAtLevelOneFullyEquipped) {
    struct Case {
        int heroClass;
        int maxHp, maxMp, str, agi, vit, wis, defence, attack, crit, dodge;
        std::array<int16_t, 2> worn;  ///< Weapon and armour: row + 1.
    };
    // The expected totals already include the worn gear. The worn pair holds row + 1, so {1, 3}
    // stands for equipment rows 0 and 2.
    const Case cases[] = {
        {0, 320, 60, 12, 17, 10, 6, 7, 6, 2, 1, {1, 3}},
        {1, 250, 140, 6, 8, 10, 18, 5, 7, 1, 0, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroClass);
        const XPlayer& hero = newHero(c.heroClass);
        EXPECT_EQ(hero.nShortData[sd_level], 1);
        EXPECT_EQ(hero.maxHp(), c.maxHp);
        EXPECT_EQ(hero.hp(), c.maxHp);
        EXPECT_EQ(hero.nShortData[sd_maxMp], c.maxMp);
        EXPECT_EQ(hero.nShortData[sd_str], c.str);
        EXPECT_EQ(hero.nShortData[sd_agi], c.agi);
        EXPECT_EQ(hero.nShortData[sd_vit], c.vit);
        EXPECT_EQ(hero.nShortData[sd_wis], c.wis);
        EXPECT_EQ(hero.nShortData[sd_defence], c.defence);
        EXPECT_EQ(hero.nShortData[sd_attack], c.attack);
        EXPECT_EQ(hero.nStatusData[st_crit], c.crit);
        EXPECT_EQ(hero.nStatusData[st_dodge], c.dodge);
        EXPECT_EQ(hero.nShortData[sd_equip], c.worn[0]);
        EXPECT_EQ(hero.nShortData[sd_equip + 1], c.worn[1]);

        // A class's skills form one block of kSkillsPerClass rows. Its starting skills sit at
        // offsets 0, 8 and 16 of that block and fill the first three quick slots, while -1 marks a
        // slot as empty.
        const int first = c.heroClass * kSkillsPerClass;
        const std::array<int8_t, 6> slots{static_cast<int8_t>(first),
                                          static_cast<int8_t>(first + 8),
                                          static_cast<int8_t>(first + 16),
                                          -1,
                                          -1,
                                          -1};
        EXPECT_EQ(hero.nSkillSlot, slots);
        // The scan also covers skills the hero must not have: anything but the three starters has
        // to be at level 0. The skill id equals the index, so a skill number can be used as a
        // position in skillSlots.
        for (int skill = 0; skill < kSkillSlotCount; ++skill) {
            const bool starting = skill == first || skill == first + 8 || skill == first + 16;
            EXPECT_EQ(hero.skillLevel(skill), starting ? 1 : 0) << "skill " << skill;
            EXPECT_EQ(hero.skillSlots[skill].skillId, skill) << "skill " << skill;
        }
        for (const SkillGroupChoice& group : hero.skillGroups) EXPECT_TRUE(group.variantA && !group.variantB);

        // The pair is experience held, then experience needed for level 2.
        EXPECT_EQ(hero.nExp, (std::array<int, 2>{0, 100}));
        EXPECT_EQ(hero.rageGauge.getResourceQuantity(), 100);
        EXPECT_FALSE(hero.bossPowerMode);
        EXPECT_EQ(hero.combineExp, 0);
        EXPECT_EQ(hero.combineExpNeed, 50);
        EXPECT_EQ(hero.nBaseStat, (std::array<int16_t, 4>{}));
        // The starting kit: ten of the smallest potion, counted in the bag.
        EXPECT_EQ(hero.goodsItems[0].it_count, 10);
        EXPECT_EQ(hero.goodsItems[0].it_type, ITEM_HP_POTION);
        // The ten potions share one slot. The worn sword and robe take none, which is why bagItems
        // is empty as well.
        EXPECT_EQ(hero.bagSlotsUsed, 1);
        EXPECT_TRUE(hero.bagItems.empty());
        EXPECT_EQ(hero.villageIndex, 0);
        EXPECT_EQ(hero.nameText, " ");
    }
}

TEST_F(HeroConstruction, TheTablesGiveEveryStartingSkillAndTalentTheirRows) {
    newHero(0);
    ASSERT_EQ(display->nSkillData.rows(), 2 * kSkillsPerClass);
    for (int row = 0; row < display->nSkillData.rows(); ++row) {
        EXPECT_FALSE(display->nSkillData.text(row, SKILL_COL_NAME).empty()) << row;
        EXPECT_GT(display->nSkillData.get(row, SKILL_COL_MAX_LEVEL), 0) << row;
    }
    // The same offsets that newHero relies on must carry level 1 in the table, for both class
    // blocks.
    for (const int number : {0, 8, 16}) {
        for (const int heroClass : {0, 1}) {
            EXPECT_EQ(display->nSkillData.get(heroClass * kSkillsPerClass + number, SKILL_COL_LEVEL), 1);
        }
    }
    ASSERT_EQ(display->nTalentData.rows(), kTalentCount);
    const XPlayer& hero = *world->player;
    EXPECT_EQ(hero.nTalent[kTalentGold].requiredLevel, display->nTalentData.get(kTalentGold, 2));
}

TEST_F(HeroConstruction, GuidesRestAndAreClearedWithoutLosingTheirSteps) {
    XPlayer& hero = newHero(0);
    EXPECT_EQ(hero.goodsGuide.step, -1);
    EXPECT_TRUE(hero.statusTip);
    // The step is set to 2, not the resting -1, so that the check after clearing can tell a kept
    // step from a reset one.
    hero.skillGuide = {true, 2};
    hero.combineGuide.shown = true;
    hero.guideMarks[kMarkAttack] = true;
    EXPECT_TRUE(hero.isMenuGuideShown());
    hero.setAllGuideToFalse();
    EXPECT_FALSE(hero.isMenuGuideShown());
    EXPECT_EQ(hero.skillGuide.step, 2);
    EXPECT_FALSE(hero.guideMarks[kMarkAttack]);
}

TEST_F(HeroConstruction, RedDotsRiseOnlyForWhatCanBeRaisedAndHasBeenShown) {
    XPlayer& hero = newHero(0);
    // The starting skills can rise, but the skill screen has not been introduced.
    EXPECT_TRUE(hero.checkAllSkillLearnt());
    EXPECT_FALSE(hero.skillTip);
    // This flag is the gate for skills, and menuOpen[2] below is the one for talents. The checks
    // return true when there is nothing to announce and false when they raise the dot, so opening
    // the gate flips the answer.
    hero.menuOpen[1] = true;
    EXPECT_FALSE(hero.checkAllSkillLearnt());
    EXPECT_TRUE(hero.skillTip);

    hero.menuOpen[2] = true;
    EXPECT_TRUE(hero.checkAllTalentLearnt());  // no talent asks for level 1
    hero.nShortData[sd_level] = 3;
    EXPECT_FALSE(hero.checkAllTalentLearnt());
    EXPECT_TRUE(hero.talentTip);

    hero.nShortData[sd_level] = 1;
    EXPECT_FALSE(hero.checkAllStatusLearnt());
    // The fourth attribute is one point short of the others. The base point added next brings it
    // to 29 + 1 = 30, which shows that both arrays count towards the limit, and only then does the
    // dot go out.
    hero.nStatPoint = {30, 30, 30, 29};
    EXPECT_FALSE(hero.checkAllStatusLearnt());
    hero.nBaseStat[3] = 1;
    EXPECT_TRUE(hero.checkAllStatusLearnt());
    EXPECT_FALSE(hero.statusTip);
}

}  // namespace
}  // namespace hero_test
