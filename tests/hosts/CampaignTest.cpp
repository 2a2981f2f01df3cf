// The campaign played from a new game by touches alone (see CampaignBot.h), for each hero class: every
// stage cleared on normal in turn, without a fault and without the game standing still, and a table of the
// stages printed. PAPERBLADE_CAMPAIGN_STAGES sets how many stages are played: by default the first two,
// which a build with sanitizers plays in reasonable time (tests/hosts/campaign.sh plays them all on an
// optimised build). With it set, the first stage is also cleared on the two higher difficulties, each
// opened by the clear below it, by a hero who goes on through the campaign until he can. A hero who stands
// still in the first stage falls.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "CampaignBot.h"
#include "TextFile.h"
#include "playtest/PlaytestProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStageCount = 16;
constexpr int kDefaultStages = 2;
/// Attempts at a stage before the campaign has failed; each failed one is followed by a replay of the
/// stage before.
constexpr int kMostTries = 4;
constexpr int kHighestDifficulty = 2;
constexpr int kDeathStatus = 44;

const char* stagesAsked() {
    return std::getenv("PAPERBLADE_CAMPAIGN_STAGES");
}

int stagesToPlay() {
    const char* asked = stagesAsked();
    return asked ? std::clamp(std::atoi(asked), 1, kStageCount) : kDefaultStages;
}

class Campaign : public testing::Test {
protected:
    void TearDown() override { fs::remove(errors); }

    fs::path errors = fs::temp_directory_path() / ("campaign-" + std::to_string(getpid()) + ".txt");
};

/// A hero class.
class WholeCampaign : public Campaign, public testing::WithParamInterface<int> {};

TEST_P(WholeCampaign, ClearsEveryStageOnNormalFromANewGameByTouchesAlone) {
    const int hero = GetParam();
    host::PlaytestProcess host("--hero " + std::to_string(hero) + " --seed 11", errors.string());
    CampaignBot bot(host);
    std::string why;
    ASSERT_TRUE(bot.newGame(why)) << why << "\n" << readText(errors);
    const int stages = stagesToPlay();
    for (int stage = 0; stage < stages; ++stage) {
        ASSERT_TRUE(bot.clearStage(stage, 0, kMostTries, why)) << "class " << hero << ": " << why << "\n"
                                                               << bot.table() << readText(errors);
        const json now = host.say("state");
        if (stage + 1 < kStageCount) {
            EXPECT_EQ(now["stages"][stage + 1], 0) << "the next stage opens";
        }
    }
    const std::string table = "hero class " + std::to_string(hero) + "\n\n" + bot.table();
    std::cout << table;
    EXPECT_EQ(host.finish(), 0) << readText(errors);
}

INSTANTIATE_TEST_SUITE_P(Classes, WholeCampaign, testing::Values(0, 1));

TEST_F(Campaign, ClearsTheFirstStageOnEachDifficultyInTurn) {
    if (!stagesAsked()) GTEST_SKIP() << "a long run, played with the campaign";
    host::PlaytestProcess host("--seed 4", errors.string());
    CampaignBot bot(host);
    std::string why;
    ASSERT_TRUE(bot.newGame(why)) << why;
    // A difficulty that is lost is tried again after the next stage on normal, as a player would come back
    // stronger.
    ASSERT_TRUE(bot.clearStage(0, 0, kMostTries, why)) << why << "\n" << bot.table() << readText(errors);
    int nextStage = 0;
    for (int difficulty = 1; difficulty <= kHighestDifficulty; ++difficulty) {
        while (!bot.clearStage(0, difficulty, 1, why)) {
            ASSERT_TRUE(bot.outOfTries()) << why << "\n" << bot.table() << readText(errors);
            ASSERT_LT(++nextStage, kStageCount) << "difficulty " << difficulty << " lost\n" << bot.table();
            ASSERT_TRUE(bot.clearStage(nextStage, 0, kMostTries, why)) << why << "\n" << bot.table();
        }
    }
    std::cout << bot.table();
    EXPECT_EQ(host.say("state")["stages"][0], kHighestDifficulty);
    EXPECT_EQ(host.finish(), 0) << readText(errors);
}

// A hero who stops touching the screen among the first stage's bandits is brought down.
TEST_F(Campaign, AHeroWhoStandsStillFalls) {
    host::PlaytestProcess host("--seed 4", errors.string());
    CampaignBot bot(host);
    std::string why;
    ASSERT_TRUE(bot.newGame(why)) << why;
    ASSERT_TRUE(bot.enterStage(0, 0, why)) << why;
    // A few steps in among them, then not another touch.
    host.say("down 1 190 405");
    host.say("frames 120");
    host.say("up 1");
    constexpr int kMostSeconds = 6 * 60;
    json now = host.say("state");
    for (int second = 0; second < kMostSeconds && now["status"] != kDeathStatus; ++second) {
        host.say("frames 60");
        now = host.say("state");
    }
    EXPECT_EQ(now["status"], kDeathStatus) << "standing for " << kMostSeconds << " s";
    EXPECT_EQ(host.finish(), 0) << readText(errors);
}

}  // namespace
