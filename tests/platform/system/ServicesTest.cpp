#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

using namespace platform;

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-services-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder / "assets");
        std::filesystem::create_directories(folder / "saves");
        setAssetFolder((folder / "assets").string());
        setWritableFolder((folder / "saves").string());
        std::ofstream(folder / "assets" / "99.ogg") << "sound";
        clearFaults();
    }
    void TearDown() override {
        audio::end();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(Services, AssetsAndSavesHaveFoldersOfTheirOwn) {
    EXPECT_EQ(assetPath("res.bin"), (folder / "assets" / "res.bin").string());
    EXPECT_EQ(writablePath("gameSet"), (folder / "saves" / "gameSet").string());
    EXPECT_TRUE(assetExists("99.ogg"));
    EXPECT_FALSE(assetExists("98.ogg"));
    EXPECT_EQ(readAsset("99.ogg"), (std::vector<uint8_t>{'s', 'o', 'u', 'n', 'd'}));
    EXPECT_FALSE(readAsset("98.ogg"));
    EXPECT_FALSE(readFile(folder.string())) << "a folder is not a file";
}

TEST_F(Services, SilentAudioKeepsTrackAndReportsMissingSounds) {
    audio::playMusic("99.ogg", true);
    EXPECT_TRUE(audio::isMusicPlaying());
    EXPECT_EQ(audio::currentMusic(), "99.ogg");
    audio::stopMusic();
    EXPECT_FALSE(audio::isMusicPlaying());

    EXPECT_NE(audio::playEffect("99.ogg"), audio::playEffect("99.ogg")) << "each playing has its own id";
    audio::playEffect("98.ogg");
    audio::playMusic("97.ogg", false);
    EXPECT_EQ(faults(), (std::vector<std::string>{"missing sound 98.ogg", "missing sound 97.ogg"}));

    audio::setEffectsVolume(2);
    EXPECT_EQ(audio::effectsVolume(), 1);
    audio::setMusicVolume(-1);
    EXPECT_EQ(audio::musicVolume(), 0);
}

std::vector<std::string> shownBoxes;

TEST_F(Services, AMessageBoxIsShownOncePerText) {
    setMessageBoxHandler(
        [](const std::string& text, const std::string& title) { shownBoxes.push_back(title + "|" + text); });
    messageBox("a.cpp function:f line:3", "Assert error");
    messageBox("a.cpp function:f line:3", "Assert error");
    messageBox("b.cpp function:g line:4", "Assert error");
    setMessageBoxHandler(nullptr);
    EXPECT_EQ(shownBoxes, (std::vector<std::string>{"Assert error|a.cpp function:f line:3",
                                                    "Assert error|b.cpp function:g line:4"}));
    EXPECT_EQ(faults().size(), 2u);
}

}  // namespace
