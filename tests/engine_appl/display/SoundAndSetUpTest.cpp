/*
 * Checks the sound switches and the text commands of setUp by their traces. The sound tests point
 * the assets at an empty folder, where each attempt to play leaves a fault naming the file, so the
 * fault list tells what was tried and in which order. The command tests start from the menu and
 * look at the result, the error text and the state that follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine_appl/display/Vekdisp.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

/// Sounds are played from an empty folder, so each one the game tries to play is reported as missing.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / "paperblade-sound-empty";
        std::filesystem::create_directories(folder);
        platform::setAssetFolder(folder.string());
        platform::clearFaults();
    }
    void TearDown() override { platform::clearFaults(); }

    // Callers put a space before the number, so that a search for 3.ogg does not also match
    // 113.ogg.
    static bool tried(const std::string& file) {
        return std::ranges::any_of(platform::faults(), [&](const std::string& fault) {
            return fault.find(file) != std::string::npos;
        });
    }

    std::filesystem::path folder;
    Vekdisp display;
};

// Faults are kept in the order they were recorded, so 112 standing before 21 shows that the
// loading counts down. The numbers 20 and 113, just outside that range, must not appear at all.
TEST_F(SoundTest, TheBootLoadsTheEffectsOneAFrameFromTheLastNumber) {
    for (int frame = 0; frame <= Vekdisp::kBootPreloadStart; ++frame) display.runBoot();
    const auto position = [](const std::string& file) {
        return std::ranges::find_if(platform::faults(), [&](const std::string& fault) {
            return fault.find(file) != std::string::npos;
        });
    };
    ASSERT_NE(position(" 112.ogg"), platform::faults().end());
    ASSERT_NE(position(" 21.ogg"), platform::faults().end());
    EXPECT_LT(position(" 112.ogg"), position(" 21.ogg"));
    EXPECT_EQ(position(" 20.ogg"), platform::faults().end());
    EXPECT_EQ(position(" 113.ogg"), platform::faults().end());
}

TEST_F(SoundTest, TunesPlayOnlyWithTheMusicOn) {
    // The switch is tested off first, since a fault left by the playing case would make the later
    // search succeed in any case.
    display.musicOn = false;
    display.playSound(Music{3});
    EXPECT_FALSE(tried(" 3.ogg"));
    display.musicOn = true;
    display.playSound(Music{3});
    EXPECT_TRUE(tried(" 3.ogg"));
    EXPECT_EQ(display.musicIndex, 3);
}

TEST_F(SoundTest, WithEffectsOffNothingIsPlayedOrPaused) {
    display.soundOn = false;
    display.playSound(21);
    display.playEffect(sfx::kClick);
    display.pauseAllSoundEffect();
    EXPECT_TRUE(platform::faults().empty());
    // With effects off the pause call leaves the flag alone, so no pause is remembered for sounds
    // that were not playing.
    EXPECT_FALSE(display.effectsPaused);
}

// A refused command fills the error text and leaves both the choice and the state as they were.
// The hero number is not the stored value: hero 0 stores 2 and hero 1 stores 1, while choose
// leaves the choice empty.
TEST(SetUp, ChoosesTheHeroAndEntersStatesByName) {
    struct Case {
        const char* command;
        bool accepted;
        std::optional<int8_t> presetChoice;
        DisplayState state;
    };
    const Case cases[] = {
        {"hero 0", true, 2, STATE_MENU},
        {"hero 1", true, 1, STATE_MENU},
        {"hero 2", false, std::nullopt, STATE_MENU},
        {"hero choose", true, std::nullopt, STATE_MENU},
        {"display STATE_SELECT_PLAYER", true, std::nullopt, STATE_SELECT_PLAYER},
        {"display STATE_WAIT_BACK", true, std::nullopt, STATE_WAIT_BACK},
        {"display STATE_NOWHERE", false, std::nullopt, STATE_MENU},
        {"give gold", false, std::nullopt, STATE_MENU},
    };
    for (const Case& test : cases) {
        Vekdisp display;
        display.state = STATE_MENU;
        std::string error;
        EXPECT_EQ(display.setUp(test.command, error), test.accepted) << test.command;
        EXPECT_EQ(error.empty(), test.accepted) << test.command;
        EXPECT_EQ(display.presetChoice, test.presetChoice) << test.command;
        EXPECT_EQ(display.state, test.state) << test.command;
    }
}

// Both states are left with the right soft key, but at different points: STATE_END already in
// updateKeyStates, STATE_WAIT_BACK within a full frame of run.
TEST(SetUp, AnEnteredStateThatNoCodeEntersReturnsToTheTitle) {
    Vekdisp display;
    display.state = STATE_MENU;
    std::string error;
    ASSERT_TRUE(display.setUp("display STATE_END", error));
    display.keyPressed(KEY_SOFT_RIGHT);
    display.updateKeyStates();
    EXPECT_EQ(display.state, STATE_MENU);

    ASSERT_TRUE(display.setUp("display STATE_WAIT_BACK", error));
    display.keyPressed(KEY_SOFT_RIGHT);
    display.run();
    EXPECT_EQ(display.state, STATE_MENU);
}

}  // namespace
