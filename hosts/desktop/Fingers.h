#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine_base/GameClient.h"
#include "platform/system/Director.h"

namespace host {

/// Numbers the fingers of the mouse, the touch screen and the keyboard, and hands their presses, moves and
/// lifts to the game as touches. Points are design pixels from the top left.
class Fingers {
public:
    /// Where a finger comes from: the mouse, one finger of a touch screen, or a key that holds a HUD control.
    struct Source {
        enum Kind { Mouse, Screen, Key };
        Kind kind = Mouse;
        int64_t which = 0;
        auto operator<=>(const Source&) const = default;
    };
    using Sink = std::function<void(platform::TouchPhase, const platform::Touch&)>;

    explicit Fingers(Sink sink) : sink_(std::move(sink)) {}

    /// A source that is down already only moves.
    void down(Source source, platform::Point at);
    /// Only for a source that is down.
    void move(Source source, platform::Point at);
    void up(Source source);
    void upAll();
    bool isDown(Source source) const { return held_.contains(source); }

private:
    std::map<Source, platform::Touch> held_;
    Sink sink_;
};

/// Keys that hold the HUD's controls as further fingers: the direction keys push the joystick, the others
/// press a button. A key does nothing while the HUD does not show its control.
class HudKeys {
public:
    enum class Key { Up, Down, Left, Right, Attack, Attack2, Skill1, Skill2, Skill3, Menu, Town };
    using Control = Ovin::GameClient::HudControl;
    using Locate = std::function<std::optional<platform::Point>(Control)>;

    /// How far from its centre a key pushes the joystick, in design pixels.
    static constexpr float kJoystickReach = 40;

    HudKeys(Fingers& fingers, Locate locate) : fingers_(fingers), locate_(std::move(locate)) {}

    void press(Key key);
    void release(Key key);
    /// Lets go of every key, as when the window loses the keyboard.
    void releaseAll();

private:
    /// The joystick's finger follows the direction keys that are held, and lifts when none is.
    void steer();

    Fingers& fingers_;
    Locate locate_;
    uint32_t heldDirections_ = 0;              ///< Bits by `Key`.
    std::optional<platform::Point> joystick_;  ///< The centre, while the joystick's finger is down.
};

}  // namespace host
