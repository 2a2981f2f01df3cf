#include "desktop/Fingers.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

using Key = HudKeys::Key;
using Control = HudKeys::Control;

/// The way each direction key pushes, y downward.
struct Direction {
    Key key;
    platform::Point push;
};
constexpr Direction kDirections[] = {
    {Key::Up, {0, -1}}, {Key::Down, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};

struct Button {
    Key key;
    Control control;
};
constexpr Button kButtons[] = {
    {Key::Attack, Control::Attack}, {Key::Attack2, Control::Attack2}, {Key::Skill1, Control::Skill1},
    {Key::Skill2, Control::Skill2}, {Key::Skill3, Control::Skill3},   {Key::Menu, Control::Menu},
    {Key::Town, Control::Town},
};

constexpr uint32_t bit(Key key) {
    return uint32_t{1} << static_cast<int>(key);
}

std::optional<Control> buttonOf(Key key) {
    for (const Button& button : kButtons) {
        if (button.key == key) return button.control;
    }
    return std::nullopt;
}

Fingers::Source keySource(Control control) {
    return {Fingers::Source::Key, static_cast<int64_t>(control)};
}

}  // namespace

void Fingers::down(Source source, platform::Point at) {
    if (held_.contains(source)) return move(source, at);
    // The smallest number that no finger holds, as a touch screen numbers its fingers.
    int id = 0;
    while (std::ranges::any_of(held_, [id](const auto& held) { return held.second.id == id; })) ++id;
    const platform::Touch& touch = held_[source] = {id, at};
    sink_(platform::TouchPhase::Began, touch);
}

void Fingers::move(Source source, platform::Point at) {
    const auto held = held_.find(source);
    if (held == held_.end()) return;
    held->second.location = at;
    sink_(platform::TouchPhase::Moved, held->second);
}

void Fingers::up(Source source) {
    const auto held = held_.find(source);
    if (held == held_.end()) return;
    const platform::Touch touch = held->second;
    held_.erase(held);
    sink_(platform::TouchPhase::Ended, touch);
}

void Fingers::upAll() {
    while (!held_.empty()) up(held_.begin()->first);
}

void HudKeys::press(Key key) {
    if (const std::optional<Control> control = buttonOf(key)) {
        if (fingers_.isDown(keySource(*control))) return;
        if (const std::optional<platform::Point> at = locate_(*control))
            fingers_.down(keySource(*control), *at);
        return;
    }
    heldDirections_ |= bit(key);
    steer();
}

void HudKeys::release(Key key) {
    if (const std::optional<Control> control = buttonOf(key)) {
        fingers_.up(keySource(*control));
        // The game lets go of the joystick when the last finger to lift follows a drag. A thumb on the stick
        // takes it back with its next twitch; a held direction key must move it again for the same.
        if (joystick_) steer();
        return;
    }
    heldDirections_ &= ~bit(key);
    steer();
}

void HudKeys::releaseAll() {
    // The joystick first, so that no lifted button pushes it again.
    heldDirections_ = 0;
    steer();
    for (const Button& button : kButtons) release(button.key);
}

void HudKeys::steer() {
    const Fingers::Source source = keySource(Control::Joystick);
    if (!heldDirections_) {
        fingers_.up(source);
        joystick_.reset();
        return;
    }
    if (!joystick_) {
        joystick_ = locate_(Control::Joystick);
        if (!joystick_) return;
        fingers_.down(source, *joystick_);
    }
    platform::Point push;
    for (const Direction& direction : kDirections) {
        if (heldDirections_ & bit(direction.key)) push = push + direction.push;
    }
    const float length = std::hypot(push.x, push.y);
    const platform::Point at = length > 0 ? *joystick_ + push * (kJoystickReach / length) : *joystick_;
    fingers_.move(source, at);
}

}  // namespace host
