/*
 * Checks how Games turns a loaded map into geometry and cell data: projecting between cells and
 * pixels, stepping, packing fields into a cell's word, stopping boxes and centring the view. The
 * tests draw maps as text with plainMap, load them through setMap and then call the queries.
 * Header entry 0 chooses the projection, entries 10 and 11 give the tile size and entry 5 the
 * place of one cell field, so tests change the header before setMap to reach other layouts. Plain
 * tiles are 16 pixels square, and the pixel figures follow from that.
 */
#include <gtest/gtest.h>

#include "engine_appl/world/Games.h"
#include "engine_appl/world/MapFixture.h"

namespace {

using namespace map_fixture;

/// Tiles 32 wide and 16 high, laid out in diamonds on a map of four columns.
MapData diamondMap() {
    MapData map = plainMap({"....", "....", "....", "...."});
    map.header = {2, 0, 8, 16, 24, 31, 16, 8, 16, 16, 32, 16};
    return map;
}

TEST(GamesMap, ProjectsCellsToPixelsAndBack) {
    struct Case {
        const char* name;
        MapData map;
        Point cell;
        Point pixel;  ///< The cell's centre.
    };
    MapData shifted = plainMap({"....", "....", "....", "...."});
    shifted.header[0] = 5;
    // A plain centre is 16 times the column or row plus 8, so 3,2 lies at 56,40. With projection
    // 5, row 2 sits half a tile further right, at 32 rather than 24. On the diamond, two columns
    // from 1,2 add 32 to x and take 16 from y, and one row adds 16 to both, which leads to 112,56
    // for 3,3.
    const Case cases[] = {
        {"plain origin", plainMap({"....", "....", "....", "...."}), {0, 0}, {8, 8}},
        {"plain", plainMap({"....", "....", "....", "...."}), {3, 2}, {56, 40}},
        {"shifted rows", shifted, {1, 2}, {32, 40}},
        {"diamond", diamondMap(), {1, 2}, {64, 56}},
        {"diamond far corner", diamondMap(), {3, 3}, {112, 56}},
    };
    for (const Case& c : cases) {
        Games world(1);
        world.setMap(c.map);
        EXPECT_EQ(world.gridToPos(c.cell.x, c.cell.y), c.pixel) << c.name;
        EXPECT_EQ(world.posToGrid(c.pixel.x, c.pixel.y), c.cell) << c.name;
    }
}

TEST(GamesMap, FindsTheCellOfAnyPixelAndMinusOneBeforeTheMap) {
    struct Case {
        Point pixel;
        Point cell;
        Point unprojected;
    };
    // Pixels before the map give -1 however far out they are here: -20 is more than a tile away
    // and still gives -1, not -2. With the last argument false the pixel comes back as it went in.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},      {{15, 15}, {0, 0}, {15, 15}},  {{16, 31}, {1, 1}, {16, 31}},
        {{-1, 20}, {-1, 1}, {-1, 20}}, {{20, -1}, {1, -1}, {20, -1}}, {{-20, -20}, {-1, -1}, {-20, -20}},
    };
    Games world(1);
    world.setMap(plainMap({"...", "...", "..."}));
    for (const Case& c : cases) {
        EXPECT_EQ(world.posToGrid(c.pixel.x, c.pixel.y), c.cell) << c.pixel.x << "," << c.pixel.y;
        EXPECT_EQ(world.posToGrid(c.pixel.x, c.pixel.y, false), c.unprojected)
            << c.pixel.x << "," << c.pixel.y;
    }
}

TEST(GamesMap, StepsAlongTheDirectionsOfTheProjection) {
    struct Case {
        const char* name;
        MapData map;
        int dist;
        int dir;
        Point to;
    };
    // A diagonal moves the full distance on both axes, so up left by 5 from 100,100 is 95,95.
    const Case cases[] = {
        {"plain right", plainMap({"."}), 5, DIR_RIGHT, {105, 100}},
        {"plain up left", plainMap({"."}), 5, DIR_UP_LEFT, {95, 95}},
        {"no direction", plainMap({"."}), 5, 8, {100, 100}},
        // Along a diamond row x grows by 16 and y falls by 8 for every 16 of distance.
        {"diamond right", diamondMap(), 8, DIR_RIGHT, {108, 96}},
        {"diamond down", diamondMap(), 8, DIR_DOWN, {108, 108}},
    };
    for (const Case& c : cases) {
        Games world(1);
        world.setMap(c.map);
        EXPECT_EQ(world.getNewPos(100, 100, c.dist, c.dir), c.to) << c.name;
    }
    Games world(1);
    MapData flat = plainMap({"."});
    // Even on a plain map a tile height of 0 stops the step: the position stays at 100,100 instead
    // of moving to 105.
    flat.header[11] = 0;
    world.setMap(flat);
    EXPECT_EQ(world.getNewPos(100, 100, 5, DIR_RIGHT), (Point{100, 100})) << "no ratio without a tile height";
}

TEST(GamesMap, TakesTheTileSizeFromTheProjection) {
    struct Case {
        int8_t projection;
        int8_t width;
        int8_t height;
        int tileWidth;
        int tileHeight;
    };
    // Projections 2 to 4 give 24 by 24 for these widths although the header's height is 9,
    // projection 5 makes the tile square from its width, and projection 0 takes both numbers as
    // they are, except that 0 becomes 1.
    const Case cases[] = {
        {2, 44, 9, 24, 24}, {3, 42, 9, 24, 24},  {4, 33, 9, 24, 24},
        {5, 20, 9, 20, 20}, {0, 20, 12, 20, 12}, {0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Games world(1);
        MapData map = plainMap({".."});
        map.header[0] = c.projection;
        map.header[10] = c.width;
        map.header[11] = c.height;
        world.setMap(map);
        EXPECT_EQ(world.tileWidth, c.tileWidth) << int{c.projection} << " " << int{c.width};
        EXPECT_EQ(world.tileHeight, c.tileHeight) << int{c.projection} << " " << int{c.width};
    }
}

TEST(GamesMap, KeepsTheLastTileTableWhenAMapHasNone) {
    Games world(1);
    world.setMap(plainMap({".#"}));
    MapData next = plainMap({"#."});
    // The new map brings its own cells but no attributes, so its tiles are looked up in the table
    // of the map before: the wall is now at column 0, read from the old entries.
    next.tileAttrs.clear();
    world.setMap(next);
    EXPECT_EQ(world.tileAttribute(0, 0), kTileBlocked);
    EXPECT_EQ(world.tileAttribute(1, 0), 0);
    EXPECT_EQ(world.view.columns, 2);
    EXPECT_EQ(world.view.width, 2 * kTile);
}

TEST(GamesMap, ReadsAndWritesEachCellFieldAlone) {
    struct Case {
        Point cell;
        int field;
        int value;
        bool written;
        int read;  ///< After the write.
    };
    // Values are cut to the width of their field: 300 leaves 44 in eight bits, and kCellEvent has
    // seven, so 0xFF reads back as 0x7F. An unknown field or a cell off the map refuses the write
    // and reads 0.
    const Case cases[] = {
        {{1, 0}, kCellTile, 7, true, 7},   {{1, 0}, kCellBuilding, 300, true, 300 & 0xFF},
        {{1, 0}, kCellNpc, 9, true, 9},    {{1, 0}, kCellEvent, 0xFF, true, 0x7F},
        {{1, 0}, kCellSpare, 1, true, 1},  {{1, 0}, 5, 1, false, 0},
        {{1, 0}, -1, 1, false, 0},         {{2, 0}, kCellTile, 1, false, 0},
        {{-1, 0}, kCellTile, 1, false, 0}, {{0, 1}, kCellTile, 1, false, 0},
    };
    for (const Case& c : cases) {
        Games world(1);
        world.setMap(plainMap({".."}));
        // Each field of the neighbour is set to 1 first, which puts a bit at 0, 8, 16, 24 and 31.
        // A write to cell 1,0 that spilled over would change this word.
        for (int field = kCellBuilding; field <= kCellSpare; ++field) world.setLayerData(0, 0, field, 1);
        EXPECT_EQ(world.setLayerData(c.cell.x, c.cell.y, c.field, c.value), c.written) << c.field;
        EXPECT_EQ(world.getLayerData(c.cell.x, c.cell.y, c.field), c.read) << c.field;
        EXPECT_EQ(world.layerGrid[0][0], 1 | 1 << 8 | 1 << 16 | 1 << 24 | int32_t(1u << 31)) << "neighbour";
        for (int field = kCellBuilding; field <= kCellSpare; ++field) {
            if (field != c.field && c.written) {
                EXPECT_EQ(world.getLayerData(1, 0, field), 0) << c.field;
            }
        }
    }
}

TEST(GamesMap, ReadsAFieldShiftedOutOfTheWordFromItsTopBitAndWritesNothingThere) {
    Games world(1);
    MapData map = plainMap({"."});
    // A shift of 40 lies beyond the 32-bit word. The top bit is set beforehand so that the read
    // answers 1, and the write still reports success while the word stays as it was.
    map.header[5] = 40;
    map.layerGrid[0][0] = int32_t(1u << 31) | kOpen;
    world.setMap(map);
    EXPECT_EQ(world.getLayerData(0, 0, kCellSpare), 1);
    EXPECT_TRUE(world.setLayerData(0, 0, kCellSpare, 0));
    EXPECT_EQ(world.layerGrid[0][0], int32_t(1u << 31) | kOpen);
}

TEST(GamesMap, ObjectStatesAnswerSevenOutsideTheirArray) {
    struct Case {
        int map;
        int index;
        bool set;
        int answer;
        int stored;  ///< Then at index 1 of map 2; -1 for nothing to check.
    };
    // Map -1 stands for the current map, here 2, but -2 is no map. A read returns the stored state
    // and a successful change returns 0; out of range the answer is 7 and the array keeps its
    // three entries. Map 1 exists but has no states, so even index 0 is outside.
    const Case cases[] = {
        {-1, 1, false, 1, 1},  {-1, 1, true, 0, 16}, {2, 1, true, 0, 16}, {-1, 3, true, 7, 1},
        {-1, -1, false, 7, 1}, {1, 0, false, 7, 1},  {5, 0, false, 7, 1}, {-2, 0, false, 7, 1},
    };
    for (const Case& c : cases) {
        Games world(5);
        world.mapObjStates[2] = {1, 1, 1};
        world.mapId = 2;
        EXPECT_EQ(world.getSetNPCStatus(c.map, c.index, kObjectStateRemoved, c.set), c.answer)
            << c.map << " " << c.index;
        EXPECT_EQ(world.mapObjStates[2][1], c.stored) << c.map << " " << c.index;
        EXPECT_EQ(world.mapObjStates[2].size(), 3u);
    }
}

TEST(GamesMap, ReadsTheSecondWordOfATilesPairForCollision) {
    struct Case {
        Point cell;
        int attribute;
    };
    // A cell off the map or without a tile counts as blocked, whereas a tile number past the end
    // of the table counts as open.
    const Case cases[] = {
        {{0, 0}, 0}, {{1, 0}, kTileBlocked}, {{2, 0}, kCornerAttribute}, {{3, 0}, kTileBlocked},
        {{4, 0}, 0}, {{0, 1}, kTileBlocked}, {{-1, 0}, kTileBlocked},
    };
    Games world(1);
    MapData map = plainMap({".#q 5"});
    map.layerGrid[0][4] = 5;  // a tile beyond the table
    world.setMap(map);
    for (const Case& c : cases) EXPECT_EQ(world.tileAttribute(c.cell.x, c.cell.y), c.attribute) << c.cell.x;
}

// The blocked quarter spans x 48 to 55 and y 0 to 7: a box reaching 2 around 52,4 is stopped, and
// around 60,4 it passes. Parts of a box off the map do not stop it here, though tileAttribute
// calls such cells blocked; leaving the map is asked separately through outsideMap.
TEST(GamesMap, TilesStopABoxByTheirQuartersAndOnlyInsideTheMap) {
    struct Case {
        const char* name;
        Point at;
        Rect box;  ///< Around `at`.
        bool blocked;
        int attribute;  ///< Learnt from a blocked quarter.
    };
    // Column 1 is a wall, column 3 has its top-left quarter blocked, row 1 has no tiles but at column 4.
    const Case cases[] = {
        {"open", {8, 8}, {-4, -4, 4, 4}, false, -1},
        {"touching a wall", {22, 8}, {-4, -4, 4, 4}, true, -1},
        {"just short of a wall", {11, 8}, {-4, -4, 4, 4}, false, -1},
        {"touching a wall behind", {36, 8}, {-6, -4, 6, 4}, true, -1},
        {"on the blocked quarter", {52, 4}, {-2, -2, 2, 2}, true, kCornerAttribute},
        {"beside the blocked quarter", {60, 4}, {-2, -2, 2, 2}, false, -1},
        {"below the blocked quarter", {52, 12}, {-1, -1, 1, 1}, false, -1},
        {"at the blocked quarter's edge", {53, 7}, {-1, -1, 1, 1}, false, -1},
        {"a cell without a tile", {8, 24}, {-4, -4, 4, 4}, true, -1},
        {"beyond the map's left edge", {2, 8}, {-4, -4, 4, 4}, false, -1},
        {"beyond the map's last row", {72, 30}, {-4, -4, 4, 4}, false, -1},
    };
    Games world(1);
    world.setMap(plainMap({".#.q.", "    ."}));
    for (const Case& c : cases) {
        // Starts at -1 to show whether the call wrote to it: a full wall stops the box without
        // filling it in, and the partly blocked tile hands its attribute back.
        int attribute = -1;
        EXPECT_EQ(world.tilesBlock(c.at, c.box.movedBy(c.at), &attribute), c.blocked) << c.name;
        EXPECT_EQ(attribute, c.attribute) << c.name;
    }
}

TEST(GamesMap, AWallOfQuartersZeroPassesEvenWithSlideValues) {
    Games world(1);
    MapData map = plainMap({"..."});
    // Index 1 is the second word of tile 0's pair, the tile that fills this map. Its slide values
    // stay while the blocking bits are cleared.
    map.tileAttrs[1] = static_cast<int16_t>(kCornerAttribute & ~kTileBlocked);
    world.setMap(map);
    EXPECT_FALSE(world.tilesBlock({24, 8}, Rect{16, 0, 32, 15}));
}

TEST(GamesMap, KnowsWhenABoxLeavesTheMap) {
    struct Case {
        Rect box;
        bool outside;
    };
    // The far edges belong to the box: the map is 48 by 32 pixels, so 47 and 31 are still inside,
    // and 48 or 32 is out.
    const Case cases[] = {
        {{0, 0, 10, 10}, false},  {{-1, 0, 10, 10}, true}, {{0, -1, 10, 10}, true},
        {{20, 5, 47, 31}, false}, {{20, 5, 48, 20}, true}, {{20, 5, 40, 32}, true},
    };
    Games world(1);
    world.setMap(plainMap({"...", "..."}));
    for (const Case& c : cases) {
        EXPECT_EQ(world.outsideMap(c.box), c.outside)
            << c.box.x1 << "," << c.box.y1 << "," << c.box.x2 << "," << c.box.y2;
    }
}

TEST(GamesMap, SlidesAWalkerAlongTheWall) {
    // Both slide values are stored with 31 added, so negative ones need no sign: word(0, -3) is 31
    // << 10 | 28 << 4 | 1. Two zeros mean no slide, which is answered with -1.
    constexpr auto word = [](int odd, int even) { return (odd + 31) << 10 | (even + 31) << 4 | 1; };
    struct Case {
        int attribute;
        int dir;
        int slide;
    };
    const Case cases[] = {
        {word(1, 0), DIR_RIGHT, DIR_UP},   {word(1, 0), DIR_UP, DIR_UP},   {word(1, 0), DIR_LEFT, DIR_DOWN},
        {word(0, -3), DIR_DOWN, DIR_LEFT}, {word(0, 2), DIR_UP, DIR_DOWN}, {word(-2, 0), DIR_RIGHT, DIR_LEFT},
        {word(0, 0), DIR_RIGHT, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Games::slideDirection(c.attribute, c.dir), c.slide)
            << std::hex << c.attribute << " " << c.dir;
    }
}

TEST(GamesMap, CentresTheViewWithinTheMapAndFindsTheVisibleCells) {
    struct Case {
        const char* name;
        Point centre;
        bool isCell;
        Point offset;
        Rect cells;
    };
    // A map of 20 x 10 tiles seen through a screen of 100 x 60.
    const Case cases[] = {
        {"middle", {160, 80}, false, {-110, -50}, {6, 3, 14, 7}},
        {"top left", {0, 0}, false, {0, 0}, {0, 0, 7, 4}},
        {"bottom right", {400, 400}, false, {-220, -100}, {13, 6, 20, 10}},
        {"a cell", {10, 5}, true, {-118, -58}, {7, 3, 14, 8}},
    };
    for (const Case& c : cases) {
        Games world(1);
        world.setMap(plainMap({"....................", "....................", "....................",
                               "....................", "....................", "....................",
                               "....................", "....................", "....................",
                               "...................."}));
        // The offset is minus the view's top left corner on the 320 by 160 map: centring on 160,80
        // gives 160 - 50 and 80 - 30, so -110,-50. The view then spans x 110 to 209, columns 6 to
        // 13, and cells ends one past them, at 14. Near an edge the offset is held, so 400,400
        // stops at -220,-100.
        world.screenRect = Rect::sized(0, 0, 100, 60);
        world.dirtyFlags = 0;
        // Centring on this map gives no positive offset, so the first call counts as a change even
        // for the top left case, which ends at 0,0.
        world.view.offset = {1, 1};
        EXPECT_TRUE(world.setCenter(c.centre.x, c.centre.y, c.isCell)) << c.name;
        EXPECT_EQ(world.view.offset, c.offset) << c.name;
        EXPECT_EQ(world.view.cells, c.cells) << c.name;
        EXPECT_EQ(world.dirtyFlags & kDirtyRedraw, kDirtyRedraw) << c.name;
        EXPECT_FALSE(world.setCenter(c.centre.x, c.centre.y, c.isCell)) << c.name << ": unchanged";
        EXPECT_TRUE(world.setCenter(c.centre.x, c.centre.y, c.isCell, true)) << c.name << ": forced";
    }
}

}  // namespace
