#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/UI_Task.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"

namespace {

// Frame 25 of the menu set: the list rows, then the page arrows.
constexpr int kPaneFrame = 25;
constexpr int kPreviousPagePart = 9;
constexpr int kNextPagePart = 10;
constexpr int kReturnFrame = 29;

/// The journal on the game's own content, in play.
class QuestJournal : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        world->setGameStatus(GAME_STATUS_PLAY);
        display->returnGameStatus = GAME_STATUS_PLAY;
    }

    void TearDown() override {
        if (Dialog::isOpen()) Dialog::getInstance().resetDialog();
        world->uiScreens.clear();
        display.reset();
        MenuWorld::TearDown();
    }

    /// Takes the quests, in the given states.
    void take(std::initializer_list<std::pair<int, int8_t>> quests) {
        for (const auto& [quest, state] : quests) world->tasks[static_cast<size_t>(quest)].state = state;
    }
    UI_Task& open() {
        world->openScreen(GAME_STATUS_UI_TASK);
        step();
        auto* screen = dynamic_cast<UI_Task*>(world->uiScreens.get());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    /// A frame's painting, whose passing pictures go where the frame overlay would take them.
    void draw() {
        Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
        const Ovin::TargetScope target(gfx, Ovin::container(TAG_ABOVE_UI));
        world->uiScreens.draw(gfx);
    }
    static Point pane(int part) { return centred(disp->uiSet4, kPaneFrame).at(part); }
    static Point returnButton() { return centred(disp->uiSet4, kReturnFrame).at(0); }
    static Point tab(int t) { return centred(disp->uiSet4, SCREEN_TASK).at(8 + t); }
    static size_t drawnIn(int tag) {
        const platform::Node* pane = Ovin::container(TAG_UI, tag);
        return pane ? pane->children().size() : 0;
    }
    bool open_() const { return world->gameStatus() == GAME_STATUS_UI_TASK && !world->uiScreens.empty(); }
};

TEST_F(QuestJournal, ListsTakenAndFinishedQuestsInTheirOrderWithTheirTexts) {
    take({{11, kTaskTaken}, {0, kTaskDone}, {1, kTaskNotTaken}, {69, kTaskTaken}});
    UI_Task& journal = open();
    EXPECT_EQ(journal.listedQuests(), (std::vector<int8_t>{0, 11, 69}));
    EXPECT_EQ(journal.titles().at(0), display->getString(UI_Task::kFirstQuestText, 0));
    EXPECT_EQ(journal.titles().at(1), display->getString(UI_Task::kFirstQuestText + 11, 0));
    EXPECT_FALSE(journal.titles().at(0).empty());
    // A quest without a text is listed with empty texts.
    EXPECT_EQ(journal.titles().at(2), "");

    // The first row is shown; a tap on another shows that one, at touch-down.
    EXPECT_EQ(journal.shownQuest(), 0);
    EXPECT_EQ(journal.questHead(), display->getString(UI_Task::kFirstQuestText, 1));
    EXPECT_EQ(journal.goalHead(), display->getString(UI_Task::kFirstQuestText, 3));
    ASSERT_FALSE(journal.goalInfo().empty());
    display->pointerPressed(pane(1).x, pane(1).y);
    step();
    EXPECT_EQ(journal.shownQuest(), 11);
    EXPECT_EQ(journal.questHead(), display->getString(UI_Task::kFirstQuestText + 11, 1));
    display->pointerReleased(pane(1).x, pane(1).y);
    step();
    // A row below the last quest does nothing.
    tap(pane(4));
    EXPECT_EQ(journal.selectedRow(), 1);
    EXPECT_TRUE(open_());
    // Counted again, the list takes a quest taken meanwhile, and keeps its selection.
    take({{5, kTaskTaken}});
    EXPECT_EQ(journal.getQuestNum(), 4);
    EXPECT_EQ(journal.listedQuests(), (std::vector<int8_t>{0, 5, 11, 69}));
    EXPECT_EQ(journal.selectedRow(), 1);
    EXPECT_EQ(journal.shownQuest(), 5);

    // Each pane is drawn into its container when it changes, and both go with the screen.
    draw();
    EXPECT_GT(drawnIn(TAG_UI_QUEST_BACK), 0U);
    EXPECT_GT(drawnIn(TAG_UI_QUEST_FRONT), 0U);
    tap(returnButton());
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(drawnIn(TAG_UI_QUEST_BACK), 0U);
    EXPECT_EQ(drawnIn(TAG_UI_QUEST_FRONT), 0U);
    EXPECT_EQ(world->tasks[0].state, kTaskDone) << "leaving the journal changes no quest";
}

TEST_F(QuestJournal, AnEmptyJournalShowsNothingAndIgnoresItsRows) {
    UI_Task& journal = open();
    EXPECT_EQ(journal.questCount(), 0);
    EXPECT_EQ(journal.shownQuest(), -1);
    tap(pane(0));
    key(KEY_DOWN);
    key(KEY_RIGHT);
    EXPECT_EQ(journal.selectedRow(), 0);
    draw();
    EXPECT_EQ(drawnIn(TAG_UI_QUEST_BACK), 0U);
    EXPECT_TRUE(open_());
}

TEST_F(QuestJournal, MoreThanFiveQuestsArePagedAndTheKeysMoveThroughThem) {
    for (int quest = 20; quest < 32; ++quest) take({{quest, kTaskTaken}});
    world->screenMemory.nUILayer = 1;
    UI_Task& journal = open();
    ASSERT_EQ(journal.questCount(), 12);
    EXPECT_EQ(journal.pageCount(), 3);

    enum Input { kTapRow, kTapPrevious, kTapNext, kKey };
    struct Case {
        Input input;
        int value;  ///< The row slot tapped, or the key.
        int row;    ///< The selection afterwards.
        int page;
    };
    const Case cases[] = {
        {kTapPrevious, 0, 0, 0},      // no page before the first
        {kKey, KEY_UP, 0, 0},         // nor a row
        {kTapRow, 3, 3, 0},           //
        {kKey, KEY_DOWN, 4, 0},       //
        {kKey, KEY_DOWN, 5, 1},       // down from a page's last row leads onto the next page
        {kTapRow, 2, 7, 1},           // a row of the page shown
        {kKey, KEY_UP, 6, 1},         //
        {kTapNext, 0, 10, 2},         // a new page shows its first row
        {kTapRow, 1, 11, 2},          // the last page's last quest
        {kTapRow, 2, 11, 2},          // its slots beyond the last quest do nothing
        {kKey, KEY_DOWN, 11, 2},      // nor does going down from it
        {kTapNext, 0, 11, 2},         // nor a page after the last
        {kKey, KEY_LEFT, 5, 1},       // sideways turns the page
        {kKey, KEY_JOY_LEFT, 0, 0},   //
        {kKey, KEY_JOY_RIGHT, 5, 1},  //
    };
    for (const Case& c : cases) {
        switch (c.input) {
            case kTapRow: tap(pane(c.value)); break;
            case kTapPrevious: tap(pane(kPreviousPagePart)); break;
            case kTapNext: tap(pane(kNextPagePart)); break;
            case kKey: key(c.value); break;
        }
        EXPECT_EQ(journal.selectedRow(), c.row) << c.input << " " << c.value;
        EXPECT_EQ(journal.page(), c.page) << c.input << " " << c.value;
        EXPECT_EQ(journal.shownQuest(), 20 + c.row) << c.input << " " << c.value;
    }
    EXPECT_TRUE(open_());

    // In the outer layer sideways keys lead to the neighbouring menu instead.
    world->screenMemory.nUILayer = 0;
    key(KEY_RIGHT);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_TITLE);
}

TEST_F(QuestJournal, LongTextsWrapWithinTheBoardAndStopAtTwentyLines) {
    take({{0, kTaskTaken}});
    std::string endless;
    for (int i = 0; i < 40; ++i) endless += "山贼劫走了镇上的货物，";
    display->textTable[UI_Task::kFirstQuestText] = "标题\n详情\n" + endless + "\n目标\n" + endless + "\n多余";
    const UI_Task& journal = open();
    ASSERT_EQ(journal.questInfo().size(), static_cast<size_t>(UI_Task::kMostLines));
    ASSERT_EQ(journal.goalInfo().size(), static_cast<size_t>(UI_Task::kMostLines));
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    const Ovin::TextSizeScope size(gfx, UI_Task::kTextSize);
    EXPECT_LE(Vekdisp::getMaxWidth(journal.questInfo()), UI_Task::kWrapWidth);
    EXPECT_LE(Vekdisp::getMaxWidth(journal.goalInfo()), UI_Task::kWrapWidth);
    EXPECT_EQ(journal.goalHead(), "目标");
    draw();
    EXPECT_GT(drawnIn(TAG_UI_QUEST_FRONT), 0U);
}

TEST_F(QuestJournal, EveryQuestOfTheGameHasAGoalItsRecordHoldsAndAFullTextThatFitsTheJournal) {
    // The board holds eight lines: the heading, the description, the goal's heading and the goal.
    constexpr int kBoardLines = 8;
    // A title stays clear of the rolled ends of its strip.
    constexpr int kTitleWidth = 280;
    // The goal's kind, item and amount, which a new game copies into the bytes of the quest's record.
    constexpr int kGoalColumns[] = {1, 2, 3};
    constexpr int kNeededColumn = 3;
    const DataSet& quests = display->nTaskData;
    ASSERT_GT(quests.rows(), 0);
    for (int row = 0; row < quests.rows(); ++row) {
        const int quest = quests.get(row, 0);
        if (quest < 0) continue;
        ASSERT_LT(quest, kTaskCount) << row;
        for (const int column : kGoalColumns) {
            EXPECT_GE(quests.get(row, column), 0) << quest << " " << column;
            EXPECT_LE(quests.get(row, column), INT8_MAX) << quest << " " << column;
        }
        EXPECT_GE(quests.get(row, kNeededColumn), 1)
            << quest << ": a goal of nothing is met as it is offered";
        EXPECT_EQ(Vekdisp::splitString(display->getString(UI_Task::kFirstQuestText + quest), '\n').size(), 5U)
            << quest;
        world->tasks = {};
        take({{quest, kTaskTaken}});
        const UI_Task& journal = open();
        EXPECT_EQ(journal.shownQuest(), quest);
        const size_t lines = 2 + journal.questInfo().size() + journal.goalInfo().size();
        EXPECT_LE(lines, static_cast<size_t>(kBoardLines)) << quest;
        const Ovin::TextSizeScope size(*Ovin::Graphics::getInstanceGraphics(), UI_Task::kTextSize);
        EXPECT_LE(Vekdisp::getMaxWidth(journal.titles()), kTitleWidth) << quest;
        world->uiScreens.clear();
    }
}

TEST_F(QuestJournal, AnOfferIsTakenByConfirmingItAndOnlyThen) {
    constexpr uint8_t kOffered = 1;
    // What the player does: taps the return button or the rows, or presses a key.
    constexpr int kTapReturn = 0;
    constexpr int kTapRows = 1;
    struct Case {
        const char* name;
        int returnStatus;  ///< Of the screen: a script's offer, or a menu of play.
        int key;           ///< Or one of the taps.
        bool takes;        ///< The quest is taken.
        bool closes;
    };
    const Case cases[] = {
        {"return button", GAME_STATUS_PLAY, kTapReturn, true, true},
        {"confirm key", GAME_STATUS_PLAY, KEY_SOFT_LEFT, true, true},
        {"back key from a script", GAME_STATUS_SCRIPT, KEY_SOFT_RIGHT, true, true},
        {"back key from play", GAME_STATUS_PLAY, KEY_SOFT_RIGHT, false, true},
        {"a row", GAME_STATUS_PLAY, kTapRows, false, false},
    };
    for (const Case& c : cases) {
        world->tasks[kOffered].state = kTaskNotTaken;
        world->offerTaskId = kOffered;
        world->screenMemory.nUILayer = 1;
        world->setGameStatus(GAME_STATUS_PLAY);
        UI_Task& offer = open();
        display->returnGameStatus = static_cast<int8_t>(c.returnStatus);
        ASSERT_TRUE(offer.offerMode()) << c.name;
        EXPECT_EQ(offer.questCount(), 0) << c.name;
        EXPECT_EQ(offer.shownQuest(), kOffered) << c.name;
        EXPECT_EQ(offer.questHead(), display->getString(UI_Task::kFirstQuestText + kOffered, 1)) << c.name;
        EXPECT_FALSE(offer.questHead().empty()) << c.name;
        draw();
        if (c.key == kTapReturn) {
            tap(returnButton());
        } else if (c.key == kTapRows) {
            tap(pane(0));
            tap(pane(1));
        } else {
            key(c.key);
        }
        EXPECT_EQ(world->tasks[kOffered].state, c.takes ? kTaskTaken : kTaskNotTaken) << c.name;
        EXPECT_EQ(world->offerTaskId, c.takes ? kNoTask : kOffered) << c.name;
        EXPECT_EQ(world->uiScreens.empty(), c.closes) << c.name;
        if (c.takes) {
            EXPECT_EQ(world->screenMemory.nUILayer, 0) << c.name;
        }
        if (c.closes) {
            EXPECT_EQ(drawnIn(TAG_UI_QUEST_BACK), 0U) << c.name;
        }
        world->uiScreens.clear();
    }
}

TEST_F(QuestJournal, ThePetTutorialLeavesOnlyTheKeysAndTheBossPowerSealsThreeTabs) {
    take({{0, kTaskTaken}, {1, kTaskTaken}});
    world->screenMemory.nUILayer = 1;
    XPlayer& hero = *world->player;
    hero.petGuide = true;
    UI_Task& journal = open();
    tap(pane(1));
    tap(returnButton());
    EXPECT_EQ(journal.selectedRow(), 0);
    ASSERT_TRUE(open_());
    key(KEY_DOWN);
    EXPECT_EQ(journal.selectedRow(), 1);

    hero.petGuide = false;
    hero.bossPowerMode = true;
    tap(tab(SCREEN_TALENT));
    EXPECT_TRUE(open_());
    ASSERT_TRUE(Dialog::isOpen());
    EXPECT_EQ(Dialog::getInstance().lastDialogText, "赤魇的力量使你心气暴躁，无法宁神调整奥义！");
    Dialog::getInstance().resetDialog();
    draw();
    tap(tab(SCREEN_GOODS));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_GOODS);
    EXPECT_EQ(drawnIn(TAG_UI_QUEST_FRONT), 0U);
}

}  // namespace
