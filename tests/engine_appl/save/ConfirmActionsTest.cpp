#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SaveFixture.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

int packed(int x, int y) {
    return x << 16 | y;
}

/// A game in play on the game's own content, saving into a folder of its own.
class ConfirmActionsTest : public save_test::SaveFixture {
protected:
    void startGame() {
        SaveFixture::startGame();
        world().saveSlot = 0;
    }

    /// Opens a question with this id and answers it with one key.
    void answer(DialogId id, int key) {
        box().setDialogInfo(id);
        box().ask("？", DIALOG_STYLE_LOW);
        display->keyCode = key;
        box().doKey(key, 0);
    }

    XPlayer& hero() { return *world().player; }
    Dialog& box() { return Dialog::getInstance(); }
    bool boxOpen() { return box().strInfo.has_value(); }
};

TEST_F(ConfirmActionsTest, AReviveChargesDiamondsOnTheStagesOnlyAndSaves) {
    constexpr int kStageMap = 10;
    constexpr int kTown = 4;
    struct Case {
        const char* what;
        int map;
        int diamonds;
        int key;
        int diamondsAfter;
        bool revived;
        DialogId openAfter;  ///< DLG_NONE when the box is closed
    };
    const Case cases[] = {
        {"paid, by a touch", kStageMap, 25, KEY_ATTACK, 5, true, DLG_NONE},
        {"paid, by the fire key", kStageMap, 20, KEY_FIRE, 0, true, DLG_NONE},
        {"too few diamonds", kStageMap, 19, KEY_SOFT_LEFT, 19, false, DLG_REVIVE},
        {"back to town instead", kStageMap, 25, KEY_SOFT_RIGHT, 25, false, DLG_DEATH_TO_TOWN},
        {"another key waits", kStageMap, 25, KEY_UP, 25, false, DLG_REVIVE},
        {"free in town, any key", kTown, 25, KEY_UP, 25, true, DLG_NONE},
        {"free past the stages", 130, 0, KEY_SOFT_RIGHT, 0, true, DLG_NONE},
    };
    ASSERT_NO_FATAL_FAILURE(startGame());
    for (const Case& test : cases) {
        box().resetDialog();
        std::filesystem::remove(folder / "gameSave1");
        world().mapId = test.map;
        world().nDiamonds = test.diamonds;
        hero().nIntData[id_hp] = 1;
        hero().nExp = {50, 100};
        hero().deathScreenOpen = false;
        answer(DLG_REVIVE, test.key);
        EXPECT_EQ(world().nDiamonds, test.diamondsAfter) << test.what;
        EXPECT_EQ(hero().nIntData[id_hp] == hero().maxHp(), test.revived) << test.what;
        EXPECT_EQ(boxOpen(), test.openAfter != DLG_NONE) << test.what;
        if (test.openAfter != DLG_NONE) {
            EXPECT_EQ(box().dialogId, test.openAfter) << test.what;
        }
        const bool free = test.map != kStageMap;
        // A free revive costs a tenth of the experience the level needs; a paid one saves the slot.
        EXPECT_EQ(hero().nExp[0], free ? 40 : 50) << test.what;
        EXPECT_EQ(std::filesystem::exists(folder / "gameSave1"), test.revived && !free) << test.what;
    }
    // Short of diamonds the question stays and says why.
    box().resetDialog();
    world().mapId = kStageMap;
    world().nDiamonds = 3;
    answer(DLG_REVIVE, KEY_ATTACK);
    EXPECT_EQ(box().lastDialogText, "钻石不足");
    EXPECT_TRUE(hero().deathScreenOpen);
}

TEST_F(ConfirmActionsTest, AGuideStepsItsCounterAndLatchesTheKeyForTheWorldStep) {
    struct Case {
        int id;
        int16_t counter;
        int16_t counterAfter;
        int latched;  ///< the key that the world step ran with
    };
    const Case cases[] = {
        {18, 10, 11, KEY_SOFT_LEFT},
        {18, 20, 21, 0},
        {18, 40, 41, KEY_JOY_DOWN},
        {19, 40, 41, KEY_SOFT_RIGHT},
        {20, 10, 11, 0},
        {21, 30, 31, KEY_JOY_DOWN},
        {22, 40, 41, KEY_SOFT_LEFT},
        {23, 170, 171, KEY_SOFT_RIGHT},
        {24, 30, 31, 0},
        {25, 20, 21, KEY_JOY_DOWN},
        {26, 20, 21, KEY_JOY_RIGHT},
        {26, 60, 61, KEY_SOFT_RIGHT},
        // A counter at none of its guide's steps stays, and the world still runs a step.
        {18, 15, 15, 0},
        {26, 71, 71, 0},
    };
    ASSERT_NO_FATAL_FAILURE(startGame());
    for (const Case& test : cases) {
        const auto guide = static_cast<size_t>(test.id - DLG_GUIDE);
        hero().guideCounters[guide] = test.counter;
        const int statusBefore = world().status[0];
        // Any key answers a guide; the key of the step stays latched unless the guide latches another.
        answer(static_cast<DialogId>(test.id), KEY_NONE + 1);
        EXPECT_EQ(hero().guideCounters[guide], test.counterAfter)
            << "guide " << test.id << " at " << test.counter;
        EXPECT_EQ(display->keyCode, test.latched == 0 ? 1 : test.latched) << "guide " << test.id;
        EXPECT_FALSE(boxOpen()) << "guide " << test.id;
        EXPECT_GT(world().status[0], statusBefore) << "guide " << test.id;
        world().setGameStatus(GAME_STATUS_PLAY);
    }

    // The last step of one guide lowers the hero's mark; the first of another opens the character menu.
    hero().guideStepHeld = true;
    hero().guideCounters[6] = 40;
    answer(static_cast<DialogId>(DLG_GUIDE + 6), KEY_FIRE);
    EXPECT_FALSE(hero().guideStepHeld);
    world().setGameStatus(GAME_STATUS_PLAY);
    hero().guideCounters[8] = 10;
    display->returnGameStatus = 0;
    answer(DLG_GUIDE_LAST, KEY_NONE + 1);
    EXPECT_EQ(hero().guideCounters[8], 11);
    // The menu asks to come back to play when it is left.
    EXPECT_EQ(display->returnGameStatus, GAME_STATUS_PLAY);
}

TEST_F(ConfirmActionsTest, TheRecordScreenSavesAndLoadsByTouch) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    // The record screen's size, which play has changed.
    display->decWidth = 800;
    display->decHeight = 480;
    const int W = display->decWidth;
    const int H = display->decHeight;
    RMSMg& screen = saves();
    const int middleX = W / 2;
    const int boxHeight = screen.boxHeight;
    const auto boxCentreY = [boxHeight, H](int slot) {
        return H / 2 - 3 * boxHeight / 2 + slot * boxHeight + boxHeight / 2;
    };
    const int confirm = packed(10, H - 10);
    const int back = packed(W - 10, H - 10);
    const int yes = packed(10, H - 5);
    display->prevState = STATE_GAME;
    display->state = STATE_RECORD;

    // A touch on a box only moves the cursor.
    screen.runkey(true, 0, packed(middleX, boxCentreY(1)));
    EXPECT_EQ(screen.slot, 1);
    EXPECT_FALSE(boxOpen());
    EXPECT_FALSE(std::filesystem::exists(folder / "gameSave2"));

    // Confirming an empty slot saves into it at once and says so; any key leaves the screen.
    screen.runkey(true, 0, confirm);
    EXPECT_TRUE(std::filesystem::exists(folder / "gameSave2"));
    EXPECT_EQ(screen.nStrSave[1], "存档二");
    EXPECT_EQ(box().dialogId, DLG_SAVE_DONE);
    box().doKey(KEY_UP, 0);
    EXPECT_FALSE(boxOpen());
    EXPECT_TRUE(display->bConfirm);
    EXPECT_EQ(screen.getResult(), RMSMg::kResultSaved);
    display->bConfirm = false;

    // A used slot asks first; when the save cannot be written the player is told and the old save stays.
    std::ifstream stored(folder / "gameSave2", std::ios::binary);
    const std::vector<char> oldSave{std::istreambuf_iterator<char>(stored), {}};
    world().nMoney = 777;
    std::filesystem::create_directories(folder / "gameSave2.tmp" / "taken");
    screen.runkey(true, 0, confirm);
    EXPECT_EQ(box().dialogId, DLG_SAVE_OVERWRITE);
    box().doKey(KEY_NONE, yes);
    EXPECT_EQ(box().dialogId, DLG_SAVE_NOTICE);
    EXPECT_EQ(box().lastDialogText, display->getString(4, 5));
    std::ifstream after(folder / "gameSave2", std::ios::binary);
    EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(after), {}), oldSave);
    box().resetDialog();
    std::filesystem::remove_all(folder / "gameSave2.tmp");
    screen.runkey(true, 0, confirm);
    box().doKey(KEY_NONE, yes);
    EXPECT_EQ(box().lastDialogText, display->getString(4, 4));
    box().resetDialog();

    // The back area leaves the screen with the cursor of the last confirm.
    screen.runkey(true, 0, packed(middleX, boxCentreY(2)));
    screen.runkey(true, 0, back);
    EXPECT_EQ(screen.slot, 1);
    EXPECT_TRUE(display->bConfirm);
    EXPECT_EQ(screen.getResult(), RMSMg::kResultNone);

    // In a fresh process, from the title: an empty slot only says so; a used one asks, and yes loads it.
    ASSERT_NO_FATAL_FAILURE(openDisplay());
    RMSMg& titleScreen = saves();
    display->prevState = STATE_MENU;
    display->state = STATE_RECORD;
    titleScreen.runkey(false, 0, packed(middleX, boxCentreY(0)));
    titleScreen.runkey(false, 0, confirm);
    EXPECT_EQ(box().dialogId, DLG_NONE);
    EXPECT_EQ(box().lastDialogText, display->getString(4, 10));
    box().resetDialog();
    titleScreen.runkey(false, 0, packed(middleX, boxCentreY(1)));
    titleScreen.runkey(false, 0, confirm);
    EXPECT_EQ(box().dialogId, DLG_LOAD_SLOT);
    box().doKey(KEY_NONE, yes);
    EXPECT_EQ(display->state, STATE_LOADING);
    display->updateWorld();
    EXPECT_EQ(display->state, STATE_GAME);
    ASSERT_NE(world().player, nullptr);
    EXPECT_EQ(world().saveSlot, 1);
    EXPECT_EQ(world().nMoney, 777);
    EXPECT_EQ(titleScreen.getResult(), RMSMg::kResultLoaded);
    EXPECT_FALSE(display->bConfirm);
}

TEST_F(ConfirmActionsTest, TheRecordScreensKeysStopAtTheEndsAndALoadedGameIsNotLoadedAgain) {
    RMSMg& screen = saves();
    struct Case {
        int from;
        int key;
        int to;
    };
    const Case cases[] = {{0, KEY_UP, 0},     {0, KEY_DOWN, 1},     {2, KEY_DOWN, 2},
                          {2, KEY_JOY_UP, 1}, {1, KEY_JOY_DOWN, 2}, {1, KEY_LEFT, 1}};
    for (const Case& test : cases) {
        screen.slot = test.from;
        screen.runkey(false, test.key, 0);
        EXPECT_EQ(screen.slot, test.to) << test.from << " by " << test.key;
        EXPECT_FALSE(boxOpen());
    }

    // A used slot asks before loading, unless a saved game has been loaded from this screen already.
    screen.nStrSave[1] = "存档二";
    display->recordCursor = 0;
    display->recordLoaded = true;
    screen.slot = 1;
    screen.runkey(false, KEY_FIRE, 0);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(display->recordCursor, 1);
    display->recordLoaded = false;
    screen.runkey(false, KEY_FIRE, 0);
    EXPECT_EQ(box().dialogId, DLG_LOAD_SLOT);
}

TEST_F(ConfirmActionsTest, AnEmptySlotThatCannotBeWrittenSaysSoAndStaysEmpty) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    display->decWidth = 800;
    display->decHeight = 480;
    display->prevState = STATE_GAME;
    display->state = STATE_RECORD;
    RMSMg& screen = saves();
    const std::string empty = screen.nStrSave[0];
    // The slot file's draft has its place taken by a folder.
    std::filesystem::create_directories(folder / "gameSave1.tmp" / "taken");
    screen.runkey(true, KEY_SOFT_LEFT, 0);
    EXPECT_EQ(box().dialogId, DLG_SAVE_NOTICE);
    EXPECT_EQ(box().lastDialogText, display->getString(4, 5));
    EXPECT_EQ(screen.nStrSave[0], empty);
    EXPECT_FALSE(screen.busy);
    box().doKey(KEY_UP, 0);
    EXPECT_FALSE(boxOpen());
    EXPECT_TRUE(display->bConfirm);
    EXPECT_NE(screen.getResult(), RMSMg::kResultSaved);
    EXPECT_FALSE(std::filesystem::exists(folder / "gameSave1"));
}

TEST_F(ConfirmActionsTest, ASaveCutShortBeforeItsFilesAreInPlaceLeavesTheOldOnes) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    world().nMoney = 55;
    ASSERT_TRUE(display->AutoSave());
    // A save that stops while it writes leaves half-written drafts beside the files.
    for (const char* name : {"gameSet.tmp", "gameWarehouse.tmp", "gameSave1.tmp"})
        std::ofstream(folder / name, std::ios::binary) << "half";

    ASSERT_NO_FATAL_FAILURE(openDisplay());
    EXPECT_TRUE(saves().slotUsed(0));
    ASSERT_TRUE(saves().loadGame(1));
    EXPECT_EQ(world().nMoney, 55);
    // The next save goes through over the drafts.
    world().nMoney = 66;
    ASSERT_TRUE(display->AutoSave());
    EXPECT_FALSE(std::filesystem::exists(folder / "gameSave1.tmp"));
    ASSERT_NO_FATAL_FAILURE(openDisplay());
    ASSERT_TRUE(saves().loadGame(1));
    EXPECT_EQ(world().nMoney, 66);
}

}  // namespace
