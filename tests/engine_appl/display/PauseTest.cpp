/*
 * Pauses the display with hideNotify and brings it back through the host, a tap, a key or a direct
 * status change, then checks that the earlier state returns. The pause remembers its own way back,
 * apart from prevState, which belongs to the screens. An open dialogue loses its nodes in the
 * pause but keeps its text, and is marked for rebuilding afterwards.
 */
#include <gtest/gtest.h>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "platform/system/Director.h"

namespace {

class PauseTest : public ::testing::Test {
protected:
    // Containers are looked up by tag alone, so a scene that has them must be running before a
    // test asks for one.
    void SetUp() override {
        scene = Ovin::buildScene(platform::make<platform::Node>());
        platform::director().runWithScene(scene);
    }
    void TearDown() override { platform::director().end(); }

    /// A world with an open dialogue whose box has been built into its container.
    void openDialogue() {
        display.game = makeWorld(1);
        display.game->dialog = std::make_unique<Dialog>(*display.game);
        display.game->dialog->strInfo = Strings{"line"};
        display.game->dialog->keepNodes = true;
        Ovin::container(TAG_POPUP, TAG_POPUP_DIALOG)->addChild(platform::make<platform::Node>());
    }

    platform::Ref<platform::Node> scene;
    Vekdisp display;
};

TEST_F(PauseTest, ResumingReturnsToTheStateThatWasPausedWithoutAWorld) {
    for (const DisplayState paused : {STATE_BOOT, STATE_MENU, STATE_LOADING, STATE_OPTION}) {
        display.state = paused;
        display.hideNotify();
        ASSERT_EQ(display.state, STATE_PAUSE);
        EXPECT_TRUE(display.paused);
        display.hideNotify();  // a second pause must not make the pause its own way back
        display.resumeFromHost();
        EXPECT_EQ(display.state, paused);
        EXPECT_FALSE(display.paused);
    }
}

TEST_F(PauseTest, APauseKeepsWhereTheRecordScreenReturnsTo) {
    display.state = STATE_RECORD;
    display.prevState = STATE_MENU;
    display.hideNotify();
    // Had the pause stored its way back in prevState, the record screen would now return to itself
    // and not to the menu.
    display.Qor_turnStatus(Vekdisp::kResume);
    EXPECT_EQ(display.state, STATE_RECORD);
    EXPECT_EQ(display.prevState, STATE_MENU);
}

TEST_F(PauseTest, HostResumeActsOnlyWhilePausedAndRemovesTheCover) {
    display.state = STATE_MENU;
    display.prevState = STATE_OPTION;
    // Nothing is paused yet, so this call must not move the display to prevState.
    display.resumeFromHost();
    EXPECT_EQ(display.state, STATE_MENU);

    display.hideNotify();
    Ovin::container(TAG_PAUSE_LAYER)->addChild(platform::make<platform::Node>());
    display.keyLatched = KEY_FIRE;  // the host's resume is not a key of the player's: it stays
    display.resumeFromHost();
    EXPECT_EQ(display.state, STATE_MENU);
    EXPECT_TRUE(Ovin::container(TAG_PAUSE_LAYER)->children().empty());
    EXPECT_EQ(display.keyLatched, KEY_FIRE);
}

// The two inputs end the pause at different moments: a key does so inside keyPressed, a tap only
// when updateKeyStates handles it. Either way the input is used up, so the option screen
// underneath sees no key and no lifted finger.
TEST_F(PauseTest, ATapOrAKeyEndsThePauseAndIsNotPassedOn) {
    struct Case {
        const char* name;
        void (*input)(Vekdisp&);
    };
    const Case cases[] = {
        {"tap",
         [](Vekdisp& d) {
             d.pointerPressed(5, 5);
             d.pointerReleased(5, 5);
             d.updateKeyStates();
         }},
        {"key", [](Vekdisp& d) { d.keyPressed(KEY_FIRE); }},
    };
    // Touches are ignored while there is no world, so the tap case needs one.
    display.game = makeWorld(1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        display.state = STATE_OPTION;
        display.hideNotify();
        test.input(display);
        EXPECT_EQ(display.state, STATE_OPTION);
        EXPECT_EQ(display.getKey(), KEY_NONE);
        EXPECT_FALSE(display.isPointerReleased());
    }
}

TEST_F(PauseTest, AnOpenDialogueIsRebuiltAfterThePauseAndItsOldNodesAreGone) {
    openDialogue();
    display.state = STATE_GAME;
    // Starting from 0 shows that the bit checked below was set by the pause or the resume.
    display.game->dirtyFlags = 0;
    display.hideNotify();
    EXPECT_TRUE(Ovin::container(TAG_POPUP, TAG_POPUP_DIALOG)->children().empty());
    EXPECT_FALSE(display.game->dialog->keepNodes);

    display.game->dialog->keepNodes = true;  // drawn again while the cover was up
    display.Qor_turnStatus(Vekdisp::kResume);
    EXPECT_EQ(display.state, STATE_GAME);
    // A cleared keepNodes makes the dialogue build its box again. The flag is cleared on resuming
    // too, because it may have been set again during the pause.
    EXPECT_FALSE(display.game->dialog->keepNodes);
    EXPECT_NE(display.game->dirtyFlags & 2, 0);
    EXPECT_TRUE(display.game->dialog->strInfo.has_value());
}

TEST_F(PauseTest, WhilePausedAnOpenDialogueDoesNotTakeTheTap) {
    openDialogue();
    display.state = STATE_GAME;
    display.hideNotify();
    // The dialogue is open and the game state lies underneath, yet this tap goes to the pause and
    // ends it.
    display.pointerPressed(5, 5);
    display.pointerReleased(5, 5);
    display.updateKeyStates();
    EXPECT_EQ(display.state, STATE_GAME);
}

}  // namespace
