#include "engine_appl/hero/PlayerResource.h"

#include <algorithm>

PlayerResource::PlayerResource(int max, double rate) {
    setResourceMaxQuantity(max);
    setResourceRegenerateRate(rate);
}

void PlayerResource::setResourceQuantity(int value) {
    quantity = std::clamp(value, 0, maxQuantity);
}

void PlayerResource::addResourceQuantity(int delta) {
    quantity += std::clamp(delta, -quantity, maxQuantity - quantity);
}

void PlayerResource::setResourceMaxQuantity(int max) {
    maxQuantity = std::max(max, 0);
}

void PlayerResource::addResourceMaxQuantity(int delta) {
    setResourceMaxQuantity(maxQuantity + delta);
}

void PlayerResource::setResourceMaxQuantityWithMultiple(double factor) {
    setResourceMaxQuantity(static_cast<int>(maxQuantity * factor));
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
