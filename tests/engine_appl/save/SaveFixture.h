/*
 * Gives save tests a display and world that load the game's real content but save into a folder
 * named after the running test. SetUp prepares the folder and calls openDisplay; a test then calls
 * startGame to play, or openDisplay again to act as a restarted process that finds the files saved
 * so far.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace save_test {

/// A display and a world on the game's own content, saving into a folder of the test's own.
class SaveFixture : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-saves-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                  "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so each test starts without saves.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Both folders are set before openDisplay, which loads the content, settings and
        // warehouse.
        platform::setWritableFolder(folder.string());
        platform::setAssetFolder(PAPERBLADE_ASSETS);
        openDisplay();
    }

    void TearDown() override {
        display.reset();
        std::filesystem::remove_all(folder);
        SceneTest::TearDown();
    }

    /// A display and a world as a process starts them, with no game.
    void openDisplay() {
        // The old display is destroyed before the new one is built, so the two never exist
        // together. References taken from world() or saves() are dead after this.
        display.reset();
        display = std::make_unique<Vekdisp>();
        ASSERT_TRUE(display->loadIndex()) << display->packError;
        ASSERT_TRUE(display->Qor_LoadData()) << display->packError;
        display->decWidth = 800;
        display->decHeight = 480;
        // The world is sized by the map count, so the index has to be loaded first.
        display->game = makeWorld(display->mapCount());
        ASSERT_TRUE(display->resLoadObjMap(*display->game)) << display->packError;
        display->state = STATE_GAME;
        saves().Qor_init();
        saves().loadSetting();
        saves().loadWarehouse();
    }

    /// A new game, run until it plays.
    void startGame() {
        display->state = STATE_GAME;
        ASSERT_TRUE(world().newGame());
        for (int frame = 0; frame < 200 && world().gameStatus() != GAME_STATUS_PLAY; ++frame)
            world().run(0, 0);
        // The loop gives up after 200 frames; this turns a game that never reaches play into a
        // failure.
        ASSERT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
    }

    Games& world() { return *display->game; }
    RMSMg& saves() { return display->saveManager(); }

    std::filesystem::path folder;
    std::unique_ptr<Vekdisp> display;
};

}  // namespace save_test
