// What the host layer's touches do to the hero: the joystick steers him and the right half of the screen
// presses his buttons. Each of these is harmless without a world or a hero.

#include <array>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/WorldRecords.h"

namespace {

XPlayer* heroOf(const Vekdisp& display) {
    return display.game ? display.game->player.get() : nullptr;
}

/// The HUD feature that shows each control, and the part of the HUD frame that it is.
struct ControlPlace {
    Ovin::GameClient::HudControl control;
    uint32_t feature = 0;
    int part = 0;
    HudAnchor anchor = HudAnchor::BottomRight;
};
using Control = Ovin::GameClient::HudControl;
constexpr std::array<ControlPlace, 8> kControlPlaces{{
    {Control::Joystick, kHudJoystick, kHudPartJoystick, HudAnchor::BottomLeft},
    {Control::Attack, kHudAttack, kHudPartAttack, HudAnchor::BottomRight},
    {Control::Attack2, kHudAttack2, kHudPartAttack2, HudAnchor::BottomRight},
    {Control::Skill1, kHudSkill1, kHudPartSkill1, HudAnchor::BottomRight},
    {Control::Skill2, kHudSkill2, kHudPartSkill2, HudAnchor::BottomRight},
    {Control::Skill3, kHudSkill3, kHudPartSkill3, HudAnchor::BottomRight},
    {Control::Menu, kHudMenu, kHudPartMenu, HudAnchor::TopRight},
    {Control::Town, kHudTown, kHudPartTown, HudAnchor::TownButton},
}};

}  // namespace

Ovin::GameClient::Joystick Vekdisp::joystick() const {
    const Point centre = joystickCentre(*this).value_or(joystickCenter);
    const XPlayer* hero = heroOf(*this);
    return {static_cast<float>(centre.x), static_cast<float>(centre.y), hero && hero->joypadLock};
}

void Vekdisp::steerHero(int x, int y) {
    moveTargetX = x;
    moveTargetY = y;
    if (XPlayer* hero = heroOf(*this)) {
        hero->dirKey = hero->move(x, y, true);
        hero->touchKey = XPlayer::kJoystickHeld;
    }
}

void Vekdisp::haltHero() {
    if (XPlayer* hero = heroOf(*this)) hero->touchKey = XPlayer::kJoystickFree;
}

void Vekdisp::releaseJoystick() {
    if (XPlayer* hero = heroOf(*this)) {
        hero->dirKey = KEY_NONE;
        hero->touchKey = XPlayer::kJoystickFree;
    }
}

void Vekdisp::pressHudButton(int x, int y) {
    if (XPlayer* hero = heroOf(*this)) hero->actKey = hero->isInUI(x, y);
}

void Vekdisp::releaseHudButton() {
    if (XPlayer* hero = heroOf(*this)) hero->actKey = KEY_NONE;
}

std::optional<platform::Point> Vekdisp::hudControl(HudControl control) const {
    const XPlayer* hero = heroOf(*this);
    if (!hero || !inPlay() || hero->hudHidden) return std::nullopt;
    for (const ControlPlace& place : kControlPlaces) {
        if (place.control != control) continue;
        if ((hero->uiFlags & place.feature) == 0) return std::nullopt;
        // The first town shows no way back to itself.
        if (control == Control::Town && game->mapId == kTownMapId) return std::nullopt;
        const std::optional<Point> at = hudPartPosition(*this, place.part, place.anchor);
        if (!at) return std::nullopt;
        return platform::Point{static_cast<float>(at->x), static_cast<float>(at->y)};
    }
    return std::nullopt;
}
