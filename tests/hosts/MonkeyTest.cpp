// Random play from each starting point under the sanitizers (see Monkey.h): a short share with a fixed seed.
// A long run takes its seed and frame count from the environment, as in
//   PAPERBLADE_MONKEY_SEED=7 PAPERBLADE_MONKEY_FRAMES=100000 test_hosts --gtest_filter='Monkey/*town*'
// and a failure leaves the commands that replay it in the test's output folder.
//
// Play is 925x520 design pixels; the menus' tab t is at (82 + 64t, 36); a talk box pages on at (200, 450).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Monkey.h"
#include "playtest/PlaytestProcess.h"

namespace {

#ifndef PAPERBLADE_TEST_OUTPUT
#define PAPERBLADE_TEST_OUTPUT "."
#endif

/// The short share of each starting point that every test run plays.
constexpr int64_t kShortFrames = 2000;
constexpr uint32_t kShortSeed = 1;

const std::vector<std::string> kNewGame{"frames 300", "tap 703 248", "frames 600"};

/// A new game, then these commands.
std::vector<std::string> fromTown(std::initializer_list<std::string> then) {
    std::vector<std::string> commands = kNewGame;
    commands.insert(commands.end(), then);
    return commands;
}

/// A new game with a full purse, a hero who can learn skills, and pieces of equipment, goods and materials in
/// his bag, then these commands: the screens have something to buy, train, forge and use.
std::vector<std::string> fromTownWithMeans(std::initializer_list<std::string> then) {
    std::vector<std::string> commands =
        fromTown({"gold 50000", "diamonds 5000", "level 12", "item 0 20", "item 0 88", "item 0 400",
                  "item 1 0 5", "item 1 3 5", "item 2 0 10", "item 2 5 10"});
    commands.insert(commands.end(), then);
    return commands;
}

/// From town, the character menu at tab `tab`.
Monkey::Start menu(const char* name, int tab) {
    std::vector<std::string> commands = fromTownWithMeans({"tap 879 42", "frames 10"});
    if (tab > 0)
        commands.insert(commands.end(), {"tap " + std::to_string(82 + 64 * tab) + " 36", "frames 10"});
    return {name, commands, {{"screen", tab}}};
}

/// From town, walked into whoever stands two cells right of the cell (x, y), and his talk paged through.
Monkey::Start visit(const char* name, int x, int y, int screen) {
    return {name,
            fromTownWithMeans({"travel 4 " + std::to_string(x) + " " + std::to_string(y), "frames 10",
                               "down 1 180 405", "frames 40", "up 1", "frames 10"}),
            {{"screen", screen}},
            true};
}

/// Beside the bandits' chief, the hero's health taken again and again until his potions are drunk and he
/// falls.
Monkey::Start fallen() {
    std::vector<std::string> commands = fromTown({"travel 6 72 11", "frames 10"});
    constexpr int kPotionsAndOne = 14;
    for (int blow = 0; blow < kPotionsAndOne; ++blow) commands.insert(commands.end(), {"hp 1", "frames 20"});
    commands.push_back("await status == 44 1200");
    return {"death", commands, {{"screen", 40}}};
}

const Monkey::Start kStarts[] = {
    {"title", {"frames 300"}, {{"display", 100}}},
    {"hero_choice", {"hero choose", "frames 300", "tap 703 248", "frames 120"}, {{"display", 110}}},
    {"town", kNewGame, {{"map", 4}, {"status", 4}}},
    {"fight", fromTown({"travel 6 3 11", "frames 60"}), {{"map", 6}, {"status", 4}}},
    // A hero of the level and the smith's gear that outlast the stage bot's clumsier fights.
    fallen(),
    {"stage_clear",
     fromTown({"level 20", "wear 23", "wear 91", "wear 159", "wear 193", "wear 226", "wear 259", "wear 292",
               "wear 325", "travel 6 3 11", "frames 60"}),
     {{"screen", 24}},
     false,
     true},
    menu("attributes", 0),
    menu("bag", 1),
    menu("skills", 2),
    menu("talents", 3),
    menu("forge", 4),
    menu("journal", 5),
    menu("hub", 6),
    menu("options", 7),
    visit("warehouse", 5, 10, 8),
    visit("shop", 28, 9, 31),
    visit("world_map", 18, 12, 12),
    visit("pet", 50, 12, 13),
    {"stage_select",
     fromTownWithMeans({"travel 4 10 13", "frames 30", "down 1 130 355", "frames 30", "up 1", "frames 60"}),
     {{"screen", 26}}},
    // Its HUD button shown, and the means for many draws of one and of ten.
    {"lucky_draw",
     fromTownWithMeans({"hudflags 3967", "frames 5", "tap 799 43", "frames 10"}),
     {{"screen", 38}}},
};

int64_t fromEnvironment(const char* name, int64_t otherwise) {
    const char* value = std::getenv(name);
    return value ? std::strtoll(value, nullptr, 10) : otherwise;
}

// The monkey aims at the touch areas that the state lists: on the title they hold its first entry, and in
// a menu its return button, each within the design.
TEST(MonkeyAims, AtTheTouchAreasThatTheStateLists) {
    host::PlaytestProcess host;
    const auto holds = [](const nlohmann::json& now, int x, int y) {
        for (const auto& area : now["areas"]) {
            const int left = area[0], top = area[1], width = area[2], height = area[3];
            EXPECT_TRUE(left + width > 0 && top + height > 0 && left < now["design"][0] &&
                        top < now["design"][1])
                << area.dump();
            if (left <= x && x <= left + width && top <= y && y <= top + height) return true;
        }
        return false;
    };
    host.say("frames 300");
    EXPECT_TRUE(holds(host.say("state"), 703, 248));
    for (const char* command : {"tap 703 248", "frames 600", "tap 879 42", "frames 10"}) host.say(command);
    const nlohmann::json menu = host.say("state");
    ASSERT_EQ(menu["screen"], 0);
    EXPECT_TRUE(holds(menu, 810, 36));
    EXPECT_FALSE(holds(menu, 5, 495));
    EXPECT_EQ(host.finish(), 0);
}

class MonkeyFrom : public testing::TestWithParam<Monkey::Start> {};

TEST_P(MonkeyFrom, LeavesNoCrashLeakFaultOrStuckState) {
    const auto seed = static_cast<uint32_t>(fromEnvironment("PAPERBLADE_MONKEY_SEED", kShortSeed));
    const int64_t frames = fromEnvironment("PAPERBLADE_MONKEY_FRAMES", kShortFrames);
    Monkey monkey(GetParam(), seed, std::filesystem::path(PAPERBLADE_TEST_OUTPUT) / "monkey");
    std::string why;
    ASSERT_TRUE(monkey.run(frames, why)) << why;
    EXPECT_GE(monkey.framesPlayed(), frames);
    std::cout << "monkey from " << GetParam().name << ", seed " << seed << ": " << monkey.framesPlayed()
              << " frames in " << monkey.stretches() << " stretches, " << monkey.quits()
              << " of them quit; screens seen:";
    for (const int screen : monkey.screensSeen()) std::cout << " " << screen;
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyFrom, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<Monkey::Start>& info) { return info.param.name; });

}  // namespace
