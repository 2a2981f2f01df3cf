#pragma once

#include <array>

#include "engine_appl/items/ItemRecord.h"

enum ComparedValue {
    kCompareMaxHp,
    kCompareMaxMp,
    kCompareAttack,
    kCompareDefence,
    kCompareCrit,
    kCompareDodge,
    kCompareArmorBreak,
    kCompareStun,
    kCompareFreeze,
    kCompareDot,
    kCompareLifeSteal,
    kCompareSlow,
    kCompareTreasure,
    kComparedValueCount,
};
using Comparison = std::array<int, kComparedValueCount>;

/// How the hero's values would change if the item replaced the one worn in its slot.
Comparison compareWithWorn(const ItemRecord& item);
