#pragma once

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace screen_test {

/// A world in play on the game's own content, at 1280x720 with the 925x520 play layout, with a hero and the
/// pictures of the menu and in-game UI sets made at once, as entering a map would make them.
class MenuWorld : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        screenSize.physicalSize = {1280, 720};
        screenSize.scaledSize = {1110, 624};
        setSurface({1280, 720}, {925, 520});
        scene = Ovin::buildScene(platform::make<platform::Node>());
        platform::director().runWithScene(scene);
        platform::setAssetFolder(PAPERBLADE_ASSETS);
        display = std::make_unique<Vekdisp>();
        ASSERT_TRUE(display->loadIndex()) << display->packError;
        ASSERT_TRUE(display->Qor_LoadData()) << display->packError;
        for (auto [id, set] : {std::pair{4, &display->uiSet4}, std::pair{2, &display->uiSet2}}) {
            display->freeUI(*set, kDibRemoveNow);
            ASSERT_TRUE(display->resLoadUI(id, *set, true)) << id;
        }
        display->game = makeWorld(display->mapCount());
        world = display->game.get();
        world->noWorld = false;
        world->player = std::make_unique<XPlayer>(world);
    }

    void TearDown() override {
        display.reset();
        SceneTest::TearDown();
    }

    /// One step of the open screen, with the key and the touch that the display has latched.
    void step() {
        display->latchPointer();
        world->uiScreens.run(display->getKey(), display->pointerPacked);
    }
    void key(int code) {
        display->keyPressed(code);
        display->keyReleased(code);
        step();
    }
    /// A finger put down and lifted between two steps.
    void tap(Point at) {
        display->pointerPressed(at.x, at.y);
        display->pointerReleased(at.x, at.y);
        step();
    }
    /// A tap on a part of a frame of the in-game UI set.
    void tap(int frame, int part) { tap(centred(display->uiSet4, frame).at(part)); }

    std::unique_ptr<Vekdisp> display;
    Games* world = nullptr;
};

}  // namespace screen_test
