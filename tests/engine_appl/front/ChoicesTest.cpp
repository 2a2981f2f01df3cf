/*
 * Drives the title's start command, the hero choice and the record choice of a Vekdisp by setting
 * its fields, feeding it pointer presses and calling its handlers directly. A choice runs in two
 * steps: an action is stored in the display, then the matching handle method consumes it and
 * changes the state. What is checked is the state reached, the slot and hero class left in the
 * game, and the choice fields after leaving.
 */
#include <gtest/gtest.h>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"

namespace {

constexpr const char* kUsedLabel = "存档";

/// A display at the title with a world, a save manager whose slots are all empty, and the record choice's
/// layout: three cards 210 apart about the centre, their delete buttons below, the back button at the top.
class ChoicesTest : public testing::Test {
protected:
    ChoicesTest() {
        display.decWidth = 800;
        display.decHeight = 480;
        display.state = STATE_MENU;
        display.game = makeWorld(1);
        display.rmsMg = std::make_unique<RMSMg>(*display.game);
        Frame screen;
        // Every part is a marker, so the layout gives positions but needs no pictures. Parts 4 to
        // 6 are the cards and 7 to 9 their delete buttons, so slot 2 has its card at x offset -210
        // + 420 = 210.
        screen.parts.assign(11, {.offset = {}, .marker = true});
        for (int slot = 0; slot < 3; ++slot) {
            screen.parts[4 + slot].offset = {-210 + 210 * slot, 0};
            screen.parts[7 + slot].offset = {-210 + 210 * slot, 172};
        }
        screen.parts[10].offset = {318, -184};
        display.frames = {screen};
        display.uiSet11.id = 11;
        display.uiSet11.frameList = {0};
    }

    // Both calls are needed: the first turns the press into a highlight or an action, the second
    // acts on that action.
    void tap(int x, int y) {
        display.runSelectRecord(KEY_NONE, packPointer(x, y));
        display.handleSelectRecord();
    }

    Vekdisp display;
};

TEST_F(ChoicesTest, StartWithoutSavesChoosesTheHeroOfANewGameInTheFirstSlot) {
    // A slot other than 0 beforehand makes the later 0 prove that the start chose the slot.
    display.game->saveSlot = 2;
    display.doSelect(kTitleStart);
    EXPECT_EQ(display.state, STATE_SELECT_PLAYER);
    EXPECT_EQ(display.prevState, STATE_MENU);
    EXPECT_EQ(display.game->saveSlot, 0);

    // The mystic's card, then the start.
    display.playerChoice = 1;
    display.playerAction = kChoiceConfirm;
    display.handleSelectPlayer();
    EXPECT_EQ(display.state, STATE_LOADING);
    EXPECT_EQ(display.loadingType, LOAD_NEW_GAME);
    EXPECT_EQ(display.game->heroClass, 1);
}

TEST_F(ChoicesTest, AHeroSetBeforehandPassesTheChoiceAndBackFromItReturnsToTheTitle) {
    display.presetChoice = 1;
    display.doSelect(kTitleStart);
    EXPECT_EQ(display.state, STATE_LOADING);
    EXPECT_EQ(display.game->heroClass, 1);

    // A second display is used because the first has a preset hero and has already left the title;
    // this one keeps its default preset and so stops at the hero choice.
    Vekdisp choosing;
    choosing.state = STATE_MENU;
    choosing.game = makeWorld(1);
    choosing.rmsMg = std::make_unique<RMSMg>(*choosing.game);
    choosing.doSelect(kTitleStart);
    choosing.playerChoice = 1;
    choosing.playerAction = kChoiceBack;
    choosing.handleSelectPlayer();
    EXPECT_EQ(choosing.state, STATE_MENU);
    EXPECT_EQ(choosing.playerChoice, 2);
}

TEST_F(ChoicesTest, StartWithASaveOpensTheRecordChoice) {
    display.rmsMg->nStrSave[1] = kUsedLabel;
    display.doSelect(kTitleStart);
    EXPECT_EQ(display.state, STATE_SELECT_RECORD);
    EXPECT_EQ(display.prevState, STATE_MENU);
}

TEST_F(ChoicesTest, ANewGameGoesIntoTheEmptySlotThatWasTaken) {
    for (const int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        // The handler moves on to the hero choice, so the state and the slot are put back for each
        // round.
        display.state = STATE_SELECT_RECORD;
        display.rmsMg->nStrSave[0] = kUsedLabel;  // the slot a new game must not overwrite
        display.game->saveSlot = 0;
        display.recordSelected = static_cast<int8_t>(slot);
        display.recordAction = kChoiceConfirm;
        display.handleSelectRecord();
        EXPECT_EQ(display.game->saveSlot, slot);
        EXPECT_EQ(display.state, STATE_SELECT_PLAYER) << "the hero of the new game is chosen next";
    }
}

TEST_F(ChoicesTest, TappingACardHighlightsItAndTappingItAgainTakesIt) {
    display.state = STATE_SELECT_RECORD;
    tap(400 + 210, 240);
    EXPECT_EQ(display.recordSelected, 2);
    EXPECT_EQ(display.state, STATE_SELECT_RECORD);
    // The second tap is 60 lower than the first, at y 300 instead of 240, and still counts as the
    // same card.
    tap(400 + 210, 300);
    EXPECT_EQ(display.state, STATE_SELECT_PLAYER);
    EXPECT_EQ(display.game->saveSlot, 2);
}

TEST_F(ChoicesTest, BackReturnsToTheTitle) {
    display.state = STATE_SELECT_RECORD;
    display.recordSelected = 1;
    // The back part lies at (718, 56), the centre (400, 240) plus its offset (318, -184).
    tap(400 + 318, 240 - 184);
    EXPECT_EQ(display.state, STATE_MENU);
    EXPECT_EQ(display.recordSelected, 0);
    EXPECT_EQ(display.recordAction, kChoiceNone);
}

}  // namespace
