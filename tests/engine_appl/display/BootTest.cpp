#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/StartFailure.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-boot-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setAssetFolder(folder.string());
        platform::setWritableFolder(folder.string());
        Ovin::clearStartFailure();
        platform::clearFaults();
    }
    void TearDown() override {
        Ovin::clearStartFailure();
        platform::clearFaults();
        std::filesystem::remove_all(folder);
    }

    /// Runs the boot's steps: the effects, then the heavy part, then a few more frames.
    void boot(Vekdisp& display, int extraFrames) {
        for (int frame = 0; frame <= Vekdisp::kBootPreloadStart + 1 + extraFrames; ++frame) display.runBoot();
    }

    std::filesystem::path folder;
};

TEST_F(BootTest, AnUnreadableIndexEndsTheStartOnceWithItsName) {
    struct Case {
        const char* name;
        bool writeGarbage;
    };
    for (const Case& test : {Case{"missing", false}, Case{"damaged", true}}) {
        SCOPED_TRACE(test.name);
        Ovin::clearStartFailure();
        if (test.writeGarbage) std::ofstream(folder / "res.bin", std::ios::binary) << "not a pack";
        Vekdisp display;
        boot(display, 20);
        EXPECT_NE(Ovin::startFailure().find("res.bin"), std::string::npos) << Ovin::startFailure();
        EXPECT_EQ(display.game, nullptr);
        EXPECT_NE(display.state, STATE_BOOT_DONE);
        EXPECT_NE(display.state, STATE_TITLE_START);
    }
}

TEST_F(BootTest, TheEffectsArePreloadedOneAFrameBeforeTheHeavyBoot) {
    Vekdisp display;
    for (int frame = 0; frame <= Vekdisp::kBootPreloadStart; ++frame) display.runBoot();
    EXPECT_TRUE(Ovin::startFailure().empty());
    display.runBoot();
    EXPECT_FALSE(Ovin::startFailure().empty());
}

TEST_F(BootTest, SavedThresholdsSurviveTheBootAndDefaultsNeedAMissingSettingsFile) {
    for (const bool settingsRead : {true, false}) {
        SCOPED_TRACE(settingsRead ? "with settings" : "without settings");
        Vekdisp display;
        display.game = makeWorld(1);
        display.rmsMg = std::make_unique<RMSMg>(*display.game);
        display.rmsMg->settingsRead = settingsRead;
        display.game->AutoDrink = {20, 90};
        display.firstBoot = true;
        display.state = STATE_LOADING;
        display.loadingType = LOAD_BOOT;
        display.loadingStep = 0;
        for (int frame = 0; frame < 6; ++frame) display.updateWorld();
        const std::array<int8_t, 2> expected =
            settingsRead ? std::array<int8_t, 2>{20, 90} : std::array<int8_t, 2>{50, 50};
        EXPECT_EQ(display.game->AutoDrink, expected);
        EXPECT_EQ(display.state, STATE_TITLE_START);
        EXPECT_NE(display.rmsMg, nullptr);
    }
}

}  // namespace
