#pragma once

#include <cstdint>
#include <vector>

#include "engine_appl/items/ItemRecord.h"

enum TempGoodsKind { TEMP_GOODS_SHOP = 1, TEMP_GOODS_BAG = 2, TEMP_GOODS_COMBINE = 3, TEMP_GOODS_PET = 4 };

/// Views of the bag. Those below `kBagViewGoods` list the equipment of that slot.
constexpr int kBagViewGoods = 5;
constexpr int kBagViewAll = 10;

/// A screen's working copies of the items it lists. Every entry has its icon in `it_icon`.
struct ItemLists {
    enum List { kMainList, kBagList, kStoreList };

    /// Rebuilds the lists; `sub` is the view of the bag or the category of the forge.
    void getSetTempGoods(TempGoodsKind kind, int sub = 0);
    int getTotalGoods(List list = kMainList) const;
    /// Null outside the main list.
    const ItemRecord* entryAt(int index) const;

    std::vector<ItemRecord> tempGoods;
    std::vector<int16_t> bagIndexOf;        ///< Where each piece of equipment of `tempGoods` lies in the bag.
    std::vector<int16_t> combineIds;        ///< The recipe of each entry of `tempGoods`.
    std::vector<ItemRecord> tempMaterials;  ///< Every kind of goods and material that the hero owns.
    std::vector<ItemRecord> tempBagGoods;
    std::vector<ItemRecord> tempStoreGoods;
    int listedSub = 0;  ///< The view or category that the lists were last built for.
};
