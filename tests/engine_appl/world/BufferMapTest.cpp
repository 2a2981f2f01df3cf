/*
 * Checks how the world's view follows an actor, orders what it draws, and runs its screen effects.
 * The first two tests call static functions on plain tables and need no screen. The others build a
 * view over the fixture's world, set its fields directly, run one effect step and compare pixels,
 * offsets or scene node positions with worked values. An effect's step also advances its state, so
 * the number and order of calls are part of what is tested. The last two tests leave the view
 * aside and shake the world's own container through the engine's frame loop.
 */
#include "engine_appl/world/BufferMap.h"

#include <gtest/gtest.h>

#include "engine_appl/world/ViewFixture.h"
#include "engine_base/Containers.h"
#include "engine_base/SceneTags.h"
#include "platform/system/Director.h"

namespace {

using test_support::kBlack;
using test_support::kWhite;

/// The world's view, made on the fixture's screen.
class MapViewTest : public ViewFixture {
protected:
    // The base set-up must come first, because the view is built from the world that is
    // dereferenced here. Each test gets its own fixture object, so flags set in one test never
    // reach the next.
    void SetUp() override {
        ViewFixture::SetUp();
        view = std::make_unique<BufferMap>(*world);
    }

    std::unique_ptr<BufferMap> view;
};

// The distance to the target chooses the result: up to one speed lands on the target, beyond that
// but within 12 moves one speed, and from 13 on moves two. With speed 4, a target at 112 gives
// 104, while 113 gives 108.
TEST(BufferMapFollow, CameraStepsTowardTheActorAndSnapsWhenClose) {
    struct Case {
        int centre, target, speed, expected;
    };
    const Case cases[] = {
        {100, 100, 4, 100},   // already there
        {100, 103, 4, 103},   // closer than a step: snaps
        {100, 97, 4, 97},     // likewise behind
        {100, 104, 4, 104},   // exactly a step
        {100, 112, 4, 104},   // within 12: one step
        {100, 88, 4, 96},     // likewise behind
        {100, 113, 4, 108},   // 13 or more: two steps
        {100, 50, 4, 92},     // far behind
        {100, 113, 10, 120},  // a fast actor is overtaken, and snapped onto next time
        {100, 105, 0, 100},   // an actor with no speed is not followed
    };
    for (const Case& c : cases)
        EXPECT_EQ(BufferMap::followStep(c.centre, c.target, c.speed), c.expected)
            << c.centre << " toward " << c.target << " at " << c.speed;
}

// A cursor walks the grid from the last column leftwards, then down a row. At each cell the actors
// at the head of their list that are due go first, then the spells. An item is due once the cursor
// has reached or passed its cell, and an item not yet due blocks the ones listed after it. With
// rows 2 and last column 2, actors at (1,0) and (0,1) and spells at (0,0) and (2,1) give a0, s0,
// s1, a1.
TEST(BufferMapDepth, ActorsAndSpellsTakeTurnsCellByCellFromTheTopRightDown) {
    // The flag tells a spell from an actor, and the number is the index in that item's own list.
    constexpr DepthStep a0{false, 0}, a1{false, 1}, a2{false, 2};
    constexpr DepthStep s0{true, 0}, s1{true, 1};
    // A free slot is never drawn but uses up the spells' turn at that cell. In a grid of two rows
    // and one column, the spell after it is therefore drawn one cell late; with a single row there
    // is no later cell, so it is not drawn at all.
    constexpr DepthItem kFree{{}, true};
    struct Case {
        const char* name;
        int rows, lastColumn;
        std::vector<DepthItem> actors, spells;
        std::vector<DepthStep> order;
    };
    const Case cases[] = {
        {"right to left within a row", 2, 2, {{{2, 0}}, {{0, 0}}, {{1, 1}}}, {}, {a0, a1, a2}},
        {"spells between actors", 2, 2, {{{1, 0}}, {{0, 1}}}, {{{0, 0}}, {{2, 1}}}, {a0, s0, s1, a1}},
        {"an actor before a spell of its cell", 1, 0, {{{0, 0}}}, {{{0, 0}}}, {a0, s0}},
        {"a free spell ends the spells' turn", 2, 0, {}, {kFree, {{0, 0}}}, {s1}},
        {"a free spell at the last cell hides the rest", 1, 0, {}, {kFree, {{0, 0}}}, {}},
        {"below the grid nothing is drawn", 2, 1, {{{0, 1}}, {{0, 2}}, {{0, 1}}}, {{{1, 3}}}, {a0}},
        {"a deeper actor holds back those behind it", 2, 2, {{{0, 1}}, {{2, 0}}}, {}, {a0, a1}},
        {"no grid", 0, 3, {{{0, 0}}}, {{{0, 0}}}, {}},
        {"no columns", 2, -1, {{{0, 0}}}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BufferMap::depthOrder(c.rows, c.lastColumn, c.actors, c.spells), c.order) << c.name;
}

// Only positive even counts paint white: 2 and 8 do, while 0, odd counts and -2 leave the red
// background showing.
TEST_F(MapViewTest, WhiteFlashShowsOnEvenFramesOnly) {
    struct Case {
        int8_t flash;
        bool white;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {8, true}, {-2, false}};
    for (const Case& c : cases) {
        view->whiteFlash = c.flash;
        // Starts as the wrong answer, so the check fails unless the call really sets it.
        bool answer = !c.white;
        const auto picture = renderWith([&](Ovin::Graphics& g) { answer = view->runWhiteScreen(g); });
        EXPECT_EQ(answer, c.white) << int{c.flash};
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{kWidth - 1, kHeight - 1}, std::pair{kWidth / 2, kHeight / 2}})
            EXPECT_EQ(at(picture, x, y), c.white ? kWhite : test_support::kRed) << int{c.flash};
    }
}

TEST_F(MapViewTest, BlackScreenCoversTheScreenAndShowsSpeedLinesOnlyWhenAsked) {
    world->weathers.fill(Weather{});
    struct Case {
        bool cover, speedLines;
    };
    for (const Case c : {Case{false, false}, {true, false}, {false, true}, {true, true}}) {
        view->blackCover = c.cover;
        view->blackScreen = c.speedLines;
        // Has to run before the first line is pinned below, since it gives the particles new
        // positions.
        view->initBlackScreen();
        // One line across the middle, where every pixel can be checked.
        world->weathers[0].x = 0;
        world->weathers[0].drift = 0;
        world->weathers[0].y = kHeight / 2;
        bool answer = false;
        const auto picture = renderWith([&](Ovin::Graphics& g) { answer = view->runBlackScreen(g); });
        // Either flag alone blackens the screen; the speed lines need no separate cover.
        const bool black = c.cover || c.speedLines;
        EXPECT_EQ(answer, black);
        EXPECT_EQ(at(picture, 0, 0), black ? kBlack : test_support::kRed);
        EXPECT_EQ(at(picture, kWidth - 1, kHeight - 1), black ? kBlack : test_support::kRed);
        // Over black, a band across the middle holds at least the one line.
        const int lit = test_support::inkIn(picture, {0, kHeight / 2 - 3, kWidth, 6}, kBlack);
        // Without black the band is still background, so counting its non-black pixels would say
        // nothing about lines.
        if (black) {
            EXPECT_EQ(lit >= kWidth, c.speedLines) << "cover " << c.cover << ", " << lit << " lit";
        }
    }
}

TEST_F(MapViewTest, SpeedLinesAreTenFreshParticlesOfTheBlackScreen) {
    // Repeated rounds sample the ranges many times, as a single draw could miss a value outside
    // them.
    for (int round = 0; round < 20; ++round) {
        view->initBlackScreen();
        for (const Weather& line : world->weathers) {
            EXPECT_GE(line.x, 0);
            EXPECT_LE(line.x, kWidth);
            EXPECT_GE(line.y, 0);
            EXPECT_LE(line.y, kHeight);
            EXPECT_GE(line.speed, 8);
            EXPECT_LE(line.speed, 16);
        }
    }
}

// Each paint moves the bars by 4, so height 40 is reached on the tenth frame. The state counts as
// settled only once the height matches the direction asked for.
TEST_F(MapViewTest, LetterboxBarsSlideInAndOutFourPixelsAFrame) {
    view->letterboxOn = true;
    for (int frame = 1; frame <= 12; ++frame) {
        EXPECT_FALSE(view->letterboxSettled()) << frame;
        const auto picture = renderWith([&](Ovin::Graphics& g) { view->runPullBlackScreen(g); });
        const int bar = std::min(4 * frame, 40);
        // Stops the test on a mismatch, because the pixel rows probed next are computed from this
        // height.
        ASSERT_EQ(view->letterboxHeight, bar);
        EXPECT_EQ(at(picture, kWidth / 2, bar - 1), kBlack) << frame;
        EXPECT_EQ(at(picture, kWidth / 2, bar), test_support::kRed) << frame;
        EXPECT_EQ(at(picture, kWidth / 2, kHeight - bar), kBlack) << frame;
        EXPECT_EQ(at(picture, kWidth / 2, kHeight - bar - 1), test_support::kRed) << frame;
        if (frame >= 10) {
            EXPECT_TRUE(view->letterboxSettled()) << frame;
            break;
        }
    }
    // Holding makes even fully extended bars count as unsettled.
    view->letterboxHold = true;
    EXPECT_FALSE(view->letterboxSettled());

    view->letterboxOn = false;
    for (int frame = 1; frame <= 10; ++frame) {
        EXPECT_FALSE(view->letterboxSettled()) << frame;
        const auto picture = renderWith([&](Ovin::Graphics& g) { view->runPullBlackScreen(g); });
        EXPECT_EQ(view->letterboxHeight, 40 - 4 * frame);
        EXPECT_EQ(at(picture, kWidth / 2, 0), frame < 10 ? kBlack : test_support::kRed) << frame;
    }
    // The test never clears the hold flag itself, yet bars that are fully out count as settled.
    EXPECT_TRUE(view->letterboxSettled());
    // One more paint at rest must leave the height at 0 and not carry it on to -4.
    renderWith([&](Ovin::Graphics& g) { view->runPullBlackScreen(g); });
    EXPECT_EQ(view->letterboxHeight, 0);
}

TEST_F(MapViewTest, ShakeOffsetsTheDrawingUntilItRunsOutAndKeepsLockedAxesStill) {
    struct Case {
        int8_t lock;
        bool xMoves, yMoves;
    };
    for (const Case c : {Case{0, true, true},
                         {BufferMap::kLockX, false, true},
                         {BufferMap::kLockY, true, false},
                         {BufferMap::kLockX | BufferMap::kLockY, false, false}}) {
        view->shakeTime = 40;
        view->shakeLock = c.lock;
        view->shakeX = view->shakeY = 0;
        bool sawX = false, sawY = false;
        // The first call takes the time from 40 to 39. An offset may be 0 on any one frame, so
        // movement is gathered over all 39 frames before it is judged.
        for (int frame = 39; frame >= 1; --frame) {
            view->runVibrate();
            EXPECT_EQ(view->shakeTime, frame);
            for (const int offset : {view->shakeX, view->shakeY})
                EXPECT_TRUE(offset == -3 || offset == 0 || offset == 3) << offset;
            sawX |= view->shakeX != 0;
            sawY |= view->shakeY != 0;
        }
        EXPECT_EQ(sawX, c.xMoves) << int{c.lock};
        EXPECT_EQ(sawY, c.yMoves) << int{c.lock};
        // The call that brings the time to 0 also zeroes the offsets but still keeps the lock; the
        // lock goes one call later.
        view->runVibrate();
        EXPECT_EQ(view->shakeTime, 0);
        EXPECT_EQ(view->shakeX, 0);
        EXPECT_EQ(view->shakeY, 0);
        EXPECT_EQ(view->shakeLock, c.lock);
        view->runVibrate();  // a finished shake lets go of its lock
        EXPECT_EQ(view->shakeLock, 0);
        EXPECT_EQ(view->shakeTime, 0);
    }
}

TEST_F(MapViewTest, TheShakeMovesTheWorldsLayersAndPutsThemBackAtRest) {
    platform::Node& worldNode = Ovin::childContainer(*scene, TAG_WORLD, 0);
    platform::Node& map = Ovin::childContainer(worldNode, TAG_WORLD_MAP, 0);
    platform::Node& sky = Ovin::childContainer(worldNode, TAG_WORLD_LAST_LAYER, 0);
    view->shakeTime = 30;
    bool moved = false;
    while (view->shakeTime > 0) {
        // The same call that picks the offsets also moves both layers, so they can be compared at
        // once. The loop's last pass has a zero offset, which leaves the layers at rest.
        view->runVibrate();
        // Down the screen is down the engine's y.
        const platform::Point shift{static_cast<float>(view->shakeX), static_cast<float>(-view->shakeY)};
        EXPECT_EQ(map.position(), shift);
        EXPECT_EQ(sky.position(), shift);
        moved |= shift != platform::Point{};
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(map.position(), platform::Point{});

    // A map load clears a shake in its middle, and the next paint puts the layers back.
    view->shakeTime = 5;
    view->runVibrate();
    // This zeroes the shake's fields; the vibrate call after it, with no time left, must still
    // write the resting position to the layers.
    view->init();
    view->runVibrate();
    EXPECT_EQ(map.position(), platform::Point{});
}

TEST_F(MapViewTest, InitSwitchesEveryEffectOffAndKeepsTheScreenSize) {
    view->blackCover = view->blackScreen = view->blackScreenStarted = true;
    view->shakeTime = 5;
    view->shakeLock = 3;
    view->shakeX = view->shakeY = 3;
    view->whiteFlash = 4;
    view->letterboxHold = view->letterboxOn = true;
    view->letterboxHeight = 40;
    // Set before the reset, so a view that read its width again there would end up with 10.
    display.decWidth = 10;  // the size in play may differ from the size at creation
    view->init();
    EXPECT_FALSE(view->blackCover || view->blackScreen || view->blackScreenStarted);
    EXPECT_EQ(view->shakeTime, 0);
    EXPECT_EQ(view->shakeLock, 0);
    // The bitwise or is 0 only when both offsets are 0.
    EXPECT_EQ(view->shakeX | view->shakeY, 0);
    EXPECT_EQ(view->whiteFlash, 0);
    EXPECT_FALSE(view->letterboxHold || view->letterboxOn);
    EXPECT_EQ(view->letterboxHeight, 0);
    EXPECT_EQ(view->width, kWidth);
    EXPECT_EQ(view->height, kHeight);
}

TEST_F(MapViewTest, WorldShakeJoltsTheWorldContainerOnceAndBringsItBack) {
    platform::Node& worldNode = Ovin::childContainer(*scene, TAG_WORLD, 0);
    // A resting place away from the origin shows that the shake returns the node to where it was,
    // not to zero.
    worldNode.setPosition(10, 20);
    world->shakeScreen();
    EXPECT_TRUE(world->isShaking);
    EXPECT_EQ(worldNode.runningActionCount(), 1);
    world->shakeScreen();  // a second one while it runs does nothing
    EXPECT_EQ(worldNode.runningActionCount(), 1);

    bool moved = false;
    // The limit of 60 frames makes a shake that never ends fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 && world->isShaking; ++frame) {
        platform::director().runFrame();
        moved |= worldNode.position() != platform::Point{10, 20};
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(world->isShaking);
    EXPECT_EQ(worldNode.position(), (platform::Point{10, 20}));

    world->shakeScreen();  // and it can shake again
    EXPECT_TRUE(world->isShaking);
}

// No container is requested from the scene here, unlike in the test above. The shaking flag must
// stay off, since with nothing to animate no action would ever end and clear it.
TEST_F(MapViewTest, WorldShakeWithoutTheWorldContainerDoesNothing) {
    world->shakeScreen();
    EXPECT_FALSE(world->isShaking);
}

}  // namespace
