#include <gtest/gtest.h>

#include <cmath>

#include "engine_appl/resources/PackBytes.h"
#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace {

using resources_test::PackBytes;

constexpr int64_t position(int x, int y) {
    return (x + 512) << 10 | (y + 512);
}

/// The index up to the modules: an empty text table and system script, no maps, and empty data sets.
PackBytes indexHead(std::initializer_list<int64_t> uiOffsets, std::initializer_list<int64_t> frameOffsets,
                    std::initializer_list<int64_t> areas) {
    constexpr int kEmptyDataSet = 12;
    PackBytes index;
    index.s32(7 << 24).ints({});
    index.s16(12);
    for (int set = 0; set < 12; ++set) index.s32(set * kEmptyDataSet);
    index.ints({}).s16(1024);
    for (int image = 0; image < 1024; ++image) index.s32(0);
    index.ints(uiOffsets).ints({}).ints(frameOffsets);
    index.utf("").texts({}).ints({}).ints(areas).shorts({});
    return index;
}

TEST(LayoutsTest, AFrameListsItsPartsAndItsSetTheImagesTheyUse) {
    const packer::ContentFolder folder;
    folder.add("art/kit.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\"><symbol id=\"dot\" viewBox=\"0 0 8 8\">"
               "<rect width=\"8\" height=\"8\" fill=\"currentColor\"/></symbol></svg>");
    folder.add("ui/title.yaml",
               "set: 0\n"
               "frames:\n"
               "  1:\n"
               "    name: title\n"
               "    parts:\n"
               "      - {name: dot, art: kit.dot, exact: true, at: [10, -4]}\n"
               "      - {name: anchor, size: [30, 20], at: [-511, 511]}\n"
               "      - {part: 3, name: last, size: [30, 20]}\n");
    packer::Build build = folder.build();
    packer::compileArt(build);
    packer::writePacks(build);

    // Frame 0 is the gap before frame 1. In frame 1 part 2 is a gap: a marker without a module.
    PackBytes frames;
    frames.ints({});
    frames.ints(
        {position(10, -4), 0, position(-511, 511), 1, 0xFF000000 | position(0, 0), -1, position(0, 0), 1});
    EXPECT_EQ(folder.output("resFrame.bin"), frames.text());

    // The first picture of the first atlas is image 400; the anchors' boxes lie in image 62, which is not
    // loaded.
    PackBytes ui;
    ui.shorts({400}).shorts({0, 1}).shorts({0, 1});
    EXPECT_EQ(folder.output("resUI.bin"), ui.text());

    PackBytes index = indexHead({0}, {0, 2}, {0});
    // Modules: image and source corner (biased by 1024), size, rotation and alpha, scales in per cent.
    index.s16(2);
    index.s32(400 << 22 | 1024 << 11 | 1024).s32(8 << 12 | 8).s32(255).s32(100 << 16 | 100);
    index.s32(62 << 22 | 1024 << 11 | 1024).s32(30 << 12 | 20).s32(255).s32(100 << 16 | 100);
    // No figures: one empty template, since a count of 0 would read as 256. No substitution rows.
    index.s16(1).s32(0).s8(0).s16(0);
    EXPECT_EQ(folder.output("res.bin"), index.text());
    EXPECT_EQ(build.symbols.lookUp({}, "title.last"), 3);
    EXPECT_EQ(build.symbols.lookUp({}, "frame.title"), 1);
}

TEST(LayoutsTest, KeysTweenRepeatedPartsFromWhereTheyStand) {
    const packer::ContentFolder folder;
    folder.add(
        "ui/float.yaml",
        "set: 5\nframes:\n  0:\n    count: 5\n    parts:\n"
        "      - {size: 8, repeat: 2, step: [20, 0], scale: 0.5, alpha: 90,\n"
        "         keys: {1: {at: [0, 0], scale: 1}, 3: {at: [10, -4], scale: 2, alpha: 200, ease: in}}}\n");
    packer::Build build = folder.build();
    packer::compileArt(build);
    const std::map<int, packer::Frame>& frames = build.uiSets.at(5).frames;
    ASSERT_EQ(frames.size(), 5u);
    struct Case {
        int frame;
        double x, y, scale;
        int alpha;
    };
    // Before the first key and after the last the part holds still; "in" eases a quarter of the way at half
    // time.
    for (const Case c : {Case{0, 0, 0, 0.5, 90},
                         {1, 0, 0, 0.5, 90},
                         {2, 2.5, -1, 0.625, 118},
                         {3, 10, -4, 1, 200},
                         {4, 10, -4, 1, 200}}) {
        const std::vector<packer::Part>& parts = frames.at(c.frame).parts;
        ASSERT_EQ(parts.size(), 2u) << c.frame;
        EXPECT_DOUBLE_EQ(parts[0].x, std::round(c.x)) << c.frame;
        EXPECT_DOUBLE_EQ(parts[1].x, std::round(c.x + 20)) << c.frame;
        EXPECT_DOUBLE_EQ(parts[0].y, c.y) << c.frame;
        EXPECT_DOUBLE_EQ(parts[1].scaleX, c.scale) << c.frame;
        EXPECT_EQ(parts[0].alpha, c.alpha) << c.frame;
    }
}

TEST(LayoutsTest, ARunOfPartsTakesTheWholeStepAndAGridStepsByRowAndColumn) {
    const packer::ContentFolder folder;
    folder.add("ui/runs.yaml",
               "set: 5\nframes:\n  0:\n    parts:\n"
               "      - {at: [10, 20], step: [0, 22], repeat: 3}\n"
               "      - {at: [0, 0], step: [5, 7], each: [{}, {}]}\n"
               "      - {at: [0, 0], step: [30, 40], grid: [2, 2]}\n");
    packer::Build build = folder.build();
    packer::compileArt(build);
    std::vector<std::pair<double, double>> placed;
    for (const packer::Part& part : build.uiSets.at(5).frames.at(0).parts)
        placed.emplace_back(part.x, part.y);
    const std::vector<std::pair<double, double>> expected{{10, 20}, {10, 42}, {10, 64}, {0, 0},  {5, 7},
                                                          {0, 0},   {30, 0},  {0, 40},  {30, 40}};
    EXPECT_EQ(placed, expected);
}

TEST(LayoutsTest, AFigureFrameCarriesItsBoxesAndFrameTimeInItsKeyWord) {
    const packer::ContentFolder folder;
    packer::Build build = folder.build();
    packer::Frame frame;
    frame.parts.push_back({.picture = packer::Part::kAnchor, .x = 0, .y = -20});
    frame.duration = 3;
    frame.defenceBox = packer::Rect{-20, -10, 40, 20};
    frame.attackBoxes = {{10, -30, 50, 60}, {-5, -5, 10, 10}};
    build.addTemplate({.name = "bandit", .objectClass = 2, .animations = {{frame}}});
    packer::writePacks(build);

    // Key word: the defence box's area word, the first attack word from bit 14, the frame time from bit 28.
    const int64_t keyWord = 1 | 2 << 14 | int64_t{3} << 28;
    PackBytes frames;
    frames.ints({position(0, -20), 0, keyWord});
    EXPECT_EQ(folder.output("resFrame.bin"), frames.text());

    // Edges plus 128, one a byte; corners plus 512, the box count in the first word's top five bits.
    PackBytes index = indexHead({}, {0},
                                {0, 108 << 24 | 118 << 16 | 148 << 8 | 138, 2 << 27 | 522 << 16 | 482,
                                 572 << 16 | 542, 507 << 16 | 507, 517 << 16 | 517});
    index.s16(1).s32(62 << 22 | 1024 << 11 | 1024).s32(0).s32(255).s32(100 << 16 | 100);
    // The template: its class from bit 4 over a frame speed of 1, and the frames of its one animation.
    index.s16(1).s32(2 << 4 | 1).s8(1).shorts({0});
    index.s16(0);
    EXPECT_EQ(folder.output("res.bin"), index.text());
}

}  // namespace
