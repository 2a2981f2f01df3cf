/*
 * Compiles small YAML maps and a script from a temporary content folder and checks the files that
 * come out. The folder yields a build, compileMaps fills it, and writePacks turns it into one
 * resmap file a map, which is compared byte for byte with a PackBytes built by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine_appl/resources/PackBytes.h"
#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace {

using resources_test::PackBytes;

TEST(MapsTest, WritesTheMapFileFieldByField) {
    const packer::ContentFolder folder;
    folder.add("maps/town.yaml",
               "map: 0\nname: 镇\ntile: [64, 48]\n"
               "tiles: {floor: {}, wall: {blocked: 15, slide: [2, -3]}}\n"
               "legend: {'.': {tile: floor}, '#': {tile: wall, event: 3}}\n"
               "grid: |\n  .#\n");
    folder.add("scripts/town.script",
               "script 0\non enter\ncaption \"你好\" kind=1\nscript 1\non touch\nnone\n");
    packer::Build build = folder.build();
    packer::compileMaps(build);
    packer::writePacks(build);

    PackBytes expected;
    expected.utf("镇").shorts({}).shorts({});
    // Script 0 stands ahead of the tiles: event 1 (enter) in the top four bits, and the caption's
    // kind=1 at bit 10.
    expected.texts({"你好"}).ints({0x10000000 | 1 << 10});
    // Plain projection; the shifts of tile, building, figure, event and spare; a column 64 across, a row 48
    // down.
    for (int value : {0, 0, 8, 16, 24, 31, 64, 0, 48, 0, 64, 48}) expected.s8(value);
    // Each mask goes with a shift above: 8 + 8 + 8 + 7 + 1 bits fill the 32-bit cell with no
    // overlap.
    for (int64_t mask : {0xFF, 0xFF, 0xFF, 0x7F, 0x1}) expected.s32(mask);
    // A pair of shorts a tile, the attribute second: blocked quarters, then two slides stored plus 31.
    expected.s16(2).s16(0).s16(31 << 4 | 31 << 10).s16(0).s16(15 | 33 << 4 | 28 << 10);
    expected.shorts({}).shorts({});
    expected.s16(1).texts({}).ints({0x40F00000});
    // Two columns, one row. Cells count tiles from 1 in the order given, so "." is 1, and "#" is 2
    // with its event 3 at bit 24.
    expected.s8(2).s8(1).s32(1).s32(2 | 3 << 24);
    EXPECT_EQ(folder.output("resmap0.bin"), expected.text());
    EXPECT_EQ(build.symbols.lookUp({}, "map.town"), 0);
}

TEST(MapsTest, AMapNumberMayBeLeftFree) {
    const packer::ContentFolder folder;
    for (const char* number : {"0", "2"}) {
        folder.add(std::string("maps/m") + number + ".yaml",
                   std::string("map: ") + number +
                       "\nname: 镇\ntile: [32, 32]\ntiles: {floor: {}}\nlegend: {'.': {tile: floor}}\n"
                       "grid: |\n  ..\n");
    }
    packer::Build build = folder.build();
    packer::compileMaps(build);
    packer::writePacks(build);
    EXPECT_TRUE(folder.hasOutput("resmap0.bin"));
    EXPECT_FALSE(folder.hasOutput("resmap1.bin"));
    EXPECT_TRUE(folder.hasOutput("resmap2.bin"));
    // The free number 1 keeps an empty slot, so a map's index stays its number.
    ASSERT_EQ(build.maps.size(), 3u);
    EXPECT_FALSE(build.maps[1]);
}

}  // namespace
