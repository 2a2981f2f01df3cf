/*
 * Works out what equipment adds to the hero's attributes, one source at a time. Each function
 * reads an item record or table row and returns a fresh `Attributes`, an array of amounts indexed
 * by kind, so callers can add sources together or subtract one outfit from another. Nothing here
 * changes an item. Base, enchant and set amounts stay apart from `ownAttributes`, which sums what
 * belongs to the single piece.
 */
#include "engine_appl/items/Attributes.h"

#include <algorithm>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/world/Games.h"

namespace {

/// The columns of an equipment row that carry attributes, and what each raises.
struct ColumnKind {
    int column;
    AttributeKind kind;
};
constexpr std::array<ColumnKind, 8> kEquipmentColumns{{
    {EQUIP_COL_HP, kAttrHp},
    {EQUIP_COL_MP, kAttrMp},
    {EQUIP_COL_STR, kAttrStr},
    {EQUIP_COL_AGI, kAttrAgi},
    {EQUIP_COL_VIT, kAttrVit},
    {EQUIP_COL_WIS, kAttrWis},
    {EQUIP_COL_ATTACK, kAttrAttack},
    {EQUIP_COL_DEFENCE, kAttrDefence},
}};
/// From critical hit to treasure, in the order of `EQUIP_COL_STATUS` and `EQUIP_COL_SET_STATUS`.
constexpr int kChanceColumns = kAttributeKindCount - kAttrCrit;

constexpr std::array<ColumnKind, 6> kGemColumns{{
    {GEM_COL_STR, kAttrStr},
    {GEM_COL_AGI, kAttrAgi},
    {GEM_COL_VIT, kAttrVit},
    {GEM_COL_CRIT, kAttrCrit},
    {GEM_COL_WIS, kAttrWis},
    {GEM_COL_ARMOR_BREAK, kAttrArmorBreak},
}};

constexpr std::array<ColumnKind, 5> kEnchantColumns{{
    {ENCHANT_COL_CRIT, kAttrCrit},
    {ENCHANT_COL_DODGE, kAttrDodge},
    {ENCHANT_COL_FREEZE, kAttrFreeze},
    {ENCHANT_COL_ARMOR_BREAK, kAttrArmorBreak},
    {ENCHANT_COL_DOT, kAttrDot},
}};

// What enhancing and the forge bonus are worth.
constexpr int kWeaponEnhanceFactor = 3;
constexpr int kArmourEnhanceFactor = 5;
constexpr int kBonusAttackDivisor = 10;
constexpr int kBonusChance = 5;

// Without `disp` a cell reads as 0, so the sums come out empty instead of failing.
int equipmentCell(int row, int column) {
    return disp ? disp->nFurnishmentData.get(row, column) : 0;
}

int goodsCell(int row, int column) {
    return disp ? disp->nPotionsData.get(row, column) : 0;
}

// Amounts are added, not assigned, so two columns may raise the same kind. `cell` decides which
// table and row are read.
Attributes fromColumns(std::span<const ColumnKind> columns, auto cell) {
    Attributes amounts;
    for (const ColumnKind& c : columns) amounts[c.kind] += cell(c.column);
    return amounts;
}

bool isWeapon(const ItemRecord& item) {
    return item.it_type == ITEM_SLOT_WEAPON;
}

/// Stored as a byte, so a set id of 128 or more counts as none.
int setOf(int row) {
    // An id of 200 turns into -56, which `setAttributes` skips along with 0.
    return static_cast<int8_t>(equipmentCell(row, EQUIP_COL_SET));
}

}  // namespace

Attributes& Attributes::operator+=(const Attributes& other) {
    for (size_t k = 0; k < amounts.size(); ++k) amounts[k] += other.amounts[k];
    return *this;
}

// `a` is a copy, so neither operand changes. Amounts may come out negative, as when a weaker piece
// is compared with a stronger one.
Attributes operator-(Attributes a, const Attributes& b) {
    for (size_t k = 0; k < a.amounts.size(); ++k) a.amounts[k] -= b.amounts[k];
    return a;
}

// A negative row stands for no item and gives nothing.
Attributes baseAttributes(int row) {
    if (row < 0) return {};
    Attributes amounts =
        fromColumns(kEquipmentColumns, [row](int column) { return equipmentCell(row, column); });
    // Works by offset, so the kinds from `kAttrCrit` on must keep the same order as the status
    // columns.
    for (int c = 0; c < kChanceColumns; ++c)
        amounts[kAttrCrit + c] += equipmentCell(row, EQUIP_COL_STATUS + c);
    return amounts;
}

// A weapon gains attack and any other piece gains defence. Armour grows evenly: quality 3 at level
// 4 gives 3 x 4 x 5 = 60. For a weapon the level first goes through `Games::CountAdd`.
Attributes enhanceAttributes(const ItemRecord& item) {
    Attributes amounts;
    const int level = item.it_enhance;
    if (level <= 0) return amounts;
    const int quality = equipmentCell(itemRow(item), EQUIP_COL_QUALITY);
    if (isWeapon(item)) {
        amounts[kAttrAttack] = quality * Games::CountAdd(level) * kWeaponEnhanceFactor;
    } else {
        amounts[kAttrDefence] = quality * level * kArmourEnhanceFactor;
    }
    return amounts;
}

// Only whether `it_bonus` is above 0 matters, not its size. A base attack of 57 adds 5, since the
// division drops the rest. Each chance that the row already has gains a flat 5, and one at 0 stays
// at 0.
Attributes forgeBonusAttributes(const ItemRecord& item) {
    Attributes amounts;
    if (item.it_bonus <= 0) return amounts;
    const int row = itemRow(item);
    amounts[kAttrAttack] = equipmentCell(row, EQUIP_COL_ATTACK) / kBonusAttackDivisor;
    for (int c = 0; c < kChanceColumns; ++c) {
        if (equipmentCell(row, EQUIP_COL_STATUS + c) > 0) amounts[kAttrCrit + c] = kBonusChance;
    }
    return amounts;
}

// The id and the value of an affix share a position in two arrays, and both must be above 0 to
// count. Affixes of the same kind add up.
Attributes affixAttributes(const ItemRecord& item) {
    Attributes amounts;
    for (size_t k = 0; k < item.it_affixId.size(); ++k) {
        const int affix = item.it_affixId[k];
        const int value = item.it_affixValue[k];
        if (affix <= 0 || value <= 0) continue;
        const int kind = getAffixType(affix);
        // `kind` is used as an index, so a type outside the attribute range is passed over.
        if (kind >= 0 && kind < kAttributeKindCount) amounts[kind] += value;
    }
    return amounts;
}

Attributes gemAttributes(const ItemRecord& item) {
    Attributes amounts;
    // The row decides how many sockets count, and gems stored beyond that are ignored. The number
    // must not exceed the length of `it_gem`, which is indexed without a check.
    const int sockets = checkHole(itemRow(item));
    for (int s = 0; s < sockets; ++s) {
        const int gem = item.it_gem[static_cast<size_t>(s)];
        if (gem <= 0) continue;
        const int row = gemRow(gem);
        amounts += fromColumns(kGemColumns, [row](int column) { return goodsCell(row, column); });
    }
    return amounts;
}

Attributes ownAttributes(const ItemRecord& item) {
    return enhanceAttributes(item) + forgeBonusAttributes(item) + gemAttributes(item) + affixAttributes(item);
}

// Only weapons gain from an enchantment; on any other piece a stored `it_enchant` has no effect.
Attributes enchantAttributes(const ItemRecord& item) {
    if (!isWeapon(item) || item.it_enchant <= 0) return {};
    const int row = enchantRow(item.it_enchant);
    return fromColumns(kEnchantColumns, [row](int column) { return goodsCell(row, column); });
}

// Gives the bonus of each set that is worn in full. Each piece adds its own set columns, so a
// complete set of three adds three rows of amounts, while two of the three add nothing.
Attributes setAttributes(const Outfit& outfit) {
    Attributes amounts;
    std::vector<int> handled;
    for (const int row : outfit) {
        const int set = row < 0 ? 0 : setOf(row);
        // A set is dealt with at its first piece. Without this list a set of three would be added
        // three times.
        if (set <= 0 || std::ranges::find(handled, set) != handled.end()) continue;
        handled.push_back(set);
        const auto member = [set](int r) { return r >= 0 && setOf(r) == set; };
        // The size needed is read from the first worn piece. Pieces are counted by slot, so the
        // same row worn twice counts as two.
        if (std::ranges::count_if(outfit, member) < equipmentCell(row, EQUIP_COL_SET_SIZE)) continue;
        for (const int r : outfit) {
            if (!member(r)) continue;
            for (int c = 0; c < kChanceColumns; ++c)
                amounts[kAttrCrit + c] += equipmentCell(r, EQUIP_COL_SET_STATUS + c);
        }
    }
    return amounts;
}
