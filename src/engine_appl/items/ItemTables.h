#pragma once

#include <string>

#include "engine_appl/items/ItemRecord.h"

// What the tables say about an item. A record passed here holds its row as the bag does; `wornItem` gives a
// slot's record in that form.

constexpr int kItemTypeMaterial = 17;
constexpr int kItemTypeSouls = 18;

/// Parts of the icon frame that belong to no item.
enum ItemIcon { kIconSouls = 28, kIconGold = 29, kIconGoodsBag = 34 };

/// Equipment has icons of its own after those of goods, materials and pets: six a kind, one for each quality.
enum EquipmentKind {
    kGearSword,
    kGearStaff,
    kGearArmour,
    kGearGown,
    kGearPendant,
    kGearBoots,
    kGearBelt,
    kGearRing
};
constexpr int kFirstEquipmentIcon = 35;
constexpr int kIconQualities = 6;
constexpr int equipmentIcon(EquipmentKind kind, int quality) {
    return kFirstEquipmentIcon + kind * kIconQualities + quality;
}

/// A plain record of one item of a table row, without affixes.
ItemRecord itemOfRow(ItemCategory category, int row);
/// The row of an item in the table of its category.
int itemRow(const ItemRecord& item);
/// Every item on sale in a shop, in the order of the tables. A stack's icon is also in `it_icon`.
std::vector<ItemRecord> shopStock(int shopId);
/// The equipment slots whose pieces the hero's figure shows: the weapon, the armour and the amulet.
inline constexpr int kLookSlots = 3;
/// Dresses the hero's figure in the look of an equipment row worn in a slot; most slots show nothing.
void showLook(int slot, int row);

/// The name in the table, without the marks of enhancing and forging.
std::string itemBaseName(const ItemRecord& item);
std::string itemDescription(const ItemRecord& item);
/// 0 for materials and pet items.
int itemQuality(const ItemRecord& item);
/// The price of one, after the hero's discount.
int loadMoney(const ItemRecord& item, int rowOffset = 0);

/// The sockets of an equipment row that count.
int checkHole(int row);
/// Whether the hero's class, or its level, allows an equipment row.
bool OccupationLimit(int row);
bool LevelLimit(int row);

/// The goods rows that describe a gem and an enchantment.
int gemRow(int gem);
int enchantRow(int enchant);

const std::string& getAffixName(int affix);
int getAffixType(int affix);
/// The affixes of an item that have an effect.
int getAffixNum(const ItemRecord& item);
/// Gives a piece of equipment new random affixes, as its quality allows.
void rollAffixes(ItemRecord& item);

/// The colour of a quality or of an affix count; white beyond the table.
int getItemColor(int quality);
int NCiFang(int base, int n);
