/*
 * Rolls four attribute gains from a gold or a diamond die and trims them to the hero's cap; the
 * caller has to apply them.
 */
#include "engine_appl/items/Training.h"

#include <algorithm>

#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

/// What one roll may add, by the face of a six-sided die.
constexpr std::array<int8_t, 6> kGoldRolls{0, 0, 0, 1, 1, 2};
// Each face is equally useful to index, but only one of six gives nothing, against three for gold.
constexpr std::array<int8_t, 6> kDiamondRolls{0, 1, 2, 3, 4, 5};

}  // namespace

TrainingRoll rollTraining(bool withDiamonds) {
    TrainingRoll roll{};
    const auto& faces = withDiamonds ? kDiamondRolls : kGoldRolls;
    for (int8_t& delta : roll)
        delta = faces[static_cast<size_t>(Games::getRand(static_cast<int>(faces.size())))];
    const XPlayer* hero = g ? g->player.get() : nullptr;
    if (!hero) return roll;
    const int cap = hero->trainingCap();
    for (size_t r = 0; r < roll.size(); ++r) {
        const int current = hero->nStatPoint[r] + hero->nBaseStat[r];
        // With a count of 98 and a cap of 100, a roll of 5 becomes 2.
        const int delta = std::clamp(int{roll[r]}, -current, cap - current);
        roll[r] = static_cast<int8_t>(current >= cap ? 0 : delta);
    }
    return roll;
}
