#pragma once

#include "engine_base/Mova_Sprite.h"

namespace Ovin {

/// What to take from an animation file; see the constructor of `Mova_Sprite`.
struct AnimationChoice {
    std::span<const int> from = {};
    std::span<const int> to = {};
    int action = Mova_Sprite::kAll;
    int frame = Mova_Sprite::kAll;
    int mapId = -1;  ///< The world's current map, -1 without one.
};

/// The chosen actions of a ".cedS" asset; none when it is missing or damaged.
std::vector<Mova_Action> readAnimationFile(const std::string& fileName, const AnimationChoice& choice);

}  // namespace Ovin
