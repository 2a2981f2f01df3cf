/*
 * Sends finger events through the director and checks which calls reach the mock display: pointer
 * events, steering, HUD buttons and swipe steps. The tests are tables of cases, and the
 * expectations are verified or compared after each case, so that a failure belongs to one row. The
 * game keeps state between events, such as the origin of a swipe and whether one finger was
 * dragging, so a case has to reset what the one before it left behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "app/FakeDisplay.h"
#include "engine_base/BaseSence.h"
#include "engine_base/StartFailure.h"
#include "platform/system/Director.h"

using platform::director;
using platform::Point;
using platform::Touch;
using platform::TouchPhase;
using ::testing::_;
using ::testing::Return;

namespace {

// The launch's design size is 853 x 480, which puts the joystick's radius and the buttons' edge at 426.5.
constexpr Point kJoystick{120, 380};

/// A finger at `distance` to the right of the joystick's centre.
Touch rightOfJoystick(float distance) {
    return {0, {kJoystick.x + distance, kJoystick.y}};
}

// All of `touches` go out in one dispatch, as fingers of a single event, which the cases with one
// and two fingers depend on.
void send(TouchPhase phase, std::vector<Touch> touches) {
    director().dispatchTouches(phase, touches);
}

/// One display step, after which the game has seen the fingers that are down.
void step() {
    BaseSence::update2();
}

class Touches : public LaunchedShell {
protected:
    void SetUp() override {
        LaunchedShell::SetUp();
        lockJoystick(false);
    }

    // Sets the answer the display gives when asked for its joystick, without demanding that it is
    // asked. A later call replaces the earlier answer, and VerifyAndClearExpectations leaves it in
    // place because it clears expectations only.
    void lockJoystick(bool locked) {
        ON_CALL(display(), joystick())
            .WillByDefault(Return(Ovin::GameClient::Joystick{kJoystick.x, kJoystick.y, locked}));
    }

    struct ControlCase {
        float distance;
        bool locked;
        bool steers;
        bool halts;  ///< Only a moving finger can.
    };

    /// A finger that goes down or moves at each case's distance from the joystick.
    void checkControls(TouchPhase phase, std::span<const ControlCase> cases) {
        for (const ControlCase& c : cases) {
            lockJoystick(c.locked);
            const Touch touch = rightOfJoystick(c.distance);
            // The display gets whole pixels, cut and not rounded: distances 426 and 426.5 both
            // give x = 546. Their expected results differ all the same, so the distance has to be
            // judged on the uncut location.
            const int x = static_cast<int>(touch.location.x), y = static_cast<int>(touch.location.y);
            if (phase == TouchPhase::Began) EXPECT_CALL(display(), pointerPressed(x, y));
            if (phase == TouchPhase::Moved) EXPECT_CALL(display(), pointerDragged(x, y));
            EXPECT_CALL(display(), steerHero(x, y)).Times(c.steers ? 1 : 0);
            EXPECT_CALL(display(), haltHero()).Times(c.halts ? 1 : 0);
            send(phase, {touch});
            ::testing::Mock::VerifyAndClearExpectations(&display());
        }
    }
};

TEST_F(Touches, APressSteersWithinHalfTheWidthOfTheJoystickUnlessItIsLocked) {
    const ControlCase cases[] = {
        {100, false, true, false},     {100, true, false, false},  {426, false, true, false},
        {426.5f, false, false, false}, {440, false, false, false},
    };
    checkControls(TouchPhase::Began, cases);
}

// An unlocked joystick steers below 426.5 and lets go from there up to 450. A locked one never
// steers, but lets go already beyond 400, so at 410 the lock decides between the two. At 451
// neither happens.
TEST_F(Touches, AMoveSteersInsideTheRadiusAndLetsGoInTheRingBeyondFourHundred) {
    const ControlCase cases[] = {
        {100, false, true, false},    {100, true, false, false}, {400, true, false, false},
        {410, false, true, false},    {410, true, false, true},  {426, false, true, false},
        {426.5f, false, false, true}, {427, false, false, true}, {440, false, false, true},
        {440, true, false, true},     {450, true, false, true},  {451, false, false, false},
        {460, false, false, false},
    };
    checkControls(TouchPhase::Moved, cases);
}

TEST_F(Touches, TheRightHalfOfTheWindowHoldsTheButtons) {
    struct Case {
        float x;
        bool onButtons;
    };
    const Case cases[] = {{426.4f, false}, {426.5f, true}, {852, true}, {0, false}};
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        step();
        // The bound belongs to the buttons: 426.5 is half of 853 and counts, 426.4 does not. A
        // finger presses when it goes down or moves there, and releases only when it is lifted
        // there.
        for (const Case& c : cases) {
            const Touch touch{0, {c.x, 40}};
            const bool ended = phase == TouchPhase::Ended;
            EXPECT_CALL(display(), pressHudButton(static_cast<int>(c.x), 40))
                .Times(!ended && c.onButtons ? 1 : 0);
            EXPECT_CALL(display(), releaseHudButton()).Times(ended && c.onButtons ? 1 : 0);
            send(phase, {touch});
            ::testing::Mock::VerifyAndClearExpectations(&display());
        }
    }
}

// Near the joystick, 300 away, a release lets go even when it is locked. At 500 it does so only if
// the last move had one finger and one finger is lifted, and two fingers lifted together do not
// count.
TEST_F(Touches, ReleasingLetsGoOfTheJoystickNearItOrAfterAOneFingerDrag) {
    const Touch far = rightOfJoystick(500);
    const Touch other{1, {10, 10}};
    struct Case {
        const char* name;
        bool locked;
        std::vector<std::vector<Touch>> moves;  ///< Before the release.
        std::vector<Touch> released;
        int letsGo;
    };
    const Case cases[] = {
        {"near, without a drag", false, {}, {rightOfJoystick(300)}, 1},
        {"near while locked", true, {}, {rightOfJoystick(300)}, 1},
        {"far, without a drag", false, {}, {far}, 0},
        {"far, after a drag of one finger", false, {{far}}, {far}, 1},
        {"far, after a drag of two fingers", false, {{far, other}}, {far}, 0},
        {"two far fingers at once, after a drag of one", false, {{far}}, {far, far}, 0},
    };
    for (const Case& c : cases) {
        lockJoystick(c.locked);
        for (const auto& move : c.moves) send(TouchPhase::Moved, move);
        EXPECT_CALL(display(), pointerReleased(_, _)).Times(static_cast<int>(c.released.size()));
        EXPECT_CALL(display(), releaseJoystick()).Times(c.letsGo);
        send(TouchPhase::Ended, c.released);
        EXPECT_TRUE(::testing::Mock::VerifyAndClearExpectations(&display())) << c.name;
        send(TouchPhase::Moved, {far, other});  // forget the drag
    }
}

TEST_F(Touches, AVerticalDragReportsOneSwipeStepPerSeventyPixels) {
    struct Event {
        std::optional<TouchPhase> phase;  ///< None: a display step.
        float y;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<bool> steps;  ///< Downward is true.
    };
    // A step needs more than 70 pixels, and the origin then moves by 70, not to the finger. From
    // 100 to 250 is 150, which gives one step and the origin 170; the repeated 250 is 80 away and
    // gives another with the origin 240; the third is only 10 away. After a release the origin is
    // 0, so 71 counts as downward although the finger went down at 300.
    const Case cases[] = {
        {"exactly seventy is no step", {{TouchPhase::Began, 100}, {TouchPhase::Moved, 170}}, {}},
        {"beyond seventy is a step", {{TouchPhase::Began, 100}, {TouchPhase::Moved, 171}}, {true}},
        {"upward", {{TouchPhase::Began, 300}, {TouchPhase::Moved, 229}, {TouchPhase::Moved, 230}}, {false}},
        {"one step per event, from the moved origin",
         {{TouchPhase::Began, 100},
          {TouchPhase::Moved, 250},
          {TouchPhase::Moved, 250},
          {TouchPhase::Moved, 250}},
         {true, true}},
        {"back up from the moved origin",
         {{TouchPhase::Began, 100}, {TouchPhase::Moved, 180}, {TouchPhase::Moved, 99}},
         {true, false}},
        {"a release moves the origin to the top",
         {{TouchPhase::Began, 300}, {std::nullopt, 0}, {TouchPhase::Ended, 300}, {TouchPhase::Moved, 71}},
         {true}},
    };
    for (const Case& c : cases) {
        std::vector<bool> steps;
        // The action refers to this round's `steps`, and the next round replaces it before sending
        // an event.
        ON_CALL(display(), pointerDragged1).WillByDefault([&](bool downward) { steps.push_back(downward); });
        for (const Event& event : c.events) {
            event.phase ? send(*event.phase, {{0, {600, event.y}}}) : step();
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST_F(Touches, AreIgnoredWhileTheGameCannotRun) {
    Ovin::failStart("res.bin is short");
    EXPECT_CALL(display(), pointerPressed).Times(0);
    EXPECT_CALL(display(), pointerDragged).Times(0);
    EXPECT_CALL(display(), pointerReleased).Times(0);
    EXPECT_CALL(display(), steerHero).Times(0);
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended})
        send(phase, {rightOfJoystick(10)});
}

}  // namespace
