#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace platform {

/// A value that differs by up to `variance` either way from particle to particle.
struct Varied {
    float mean = 0;
    float variance = 0;
};

/// What a particle list describes. Times are seconds, angles degrees, colour channels 0 to 1.
struct Emitter {
    static constexpr int kMostParticles = 2000;

    int maxParticles = 0;
    /// Negative: for ever.
    float duration = -1;
    Point position;
    Point positionVariance;
    Point gravity;
    Varied life, angle, speed, radialAcceleration, tangentialAcceleration;
    Varied startSize, endSize, startSpin, endSpin;
    std::array<Varied, 4> startColor{}, endColor{};
    bool additive = false;
    /// Empty: a soft round dot.
    std::string textureFileName;

    /// Reads an XML property list; nothing when it is not one or its numbers are unusable.
    static std::optional<Emitter> parse(std::string_view xml);
};

}  // namespace platform
