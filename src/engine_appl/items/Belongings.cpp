// Items entering and leaving the hero's lists, and the moves to and from the warehouse.
#include "engine_appl/items/Belongings.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

/// A sale brings this fraction of the price back.
constexpr int kSaleDivisor = 50;

XPlayer* heroOrNull() {
    return g ? g->player.get() : nullptr;
}

bool isPetItem(const ItemRecord& item) {
    return item.it_category == ITEM_CATEGORY_PET;
}

/// The hero's stack of a stackable item, or null.
ItemRecord* stackOf(const ItemRecord& item) {
    XPlayer* hero = heroOrNull();
    // Null has several causes here (no hero, equipment, an id outside the list), so callers have
    // to tell them apart themselves where it matters.
    if (!hero || item.isEquipment()) return nullptr;
    // Goods and materials share one list with the id as position; material ids start at
    // `goodsKindNum`, which keeps the two apart.
    std::vector<ItemRecord>& stacks = isPetItem(item) ? hero->petItems : hero->goodsItems;
    return hasIndex(stacks, item.it_id) ? &stacks[static_cast<size_t>(item.it_id)] : nullptr;
}

int stackCap(const ItemRecord& item) {
    return isPetItem(item) ? kMaxStack : kMaxBoughtStack;
}

/// Asks the bag's slot counter; without loot data there is no counter and no limit.
bool countSlot(int id, int kind, int delta, bool force = false) {
    return !g || !g->gamesData || g->gamesData->GoodsCounter(id, kind, delta, force);
}

// Adds all or nothing. A record of 5 with `count` 3 adds 15; on 990 held goods that makes 1005,
// over 999, so the stack stays at 990.
AddResult addStack(const ItemRecord& item, int count) {
    ItemRecord* stack = stackOf(item);
    const int added = item.it_count * count;
    if (!stack || added < 0) return AddResult::StackFull;
    // Tested before the slot counter is asked, so that a stack refused for its size has not been
    // counted in the bag.
    if (stack->it_count + added > stackCap(item)) return AddResult::StackFull;
    // Pet items take no room in the bag.
    if (!isPetItem(item) && added > 0 && !countSlot(item.it_id, item.it_type, 1)) return AddResult::BagFull;
    // Kept aside because the record is rebuilt from the item: a stack not used before is all
    // zeroes and has no category, type or icon yet.
    const int16_t held = stack->it_count;
    *stack = {};
    stack->it_id = item.it_id;
    stack->it_category = item.it_category;
    stack->it_count = static_cast<int16_t>(held + added);
    stack->it_type = item.it_type;
    stack->it_goodsIcon = static_cast<int16_t>(item.icon());
    return AddResult::Added;
}

// Needs a hero, which `addItem` has checked. Adds one piece per call, whatever count `addItem` was
// given.
AddResult addEquipment(const ItemRecord& item) {
    XPlayer& hero = *heroOrNull();
    // The record limit comes first: when it refuses, the short circuit leaves the slot counter
    // untouched.
    if (static_cast<int>(hero.bagItems.size()) >= XPlayer::kMostBagRecords ||
        !countSlot(item.it_id, ITEM_SLOT_WEAPON, 1))
        return AddResult::BagFull;
    ItemRecord piece = item;
    piece.it_category = ITEM_CATEGORY_EQUIP;
    piece.it_count = 1;
    // The stored form of equipment has no goods icon, so 0 is also what the piece reads back as
    // after loading.
    piece.it_goodsIcon = 0;
    rollAffixes(piece);
    hero.bagItems.push_back(piece);
    return AddResult::Added;
}

}  // namespace

AddResult addItem(const ItemRecord& item, int count) {
    if (!heroOrNull()) return AddResult::BagFull;
    return item.isEquipment() ? addEquipment(item) : addStack(item, count);
}

void deleteItem(const ItemRecord& item, int delta) {
    XPlayer* hero = heroOrNull();
    if (!hero) return;
    if (!item.isEquipment()) {
        ItemRecord* stack = stackOf(item);
        // Taking from an empty stack ends here, before the counter could release a slot for it.
        if (!stack || (delta < 0 && stack->it_count < 1)) return;
        if (!isPetItem(item)) countSlot(item.it_id, item.it_type, delta);
        // Taking 5 from a stack of 3 leaves 0, not -2.
        stack->it_count = static_cast<int16_t>(std::max(stack->it_count + delta, 0));
        return;
    }
    // Only this very record: a twin of the same row may carry other affixes.
    const auto held = std::ranges::find(hero->bagItems, item);
    // When no equal record is in the bag, neither the bag nor the counter changes.
    if (held == hero->bagItems.end()) return;
    hero->bagItems.erase(held);
    countSlot(item.it_id, item.it_type, -1);
}

int ownedCount(const ItemRecord& item) {
    if (const ItemRecord* stack = stackOf(item)) return stack->it_count;
    const XPlayer* hero = heroOrNull();
    if (!hero || !item.isEquipment()) return 0;
    // Counts fully equal records, so two pieces of one row with different affixes count
    // separately.
    return static_cast<int>(std::ranges::count(hero->bagItems, item));
}

int stackRoom(const ItemRecord& item) {
    if (item.isEquipment()) return 1;
    // 40 pet items leave room for 59; a stack already above its cap gives 0 rather than a negative
    // room.
    return stackOf(item) ? std::max(stackCap(item) - ownedCount(item), 0) : 0;
}

int equipmentRoom() {
    const XPlayer* hero = heroOrNull();
    if (!hero) return 0;
    const int records = XPlayer::kMostBagRecords - static_cast<int>(hero->bagItems.size());
    // Without loot data the bag's slots are not counted.
    const int slots = g->gamesData ? hero->bagCapacity - hero->bagSlotsUsed : records;
    return std::max(std::min(records, slots), 0);
}

int salePrice(const ItemRecord& item) {
    const int count = item.isEquipment() ? 1 : ownedCount(item);
    // The division comes before the multiplication: ten items priced 120 bring 2 each, 20
    // together, and a price below 50 brings nothing.
    return loadMoney(item) / kSaleDivisor * count;
}

void sellWhole(const ItemRecord& item) {
    if (!heroOrNull() || ownedCount(item) < 1) return;
    // Worked out before the deletion, since the price of a stack depends on the count still owned.
    // The sum is 64 bits wide so that it cannot overflow before it is cut to `kMaxCurrency`.
    const int64_t gold = int64_t{g->nMoney} + salePrice(item);
    deleteItem(item, item.isEquipment() ? -1 : -ownedCount(item));
    g->nMoney = static_cast<int>(std::min<int64_t>(gold, kMaxCurrency));
}

bool WareHouseSave(int bagIndex) {
    XPlayer* hero = heroOrNull();
    if (!hero || !hasIndex(hero->bagItems, bagIndex)) return false;
    // A copy, because erasing the record would leave a reference pointing at another one or past
    // the end.
    const ItemRecord item = hero->bagItems[static_cast<size_t>(bagIndex)];
    hero->bagItems.erase(hero->bagItems.begin() + bagIndex);
    countSlot(item.it_id, item.it_type, -1);
    g->warehouse.push_back(item);
    if (disp) disp->AutoSave(false);
    return true;
}

bool WareHouseLoad(int storeIndex) {
    XPlayer* hero = heroOrNull();
    if (!hero || !hasIndex(g->warehouse, storeIndex)) return false;
    const ItemRecord item = g->warehouse[static_cast<size_t>(storeIndex)];
    // Both limits are checked before the warehouse is touched, so a refused record stays where it
    // is. The record goes back as it was, without the new affixes that `addItem` would roll.
    if (static_cast<int>(hero->bagItems.size()) >= XPlayer::kMostBagRecords ||
        !countSlot(item.it_id, item.it_type, 1))
        return false;
    g->warehouse.erase(g->warehouse.begin() + storeIndex);
    hero->bagItems.push_back(item);
    if (disp) disp->AutoSave(false);
    return true;
}
