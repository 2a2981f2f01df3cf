#pragma once

#include <string>

#include "engine_appl/items/ItemRecord.h"

/// The name with the enhance level and the forge bonus in front.
std::string itemFullName(const ItemRecord& item);
/// The names of the affixes, run together.
std::string affixNames(const ItemRecord& item);
/// The lines that list the attributes of a piece of equipment; empty for other items.
std::string getItemProperty(const ItemRecord& item);
/// One line for each socket, with what its gem gives.
std::string socketLines(const ItemRecord& item);
/// A new line on the number of affixes that an item of this quality may roll.
std::string affixChanceLine(int quality);
