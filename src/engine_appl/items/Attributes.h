#pragma once

#include <array>

#include "engine_appl/items/ItemRecord.h"

/// What an item can raise, in the order of `str_attrName`. From `kAttrCrit` on they are chances in per cent.
enum AttributeKind {
    kAttrAttack,
    kAttrDefence,
    kAttrDamage,
    kAttrHp,
    kAttrMp,
    kAttrStr,
    kAttrAgi,
    kAttrVit,
    kAttrWis,
    kAttrCrit,
    kAttrDodge,
    kAttrStun,
    kAttrFreeze,
    kAttrArmorBreak,
    kAttrDot,
    kAttrLifeSteal,
    kAttrSlow,
    kAttrTreasure,
    kAttributeKindCount,
};

/// An amount of every attribute.
struct Attributes {
    /// Of the maximum HP for each point of VIT, and of the maximum MP for each point of WIS.
    static constexpr int kPoolPerPoint = 10;

    int& operator[](int kind) { return amounts[kind]; }
    int operator[](int kind) const { return amounts[kind]; }
    Attributes& operator+=(const Attributes& other);
    friend Attributes operator+(Attributes a, const Attributes& b) { return a += b; }
    friend Attributes operator-(Attributes a, const Attributes& b);
    bool operator==(const Attributes&) const = default;

    int maxHp() const { return amounts[kAttrHp] + kPoolPerPoint * amounts[kAttrVit]; }
    int maxMp() const { return amounts[kAttrMp] + kPoolPerPoint * amounts[kAttrWis]; }

    std::array<int, kAttributeKindCount> amounts{};
};

// The sources of an item's attributes.
Attributes baseAttributes(int row);
Attributes enhanceAttributes(const ItemRecord& item);
Attributes forgeBonusAttributes(const ItemRecord& item);
Attributes affixAttributes(const ItemRecord& item);
/// The gems in the sockets that the row has.
Attributes gemAttributes(const ItemRecord& item);
/// Everything that this very item adds to its row: the three above and its gems.
Attributes ownAttributes(const ItemRecord& item);
/// A weapon's enchantment. The formulas read it from the weapon, so wearing does not add it to the hero.
Attributes enchantAttributes(const ItemRecord& item);

/// The row worn in each slot, -1 for none.
using Outfit = std::array<int, kEquipSlotCount>;
/// The bonuses of the sets that are complete.
Attributes setAttributes(const Outfit& outfit);
