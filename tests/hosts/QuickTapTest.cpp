// Taps at the front of the game, played through the playtest host: a press and its release within one frame
// (as a trackpad's tap-to-click gives them) work every button once, and a failed load leaves the title as the
// boot laid it out. The title is 853x480 design pixels, play 925x520 and the menus 889x500.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/TemporaryFolder.h"
#include "playtest/PlaytestProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLoadingDisplay = 104;
constexpr int kRecordChoiceDisplay = 109;
constexpr int kTitleDisplay = 100;
constexpr int kStatusScreen = 0;
constexpr int kSkillScreen = 2;
constexpr int kAttackAction = 3;

/// A new game from the title, and the menu opened over its first steps in town.
const std::vector<std::string> kToPlay{"frames 300", "tap 703 248", "frames 600"};

std::vector<std::string> then(std::vector<std::string> commands, std::initializer_list<std::string> more) {
    commands.insert(commands.end(), more);
    return commands;
}

/// Every command must be answered ok; the last answer.
json play(host::PlaytestProcess& host, const std::vector<std::string>& commands) {
    json answer;
    for (const std::string& command : commands) {
        answer = host.say(command);
        EXPECT_EQ(answer.value("ok", false), true) << command << ": " << answer.dump();
    }
    return answer;
}

TEST(QuickTaps, AButtonTakesAPressAndReleaseWithinOneFrameOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int x, y;
        json::json_pointer field;
        json expected;
    };
    const Case cases[] = {
        {"the title's start", {"frames 300"}, 703, 248, json::json_pointer("/display"), kLoadingDisplay},
        {"the HUD's menu button", kToPlay, 879, 42, json::json_pointer("/screen"), kStatusScreen},
        // The attack button acts while it is held, for as long as a step sees it.
        {"the HUD's attack button", then(kToPlay, {"travel 40 10 10", "frames 60"}), 845, 440,
         json::json_pointer("/hero/action"), kAttackAction},
        {"a tab of the menu", then(kToPlay, {"tap 879 42", "frames 30"}), 210, 36,
         json::json_pointer("/screen"), kSkillScreen},
        // The row toggles on its press: a tap seen twice would switch the music off and on again.
        {"the music row of the title's options",
         {"frames 300", "tap 703 320", "frames 30"},
         400,
         118,
         json::json_pointer("/settings/music"),
         false},
    };
    for (const Case& each : cases) {
        host::PlaytestProcess host;
        play(host, each.before);
        play(host, {"down 1 " + std::to_string(each.x) + " " + std::to_string(each.y), "up 1", "frames 8"});
        const json now = host.say("state");
        EXPECT_EQ(now.value(each.field, json()), each.expected) << each.name;
        EXPECT_EQ(now["faults"], json::array()) << each.name;
    }
}

TEST(FailedLoad, LeavesTheTitleAtTheSizeTheBootLaidItOut) {
    const host::TemporaryFolder saves("quick-tap-saves");
    ASSERT_FALSE(saves.path().empty());
    host::PlaytestProcess host("--saves " + saves.path());
    // The walk through the town's north gate saves the first record; the quit question leaves for the title.
    play(host, then(kToPlay, {"travel 4 48 12", "frames 10", "down 1 130 355", "frames 50", "up 1",
                              "frames 150", "quit", "frames 5", "tap 332 246", "frames 30"}));
    const fs::path record = fs::path(saves.path()) / "gameSave1";
    ASSERT_TRUE(fs::exists(record));
    fs::resize_file(record, 1000);

    const json failed = play(host, {"tap 703 248", "frames 60", "tap 217 233", "frames 120", "state"});
    EXPECT_EQ(failed["display"], kTitleDisplay);
    EXPECT_EQ(failed["dialog"]["text"], "读取存档失败。");
    EXPECT_EQ(failed["design"], json::array({853, 480}));
    // The title's start is where the title shows it.
    const json after = play(host, {"tap 426 240", "frames 30", "tap 703 248", "frames 60", "state"});
    EXPECT_EQ(after["display"], kRecordChoiceDisplay);
    EXPECT_EQ(after["faults"], json::array());
}

}  // namespace
