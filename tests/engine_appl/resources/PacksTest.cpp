/*
 * Feeds hand-written bytes to the readers of the resource index, the frames and the UI sets.
 * sampleIndex() writes a complete index whose table count, display section and stored template
 * count can be varied, so a test can change one of them and see whether the items after it are
 * still read from the right place. A count taken the wrong way would shift everything behind it.
 */
#include "engine_appl/resources/Packs.h"

#include <gtest/gtest.h>

#include "PackBytes.h"
#include "engine_base/Stream.h"

namespace {

using resources_test::PackBytes;

constexpr int64_t kDisplaySection = 1 << 23;

/// An index of `tables` offset tables, with every item after them. Its one object template is counted as
/// `storedTemplates`.
PackBytes sampleIndex(int tables, bool displaySection, int storedTemplates = 1) {
    PackBytes bytes;
    // The first word carries the table count in its top byte and the display flag in bit 23: seven
    // tables with the section give 0x07800000, and -1 tables give 0xFF in the top byte.
    bytes.s32(static_cast<int64_t>(tables) << 24 | (displaySection ? kDisplaySection : 0));
    for (int table = 0; table < tables; ++table) bytes.ints({table, 100 + table});
    bytes.utf("abcdefghijklmnopqrstuvwxyz").texts({"甲", "乙"}).ints({0x1234}).ints({0, 77}).shorts({9});
    bytes.s16(1).s32(46 << 22 | 3 << 11 | 4).s32(10 << 12 | 20).s32(90 << 16 | 200).s32(50 << 16 | 150);
    // The template has two actions, one with the single frame 4 and one with frames 5 and 6.
    bytes.s16(storedTemplates).s32(0x125).s8(2).shorts({4}).shorts({5, 6});
    if (displaySection) bytes.s8(7).s16(800).s16(480).s8(1).s8(5).s8(-6);
    bytes.s16(2).shorts({46, 47}).shorts({48});
    return bytes;
}

TEST(PacksTest, TheIndexIsReadItemByItem) {
    for (const bool displaySection : {false, true}) {
        const PackBytes bytes = sampleIndex(7, displaySection);
        Ovin::InputStream in(bytes.bytes);
        const std::optional<ResourceIndex> index = readResourceIndex(in);
        ASSERT_TRUE(index) << displaySection;
        // Nothing may be left over, with the display section or without it.
        EXPECT_EQ(in.remaining(), 0) << displaySection;
        ASSERT_EQ(index->nResPos.size(), 7u);
        EXPECT_EQ(index->nResPos[6], (Ints{6, 106}));
        // The stored text has 26 letters and just the first 19 are kept, yet all 26 have to be
        // consumed for the next items to be found.
        EXPECT_EQ(index->hanziTest, "abcdefghijklmnopqrs");
        EXPECT_EQ(index->textTable, (Strings{"甲", "乙"}));
        EXPECT_EQ(index->systemScript, (Ints{0x1234}));
        EXPECT_EQ(index->areaTable, (Ints{0, 77}));
        EXPECT_EQ(index->spareTable, (Shorts{9}));
        ASSERT_EQ(index->nDrawPos.size(), 1u);
        EXPECT_EQ(index->nDrawPos[0].image, 46);
        EXPECT_EQ(index->nDrawPos[0].height, 20);
        EXPECT_EQ(index->keyFrameIndex, (Ints{0x125}));
        ASSERT_EQ(index->keyFrameData.size(), 1u);
        EXPECT_EQ(index->keyFrameData[0], (std::vector<Shorts>{{4}, {5, 6}}));
        EXPECT_EQ(index->hasDisplaySection, displaySection);
        EXPECT_EQ(index->displayByte, displaySection ? 7 : 0);
        // Both bytes after the 1 belong to keyRemap, and they are signed, so -6 stays -6.
        EXPECT_EQ(index->keyRemap, displaySection ? (Bytes{5, -6}) : Bytes{});
        EXPECT_EQ(index->nReplace, (std::vector<Shorts>{{46, 47}, {48}}));
    }
}

TEST(PacksTest, TheIndexMayLeaveOutTheLastTablesButNotHaveFewerThanNone) {
    struct Case {
        int tables;
        bool readable;
    };
    // 5 leaves out the last two tables, 0 leaves out all seven, and 9 brings two more than needed.
    for (const Case c : {Case{5, true}, {0, true}, {9, true}, {-1, false}}) {
        const PackBytes bytes = sampleIndex(c.tables, false);
        Ovin::InputStream in(bytes.bytes);
        const std::optional<ResourceIndex> index = readResourceIndex(in);
        ASSERT_EQ(index.has_value(), c.readable) << c.tables;
        if (!index) continue;
        // The list is filled up to seven with empty tables, so code may use numbers 0 to 6
        // whatever the file holds; a larger count is kept as it is.
        EXPECT_EQ(index->nResPos.size(), static_cast<size_t>(std::max(c.tables, 7))) << c.tables;
        EXPECT_EQ(index->nResPos[5].size(), c.tables > 5 ? 2u : 0u) << c.tables;
        EXPECT_EQ(index->nResPos[6].size(), c.tables > 6 ? 2u : 0u) << c.tables;
        EXPECT_EQ(index->nReplace.size(), 2u) << c.tables;
    }
}

TEST(PacksTest, ATemplateCountOfZeroOrLessStandsFor256More) {
    // 1 - 256 stores -255, and adding 256 gives back the one template that really follows.
    const PackBytes bytes = sampleIndex(7, false, 1 - 256);
    Ovin::InputStream in(bytes.bytes);
    const std::optional<ResourceIndex> index = readResourceIndex(in);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->keyFrameIndex, (Ints{0x125}));
    EXPECT_EQ(index->nReplace.size(), 2u);
}

TEST(PacksTest, AFrameNamesOnlyModulesThatExistButAMarkerMayNameNone) {
    constexpr int64_t kAtOrigin = 512 << 10 | 512;
    // The LL suffix keeps the shift out of int, where 0xFF << 24 would not fit.
    constexpr int64_t kMarker = 0xFFLL << 24 | kAtOrigin;
    struct Case {
        const char* what;
        PackBytes bytes;
        bool readable;
        int keyWord;
    };
    // A part is a pair of ints, a word and a module number. An odd int at the end is the key word,
    // so three ints give one part and 0x70, while two leave the key word at -1.
    const Case cases[] = {
        {"a part and a key word", PackBytes().ints({kAtOrigin, 1, 0x70}), true, 0x70},
        {"a marker without a module", PackBytes().ints({kMarker, -1}), true, -1},
        {"a module past the table", PackBytes().ints({kAtOrigin, 2}), false, -1},
        {"a negative module", PackBytes().ints({kAtOrigin, -1}), false, -1},
    };
    for (const Case& c : cases) {
        Ovin::InputStream in(c.bytes.bytes);
        // One frame, checked against a table of two modules: 0 and 1 exist, 2 does not.
        const std::optional<std::vector<Frame>> frames = readFrames(in, 1, 2);
        ASSERT_EQ(frames.has_value(), c.readable) << c.what;
        if (!frames) continue;
        EXPECT_EQ(frames->at(0).keyWord, c.keyWord) << c.what;
    }
}

TEST(PacksTest, AUiSetHoldsItsPicturesThenTheFramesItCountsThenItsFrameList) {
    PackBytes bytes;
    bytes.shorts({400, 401}).shorts({7}).shorts({7, 8, 9});
    Ovin::InputStream in(bytes.bytes);
    const std::optional<UiSet> set = readUiSet(in);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->images, (Shorts{400, 401}));
    EXPECT_EQ(set->frames, (Shorts{7}));
    EXPECT_EQ(set->frameList, (Shorts{7, 8, 9}));
    // The count follows the frame list with its three entries, not the single frame in `frames`.
    EXPECT_EQ(set->frameCount(), 3);
    EXPECT_EQ(in.remaining(), 0);
}

}  // namespace
