/*
 * Turns key presses and a mouse press into numbered touches and checks the sequence that would
 * reach the game. Keyboard wires a HudKeys to a Fingers whose callback records each touch, so a
 * test presses keys and then reads the list. The parameterised cases cover the joystick, where
 * several direction keys share one finger; the tests after them cover how finger numbers are given
 * out, reused and freed.
 */
#include "desktop/Fingers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using host::Fingers;
using host::HudKeys;
using Key = HudKeys::Key;
using Control = HudKeys::Control;
using platform::Point;
using platform::TouchPhase;

constexpr Point kJoystick{120, 400};
constexpr Point kAttack{780, 420};
constexpr Point kSkill1{700, 300};
constexpr float kReach = HudKeys::kJoystickReach;
// Each axis gets the reach divided by the square root of two, so a diagonal push is as long as a
// straight one.
const float kDiagonal = kReach / std::sqrt(2.0f);

struct Event {
    TouchPhase phase;
    int id;
    Point at;
    // Compares coordinates exactly, which suits the fixed button points; the joystick cases
    // compare with a tolerance instead, because of the diagonal.
    bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument lookup and prints a readable touch when a comparison fails.
void PrintTo(const Event& event, std::ostream* out) {
    *out << static_cast<int>(event.phase) << " #" << event.id << " (" << event.at.x << ", " << event.at.y
         << ")";
}

/// The keys and the mouse of one window, with the touches that reach the game.
struct Keyboard {
    // The callback keeps a pointer to this object, so a copied or moved Keyboard would still
    // record into the old one. The members are built in the order they are declared: the touch
    // list first, then the fingers that write to it, then the keys that use the fingers.
    explicit Keyboard(bool hudShown = true)
        : fingers([this](TouchPhase phase, const platform::Touch& touch) {
              touches.push_back({phase, touch.id, touch.location});
          }),
          keys(fingers, [hudShown](Control control) -> std::optional<Point> {
              if (!hudShown) return std::nullopt;
              switch (control) {
                  case Control::Joystick: return kJoystick;
                  case Control::Attack: return kAttack;
                  case Control::Skill1: return kSkill1;
                  // Other controls have no place on this HUD, so a test that needs another button
                  // must add its point here.
                  default: return std::nullopt;
              }
          }) {}

    std::vector<Event> touches;
    Fingers fingers;
    HudKeys keys;
};

struct Step {
    Key key;
    bool pressed;
};

// The touches are the whole expected sequence, so an extra or a missing event fails the case too.
struct JoystickCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Event> touches;
};

void PrintTo(const JoystickCase& tested, std::ostream* out) {
    *out << tested.name;
}

class JoystickKeys : public testing::TestWithParam<JoystickCase> {};

TEST_P(JoystickKeys, PushTheJoystickTowardsTheHeldDirections) {
    Keyboard keyboard;
    for (const Step& step : GetParam().steps) {
        step.pressed ? keyboard.keys.press(step.key) : keyboard.keys.release(step.key);
    }
    // Stops the test on a length mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(keyboard.touches.size(), GetParam().touches.size());
    for (size_t i = 0; i < keyboard.touches.size(); ++i) {
        const Event& seen = keyboard.touches[i];
        const Event& expected = GetParam().touches[i];
        EXPECT_EQ(seen.phase, expected.phase) << "touch " << i;
        EXPECT_EQ(seen.id, expected.id) << "touch " << i;
        EXPECT_NEAR(seen.at.x, expected.at.x, 1e-3) << "touch " << i;
        EXPECT_NEAR(seen.at.y, expected.at.y, 1e-3) << "touch " << i;
    }
}

// The screen's y grows downwards, so Up pushes to a negative y. The first direction key puts the
// finger down at the centre and then moves it; later keys only move it. It is lifted when the last
// direction is released, but opposite keys cancel out and leave it held at the centre. The case
// names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Hosts, JoystickKeys,
    testing::Values(JoystickCase{"OneKeyPressedAndReleased",
                                 {{Key::Right, true}, {Key::Right, false}},
                                 {{TouchPhase::Began, 0, kJoystick},
                                  {TouchPhase::Moved, 0, kJoystick + Point{kReach, 0}},
                                  {TouchPhase::Ended, 0, kJoystick + Point{kReach, 0}}}},
                    JoystickCase{"TwoKeysGoDiagonallyAtTheSameReach",
                                 {{Key::Up, true}, {Key::Left, true}, {Key::Up, false}, {Key::Left, false}},
                                 {{TouchPhase::Began, 0, kJoystick},
                                  {TouchPhase::Moved, 0, kJoystick + Point{0, -kReach}},
                                  {TouchPhase::Moved, 0, kJoystick + Point{-kDiagonal, -kDiagonal}},
                                  {TouchPhase::Moved, 0, kJoystick + Point{-kReach, 0}},
                                  {TouchPhase::Ended, 0, kJoystick + Point{-kReach, 0}}}},
                    JoystickCase{"ALiftedButtonHandsTheJoystickItsPushAgain",
                                 {{Key::Right, true}, {Key::Attack, true}, {Key::Attack, false}},
                                 {{TouchPhase::Began, 0, kJoystick},
                                  {TouchPhase::Moved, 0, kJoystick + Point{kReach, 0}},
                                  {TouchPhase::Began, 1, kAttack},
                                  {TouchPhase::Ended, 1, kAttack},
                                  {TouchPhase::Moved, 0, kJoystick + Point{kReach, 0}}}},
                    JoystickCase{"OppositeKeysHoldTheCentre",
                                 {{Key::Down, true}, {Key::Up, true}},
                                 {{TouchPhase::Began, 0, kJoystick},
                                  {TouchPhase::Moved, 0, kJoystick + Point{0, kReach}},
                                  {TouchPhase::Moved, 0, kJoystick}}}),
    [](const auto& info) { return info.param.name; });

TEST(HudKeys, ButtonsAreFingersOfTheirOwnBesideTheMouse) {
    Keyboard keyboard;
    keyboard.fingers.down({Fingers::Source::Mouse}, {10, 10});
    keyboard.keys.press(Key::Attack);
    keyboard.keys.press(Key::Attack);  // a second press of a held key is no new finger
    keyboard.keys.press(Key::Skill1);
    keyboard.keys.release(Key::Attack);
    keyboard.keys.press(Key::Right);  // takes the number that the attack gave back
    // The mouse holds 0, the attack 1 and the first skill 2. Releasing the attack frees 1, and the
    // joystick takes it although 2 is still in use.
    const std::vector<Event> expected{
        {TouchPhase::Began, 0, {10, 10}},  {TouchPhase::Began, 1, kAttack},
        {TouchPhase::Began, 2, kSkill1},   {TouchPhase::Ended, 1, kAttack},
        {TouchPhase::Began, 1, kJoystick}, {TouchPhase::Moved, 1, kJoystick + Point{kReach, 0}},
    };
    EXPECT_EQ(keyboard.touches, expected);
}

TEST(HudKeys, DoNothingWhileTheHudIsNotShown) {
    Keyboard keyboard(false);
    for (Key key : {Key::Attack, Key::Skill1, Key::Up, Key::Left}) keyboard.keys.press(key);
    // The releases matter as well: a press that put no finger down must not lead to an Ended
    // touch.
    for (Key key : {Key::Attack, Key::Skill1, Key::Up, Key::Left}) keyboard.keys.release(key);
    EXPECT_TRUE(keyboard.touches.empty());
}

TEST(HudKeys, LosingTheKeyboardLiftsEveryFinger) {
    Keyboard keyboard;
    keyboard.keys.press(Key::Left);
    keyboard.keys.press(Key::Attack);
    keyboard.keys.releaseAll();
    // Left gives Began and Moved, the attack gives Began, and releaseAll ends both fingers: five
    // touches. The order in which the two are lifted is left open.
    ASSERT_EQ(keyboard.touches.size(), 5u);
    EXPECT_EQ(keyboard.touches[3].phase, TouchPhase::Ended);
    EXPECT_EQ(keyboard.touches[4].phase, TouchPhase::Ended);
    keyboard.touches.clear();
    keyboard.keys.press(Key::Skill1);  // both numbers are free again
    ASSERT_EQ(keyboard.touches.size(), 1u);
    EXPECT_EQ(keyboard.touches[0].id, 0);
}

}  // namespace
