#pragma once

#include <array>
#include <cstdint>

#include "engine_appl/screens/ScreenId.h"

class Mova_Sprite;

/// What the screens keep from one visit to the next, and share with the rest of the game.
struct ScreenMemory {
    ScreenId nDrawClass = SCREEN_NONE;     ///< The open screen.
    ScreenId nSubDrawClass = SCREEN_NONE;  ///< The screen that a screen opened from the HUD replaced.
    int8_t nUIStatus = 0;                  ///< The page inside it.
    int8_t nUIOldStatus = 0;
    int8_t nUILayer = 0;                  ///< Of a screen with two layers: 0 the outer list, 1 the details.
    bool isJieRenWu = false;              ///< A quest offer is pending.
    Mova_Sprite* playerSprite = nullptr;  ///< The hero's figure on a menu; the UI container owns it.
    std::array<int, 3> tipMarkTick{};     ///< The clocks of the tab row's attention marks.

    // The inventory's previous taps; tapping the same place again opens the pop-up.
    int lastTappedBagIndex = -1;
    int lastTappedSlot = -1;
};
