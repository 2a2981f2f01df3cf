/*
 * Checks the two screens around a stage: the map select, where a stage and difficulty are chosen
 * and the stage's weapon is sold, and the clear screen, which grants the rewards. Both read and
 * write the same world fields, among them selectMapId, difficulty, stageDifficulty and
 * stageClearTime, so the cases set these before opening a screen and read them back afterwards.
 * Rewards come from the stage table multiplied by a difficulty factor and a time factor. Refusals
 * and questions are read from the shared Dialog, which is emptied between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/StageColumns.h"
#include "engine_appl/screens/UI_SelectMap.h"
#include "engine_appl/screens/UI_StageClear.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// Where the stage select's buttons lie: frame 1 of its set holds the buttons, frame 0 the slots.
constexpr int kButtonsFrame = 1;
// Slots and buttons come from different frames of one set, so a part number means nothing without
// its frame: part 8 is the next button in frame 1 but the third slot in frame 0.
constexpr int kBackgroundFrame = 0;
constexpr int kNormalPart = 0;
constexpr int kBuyPart = 3;
constexpr int kNextPart = 8;
constexpr int kPreviousPart = 9;
constexpr int kFirstSlotPart = 6;

/// A game of the real content in town, with the sets that the stage screens draw from.
class StageScreens : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        // The set is released first and then loaded again, so the tests work on a freshly loaded
        // one. All button and slot positions below are taken from it.
        display->freeUI(display->uiSet12, kDibRemoveNow);
        ASSERT_TRUE(display->resLoadUI(12, display->uiSet12, true));
        world->Qor_AllRest();
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        display.reset();
        MenuWorld::TearDown();
    }

    // Runs one frame before looking, and returns null when the current screen is not of the asked
    // type. Callers assert on the result before they use it.
    template <class Screen>
    Screen* open(int status) {
        world->openScreen(status);
        step();
        return dynamic_cast<Screen*>(world->uiScreens.get());
    }
    static Point button(int part) { return centred(disp->uiSet12, kButtonsFrame).at(part); }
    // Takes the slot on the visible page, 0 to 2, not the number of the stage.
    static Point slot(int s) { return centred(disp->uiSet12, kBackgroundFrame).at(kFirstSlotPart + s); }
    // Empty when no box is open, so a text left over from an earlier box cannot satisfy a check.
    static std::string dialogText() { return Dialog::isOpen() ? Dialog::getInstance().lastDialogText : ""; }
    // Drops the box without giving it a key, so no answer reaches the screen.
    static void closeDialog() { Dialog::getInstance().resetDialog(); }
};

// A lower bound belongs to the slower band: 119.95 seconds still earns 3.0, while exactly 120
// earns 2.0, and 390 falls to 1.0.
TEST(StageGrades, ClearTimesFallIntoBands) {
    struct Case {
        float seconds;
        int grade;
        float factor;
    };
    for (const Case& c : {Case{0, 0, 3.0f}, Case{119.95f, 0, 3.0f}, Case{120, 1, 2.0f}, Case{239.9f, 1, 2.0f},
                          Case{389.99f, 2, 1.5f}, Case{390, 3, 1.0f}, Case{5000, 3, 1.0f}}) {
        EXPECT_EQ(clearGrade(c.seconds), c.grade) << c.seconds;
        EXPECT_FLOAT_EQ(clearTimeFactor(c.seconds), c.factor) << c.seconds;
    }
    EXPECT_FLOAT_EQ(difficultyFactorOf(DIFFICULTY_HARD), 1.5f);
    EXPECT_FLOAT_EQ(difficultyFactorOf(7), 1.0f) << "an unknown difficulty rewards as normal";
}

TEST_F(StageScreens, RewardsScaleByDifficultyAndTimeAndAreTruncated) {
    // The table is changed before the screen opens, because the rewards are already worked out by
    // the time open returns.
    display->nStageData.set(0, STAGE_COL_EXP, 1000);
    display->nStageData.set(0, STAGE_COL_GOLD, 333);
    display->nStageData.set(0, STAGE_COL_SOUL, 10);
    world->selectMapId = 0;
    world->difficulty = DIFFICULTY_HARD;
    // 100 seconds gives factor 3 and hard gives 1.5, so each table value is multiplied by 4.5:
    // 1000 becomes 4500 and 10 becomes 45.
    world->stageClearTime = 100;
    auto* screen = open<UI_StageClear>(GAME_STATUS_UI_STAGECLEAR);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rewardOf(UI_StageClear::kRewardExp).reward, 4500);
    EXPECT_EQ(screen->rewardOf(UI_StageClear::kRewardGold).reward, 1498)
        << "333 x 1.5 x 3 is cut, not rounded";
    EXPECT_EQ(screen->rewardOf(UI_StageClear::kRewardSoul).reward, 45);

    world->difficulty = DIFFICULTY_HELL;
    world->stageClearTime = 200;
    // The screen keeps the rewards it worked out earlier, so a changed difficulty or time needs a
    // new call. Hell at 200 seconds gives 1000 x 2 x 2 = 4000.
    screen->checkRewards(0);
    EXPECT_EQ(screen->rewardOf(UI_StageClear::kRewardExp).reward, 4000);
    screen->checkRewards(99);
    EXPECT_EQ(screen->rewardOf(UI_StageClear::kRewardGold).reward, 0)
        << "a stage beyond the table gives nothing";
}

TEST_F(StageScreens, ConfirmingGrantsCapsAndNeverLowersTheOpenedDifficulty) {
    display->nStageData.set(3, STAGE_COL_GOLD, 2500);
    display->nStageData.set(3, STAGE_COL_SOUL, 50);
    world->selectMapId = 3;
    world->stageDifficulty[3] = 2;
    world->difficulty = DIFFICULTY_NORMAL;
    world->stageClearTime = 30;
    // Both sums would pass the cap of 99999999. The gold reward is 2500 x 1 x 3 = 7500 with only
    // 999 of room left, and the souls gain 150 with room for 9.
    world->nMoney = 99999000;
    world->player->soulNum = 99999990;

    auto* screen = open<UI_StageClear>(GAME_STATUS_UI_STAGECLEAR);
    ASSERT_NE(screen, nullptr);
    // A touch does nothing before the result page; the confirm key works from the intro on.
    tap(display->screenCentre());
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_STAGECLEAR);
    EXPECT_EQ(screen->status(), UI_StageClear::CLEAR_STATUS_INTRO);
    key(KEY_SOFT_LEFT);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_TRUE(world->uiScreens.empty());
    EXPECT_EQ(world->nMoney, 99999999);
    EXPECT_EQ(world->player->soulNum, 99999999);
    EXPECT_EQ(world->stageDifficulty[3], 2) << "a clear on normal keeps hell open";

    // The other direction: clearing on hard raises the stage's entry to 2, which opens hell.
    world->selectMapId = 4;
    world->difficulty = DIFFICULTY_HARD;
    ASSERT_NE(open<UI_StageClear>(GAME_STATUS_UI_STAGECLEAR), nullptr);
    key(KEY_SOFT_LEFT);
    EXPECT_EQ(world->stageDifficulty[4], 2);
}

TEST_F(StageScreens, TheResultPlaysItsIntroAndStampThenTakesTheOkButton) {
    world->stageClearTime = 250;
    auto* screen = open<UI_StageClear>(GAME_STATUS_UI_STAGECLEAR);
    ASSERT_NE(screen, nullptr);
    const int introFrames = disp->uiStageClear.frameCount();
    ASSERT_GE(introFrames, 14);
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    // The scope object lives to the end of the test, so the draws below are made while it is in
    // force.
    const Ovin::TargetScope target(gfx, Ovin::container(TAG_ABOVE_UI));
    int draws = 0;
    // Drawing is what moves the intro and the stamp forward, so the test draws by hand instead of
    // running frames. The limit of 1000 turns a result page that does not come into a failed
    // check, not an endless loop.
    while (screen->status() != UI_StageClear::CLEAR_STATUS_RESULT && draws < 1000) {
        screen->drawUI(gfx);
        ++draws;
    }
    // The count grows with the artwork: an intro of 14 frames would take 4 x 14 + 49 = 105 draws.
    EXPECT_EQ(draws, 4 * introFrames + 49);
    // One more draw on the result page itself, after which its texts are found in container 126.
    screen->drawUI(gfx);
    EXPECT_FALSE(Ovin::container(TAG_UI, 126)->children().empty()) << "the result texts are drawn";
    tap(centred(disp->uiSet4, 24).at(1));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(Ovin::container(TAG_UI, 126), nullptr) << "the texts leave with the screen";
}

// A page shows three stages, so stage = page x 3 + slot. The 16 stages fill pages 0 to 4, and page
// 5 holds only stage 15.
TEST_F(StageScreens, PagesWrapAndTheLastPageHoldsOneStage) {
    auto* screen = open<UI_SelectMap>(GAME_STATUS_UI_SELECTMAP);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(world->selectMapId, 0);

    tap(button(kPreviousPart));
    EXPECT_EQ(screen->page(), 5);
    EXPECT_EQ(world->selectMapId, 15);
    tap(slot(1));
    EXPECT_EQ(world->selectMapId, 15) << "page 5 has no second stage";
    EXPECT_EQ(screen->slot(), 0);
    tap(button(kNextPart));
    EXPECT_EQ(screen->page(), 0);

    // Slot 2 of page 4 pages onto stage 15, in slot 0.
    for (int page = 0; page < 4; ++page) tap(button(kNextPart));
    tap(slot(2));
    EXPECT_EQ(world->selectMapId, 14);
    tap(button(kNextPart));
    EXPECT_EQ(world->selectMapId, 15);
    EXPECT_EQ(screen->slot(), 0);
    tap(button(kPreviousPart));
    // Going back keeps slot 0, which the short page forced, and does not restore slot 2: 4 x 3 + 0
    // = 12.
    EXPECT_EQ(world->selectMapId, 12) << "the slot stays where the stage exists";
}

TEST_F(StageScreens, ClosedStagesAndDifficultiesAreRefused) {
    ASSERT_NE(open<UI_SelectMap>(GAME_STATUS_UI_SELECTMAP), nullptr);
    tap(button(kNormalPart));
    EXPECT_EQ(dialogText(), "关卡未开启");
    closeDialog();
    tap(button(kBuyPart));
    EXPECT_EQ(dialogText(), "关卡未开启，您还不能购买这把武器！");
    closeDialog();

    // With the stage open, the refusal now comes from the difficulty, which is checked separately.
    // The difficulty buttons lie in order, so kNormalPart + 1 is hard.
    world->stageOpen[0] = 1;
    tap(button(kNormalPart + 1));
    EXPECT_EQ(dialogText(), "尚未开启该难度");
    closeDialog();
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_SELECTMAP);
}

TEST_F(StageScreens, TheStageWeaponCanBeBoughtWithExactlyItsPrice) {
    world->stageOpen[0] = 1;
    auto* screen = open<UI_SelectMap>(GAME_STATUS_UI_SELECTMAP);
    ASSERT_NE(screen, nullptr);
    const int price = display->nStageData.get(0, STAGE_COL_WEAPON_PRICE);
    // A price of 0 would make the case one diamond short meaningless.
    ASSERT_GT(price, 0);

    world->nDiamonds = price - 1;
    tap(button(kBuyPart));
    EXPECT_EQ(dialogText(), "钻石不足");
    closeDialog();

    world->nDiamonds = price;
    tap(button(kBuyPart));
    ASSERT_TRUE(Dialog::isOpen());
    EXPECT_EQ(Dialog::getInstance().dialogId, DLG_BUY_STAGE_WEAPON);
    // Cleared by hand after the question is up, so that the true found below can only come from
    // the purchase.
    screen->weaponDirty = false;
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    EXPECT_EQ(world->nDiamonds, 0);
    EXPECT_TRUE(screen->weaponDirty);
    EXPECT_EQ(dialogText(), "购买成功！");
}

TEST_F(StageScreens, EnteringAStageTravelsAndMarksIt) {
    struct Case {
        StageState before, after;
    };
    // A cleared stage keeps its clear mark when it is played again.
    for (const Case c :
         {Case{STAGE_STATE_NONE, STAGE_STATE_ENTERED}, Case{STAGE_STATE_CLEARED, STAGE_STATE_CLEARED}}) {
        // The loop's first round has left the select screen and changed the status, so both are
        // put back before the second.
        world->uiScreens.clear();
        world->setGameStatus(GAME_STATUS_PLAY);
        world->stageOpen[2] = 1;
        // A value of 1 allows hard, the difficulty picked below.
        world->stageDifficulty[2] = 1;
        world->stageState[2] = c.before;
        // Any value other than 0 will do; it makes the reset of the clock on entry visible.
        world->stageClearTime = 77;
        ASSERT_NE(open<UI_SelectMap>(GAME_STATUS_UI_SELECTMAP), nullptr);
        tap(slot(2));
        tap(button(kNormalPart + 1));
        EXPECT_TRUE(world->uiScreens.empty());
        EXPECT_EQ(world->mapId, display->nStageData.get(2, STAGE_COL_MAP));
        EXPECT_EQ(world->difficulty, DIFFICULTY_HARD);
        EXPECT_EQ(world->stageState[2], c.after);
        EXPECT_FLOAT_EQ(world->stageClearTime, 0);
        EXPECT_TRUE(world->player->menuOpen[0]) << "from the third stage on the menus' tips may show";
    }
}

TEST_F(StageScreens, TheGuidedFirstEntryTakesOnlyTheFirstCardAndNormal) {
    world->stageOpen[0] = 1;
    XPlayer& hero = *world->player;
    // Step 0 waits for the first card and step 1 for the normal button. Tapping normal too early
    // neither enters the stage nor moves the step.
    hero.hudGuide = {.shown = true, .step = 0};
    auto* screen = open<UI_SelectMap>(GAME_STATUS_UI_SELECTMAP);
    ASSERT_NE(screen, nullptr);
    tap(button(kNextPart));
    EXPECT_EQ(screen->page(), 0) << "nothing else works during the guide";
    tap(button(kNormalPart));
    EXPECT_EQ(hero.hudGuide.step, 0);
    tap(slot(0));
    EXPECT_EQ(hero.hudGuide.step, 1);
    tap(button(kNormalPart));
    EXPECT_TRUE(world->uiScreens.empty());
    EXPECT_EQ(world->mapId, display->nStageData.get(0, STAGE_COL_MAP));
    EXPECT_FALSE(hero.hudGuide.shown);
    EXPECT_EQ(dialogText(), "选择难度成功，开始进入关卡！");
    // The first stage leaves the flag unset, while entering stage 2 in the case before sets it.
    EXPECT_FALSE(hero.menuOpen[0]);
}

}  // namespace
