/*
 * Launches spells from the hero, the enemy or nobody and calls run() on them by hand, so the ticks
 * until a spell frees itself can be compared with its range. Side, facing and animation are read
 * straight after the launch. The spells live in the pool of the map's GamesData, which still holds
 * a freed one, so its position and distance can be read after it has ended.
 */
#include "SpellFixture.h"

namespace {

using actors_test::SpellTest;

/// Runs a spell until it is freed; answers the ticks it took, or -1 when it still flies after `limit`.
int ticksToEnd(Magic& spell, int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
        spell.run();
        if (spell.isFree()) return tick;
    }
    return -1;
}

TEST_F(SpellTest, ABoltEndsOnceItHasFlownItsRange) {
    struct Case {
        int fileClass;
        int step;  // Pixels counted toward the range each tick.
    };
    for (const Case c : {Case{5, 20}, Case{kTalismanClass, 46}, Case{kSkySwordClass, 46}}) {
        Magic& bolt = launch(&hero(), kSpellBolt, c.fileClass);
        ASSERT_EQ(bolt.range, 1250);
        // Rounds up, since the last step may overshoot: 1250 at 20 a tick takes 63 moves and ends
        // at 1260, at 46 it takes 28 and ends at 1288. One more tick then frees the spell.
        const int moving = (1250 + c.step - 1) / c.step;
        EXPECT_EQ(ticksToEnd(bolt, 200), moving + 1) << "class " << c.fileClass;
        EXPECT_EQ(bolt.travelled, moving * c.step) << "class " << c.fileClass;
        EXPECT_GT(bolt.position().x, hero().position().x + 1250) << "it flies the way the hero faces";
    }
}

TEST_F(SpellTest, AnEnemySkillSpellTakesItsRangeFromItsFlightMode) {
    enemy->flip = 0;
    enemy->nByteData[bd_spellSpeed] = 10;
    struct Case {
        int mode;
        int range;
    };
    for (const Case c : {Case{2, 120}, Case{3, 0}, Case{1, 1720}, Case{7, 1720}}) {
        enemy->nByteData[bd_spellOrigin] = static_cast<int8_t>(c.mode);
        Magic& spell = launch(enemy.get(), kSpellEnemySkill);
        EXPECT_EQ(spell.range, c.range) << "mode " << c.mode;
        EXPECT_EQ(spell.flip, 0) << "it faces as its caster does";
        // launch() answers the first live spell of this type and owner, so the previous one has to
        // end before the next mode is tried.
        spell.end();
    }
}

TEST_F(SpellTest, AGuidedEnemySpellFallsShortOfAFarHero) {
    enemy->moveTo(world.gridToPos(60, 2));
    enemy->nByteData[bd_spellSpeed] = 10;
    enemy->nByteData[bd_spellOrigin] = 2;
    Magic& spell = launch(enemy.get(), kSpellEnemySkill);
    const Point from = spell.position();
    // Twelve moves of 10 pixels use up the range of 120, and the thirteenth tick frees the spell,
    // far short of the hero 58 columns away.
    EXPECT_EQ(ticksToEnd(spell, 100), 13);
    EXPECT_EQ(spell.travelled, 120);
    EXPECT_LT(spell.position().x, from.x) << "it homes in on the hero, who is to its left";
    EXPECT_EQ(hero().hp(), 1000);
}

TEST_F(SpellTest, ASpellWithoutAnOwnerIsOfTheEnemysSide) {
    EXPECT_EQ(launch(nullptr, kSpellHarmless).side, 0);
    EXPECT_EQ(launch(&hero(), kSpellHarmless).side, Magic::kHeroSide);
    EXPECT_EQ(launch(enemy.get(), kSpellHarmless).side, 0);
}

TEST_F(SpellTest, AHeroSkillFacesItsCasterAndFallsBackToTheFirstAnimation) {
    useFigure({.animations = {{0, 1}, {2, 3}}});
    struct Case {
        int facing;
        int asked;
        int shown;
    };
    // The figure has animations 0 and 1, so 7 falls back to 0; the facing comes from the hero and
    // not from the number asked for.
    for (const Case c : {Case{0, 1, 1}, Case{1, 0, 0}, Case{0, 7, 0}, Case{1, 7, 0}}) {
        hero().flip = c.facing;
        Magic& spell = launch(&hero(), kSpellHeroSkill, 5, c.asked);
        EXPECT_EQ(spell.flip, c.facing) << "asked for " << c.asked;
        EXPECT_EQ(spell.nByteData[bd_anim], c.shown) << "asked for " << c.asked;
        spell.end();
    }
}

}  // namespace
