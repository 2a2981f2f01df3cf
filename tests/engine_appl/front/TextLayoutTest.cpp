/*
 * Checks the static text helpers of Vekdisp: wrapping to a width, cutting at a separator, picking
 * a line, filling placeholders, joining labels with numbers and shifting colours. Tables of inputs
 * and expected results drive most tests, and no display is created. Wrapping is the only part with
 * outside state, since it reads the text size from the shared Graphics object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_base/Graphics.h"

namespace {

// Wide characters count as the text size each when lines are not measured, so these cases need no font.
constexpr int kSize = 20;

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    WrapOptions options;
    Strings lines;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksWhereTheNextCharacterWouldReachTheWidth) {
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    // The size lasts as long as this object, so it has to be a named local that is still alive
    // when the text is wrapped.
    const Ovin::TextSizeScope size(gfx, kSize);
    EXPECT_EQ(Vekdisp::splitString(GetParam().text, GetParam().width, GetParam().options), GetParam().lines);
}

// Without measuring, a width follows from the size alone: four characters take 80, and a fifth
// would reach 100 and go to the next line. At width 101 it still fits.
constexpr WrapOptions kEstimate{.measure = false};
// With markup on, an ampersand with the character after it and the closing bar take no width, so a
// line of 100 still holds four visible characters.
constexpr WrapOptions kMarkup{.markup = true, .measure = false};

// An indent counts as width already used: with 60 gone, one character reaches 80 and the second
// would reach 100. A mark may pull its neighbour down, but a line made of nothing but marks has no
// place to break, so it is cut by width. Googletest needs each name to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    testing::Values(
        WrapCase{
            "FourFitBelowTheWidth", "一二三四五六七八九十", 100, kEstimate, {"一二三四", "五六七八", "九十"}},
        WrapCase{"FiveFitBelowOneMore", "一二三四五六七八九十", 101, kEstimate, {"一二三四五", "六七八九十"}},
        WrapCase{"NewlineAndDollarEndLines", "一二\n\n三$四", 100, kEstimate, {"一二", "", "三", "四"}},
        WrapCase{"IndentShortensTheFirstLineOnly",
                 "一二三四五六",
                 100,
                 {.indent = 60, .measure = false},
                 {"一", "二三四五", "六"}},
        WrapCase{
            "FullIndentStartsOnTheNextLine", "一二", 100, {.indent = 100, .measure = false}, {"", "一二"}},
        WrapCase{"CharacterWiderThanTheWidthStandsAlone", "一二", 10, kEstimate, {"一", "二"}},
        WrapCase{"MarkupTakesNoWidth", "&1一二三四|五", 100, kMarkup, {"&1一二三四|", "五"}},
        WrapCase{"ColourCodeAfterAnAmpersandIsMarkupToo", "一&&二三四五", 100, kMarkup, {"一&&二三四", "五"}},
        WrapCase{"EmptyTextHasNoLines", "", 100, kEstimate, {}},
        // Chinese setting: a closing mark goes down with the character before it, an opening mark with the
        // one after it, and marks in a row move together.
        WrapCase{"ClosingMarkTakesItsCharacterDown", "一二三四。五", 100, kEstimate, {"一二三", "四。五"}},
        WrapCase{"BracketedWordStaysWhole", "一二「三」", 100, kEstimate, {"一二", "「三」"}},
        WrapCase{"QuoteAndFullStopGoTogether", "一二三四」。", 100, kEstimate, {"一二三", "四」。"}},
        WrapCase{"OpeningMarkGoesDownWithTheNext", "一二三「四五", 100, kEstimate, {"一二三", "「四五"}},
        WrapCase{"MarkThatFitsStaysUp", "一二三。四五", 100, kEstimate, {"一二三。", "四五"}},
        WrapCase{"LineOfMarksStillBreaks", "。。。。。", 100, kEstimate, {"。。。。", "。"}},
        WrapCase{"MarkupStaysWhereItStood", "&1一二三|四。", 100, kMarkup, {"&1一二三|", "四。"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// The parameterised suite is registered as Cases/WrapTest, so a plain test may use the same suite
// name.
TEST(WrapTest, LinesAndTheirNumberAreNotCapped) {
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    const Ovin::TextSizeScope size(gfx, kSize);
    std::string longLine;
    for (int i = 0; i < 600; ++i) longLine += "字";
    // A line has to stay below the width: 600 characters take 12000, so 12001 holds them all, and
    // 21 holds just one.
    const Strings one = Vekdisp::splitString(longLine, 600 * kSize + 1, kEstimate);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], longLine);
    EXPECT_EQ(Vekdisp::splitString(longLine, kSize + 1, kEstimate).size(), 600u);
}

struct SplitCase {
    const char* name;
    std::string text;
    Strings parts;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

// The number of parts is the number of separators plus one, so four commas give five parts, some
// of them empty. Empty text gives one empty part, whereas wrapping empty text gives no lines.
TEST_P(SplitTest, CutsAtEverySeparator) {
    EXPECT_EQ(Vekdisp::splitString(GetParam().text, ','), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         testing::Values(SplitCase{"Three", "a,b,c", {"a", "b", "c"}},
                                         SplitCase{"NoSeparator", "abc", {"abc"}},
                                         SplitCase{"EmptyParts", ",a,,b,", {"", "a", "", "b", ""}},
                                         SplitCase{"EmptyText", "", {""}},
                                         SplitCase{"WideCharacters", "攻击,防御", {"攻击", "防御"}}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitTest, PartsAreNotCapped) {
    std::string text = "0";
    // The first number stands before the loop without a comma, so 299 commas make 300 parts.
    for (int i = 1; i < 300; ++i) text += "," + std::to_string(i);
    const Strings parts = Vekdisp::splitString(text, ',');
    ASSERT_EQ(parts.size(), 300u);
    EXPECT_EQ(parts[299], "299");
}

TEST(TextTest, LinesOfAText) {
    struct Case {
        int line;
        std::string expected;
    };
    // Lines count from 0, and a number below the first or past the last gives an empty text
    // instead of failing.
    for (const Case& each :
         {Case{0, "one"}, Case{1, "two"}, Case{2, "three"}, Case{3, ""}, Case{5, ""}, Case{-1, ""}}) {
        EXPECT_EQ(Vekdisp::getSubString("one\ntwo\nthree", each.line), each.expected) << each.line;
    }
}

// A percent sign with a digit takes the argument of that index, or nothing if there is none.
// Doubled it stands for itself; before another character, or at the end, it is dropped.
TEST(TextTest, FormatFillsPlaceholders) {
    struct Case {
        std::string text;
        Strings arguments;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"%0 and %1", {"x"}, "x and "},
        {"%1%0", {"a", "b"}, "ba"},
        {"100%%", {}, "100%"},
        {"%a", {}, "a"},
        {"50%", {}, "50"},
        {"获得%0金钱", {"30"}, "获得30金钱"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Vekdisp::format(each.text, each.arguments), each.expected) << each.text;
}

TEST(TextTest, DrawStringJoinsItsPieces) {
    EXPECT_EQ(Vekdisp::getDrawString("", "", 50, "%", Vekdisp::kNoSecondNumber), "50%");
    EXPECT_EQ(Vekdisp::getDrawString("Lv", "", Vekdisp::kNoFirstNumber, "", 7, true), "Lv7\n");
    EXPECT_EQ(Vekdisp::getDrawString("", "", 12, "/", 30), "12/30");
    // A negative number is printed like any other, so a missing number is marked by its constant
    // and not by its sign.
    EXPECT_EQ(Vekdisp::getDrawString("等级", " ", -5), "等级 -5");
}

TEST(TextTest, SetColorClampsEachChannel) {
    struct Case {
        int colour, delta, expected;
    };
    // Channels are limited one by one so that none carries into its neighbour: 0xF0 + 0x20 stops
    // at 0xFF while 0x20 becomes 0x40, and 0x05 - 0x10 stops at 0.
    for (const Case& each :
         {Case{0x102030, 0x10, 0x203040}, Case{0xF0F020, 0x20, 0xFFFF40}, Case{0x051020, -0x10, 0x000010}}) {
        EXPECT_EQ(Vekdisp::setColor(each.colour, each.delta), each.expected);
    }
}

}  // namespace
