// The world's part of the HUD: the joystick, whose knob follows the finger that holds it.

#include "engine_appl/display/DrawOptions.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

/// The joystick's parts among the HUD's pieces.
constexpr int kJoystickFrame = 1;
constexpr int kJoystickBasePart = 24;
constexpr int kKnobRestPart = 10;
constexpr int kKnobHeldPart = 11;

}  // namespace

void Games::drawyaogan(Ovin::Graphics& gfx, int x, int y) {
    if (disp == nullptr) return;
    DrawOptions options;
    options.clip = screenRect;
    disp->drawUI(gfx, disp->uiSet2, x, y, kJoystickFrame, kJoystickBasePart, options);
    const bool resting = !player || player->touchKey == XPlayer::kJoystickFree || player->joypadLock;
    const Point knob = resting ? Point{x, y} : Point{disp->moveTargetX, disp->moveTargetY};
    disp->drawUI(gfx, disp->uiSet2, knob.x, knob.y, kJoystickFrame, resting ? kKnobRestPart : kKnobHeldPart,
                 options);
}
