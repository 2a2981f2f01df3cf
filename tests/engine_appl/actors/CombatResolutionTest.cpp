/*
 * Lets the hero and two foes strike each other with a box that covers the whole map, and checks
 * damage, reactions, bars and life steal. RunAttack finds its targets in the world's drawing list,
 * so position plays no part and a target is left out by hiding it with animation -1. foeBlow and
 * heroBlow restore the target's health and standing pose, strike once and return the health lost,
 * which lets a test compare one blow with another. Both make their rolls repeatable, the foe's by
 * a fixed damage range and the hero's by a fixed seed.
 */
#include <string>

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
        // The order matters: the first foe comes before the second, so its reaction is settled
        // first when one box hits both. The list holds plain pointers, and the fixture keeps the
        // objects alive.
        for (XObj* obj : std::initializer_list<XObj*>{&hero(), enemy.get(), second.get()}) {
            obj->nByteData[bd_unavoidable] = 1;
            world.drawList.push_back(obj);
        }
        // Equal bounds leave the foe's roll a single value, so its blows can be compared without
        // seeding.
        enemy->nShortData[sd_minDamage] = enemy->nShortData[sd_maxDamage] = 100;
    }

    /// Puts `obj` into `state`, shown and with a footprint, which the fixture's figure has none of.
    static void pose(XObj& obj, int state) {
        obj.setAction(DIR_LEFT, DIR_LEFT, state);
        // Must follow setAction, which picks an animation of its own. Posing an object also brings
        // it back into play after it was hidden with -1.
        obj.nByteData[bd_anim] = 0;
        obj.defrect = {-8, -8, 8, 8};
    }

    /// What one blow of the first foe, of `kind`, takes from the hero.
    int foeBlow(int kind) {
        // Enough health that the blow does not kill, which would change the reaction.
        setHp(hero(), 100000);
        pose(hero(), ACT_STAND);
        enemy->RunAttack(kEverywhere, kind);
        return 100000 - hero().hp();
    }

    /// What one blow of the hero, of `kind`, takes from the first foe, with the same rolls every time.
    int heroBlow(int kind) {
        setHp(*enemy, 100000);
        pose(*enemy, ACT_STAND);
        // Seeded last before the attack, so that nothing done in preparation can shift the rolls.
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
    // Undoes the fixture's ban on dodging for this foe; with a dodge value of 100 the hero then
    // avoids the blow. Both blows take nothing, so only the time of the miss mark tells them
    // apart.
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
    // A blow of more than 100 makes the bonus of 30 in a hundred visible after whole-number
    // division: 200 becomes 260.
    ASSERT_GT(plain, 100);
    EXPECT_EQ(heroBlow(ACT_VORTEX_DASH), plain) << "not yet learnt";
    hero().skillSlots[0].level = 1;
    EXPECT_EQ(heroBlow(ACT_VORTEX_DASH), plain * 130 / 100);
    EXPECT_EQ(foeBlow(ACT_VORTEX_DASH), foeBlow(ACT_SMITE)) << "a foe's dash gets no bonus";
}

TEST_F(CombatResolution, EachKindOfBlowScalesTheFoesRoll) {
    const int plain = foeBlow(ACT_ATTACK);
    ASSERT_GT(plain, 10);
    // The factor counts in tenths, so 15 turns a blow of 100 into 150. It is set after the plain
    // blow was measured and touches ACT_SKILL alone: ACT_SMITE still deals the plain amount.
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
        // Cleared for each case, so that what is found afterwards comes from this blow and not
        // from the one before.
        hero().hitEffectKind = kReactNone;
        hero().hitReact2 = false;
        foeBlow(ACT_SKILL);
        EXPECT_EQ(hero().action(), ACT_HURT) << "effect " << c.effect;
        EXPECT_EQ(hero().hitEffectKind, c.reaction) << "effect " << c.effect;
        EXPECT_FALSE(hero().hitReact2) << "effect " << c.effect;
    }
}

TEST_F(CombatResolution, AFoeThatStandsFirmKeepsThoseBehindItFromReacting) {
    // A spinning foe takes the blow without reacting, and this also stops the reaction of the
    // targets after it in the drawing list. The damage is not stopped. The second half repeats the
    // blow with the first foe standing, and then both give way.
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
        // One point of health makes the blow deadly. What it takes beyond that is dropped, as
        // health ends at 0 and not below.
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

TEST_F(CombatResolution, ArmourBreakUndoesTheTargetsReduction) {
    second->nByteData[bd_anim] = -1;
    hero().nShortData[sd_attack] = 500;
    const int plain = heroBlow(ACT_SMITE);
    // Keeps plain / 100 at 2 or more, so that the strongest cut is still distinct from the least
    // damage of 1.
    ASSERT_GT(plain, 200);
    enemy->nShortData[sd_defence] = 99;
    struct Case {
        int armourBreak;
        int expected;
    };
    // The defence of 99 takes 99 parts in a hundred, and armour break takes its share of that cut
    // away. At 50 the cut is 99 / 2 = 49.5, so a plain 1000 becomes 505; without break it is 10,
    // and at 100 the full 1000.
    const Case cases[] = {
        {0, plain / 100},
        {50, static_cast<int>(plain * (100 - 49.5) / 100)},
        {100, plain},
    };
    for (const Case& c : cases) {
        hero().nStatusData[st_armorBreak] = static_cast<int16_t>(c.armourBreak);
        EXPECT_EQ(heroBlow(ACT_SMITE), c.expected) << "break " << c.armourBreak;
    }

    // A foe's blow is cut by the hero's armour and broken by the foe's strength, and always hurts.
    enemy->nShortData[sd_minDamage] = enemy->nShortData[sd_maxDamage] = 5;
    hero().nShortData[sd_defence] = 20000;
    EXPECT_EQ(foeBlow(ACT_SMITE), 1);
    // For a foe, strength does what armour break does for the hero: 100 cancels the cut entirely,
    // and the whole roll of 5 comes through.
    enemy->nShortData[sd_str] = 100;
    EXPECT_EQ(foeBlow(ACT_SMITE), 5);
}

TEST_F(CombatResolution, LifeStealHealsByAShareOfTheBlowUpToTheHerosMaximum) {
    second->nByteData[bd_anim] = -1;
    hero().nShortData[sd_attack] = 500;
    hero().nStatusData[st_lifeSteal] = 50;
    enemy->nShortData[sd_wis] = 20;
    setHp(hero(), 1000);
    hero().nIntData[id_hp] = 200;
    const int dealt = heroBlow(ACT_ATTACK);
    // Half of the blow is stolen, and the foe's wisdom of 20 takes a fifth of that away. A blow of
    // 400 gives 200, then 160, and the hero goes from 200 to 360. Each division drops its
    // fraction, so the order of the steps counts.
    EXPECT_EQ(hero().hp(), 200 + dealt * 50 / 100 * 80 / 100);
    heroBlow(ACT_SMITE);
    EXPECT_EQ(hero().hp(), 200 + dealt * 50 / 100 * 80 / 100) << "only the normal attack steals";
    hero().nIntData[id_hp] = 990;
    heroBlow(ACT_ATTACK);
    EXPECT_EQ(hero().hp(), 1000);
}

TEST_F(CombatResolution, BossesFillTheBossBarElitesTheirOwnAndPropsCountNoCombo) {
    second->nByteData[bd_anim] = -1;
    enemy->nByteData[bd_rank] = kRankBoss;
    enemy->nShortData[sd_level] = 7;
    enemy->nByteData[bd_class2] = 9;
    const int dealt = heroBlow(ACT_SMITE);
    const BossBar& bar = hero().bossBar;
    EXPECT_TRUE(hero().showBossBar);
    EXPECT_EQ(enemy->hpBarTime, XPlayer::bossBarLength);
    EXPECT_EQ(bar.maxHp, 100000);
    EXPECT_EQ(bar.hp, 100000 - dealt);
    EXPECT_EQ(bar.shownHp, 100000) << "the bar falls from where the boss stood";
    EXPECT_EQ(bar.level, 7);
    EXPECT_EQ(bar.kind, enemy->nByteData[bd_kind]);
    EXPECT_EQ(bar.barValue, 9);

    // The same foe changes rank, and heroBlow refills only its health. The combo and the hit
    // numbers therefore add up over the blows: two after boss and elite, and still two after the
    // prop.
    enemy->nByteData[bd_rank] = kRankElite;
    heroBlow(ACT_SMITE);
    EXPECT_EQ(hero().eliteBarTime, XPlayer::eliteBarLength);
    EXPECT_EQ(enemy->hpBarTime, XPlayer::eliteBarLength);
    EXPECT_EQ(hero().comboNum, 2);
    EXPECT_EQ(hero().comboTimer, XPlayer::kComboTicks);
    EXPECT_EQ(enemy->hitNumbers.size(), 2u);

    enemy->nByteData[bd_rank] = kRankProp;
    heroBlow(ACT_SMITE);
    EXPECT_EQ(hero().comboNum, 2);
    EXPECT_EQ(enemy->hitNumbers.size(), 2u) << "a prop shows no number";
}

TEST_F(CombatResolution, AHitOnAFoeInTheAirCarriesItAlongTheKnockUpChain) {
    second->nByteData[bd_anim] = -1;
    struct Case {
        int state;
        int frame;
        Reaction pending;
        int after;
    };
    // A plain hit early in the knock-up juggles the foe, and at frame 12 it sends the foe to its
    // landing. A pending throw hurls it at either frame. A foe that is already landing stays in
    // that state.
    const Case cases[] = {
        {ACT_KNOCKUP, 3, kReactNone, ACT_JUGGLED},  {ACT_KNOCKUP, 3, kReactKnockBack, ACT_HURLED},
        {ACT_KNOCKUP, 12, kReactNone, ACT_LANDING}, {ACT_KNOCKUP, 12, kReactBlowAway, ACT_HURLED},
        {ACT_JUGGLED, 3, kReactNone, ACT_JUGGLED},  {ACT_JUGGLED, 3, kReactBlowAway, ACT_HURLED},
        {ACT_HURLED, 3, kReactNone, ACT_KNOCKUP},   {ACT_LANDING, 3, kReactNone, ACT_LANDING},
        {ACT_STAND, 3, kReactNone, ACT_KNOCKUP},
    };
    for (const Case& c : cases) {
        setHp(*enemy, 100000);
        pose(*enemy, c.state);
        // Set after the pose, because entering a state can write the frame itself.
        enemy->nByteData[bd_frame] = static_cast<int8_t>(c.frame);
        enemy->hitReact2 = true;
        enemy->hitEffectKind = c.pending;
        hero().RunAttack(kEverywhere, ACT_SMITE);
        EXPECT_EQ(enemy->action(), c.after) << "from " << c.state << " at frame " << c.frame;
    }
}

TEST_F(CombatResolution, TechniquesThrowFoesThatGiveWayAndLandThem) {
    second->nByteData[bd_anim] = -1;
    struct Case {
        int kind;
        int variant;
        int frame;
        Reaction pending;
        bool launched;
    };
    // The variant works in opposite ways: 1 makes the onslaught throw, while the upheaval throws
    // with 0. The blade storm launches up to frame 9 and no longer at 10. A throw usually ends the
    // earlier flight, but the vortex dash pushes and leaves the foe in the air.
    const Case cases[] = {
        {ACT_ONSLAUGHT, 1, 0, kReactBlowAway, false}, {ACT_ONSLAUGHT, 0, 0, kReactNone, true},
        {ACT_BLOW_AWAY, 0, 0, kReactBlowAway, false}, {ACT_UPHEAVAL, 0, 0, kReactLaunch, false},
        {ACT_UPHEAVAL, 1, 0, kReactNone, true},       {ACT_VORTEX_DASH, 1, 0, kReactDoublePush, true},
        {ACT_BLADE_STORM, 0, 9, kReactLaunch, false}, {ACT_BLADE_STORM, 0, 10, kReactNone, true},
        {ACT_RISING_DASH, 0, 0, kReactLaunch, false}, {ACT_NUDGE, 0, 0, kReactNudge, false},
        {ACT_SMITE, 0, 0, kReactNone, true},
    };
    for (const bool immune : {false, true}) {
        enemy->nByteData[bd_resist] = immune ? kResistImmune : 0;
        for (const Case& c : cases) {
            setHp(*enemy, 100000);
            pose(*enemy, ACT_STAND);
            enemy->hitReact2 = true;  // Up in the air from an earlier hit.
            enemy->hitEffectKind = kReactNone;
            world.castSkillId = static_cast<int8_t>(c.variant);
            hero().nByteData[bd_frame] = static_cast<int8_t>(c.frame);
            hero().RunAttack(kEverywhere, c.kind);
            const std::string what = "kind " + std::to_string(c.kind) + " variant " +
                                     std::to_string(c.variant) + " frame " + std::to_string(c.frame) +
                                     (immune ? " on an immune foe" : "");
            EXPECT_EQ(enemy->hitEffectKind, immune ? kReactNone : c.pending) << what;
            // An immune foe takes on no new reaction and also keeps its flight, so the flag stays
            // true whatever the technique.
            EXPECT_EQ(enemy->hitReact2, immune || c.launched) << what;
        }
    }
}

}  // namespace
