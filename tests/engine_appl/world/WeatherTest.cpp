/*
 * Steps single weather particles frame by frame and checks where they move, where they re-enter
 * and which pixels they paint. Each particle is built over a 100 by 120 world and is then run or
 * drawn with its kind passed in again. Re-entry places vary, so they are checked as ranges, while
 * the moves between them are checked exactly.
 */
#include "engine_appl/world/Weather.h"

#include <gtest/gtest.h>

#include "engine_appl/world/ViewFixture.h"

namespace {

class WeatherTest : public ViewFixture {
protected:
    /// The pixels of a drawn particle, in game coordinates, that have the colour.
    std::vector<Point> drawn(const Weather& particle, int kind, test_support::Rgba colour) {
        // The frame is red before the particle is painted, so a white or grey pixel can come only
        // from the particle.
        const platform::Bitmap picture = renderWith([&](Ovin::Graphics& g) { particle.draw(g, kind); });
        std::vector<Point> found;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (test_support::near(at(picture, x, y), colour, 8)) found.push_back({x, y});
        return found;
    }
};

// A line moves by 20 times its speed, but only on frames that are multiples of its period; with
// period 3 it first moves on frame 3.
TEST_F(WeatherTest, SpeedLineRunsLeftEveryPeriodAndComesBackFromTheRight) {
    for (const int period : {1, 2, 3}) {
        Weather line(16, period, *world, kWeatherSpeedLine);
        ASSERT_GE(line.speed, 8);
        ASSERT_LE(line.speed, 16);
        int respawns = 0;
        // From x = 200 the slowest line, at 160 a move, is gone on its third move. At period 3
        // that is nine frames, so three crossings fit easily.
        for (int frame = 1; frame <= 200 && respawns < 3; ++frame) {
            const Weather before = line;
            line.run(kWeatherSpeedLine);
            if (frame % period != 0) {
                EXPECT_EQ(line.x, before.x) << "period " << period << " frame " << frame;
                continue;
            }
            // A move is kept only if it ends to the right of -251: at speed 8, x = -90 goes to
            // -250, while x = -91 brings the line back.
            if (before.x - before.speed * 20 > -251) {
                EXPECT_EQ(line.x, before.x - before.speed * 20);
                EXPECT_EQ(line.y, before.y);
                continue;
            }
            ++respawns;
            EXPECT_GE(line.x, kWidth);
            EXPECT_LE(line.x, 2 * kWidth);
            EXPECT_GE(line.y, 0);
            EXPECT_LE(line.y, kHeight);
            EXPECT_GE(line.speed, 8);
            EXPECT_LE(line.speed, 16);
            EXPECT_GE(line.drift, 26);
            EXPECT_LE(line.drift, 42);
        }
        EXPECT_EQ(respawns, 3) << "period " << period;
    }
    // A line that lands exactly on its limit has gone.
    Weather line(16, 1, *world, kWeatherSpeedLine);
    line.x = -251 + line.speed * 20;
    line.run(kWeatherSpeedLine);
    EXPECT_GE(line.x, kWidth);
    // The line has just come back with a new speed, so its start is worked out again from that
    // speed.
    line.x = -250 + line.speed * 20;
    line.run(kWeatherSpeedLine);
    EXPECT_EQ(line.x, -250);
}

TEST_F(WeatherTest, RainAndSnowFallAndComeBackAboveTheScreen) {
    for (const WeatherKind kind : {kWeatherSnow, kWeatherRain, kWeatherMurkyRain}) {
        Weather drop(8, 1, *world, kind);
        EXPECT_GE(drop.y, kHeight - kHeight * 3 / 2);
        EXPECT_LE(drop.y, kHeight);
        int respawns = 0;
        // A fall from -60 at speed 4 ends on its 45th frame, so three falls fit well within 500.
        for (int frame = 0; frame < 500 && respawns < 3; ++frame) {
            const Weather before = drop;
            drop.run(kind);
            // The drop falls while its next y is at most 117. Its sideways travel builds up in
            // drift, and x stays as it was.
            if (before.y + before.speed <= kHeight - 3) {
                EXPECT_EQ(drop.y, before.y + before.speed);
                EXPECT_EQ(drop.drift, before.drift - 8);  // the wind drives it left
                EXPECT_EQ(drop.x, before.x);
                continue;
            }
            ++respawns;
            EXPECT_LE(drop.y, 0);
            EXPECT_GE(drop.y, -kHeight / 2);
            EXPECT_GE(drop.x, 0);
            EXPECT_LE(drop.x, 2 * kWidth);
            EXPECT_GE(drop.speed, 4);
            EXPECT_LE(drop.speed, 8);
            EXPECT_GE(drop.drift, 10);
            EXPECT_LE(drop.drift, 18);
        }
        EXPECT_EQ(respawns, 3) << "kind " << kind;
    }
}

// The map measures 160 by 40 here, so the overlay re-enters between the right edge and 100 beyond
// it, at a height within the map.
TEST_F(WeatherTest, DriftingOverlayReentersBeyondTheMapsRightEdge) {
    world->tileWidth = 16;
    world->tileHeight = 8;
    world->view.columns = 10;
    world->view.rows = 5;
    Weather overlay(0, 0, *world, kWeatherDrift);
    EXPECT_GE(overlay.x, 0);
    EXPECT_LE(overlay.x, 480);
    // The overlay moves one pixel a frame: -195 is still kept, and the step past it sends the
    // overlay back.
    overlay.x = -194;
    overlay.run(kWeatherDrift);
    EXPECT_EQ(overlay.x, -195);
    overlay.run(kWeatherDrift);
    EXPECT_GE(overlay.x, 160);
    EXPECT_LE(overlay.x, 260);
    EXPECT_GE(overlay.y, 0);
    EXPECT_LE(overlay.y, 40);
}

TEST_F(WeatherTest, KindsWithoutMotionStandStill) {
    for (const int kind : {int{kWeatherNone}, int{kWeatherCorner}, 7, -1}) {
        Weather particle(16, 1, *world, kind);
        // The combined bits are zero only if all four fields are.
        EXPECT_EQ(particle.x | particle.y | particle.speed | particle.drift, 0) << kind;
        particle.x = 5;
        for (int frame = 0; frame < 4; ++frame) particle.run(kind);
        EXPECT_EQ(particle.x, 5) << kind;
        EXPECT_EQ(particle.y, 0) << kind;
        EXPECT_TRUE(drawn(particle, kind, test_support::kWhite).empty()) << kind;
    }
}

TEST_F(WeatherTest, EachKindDrawsItsOwnMark) {
    struct Case {
        int kind;
        int speed;  ///< Of a base of 8.
        test_support::Rgba colour;
        Rect box;  ///< Where its pixels lie, edges included.
        size_t least, most;
    };
    // Every particle stands at (20, 30) with a drift of 5.
    const Case cases[] = {
        {kWeatherSnow, 5, test_support::kWhite, {25, 30, 26, 31}, 4, 4},  // fast flakes are bigger
        {kWeatherSnow, 4, test_support::kWhite, {25, 30, 25, 30}, 1, 1},
        {kWeatherRain, 4, {0xB9, 0xB9, 0xB5, 255}, {20, 29, 26, 39}, 6, 14},
        {kWeatherMurkyRain, 4, {0x7B, 0x89, 0x6C, 255}, {20, 29, 26, 39}, 6, 14},
        {kWeatherSpeedLine, 4, test_support::kWhite, {25, 29, 99, 31}, 70, 160},
    };
    // Drift is added to x when drawing, so the flakes start at 25. A flake of speed 5 is 2 by 2
    // pixels and one of speed 4, half the base, is a single pixel. The speed line may reach from
    // 25 to the last column, 99.
    for (const Case& c : cases) {
        Weather particle(8, 1, *world, c.kind);
        particle.x = 20;
        particle.y = 30;
        particle.drift = 5;
        particle.speed = c.speed;
        const std::vector<Point> pixels = drawn(particle, c.kind, c.colour);
        EXPECT_GE(pixels.size(), c.least) << "kind " << c.kind;
        EXPECT_LE(pixels.size(), c.most) << "kind " << c.kind;
        for (const Point at : pixels)
            EXPECT_TRUE(c.box.contains(at.x, at.y)) << "kind " << c.kind << " at " << at.x << ", " << at.y;
    }
}

}  // namespace
