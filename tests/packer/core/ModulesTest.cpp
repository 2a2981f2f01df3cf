#include "packer/model/Modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <span>

#include "packer/model/Images.h"

namespace packer {
namespace {

using ::testing::HasSubstr;

Module picture(int width, int height, int rotation, int alpha = 255) {
    return {
        .image = 400, .x = 0, .y = 0, .width = width, .height = height, .rotation = rotation, .alpha = alpha};
}

/// Degrees between two turns, the short way round.
int apart(int a, int b) {
    const int turn = ((a - b) % 360 + 360) % 360;
    return std::min(turn, 360 - turn);
}

/// The turns shown for `turns` of one picture, all noted and then settled.
std::vector<int> shown(int width, int height, std::span<const int> turns) {
    TurnRounding rounding;
    for (int turn : turns) rounding.note(picture(width, height, turn), kMovingDrift);
    rounding.settle();
    std::vector<int> result;
    for (int turn : turns)
        result.push_back(rounding.rounded(picture(width, height, turn), kMovingDrift).rotation);
    return result;
}

TEST(ModulesTest, RoundingLeavesAloneWhatMustStayExact) {
    TurnRounding rounding;
    const Module marker{.image = Images::kMarker, .width = 6, .height = 6, .rotation = 37, .alpha = 100};
    const Module still = picture(6, 6, 37, 100);
    rounding.note(marker, kMovingDrift);
    rounding.note(still, 0);
    rounding.settle();
    EXPECT_EQ(rounding.rounded(marker, kMovingDrift), marker);
    EXPECT_EQ(rounding.rounded(still, 0), still);
    // A turn that was never noted is only brought into a whole turn.
    EXPECT_EQ(rounding.rounded(picture(6, 6, 400), kMovingDrift).rotation, 40);

    struct Case {
        int alpha, shown;
    };
    for (const Case c : {Case{255, 255}, {252, 248}, {100, 104}, {3, 0}})
        EXPECT_EQ(rounding.rounded(picture(6, 6, 0, c.alpha), kMovingDrift).alpha, c.shown) << c.alpha;

    // A run that holds a right angle shows it; others show their middle.
    const std::vector<int> turns{-92, -88, 86, 92, 180, 200, 203, 206};
    EXPECT_EQ(shown(12, 40, turns), (std::vector<int>{270, 270, 90, 90, 180, 203, 203, 203}));
}

// A picture that turns through every whole degree, twice round, as a figure's parts do over their poses.
TEST(ModulesTest, RoundingMovesNoCornerPastTheDriftAndBoundsTheTurnsOfAPicture) {
    struct Case {
        int width, height;
        size_t modules;
    };
    // A boss's body keeps every degree; a hand is kept within 7 degrees.
    for (const Case c : {Case{200, 200, 360}, {60, 90, 72}, {12, 40, 33}, {6, 6, 24}}) {
        std::vector<int> turns;
        for (int turn = -360; turn < 360; ++turn) turns.push_back(turn);
        const std::vector<int> result = shown(c.width, c.height, turns);
        const double radius = std::hypot(c.width, c.height) / 2;
        for (size_t i = 0; i < turns.size(); ++i) {
            ASSERT_GE(result[i], 0);
            ASSERT_LT(result[i], 360);
            ASSERT_LE(apart(result[i], turns[i]) * radius * std::numbers::pi / 180, kMovingDrift)
                << c.width << "x" << c.height << " turned " << turns[i];
            // The same look a whole turn on is the same module.
            ASSERT_EQ(result[i], result[(i + 360) % turns.size()]);
        }
        EXPECT_EQ(std::set<int>(result.begin(), result.end()).size(), c.modules)
            << c.width << "x" << c.height;
    }
    // Turns that lie close together share one module at the middle of their run.
    const std::vector<int> few{10, 13, 16};
    EXPECT_EQ(shown(12, 40, few), (std::vector<int>{13, 13, 13}));
}

TEST(ModulesTest, TheTableRefusesAModulePastItsLimitAndSaysWhoUsesHowMany) {
    ModuleTable table;
    for (int i = 0; i < ModuleTable::kMaxModules; ++i) {
        const std::string source = i < 3 ? "figures/small.yaml" : "figures/large.yaml";
        table.number({source, 1}, source, picture(i % 1000 + 1, i / 1000 + 1, 0));
    }
    table.number({"ui/shared.yaml", 2}, "UI set 4", picture(1, 1, 0));
    table.noteUse("map 6 黑风寨", 0);
    table.noteUse("map 6 黑风寨", 1);
    EXPECT_THAT(
        [&] {
            table.number({"figures/more.yaml", 9}, "figures/more.yaml", picture(2000, 1, 0));
        },
        ::testing::ThrowsMessage<ContentError>(HasSubstr("figures/more.yaml:9: the number of modules")));
    const std::string report = table.report();
    EXPECT_THAT(report, HasSubstr("modules: 32766 of 32766 (100%)"));
    // Most added first; a set that only reuses one adds none.
    EXPECT_LT(report.find("  32763   32763  figures/large.yaml"),
              report.find("      3       3  figures/small.yaml"));
    EXPECT_THAT(report, HasSubstr("      0       1  UI set 4"));
    EXPECT_THAT(report, HasSubstr("              2  map 6 黑风寨"));
}

}  // namespace
}  // namespace packer
