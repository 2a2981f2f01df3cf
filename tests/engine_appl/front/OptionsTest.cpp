#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Files.h"

namespace {

/// A display with a world and a save manager that writes into a folder of its own.
class OptionsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-options-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setWritableFolder(folder.string());
        display.game = makeWorld(1);
        display.rmsMg = std::make_unique<RMSMg>(*display.game);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    Vekdisp display;
};

TEST_F(OptionsTest, HealingThresholdStepsByTenAndWrapsBothWays) {
    struct Case {
        int from;
        int key;
        int to;
        const char* shown;
    };
    const std::vector<Case> cases{
        {0, KEY_ARROW_PREV1, 9, "90%"},
        {9, KEY_ARROW_NEXT1, 0, "无"},
        {4, KEY_ARROW_NEXT1, 5, "50%"},
        {1, KEY_ARROW_PREV1, 0, "无"},
    };
    for (const Case& each : cases) {
        display.game->AutoDrink[0] = static_cast<int8_t>(each.from * 10);
        display.openOptions();
        ASSERT_TRUE(display.changeOption(each.key, Music::Title));
        EXPECT_EQ(display.autoHpStep, each.to) << each.from;
        EXPECT_EQ(display.game->AutoDrink[0], each.to * 10) << each.from;
        EXPECT_EQ(display.optionValue(kOptionAutoHp), each.shown) << each.from;
        EXPECT_EQ(display.optionRow, kOptionAutoHp);
    }
}

TEST_F(OptionsTest, EveryChangeIsSavedAtOnce) {
    const std::filesystem::path settings = folder / "gameSet";
    for (const int key : {KEY_SOUND_NEXT, KEY_ARROW_NEXT2, KEY_MUSIC_PREV}) {
        std::filesystem::remove(settings);
        ASSERT_TRUE(display.changeOption(key, Music::Title)) << key;
        EXPECT_TRUE(std::filesystem::exists(settings)) << key;
    }
    EXPECT_FALSE(display.changeOption(KEY_FIRE, Music::Title));
}

TEST_F(OptionsTest, SwitchesShowOnOrOff) {
    display.musicOption = 2;
    display.openOptions();
    EXPECT_EQ(display.optionValue(kOptionMusic), "开");
    display.changeOption(KEY_MUSIC_NEXT, Music::Title);
    EXPECT_EQ(display.musicOption, 0);
    EXPECT_FALSE(display.musicOn);
    EXPECT_EQ(display.optionValue(kOptionMusic), "关");
    display.changeOption(KEY_MUSIC_PREV, Music::Title);
    EXPECT_EQ(display.musicOption, 1);
    EXPECT_TRUE(display.musicOn);
    EXPECT_EQ(display.optionValue(kOptionMusic), "开");

    display.soundOn = true;
    display.changeOption(KEY_SOUND_PREV, Music::Title);
    EXPECT_FALSE(display.soundOn);
    EXPECT_EQ(display.optionValue(kOptionSound), "关");
}

}  // namespace
