/*
 * Exercises FindRound on small maps drawn as text and checks the routes it returns. Routes loads
 * the rows into a world and hands that world to the finder, so the walls are marked before a test
 * asks for a route. A route leaves out the start and ends with the goal, and an empty one means
 * that there is no way or nowhere to go. expectWalkable checks the longer routes against the
 * world's own tiles.
 */
#include "engine_appl/world/FindRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_appl/world/Games.h"
#include "engine_appl/world/MapFixture.h"

namespace {

using namespace map_fixture;
using Path = std::vector<Point>;

/// A path finder over a map drawn as text, with its walls marked.
struct Routes {
    // Needs at least one row, since the width is read from rows[0], and rows of equal length. The
    // finder is replaced only after setMap, because its size comes from the view that the map
    // fills in.
    explicit Routes(const std::vector<std::string>& rows) : world(1) {
        MapData map = plainMap({});
        for (const std::string& text : rows) map.layerGrid.push_back(plainMap({text}).layerGrid[0]);
        map.height = static_cast<int>(rows.size());
        map.width = static_cast<int>(rows[0].size());
        world.setMap(std::move(map));
        finder = FindRound(world.view.columns, world.view.rows);
        finder.setMapInit(world);
    }
    Path route(Point start, Point goal) { return finder.startInit(start, goal); }

    Games world;
    FindRound finder{0, 0};
};

/// Each step goes to one of the eight neighbours and stays on open ground.
void expectWalkable(const Games& world, Point start, const Path& path) {
    // The route does not contain the start, so the walk begins there and the first step is held to
    // the same one-cell limit as the others.
    Point at = start;
    for (const Point step : path) {
        EXPECT_LE(std::abs(step.x - at.x), 1) << step.x << "," << step.y;
        EXPECT_LE(std::abs(step.y - at.y), 1) << step.x << "," << step.y;
        EXPECT_EQ(world.getLayerData(step.x, step.y, kCellTile), kOpen) << step.x << "," << step.y;
        at = step;
    }
}

TEST(FindRound, RoutesFromTheFirstStepToTheGoal) {
    struct Case {
        const char* name;
        Point start;
        Point goal;
        Path path;
    };
    const Case cases[] = {
        {"straight", {1, 1}, {4, 1}, {{2, 1}, {3, 1}, {4, 1}}},
        {"diagonal", {1, 1}, {3, 3}, {{2, 2}, {3, 3}}},
        {"back", {4, 3}, {2, 3}, {{3, 3}, {2, 3}}},
        {"next door", {2, 2}, {2, 3}, {{2, 3}}},
        {"nowhere to go", {2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        Routes routes({"......", "......", "......", "......", "......"});
        EXPECT_EQ(routes.route(c.start, c.goal), c.path) << c.name;
    }
}

TEST(FindRound, GoesAroundAWallThroughItsGap) {
    // Two more rings of wall keep the route off the map's edge, which is never marked.
    Routes routes(
        {"#########", "#########", "##..#..##", "##..#..##", "##.....##", "#########", "#########"});
    const Path path = routes.route({2, 2}, {6, 2});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), (Point{6, 2}));
    expectWalkable(routes.world, {2, 2}, path);
    EXPECT_TRUE(std::ranges::any_of(path, [](Point p) { return p == Point{4, 4}; })) << "through the gap";
    // The goal is four columns away and a step crosses at most one, so no route can be shorter:
    // 3,3 then 4,4 then 5,3 then 6,2.
    EXPECT_EQ(path.size(), 4u);
}

TEST(FindRound, StepsDiagonallyBetweenTwoWalls) {
    Routes routes({"#######", "#######", "##.#.##", "###.###", "#######", "#######"});
    EXPECT_EQ(routes.route({2, 2}, {4, 2}), (Path{{3, 3}, {4, 2}}));
}

TEST(FindRound, FindsNoRouteToAWalledInOrMissingGoal) {
    struct Case {
        const char* name;
        Point goal;
    };
    const Case cases[] = {
        {"walled in", {5, 2}},        {"a wall", {3, 2}},
        {"no tile", {7, 2}},          {"part of a tile blocked", {7, 3}},
        {"beyond the grid", {12, 2}}, {"before the grid", {-1, 2}},
    };
    for (const Case& c : cases) {
        // The outer ring is open to the finder, so row 0 and column 9 lead round to 8,2, beside
        // 7,2 and 7,3. Those goals are refused for their own tiles, while 5,2 is open but has
        // walls on all eight sides.
        Routes routes({"##########", "#..######.", "#..##.# ..", "#..####q..", "##########"});
        EXPECT_TRUE(routes.route({1, 1}, c.goal).empty()) << c.name;
    }
}

TEST(FindRound, ReachesTheOuterRingWhateverItsTiles) {
    Routes routes({"##  #", "#...#", "#####"});
    EXPECT_EQ(routes.route({1, 1}, {2, 0}), (Path{{2, 0}}));
    EXPECT_EQ(routes.route({3, 1}, {4, 1}), (Path{{4, 1}}));
}

TEST(FindRound, WalksAroundAnActorOnlyWhileItIsMarked) {
    Routes routes({"#######", "#######", "##...##", "##...##", "#######", "#######"});
    // A mark lasts from one search to the next until it is cleared. With 3,2 marked the route
    // drops to 3,3; with both marked the middle column is shut.
    routes.finder.setMap(3, 2);
    EXPECT_EQ(routes.route({2, 2}, {4, 2}), (Path{{3, 3}, {4, 2}}));
    routes.finder.setMap(3, 3);
    EXPECT_TRUE(routes.route({2, 2}, {4, 2}).empty());
    routes.finder.setClearMap(3, 2);
    routes.finder.setClearMap(3, 3);
    EXPECT_EQ(routes.route({2, 2}, {4, 2}), (Path{{3, 2}, {4, 2}}));

    routes.finder.setClearMap(1, 2);  // no actor stood on the wall
    EXPECT_TRUE(routes.route({2, 2}, {1, 2}).empty());
    routes.finder.setMap(-1, 40);  // nothing to mark
}

TEST(FindRound, FollowsAWindingCorridorAsFarAsItGoes) {
    // Twenty corridors of 39 cells, joined at alternate ends, inside two rings of wall.
    constexpr int kSize = 43;
    std::vector<std::string> rows(kSize, std::string(kSize, '#'));
    for (int row = 2; row <= kSize - 3; ++row) {
        if (row % 2 == 0) {
            std::fill(rows[row].begin() + 2, rows[row].end() - 2, '.');
        } else {
            // Row 3 gives 3 / 2 = 1, which is odd, so its gap is at column 40; row 5 gives 2 and
            // opens at column 2.
            rows[row][(row / 2) % 2 == 1 ? kSize - 3 : 2] = '.';
        }
    }
    Routes routes(rows);
    const Point goal{2, kSize - 3};
    const Path path = routes.route({2, 2}, goal);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), goal);
    expectWalkable(routes.world, {2, 2}, path);
    // The first and last corridors take 37 steps, the eighteen between 36, and each bend two diagonals.
    EXPECT_EQ(path.size(), 37u + 18u * 36u + 37u + 19u * 2u);
}

TEST(FindRound, RoutesNoFurtherThanASignedByteCanNumber) {
    Routes routes({std::string(130, '.'), std::string(130, '.'), std::string(130, '.')});
    // Column 126 is the furthest goal reached here, although the ground is open up to column 129
    // and the start is only a few steps away.
    const Path path = routes.route({120, 1}, {126, 1});
    EXPECT_EQ(path.size(), 6u);
    // A failed EXPECT does not end the test, so an empty path must not reach back().
    EXPECT_EQ(path.empty() ? Point{} : path.back(), (Point{126, 1}));
    EXPECT_TRUE(routes.route({120, 1}, {127, 1}).empty());
    EXPECT_TRUE(routes.route({120, 1}, {129, 1}).empty());
}

}  // namespace
