#pragma once

#include <array>
#include <cstdint>

#include "engine_appl/resources/Geometry.h"

enum Direction : int8_t {
    DIR_DOWN,
    DIR_RIGHT,
    DIR_UP,
    DIR_LEFT,
    DIR_DOWN_RIGHT,
    DIR_UP_RIGHT,
    DIR_UP_LEFT,
    DIR_DOWN_LEFT,
};

inline constexpr std::array<Point, 8> kDirectionSteps{
    {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};

/// The step of one cell in a direction; no step for a number that is not a direction.
constexpr Point directionStep(int direction) {
    const bool valid = direction >= 0 && direction < static_cast<int>(kDirectionSteps.size());
    return valid ? kDirectionSteps[direction] : Point{};
}
