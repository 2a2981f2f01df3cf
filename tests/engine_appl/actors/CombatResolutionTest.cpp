#include "SpellFixture.h"
#include "engine_appl/actors/Hits.h"

namespace {

using actors_test::SpellTest;

/// A box that covers the whole map.
constexpr Rect kEverywhere{-10000, -10000, 10000, 10000};

/// The hero between two foes, all of them in the drawing list, and no dodging.
class CombatResolution : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        second = actor({9, 2});
        second->objClass = CLASS_FIRST_ENEMY;
        second->nByteData[bd_kind] = 4;
        setHp(*second, 1000);
        second->charValue39 = -100;
        for (XObj* obj : std::initializer_list<XObj*>{&hero(), enemy.get(), second.get()}) {
            obj->nByteData[bd_unavoidable] = 1;
            world.drawList.push_back(obj);
        }
        enemy->nShortData[sd_minDamage] = enemy->nShortData[sd_maxDamage] = 100;
    }

    /// Puts `obj` into `state`, shown and with a footprint, which the fixture's figure has none of.
    static void pose(XObj& obj, int state) {
        obj.setAction(DIR_LEFT, DIR_LEFT, state);
        obj.nByteData[bd_anim] = 0;
        obj.defrect = {-8, -8, 8, 8};
    }

    /// What one blow of the first foe, of `kind`, takes from the hero.
    int foeBlow(int kind) {
        setHp(hero(), 100000);
        pose(hero(), ACT_STAND);
        enemy->RunAttack(kEverywhere, kind);
        return 100000 - hero().hp();
    }

    /// What one blow of the hero, of `kind`, takes from the first foe, with the same rolls every time.
    int heroBlow(int kind) {
        setHp(*enemy, 100000);
        pose(*enemy, ACT_STAND);
        Ovin::seedRandom(5);
        hero().RunAttack(kEverywhere, kind);
        return 100000 - enemy->hp();
    }

    std::unique_ptr<XObj> second;
};

TEST_F(CombatResolution, AHeroWhoCannotBeTouchedShowsNoMissMark) {
    constexpr int kMarks = 1;
    display.keyFrameData.resize(std::max<size_t>(display.keyFrameData.size(), kMarks + 1));
    display.keyFrameData[kMarks] = {{}, {}, {1, 2, 3}};  // Its miss mark runs three frames.
    world.mapObjectTables[kBuildingTable] = {kMarks, kMarks};
    enemy->nByteData[bd_unavoidable] = 0;
    hero().nStatusData[st_dodge] = 100;

    hero().noHitTime = 1;
    EXPECT_EQ(foeBlow(ACT_ATTACK), 0);
    EXPECT_EQ(hero().nByteData[bd_missTime], 0);

    hero().noHitTime = 0;
    EXPECT_EQ(foeBlow(ACT_ATTACK), 0);
    EXPECT_EQ(hero().nByteData[bd_missTime], 3) << "a dodge shows its mark";
}

TEST_F(CombatResolution, ALearntVortexDashHitsHarder) {
    hero().nShortData[sd_attack] = 500;
    const int plain = heroBlow(ACT_SMITE);
    ASSERT_GT(plain, 100);
    EXPECT_EQ(heroBlow(ACT_VORTEX_DASH), plain) << "not yet learnt";
    hero().skillSlots[0].level = 1;
    EXPECT_EQ(heroBlow(ACT_VORTEX_DASH), plain * 130 / 100);
    EXPECT_EQ(foeBlow(ACT_VORTEX_DASH), foeBlow(ACT_SMITE)) << "a foe's dash gets no bonus";
}

TEST_F(CombatResolution, EachKindOfBlowScalesTheFoesRoll) {
    const int plain = foeBlow(ACT_ATTACK);
    ASSERT_GT(plain, 10);
    enemy->nByteData[bd_skillDamageFactor] = 15;
    struct Case {
        int kind;
        int expected;
    };
    const Case cases[] = {
        {ACT_SPIN, plain * 2}, {ACT_RUSH3, plain * 2}, {ACT_FEINT, 1},
        {ACT_QUAKE, 1},        {ACT_FEINT2, 1},        {ACT_UPHEAVAL, 1},
        {ACT_BLADE_STORM, 1},  {ACT_NUDGE, 1},         {ACT_SKILL, plain * 15 / 10},
        {ACT_SMITE, plain},
    };
    for (const Case& c : cases) EXPECT_EQ(foeBlow(c.kind), c.expected) << "kind " << c.kind;
}

TEST_F(CombatResolution, AFoesLaunchThrowsTheHeroBackForHeHasNoPosesInTheAir) {
    struct Case {
        int effect;
        Reaction reaction;
    };
    const Case cases[] = {
        {kEffectLaunch, kReactKnockBack}, {kEffectKnockBack, kReactKnockBack}, {kEffectPush, kReactPush}};
    for (const Case& c : cases) {
        enemy->nByteData[bd_skillEffect] = static_cast<int8_t>(c.effect);
        hero().hitEffectKind = kReactNone;
        hero().hitReact2 = false;
        foeBlow(ACT_SKILL);
        EXPECT_EQ(hero().action(), ACT_HURT) << "effect " << c.effect;
        EXPECT_EQ(hero().hitEffectKind, c.reaction) << "effect " << c.effect;
        EXPECT_FALSE(hero().hitReact2) << "effect " << c.effect;
    }
}

TEST_F(CombatResolution, AFoeThatStandsFirmKeepsThoseBehindItFromReacting) {
    pose(*enemy, ACT_SPIN);
    pose(*second, ACT_STAND);
    hero().RunAttack(kEverywhere, ACT_SMITE);
    EXPECT_EQ(enemy->action(), ACT_SPIN);
    EXPECT_EQ(second->action(), ACT_STAND) << "the same box brings no reaction after one stood firm";
    EXPECT_LT(second->hp(), 1000) << "but it still hurts";

    pose(*enemy, ACT_STAND);
    hero().RunAttack(kEverywhere, ACT_SMITE);
    EXPECT_EQ(second->action(), ACT_HURT);
}

TEST_F(CombatResolution, BlowsPassBystandersBy) {
    pose(*second, ACT_STAND);
    second->objClass = CLASS_TOWNSFOLK;
    hero().RunAttack(kEverywhere, ACT_SMITE);
    EXPECT_EQ(second->hp(), 1000);
    EXPECT_EQ(second->action(), ACT_STAND);
    EXPECT_LT(enemy->hp(), enemy->maxHp()) << "the foe beside it is struck";
}

TEST_F(CombatResolution, AKillingBlowLeavesAFoeInTheAirToFallButDropsOneOnTheGround) {
    second->nByteData[bd_anim] = -1;  // Out of the way.
    struct Case {
        bool airborne;
        int after;
    };
    for (const Case c : {Case{false, ACT_DEAD}, Case{true, ACT_JUGGLED}}) {
        setHp(*enemy, 1);
        enemy->hitReact2 = c.airborne;
        pose(*enemy, c.airborne ? ACT_KNOCKUP : ACT_STAND);
        hero().RunAttack(kEverywhere, ACT_SMITE);
        EXPECT_EQ(enemy->hp(), 0);
        EXPECT_EQ(enemy->action(), c.after) << "airborne " << c.airborne;
    }
}

TEST_F(CombatResolution, AFallingStarOfAVolleyHurtsWithItsCastersRoll) {
    Magic& star = launch(enemy.get(), kSpellFalling);
    EXPECT_EQ(star.damage, 100);
    setHp(hero(), 1000);
    star.hurt(hero());
    EXPECT_GT(1000 - hero().hp(), 1);
}

}  // namespace
