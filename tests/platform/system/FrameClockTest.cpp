/*
 * Checks that the clock turns uneven monitor intervals into fixed game frames of a sixtieth of a
 * second, and that timers driven by those frames fire at the same rate on every monitor tried.
 */
#include "platform/system/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/Scheduler.h"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60;

TEST(FrameClock, EveryMonitorRunsSixtyFramesASecond) {
    struct Case {
        double refreshRate;
        int framesInASecond;
    };
    for (const Case test :
         {Case{60, 60}, Case{59.94, 60}, Case{75, 60}, Case{120, 60}, Case{144, 60}, Case{30, 60}}) {
        FrameClock clock;
        Scheduler scheduler;
        int world = 0, clockSteps = 0, frames = 0;
        scheduler.schedule("world", 0.033f, [&] { ++world; });
        scheduler.schedule("clock", 0.05f, [&] { ++clockSteps; });
        // A little past the second, so that a monitor slower than the game ends on its last frame.
        const int vsyncs = static_cast<int>(std::ceil(test.refreshRate));
        for (int vsync = 0; vsync < vsyncs; ++vsync) {
            // One refresh may owe no frame, one or several: at 30 Hz each owes two, at 120 Hz
            // about every second one owes none.
            for (int due = clock.advance(1 / test.refreshRate, kFrame); due > 0; --due, ++frames) {
                scheduler.runFrame(static_cast<float>(kFrame));
            }
        }
        EXPECT_EQ(frames, test.framesInASecond) << test.refreshRate << " Hz";
        // An interval of 0.033 is reached after two frames and 0.05 after three, giving 30 and 20
        // calls.
        EXPECT_EQ(world, frames / 2) << test.refreshRate << " Hz";
        EXPECT_EQ(clockSteps, frames / 3) << test.refreshRate << " Hz";
    }
}

TEST(FrameClock, AStallSkipsAheadInsteadOfRacing) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(10, kFrame), FrameClock::kMostFramesAtOnce);
    // The rest of the ten seconds is dropped, so the next normal interval owes one frame and no
    // backlog.
    EXPECT_EQ(clock.advance(kFrame, kFrame), 1);
    EXPECT_EQ(clock.advance(-1, kFrame), 0);
}

}  // namespace
