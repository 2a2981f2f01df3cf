/*
 * Feeds keys and touches straight into a display and reads back what its latches, touch areas and
 * cursor helpers make of them, without running a frame. Keys go through keyPressed and keyReleased
 * and come out of getKey. Touches are collected by the pointer calls and become one packed
 * position when latchPointer is called, by one rule during play and another outside it. The cursor
 * and grid helpers are static and depend on their arguments alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

/// One call on the latch: a press, a release, or a read and the key it must give.
struct Step {
    enum Kind { Press, Release, Read } kind;
    int key;
};

Step press(int key) {
    return {Step::Press, key};
}
Step release(int key) {
    return {Step::Release, key};
}
// The argument is the key that getKey must return, with 0 for no key.
Step read(int expected) {
    return {Step::Read, expected};
}

// A release only marks the latched key; the next read still returns it and then empties the latch,
// so a tap shorter than a frame is not lost. Pressing another key replaces the latched one and
// drops the mark, while pressing the same key again keeps the mark, so it is read once and then
// gone.
TEST(KeyLatch, ReportsAKeyFromItsPressToTheFirstReadAfterItsRelease) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"held key stays latched", {press(KEY_UP), read(KEY_UP), read(KEY_UP), read(KEY_UP)}},
        {"release is read once more", {press(KEY_UP), read(KEY_UP), release(KEY_UP), read(KEY_UP), read(0)}},
        {"press and release between reads", {press(KEY_FIRE), release(KEY_FIRE), read(KEY_FIRE), read(0)}},
        {"release of another key is ignored", {press(KEY_UP), release(KEY_DOWN), read(KEY_UP), read(KEY_UP)}},
        {"new key replaces a pending one",
         {press(KEY_UP), release(KEY_UP), press(KEY_DOWN), read(KEY_DOWN), read(KEY_DOWN)}},
        {"repeat press keeps the pending release",
         {press(KEY_UP), release(KEY_UP), press(KEY_UP), read(KEY_UP), read(0)}},
        {"release without a press", {release(KEY_UP), read(0)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Vekdisp display;
        display.state = STATE_MENU;
        for (size_t index = 0; index < test.steps.size(); ++index) {
            const Step& step = test.steps[index];
            switch (step.kind) {
                case Step::Press: display.keyPressed(step.key); break;
                case Step::Release: display.keyReleased(step.key); break;
                case Step::Read: EXPECT_EQ(display.getKey(), step.key) << "step " << index; break;
            }
        }
    }
}

TEST(KeyLatch, RemapsKeysByTheIndexTable) {
    Vekdisp display;
    display.state = STATE_MENU;
    // Pressing -1 gives the entry after it in the table, -2. The 6 stands last, as the result for
    // 5, and comes through unchanged.
    display.keyRemap = {-1, -2, 5, 6};
    display.keyPressed(-1);
    EXPECT_EQ(display.getKey(), -2);
    display.keyPressed(6);
    EXPECT_EQ(display.getKey(), 6);
}

// The first argument of setPointerRect chooses between starting a new list (false) and adding to
// the present one (true). PointerArea gives the key of the area that was hit, or 0 for none.
TEST(TouchAreas, ReplacingTheListDropsEveryEarlierArea) {
    Vekdisp display;
    display.setPointerRect(false, 0, 0, 100, 100, 301);
    display.setPointerRect(true, 200, 0, 50, 50, 302);
    ASSERT_EQ(display.PointerArea(210, 10), 302);

    // A new screen lays out its own areas: nothing of the old one may answer any more.
    display.setPointerRect(false, 400, 400, 10, 10, 90);
    EXPECT_EQ(display.PointerArea(10, 10), 0);
    EXPECT_EQ(display.PointerArea(210, 10), 0);
    EXPECT_EQ(display.PointerArea(405, 405), 90);
}

// The areas cover 0 to 100 and 50 to 150 on both axes, far edges included. Point 75 lies in both
// and goes to the area added first, 100 is still the first one's edge, 101 belongs to the second
// alone, and 151 hits nothing.
TEST(TouchAreas, TheFirstOfOverlappingAreasWinsAndEdgesBelong) {
    Vekdisp display;
    display.setPointerRect(false, 0, 0, 100, 100, 1);
    display.setPointerRect(true, 50, 50, 100, 100, 2);
    struct Case {
        int x, y, key;
    };
    for (const Case& test : {Case{75, 75, 1}, Case{100, 100, 1}, Case{101, 101, 2}, Case{150, 150, 2},
                             Case{151, 150, 0}, Case{-1, 0, 0}}) {
        EXPECT_EQ(display.PointerArea(test.x, test.y), test.key) << test.x << "," << test.y;
    }
}

TEST(TouchAreas, HoldsFiftyAndReportsTheFiftieth) {
    Vekdisp display;
    platform::clearFaults();
    // Area 0 passes false and so starts the list; the other 48 are added to it.
    for (int area = 0; area < 49; ++area) display.setPointerRect(area > 0, area * 10, 0, 5, 5, area + 1);
    EXPECT_TRUE(platform::faults().empty());
    // The fiftieth area is stored and still answers touches, but it already records a fault. The
    // one after it is dropped, so its position gives 0.
    display.setPointerRect(true, 490, 0, 5, 5, 50);
    EXPECT_FALSE(platform::faults().empty());
    display.setPointerRect(true, 500, 0, 5, 5, 51);
    EXPECT_EQ(display.PointerArea(492, 2), 50);
    EXPECT_EQ(display.PointerArea(502, 2), 0);
    platform::clearFaults();
}

TEST(TouchLatch, TouchesBeforeTheWorldExistsAreIgnored) {
    Vekdisp display;
    display.pointerPressed(30, 40);
    display.pointerDragged(35, 45);
    display.pointerReleased(35, 45);
    display.latchPointer();
    EXPECT_EQ(display.pointerPacked, 0);
    EXPECT_EQ(display.pointerCount, 0);
    EXPECT_FALSE(display.isPointerReleased());
    EXPECT_FALSE(display.isPointerDragging());
}

// The finger is up before the first latch, yet that latch still delivers the position, so a tap
// between two frames counts. The second latch gives 0, so it counts only once.
TEST(TouchLatch, OutsidePlayATapIsLatchedOnceAfterTheFingerLifts) {
    Vekdisp display;
    display.game = makeWorld(1);
    display.pointerPressed(30, 40);
    display.pointerReleased(30, 40);
    display.latchPointer();
    EXPECT_EQ(display.pointerPacked, packPointer(30, 40));
    display.latchPointer();
    EXPECT_EQ(display.pointerPacked, 0);
    EXPECT_TRUE(display.isPointerReleased());
}

TEST(TouchLatch, OutsidePlayADraggedPressFollowsTheFinger) {
    Vekdisp display;
    display.game = makeWorld(1);
    display.pointerPressed(10, 10);
    display.pointerDragged(25, 35);
    display.latchPointer();
    EXPECT_EQ(display.pointerPacked, packPointer(25, 35));
    display.latchPointer();  // still down
    EXPECT_EQ(display.pointerPacked, packPointer(25, 35));
}

TEST(Cursor, MovesByDirectionKeysOnTheEnabledAxes) {
    struct Case {
        int index, count, key, flags, step, expected;
    };
    // A step of 0 in the table selects the overload without a step argument.
    constexpr int kNoStep = 0;
    const Case cases[] = {
        {0, 5, KEY_UP, kCursorVertical | kCursorWrap, kNoStep, 4},
        {0, 5, KEY_UP, kCursorVertical, kNoStep, 0},
        {4, 5, KEY_DOWN, kCursorVertical | kCursorWrap, kNoStep, 0},
        {4, 5, KEY_DOWN, kCursorVertical, kNoStep, 4},
        {2, 5, KEY_RIGHT, kCursorVertical, kNoStep, 2},
        {2, 5, KEY_ARROW_NEXT1, kCursorHorizontal, kNoStep, 3},
        {2, 5, KEY_JOY_LEFT, kCursorHorizontal, kNoStep, 1},
        {2, 5, KEY_FIRE, kCursorHorizontal | kCursorVertical, kNoStep, 2},
        {2, 6, KEY_RIGHT, kCursorHorizontal, 3, 5},
        {5, 6, KEY_RIGHT, kCursorHorizontal | kCursorWrap, 3, 0},
        {5, 6, KEY_RIGHT, kCursorHorizontal, 3, 5},
        {1, 6, KEY_UP, 0, 3, 1},
        {1, 6, KEY_UP, kCursorWrap, 3, 5},
        {4, 6, KEY_JOY_UP, 0, 3, 1},
        {2, 6, KEY_ARROW_NEXT1, kCursorHorizontal, 3, 2},
    };
    // With a step of 3, KEY_RIGHT moves 2 to 5. From 5 it would reach 8, past the last index of 6
    // entries, so it wraps to 0 or stays at 5. Wrapping goes to the end of the list and not by
    // remainder: KEY_UP from 1 would give -2 and lands on 5. KEY_UP with a step needs no axis
    // flag, and KEY_ARROW_NEXT1 does not move by steps.
    for (const Case& test : cases) {
        const int moved = test.step == kNoStep
                              ? Vekdisp::runLRUD(test.index, test.count, test.key, test.flags)
                              : Vekdisp::runLRUD(test.index, test.count, test.key, test.flags, test.step);
        EXPECT_EQ(moved, test.expected)
            << "index " << test.index << " key " << test.key << " step " << test.step;
    }
}

// Cells are numbered along the rows: (125, 65) is in row 1, column 2, so 1 * 3 + 2 = 5. At x = 110
// cells 0 and 1 meet and 0 wins. The outer edge at (130, 70) still belongs to cell 5, and a point
// outside the grid gives -1.
TEST(Cursor, FindsTheGridCellAndGivesASharedEdgeToTheEarlierCell) {
    struct Case {
        int x, y, expected;
    };
    // Two rows of three 10 x 10 cells from (100, 50).
    for (const Case& test : {Case{100, 50, 0}, Case{110, 55, 0}, Case{111, 55, 1}, Case{125, 65, 5},
                             Case{130, 70, 5}, Case{131, 70, -1}, Case{99, 50, -1}}) {
        EXPECT_EQ(Vekdisp::getPointerNum(test.x, test.y, 2, 3, 100, 50, 10, 10), test.expected)
            << test.x << "," << test.y;
    }
}

}  // namespace

namespace {

/// In play the press is the finger that steers, and lifting one of two fingers leaves the other in its place.
TEST(TouchLatch, InPlayTheRemainingFingerBecomesThePress) {
    struct Touch {
        enum Kind { Down, Move, Up } kind;
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        int expected;  ///< The next latch.
    };
    using T = Touch;
    // Moves and lifts carry a position but no finger number, so the finger has to be found by
    // where it was. A lift at (22, 22) ends the finger last seen at (20, 20), not the one at (300,
    // 300), although it matches neither exactly.
    const Case cases[] = {
        {"only finger lifted", {{T::Down, 10, 10}, {T::Up, 10, 10}}, 0},
        {"first of two lifted",
         {{T::Down, 10, 10}, {T::Down, 300, 300}, {T::Up, 10, 10}},
         packPointer(300, 300)},
        {"second of two lifted after the first moved",
         {{T::Down, 10, 10}, {T::Move, 20, 20}, {T::Down, 300, 300}, {T::Up, 301, 302}},
         packPointer(20, 20)},
        {"moved first lifted while the second stays",
         {{T::Down, 10, 10}, {T::Move, 20, 20}, {T::Down, 300, 300}, {T::Up, 22, 22}},
         packPointer(300, 300)},
        {"both moved, the first lifted",
         {{T::Down, 10, 10}, {T::Move, 20, 20}, {T::Down, 300, 300}, {T::Move, 310, 310}, {T::Up, 21, 21}},
         packPointer(310, 310)},
        {"both moved, the second lifted",
         {{T::Down, 10, 10}, {T::Move, 20, 20}, {T::Down, 300, 300}, {T::Move, 310, 310}, {T::Up, 310, 310}},
         packPointer(20, 20)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Vekdisp display;
        display.game = makeWorld(1);
        // The status changes the rule for a tap: outside play it is still latched after the lift,
        // here a finger that is already up gives 0.
        display.game->setGameStatus(GAME_STATUS_PLAY);
        for (const Touch& touch : test.touches) {
            switch (touch.kind) {
                case Touch::Down: display.pointerPressed(touch.x, touch.y); break;
                case Touch::Move: display.pointerDragged(touch.x, touch.y); break;
                case Touch::Up: display.pointerReleased(touch.x, touch.y); break;
            }
        }
        display.latchPointer();
        EXPECT_EQ(display.pointerPacked, test.expected);
        // Once no finger is down, the press is forgotten, even the one left at the origin.
        if (display.pointerCount == 0) {
            // The mark is -1 because 0 is a real coordinate.
            EXPECT_EQ(display.pointerPressedX, -1);
        }
    }
}

}  // namespace
