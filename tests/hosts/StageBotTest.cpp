// The stages played by touches alone, through the playtest host, as a player would (see StageFighter.h): each
// map's foes fought, its gate taken once they have fallen, and past the chief the stage-clear panel closed
// and the gate out to town taken.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "StageFighter.h"
#include "TextFile.h"
#include "playtest/PlaytestProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The first title entry starts a new game.
constexpr int kNewGameX = 703, kNewGameY = 248;
/// A stage as the bot plays it: the level and the gear that a hero of its level band has, the set-up that
/// puts him where the stage select would, and the stage's maps in the order they are played.
struct Stage {
    const char* name;
    int level;  ///< Reached by experience, as fights give it.
    std::vector<std::string> gear;
    std::string entry;
    std::vector<int> maps;
};

/// What a swordswoman of a tier of the smith's equipment (one tier for every three levels) wears: the first
/// rows of its sword, armour, pendant, boots, belt, ring, bracer and charm in the equipment table, a row a
/// tier on.
std::vector<std::string> wearTier(int tier) {
    constexpr int kFirstRows[] = {17, 85, 153, 187, 220, 253, 286, 319};
    std::vector<std::string> commands;
    for (const int first : kFirstRows) commands.push_back("wear " + std::to_string(first + tier));
    return commands;
}

const Stage kFirstStage{"黑风寨", 1, {}, "travel 40 3 12", {40, 6}};
/// The stages after the first, each with the level at the bottom of its band and the smith's gear of that
/// level: the bamboo valley's, the red canyon's, the snow pass's, then the ember shrine's.
const Stage kLaterStages[] = {
    {"竹林深处", 7, wearTier(2), "travel 0 3 12", {0, 7}},
    {"雾竹坡", 10, wearTier(3), "travel 1 3 12", {1, 8}},
    {"溪畔石径", 15, wearTier(5), "travel 2 3 12", {2, 3, 9}},
    {"赤岩峡口", 20, wearTier(6), "travel 10 3 12", {10, 11}},
    {"风蚀石林", 22, wearTier(7), "travel 12 3 12", {12, 13}},
    {"陶俑古道", 28, wearTier(9), "travel 14 3 12", {14, 15}},
    {"雷鹏崖", 32, wearTier(10), "travel 16 3 12", {16, 17, 18}},
    {"雪岭山道", 36, wearTier(12), "travel 19 3 12", {19, 20}},
    {"冰魄谷", 43, wearTier(14), "travel 21 3 12", {21, 22, 23}},
    {"霜狼原", 49, wearTier(16), "travel 24 3 12", {24, 25}},
    {"雪姬冰宫", 55, wearTier(18), "travel 26 3 12", {26, 27}},
    {"烬火山门", 61, wearTier(20), "travel 30 3 12", {30, 31}},
    {"鬼灯长廊", 66, wearTier(22), "travel 32 3 12", {32, 33}},
    {"妖僧禅院", 72, wearTier(24), "travel 34 3 12", {34, 35}},
    {"墨龙祭坛", 78, wearTier(26), "travel 38 3 12", {38, 39}},
};
/// Experience is granted in steps until the hero has reached the stage's level.
constexpr int kExpStep = 200;
/// A map is cleared well within this many steps (about five minutes of play).
constexpr int kMostStepsAMap = 3000;

using Host = host::PlaytestProcess;

/// Experience in steps until the hero has the level.
bool grow(Host& host, StageFighter& fighter, int level, std::string& why) {
    while (true) {
        const json now = host.say("state");
        if (now.is_discarded() || now["hero"].is_null()) {
            why = now.is_discarded() ? "the host has gone" : "no hero to grow";
            return false;
        }
        if (now["hero"]["level"].get<int>() >= level) return true;
        if (!fighter.say("exp " + std::to_string(kExpStep), why)) return false;
    }
}

/// From town or from a new game's start, where the stage select would put him, through the stage to the
/// town beyond it.
bool playStage(StageFighter& fighter, const Stage& stage, std::string& why) {
    return fighter.say(stage.entry, why) && fighter.say("frames 30", why) &&
           fighter.playMaps(stage.maps, kMostStepsAMap, why);
}

/// From the title: a new game, the hero grown to the stage's level and dressed in its gear, then the stage.
bool clearStage(Host& host, StageFighter& fighter, const Stage& stage, std::string& why) {
    const std::string opening[] = {
        "frames 300", "tap " + std::to_string(kNewGameX) + " " + std::to_string(kNewGameY), "frames 600"};
    for (const std::string& command : opening) {
        if (!fighter.say(command, why)) return false;
    }
    if (!grow(host, fighter, stage.level, why)) return false;
    for (const std::string& command : stage.gear) {
        if (!fighter.say(command, why)) return false;
    }
    return playStage(fighter, stage, why);
}

/// A folder of the test's own for the host's errors.
class BotFolder : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("stage-bot-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

/// A hero class and a seed.
class StageBot : public BotFolder, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(StageBot, ClearsTheFirstStageByTouchesAlone) {
    const auto [hero, seed] = GetParam();
    const fs::path errors = folder / "err.txt";
    Host host("--hero " + std::to_string(hero) + " --seed " + std::to_string(seed), errors);
    StageFighter bot(host);
    std::string why;
    const bool cleared = clearStage(host, bot, kFirstStage, why);
    const int status = host.finish();
    EXPECT_TRUE(cleared) << why << "\n" << readText(errors);
    EXPECT_EQ(status, 0) << "the host recorded a failure\n" << readText(errors);
    EXPECT_GT(bot.casts(), 0);
    EXPECT_GT(bot.ultimates(), 0);
}

// The swordswoman for three seeds; the mystic, whose first button throws talismans, for two.
INSTANTIATE_TEST_SUITE_P(Hosts, StageBot,
                         testing::Values(std::tuple{0, 0}, std::tuple{0, 1}, std::tuple{0, 7},
                                         std::tuple{1, 1}, std::tuple{1, 3}));

/// A stage after the first, by its index in `kLaterStages`, for a seed.
class LaterStageBot : public BotFolder, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(LaterStageBot, ClearsEveryMapOfTheStageByTouchesAlone) {
    const auto [index, seed] = GetParam();
    const Stage& stage = kLaterStages[index];
    const fs::path errors = folder / "err.txt";
    Host host("--seed " + std::to_string(seed), errors);
    StageFighter bot(host);
    std::string why;
    const bool cleared = clearStage(host, bot, stage, why);
    const int status = host.finish();
    EXPECT_TRUE(cleared) << stage.name << ": " << why << "\n" << readText(errors);
    EXPECT_EQ(status, 0) << "the host recorded a failure\n" << readText(errors);
}

INSTANTIATE_TEST_SUITE_P(Hosts, LaterStageBot,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kLaterStages))),
                                          testing::Values(0, 3)));

// Played again from town, a stage starts afresh: its foes are back, and its gate out shows the result and
// pays again, once.
TEST_F(BotFolder, ReplaysAStageAfreshAndPaysEachTime) {
    const Stage& stage = kLaterStages[0];
    const fs::path errors = folder / "err.txt";
    Host host("--seed 5", errors);
    StageFighter bot(host);
    std::string why;
    ASSERT_TRUE(clearStage(host, bot, stage, why)) << why << "\n" << readText(errors);
    EXPECT_EQ(bot.results(), 1);
    EXPECT_TRUE(playStage(bot, stage, why)) << why << "\n" << readText(errors);
    EXPECT_EQ(bot.results(), 2);
    EXPECT_EQ(host.finish(), 0) << readText(errors);
}

}  // namespace
