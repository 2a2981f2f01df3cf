/*
 * Checks that drawPosition returns the index at which inserting a key keeps a sorted list sorted,
 * first against fixed lists and then by growing one list through its answers.
 */
#include "engine_appl/world/DrawOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr auto byValue = [](int key) { return key; };

// A key equal to the first entry goes before it, and one equal to the last goes behind it. In
// between, an equal key may land inside its run: 20 into 10, 20, 20, 20, 30 gives 3, which is
// before the third 20.
TEST(DrawOrder, PutsANewKeyInOrderAndAnEqualFirstOrLastBehindIt) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int key;
        size_t at;
    };
    const Case cases[] = {
        {"empty", {}, 5, 0},
        {"before the first", {10, 20}, 5, 0},
        {"equal to the first", {10, 20, 30}, 10, 0},
        {"equal to the only one", {10}, 10, 0},
        {"after the last", {10, 20}, 25, 2},
        {"equal to the last", {10, 20, 30}, 30, 3},
        {"between, low", {10, 20, 30, 40, 50}, 15, 1},
        {"between, high", {10, 20, 30, 40, 50}, 35, 3},
        {"meets an equal one", {10, 20, 20, 20, 30}, 20, 3},
        {"between two", {10, 30}, 20, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(drawPosition(c.keys, c.key, byValue), c.at) << c.name;
}

TEST(DrawOrder, KeepsAListInOrderWhateverComes) {
    std::vector<int> keys;
    for (const int key : {50, 10, 30, 30, 70, 20, 60, 10, 40, 70, 30, 0}) {
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(drawPosition(keys, key, byValue)), key);
    }
    EXPECT_TRUE(std::ranges::is_sorted(keys));
    EXPECT_EQ(keys.size(), 12u);
}

}  // namespace
