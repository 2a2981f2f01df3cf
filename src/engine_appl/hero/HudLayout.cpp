/*
 * Lays the HUD frame at the corner an anchor names and asks the display where a part falls; button
 * rectangles, the joystick's centre and skill slots all build on that lookup, so its empty result
 * passes through to their callers.
 */
#include "engine_appl/hero/HudLayout.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"

namespace {

/// The return-town button's frame is laid this far in from the left edge.
constexpr int kTownOriginX = 60;

}  // namespace

Point hudOrigin(const Vekdisp& display, HudAnchor anchor) {
    switch (anchor) {
        case HudAnchor::BottomRight: return {display.decWidth, display.decHeight};
        case HudAnchor::TopRight: return {display.decWidth, 0};
        case HudAnchor::BottomLeft: return {0, display.decHeight};
        case HudAnchor::TownButton: return {kTownOriginX, 0};
    }
    return {};
}

std::optional<Point> hudPartPosition(const Vekdisp& display, int part, HudAnchor anchor) {
    const Point origin = hudOrigin(display, anchor);
    return display.Qor_getFrame(display.uiSet2, origin.x, origin.y, kHudFrame, part);
}

std::optional<Rect> hudButtonRect(const Vekdisp& display, const HudButton& button) {
    const std::optional<Point> at = hudPartPosition(display, button.part, button.anchor);
    if (!at) return std::nullopt;
    // The part marks the button's middle, so half the size comes off each way: a 70 by 70 button
    // at (500, 40) starts at (465, 5).
    return Rect::sized(at->x - button.size.width / 2, at->y - button.size.height / 2, button.size.width,
                       button.size.height);
}

const HudButton* hudButtonOfKey(int key) {
    // The town button is not in kHudButtons, so the search below would miss its key.
    if (key == kTownButton.key) return &kTownButton;
    const auto* found = std::ranges::find(kHudButtons, key, &HudButton::key);
    return found == kHudButtons.end() ? nullptr : found;
}

std::optional<Point> joystickCentre(const Vekdisp& display) {
    return hudPartPosition(display, kHudPartJoystick, HudAnchor::BottomLeft);
}

std::optional<Point> skillButtonPosition(const Vekdisp& display, int slot) {
    // Checked while still signed, since the cast below would turn -1 into a huge index.
    if (slot < 0 || slot >= static_cast<int>(kSkillButtonParts.size())) return std::nullopt;
    return hudPartPosition(display, kSkillButtonParts[static_cast<size_t>(slot)], HudAnchor::BottomRight);
}
