/*
 * Loads enemies from small hand-built tables and checks what setLevel makes of them. With a level
 * and a row number it fills the object from that character row, scaled by the world's difficulty;
 * with true as third argument it raises an object that already has stats. SetUp has to install the
 * figure and the tables before actor and setLevel are used, as the results combine both. The last
 * test covers objects that setLevel must leave untouched.
 */
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine_appl/resources/columns/CharacterColumns.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_base/Random.h"

namespace {

using actors_test::ActorTest;
using actors_test::Row;
using actors_test::table;

constexpr int kCharColumns = 45;
// Row numbers in nChar; row 0 is left empty there, so real enemies start at 1.
constexpr int kSoldier = 1;
constexpr int kScout = 2;

class Level : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // The closing 2 is the figure's pace, which doubles the soldier's frame time of 2 to the 4
        // checked below.
        useFigure({{{1, 2}}, 5, 2});
        Row soldier{{{CHAR_COL_TRAITS, 3210},
                     {CHAR_COL_HP, 100},
                     {CHAR_COL_MP, 30},
                     {CHAR_COL_STR, 4},
                     {CHAR_COL_WIS, 6},
                     {CHAR_COL_MIN_DAMAGE, 7},
                     {CHAR_COL_MAX_DAMAGE, 9},
                     {CHAR_COL_DEFENCE, 70},
                     {CHAR_COL_SIGHT, 5},
                     {CHAR_COL_FRAME_TIME, 2},
                     {CHAR_COL_SPEED, 3},
                     {14, 1},
                     {15, 300},
                     {16, 20},
                     {17, 3},
                     {18, -2},
                     {19, 10},
                     {CHAR_COL_EXP, 12},
                     {CHAR_COL_CRIT, 5},
                     {CHAR_COL_GOLD, 40},
                     {CHAR_COL_STRONG_HURT_RESIST, 25}},
                    {{CHAR_COL_NAME, "兵"}, {CHAR_COL_ATTACKS, "4/5/6/7%5/10/15/5"}}};
        Row scout{{{CHAR_COL_TRAITS, 12}, {CHAR_COL_HP, 40}}, {{CHAR_COL_NAME, "哨"}}};
        display.nChar = table(kCharColumns, {CHAR_COL_NAME, CHAR_COL_ATTACKS}, {{}, soldier, scout});
        // Rows 0 to 3 are empty, row 4 holds a kind with two parameters and row 5 a bare kind. The
        // soldier also names rows 6 and 7, which do not exist here.
        display.nAttackData = table(1, {0}, {{}, {}, {}, {}, {{}, {{0, "1%3%8"}}}, {{}, {{0, "2"}}}});
        display.nSkillData =
            table(10, {0},
                  {{{{SKILL_COL_RECORD_VALUE, 0}, {SKILL_COL_COOLDOWN, 6}, {SKILL_COL_MAX_LEVEL, 4}}, {}},
                   {{{SKILL_COL_RECORD_VALUE, 1}, {SKILL_COL_COOLDOWN, 9}}, {}}});
    }
};

TEST_F(Level, LoadsAnEnemyFromItsRowScaledByTheDifficulty) {
    struct Case {
        int difficulty;
        int hp;
        int minDamage;
        int maxDamage;
        int defence;
    };
    // The factors are 1, 1.5 and 2 with fractions dropped: at difficulty 1 a minimum damage of 7
    // gives 10.5 and becomes 10, and 9 gives 13.5 and becomes 13.
    for (const Case& c : {Case{0, 100, 7, 9, 70}, Case{1, 150, 10, 13, 105}, Case{2, 200, 14, 18, 140}}) {
        world.difficulty = c.difficulty;
        auto obj = actor();
        obj->skillSlots[0].level = 3;
        obj->setLevel(2, kSoldier);
        EXPECT_EQ(obj->hp(), c.hp) << c.difficulty;
        EXPECT_EQ(obj->maxHp(), c.hp) << c.difficulty;
        EXPECT_EQ(obj->nShortData[sd_minDamage], c.minDamage) << c.difficulty;
        EXPECT_EQ(obj->nShortData[sd_maxDamage], c.maxDamage) << c.difficulty;
        EXPECT_EQ(obj->nShortData[sd_defence], c.defence) << c.difficulty;
    }

    // The loop leaves the difficulty at 2, so the plain row values expected here, such as 30 mp
    // and 4 strength, also show that these fields are not scaled.
    auto obj = actor();
    obj->setLevel(2, kSoldier);
    EXPECT_EQ(obj->nShortData[sd_level], 2);
    EXPECT_EQ(obj->enemyId, kSoldier);
    EXPECT_EQ(obj->nShortData[sd_mp], 30);
    EXPECT_EQ(obj->nShortData[sd_str], 4);
    EXPECT_EQ(obj->nShortData[sd_wis], 6);
    EXPECT_EQ(obj->nByteData[bd_sightRange], 5);
    EXPECT_EQ(obj->nByteData[bd_frameTime], 4) << "the row's frame time times the figure's pace";
    EXPECT_EQ(obj->nByteData[bd_baseFrameTime], 4);
    EXPECT_EQ(obj->nByteData[bd_speed], 3);
    EXPECT_EQ(obj->nShortData[sd_expReward], 12);
    EXPECT_EQ(obj->charValue39, 5);
    EXPECT_FLOAT_EQ(obj->charValue44, 25);
    EXPECT_EQ(obj->name(), "兵");
}

TEST_F(Level, ReadsTheTraitDigitsDropsSkillsAndAttacks) {
    auto soldier = actor();
    soldier->setLevel(1, kSoldier);
    // The traits 3210 are read digit by digit: 3 is the move type, 2 sets both class2 and
    // aggressive, 1 is the rank and 0 the resistance.
    EXPECT_EQ(soldier->nByteData[bd_moveType], 3);
    EXPECT_EQ(soldier->nByteData[bd_class2], 2);
    EXPECT_EQ(soldier->nByteData[bd_aggressive], 2);
    EXPECT_EQ(soldier->nByteData[bd_rank], 1);
    EXPECT_EQ(soldier->nByteData[bd_resist], 0);

    struct Drop {
        int kind;
        int value;
        int chance;
    };
    // Columns 14 to 19 fill slots 1 and 2 as kind, value and chance, and the row's gold goes into
    // the last slot. The -2 comes back as 254, its value as an unsigned byte, while 300 is kept
    // whole.
    const Drop drops[kDropSlotCount] = {
        {kDropSouls, 30, 50}, {1, 300, 20}, {3, 254, 10}, {0, 0, 0}, {0, 0, 0}, {kDropGold, 40, 50}};
    // The slots lie one after another in the data arrays, so the first index plus the slot reaches
    // each of them.
    for (int slot = 0; slot < kDropSlotCount; ++slot) {
        EXPECT_EQ(soldier->nByteData[bd_dropKind + slot], drops[slot].kind) << slot;
        EXPECT_EQ(soldier->nShortData[sd_dropValue + slot], drops[slot].value) << slot;
        EXPECT_EQ(soldier->nByteData[bd_dropChance + slot], drops[slot].chance) << slot;
    }

    // In the list 4/5/6/7%5/10/15/5 the part before the percent sign names attack rows and the
    // part after it their ranges, paired by position: row 4 has range 5, row 5 has range 10. The
    // count must be right before the loop indexes the attacks.
    ASSERT_EQ(soldier->aiSkills.size(), 4u);
    const int ranges[] = {5, 10, 15, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(soldier->aiSkills[k].range, ranges[k]) << k;
        EXPECT_EQ(soldier->aiSkills[k].lineFlag, 0) << k;
        EXPECT_EQ(soldier->aiSkills[k].priority, 0) << k;
    }
    EXPECT_EQ(soldier->aiSkills[0].kind, 1);
    EXPECT_EQ(soldier->aiSkills[0].params[0], 3);
    EXPECT_EQ(soldier->aiSkills[0].params[1], 8);
    EXPECT_EQ(soldier->aiSkills[1].kind, 2);
    EXPECT_EQ(soldier->aiSkills[3].kind, 0) << "a row beyond the attack table reads 0";

    EXPECT_EQ(soldier->skillSlots[0].level, 0);
    EXPECT_EQ(soldier->skillSlots[0].cooldown, 6);
    // The 6 is the length of the cooldown and not time still to wait, so a freshly loaded skill
    // can be used at once.
    EXPECT_TRUE(soldier->skillSlots[0].ready());
    EXPECT_EQ(soldier->skillSlots[0].maxLevel, 4);
    EXPECT_EQ(soldier->skillSlots[1].skillId, 1);

    auto scout = actor();
    // The scout's row has no attack list, so two entries are put in beforehand to see whether
    // loading drops them.
    scout->aiSkills.resize(2);
    scout->setLevel(1, kScout);
    // The scout's traits are just 12, so the missing higher digits read as 0.
    EXPECT_EQ(scout->nByteData[bd_moveType], 0);
    EXPECT_EQ(scout->nByteData[bd_rank], 1);
    EXPECT_EQ(scout->nByteData[bd_resist], 2);
    EXPECT_EQ(scout->aiSkills.size(), 2u) << "an empty list keeps the attacks";
}

TEST_F(Level, ALevelOfZeroIsNeverBelowOne) {
    // A level of 0 leaves the choice to chance, so thirty seeds are tried and each result must lie
    // from 1 to 4.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Ovin::seedRandom(seed);
        auto obj = actor();
        obj->setLevel(0, kSoldier);
        EXPECT_GE(obj->nShortData[sd_level], 1);
        EXPECT_LE(obj->nShortData[sd_level], 4);
    }
}

TEST_F(Level, ALevelUpAddsTheClassGainsAndStopsAtTheTop) {
    auto obj = actor();
    obj->setLevel(1, kSoldier);
    // Nearly empty, so the later comparison with maxHp shows that a level-up refills the hp.
    obj->nIntData[id_hp] = 3;
    obj->setLevel(2, 0, true);
    const LevelGains& gains = Games::classLevelGains[0];
    EXPECT_EQ(obj->maxHp(), 100 + gains.maxHp);
    EXPECT_EQ(obj->hp(), obj->maxHp());
    EXPECT_EQ(obj->nShortData[sd_maxMp], 30 + gains.maxMp);
    EXPECT_EQ(obj->nShortData[sd_level], 2);

    // Asks for one more than the top: the level stops at 99 and the maximum hp keeps the single
    // gain from before.
    obj->setLevel(100, 0, true);
    EXPECT_EQ(obj->nShortData[sd_level], 99);
    EXPECT_EQ(obj->maxHp(), 100 + gains.maxHp) << "nothing more at the top";
}

TEST_F(Level, LeavesAnObjectAloneThatHasNoStats) {
    auto simple = actor({3, 2}, false);
    simple->setLevel(4, kSoldier);
    // Bytes from kSimpleByteCount on belong to objects with full stats; a simple object must still
    // read 0 in all of them.
    for (int i = kSimpleByteCount; i < kByteCount; ++i) EXPECT_EQ(simple->nByteData[i], 0) << i;
    EXPECT_EQ(simple->nShortData[sd_level], 0);

    // This object is a full one, so here it is the figure's class that keeps setLevel from loading
    // the row.
    useFigure({{{1, 2}}, CLASS_EXIT});
    auto exit = actor();
    exit->setLevel(4, kSoldier);
    EXPECT_EQ(exit->hp(), 0);
}

}  // namespace
