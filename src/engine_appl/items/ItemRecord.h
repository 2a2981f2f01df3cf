#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// Which table an item's id refers to.
enum ItemCategory : int16_t {
    ITEM_CATEGORY_EQUIP = 0,
    ITEM_CATEGORY_GOODS = 1,
    ITEM_CATEGORY_MATERIAL = 2,
    ITEM_CATEGORY_PET = 3,
};

/// Types 1 to 8 are equipment, worn in slot type - 1; the others stack.
enum ItemType : int16_t {
    ITEM_SLOT_WEAPON = 1,
    ITEM_HP_POTION = 9,
    ITEM_MP_POTION = 10,
    ITEM_GEM = 11,
    ITEM_ENCHANT_SCROLL = 12,
    ITEM_REFINE = 13,
    ITEM_GIFT_BOX = 14,
    ITEM_RETURN_SCROLL = 15,
};

/// What a grant or a piece of loot is. For gold and souls the id is the amount.
enum ObjType : int16_t {
    OBJ_EQUIP = 0,
    OBJ_MONEY = 4,
    OBJ_MATERIAL = 5,
    OBJ_GOODS = 6,
    OBJ_PETITEM = 7,
    OBJ_SOUL = 8,
};

constexpr int kEquipSlotCount = 8;
constexpr int kMaxStack = 99;
constexpr int kMaxCurrency = 99'999'999;

/// One owned item: a piece of equipment, or a stack of goods, materials or pet items. Save files hold
/// equipment as 21 shorts and a stack as 5.
struct ItemRecord {
    static constexpr int kEquipmentLength = 21;
    static constexpr int kStackLength = 5;
    static constexpr int kSocketCount = 3;
    static constexpr int kAffixCount = 4;

    /// The table row; row + 1 in an equipment slot (0 = empty); goodsKindNum + row for a material.
    int16_t it_id = 0;
    int16_t it_category = ITEM_CATEGORY_EQUIP;
    int16_t it_count = 0;
    int16_t it_type = 0;

    // Stacks only.
    int16_t it_goodsIcon = 0;

    // Equipment only.
    int16_t it_enchant = 0;
    std::array<int16_t, kSocketCount> it_gem{};
    int16_t it_enhance = 0;
    int16_t it_bonus = 0;
    int16_t it_icon = 0;
    int16_t it_classMask = 0;
    int16_t it_needLevel = 0;
    std::array<int16_t, kAffixCount> it_affixId{};
    std::array<int16_t, kAffixCount> it_affixValue{};

    bool operator==(const ItemRecord&) const = default;

    bool isEquipment() const { return it_category == ITEM_CATEGORY_EQUIP; }
    int icon() const { return isEquipment() ? it_icon : it_goodsIcon; }

    /// The stored forms. The list a record lives in decides which one: an unused stack is all zeroes.
    std::vector<int16_t> storedAsEquipment() const;
    std::vector<int16_t> storedAsStack() const;
    /// Reads either form, told apart by its length; missing fields are 0 and surplus ones are dropped.
    static ItemRecord fromStored(std::span<const int16_t> fields);
};

/// What the forge knows of one recipe and its result. Saved as 7 shorts.
struct RecipeRecord {
    static constexpr int kLength = 7;

    int16_t resultKind = 0;  ///< 0 = no recipe, 1 equipment, 2 material, 3 goods
    int16_t resultId = 0;
    int16_t forgeLevel = 0;
    int16_t type = 0;
    int16_t icon = 0;
    int16_t classMask = 0;
    int16_t needLevel = 0;

    bool operator==(const RecipeRecord&) const = default;

    std::vector<int16_t> stored() const;
    static RecipeRecord fromStored(std::span<const int16_t> fields);
};
