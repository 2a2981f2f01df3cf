/*
 * Checks the position arithmetic of objects: sort keys, facing toward a point, ranges, summon
 * cells, hit boxes and the on-screen test, and then triggers that have no script. Each test places
 * objects by cell with actor, adjusts them by pixel moves or direct writes to their fields, and
 * compares the answer with hand-worked values. Clearing animTable sends an object down another
 * path, where its place alone counts instead of a figure's box.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ActorFixture.h"
#include "engine_appl/script/ScriptWord.h"
#include "engine_base/Random.h"

namespace {

using actors_test::ActorTest;

class Geometry : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        useFigure({{{1, 2}}});
    }
};

TEST_F(Geometry, SortsByPixelOrByCell) {
    auto obj = actor({3, 5});
    // The row weighs 100 and the column is subtracted: cell (3, 5) gives 597 and its right
    // neighbour 596, so within a row the cell further right sorts first.
    EXPECT_EQ(obj->getInsertY(2), 5 * 100 - 3 + 100);
    EXPECT_EQ(obj->getInsertY(1), obj->position().y);
}

TEST_F(Geometry, PrefersTheLongerWayTowardAPoint) {
    struct Case {
        const char* name;
        Point offset;  ///< From the object, in pixels.
        // All four directions from best to worst. The last two are the opposites of the second and
        // the first: for (-3, 16) that is down, left, right, up.
        std::array<int8_t, 4> dirs;
    };
    const Case cases[] = {
        {"own cell", {0, 0}, {DIR_LEFT, DIR_UP, DIR_DOWN, DIR_RIGHT}},
        {"right and a little down", {16, 3}, {DIR_RIGHT, DIR_DOWN, DIR_UP, DIR_LEFT}},
        {"below", {-3, 16}, {DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP}},
        {"exactly diagonal goes across first", {16, 16}, {DIR_RIGHT, DIR_DOWN, DIR_UP, DIR_LEFT}},
    };
    for (const Case& c : cases) {
        auto obj = actor({3, 2});
        const AutoDir dir = obj->getAutoDir(obj->position() + c.offset);
        EXPECT_EQ(dir.preferred, c.dirs) << c.name;
        EXPECT_EQ(dir.facing(), c.dirs[0]) << c.name;
    }
}

TEST_F(Geometry, TestsRangesAlongTheFacing) {
    struct Case {
        int type;
        int facing;
        int cells;
        Point offset;
        bool inRange;
    };
    // Neighbouring rows bracket a limit: type 1 reaches 12 pixels at 0 cells and 36 at 1, so 13
    // and 37 fail. Type 2 looks behind the object, so facing right it accepts -36 and refuses 10.
    // Types 3 and 6 refuse even an offset of zero.
    const Case cases[] = {
        {1, DIR_DOWN, 0, {12, 12}, true},      {1, DIR_DOWN, 0, {13, 12}, false},
        {1, DIR_DOWN, 0, {0, -1}, false},      {1, DIR_RIGHT, 1, {36, 0}, true},
        {1, DIR_RIGHT, 1, {37, 0}, false},     {1, DIR_LEFT, 1, {-36, 12}, true},
        {1, DIR_UP_LEFT, 0, {300, 300}, true}, {2, DIR_UP, 1, {0, 36}, true},
        {2, DIR_RIGHT, 1, {-36, 0}, true},     {2, DIR_RIGHT, 1, {10, 0}, false},
        {3, DIR_DOWN, 5, {0, 0}, false},       {4, DIR_DOWN, 0, {12, 12}, true},
        {4, DIR_DOWN, 0, {13, 12}, false},     {5, DIR_DOWN, 1, {20, 16}, true},
        {5, DIR_DOWN, 1, {20, 17}, false},     {6, DIR_DOWN, 9, {0, 0}, false},
    };
    for (const Case& c : cases) {
        auto obj = actor({3, 2});
        auto other = actor({3, 2});
        // Moved by pixels, since whole cells are too coarse to land on either side of a limit.
        other->moveTo(obj->position() + c.offset);
        obj->nByteData[bd_moveDir] = static_cast<int8_t>(c.facing);
        EXPECT_EQ(obj->isOnRange(*other, c.type, c.cells), c.inRange)
            << c.type << " " << c.facing << " " << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(Geometry, SummonCellsAreDistinctNeighboursInsideTheGrid) {
    // One cell in the middle and two opposite corners of the 8 by 5 grid, where many neighbours
    // fall outside.
    for (const Point cell : {Point{3, 2}, Point{0, 0}, Point{7, 4}}) {
        for (int seed = 1; seed <= 20; ++seed) {
            // Reseeded for each round, so a failure comes back with the same seed and cell.
            Ovin::seedRandom(static_cast<uint32_t>(seed));
            auto obj = actor(cell);
            obj->getPos(1);
            std::vector<Point> cells(obj->summonCells.begin(), obj->summonCells.begin() + 3);
            for (const Point summoned : cells) {
                EXPECT_TRUE(summoned.x >= 0 && summoned.x < 8 && summoned.y >= 0 && summoned.y < 5);
                EXPECT_LE(std::abs(summoned.x - cell.x), 3);
                EXPECT_LE(std::abs(summoned.y - cell.y), 3);
            }
            // Own cell and repeats are ruled out only for the middle cell; at the corners the test
            // asks no more than bounds and distance.
            if (cell == Point{3, 2}) {
                EXPECT_EQ(std::ranges::count(cells, cell), 0) << "never the summoner's own cell";
                // adjacent_find sees only equal neighbours, so the cells are sorted first to bring
                // repeats together.
                std::ranges::sort(cells, [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
                EXPECT_EQ(std::ranges::adjacent_find(cells), cells.end()) << "never the same cell twice";
            }
        }
    }
}

TEST_F(Geometry, HitsByTheDefenceBoxOrTheCellOfAnObjectWithoutFigure) {
    auto obj = actor({3, 2});
    // Relative to the object's place, so the box spans x from -4 to 4: a rectangle starting at +3
    // overlaps it and one starting at +5 does not.
    obj->defrect = {-4, -8, 4, 0};
    const Point at = world.posToGrid(obj->position().x, obj->position().y, false);
    EXPECT_TRUE(obj->hitObj(Rect{at.x + 3, at.y - 2, at.x + 10, at.y + 10}));
    EXPECT_FALSE(obj->hitObj(Rect{at.x + 5, at.y - 2, at.x + 10, at.y + 10}));
    obj->setAction(DIR_LEFT, 0, ACT_DEAD);
    EXPECT_FALSE(obj->hitObj(Rect{at.x - 1, at.y - 1, at.x + 1, at.y + 1})) << "the dead are not hit";

    auto trigger = actor({3, 2}, false);
    trigger->animTable = nullptr;
    // Half a tile and two pixels round its place.
    EXPECT_TRUE(trigger->hitObj(Rect{at.x + 9, at.y, at.x + 12, at.y + 1}));
    EXPECT_FALSE(trigger->hitObj(Rect{at.x + 10, at.y, at.x + 12, at.y + 1}));
}

TEST_F(Geometry, AnObjectWithoutFigureIsOnScreenOneCellBeyondTheView) {
    world.view.cells = {2, 1, 6, 4};
    // The view's column bounds are 2 and 6. Column 1 is the extra cell on the left and 6 the one
    // on the right, which leaves 0 and 7 out.
    for (const auto& [column, shown] : {std::pair{0, false}, {1, true}, {5, true}, {6, true}, {7, false}}) {
        auto obj = actor({column, 2}, false);
        obj->animTable = nullptr;
        EXPECT_EQ(obj->isOnScreen({0, 0, 100, 100}), shown) << column;
    }
}

TEST_F(Geometry, TriggersWithoutScriptDoNothing) {
    auto obj = actor({3, 2});
    obj->nByteData[bd_eventId] = 4;
    // Has an event id but no event, while the next call has an event but no id; either gap must
    // end in 0.
    EXPECT_EQ(obj->runTrigger(-1), 0);
    obj->nByteData[bd_eventId] = 0;
    EXPECT_EQ(obj->runTrigger(EVENT_TOUCH), 0);
    EXPECT_FALSE(obj->hasTrigger(EVENT_TOUCH));

    // Without an event id, being destroyed only stands it up and hides it.
    obj->setAction(DIR_LEFT, 0, ACT_HURT);
    obj->destory();
    // An empty stack shows that destory queued no script.
    EXPECT_TRUE(world.eventStack.empty());
    EXPECT_EQ(obj->action(), ACT_STAND);
    EXPECT_TRUE(obj->isHidden());

    // The hero walking into an invisible trigger ends the world's frame, as its script has started.
    auto trigger = actor({4, 2}, false);
    trigger->animTable = nullptr;
    EXPECT_TRUE(obj->touch(*trigger));
}

}  // namespace
