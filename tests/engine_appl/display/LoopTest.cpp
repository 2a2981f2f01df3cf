/*
 * Runs single frames of the display from states set by hand, and checks what each frame changes:
 * pictures arriving, loading steps, a new game that fails, the return to the title, the design
 * size and the frame timer. Most tests set the state and its counters first, since the outcome
 * depends on which frame a step falls in. The director is shared by the whole process, so the
 * fixture ends it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Clock.h"
#include "engine_base/Image.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

namespace {

class LoopTest : public ::testing::Test {
protected:
    void TearDown() override { platform::director().end(); }

    Vekdisp display;
};

// One picture is still awaited, so this arrival brings the count to 0 or below. That alone does
// not make the pictures ready: bLoadingGame must be set as well.
TEST_F(LoopTest, TheLastArrivingPictureOfANewGameSwitchesToPlay) {
    struct Case {
        bool loadingGame;
        bool ready;
    };
    for (const Case& test : {Case{true, true}, Case{false, false}}) {
        display.drawImg.assign(4, nullptr);
        display.loadImageNum = 1;
        display.bLoadingGame = test.loadingGame;
        display.bImagesReady = false;
        const auto picture = platform::make<Ovin::Image>();
        picture->index = 3;
        display.imageLoaded(*picture);
        EXPECT_EQ(display.drawImg[3].get(), picture.get());
        EXPECT_EQ(display.bImagesReady, test.ready);
        EXPECT_LE(display.loadImageNum, 0);
    }
}

TEST_F(LoopTest, APictureForASlotThatIsNotThereIsDropped) {
    display.drawImg.assign(2, nullptr);
    const auto picture = platform::make<Ovin::Image>();
    // These are the two slots just outside a list of two, whose valid indexes are 0 and 1.
    for (const int slot : {-1, 2}) {
        picture->index = slot;
        display.imageLoaded(*picture);
    }
    EXPECT_EQ(display.drawImg[0], nullptr);
    EXPECT_EQ(display.drawImg[1], nullptr);
}

TEST_F(LoopTest, TheTitleForgetsAHeldKeyEveryFrame) {
    display.state = STATE_MENU;
    display.keyPressed(KEY_FIRE);
    display.run();
    EXPECT_EQ(display.getKey(), KEY_NONE);
}

TEST_F(LoopTest, LoadingWithNothingToLoadOnlyCountsSteps) {
    display.state = STATE_LOADING;
    display.loadingType = LOAD_NONE;
    // The step counter starts again after 254, so one frame takes it to 0 and not to 255.
    display.loadingStep = 254;
    display.run();
    EXPECT_EQ(display.state, STATE_LOADING);
    EXPECT_EQ(display.loadingStep, 0);
}

TEST_F(LoopTest, ANewGameThatCannotStartReturnsToTheTitleAndSaysSo) {
    // A world without data reaches no first map.
    display.game = makeWorld(1);
    // The message is field 3 of entry 4: the three line breaks before it make fields 0 to 2 empty.
    display.textTable = {"", "", "", "", "\n\n\n无法开始"};
    display.state = STATE_LOADING;
    display.loadingType = LOAD_NEW_GAME;
    display.newGameFrames = 99;
    display.run();  // the loading screen's last frame
    ASSERT_EQ(display.state, STATE_LOADING);
    display.run();
    EXPECT_EQ(display.state, STATE_MENU);
    EXPECT_EQ(display.loadingType, LOAD_NONE);
    EXPECT_FALSE(display.bLoadingGame);
    ASSERT_TRUE(Dialog::isOpen());
    std::string shown;
    // The dialogue may hold the message as several lines, so they are joined before comparing.
    for (const std::string& line : *Dialog::getInstance().strInfo) shown += line;
    EXPECT_EQ(shown, "无法开始");
    Dialog::getInstance().freeDialog();
}

TEST_F(LoopTest, TheDesignSizeChangesOnlyForANewSize) {
    display.changeResolutionSize(800, 480);
    EXPECT_EQ(display.decWidth, 800);
    EXPECT_EQ(display.decHeight, 480);
    display.decWidth = 1;  // whatever a repeated call would do, it must not apply the size again
    // The repeat is judged by the size last asked for, not by decWidth: 1 differs from 800 and
    // still stands.
    display.changeResolutionSize(800, 480);
    EXPECT_EQ(display.decWidth, 1);
    display.changeResolutionSize(854, 480);
    EXPECT_EQ(display.decWidth, 854);
}

}  // namespace

namespace {

TEST_F(LoopTest, EveryReturnToTheTitleReloadsItsSetsOnce) {
    // A failed read of the UI pack leaves a fault with its name, which serves here as the trace
    // that a reload was tried.
    const auto triedTheUiPack = [] {
        return std::ranges::any_of(platform::faults(), [](const std::string& fault) {
            return fault.find(kUiPack) != std::string::npos;
        });
    };
    display.state = STATE_HELP;
    display.run();
    display.bConfirm = true;
    platform::clearFaults();
    display.run();  // back to the title
    ASSERT_EQ(display.state, STATE_MENU);
    // The reload belongs to the first frame on the title, not to the frame that switches to it.
    display.run();
    EXPECT_TRUE(triedTheUiPack());

    platform::clearFaults();
    display.run();  // still on the title
    EXPECT_FALSE(triedTheUiPack());
    platform::clearFaults();
}

TEST_F(LoopTest, TheFrameCostIsMeasuredToTheMillisecondAtTodaysClock) {
    // Milliseconds since 1970 need more digits than a float holds.
    int64_t now = 1'798'000'000'123;
    Ovin::setClock([&now] { return now; });
    display.setConsumeTime();
    now += 7;
    display.resetConsumeTime();
    // The clock function refers to the local variable now, so it must be taken out before the test
    // returns.
    Ovin::setClock({});
    EXPECT_EQ(display.consumeTime, 7.0f);
    EXPECT_TRUE(display.consumeTimeOn);
}

}  // namespace
