#pragma once

#include <array>
#include <optional>

#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/resources/Geometry.h"

class Vekdisp;

// Where the in-play HUD's controls lie. Every control is a part of frame 0 of `uiSet2`, and the frame is laid
// at a corner of the screen, so its parts follow the design size. The HUD draws the controls from this
// table and the hero's input reads the same rectangles, so a button is always where it is touched.

constexpr int kHudFrame = 0;

/// Parts of the HUD frame.
enum HudPart : int {
    kHudPartSkill1 = 3,
    kHudPartSkill2 = 4,
    kHudPartSkill3 = 5,
    kHudPartAttack = 6,
    kHudPartJoystick = 7,
    kHudPartMenu = 12,
    kHudPartTown = 16,
    kHudPartAttack2 = 21,
    kHudPartLuckyDraw = 22,
};

/// Where the HUD frame is laid for a control.
enum class HudAnchor {
    BottomRight,  ///< The buttons under the right thumb.
    TopRight,     ///< The menu buttons.
    BottomLeft,   ///< The joystick.
    TownButton,   ///< The return-town button, a little in from the top-left corner.
};

/// A button: a rectangle around its part's position, and the key that a touch inside it gives.
struct HudButton {
    int part = 0;
    HudAnchor anchor = HudAnchor::BottomRight;
    Extent size;
    int key = KEY_NONE;
};

/// The buttons that `XPlayer::isInUI` answers, in the order in which they are tried.
inline constexpr std::array<HudButton, 7> kHudButtons{{
    {kHudPartSkill1, HudAnchor::BottomRight, {100, 100}, KEY_SKILL1},
    {kHudPartSkill2, HudAnchor::BottomRight, {100, 100}, KEY_SKILL2},
    {kHudPartSkill3, HudAnchor::BottomRight, {100, 100}, KEY_SKILL3},
    {kHudPartAttack, HudAnchor::BottomRight, {112, 112}, KEY_ATTACK},
    {kHudPartAttack2, HudAnchor::BottomRight, {100, 100}, KEY_ATTACK2},
    {kHudPartMenu, HudAnchor::TopRight, {70, 70}, KEY_MENU_STATUS},
    {kHudPartLuckyDraw, HudAnchor::TopRight, {80, 60}, KEY_LUCKY_DRAW},
}};

/// The return-town button, which only the hero's input step lays out, and only while it is shown.
inline constexpr HudButton kTownButton{kHudPartTown, HudAnchor::TownButton, {70, 70}, KEY_TOWN};

/// The skill buttons by slot, 0 to 2.
inline constexpr std::array<int, 3> kSkillButtonParts{kHudPartSkill1, kHudPartSkill2, kHudPartSkill3};

/// The top-left corner of a skill or attack button's picture lies this far up and left of its part.
constexpr int kButtonCornerInset = 27;

/// A finger this far from the joystick's centre, or farther, steers nothing.
constexpr int kJoystickRadius = 400;

/// The point at which the HUD frame is laid for an anchor.
Point hudOrigin(const Vekdisp& display, HudAnchor anchor);
/// The position of a part of the HUD frame laid at an anchor; nothing when the frame has no such part.
std::optional<Point> hudPartPosition(const Vekdisp& display, int part, HudAnchor anchor);
/// The touch area of a button; nothing when its part is missing.
std::optional<Rect> hudButtonRect(const Vekdisp& display, const HudButton& button);
/// The button of a key, or null.
const HudButton* hudButtonOfKey(int key);
/// The joystick's centre.
std::optional<Point> joystickCentre(const Vekdisp& display);
/// Where a skill button of slot 0 to 2 lies; nothing for another slot.
std::optional<Point> skillButtonPosition(const Vekdisp& display, int slot);
