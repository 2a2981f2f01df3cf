#pragma once

#include <optional>

#include "engine_appl/items/Attributes.h"

// Wearing equipment. The hero's attributes are at all times its own plus those of what it wears.

/// The slot that equipment of the item's type is worn in; outside the slots for anything else.
int slotOf(const ItemRecord& item);
/// The item in a slot, with its row as the bag would hold it.
std::optional<ItemRecord> wornItem(int slot);
Outfit wornOutfit();

/// Puts an item that is in none of the hero's lists into the slot of its type, with its look, and returns the
/// item that was there. This is also how a worn item is altered: wear the altered copy.
std::optional<ItemRecord> wear(const ItemRecord& item);
/// Takes the item off its slot and returns it; nothing when the slot is empty.
std::optional<ItemRecord> takeOff(int slot);
/// Swaps the record at a position of the bag with the item worn in its slot. Checks neither class nor level.
/// False when there is no such record or it is no equipment.
bool equipFromBag(int bagIndex);

// The two halves of `wear`.
enum ChangeMode { kPutOn = 0, kTakeOff = 1 };
/// Adds or removes what the item itself adds to its row; putting on also fills the slot.
void changeItem(const ItemRecord& item, ChangeMode mode);
/// Adds (+1) or removes (-1) the attributes of a row, if any, and the bonuses of the sets worn now.
void offloadItem(int row, int sign);
