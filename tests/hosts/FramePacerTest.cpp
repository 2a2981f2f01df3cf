/*
 * Feeds made-up refresh intervals to FramePacer and counts the game frames it asks for, so no real
 * clock is involved. The parameterised test checks the steady rate on different monitors, the last
 * one stalls, part frames and reset.
 */
#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using host::FramePacer;
using Duration = FramePacer::Duration;

constexpr Duration kFrame = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / 60));
constexpr int kMostBehind = 6;

struct MonitorCase {
    const char* name;
    int refreshRate;
};

void PrintTo(const MonitorCase& tested, std::ostream* out) {
    *out << tested.name;
}

class FramePacerOnMonitors : public testing::TestWithParam<MonitorCase> {};

TEST_P(FramePacerOnMonitors, RunSixtyFramesASecond) {
    FramePacer pacer(kFrame, kMostBehind);
    // At 30 Hz a refresh is worth two frames, at 240 Hz a quarter of one, so fractions must carry
    // over between calls.
    const Duration refresh = std::chrono::duration_cast<Duration>(1s) / GetParam().refreshRate;
    constexpr int kSeconds = 10;
    int frames = 0;
    for (int i = 0; i < kSeconds * GetParam().refreshRate; ++i) frames += pacer.advance(refresh);
    // Ten seconds make 600 frames; rounded durations may push the last one across the end.
    EXPECT_NEAR(frames, kSeconds * 60, 1);
}

INSTANTIATE_TEST_SUITE_P(Hosts, FramePacerOnMonitors,
                         testing::Values(MonitorCase{"Slow", 30}, MonitorCase{"Common", 60},
                                         MonitorCase{"Uneven", 75}, MonitorCase{"Fast", 144},
                                         MonitorCase{"VeryFast", 240}),
                         [](const auto& info) { return info.param.name; });

TEST(FramePacer, CatchesUpOnlyAFewFramesAfterAStall) {
    FramePacer pacer(kFrame, kMostBehind);
    // Two seconds are worth 120 frames, but only six are run and the rest are dropped.
    EXPECT_EQ(pacer.advance(2s), kMostBehind);
    EXPECT_EQ(pacer.advance(kFrame / 2), 0);
    EXPECT_EQ(pacer.advance(kFrame / 2), 1) << "the half frames add up";
    // Leaves half a frame pending; without the reset, the next half would complete it and return
    // 1.
    pacer.advance(kFrame / 2);
    pacer.reset();
    EXPECT_EQ(pacer.advance(kFrame / 2), 0) << "the time before the reset is forgotten";
}

}  // namespace
