#pragma once

#include "engine_appl/items/ItemRecord.h"

// Items entering and leaving the hero's lists. All of these keep the count of bag slots true.

/// The most that buying and forging may pile up in a stack of goods or materials.
constexpr int kMaxBoughtStack = 999;

enum class AddResult { Added, BagFull, StackFull };

/// Adds `count` times a stack, or one piece of equipment with new affixes. A refusal changes nothing.
AddResult addItem(const ItemRecord& item, int count);
/// Changes the count of the item's stack, never below 0; of equipment, removes the bag record equal to it.
void deleteItem(const ItemRecord& item, int delta);
/// How many of a stackable item the hero has, and how many more fit.
int ownedCount(const ItemRecord& item);
int stackRoom(const ItemRecord& item);
/// How many more pieces of equipment the bag takes.
int equipmentRoom();

/// What the whole of an entry sells for.
int salePrice(const ItemRecord& item);
void sellWhole(const ItemRecord& item);

/// Move the record at a position of the bag to the warehouse, or back, and save. False when nothing moved.
bool WareHouseSave(int bagIndex);
bool WareHouseLoad(int storeIndex);
