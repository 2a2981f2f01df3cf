#include "engine_appl/hero/PlayerResource.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

/// A maximum worked out in double: 0 when not above 0 (NaN included), the top of int when beyond it,
/// otherwise cut toward zero.
int maximumFrom(double value) {
    constexpr double kBeyondInt = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
    if (!(value > 0)) return 0;
    if (value >= kBeyondInt) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

PlayerResource::PlayerResource(int max, double rate) {
    setResourceMaxQuantity(max);
    setResourceRegenerateRate(rate);
}

void PlayerResource::setResourceQuantity(int value) {
    quantity = std::clamp(value, 0, maxQuantity);
}

void PlayerResource::addResourceQuantity(int delta) {
    // The sum of two ints is exact in 64 bits; the clamp brings it back into int.
    quantity = static_cast<int>(std::clamp<int64_t>(int64_t{quantity} + delta, 0, maxQuantity));
}

void PlayerResource::setResourceMaxQuantity(int max) {
    maxQuantity = std::max(max, 0);
}

void PlayerResource::addResourceMaxQuantity(int delta) {
    // Every sum of two ints is exact in double.
    maxQuantity = maximumFrom(static_cast<double>(maxQuantity) + delta);
}

void PlayerResource::setResourceMaxQuantityWithMultiple(double factor) {
    maxQuantity = maximumFrom(maxQuantity * factor);
}

bool PlayerResource::setResourceRegenerateRate(double rate) {
    regenerateRate = rate > 0 ? rate : 0;
    return regenerateRate > 0;
}

bool PlayerResource::addResourceRegenerateRate(double delta) {
    return setResourceRegenerateRate(regenerateRate + delta);
}

bool PlayerResource::setResourceRegenerateRateWithMultiple(double factor) {
    return setResourceRegenerateRate(regenerateRate * factor);
}
