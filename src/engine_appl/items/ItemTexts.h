#pragma once

#include <string>

#include "engine_appl/items/ItemRecord.h"

// What the screens write about an item. A record passed here holds its row as the bag does.

/// The name with the enhance level and the forge bonus in front.
std::string itemFullName(const ItemRecord& item);
/// The description; outstanding equipment has one of its own.
std::string itemInfo(const ItemRecord& item);
/// The lines that list the attributes of a piece of equipment; empty for other items.
std::string getItemProperty(const ItemRecord& item);
/// What a quality of equipment promises of the affixes that a new piece rolls.
std::string affixHint(int quality);
