/*
 * Hits targets with spells and checks the hp they lose and the numbers, effects and combo each hit
 * leaves behind. Most tests go through strike, which launches a spell, overwrites its rolled
 * damage and hurts the target once. The tests about repeated hits keep the launched spell and call
 * hurt on it themselves, so that later hits can depend on earlier ones. Where a critical would
 * change the result, the caster's charValue39 is pinned to -100 or 100 first.
 */
#include "SpellFixture.h"
#include "engine_appl/actors/Hits.h"
#include "engine_appl/hero/XPet.h"

namespace {

using actors_test::SpellTest;

/// What one hit of a spell did to its target.
struct Outcome {
    int lost;
    // Counts only the numbers this hit added, so a target may come in with older ones.
    size_t numbers;
};

class SpellDamageTest : public SpellTest {
protected:
    /// A spell of `type` with its launch roll replaced by `rolled`, hurting `target` once.
    Outcome strike(XObj* owner, int type, int rolled, XObj& target) {
        Magic& spell = launch(owner, type);
        // Has to follow launch, which makes a roll of its own that would otherwise decide the
        // damage.
        spell.damage = rolled;
        const int before = target.hp();
        const size_t numbers = target.hitNumbers.size();
        spell.hurt(target);
        return {before - target.hp(), target.hitNumbers.size() - numbers};
    }
};

TEST_F(SpellDamageTest, ACriticalHitDoublesTheDamageAndShowsTheCriticalNumber) {
    struct Case {
        int critBase;
        int factor;
    };
    // The two constants serve both as the style of the shown number and as the percentage applied
    // to the damage, as in 300 * factor / 100.
    for (const Case c : {Case{-100, kNormalHit}, Case{100, kCriticalHit}}) {
        hero().charValue39 = c.critBase;
        setHp(*enemy, 100000);
        enemy->hitNumbers.clear();
        // The first case leaves hitEffectOn set, and the second expects it off, so both flags
        // start clear each time.
        enemy->hitEffectOn = enemy->critEffectOn = false;
        const Outcome hit = strike(&hero(), kSpellHaze, 300, *enemy);
        EXPECT_EQ(hit.lost, 300 * c.factor / 100);
        ASSERT_EQ(hit.numbers, 1u);
        EXPECT_EQ(enemy->hitNumbers.back().value, 300 * c.factor / 100);
        const bool critical = enemy->hitNumbers.back().style == kCriticalHit;
        EXPECT_EQ(critical, c.factor == kCriticalHit);
        EXPECT_EQ(enemy->critEffectOn, c.factor == kCriticalHit);
        EXPECT_EQ(enemy->hitEffectOn, c.factor == kNormalHit);
    }
}

TEST_F(SpellDamageTest, APropTakesDamageButNoNumberEffectOrCombo) {
    enemy->nByteData[bd_rank] = kRankProp;
    const Outcome hit = strike(&hero(), kSpellHaze, 50, *enemy);
    EXPECT_EQ(hit.lost, 50);
    EXPECT_EQ(hit.numbers, 0u);
    EXPECT_FALSE(enemy->hitEffectOn);
    EXPECT_FALSE(enemy->critEffectOn);
    EXPECT_EQ(hero().comboNum, 0);

    // The same enemy without the prop rank is the control: the combo reaches 1, not 2, so the hit
    // on the prop added nothing.
    enemy->nByteData[bd_rank] = 0;
    strike(&hero(), kSpellHaze, 50, *enemy);
    EXPECT_TRUE(enemy->hitEffectOn);
    EXPECT_EQ(hero().comboNum, 1);
}

TEST_F(SpellDamageTest, ASurgeNudgesFourTimesForOneDamageAndThenOnlyMarks) {
    Magic& surge = launch(&hero(), kSpellSurge);
    ASSERT_EQ(surge.range, 1250);
    surge.damage = 40;
    std::vector<int> lost;
    for (int hit = 0; hit < 6; ++hit) {
        // Cleared before each hit, or the push from hit 3 would still show on hits 4 and 5, which
        // must not push.
        enemy->hitEffectKind = kReactNone;
        const int before = enemy->hp();
        surge.hurt(*enemy);
        lost.push_back(before - enemy->hp());
        EXPECT_EQ(enemy->hitEffectKind, hit < 4 ? kReactDoublePush : kReactNone) << "hit " << hit;
    }
    // Hits 0 to 3 take 1 hp each, hit 4 takes the full 40 and hit 5 takes nothing, which also
    // gives five numbers for six calls.
    EXPECT_EQ(lost, (std::vector{1, 1, 1, 1, 40, 0}));
    EXPECT_EQ(enemy->hitNumbers.size(), 5u) << "a marked target is not hit again";
}

// A wave stands against whatever blocks it until its range is spent; whoever cast it, that is one blow.
TEST_F(SpellDamageTest, ARingWaveStrikesWhatItRunsIntoOnce) {
    struct Case {
        const char* whose;
        XObj* owner;
        XObj* target;
    };
    for (const Case c : {Case{"the hero's", &hero(), enemy.get()}, Case{"a foe's", enemy.get(), &hero()}}) {
        Magic& wave = launch(c.owner, kSpellRingWave, kRingClass, 0);
        ASSERT_EQ(wave.range, 1250) << c.whose;
        wave.damage = 30;
        const int before = c.target->hp();
        for (int tick = 0; tick < 10; ++tick) wave.hurt(*c.target);
        ASSERT_EQ(c.target->hitNumbers.size(), 1u) << c.whose;
        // Compares the loss with the number shown rather than with 30, so the check holds even if
        // the blow is altered on its way to the target.
        EXPECT_EQ(before - c.target->hp(), c.target->hitNumbers.back().value) << c.whose;
        wave.end();
    }
}

TEST_F(SpellDamageTest, GodsAngerTakesTheWholeMaximumEvenFromTheAir) {
    for (const int state : {ACT_STAND, ACT_FLY, ACT_FLY_MOVE}) {
        setHp(*enemy, 5000);
        // Lowers the hp alone and leaves the maximum at 5000: the number shows the full 5000 while
        // the loss stops at the 3000 that were left, and the roll of 10 plays no part.
        enemy->nIntData[id_hp] = 3000;
        enemy->nByteData[bd_action] = static_cast<int8_t>(state);
        EXPECT_EQ(strike(&hero(), kSpellGodsAnger, 10, *enemy).lost, 3000) << "state " << state;
        EXPECT_EQ(enemy->hitNumbers.back().value, 5000);
    }
    setHp(*enemy, 5000);
    enemy->nByteData[bd_action] = ACT_FLY;
    EXPECT_EQ(strike(&hero(), kSpellHaze, 10, *enemy).lost, 0) << "other spells miss a flier";
}

TEST_F(SpellDamageTest, DamageStaysBetweenOneAndTheCap) {
    world.pet = std::make_unique<XPet>(&world);
    XObj& pet = *world.pet;
    pet.init(true);
    pet.nByteData[bd_kind] = 2;
    pet.moveTo(world.gridToPos(3, 3));
    pet.charValue39 = -100;

    struct Case {
        const char* what;
        XObj* owner;
        XObj* target;
        int rolled;
        int critBase;
        int lost;
    };
    const Case cases[] = {
        {"an enemy's empty roll", enemy.get(), &hero(), 0, -100, 1},
        {"an enemy's blow", enemy.get(), &hero(), 50, -100, 50},
        {"the pet's blow", &pet, enemy.get(), 50, -100, 50},
        {"the pet's empty roll", &pet, enemy.get(), 0, -100, 1},
        {"the hero's huge critical", &hero(), enemy.get(), 2'000'000'000, 100, kMaxDamage},
    };
    for (const Case& c : cases) {
        c.owner->charValue39 = c.critBase;
        // Above the cap yet still within a 32-bit int, so the loss is limited by kMaxDamage and
        // not by the hp left. The doubled roll of 2,000,000,000 would itself not fit such an int.
        setHp(*c.target, 2'100'000'000);
        const Outcome hit = strike(c.owner, kSpellHaze, c.rolled, *c.target);
        EXPECT_EQ(hit.lost, c.lost) << c.what;
        EXPECT_EQ(c.target->nIntData[id_damage], c.lost) << c.what;
    }
}

}  // namespace
