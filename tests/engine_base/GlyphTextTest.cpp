/*
 * Checks a fixed, sorted table of characters, the lookup from a character code to its index, and
 * the text drawing that uses that index to pick a label. Drawing moves the label of each wide
 * character to its place, so the tests read label positions instead of pixels. Positions have y
 * upward, turned over against a window height of 240. A last test covers the single shared font
 * label.
 */
#include "engine_base/GlyphText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine_base/Text.h"
#include "platform/system/Director.h"

namespace {

TEST(GlyphTable, HoldsOneCharacterEachInAscendingOrder) {
    ASSERT_EQ(std::ssize(hz_font), 1384);
    const std::vector<std::string_view> start(hz_font.begin(), hz_font.begin() + 10);
    EXPECT_EQ(start,
              (std::vector<std::string_view>{"“", "”", "…", "、", "。", "【", "】", "一", "万", "丈"}));

    // Still empty for the first character, which has nothing to be compared with.
    std::u16string previous;
    for (const std::string_view character : hz_font) {
        const std::u16string units = Ovin::UTF8toUCS2Code(character);
        ASSERT_EQ(units.size(), 1u) << character;
        EXPECT_EQ(Ovin::UCS2toUTF8Code(units), character);
        EXPECT_GE(units[0], 0x201C) << character;
        EXPECT_LE(units[0], 0xFF1F) << character;
        if (!previous.empty()) {
            // Strictly less, so a repeated character fails as well as one out of order.
            EXPECT_LT(previous[0], units[0]) << character;
        }
        previous = units;
    }
    EXPECT_EQ(Ovin::UTF8toUCS2Code(hz_font.back()), u"\uFF1F");
}

TEST(GlyphTable, CoversTheCharactersOfTheGame) {
    const std::u16string texts = Ovin::UTF8toUCS2Code("没有足够魔法值释放技能，纸刃！");
    for (const char16_t unit : texts) {
        EXPECT_GE(findGlyphIndex(unit, kGlyphRecords), 0) << Ovin::UCS2toUTF8Code({&unit, 1});
    }
}

TEST(GlyphTable, CodeTableFollowsTheCharacters) {
    // The table has a zero entry at each end; the records start at the first real character.
    EXPECT_EQ(glyphCodeTable.front().code, 0u);
    EXPECT_EQ(glyphCodeTable.back().code, 0u);
    for (int i = 0; i < kGlyphCount; ++i) {
        EXPECT_EQ(char16_t(kGlyphRecords[i].code), Ovin::UTF8toUCS2Code(hz_font[i])[0]) << i;
        // Each glyph takes 32, so record 3 starts at 96.
        EXPECT_EQ(kGlyphRecords[i].offset, 32u * i) << i;
    }
}

TEST(FindGlyphIndex, SearchesByCode) {
    struct Case {
        uint32_t code;
        int index;
    };
    // 0x4E03 falls in a gap between 0x4E00 and 0x4E08, 0x41 lies before the first code and 0xFFFF
    // after the last; all three give -1.
    const Case cases[] = {{0x201C, 0},  {0xFF1F, 1383}, {0x4E00, 7},  {0x4E08, 9},
                          {0x0041, -1}, {0x4E03, -1},   {0xFFFF, -1}, {0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(findGlyphIndex(c.code, kGlyphRecords), c.index) << std::hex << c.code;
    EXPECT_EQ(findGlyphIndex(0x201C, kGlyphRecords.first(0)), -1);
    for (int i = 0; i < kGlyphCount; i += 97) {
        EXPECT_EQ(findGlyphIndex(kGlyphRecords[i].code, kGlyphRecords), i);
    }
}

class GlyphTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::director().setDesignResolutionSize({320, 240});
        EXPECT_EQ(glyphs.initFont(), kGlyphCount);
    }
    void TearDown() override { platform::director().end(); }

    // The labels are in table order. Only the first unit is used, and it has to be in the table,
    // as -1 is no valid index.
    const platform::Label& labelOf(std::u16string_view character) const {
        return *glyphs.hz_ttf[findGlyphIndex(character[0], kGlyphRecords)];
    }

    GlyphText glyphs;
};

TEST_F(GlyphTextTest, InitialisesTheGlyphsAndTheMetrics) {
    EXPECT_EQ(glyphs.FONT_WIDTH, 16);
    EXPECT_EQ(glyphs.FONT_HEIGHT, 18);
    EXPECT_EQ(glyphs.clip_w, 320);
    EXPECT_EQ(glyphs.clip_h, 320);
    EXPECT_EQ(labelOf(u"中").text(), "中");
    EXPECT_EQ(labelOf(u"中").fontSize(), 16);
}

TEST_F(GlyphTextTest, MeasuresNarrowAndWideCharacters) {
    struct Case {
        std::u16string text;
        int width;
    };
    // ASCII letters count 9 and the others 16, so A with one wide character is 25; U+00E9 counts
    // as wide.
    const Case cases[] = {{u"A\u4E2D", 25}, {u"", 0}, {u"abc", 27}, {u"\u4E2D\u6587", 32}, {u"\u00E9", 16}};
    for (const Case& c : cases) EXPECT_EQ(glyphs.kw_gfx_get_string_width(c.text), c.width);
}

TEST_F(GlyphTextTest, DrawsEachWideCharacterAtItsAdvance) {
    // Two letters of 9 put the first wide character at 10 + 18 = 28, with y at 240 - 40 = 200. The
    // result is the advance of the last character, not the whole width.
    EXPECT_EQ(glyphs.kw_gfx_drawtext(u"ab\u4E2D\u6587", 10, 40, 0xFF8000), 16);
    EXPECT_EQ(labelOf(u"中").position(), (platform::Point{28, 200}));
    EXPECT_EQ(labelOf(u"文").position(), (platform::Point{44, 200}));
    EXPECT_EQ(labelOf(u"文").color(), (platform::Color{0xFF, 0x80, 0}));

    EXPECT_EQ(glyphs.kw_gfx_drawtext(u"ABC", 0, 0, 0), 9);
    EXPECT_EQ(glyphs.kw_gfx_drawtext(u"", 0, 0, 0), 0);
}

TEST_F(GlyphTextTest, AnAdvanceOfTwelveFindsNoGlyph) {
    glyphs.FONT_WIDTH = 12;
    glyphs.kw_gfx_drawtext(u"\u4E2D", 50, 50, 0);
    // The label was never moved, so it is still at the origin.
    EXPECT_EQ(labelOf(u"中").position(), (platform::Point{}));
}

TEST_F(GlyphTextTest, WrapsLinesAtTheWidth) {
    // Two glyphs fit in 40 pixels; the third starts a new line.
    EXPECT_EQ(glyphs.kw_gfx_drawtext_Ex(u"\u4E00\u4E0A\u4E0B", 10, 20, 40, 0, 0), 10 + 16 + 16);
    EXPECT_EQ(labelOf(u"一").position(), (platform::Point{10, 220}));
    EXPECT_EQ(labelOf(u"上").position(), (platform::Point{26, 220}));
    // Back at x = 10, one line height of 18 lower.
    EXPECT_EQ(labelOf(u"下").position(), (platform::Point{10, 202}));

    EXPECT_EQ(glyphs.kw_gfx_drawtext_Ex(u"\u4E00\u4E0A", 10, 20, 40, 0, 0), 18);
    // Exactly two glyphs wide: the second still fits on the first line.
    glyphs.kw_gfx_drawtext_Ex(u"\u4E0B\u4E09", 0, 50, 32, 0, 0);
    EXPECT_EQ(labelOf(u"三").position(), (platform::Point{16, 190}));
    EXPECT_EQ(glyphs.kw_gfx_drawtext_Ex(u"a", 10, 20, 40, 0, 0), 10 + 9 + 16);
}

TEST_F(GlyphTextTest, TheClipIsOnlyKept) {
    glyphs.setFontCilp(1, 2, 3, 4);
    EXPECT_EQ((std::vector{glyphs.clip_x, glyphs.clip_y, glyphs.clip_w, glyphs.clip_h}),
              (std::vector{1, 2, 3, 4}));
    glyphs.resetFontClip();
    EXPECT_EQ((std::vector{glyphs.clip_x, glyphs.clip_y, glyphs.clip_w, glyphs.clip_h}),
              (std::vector{0, 0, 320, 320}));
}

using FontTest = engine_base_test::TempFolderTest;

TEST_F(FontTest, IsOneLabelThatMeasuresText) {
    // Gives the test folder a font.ttf by linking to a font installed on the system.
    std::filesystem::create_symlink("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", pathOf("font.ttf"));
    Font* font = Font::GetInstanceFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Font::GetInstanceFont(), font);
    EXPECT_EQ(font->fontSize(), 24);
    EXPECT_GT(font->getStringWith("中文"), font->getStringWith("中"));
    EXPECT_EQ(font->getStringWith(""), 0);
    // Without a host layer there is no canvas to draw into.
    font->drawString("中", 10, 10, 0xFFFFFF, 0);
    // The text is set even so.
    EXPECT_EQ(font->text(), "中");
}

}  // namespace
