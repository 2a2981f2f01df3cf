/*
 * Exercises the table of named integers and the expressions evaluated over it. Each test starts
 * from its own sample() table of two names, then evaluates against it or defines a name again.
 * Refusals arrive as ContentError and are judged by their text, which has to carry the file and
 * line passed in.
 */
#include "packer/core/Symbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using packer::ContentError;
using packer::Scope;
using packer::Symbols;
using packer::Where;

Symbols sample() {
    Symbols symbols;
    symbols.define({"goods.csv", 2}, "goods.small-potion", 4);
    symbols.define({"hud.yaml", 9}, "icons.sword", 12);
    return symbols;
}

TEST(SymbolsTest, EvaluatesArithmeticOverNames) {
    const Symbols symbols = sample();
    const Scope scope{.variables = {{"t", 2}, {"row", 7}}, .kind = "icons"};
    struct Case {
        const char* expression;
        int expected;
    };
    // Powers bind tighter than products and group from the right: 2 ^ 3 ^ 2 is 2 ^ 9. Results are
    // rounded to the nearest whole, 3.5 to 4 and 1.4 to 1. A hyphen within a name belongs to it,
    // so only the spaced one subtracts. The bare "sword" is found through the scope's kind,
    // "icons".
    for (const Case c : {Case{"20 * 2 ^ t", 80},
                         {"2 ^ 3 ^ 2", 512},
                         {"-3 + 10 % 4", -1},
                         {"(1 + 2) * -2", -6},
                         {"7 / 2", 4},
                         {"1.4", 1},
                         {"goods.small-potion - 1", 3},
                         {"sword + row", 19},
                         {"icons.sword * 2", 24}}) {
        EXPECT_EQ(symbols.evaluate({"t.csv", 1}, c.expression, scope), c.expected) << c.expression;
    }
}

TEST(SymbolsTest, RefusesWhatItCannotEvaluateWithFileAndLine) {
    const Symbols symbols = sample();
    struct Case {
        const char* expression;
        const char* message;
    };
    // No scope is passed here, so "sword" is unknown although "icons.sword" is defined. 2 ^ 40
    // does not fit a 32-bit int.
    for (const Case c : {Case{"goods.large-potion", "t.csv:3: unknown name \"goods.large-potion\""},
                         {"sword", "t.csv:3: in \"sword\": unknown name \"sword\""},
                         {"(1 + 2", "a \")\" is missing"},
                         {"4 / (2 - 2)", "division by zero"},
                         {"3 4", "\"4\" is not understood"},
                         {"", "a value is missing"},
                         {"2 ^ 40", "is too large"}}) {
        try {
            symbols.evaluate({"t.csv", 3}, c.expression);
            // Records the failure without leaving the loop, so the remaining expressions are still
            // tried.
            ADD_FAILURE() << c.expression << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message)) << c.expression;
        }
    }
}

TEST(SymbolsTest, ANameIsDefinedOnce) {
    Symbols symbols = sample();
    try {
        symbols.define({"other.csv", 5}, "goods.small-potion", 1);
        ADD_FAILURE() << "defined twice";
    } catch (const ContentError& error) {
        // The message needs both places, so a definition has to keep where it was made.
        EXPECT_STREQ(error.what(),
                     "other.csv:5: \"goods.small-potion\" is defined twice; first at goods.csv:2");
    }
}

}  // namespace
