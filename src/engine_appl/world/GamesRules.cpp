/*
 * Works out combat values, prices, random affixes and item counts. For a combat value,
 * CalculationFormula finds the actor's role, heroTerms gathers the hero's talents, boss power and
 * weapon enchantment, and formulaValue calls the function that kFormulas holds for the id. Prices
 * take a similar path through kPrices, and DoBilling tests the balance before it takes the money.
 * Affixes are drawn in two steps: getAffixNum gives a count and getTempAffix picks ids from a text
 * list. Most tables here are indexed by enum value, so their order must follow the enums.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine_appl/display/DrawOptions.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Formulas.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"

namespace {

constexpr int kBossPowerBonus = 2000;
constexpr int kMaxChance = 99;
constexpr int16_t kUnboundedDamage = 32000;  ///< The top of a damage range that has run past a short.
constexpr int kAgilityPerCrit = 28;
constexpr int kAgilityPerDodge = 56;
constexpr int kAgilityPerSpread = 14;
constexpr int kTalentColumnBase = 3;  ///< A learnt talent's value is in column level + 3.
constexpr int kTalentNeedColumn = 2;
// Parsing of an affix list stops after this many ids.
constexpr int kMaxAffixParts = 30;

// Float to int toward zero, held within the range of an int.
int truncated(double value) {
    // Converting a double outside the range of int is undefined, hence the clamp. NaN is handled
    // first because it would pass through the clamp unchanged.
    constexpr double kLimit = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// Callers add in 64 bits and narrow here, so a large sum stops at the limit instead of
// overflowing.
int saturated(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int shortAt(const FormulaActor& actor, ShortIndex index) {
    return actor.shorts[index];
}

int statusAt(const FormulaActor& actor, StatusIndex index) {
    return actor.status[index];
}

float talent(const HeroTerms& hero, Talent kind) {
    return hero.talents[kind];
}

/// What the hero's class draws from its main attribute.
int classBonus(const FormulaActor& actor, const HeroTerms& hero, int heroClass) {
    // Classes 0 and 1 have their attribute multiplied by a talent factor, so agility 50 with a
    // factor of 1.5 gives 75. Class 2 adds its attribute unscaled, and any other class gets
    // nothing.
    switch (heroClass) {
        case 0: return truncated(static_cast<float>(shortAt(actor, sd_agi)) * talent(hero, kTalentAgility));
        case 1: return truncated(static_cast<float>(shortAt(actor, sd_str)) * talent(hero, kTalentVitality));
        case 2: return shortAt(actor, sd_wis);
        default: return 0;
    }
}

int bossBonus(const HeroTerms& hero) {
    return hero.bossPower ? kBossPowerBonus : 0;
}

/// The enchantment's column, for the hero alone.
int enchantment(FormulaRole role, const HeroTerms& hero, GoodsColumn column) {
    return role == FormulaRole::kHero ? hero.enchantment[column] : 0;
}

// With a talent factor of 1, agility 56 gives 2 points at divisor 28 and 1 point at divisor 56.
// The factor comes from the hero's talents even when the actor is the pet.
float agilityTerm(const FormulaActor& actor, const HeroTerms& hero, int divisor) {
    return static_cast<float>(shortAt(actor, sd_agi)) * talent(hero, kTalentAgility) /
           static_cast<float>(divisor);
}

// Both ends can come up, hence the + 1: the range 10 to 12 has 3 values. `high` must not be below
// `low`.
int rollBetween(int low, int high) {
    return low + Ovin::getRand3(high - low + 1);
}

// Gives the formulas one signature so that they fit in one table. The actor is not const because
// damage() writes the hero's range into it.
struct FormulaCall {
    FormulaRole role;
    FormulaActor& actor;
    const HeroTerms& hero;
    int heroClass;
};

int attack(const FormulaCall& c) {
    switch (c.role) {
        case FormulaRole::kHero:
            return saturated(int64_t{shortAt(c.actor, sd_attack)} + classBonus(c.actor, c.hero, c.heroClass) +
                             bossBonus(c.hero));
        // Strength 10 and minimum damage 5 give 25; damage() starts from the same sum for a pet.
        case FormulaRole::kPet: return 2 * shortAt(c.actor, sd_str) + shortAt(c.actor, sd_minDamage);
        case FormulaRole::kOther: break;
    }
    return 0;
}

// Hero and pet add half their strength to their armour: defence 100 and strength 40 make 120, and
// a defence factor of 1.5 makes that 180. The boss bonus comes after the factor, so it is not
// scaled.
int defence(const FormulaCall& c) {
    if (c.role == FormulaRole::kOther) return shortAt(c.actor, sd_defence);
    const float strength =
        static_cast<float>(shortAt(c.actor, sd_str)) * talent(c.hero, kTalentVitality) * 0.5F;
    const float armour = static_cast<float>(shortAt(c.actor, sd_defence)) + strength;
    return saturated(int64_t{truncated(talent(c.hero, kTalentDefence) * armour)} + bossBonus(c.hero));
}

// Pets and others get 0 here, not their own maximum; the same holds for maxMp.
int maxHp(const FormulaCall& c) {
    return c.role == FormulaRole::kHero ? c.actor.ints[id_maxHp] : 0;
}

int maxMp(const FormulaCall& c) {
    return c.role == FormulaRole::kHero ? shortAt(c.actor, sd_maxMp) : 0;
}

int stun(const FormulaCall& c) {
    return clampChance(statusAt(c.actor, st_stun));
}

// The enchantment, base, agility and status points are cut to a whole number before the talent is
// added. Base 5 and agility 56 give 7 points; an unlearnt critical talent still counts as 1, which
// makes 8.
int crit(const FormulaCall& c) {
    const float own = static_cast<float>(c.actor.critBase) + agilityTerm(c.actor, c.hero, kAgilityPerCrit) +
                      static_cast<float>(statusAt(c.actor, st_crit));
    const float withEnchantment = static_cast<float>(enchantment(c.role, c.hero, ENCHANT_COL_CRIT)) + own;
    return clampChance(
        truncated(talent(c.hero, kTalentCritical) + static_cast<float>(truncated(withEnchantment))));
}

// For others agility is itself the chance. Hero and pet need 56 agility per point, on top of their
// status and, for the hero, the enchantment.
int dodge(const FormulaCall& c) {
    if (c.role == FormulaRole::kOther) return clampChance(shortAt(c.actor, sd_agi));
    const int bonus = statusAt(c.actor, st_dodge) + enchantment(c.role, c.hero, ENCHANT_COL_DODGE);
    return clampChance(truncated(static_cast<float>(bonus) + agilityTerm(c.actor, c.hero, kAgilityPerDodge)));
}

int dot(const FormulaCall& c) {
    return clampChance(statusAt(c.actor, st_dot) + enchantment(c.role, c.hero, ENCHANT_COL_DOT));
}

// Pets and others use their strength as the chance; the hero's strength plays no part in his.
int armorBreak(const FormulaCall& c) {
    if (c.role != FormulaRole::kHero) return clampChance(shortAt(c.actor, sd_str));
    const float own =
        talent(c.hero, kTalentArmourBreak) + static_cast<float>(statusAt(c.actor, st_armorBreak));
    return clampChance(
        truncated(own + static_cast<float>(enchantment(c.role, c.hero, ENCHANT_COL_ARMOR_BREAK))));
}

int freeze(const FormulaCall& c) {
    return clampChance(statusAt(c.actor, st_freeze) + enchantment(c.role, c.hero, ENCHANT_COL_FREEZE));
}

int lifeSteal(const FormulaCall& c) {
    return clampChance(statusAt(c.actor, st_lifeSteal));
}

int damage(const FormulaCall& c) {
    const int low = shortAt(c.actor, sd_minDamage);
    switch (c.role) {
        case FormulaRole::kHero: break;
        case FormulaRole::kPet: {
            // Strength 10 and minimum damage 5 make a base of 25, and getRand3(2) then adds 0 or
            // 1.
            const int base = 2 * shortAt(c.actor, sd_str) + low;
            return base + Ovin::getRand3((base + 1) / 10);
        }
        case FormulaRole::kOther: return rollBetween(low, shortAt(c.actor, sd_maxDamage));
    }
    // The hero's range follows his attack, class and level, and is kept for the HUD.
    const int bonus = classBonus(c.actor, c.hero, c.heroClass);
    const int attackValue = shortAt(c.actor, sd_attack);
    // At least 1, as the spread is divided by it.
    const float level = static_cast<float>(std::max(shortAt(c.actor, sd_level), 1));
    // Attack 100, agility 28, factor 1 and level 2 give 100 * 28 / 14 / 2 = 100. The spread
    // shrinks as the level rises.
    const float spread = static_cast<float>(attackValue) *
                         (static_cast<float>(shortAt(c.actor, sd_agi)) * talent(c.hero, kTalentAgility)) /
                         static_cast<float>(kAgilityPerSpread) / level;
    const float top = static_cast<float>(static_cast<int64_t>(bonus) + attackValue) + spread;
    auto high = static_cast<int16_t>(truncated(top));
    if (high < 0) high = kUnboundedDamage;
    // Nine tenths of the attack plus the bonus: attack 100 and bonus 10 store 100. The range is
    // worked out again on each call, so values stored by an earlier call do not feed into the
    // hero's next roll.
    c.actor.shorts[sd_minDamage] = static_cast<int16_t>(attackValue * 9 / 10 + int64_t{bonus});
    c.actor.shorts[sd_maxDamage] = high;
    // The boss bonus is added after the roll, so the stored range does not contain it.
    return rollBetween(c.actor.shorts[sd_minDamage], high) + bossBonus(c.hero);
}

// For pets and others defence is read directly as a percentage, up to 99. The hero's defence
// follows a curve that flattens out: 1000 gives 100 / 2.2, so 45, and however high it goes the
// result stays near 83. The boss bonus counts, since defence() includes it.
int damageReduction(const FormulaCall& c) {
    if (c.role != FormulaRole::kHero) return std::min(shortAt(c.actor, sd_defence), kMaxChance);
    const double armour = defence(c);
    return std::min(truncated(armour * 0.001 * 100 / (armour * 0.0012 + 1)), kMaxChance);
}

int slow(const FormulaCall& c) {
    return clampChance(statusAt(c.actor, st_slow));
}

using FormulaFn = int (*)(const FormulaCall&);
/// By `Formula` id.
constexpr std::array<FormulaFn, FORMULA_SLOW + 1> kFormulas{
    attack, defence,   maxHp,  maxMp,           stun, crit, dodge, dot, armorBreak,
    freeze, lifeSteal, damage, damageReduction, slow,
};

/// Talent kinds that a formula reads, and how a learnt level's table value turns into the effect.
enum class TalentReading { kRaw, kPercentUp, kRawBelowHalfHp };
// Pairs a talent with the way its table value is read; a new formula talent needs an entry in the
// list below.
struct FormulaTalent {
    Talent kind;
    TalentReading reading;
};
constexpr std::array<FormulaTalent, 5> kFormulaTalents{{
    {kTalentAgility, TalentReading::kPercentUp},
    {kTalentCritical, TalentReading::kRaw},
    {kTalentDefence, TalentReading::kPercentUp},
    {kTalentVitality, TalentReading::kPercentUp},
    {kTalentArmourBreak, TalentReading::kRawBelowHalfHp},
}};

/// The effects of the talents that the formulas read. These kinds only read the table.
void readTalents(const HeroState& hero, const DataSet& talentTable, HeroTerms& terms) {
    // A talent missing from the hero's list or below level 1 keeps the default set by
    // unlearntHeroTerms, so the defaults must be in place before this runs.
    for (const FormulaTalent& entry : kFormulaTalents) {
        if (entry.kind >= static_cast<int>(hero.talents.size())) continue;
        const int level = hero.talents[static_cast<size_t>(entry.kind)].level;
        if (level < 1) continue;
        const auto value = static_cast<float>(talentTable.get(entry.kind, level + kTalentColumnBase));
        float& effect = terms.talents[entry.kind];
        switch (entry.reading) {
            case TalentReading::kRaw: effect = value; break;
            // A table value of 20 becomes the factor 1.2.
            case TalentReading::kPercentUp: effect = (value + 100) / 100; break;
            // With a maximum of 100, life 51 gives 1 and life 50 gives the table value. The 1 is
            // the result of a learnt talent; unlearnt, the effect stays 0.
            case TalentReading::kRawBelowHalfHp: effect = hero.hp > hero.maxHp / 2 ? 1.0F : value; break;
        }
    }
}

// Gathered anew for each formula call, so the half-life rule follows the hero's current life.
// Without a hero or a display, which holds the tables, the unlearnt defaults apply.
HeroTerms heroTerms(const XPlayer* hero) {
    if (hero == nullptr || disp == nullptr) return unlearntHeroTerms();
    const HeroState state{hero->nTalent, hero->hp(), hero->maxHp(), hero->bossPowerMode,
                          hero->equipItems[ITEM_SLOT_WEAPON - 1].it_enchant};
    return heroTermsOf(state, disp->nTalentData, disp->nPotionsData);
}

/// The price of a bill by kind, for gold and for diamonds.
int trainingPrice(int currency, int level, int /*amount*/) {
    // At level 25 training costs 1250 gold or 25 / 10 * 2 + 4 = 8 diamonds; the diamond price
    // rises only every tenth level.
    return currency == CURRENCY_GOLD ? 50 * level : level / 10 * 2 + 4;
}
int talentPrice(int currency, int /*level*/, int /*amount*/) {
    return currency == CURRENCY_GOLD ? 1000 : 5;
}
int givenPrice(int /*currency*/, int /*level*/, int amount) {
    return amount;
}
using PriceFn = int (*)(int currency, int level, int amount);
/// By `BillKind`.
constexpr std::array<PriceFn, BILL_COMBINE + 1> kPrices{trainingPrice, talentPrice, givenPrice, givenPrice};

// Guards the index into kPrices, so both billPrice and DoBilling ask it first.
bool knownBill(int currency, int kind) {
    return (currency == CURRENCY_GOLD || currency == CURRENCY_DIAMOND) && kind >= 0 &&
           kind < static_cast<int>(kPrices.size());
}

/// The number of affixes for a roll of 0 to 99, by rarity 1 to 5 and band of rolls.
constexpr std::array<int, 7> kAffixBandEnds{25, 50, 70, 75, 80, 95, 100};
constexpr std::array<std::array<int8_t, 7>, 5> kAffixCounts{{
    {0, 0, 0, 1, 1, 1, 1},
    {0, 0, 1, 1, 1, 2, 2},
    {0, 1, 2, 2, 3, 3, 4},
    {2, 2, 3, 3, 3, 4, 4},
    {3, 3, 3, 4, 4, 4, 4},
}};
constexpr int kRollRange = 100;

}  // namespace

// Starts each effect at 1, which leaves a product unchanged, then sets four kinds to 0 so that
// they contribute nothing until learnt.
HeroTerms unlearntHeroTerms() {
    HeroTerms terms;
    terms.talents.fill(1.0F);
    for (const Talent kind :
         {kTalentStrongHurtChance, kTalentFinisherHeals, kTalentArmourBreak, kTalentCooldown}) {
        terms.talents[kind] = 0.0F;
    }
    return terms;
}

HeroTerms heroTermsOf(const HeroState& hero, const DataSet& talentTable, const DataSet& goodsTable) {
    HeroTerms terms = unlearntHeroTerms();
    readTalents(hero, talentTable, terms);
    terms.bossPower = hero.bossPower;
    if (hero.weaponEnchant > 0) {
        // Enchantments count from 1, so number 1 reads the row enchantRowBase itself; 0 means none
        // and leaves the columns as they were.
        const int row = hero.weaponEnchant + XPlayer::enchantRowBase - 1;
        for (size_t column = 0; column < terms.enchantment.size(); ++column) {
            // A negative table entry counts as 0, so an enchantment cannot lower a value.
            terms.enchantment[column] = std::max(0, goodsTable.get(row, static_cast<int>(column)));
        }
    }
    return terms;
}

// An id outside the table gives 0, which a caller cannot tell from a formula that comes out at 0.
int formulaValue(int id, FormulaRole role, FormulaActor actor, const HeroTerms& hero, int heroClass) {
    if (id < 0 || id >= static_cast<int>(kFormulas.size())) return 0;
    return kFormulas[static_cast<size_t>(id)](FormulaCall{role, actor, hero, heroClass});
}

int Games::CalculationFormula(int id, XObj& actor) {
    const XObj* heroObj = player.get();
    const XObj* petObj = pet.get();
    // The role is decided by identity: only the very objects held as player and pet count as such.
    // A missing player or pet matches nothing, since the address of `actor` is not null.
    const FormulaRole role = &actor == heroObj  ? FormulaRole::kHero
                             : &actor == petObj ? FormulaRole::kPet
                                                : FormulaRole::kOther;
    const FormulaActor values{actor.nShortData, actor.nIntData, actor.nStatusData, actor.charValue39};
    return formulaValue(id, role, values, heroTerms(player.get()), heroClass);
}

int billPrice(int currency, int kind, int heroLevel, int amount) {
    if (!knownBill(currency, kind)) return 0;
    return kPrices[static_cast<size_t>(kind)](currency, heroLevel, amount);
}

// Without a player the level is 0: training then costs 0 gold or 4 diamonds.
int Games::billingPrice(int currency, int kind, int amount) const {
    return billPrice(currency, kind, player ? player->nShortData[sd_level] : 0, amount);
}

// With `commit` false this only tells whether the player can pay. A price equal to the balance is
// accepted and leaves 0.
bool Games::DoBilling(int currency, int kind, bool commit, int amount) {
    if (!knownBill(currency, kind)) return false;
    const int price = billingPrice(currency, kind, amount);
    int& balance = currency == CURRENCY_GOLD ? nMoney : nDiamonds;
    // A price below 0 would pay the player, and one beyond the balance would leave a debt.
    if (price < 0 || balance < price) return false;
    if (commit) balance -= price;
    return true;
}

int Games::getAffixNum(int rarity) {
    // Drawn before the rarity is checked, so a rarity out of range still uses up one random
    // number.
    const int roll = Ovin::getRand3(kRollRange);
    if (rarity < 1 || rarity > static_cast<int>(kAffixCounts.size())) return 0;
    const auto band =
        std::upper_bound(kAffixBandEnds.begin(), kAffixBandEnds.end(), roll) - kAffixBandEnds.begin();
    // The band is the first whose end lies above the roll. Rarity 3 with a roll of 60 falls below
    // 70, in band 2, and gives 2 affixes; a roll of exactly 25 already belongs to band 1.
    return kAffixCounts[static_cast<size_t>(rarity - 1)][static_cast<size_t>(band)];
}

// Reads ids separated by '/', as in "12/15/18", and draws `count` of them. A list of just "0"
// gives no affixes.
AffixIds Games::getTempAffix(int count, std::string_view ranges) {
    if (ranges == "0") {
        platform::log("equipment radom is zero. \n");
        return {};
    }
    std::vector<int> ids;
    size_t start = 0;
    // Without a further '/', `end` is the length of the text and `start` moves past it, which ends
    // the loop. Empty parts are skipped, so "12//15" gives two ids.
    while (start <= ranges.size() && ids.size() < kMaxAffixParts) {
        const size_t end = std::min(ranges.find('/', start), ranges.size());
        if (end > start) ids.push_back(std::atoi(std::string(ranges.substr(start, end - start)).c_str()));
        start = end + 1;
    }
    if (ids.empty()) return {};
    return randSelect(std::move(ids), count);
}

// Draws without putting back, so an id repeats only if the list repeats it. Unfilled places stay
// 0, and a count larger than the result has room for gives all zeros.
AffixIds Games::randSelect(std::vector<int> ids, int count) {
    AffixIds out{};
    const int available = static_cast<int>(ids.size());
    if (count > static_cast<int>(out.size())) return out;
    // Nothing to choose: the ids are copied in list order without a random draw. They fit because
    // the count has just been checked against the room.
    if (count >= available) {
        std::copy(ids.begin(), ids.end(), out.begin());
        return out;
    }
    for (int i = 0; i < count; ++i) {
        // The divisor shrinks with the list, and it stays above 0 because `count` is below
        // `available` here.
        const auto pick = ids.begin() + Ovin::getRand1() % (available - i);
        out[static_cast<size_t>(i)] = static_cast<int16_t>(*pick);
        ids.erase(pick);
    }
    return out;
}

// Counts records, not their it_count. Worn slots hold the row plus 1, so row 5 appears there as 6,
// and wearing it adds 1 however many slots hold it.
int equipmentCount(std::span<const ItemRecord> bag, std::span<const int16_t> worn, int id,
                   bool withEquipped) {
    const auto held =
        std::count_if(bag.begin(), bag.end(), [id](const ItemRecord& item) { return item.it_id == id; });
    // A worn row of 0 is an empty slot, which no row matches.
    const bool wearing = id >= 0 && std::find(worn.begin(), worn.end(), id + 1) != worn.end();
    return static_cast<int>(held) + (withEquipped && wearing ? 1 : 0);
}

// Goods are stacked by row: the id is the index, and the number lies in the record.
int stackCount(std::span<const ItemRecord> stacks, int id) {
    return id >= 0 && id < static_cast<int>(stacks.size()) ? stacks[static_cast<size_t>(id)].it_count : 0;
}

int Games::ItemAmount(int id, bool inBag, bool withEquipped) const {
    if (!player) return 0;
    const XPlayer& hero = *player;
    // Stacked goods are not worn, so `withEquipped` has no effect on this path.
    if (!inBag) return stackCount(hero.goodsItems, id);
    const auto worn = std::span(hero.nShortData).subspan(sd_equip, kEquipSlotCount);
    return equipmentCount(hero.bagItems, worn, id, withEquipped);
}

std::string Games::replace(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` is found at each position, so the loop below would not end.
    if (from.empty() || from == to) return text;
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

int Games::TalentNeedLevel(int talent) {
    return disp != nullptr ? disp->nTalentData.get(talent, kTalentNeedColumn) : 0;
}

int Games::getSkillTakeMPIndex(int type) {
    switch (type) {
        case 7:
        case 8: return 28;
        case 15: return 36;
        default: return 0;
    }
}
