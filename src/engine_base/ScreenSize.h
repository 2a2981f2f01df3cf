#pragma once

#include "platform/Geometry.h"

struct viewSize {
    platform::Size physicalSize;  ///< The device's surface at launch, in pixels.
    platform::Size scaledSize;    ///< The canvas chosen for it, from which the game derives its design sizes.
};

inline viewSize screenSize;
