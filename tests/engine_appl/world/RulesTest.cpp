/*
 * Checks the world's rules against tables of cases worked out by hand: combat formulas, the hero's
 * talent and weapon terms, prices, affixes, item counts, text replacement and quick-time
 * sequences. The formula tests fill an Actor, choose HeroTerms and pass both through formulaValue,
 * while the others call Games or the free functions directly. Where a rule draws at random, a test
 * either checks the bounds of the result or gathers many draws in a set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/resources/PackBytes.h"
#include "engine_appl/world/Formulas.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Random.h"
#include "engine_base/Stream.h"

namespace {

/// The numbers of one actor, built by hand.
struct Actor {
    // Everything starts at zero, so a result contains only the terms that a test has set, besides
    // the formula's own constants.
    std::array<int16_t, kShortCount> shorts{};
    std::array<int, kIntCount> ints{};
    std::array<int16_t, kStatusCount> status{};
    int critBase = 0;

    Actor& withShort(ShortIndex index, int value) {
        // The record holds 16-bit values, so a test value has to lie within -32768 to 32767 to
        // arrive unchanged.
        shorts[index] = static_cast<int16_t>(value);
        return *this;
    }
    Actor& withStatus(StatusIndex index, int value) {
        status[index] = static_cast<int16_t>(value);
        return *this;
    }
    // Not const, because the hero's damage formula writes the range it works out back into shorts.
    // A test that rolls repeatedly from fixed inputs therefore builds a new Actor for each roll.
    int formula(int id, FormulaRole role, const HeroTerms& hero = unlearntHeroTerms(), int heroClass = 0) {
        return formulaValue(id, role, FormulaActor{shorts, ints, status, critBase}, hero, heroClass);
    }
};

HeroTerms enchanted() {
    // The five bonuses all differ, so a formula that read the wrong enchantment column would give
    // a visibly wrong sum.
    HeroTerms hero = unlearntHeroTerms();
    hero.enchantment[ENCHANT_COL_FREEZE] = 5;
    hero.enchantment[ENCHANT_COL_CRIT] = 3;
    hero.enchantment[ENCHANT_COL_ARMOR_BREAK] = 7;
    hero.enchantment[ENCHANT_COL_DOT] = 8;
    hero.enchantment[ENCHANT_COL_DODGE] = 2;
    return hero;
}

HeroTerms withTalent(HeroTerms hero, Talent kind, float value) {
    // The terms come in by value and go out changed, so calls can be nested to set several talents
    // without touching the caller's copy.
    hero.talents[kind] = value;
    return hero;
}

HeroTerms bossPower() {
    HeroTerms hero = unlearntHeroTerms();
    hero.bossPower = true;
    return hero;
}

constexpr FormulaRole kHero = FormulaRole::kHero;
constexpr FormulaRole kPet = FormulaRole::kPet;
constexpr FormulaRole kOther = FormulaRole::kOther;

TEST(Formulas, DamageReductionFollowsTheDefenceWithACeilingOf99) {
    struct Case {
        FormulaRole role;
        int defence;
        HeroTerms hero;
        int expected;
    };
    // The hero's results fit 0.1 x D / (1 + 0.0012 x D), truncated, with D the defence after
    // talent and boss bonus. For 30000 that is 3000 / 37 = 81. At -834 the divisor drops below
    // zero, so the quotient turns positive and huge and is capped at 99; at -833 the divisor is
    // still about 0.0004, which gives the large negative number. For the pet and the others the
    // defence is itself the percentage, with the same ceiling.
    const Case cases[] = {
        {kHero, 0, unlearntHeroTerms(), 0},
        {kHero, 1000, unlearntHeroTerms(), 45},  // 100 / 2.2
        {kHero, 30000, unlearntHeroTerms(), 81},
        {kHero, 0, bossPower(), 58},  // the bonus defence of 2000 counts
        {kHero, -834, unlearntHeroTerms(), 99},
        {kHero, -833, unlearntHeroTerms(), -208249},  // no lower bound
        {kHero, 1000, withTalent(unlearntHeroTerms(), kTalentDefence, 1.5F), 53},
        {kPet, 42, unlearntHeroTerms(), 42},
        {kPet, 150, unlearntHeroTerms(), 99},
        {kOther, 99, unlearntHeroTerms(), 99},
        {kOther, 100, unlearntHeroTerms(), 99},
        {kOther, -5, unlearntHeroTerms(), -5},
    };
    for (const Case& c : cases) {
        Actor actor;
        actor.withShort(sd_defence, c.defence);
        EXPECT_EQ(actor.formula(FORMULA_DAMAGE_REDUCTION, c.role, c.hero), c.expected)
            << "defence " << c.defence;
    }
}

TEST(Formulas, ChancesBelowOneAreNoneAndAbove99AreCertain) {
    const int formulas[] = {FORMULA_STUN, FORMULA_DOT, FORMULA_FREEZE, FORMULA_LIFE_STEAL, FORMULA_SLOW};
    const StatusIndex bonuses[] = {st_stun, st_dot, st_freeze, st_lifeSteal, st_slow};
    struct Case {
        int bonus;
        int expected;
    };
    // The steps lie at both ends of the range: -3 and 0 give 0, 99 is kept as it is, and 100 and
    // 150 both give 100. The actor has no other stats and the hero no enchantment, so the three
    // roles must agree.
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {50, 50}, {99, 99}, {100, 100}, {150, 100}};
    for (size_t i = 0; i < std::size(formulas); ++i) {
        for (const Case& c : cases) {
            for (const FormulaRole role : {kHero, kPet, kOther}) {
                Actor actor;
                actor.withStatus(bonuses[i], c.bonus);
                EXPECT_EQ(actor.formula(formulas[i], role), c.expected)
                    << "formula " << formulas[i] << " bonus " << c.bonus;
            }
        }
    }
}

// The hero's sums are the bonus of 10 plus his own terms: 8 more for DOT, 5 for freeze, 7 for
// armour break. His dodge is 10 + 2 + 112 / 56 = 14, and his crit is 1 + 1 + 112 / 28 + 10 + 3 =
// 19. For armour break the pet and the others get their STR of 30 in place of the bonus, and the
// others' dodge is the AGI of 112 cut to 100.
TEST(Formulas, EachChanceTakesTheWeaponsEnchantmentOnlyForTheHero) {
    struct Case {
        int formula;
        StatusIndex bonus;
        int hero;
        int pet;
        int other;
    };
    // Bonus 10 each; the pet and the others have STR 30 and AGI 112.
    const Case cases[] = {
        {FORMULA_DOT, st_dot, 18, 10, 10},
        {FORMULA_FREEZE, st_freeze, 15, 10, 10},
        {FORMULA_ARMOR_BREAK, st_armorBreak, 17, 30, 30},  // the unlearnt talent adds 0
        {FORMULA_DODGE, st_dodge, 14, 12, 100},            // AGI / 56, or the AGI itself
        {FORMULA_CRIT, st_crit, 19, 16, 16},               // talent 1 + crit base 1 + AGI / 28 + bonus
    };
    for (const Case& c : cases) {
        Actor actor;
        actor.withStatus(c.bonus, 10).withShort(sd_str, 30).withShort(sd_agi, 112);
        actor.critBase = 1;
        EXPECT_EQ(actor.formula(c.formula, kHero, enchanted()), c.hero) << "formula " << c.formula;
        EXPECT_EQ(actor.formula(c.formula, kPet, enchanted()), c.pet) << "formula " << c.formula;
        EXPECT_EQ(actor.formula(c.formula, kOther, enchanted()), c.other) << "formula " << c.formula;
    }
}

TEST(Formulas, FloatStepsAreTruncatedWhereTheyFall) {
    struct Case {
        const char* what;
        int formula;
        int agility;
        HeroTerms hero;
        int expected;
    };
    // Each case gives another result if a truncation moves. With AGI 81, 2 + 0.5 is 2.5 and so 2,
    // but 2.89 + 0.5 would be 3.39 and so 3. The agility talent is applied before the division: 70
    // x 1.2 = 84, and 84 / 28 + 1 = 4; likewise 140 x 1.2 = 168, and 168 / 56 = 3.
    const Case cases[] = {
        // 81 / 28 is 2.89: truncated before talent 3 is added, and again after.
        {"crit with a fractional talent", FORMULA_CRIT, 81,
         withTalent(unlearntHeroTerms(), kTalentCritical, 0.5F), 2},
        {"crit just under a step", FORMULA_CRIT, 27, unlearntHeroTerms(), 1},
        {"crit with the agility talent", FORMULA_CRIT, 70,
         withTalent(unlearntHeroTerms(), kTalentAgility, 1.2F), 4},
        {"dodge just under a step", FORMULA_DODGE, 111, unlearntHeroTerms(), 1},
        {"dodge with the agility talent", FORMULA_DODGE, 140,
         withTalent(unlearntHeroTerms(), kTalentAgility, 1.2F), 3},
        {"armour break from the talent", FORMULA_ARMOR_BREAK, 0,
         withTalent(unlearntHeroTerms(), kTalentArmourBreak, 2.9F), 2},
    };
    for (const Case& c : cases) {
        Actor actor;
        actor.withShort(sd_agi, c.agility);
        EXPECT_EQ(actor.formula(c.formula, kHero, c.hero), c.expected) << c.what;
    }
}

TEST(Formulas, AttackAndDefenceByRoleAndClass) {
    struct Case {
        int formula;
        FormulaRole role;
        int heroClass;
        HeroTerms hero;
        int expected;
    };
    // ATK 300, STR 45, AGI 50, WIS 7, minimum damage 20, defence 100.
    const HeroTerms learnt =
        withTalent(withTalent(unlearntHeroTerms(), kTalentAgility, 1.2F), kTalentVitality, 1.5F);
    const HeroTerms defensive = withTalent(learnt, kTalentDefence, 1.1F);
    // The class selects which stat joins the hero's ATK: for class 1 it is 300 + 45 x 1.5 = 367.5,
    // truncated to 367, and class 3 adds nothing. The boss bonus is 2000, so 300 + 50 + 2000 =
    // 2350. The pet's attack ignores ATK and that bonus, being the minimum damage plus twice the
    // STR, 20 + 90 = 110, yet its defence does take the bonus: 100 + 22 + 2000.
    const Case cases[] = {
        {FORMULA_ATTACK, kHero, 0, learnt, 360},  // + AGI x 1.2
        {FORMULA_ATTACK, kHero, 1, learnt, 367},  // + STR x 1.5, truncated
        {FORMULA_ATTACK, kHero, 2, learnt, 307},  // + WIS
        {FORMULA_ATTACK, kHero, 3, learnt, 300},
        {FORMULA_ATTACK, kHero, 0, bossPower(), 2350},
        {FORMULA_ATTACK, kPet, 0, bossPower(), 110},
        {FORMULA_ATTACK, kOther, 0, learnt, 0},
        {FORMULA_DEFENCE, kHero, 0, unlearntHeroTerms(), 122},  // 100 + 45 / 2, truncated
        {FORMULA_DEFENCE, kHero, 0, defensive, 147},            // 1.1 x (100 + 45 x 1.5 / 2)
        {FORMULA_DEFENCE, kPet, 0, bossPower(), 2122},
        {FORMULA_DEFENCE, kOther, 0, bossPower(), 100},
    };
    for (const Case& c : cases) {
        Actor actor;
        actor.withShort(sd_attack, 300).withShort(sd_str, 45).withShort(sd_agi, 50).withShort(sd_wis, 7);
        actor.withShort(sd_minDamage, 20).withShort(sd_defence, 100);
        EXPECT_EQ(actor.formula(c.formula, c.role, c.hero, c.heroClass), c.expected)
            << "formula " << c.formula << " class " << c.heroClass;
    }
}

TEST(Formulas, MaximaAreTheHerosAloneAndUnknownIdsGiveNothing) {
    Actor actor;
    actor.ints[id_maxHp] = 1234;
    actor.withShort(sd_maxMp, 80).withShort(sd_defence, 50).withShort(sd_attack, 50);
    EXPECT_EQ(actor.formula(FORMULA_MAX_HP, kHero), 1234);
    EXPECT_EQ(actor.formula(FORMULA_MAX_MP, kHero), 80);
    // The actor does hold both maxima here, so the zeros come from the role and not from missing
    // numbers.
    for (const FormulaRole role : {kPet, kOther}) {
        EXPECT_EQ(actor.formula(FORMULA_MAX_HP, role), 0);
        EXPECT_EQ(actor.formula(FORMULA_MAX_MP, role), 0);
    }
    // One id below the first, one just past FORMULA_SLOW and one far away: each must give 0 for
    // the hero too.
    for (const int id : {-1, FORMULA_SLOW + 1, 1000}) EXPECT_EQ(actor.formula(id, kHero), 0) << id;
}

TEST(Formulas, TheHerosDamageRollRecomputesAndKeepsHisRange) {
    struct Case {
        int attack;
        int agility;
        int level;
        int heroClass;
        int low;
        int high;
    };
    // With A the attack including the class stat, the low end is A - ATK / 10 and the top is A +
    // ATK x AGI / 14 / level. The first row has A = 114, so 114 - 10 = 104 and 114 + 100 = 214. In
    // the second, 7 + 1.5 / 2 = 7.75 becomes 7. The wrapped top is 73428 - 65536 = 7892.
    const Case cases[] = {
        {100, 14, 1, 0, 104, 214},
        {7, 3, 2, 3, 6, 7},               // 7.75 is truncated
        {7, 3, 0, 3, 6, 8},               // level 0 counts as 1
        {1000, 1000, 1, 0, 1900, 7892},   // 73428 wraps round as a short
        {3000, 3000, 1, 0, 5700, 32000},  // and a negative top becomes 32000
        {0, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Actor actor;
        actor.withShort(sd_attack, c.attack).withShort(sd_agi, c.agility).withShort(sd_level, c.level);
        // Both ends start at -1, which none of the cases expects, so the checks below pass only if
        // the formula really stored a new range.
        actor.withShort(sd_minDamage, -1).withShort(sd_maxDamage, -1);
        const int damage = actor.formula(FORMULA_DAMAGE, kHero, unlearntHeroTerms(), c.heroClass);
        EXPECT_EQ(actor.shorts[sd_minDamage], c.low) << "attack " << c.attack;
        EXPECT_EQ(actor.shorts[sd_maxDamage], c.high) << "attack " << c.attack;
        EXPECT_GE(damage, c.low);
        EXPECT_LE(damage, c.high);
    }
    // The boss bonus enters the attack before the range is worked out: A is 10 + 2000, and a tenth
    // of the plain ATK comes off, so the low end is 2010 - 1 = 2009.
    Actor boss;
    boss.withShort(sd_attack, 10).withShort(sd_level, 1);
    const int boosted = boss.formula(FORMULA_DAMAGE, kHero, bossPower(), 3);
    EXPECT_GE(boosted, 2009);
    EXPECT_LE(boosted, 2010);
}

TEST(Formulas, DamageRollsCoverTheirWholeRange) {
    // A fixed seed keeps the sequence of draws the same from run to run, so a range that is
    // covered once stays covered.
    Ovin::seedRandom(7);
    struct Case {
        FormulaRole role;
        int str;
        int low;
        int high;
        std::set<int> expected;
    };
    // The others roll from minimum to maximum with both ends included. The pet starts from its
    // attack: 3 + 2 x 5 = 13 in its first row and 9 + 2 x 10 = 29 in its second, and its maximum
    // damage of 0 plays no part.
    const Case cases[] = {
        {kOther, 0, 10, 13, {10, 11, 12, 13}},
        {kOther, 0, 10, 10, {10}},
        {kOther, 0, 10, 4, {10}},        // an upside-down range gives its minimum
        {kPet, 5, 3, 0, {13}},           // 13 + up to 14 / 10 - 1
        {kPet, 10, 9, 0, {29, 30, 31}},  // 29 + up to 30 / 10 - 1
        {kHero, 0, 0, 0, {9, 10}},       // ATK 10 at level 1
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Comparing whole sets catches both a value that never comes up and a stray one outside
        // the range. With at most four values expected, 400 draws leave practically no chance of
        // missing one.
        for (int i = 0; i < 400; ++i) {
            Actor actor;
            actor.withShort(sd_str, c.str).withShort(sd_minDamage, c.low).withShort(sd_maxDamage, c.high);
            actor.withShort(sd_attack, 10).withShort(sd_level, 1);
            seen.insert(actor.formula(FORMULA_DAMAGE, c.role, unlearntHeroTerms(), 3));
        }
        EXPECT_EQ(seen, c.expected) << "from " << c.low;
    }
}

TEST(Formulas, HugeTalentsSaturateInsteadOfOverflowing) {
    const HeroTerms hero =
        withTalent(withTalent(unlearntHeroTerms(), kTalentAgility, 1e30F), kTalentDefence, 1e30F);
    // Converting a float beyond the range of int is undefined in C++, so the formulas have to
    // clamp first. Attack and defence stop at the largest int and the crit chance at its ceiling
    // of 100. The reduction approaches 100 / 1.2 = 83.3 as the defence grows, hence 83 and not 99.
    Actor actor;
    actor.withShort(sd_attack, 32767).withShort(sd_agi, 32767).withShort(sd_defence, 32767);
    EXPECT_EQ(actor.formula(FORMULA_ATTACK, kHero, hero, 0), std::numeric_limits<int>::max());
    EXPECT_EQ(actor.formula(FORMULA_DEFENCE, kHero, hero), std::numeric_limits<int>::max());
    EXPECT_EQ(actor.formula(FORMULA_CRIT, kHero, hero), 100);
    EXPECT_EQ(actor.formula(FORMULA_DAMAGE_REDUCTION, kHero, hero), 83);
}

/// A table of whole int columns, row by row; missing cells are 0.
DataSet table(int rows, int columns, const std::vector<std::pair<int, std::vector<int>>>& filled) {
    // The table is first written as a byte stream and then read back through DataSet::read, so the
    // tests use the same reading path as a stored table. The order of the writes is the format:
    // sizes, column names, one descriptor per column, two more shorts, then the cells row by row.
    resources_test::PackBytes bytes;
    bytes.s16(columns).s16(rows);
    for (int column = 0; column < columns; ++column) bytes.utf("c");
    for (int column = 0; column < columns; ++column) bytes.s32(1 | column << 8 | 32 << 24);
    bytes.s16(0).s16(columns);
    for (int row = 0; row < rows; ++row) {
        std::vector<int> cells(static_cast<size_t>(columns));
        // Rows not named in filled stay all zero. A row's values go in from column 0, and there
        // must be no more of them than columns, since std::copy doesn't check the size of its
        // target.
        for (const auto& [at, values] : filled) {
            if (at == row) std::copy(values.begin(), values.end(), cells.begin());
        }
        for (const int cell : cells) bytes.s32(cell);
    }
    Ovin::InputStream in(bytes.bytes);
    DataSet set;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so can't be
    // used in a function that returns one.
    EXPECT_TRUE(set.read(in));
    return set;
}

TEST(Formulas, TheHerosTermsComeFromHisTalentsAndHisWeapon) {
    // A learnt level's value is in column level + 3.
    const DataSet talents = table(14, 8,
                                  {{kTalentAgility, {0, 0, 0, 0, 10, 20, 30, 40}},
                                   {kTalentCritical, {0, 0, 0, 0, 2, 4, 6, 8}},
                                   {kTalentVitality, {0, 0, 0, 0, 50, 60, 70, 80}},
                                   {kTalentArmourBreak, {0, 0, 0, 0, 7, 9, 11, 13}}});
    // Enchantment 2 is goods row 45.
    const DataSet goods = table(46, 10, {{45, {0, 0, 0, 0, 40, 5, 6, -7, 8, 9}}});
    // Level 2 of agility reads column 5, which holds 20 and becomes the factor 1 + 20 / 100 = 1.2.
    // Critical and armour break take their cell as it is: level 1 reads column 4 for 2, and level
    // 3 reads column 6 for 11. Vitality keeps level 0, so its filled row must have no effect.
    std::array<TalentRecord, kTalentCount> learnt{};
    learnt[kTalentAgility].level = 2;
    learnt[kTalentCritical].level = 1;
    learnt[kTalentArmourBreak].level = 3;

    const HeroTerms none = heroTermsOf(HeroState{}, talents, goods);
    EXPECT_EQ(none.talents, unlearntHeroTerms().talents);
    EXPECT_EQ(none.enchantment, (std::array<int, ENCHANT_COL_DODGE + 1>{}));

    const HeroTerms healthy = heroTermsOf(HeroState{learnt, 60, 100, true, 2}, talents, goods);
    EXPECT_FLOAT_EQ(healthy.talents[kTalentAgility], 1.2F);
    EXPECT_FLOAT_EQ(healthy.talents[kTalentCritical], 2.0F);
    EXPECT_FLOAT_EQ(healthy.talents[kTalentVitality], 1.0F);     // not learnt
    EXPECT_FLOAT_EQ(healthy.talents[kTalentArmourBreak], 1.0F);  // above half of his HP
    EXPECT_TRUE(healthy.bossPower);
    // The weapon's cells land at the same indices as their goods columns, from 4 on, and the
    // negative cell in column 7 counts as 0.
    EXPECT_EQ(healthy.enchantment, (std::array<int, ENCHANT_COL_DODGE + 1>{0, 0, 0, 0, 40, 5, 6, 0, 8, 9}));

    // Exactly half of his HP, 50 of 100, already switches the armour break talent on, while 60
    // above did not. Enchantment 0 means none, so the terms are all zero again.
    const HeroTerms hurt = heroTermsOf(HeroState{learnt, 50, 100, false, 0}, talents, goods);
    EXPECT_FLOAT_EQ(hurt.talents[kTalentArmourBreak], 11.0F);
    EXPECT_EQ(hurt.enchantment, none.enchantment);

    // A record of fewer talents than the kinds leaves the others unlearnt.
    const HeroState few{std::span(learnt).first(2), 60, 100, false, 0};
    const HeroTerms partial = heroTermsOf(few, talents, goods);
    EXPECT_FLOAT_EQ(partial.talents[kTalentAgility], 1.2F);
    EXPECT_FLOAT_EQ(partial.talents[kTalentCritical], 1.0F);
}

TEST(Billing, TrainingCostsMoreWithTheHerosLevel) {
    struct Case {
        int level;
        int gold;
        int diamonds;
    };
    // Gold is 50 per level, and diamonds are 4 plus 2 for each full ten levels: level 9 still
    // costs 4, level 10 costs 6, and level 99 costs 4 + 2 x 9 = 22.
    const Case cases[] = {{0, 0, 4}, {9, 450, 4}, {10, 500, 6}, {12, 600, 6}, {99, 4950, 22}};
    for (const Case& c : cases) {
        EXPECT_EQ(billPrice(CURRENCY_GOLD, BILL_TRAINING, c.level, 0), c.gold) << "level " << c.level;
        EXPECT_EQ(billPrice(CURRENCY_DIAMOND, BILL_TRAINING, c.level, 0), c.diamonds) << "level " << c.level;
    }
    // Talents have a fixed price whatever the level, and enhancing costs just the amount that is
    // passed in.
    EXPECT_EQ(billPrice(CURRENCY_GOLD, BILL_TALENT, 12, 0), 1000);
    EXPECT_EQ(billPrice(CURRENCY_DIAMOND, BILL_ENHANCE, 12, 33), 33);
}

TEST(Billing, PricesDependOnTheKindAndTheCurrency) {
    struct Case {
        int currency;
        int kind;
        int amount;
        int price;
    };
    // Without a hero the level is 0.
    const Case cases[] = {
        {CURRENCY_GOLD, BILL_TRAINING, 0, 0},
        {CURRENCY_DIAMOND, BILL_TRAINING, 0, 4},
        {CURRENCY_GOLD, BILL_TALENT, 0, 1000},
        {CURRENCY_DIAMOND, BILL_TALENT, 0, 5},
        {CURRENCY_GOLD, BILL_ENHANCE, 75, 75},
        {CURRENCY_DIAMOND, BILL_COMBINE, 9, 9},
        {2, BILL_TALENT, 0, 0},
        {CURRENCY_GOLD, 4, 10, 0},
        {CURRENCY_GOLD, -1, 10, 0},
    };
    Games world(1);
    for (const Case& c : cases) {
        EXPECT_EQ(world.billingPrice(c.currency, c.kind, c.amount), c.price) << c.currency << "/" << c.kind;
    }
}

TEST(Billing, PaysOnlyWhatTheBalanceCovers) {
    struct Case {
        int currency;
        int kind;
        int amount;
        int balance;
        bool paid;
        int left;
    };
    // A balance equal to the price is enough: 1000 pays for 1000 and leaves 0. An unknown currency
    // or kind has a price of 0, and that counts as not paid rather than as free. If -50 were
    // subtracted, the balance would rise from 100 to 150, so it is refused.
    const Case cases[] = {
        {CURRENCY_GOLD, BILL_TALENT, 0, 999, false, 999},
        {CURRENCY_GOLD, BILL_TALENT, 0, 1000, true, 0},
        {CURRENCY_GOLD, BILL_TALENT, 0, 1500, true, 500},
        {CURRENCY_DIAMOND, BILL_TALENT, 0, 4, false, 4},
        {CURRENCY_DIAMOND, BILL_TALENT, 0, 5, true, 0},
        {CURRENCY_GOLD, BILL_ENHANCE, 300, 299, false, 299},
        {CURRENCY_DIAMOND, BILL_COMBINE, 3, 10, true, 7},
        {CURRENCY_GOLD, BILL_ENHANCE, -50, 100, false, 100},  // a negative price pays nobody
        {2, BILL_TALENT, 0, 5000, false, 5000},
        {CURRENCY_GOLD, 9, 0, 5000, false, 5000},
    };
    for (const Case& c : cases) {
        // Without commit the call only answers whether the balance would do, and nothing is taken.
        // Both runs must return the same answer, so a caller can ask first and pay later.
        for (const bool commit : {false, true}) {
            Games world(1);
            // The unknown currency 2 watches the gold here, which shows that refusing it leaves
            // the gold at 5000.
            int& balance = c.currency == CURRENCY_DIAMOND ? world.nDiamonds : world.nMoney;
            balance = c.balance;
            EXPECT_EQ(world.DoBilling(c.currency, c.kind, commit, c.amount), c.paid)
                << c.currency << "/" << c.kind << " from " << c.balance;
            EXPECT_EQ(balance, commit ? c.left : c.balance) << c.currency << "/" << c.kind;
        }
    }
}

TEST(Affixes, TheNumberFollowsTheRarityAndTheRoll) {
    Ovin::seedRandom(11);
    // One set for each rarity from 0 to 6. A higher rarity raises the floor as well as the
    // ceiling: 4 gives at least two affixes and 5 at least three. Rarity 0 and the 6 beyond the
    // scale give none.
    const std::set<int> expected[] = {{0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3, 4}, {2, 3, 4}, {3, 4}, {0}};
    const int rarities[] = {0, 1, 2, 3, 4, 5, 6};
    for (size_t i = 0; i < std::size(rarities); ++i) {
        std::set<int> seen;
        for (int roll = 0; roll < 2000; ++roll) seen.insert(Games::getAffixNum(rarities[i]));
        EXPECT_EQ(seen, expected[i]) << "rarity " << rarities[i];
    }
}

TEST(Affixes, ASpecificationIsSplitOnSlashes) {
    struct Case {
        std::string ranges;
        int count;
        AffixIds expected;
    };
    // The result has four places and 0 marks an unused one, so asking for four of three ids leaves
    // the last at 0. Empty pieces are skipped and use up no place: "5//9/" with a count of 2 gives
    // 5 and 9. A count of 5 yields nothing at all, not the first four. In "2x/ 6" the number is
    // read past a leading space and up to the first other character.
    const Case cases[] = {
        {"3/7/12", 3, {3, 7, 12, 0}}, {"3/7/12", 4, {3, 7, 12, 0}}, {"5//9/", 2, {5, 9, 0, 0}},
        {"0", 1, {0, 0, 0, 0}},       {"", 2, {0, 0, 0, 0}},        {"/", 2, {0, 0, 0, 0}},
        {"4/8", 5, {0, 0, 0, 0}},  // more than four places
        {"2x/ 6", 2, {2, 6, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Games::getTempAffix(c.count, c.ranges), c.expected) << c.ranges;
}

TEST(Affixes, ADrawTakesDifferentIdsFromTheList) {
    // With no more ids than asked for, the whole list comes back in its own order and the rest
    // stays 0. A negative count draws nothing.
    EXPECT_EQ(Games::randSelect({4, 9}, 3), (AffixIds{4, 9, 0, 0}));
    EXPECT_EQ(Games::randSelect({4, 9}, -1), (AffixIds{}));
    const std::vector<int> ids{11, 12, 13, 14, 15, 16};
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Ovin::seedRandom(seed);
        const AffixIds out = Games::randSelect(ids, 4);
        // A repeated id would shrink this set below four, and so would an unused place only if
        // there were two of them; the lookup below catches a single 0, which is not in the list.
        const std::set<int> distinct(out.begin(), out.end());
        EXPECT_EQ(distinct.size(), 4u) << "seed " << seed;
        for (const int id : out) EXPECT_TRUE(std::find(ids.begin(), ids.end(), id) != ids.end()) << id;
        drawn.insert(out.begin(), out.end());
    }
    // Each drawn id has been found in the list, so equal sizes mean that all six came up over the
    // 50 seeds and none is out of reach of the draw.
    EXPECT_EQ(drawn.size(), ids.size());
}

ItemRecord record(int row, int count = 1) {
    ItemRecord item;
    item.it_id = static_cast<int16_t>(row);
    item.it_count = static_cast<int16_t>(count);
    return item;
}

TEST(Items, CountsAreWholeAndUnknownRowsHaveNone) {
    const std::vector<ItemRecord> bag{record(3), record(5), record(3), record(3)};
    // A worn slot stores the goods row plus one, with 0 for an empty slot: the 4 means row 3, not
    // row 4. That is why id 4 counts 0, and why id -1 needs its own guard, as -1 + 1 would match
    // the six empty slots.
    const std::array<int16_t, kEquipSlotCount> worn{0, 4, 6, 0, 0, 0, 0, 0};  // rows 3 and 5
    struct Case {
        int id;
        bool withEquipped;
        int expected;
    };
    const Case cases[] = {{3, false, 3}, {3, true, 4},  {5, true, 2},
                          {4, true, 0},  {-1, true, 0}, {-1, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(equipmentCount(bag, worn, c.id, c.withEquipped), c.expected) << c.id;

    // 300 doesn't fit in a byte, where it would come out as 44, so the count has to be kept in a
    // wider type.
    const std::vector<ItemRecord> many(300, record(7));
    EXPECT_EQ(equipmentCount(many, worn, 7, false), 300);

    const std::vector<ItemRecord> stacks{record(0, 12), record(1, 300), record(2, 0)};
    const std::pair<int, int> sizes[] = {{0, 12}, {1, 300}, {2, 0}, {3, 0}, {-1, 0}};
    for (const auto& [id, size] : sizes) EXPECT_EQ(stackCount(stacks, id), size) << id;
}

TEST(Rules, ReplaceDoesNotRescanWhatItInserted) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The search goes on behind the inserted text. Scanning it again would never end for "a" to
    // "aa", as each insertion brings new matches. An empty search text matches nothing and leaves
    // the input as it was.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"abcabc", "bc", "X", "aXaX"},
        {"abab", "ab", "ab", "abab"}, {"abc", "", "X", "abc"},
        {"", "a", "b", ""},           {"等级:LV", "LV", "等级", "等级:等级"},
    };
    for (const Case& c : cases) EXPECT_EQ(Games::replace(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(Rules, SkillCostColumnsByType) {
    // Types 9 and 16 follow directly after listed ones and must fall back to column 0, so the
    // ranges can't be one too long.
    const std::pair<int, int> cases[] = {{7, 28}, {8, 28}, {15, 36}, {0, 0}, {9, 0}, {16, 0}};
    for (const auto& [type, column] : cases) EXPECT_EQ(Games::getSkillTakeMPIndex(type), column) << type;
}

TEST(QuickTime, ButtonsMustFollowTheSequenceBeforeTheClockRunsOut) {
    Games world(1);
    // Symbol 0 is answered by KEY_SKILL1, 2 by KEY_SKILL3 and 4 by KEY_STAR. A wrong key costs its
    // tick but keeps the position.
    world.quickTime.symbols = {0, 4, 2};
    world.quickTime.timer = 30;
    EXPECT_EQ(world.runQTE(KEY_SKILL2, 0), kQuickTimeRunning);  // wrong: the clock runs on
    EXPECT_EQ(world.quickTime.position, 0);
    EXPECT_EQ(world.quickTime.timer, 29);
    EXPECT_EQ(world.runQTE(KEY_SKILL1, 0), kQuickTimeRunning);
    EXPECT_EQ(world.quickTime.position, 1);
    // A right key puts the clock back to 60 and the same call then takes its tick, hence 59.
    EXPECT_EQ(world.quickTime.timer, 59);
    EXPECT_EQ(world.runQTE(KEY_STAR, 0), kQuickTimeRunning);
    EXPECT_EQ(world.runQTE(0, 0), kQuickTimeRunning);
    // The star restarted the clock too, leaving 59, and the step without a key took one more.
    // Without that restart it would be 57 here.
    EXPECT_EQ(world.quickTime.timer, 58);
    EXPECT_EQ(world.runQTE(KEY_SKILL3, 0), kQuickTimeDone);

    world.quickTime.timer = 1;
    EXPECT_EQ(world.runQTE(0, 0), kQuickTimeTimedOut);
    EXPECT_EQ(world.quickTime.timer, 0);
    world.quickTime.timer = 2;
    // Cleared first, so that only the following call can have raised the redraw flag, which it
    // must do even when no key is pressed.
    world.dirtyFlags = 0;
    EXPECT_EQ(world.runQTE(0, 0), kQuickTimeRunning);
    EXPECT_EQ(world.dirtyFlags & kDirtyRedraw, kDirtyRedraw);
}

TEST(QuickTime, AnEmptySequenceOnlyCountsDown) {
    Games world(1);
    // The second argument is turned into ticks at ten each, so 3 gives 30. With no symbols there
    // is nothing to compare a key with: the press must neither read past the empty list nor count
    // as a finished sequence.
    world.initQTE(0, 3);
    EXPECT_EQ(world.quickTime.timer, 30);
    EXPECT_EQ(world.runQTE(KEY_SKILL1, 0), kQuickTimeRunning);
    world.initQTE(6, 3);
    ASSERT_EQ(world.quickTime.symbols.size(), 6u);
    // The symbols are drawn at random, so only their range of 0 to 4 can be checked.
    for (const int8_t symbol : world.quickTime.symbols) {
        EXPECT_GE(symbol, 0);
        EXPECT_LT(symbol, 5);
    }
    EXPECT_EQ(world.quickTime.position, 0);
}

}  // namespace
