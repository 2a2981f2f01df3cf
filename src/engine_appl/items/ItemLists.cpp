/*
 * Builds the lists that a screen shows for a shop, the bag, the forge or the pet items.
 * `getSetTempGoods` empties all lists and fills those of the requested kind from the tables, the
 * hero and the warehouse; `getTotalGoods` and `entryAt` then read the result. The entries are
 * copies, so they go stale when the hero's lists change and have to be built again. The way back
 * to the source is the id for a stack, `bagIndexOf` for equipment and `combineIds` for a recipe.
 */
#include "engine_appl/items/ItemLists.h"

#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/world/Games.h"

namespace {

/// A list entry of a stack, which has its icon where equipment has it.
ItemRecord stackEntry(const ItemRecord& stack, int index) {
    ItemRecord entry;
    // The position in the hero's list serves as the id, the same index by which stacks are found
    // elsewhere.
    entry.it_id = static_cast<int16_t>(index);
    entry.it_category = stack.it_category;
    entry.it_count = stack.it_count;
    entry.it_type = stack.it_type;
    entry.it_goodsIcon = stack.it_goodsIcon;
    entry.it_icon = stack.it_goodsIcon;
    return entry;
}

void addOwnedStacks(std::vector<ItemRecord>& list, const std::vector<ItemRecord>& stacks) {
    for (size_t i = 0; i < stacks.size(); ++i) {
        if (stacks[i].it_count >= 1) list.push_back(stackEntry(stacks[i], static_cast<int>(i)));
    }
}

/// Whether a record of the bag or the warehouse belongs to a view of the bag.
bool inView(const ItemRecord& item, int view) {
    // View 0 shows type 1, the weapons.
    return view == kBagViewAll || (item.it_type - 1 == view && item.it_count >= 1);
}

}  // namespace

void ItemLists::getSetTempGoods(TempGoodsKind kind, int sub) {
    listedSub = sub;
    // Cleared before the hero is looked up, so that without a hero the lists are empty rather than
    // left from the last call.
    tempGoods.clear();
    bagIndexOf.clear();
    combineIds.clear();
    tempMaterials.clear();
    tempBagGoods.clear();
    tempStoreGoods.clear();
    const XPlayer* hero = g ? g->player.get() : nullptr;
    if (!hero) return;

    switch (kind) {
        case TEMP_GOODS_SHOP: tempGoods = shopStock(g->shopArg); break;
        case TEMP_GOODS_BAG:
            for (size_t i = 0; i < hero->bagItems.size(); ++i) {
                const ItemRecord& item = hero->bagItems[i];
                if (!inView(item, sub)) continue;
                tempGoods.push_back(item);
                tempBagGoods.push_back(item);
                bagIndexOf.push_back(static_cast<int16_t>(i));
            }
            // Stacks go in after all the equipment. That keeps entry i of `bagIndexOf` in step
            // with entry i of `tempGoods`; an index past the end of `bagIndexOf` is a stack.
            if (sub >= kBagViewGoods) addOwnedStacks(tempGoods, hero->goodsItems);
            if (sub == kBagViewAll) addOwnedStacks(tempGoods, hero->petItems);
            addOwnedStacks(tempMaterials, hero->goodsItems);
            for (const ItemRecord& item : g->warehouse) {
                if (inView(item, sub)) tempStoreGoods.push_back(item);
            }
            break;
        case TEMP_GOODS_COMBINE:
            for (size_t r = 0; r < hero->combineRecipes.size(); ++r) {
                const RecipeRecord& recipe = hero->combineRecipes[r];
                if (recipe.resultKind == kRecipeNothing || recipeCategory(recipe) != sub) continue;
                // Filled in step with `tempGoods`: if only recipes 2 and 5 match, entry 1 of the
                // list leads to recipe 5.
                combineIds.push_back(static_cast<int16_t>(r));
                tempGoods.push_back(recipeResult(recipe));
            }
            break;
        case TEMP_GOODS_PET: addOwnedStacks(tempGoods, hero->petItems); break;
    }
}

int ItemLists::getTotalGoods(List list) const {
    switch (list) {
        case kMainList: return static_cast<int>(tempGoods.size());
        case kBagList: return static_cast<int>(tempBagGoods.size());
        case kStoreList: return static_cast<int>(tempStoreGoods.size());
    }
    return 0;
}

const ItemRecord* ItemLists::entryAt(int index) const {
    return hasIndex(tempGoods, index) ? &tempGoods[static_cast<size_t>(index)] : nullptr;
}
