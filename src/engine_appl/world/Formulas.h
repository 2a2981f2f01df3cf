#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine_appl/actors/ObjectData.h"
#include "engine_appl/hero/HeroRecords.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/resources/DataSet.h"
#include "engine_appl/resources/columns/GoodsColumns.h"

// The arithmetic of the derived combat values, the prices and the counting of items, apart from the objects
// that hold the numbers, so that it can be worked through by itself. `Games::CalculationFormula` gathers the
// numbers and calls it.

/// Whose values a formula is worked out for.
enum class FormulaRole { kHero, kPet, kOther };

/// What the formulas read of the hero besides the actor's own numbers.
struct HeroTerms {
    std::array<float, kTalentCount> talents{};  ///< The effect of each talent kind.
    bool bossPower = false;                     ///< Adds a flat bonus to attack, defence and damage.
    /// By goods column: what the enchantment on the hero's weapon gives, 0 without one.
    std::array<int, ENCHANT_COL_DODGE + 1> enchantment{};
};

/// The numbers of one actor. The hero's damage roll writes its damage range back.
struct FormulaActor {
    std::array<int16_t, kShortCount>& shorts;
    const std::array<int, kIntCount>& ints;
    const std::array<int16_t, kStatusCount>& status;
    int critBase = 0;  ///< The character's own chance of a critical hit.
};

/// The effects of talents that nobody has learnt.
HeroTerms unlearntHeroTerms();

/// What of the hero the formulas need to know.
struct HeroState {
    std::span<const TalentRecord> talents;  ///< By talent kind.
    int hp = 0;
    int maxHp = 0;
    bool bossPower = false;
    int weaponEnchant = 0;  ///< 0 without one.
};

/// The hero's terms: his talents by the talent table, and his weapon's enchantment by the goods table.
HeroTerms heroTermsOf(const HeroState& hero, const DataSet& talentTable, const DataSet& goodsTable);

/// A chance in per cent: below 1 is none, above 99 is certain.
constexpr int clampChance(int value) {
    return value < 1 ? 0 : value > 99 ? 100 : value;
}

/// The derived value `id` (a `Formula`) of an actor; 0 for an unknown id.
int formulaValue(int id, FormulaRole role, FormulaActor actor, const HeroTerms& hero, int heroClass);

/// What a bill of `kind` (a `BillKind`) costs in `currency` (a `Currency`); 0 for an unknown one.
int billPrice(int currency, int kind, int heroLevel, int amount);

/// The records of equipment row `id` in a bag, and with `withEquipped` one more when the worn rows (each row
/// + 1) hold it.
int equipmentCount(std::span<const ItemRecord> bag, std::span<const int16_t> worn, int id, bool withEquipped);
/// The whole size of stack `id`; 0 when there is no such stack.
int stackCount(std::span<const ItemRecord> stacks, int id);
