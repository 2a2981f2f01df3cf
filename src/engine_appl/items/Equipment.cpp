// Putting equipment on and taking it off, and what that does to the hero.
#include "engine_appl/items/Equipment.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

XPlayer* heroOrNull() {
    return g ? g->player.get() : nullptr;
}

bool isSlot(int slot) {
    return slot >= 0 && slot < kEquipSlotCount;
}

// Taking an item off undoes putting it on only if both calls see the same amounts, so an item must
// not be altered in its slot between them.
void addToHero(XPlayer& hero, const Attributes& amounts, int sign) {
    for (int kind = 0; kind < kAttributeKindCount; ++kind) {
        if (amounts[kind] != 0) hero.addAttribute(kind, sign * amounts[kind]);
    }
}

/// A smaller maximum takes the current value down with it.
void clampPools(XPlayer& hero) {
    hero.nIntData[id_hp] = std::min(hero.nIntData[id_hp], hero.nIntData[id_maxHp]);
    hero.nShortData[sd_mp] = std::min(hero.nShortData[sd_mp], hero.nShortData[sd_maxMp]);
}

/// Replaces the worn item of a slot, with the sets taken off before and put on again after.
std::optional<ItemRecord> replaceWorn(int slot, const ItemRecord* item) {
    XPlayer* hero = heroOrNull();
    if (!hero || !isSlot(slot)) return std::nullopt;
    std::optional<ItemRecord> old = wornItem(slot);
    // Must run while the old item is still in its slot, because the set bonuses are worked out
    // from the outfit worn at that moment. Once the slot is cleared, a set that it completed would
    // no longer be found and its bonus would stay on the hero.
    offloadItem(old ? old->it_id : -1, -1);
    if (old) changeItem(*old, kTakeOff);
    if (item) {
        changeItem(*item, kPutOn);
        showLook(slot, item->it_id);
    }
    // The slot now holds the new item, or nothing, so this adds the bonuses of the sets that the
    // new outfit completes.
    offloadItem(item ? item->it_id : -1, +1);
    // Waits for both halves: if the maximum HP goes from 500 to 400 and then to 520, the current
    // HP is compared with 520, not with the 400 in between.
    clampPools(*hero);
    return old;
}

}  // namespace

// A weapon, type 1, gives slot 0; a potion, type 9, gives 8, which `isSlot` turns down.
int slotOf(const ItemRecord& item) {
    return item.it_type - ITEM_SLOT_WEAPON;
}

std::optional<ItemRecord> wornItem(int slot) {
    const XPlayer* hero = heroOrNull();
    if (!hero || !isSlot(slot)) return std::nullopt;
    ItemRecord item = hero->equipItems[static_cast<size_t>(slot)];
    if (item.it_id <= 0) return std::nullopt;
    // Undoes the + 1 of `changeItem`, so row 0, stored as 1, comes back as 0. The result is a copy
    // and can be passed to `wear` or put into the bag.
    --item.it_id;
    return item;
}

Outfit wornOutfit() {
    Outfit rows;
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        const std::optional<ItemRecord> item = wornItem(slot);
        rows[static_cast<size_t>(slot)] = item ? item->it_id : -1;
    }
    return rows;
}

std::optional<ItemRecord> wear(const ItemRecord& item) {
    // A refusal looks the same to the caller as an empty slot, so callers that must tell them
    // apart check the item first.
    if (!item.isEquipment() || !isSlot(slotOf(item)) || item.it_id < 0) return std::nullopt;
    return replaceWorn(slotOf(item), &item);
}

std::optional<ItemRecord> takeOff(int slot) {
    return replaceWorn(slot, nullptr);
}

bool equipFromBag(int bagIndex) {
    XPlayer* hero = heroOrNull();
    if (!hero || !hasIndex(hero->bagItems, bagIndex)) return false;
    // A copy: the bag changes under the reference.
    const ItemRecord item = hero->bagItems[static_cast<size_t>(bagIndex)];
    // Checked before the erase, so a record that fits no slot stays in the bag.
    if (!item.isEquipment() || !isSlot(slotOf(item))) return false;
    hero->bagItems.erase(hero->bagItems.begin() + bagIndex);
    if (g->gamesData) g->gamesData->GoodsCounter(item.it_id, item.it_type, -1, false);
    if (std::optional<ItemRecord> old = wear(item)) {
        // The answer of the counter is not used: the old piece has already left its slot and has
        // to go into the bag.
        hero->bagItems.push_back(*old);
        if (g->gamesData) g->gamesData->GoodsCounter(old->it_id, old->it_type, 1, true);
    }
    return true;
}

// Covers one half of an item's attributes; those of its row and the sets come from `offloadItem`,
// so a caller needs both.
void changeItem(const ItemRecord& item, ChangeMode mode) {
    XPlayer* hero = heroOrNull();
    const int slot = slotOf(item);
    if (!hero || !isSlot(slot) || item.it_id < 0) return;
    ItemRecord& worn = hero->equipItems[static_cast<size_t>(slot)];
    int16_t& shown = hero->nShortData[static_cast<size_t>(sd_equip + slot)];
    switch (mode) {
        case kPutOn:
            worn = item;
            // Row 41 is stored as 42, since 0 marks an empty slot. The attributes below are taken
            // from `item`, which still has the plain row.
            worn.it_id = static_cast<int16_t>(item.it_id + 1);
            worn.it_category = ITEM_CATEGORY_EQUIP;
            worn.it_count = 1;
            shown = worn.it_id;
            addToHero(*hero, ownAttributes(item), +1);
            break;
        case kTakeOff:
            addToHero(*hero, ownAttributes(item), -1);
            worn = {};
            shown = 0;
            break;
    }
}

void offloadItem(int row, int sign) {
    XPlayer* hero = heroOrNull();
    if (!hero) return;
    addToHero(*hero, setAttributes(wornOutfit()), sign);
    // With row -1 only the set bonuses change, as when the slot was or becomes empty.
    if (row < 0) return;
    addToHero(*hero, baseAttributes(row), sign);
    // The HP column also counts as the hero's HP bonus.
    const int hpBonus = disp ? disp->nFurnishmentData.get(row, EQUIP_COL_HP) : 0;
    hero->nShortData[sd_hpBonus] = static_cast<int16_t>(hero->nShortData[sd_hpBonus] + sign * hpBonus);
}
