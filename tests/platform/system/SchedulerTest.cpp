/*
 * Drives a Scheduler by hand, one simulated sixtieth of a second per runFrame, and checks when, in
 * what order and how often callbacks fire. The tests on the bare scheduler build one for each
 * case, so no timer leaks into the next. The last test goes through the director's scheduler
 * instead, because pausing belongs to the director.
 */
#include "platform/system/Scheduler.h"

#include <map>
#include <string>
#include <vector>

#include "platform/system/Director.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesASecond = 60;

TEST(Scheduler, IntervalsBecomeWholeFramesAtSixtyAFrameSecond) {
    struct Case {
        float interval;
        std::vector<int> firstFrames;
        int inASecond;
    };
    // An interval of 0 fires on every frame. 0.033 s is 1.98 frames, so it has to settle on every
    // second frame and give 30 firings in 60 frames.
    const Case cases[] = {
        {0, {1, 2, 3}, 60},      {0.033f, {2, 4, 6}, 30}, {0.05f, {3, 6, 9}, 20},
        {0.1f, {6, 12, 18}, 10}, {1.0f, {60}, 1},
    };
    for (const Case& test : cases) {
        Scheduler scheduler;
        std::vector<int> fired;
        int frame = 0;
        scheduler.schedule("step", test.interval, [&] { fired.push_back(frame); });
        // The callback captures `frame` by reference, so it records the number of the frame being
        // run. Counting from 1 makes a three-frame interval read 3, 6, 9.
        for (frame = 1; frame <= kFramesASecond; ++frame) scheduler.runFrame(kFrame);
        EXPECT_EQ(std::ssize(fired), test.inASecond) << test.interval;
        // Taking the smaller size keeps a timer that fired too seldom from being padded with
        // zeros.
        fired.resize(std::min(fired.size(), test.firstFrames.size()));
        EXPECT_EQ(fired, test.firstFrames) << test.interval;
    }
}

TEST(Scheduler, TimersFireInTheOrderTheyWereFirstScheduled) {
    Scheduler scheduler;
    std::string order;
    scheduler.schedule("b", 0, [&] { order += 'b'; });
    scheduler.schedule("a", 0, [&] { order += 'a'; });
    // The name keeps its first place while its callback is replaced, hence "Ba" and not "aB".
    scheduler.schedule("b", 0, [&] { order += 'B'; });
    scheduler.runFrame(kFrame);
    EXPECT_EQ(order, "Ba");
}

TEST(Scheduler, SchedulingAgainReplacesTheIntervalAndStartsItAnew) {
    Scheduler scheduler;
    int fired = 0;
    const auto count = [&] { ++fired; };
    scheduler.schedule("world", 0.033f, count);
    scheduler.runFrame(kFrame);
    scheduler.schedule("world", 5.0f, count);
    // 5 s is 300 frames. Had the frame run under the old interval been carried over, the timer
    // would fire within these 299.
    for (int frame = 0; frame < 299; ++frame) scheduler.runFrame(kFrame);
    EXPECT_EQ(fired, 0);
    scheduler.runFrame(kFrame);
    EXPECT_EQ(fired, 1);
    scheduler.schedule("world", 0.033f, count);
    // At two frames an interval, four frames add two firings to the one already counted.
    for (int frame = 0; frame < 4; ++frame) scheduler.runFrame(kFrame);
    EXPECT_EQ(fired, 3);
}

TEST(Scheduler, CallbacksMayChangeTheTimers) {
    struct Case {
        const char* name;
        std::function<void(Scheduler&)> change;
        std::map<std::string, int> fired;
    };
    // "first" runs before "second" within a frame, so a removal made by "first" in frame 1 must
    // already keep "second" from firing in that same frame.
    const Case cases[] = {
        {"remove itself", [](Scheduler& s) { s.unschedule("first"); }, {{"first", 1}, {"second", 3}}},
        {"remove a later one", [](Scheduler& s) { s.unschedule("second"); }, {{"first", 3}}},
        {"remove all", [](Scheduler& s) { s.unscheduleAll(); }, {{"first", 1}}},
        {"add one", [](Scheduler& s) { s.schedule("third", 0, [] {}); }, {{"first", 3}, {"second", 3}}},
    };
    for (const Case& test : cases) {
        Scheduler scheduler;
        std::map<std::string, int> fired;
        scheduler.schedule("first", 0, [&] {
            ++fired["first"];
            test.change(scheduler);
        });
        scheduler.schedule("second", 0, [&] { ++fired["second"]; });
        for (int frame = 0; frame < 3; ++frame) scheduler.runFrame(kFrame);
        // A timer that never fired has no entry in the map, so the comparison also proves its
        // absence.
        EXPECT_EQ(fired, test.fired) << test.name;
    }
}

TEST(Scheduler, ACallbackMayReplaceItself) {
    Scheduler scheduler;
    int old = 0, replacement = 0;
    scheduler.schedule("step", 0, [&] {
        ++old;
        scheduler.schedule("step", 0, [&] { ++replacement; });
    });
    // The replacement made during frame 1 waits for frame 2, which leaves it two of the three
    // frames.
    for (int frame = 0; frame < 3; ++frame) scheduler.runFrame(kFrame);
    EXPECT_EQ(old, 1);
    EXPECT_EQ(replacement, 2);
}

class DirectorTimers : public test_support::SceneTest {};

TEST_F(DirectorTimers, StandStillWhilePaused) {
    int fired = 0;
    director().scheduler().schedule("step", 0.05f, [&] { ++fired; });
    director().pause();
    // At 0.05 s, or three frames, six counted frames would fire twice. The same six after resuming
    // give exactly 2, so paused frames are not made up for later.
    for (int frame = 0; frame < 6; ++frame) director().runFrame();
    EXPECT_EQ(fired, 0);
    director().resume();
    for (int frame = 0; frame < 6; ++frame) director().runFrame();
    EXPECT_EQ(fired, 2);
}

}  // namespace
