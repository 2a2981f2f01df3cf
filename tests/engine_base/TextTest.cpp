/*
 * Pins the exact results of the engine's text conversions, string helpers, random numbers and
 * clock, odd edge cases included. Where many inputs share one check, a table of cases is looped
 * over and the failing case is printed with the message. The random generator and the clock keep
 * state outside the tests, so those tests seed, replace or restore it themselves. The first random
 * test is the exception: it begins with a generator that nothing has touched yet.
 */
#include "engine_base/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine_base/Clock.h"
#include "engine_base/Random.h"

namespace {

using namespace Ovin;

// A byte that does not belong to a complete sequence becomes one unit of the same value, so
// damaged text still decodes: E4 B8 without a third byte gives the two units 00E4 and 00B8.
TEST(Utf8ToUcs2, DecodesOneUnitACharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string units;
    };
    // The literals with a stray byte are split before the letter a, because a hex escape takes
    // every hex digit that follows and would swallow it.
    const Case cases[] = {
        {"ascii", "Ab", u"Ab"},
        {"two bytes", "\xCE\xA9", u"\u03A9"},
        {"three bytes", "\xE4\xB8\xAD", u"\u4E2D"},
        {"four-byte lead alone", "\xF0", u"\u00F0"},
        {"stray continuation",
         "\x80"
         "a",
         u"\u0080a"},
        {"two-byte lead without its continuation",
         "\xC3"
         "a",
         u"\u00C3a"},
        {"three-byte lead cut short at the end", "\xE4\xB8", u"\u00E4\u00B8"},
        {"mixed", "A\xE4\xB8\xAD\xCE\xA9", u"A\u4E2D\u03A9"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UTF8toUCS2Code(c.bytes), c.units) << c.name;
        // This length counts one more than the units decoded: "Ab" gives 3 and empty text gives 1.
        EXPECT_EQ(GetUTF8toUCS2Len(c.bytes), std::ssize(c.units) + 1) << c.name;
    }
}

TEST(Ucs2ToUtf8, EncodesByRange) {
    struct Case {
        std::u16string units;
        std::string bytes;
    };
    // The cases sit on both sides of each change in length: 007F takes one byte and 0080 two, 07FF
    // takes two and 0800 three.
    const Case cases[] = {
        {u"A", "A"},
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"A\u03A9\u4E2D", "A\xCE\xA9\xE4\xB8\xAD"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UCS2toUTF8Code(c.units), c.bytes);
        // Unlike the length for the other direction, this one has nothing added: "A" gives 1.
        EXPECT_EQ(GetUCS2toUTF8Len(c.units), std::ssize(c.bytes));
        EXPECT_EQ(UTF8toUCS2Code(c.bytes), c.units);
    }
}

TEST(LineOf, TakesOneLineAndNothingPastTheLast) {
    struct Case {
        std::string_view text;
        int line;
        std::string_view expected;
    };
    // Lines count from 0. A blank line and a line past the last both give empty text, so the
    // result alone cannot tell them apart.
    const Case cases[] = {{"一\n二\n三", 0, "一"},
                          {"一\n二\n三", 1, "二"},
                          {"一\n二\n三", 2, "三"},
                          {"一\n二\n三", 3, ""},
                          {"一\n\n三", 1, ""},
                          {"尾\n", 1, ""},
                          {"", 0, ""}};
    for (const Case& c : cases) EXPECT_EQ(lineOf(c.text, c.line), c.expected) << c.text << " " << c.line;
}

TEST(FitterString, DropsColourAndLineMarks) {
    struct Case {
        std::u16string text;
        std::u16string plain;
    };
    // A colour mark is an ampersand with a digit after it, and a line mark is a single bar. In
    // "&1&2x" the first mark goes, the second ampersand is kept as the unit after a mark, and so
    // the 2 is plain text.
    const Case cases[] = {
        {u"a&1b|c", u"abc"},
        // The unit after a mark is kept unexamined.
        {u"&1&2x", u"&2x"},
        {u"||x", u"|x"},
        {u"a&", u"a&"},
        {u"a&b", u"a&b"},
        {u"ab|", u"ab"},
        {u"&9", u""},
        {u"\u4E2D&0\u6587", u"\u4E2D\u6587"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(fitterString(c.text), c.plain) << UCS2toUTF8Code(c.text);
}

TEST(WideStrings, CompareCopyAndFind) {
    EXPECT_NE(my_wstrcmp(u"abc", u"abd"), 0);
    EXPECT_EQ(my_wstrcmp(u"abc", u"abc"), 0);
    // Unequal lengths give -1 whichever string is longer, so the result tells equal from unequal
    // but cannot order strings.
    EXPECT_EQ(my_wstrcmp(u"ab", u"abc"), -1);
    EXPECT_EQ(my_wstrcmp(u"abc", u"ab"), -1);

    EXPECT_EQ(my_wstrlen(u"\u4E2D\u6587"), 2);
    EXPECT_EQ(my_wstrlen(nullptr), 0);
    std::u16string text;
    // The copy has to hand back the target itself, or the appended part would not end up in text.
    my_wstrcat(my_wstrcpy(text, u"ab"), u"cd");
    EXPECT_EQ(text, u"abcd");

    // The second number is an end that is not included, so 1 to 4 takes three units. An end past
    // the text is cut to its length, and a start past it gives empty text.
    EXPECT_EQ(my_wstrsub(u"abcdef", 1, 4), u"bcd");
    EXPECT_EQ(my_wstrsub(u"abc", 2, 10), u"c");
    EXPECT_EQ(my_wstrsub(u"abc", 5, 1), u"");
    // The search skips the match at 0, and the index found still counts from the start of the
    // whole text.
    EXPECT_EQ(my_wstrindexof(u"abcabc", 2, u'a'), 3);
    EXPECT_EQ(my_wstrindexof(u"abc", 0, u'z'), -1);
}

TEST(Numbers, DigitsBothWays) {
    struct Case {
        int number;
        std::string digits;
    };
    // Only the lowest nine digits are kept, so 1234567890 loses its leading 1, and the negative
    // case gives "0".
    const Case cases[] = {{0, "0"}, {7, "7"}, {123456789, "123456789"}, {1234567890, "234567890"}, {-5, "0"}};
    for (const Case& c : cases) EXPECT_EQ(my_itoc(c.number), c.digits) << c.number;

    EXPECT_EQ(my_wtoi(std::string_view("4096")), 4096);
    EXPECT_EQ(my_wtoi(std::u16string_view(u"4096")), 4096);
    EXPECT_EQ(my_wtoi(std::u16string_view()), 0);
    // Byte-swapped digits: the digit d is the unit (0x30 + d) * 256.
    EXPECT_EQ(my_itow(305), (std::u16string{0x3300, 0x3000, 0x3500}));
    // The largest 64-bit value has 20 digits; dropping the first 11 leaves 709551615, which fits
    // an int.
    EXPECT_EQ(my_wtoiEx(my_itow(18446744073709551615u).substr(11)), 709551615);
    EXPECT_EQ(std::ssize(my_itow(18446744073709551615u)), 20);
    EXPECT_EQ(my_wtoiEx(u""), 0);
}

TEST(SplitString, BreaksAtSeparatorsAndWidthAndCarriesColourMarks) {
    struct Case {
        const char* name;
        std::u16string text;
        int width;
        int maxLines;
        std::vector<std::u16string> lines;
    };
    // With width 20 and a last argument of 10, two characters fit on a line and colour marks take
    // no room. In "$1abc$d" the break after b closes the open colour with a dollar sign, and the
    // next line opens it again with $1. Text beyond the allowed number of lines is dropped.
    const Case cases[] = {
        {"separator and newline", u"ab#cd\nef", 100, 5, {u"ab", u"cd", u"ef"}},
        {"width", u"abcde", 20, 5, {u"ab", u"cd", u"e"}},
        {"at most", u"abcdef", 20, 2, {u"ab", u"cd"}},
        {"colour mark across a break", u"$1abc$d", 20, 5, {u"$1ab$", u"$1c$d"}},
        {"empty", u"", 20, 5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitString(c.text, u'#', c.width, c.maxLines, 10), c.lines) << c.name;
    }
}

TEST(SplitStringEx, SplitsAtTheSeparator) {
    EXPECT_EQ(splitStringEx(u"a,bc,d", u',', 10), (std::vector<std::u16string>{u"a", u"bc", u"d"}));
    // Pieces past the limit are dropped, not joined to the last one.
    EXPECT_EQ(splitStringEx(u"a,bc,d", u',', 2), (std::vector<std::u16string>{u"a", u"bc"}));
    // A separator at the very start does not split; it stays in the piece.
    EXPECT_EQ(splitStringEx(u",a", u',', 5), (std::vector<std::u16string>{u",a"}));
    // A single piece is cut to 255 units.
    EXPECT_EQ(std::ssize(splitStringEx(std::u16string(300, u'x'), u',', 5).front()), 255);
}

// Counting from 0, "%s=%d" has s at place 1 and a percent sign at place 3, while its d at place 4
// is never looked at. In "%x%d" the d is at place 3 and takes the 7.
TEST(WidePrintf, FollowsTheOddPlacesOfTheFormat) {
    const std::u16string name = u"\u4E2D";
    EXPECT_EQ(my_wprintf(u"%s%d%c", {std::u16string_view(name), 42, char16_t{u'!'}}),
              u"\u4E2D" + my_itow(42) + u"!");
    // Only every second character of the format is read.
    EXPECT_EQ(my_wprintf(u"%s=%d", {std::u16string_view(name), 42}), u"\u4E2D");
    // Characters that are no conversion consume no value.
    EXPECT_EQ(my_wprintf(u"%x%d", {7}), my_itow(7));
}

TEST(Random, FollowsTheSequenceOfLrand48) {
    // Unseeded, it starts from the state that POSIX gives lrand48.
    unsigned short unseeded[] = {0x330E, 0xABCD, 0x1234};
    ::seed48(unseeded);
    // Holds only while nothing else in the process has drawn from or seeded the generator, hence
    // its place before the seeding loop.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(getRand1(), ::lrand48()) << i;
    for (const long seed : {0L, 1L, 20261229L}) {
        seedRandom(static_cast<uint32_t>(seed));
        ::srand48(seed);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(getRand1(), ::lrand48()) << seed;
    }
}

TEST(Random, StaysInItsRange) {
    seedRandom(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(getRand3(1), 0);
        EXPECT_EQ(getRand3(0), 0);
        EXPECT_EQ(getRand3(-4), 0);
        const int die = getRand3(6);
        EXPECT_TRUE(die >= 0 && die < 6) << die;
        // The upper bound comes first and is never returned, while the lower one can be; equal
        // bounds return that number.
        const int between = getRand2(9, 3);
        EXPECT_TRUE(between >= 3 && between < 9) << between;
        EXPECT_EQ(getRand2(4, 4), 4);
    }
}

TEST(Clock, CanBeSetByTheHost) {
    int64_t now = int64_t{1} << 40;
    // The lambda captures now by reference, so the later += 33 shows only if the clock asks its
    // source again on each call.
    setClock([&] { return now; });
    EXPECT_EQ(milliSecondNow(), int64_t{1} << 40);
    now += 33;
    EXPECT_EQ(milliSecondNow() - (int64_t{1} << 40), 33);
    // An empty function brings back the default clock, which also drops the reference to the local
    // now before it goes out of scope. 2^40 milliseconds are about 34.8 years: a count from 1970
    // is past that, a count from the machine's start would not be.
    setClock({});
    EXPECT_GT(milliSecondNow(), int64_t{1} << 40);
}

}  // namespace
