/*
 * Answers questions about items from the data tables: it makes records of rows, lists what a shop
 * sells, and looks up names, prices, quality, requirements and affixes. The category of a record
 * picks an entry of `kCategories`, which names the table and its columns, and `itemRow` turns the
 * id into a row of that table. Tables are reached through `disp`, the hero and the class through
 * `g`; without `disp` the lookups give an empty or neutral result. `rollAffixes` changes the
 * record it is given and `showLook` the hero's pictures.
 */
#include "engine_appl/items/ItemTables.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/AffixColumns.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/resources/columns/MaterialColumns.h"
#include "engine_appl/resources/columns/PetItemColumns.h"
#include "engine_appl/world/Games.h"

namespace {

// Below the three gem fields of a record, so the third is not offered by `checkHole`.
constexpr int kMostSockets = 2;
/// A shop number past the width of the shop columns sells nothing.
constexpr int kShopCount = 32;

/// The rows of the picture substitution table that the item worn in a slot dresses.
struct LookRows {
    int slot = 0;
    int firstRow = 0;
    int rows = 0;
};
// Slot, first row, number of rows: slot 2 dresses rows 2 to 5. A slot that is not listed changes
// no picture.
constexpr std::array<LookRows, 3> kLookRows{{{0, 0, 1}, {1, 1, 1}, {2, 2, 4}}};
constexpr char kTextSeparator = '/';
enum TextPart { kNamePart = 0, kDescriptionPart = 1 };

/// By quality; an unknown quality is drawn white.
constexpr std::array<int, 6> kQualityColours{0xFFFFFF, 0x18FF00, 0x00DEFF, 0xFF00FC, 0xFF7E00, 0xFF0000};
constexpr int kUnknownQualityColour = 0xFFFFFF;

/// How each category finds its table and the columns that all of them have.
struct CategoryColumns {
    // A member pointer, so that this table can be a constant; it is joined with `disp` only when a
    // lookup is made.
    DataSet ResourceStore::*table;
    int text;
    int price;
    int quality;  ///< -1 where the table has none.
    int shop;
};

/// In the order in which a shop lists them.
constexpr std::array<CategoryColumns, 4> kCategories{{
    {&ResourceStore::nFurnishmentData, EQUIP_COL_TEXT, EQUIP_COL_PRICE, EQUIP_COL_QUALITY, EQUIP_COL_SHOP},
    {&ResourceStore::nPotionsData, GOODS_COL_TEXT, GOODS_COL_PRICE, GOODS_COL_QUALITY, GOODS_COL_SHOP},
    {&ResourceStore::nItemData, MATERIAL_COL_TEXT, MATERIAL_COL_PRICE, -1, MATERIAL_COL_SHOP},
    {&ResourceStore::nPetData, PET_ITEM_COL_TEXT, PET_ITEM_COL_PRICE, -1, PET_ITEM_COL_SHOP},
}};

// The category itself is the index, so `kCategories` has to keep the order of `ItemCategory`.
// Anything outside 0 to 3 gives null.
const CategoryColumns* columnsOf(int category) {
    return hasIndex(kCategories, category) ? &kCategories[static_cast<size_t>(category)] : nullptr;
}

// The offset between a material's id and its row. `itemOfRow` adds it and `itemRow` takes it off,
// so both need the same value for an id to lead back to its row.
int16_t goodsKindNum() {
    return g && g->player ? g->player->goodsKindNum : 0;
}

// A text with fewer parts than asked for gives an empty string, for instance when a row has a name
// but no description.
std::string textPart(const std::string& text, int part) {
    const Strings parts = Vekdisp::splitString(text, kTextSeparator);
    return hasIndex(parts, part) ? parts[static_cast<size_t>(part)] : std::string{};
}

std::string itemText(const ItemRecord& item, int part) {
    const CategoryColumns* columns = columnsOf(item.it_category);
    if (!disp || !columns) return {};
    return textPart((disp->*columns->table).text(itemRow(item), columns->text), part);
}

}  // namespace

ItemRecord itemOfRow(ItemCategory category, int row) {
    ItemRecord item;
    item.it_category = category;
    // `addItem` multiplies this by its own count, so a fresh record stands for exactly one item.
    item.it_count = 1;
    // Without tables only the category and the count are set; the id stays 0 whatever the row.
    if (!disp) return item;
    const auto cell = [row](const DataSet& table, int column) {
        return static_cast<int16_t>(table.get(row, column));
    };
    switch (category) {
        case ITEM_CATEGORY_EQUIP:
            item.it_id = static_cast<int16_t>(row);
            item.it_type = cell(disp->nFurnishmentData, EQUIP_COL_TYPE);
            item.it_icon = cell(disp->nFurnishmentData, EQUIP_COL_ICON);
            item.it_classMask = cell(disp->nFurnishmentData, EQUIP_COL_CLASS_MASK);
            item.it_needLevel = cell(disp->nFurnishmentData, EQUIP_COL_LEVEL);
            break;
        case ITEM_CATEGORY_GOODS:
            item.it_id = static_cast<int16_t>(row);
            item.it_type = cell(disp->nPotionsData, GOODS_COL_TYPE);
            item.it_goodsIcon = cell(disp->nPotionsData, GOODS_COL_ICON);
            break;
        case ITEM_CATEGORY_MATERIAL:
            // With 40 kinds of goods, material row 3 gets id 43, its position in the hero's shared
            // list of goods and materials.
            item.it_id = static_cast<int16_t>(goodsKindNum() + row);
            item.it_type = cell(disp->nItemData, MATERIAL_COL_TYPE);
            item.it_goodsIcon = cell(disp->nItemData, MATERIAL_COL_ICON);
            break;
        case ITEM_CATEGORY_PET:
            item.it_id = static_cast<int16_t>(row);
            item.it_type = cell(disp->nPetData, PET_ITEM_COL_TYPE);
            item.it_goodsIcon = cell(disp->nPetData, PET_ITEM_COL_ICON);
            break;
    }
    return item;
}

std::vector<ItemRecord> shopStock(int shopId) {
    std::vector<ItemRecord> stock;
    // The bound also keeps the shift below within the 32 bits of an int.
    if (!disp || shopId < 0 || shopId >= kShopCount) return stock;
    for (size_t category = 0; category < kCategories.size(); ++category) {
        const DataSet& table = disp->*kCategories[category].table;
        for (int row = 0; row < table.rows(); ++row) {
            // The shop column is a set of bits, one for each shop: shop 3 tests the value 8, and a
            // row with 9 is sold in shops 0 and 3.
            if ((table.get(row, kCategories[category].shop) & (1 << shopId)) == 0) continue;
            ItemRecord item = itemOfRow(static_cast<ItemCategory>(category), row);
            // List entries are drawn from `it_icon`, which `itemOfRow` fills only for equipment.
            if (!item.isEquipment()) item.it_icon = item.it_goodsIcon;
            stock.push_back(item);
        }
    }
    return stock;
}

void showLook(int slot, int row) {
    if (!disp || row < 0) return;
    const int look = disp->nFurnishmentData.get(row, EQUIP_COL_LOOK);
    const int heroClass = g ? g->heroClass : 0;
    for (const LookRows& rows : kLookRows) {
        if (rows.slot != slot) continue;
        for (int r = rows.firstRow; r < rows.firstRow + rows.rows; ++r) {
            // A piece without a look of its own leaves the hero's own: the looks are counted on the column in
            // force, so putting a class whose own look lies elsewhere on column 0 would let its pictures go.
            disp->replaceUI(r, look == 0 ? ResourceStore::baseLookColumn(heroClass, r) : look);
        }
    }
}

int itemRow(const ItemRecord& item) {
    return item.it_category == ITEM_CATEGORY_MATERIAL ? item.it_id - goodsKindNum() : item.it_id;
}

std::string itemBaseName(const ItemRecord& item) {
    return itemText(item, kNamePart);
}

std::string itemDescription(const ItemRecord& item) {
    return itemText(item, kDescriptionPart);
}

int itemQuality(const ItemRecord& item) {
    const CategoryColumns* columns = columnsOf(item.it_category);
    // Materials and pet items have no quality column and count as quality 0.
    if (!disp || !columns || columns->quality < 0) return 0;
    return (disp->*columns->table).get(itemRow(item), columns->quality);
}

int loadMoney(const ItemRecord& item, int rowOffset) {
    const CategoryColumns* columns = columnsOf(item.it_category);
    if (!disp || !columns) return 0;
    // The offset lets a caller price a neighbouring equipment row; for other categories it is
    // ignored.
    const int offset = item.isEquipment() ? rowOffset : 0;
    const int price = (disp->*columns->table).get(itemRow(item) + offset, columns->price);
    const float discount = g && g->player ? g->player->getTalentEffectValue(kTalentPrices) : 1.0f;
    // The fraction is dropped: 99 at a factor of 0.9 costs 89.
    return static_cast<int>(static_cast<float>(price) * discount);
}

int checkHole(int row) {
    return disp ? std::min(disp->nFurnishmentData.get(row, EQUIP_COL_SOCKETS), kMostSockets) : 0;
}

// True means that the class may use the row, not that it is barred. A mask of 6 admits classes 1
// and 2.
bool OccupationLimit(int row) {
    // Stopping at 30 keeps the shifted bit clear of the sign bit.
    if (!disp || !g || g->heroClass < 0 || g->heroClass >= 31) return false;
    return (disp->nFurnishmentData.get(row, EQUIP_COL_CLASS_MASK) & (1 << g->heroClass)) != 0;
}

// True when the hero's level is high enough; a level equal to the requirement passes.
bool LevelLimit(int row) {
    if (!disp || !g || !g->player) return false;
    return g->player->nShortData[sd_level] >= disp->nFurnishmentData.get(row, EQUIP_COL_LEVEL);
}

// Numbers count from 1, so gem 1 lies at `gemRowBase` itself. 0 would give the row before it, so
// callers must rule it out first.
int gemRow(int gem) {
    return XPlayer::gemRowBase + gem - 1;
}

int enchantRow(int enchant) {
    return XPlayer::enchantRowBase + enchant - 1;
}

// Returns a reference, so the empty answer has to be a static object that outlives the call.
const std::string& getAffixName(int affix) {
    static const std::string none;
    return disp ? disp->nAffixData.text(affix, AFFIX_COL_NAME) : none;
}

int getAffixType(int affix) {
    return disp ? disp->nAffixData.get(affix, AFFIX_COL_KIND) : 0;
}

// Only a slot with both an id and a value above 0 counts: ids 5, 7, 0, 0 with values 3, 0, 0, 0
// give 1. Types from 9 up are not equipment and give 0.
int getAffixNum(const ItemRecord& item) {
    if (item.it_type > ITEM_HP_POTION - 1) return 0;
    int count = 0;
    for (int k = 0; k < ItemRecord::kAffixCount; ++k) {
        if (item.it_affixId[static_cast<size_t>(k)] > 0 && item.it_affixValue[static_cast<size_t>(k)] > 0)
            ++count;
    }
    return count;
}

void rollAffixes(ItemRecord& item) {
    // Cleared first, so a new roll leaves nothing of the old one, and without tables the item ends
    // up with no affixes.
    item.it_affixId = {};
    item.it_affixValue = {};
    if (!disp) return;
    const int row = itemRow(item);
    const int count = Games::getAffixNum(disp->nFurnishmentData.get(row, EQUIP_COL_QUALITY));
    item.it_affixId = Games::getTempAffix(count, disp->nFurnishmentData.text(row, EQUIP_COL_AFFIX));
    for (size_t k = 0; k < item.it_affixId.size(); ++k) {
        const int affix = item.it_affixId[k];
        if (affix < 1) continue;
        const int low = disp->nAffixData.get(affix, AFFIX_COL_LOW);
        const int high = disp->nAffixData.get(affix, AFFIX_COL_HIGH);
        // The bounds may stand in either order: 5 and 8, or 8 and 5, both ask `getRand` for 4 and
        // add the result to 5. The + 1 is there so that equal bounds ask for 1 and not 0.
        item.it_affixValue[k] =
            static_cast<int16_t>(std::min(low, high) + Games::getRand(std::abs(high - low) + 1));
    }
}

int getItemColor(int quality) {
    return hasIndex(kQualityColours, quality) ? kQualityColours[static_cast<size_t>(quality)]
                                              : kUnknownQualityColour;
}

// `base` to the power of `n`: 2 and 3 give 8, and an `n` of 0 or less gives 1. The caller has to
// keep the result within an int.
int NCiFang(int base, int n) {
    int power = 1;
    for (int i = 0; i < n; ++i) power *= base;
    return power;
}
