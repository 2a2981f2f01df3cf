/*
 * Checks the map file reader on maps built by sampleMap(): the whole map through readMap(), and
 * its front or its script count through readers of their own. A successful readMap() must use up
 * the stream, and a damaged map must give no value at all.
 */
#include "engine_appl/resources/MapData.h"

#include <gtest/gtest.h>

#include "SampleMap.h"
#include "engine_base/Stream.h"

namespace {

using resources_test::PackBytes;
using resources_test::sampleMap;

TEST(MapDataTest, ReadsEveryFieldInOrder) {
    const PackBytes bytes = sampleMap(0xC8);
    Ovin::InputStream in(bytes.bytes);
    const std::optional<MapData> map = readMap(in);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->name, "竹林");
    EXPECT_EQ(map->imageIds, (Shorts{400, 401}));
    EXPECT_EQ(map->frameIds, (Shorts{7}));
    EXPECT_EQ(map->header[6], 64);
    EXPECT_EQ(map->layerMasks[3], 0x7F);
    EXPECT_EQ(map->tileAttrs.size(), 2u);
    // An empty table keeps its place, so the numbers of the tables after it do not shift.
    EXPECT_TRUE(map->objectTables[0].empty());
    EXPECT_EQ(map->objectTables[1], (Shorts{2, 3}));
    ASSERT_EQ(map->scripts.size(), 4u);
    EXPECT_EQ(map->scriptTexts[0], (Strings{"你好"}));
    EXPECT_EQ(map->scripts[3], (Ints{3}));
    // The size bytes are unsigned: 0xC8 is 200 columns.
    EXPECT_EQ(map->width, 200);
    ASSERT_EQ(map->layerGrid.size(), 1u);
    EXPECT_EQ(map->layerGrid[0].size(), 200u);
    // The last cell of the row holds its own column number, which shows that the grid was read to
    // its full width and in order.
    EXPECT_EQ(map->layerGrid[0][199], 199);
    EXPECT_EQ(in.remaining(), 0);
}

TEST(MapDataTest, WithoutTileAttributesNoneAreRead) {
    // The second argument of 0 leaves the tile attributes out; the rest of the map must still be
    // readable.
    const PackBytes bytes = sampleMap(2, 0);
    Ovin::InputStream in(bytes.bytes);
    const std::optional<MapData> map = readMap(in);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->tileAttrs.empty());
}

TEST(MapDataTest, TheFrontAndTheScriptCountReadAlone) {
    const PackBytes bytes = sampleMap(3);
    // Both readers start from the first byte, so each gets a stream of its own.
    Ovin::InputStream front(bytes.bytes);
    const std::optional<MapTables> tables = readMapTables(front);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->objectTables[1], (Shorts{2, 3}));
    Ovin::InputStream counted(bytes.bytes);
    EXPECT_EQ(readMapScriptCount(counted), 4);
}

TEST(MapDataTest, ADamagedMapIsRefused) {
    PackBytes truncated = sampleMap(3);
    truncated.bytes.resize(truncated.bytes.size() - 2);
    struct Case {
        const char* what;
        PackBytes bytes;
    };
    // The first map ends two bytes early; the second is complete but has a width of 0, which is
    // refused as well.
    for (const Case& c : {Case{"cut short", truncated}, {"no columns", sampleMap(0)}}) {
        Ovin::InputStream in(c.bytes.bytes);
        EXPECT_FALSE(readMap(in)) << c.what;
    }
}

TEST(MapDataTest, FileNamesCarryTheMapNumber) {
    EXPECT_EQ(mapFileName(0), "resmap0.bin");
    EXPECT_EQ(mapFileName(12), "resmap12.bin");
    EXPECT_EQ(mapFileName(kObjectMapId), "resmap119.bin");
}

}  // namespace
