/*
 * Opens the shared dialogue box in its various styles, answers it with keys, taps or time, and
 * checks what the answer does to the box, the waiting script, the save slots and the display. The
 * usual order is setDialogInfo(), which names what the answer is for, then ask(), alert(),
 * select() or setInfo(), which sets the text, then doKey(). Tests of the keyboard and of the
 * display's own input go through updateKeyStates() instead. What a key does depends on the id and
 * the style as well, so the case tables pair them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Clock.h"
#include "platform/system/Files.h"

namespace {

constexpr int W = 800;
constexpr int H = 480;
constexpr int kLine = 30;

// The button box laid at the screen's centre: the yes button's part 120 left of it, the no button's 60 right,
// and the option lines 50 apart from 60 above it.
constexpr Point kYesPart{-120, 60};
constexpr Point kNoPart{60, 60};
constexpr int kFirstOptionY = -60;
constexpr int kOptionStep = 50;

/// A display at 800 x 480 with a world, the dialogue frames of UI set 1, and a script run that waits.
class DialogTest : public testing::Test {
protected:
    DialogTest() {
        display.decWidth = W;
        display.decHeight = H;
        display.fontSize = kLine;
        display.state = STATE_GAME;
        display.game = makeWorld(1);
        // Text 81 is the name a deleted save slot gets, so the table has to reach that far.
        world().texts.assign(82, "");
        world().texts[81] = "空";
        Frame frame;
        // Frame 20 carries the two buttons in its parts 2 and 3, frame 21 the option lines from
        // part 2 on. The list of UI set 1 maps each number to the same frame of the display.
        frame.parts.assign(6, {.offset = {}, .marker = true});
        std::vector<Frame> frames(23, frame);
        frames[20].parts[2].offset = kYesPart;
        frames[20].parts[3].offset = kNoPart;
        for (int i = 0; i < 3; ++i) frames[21].parts[2 + i].offset = {-100, kFirstOptionY + kOptionStep * i};
        display.frames = frames;
        display.uiSet1.id = 1;
        for (int16_t i = 0; i < 23; ++i) display.uiSet1.frameList.push_back(i);
    }

    Games& world() { return *display.game; }
    Dialog& box() { return Dialog::getInstance(); }

    /// A finger put down and lifted at one point, as the display hands it over in one step.
    void tap(int x, int y) {
        // doKey() gets no key here, so the box has to answer from the point alone.
        display.pointerReleased(x, y);
        box().doKey(KEY_NONE, packPointer(x, y));
    }

    Vekdisp display;
    GameShare run{1, 0, 0, nullptr};
};

enum class Open { Ask, Alert, Talk, Select, LineOnly };

// One way to open a box, one key and what must come of it; talkShown is the world's flag before
// the key, talkSkipped the one after it.
struct ResultCase {
    const char* name;
    Open open;
    int key;
    bool talkShown;
    int result;
    bool talkSkipped;
};

class DialogResultTest : public DialogTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(DialogResultTest, KeysGiveTheResultOfTheBoxButtons) {
    const ResultCase& c = GetParam();
    world().talkShown = c.talkShown;
    Dialog& dialog = box();
    dialog.setDialogInfo(DLG_NOTICE);
    switch (c.open) {
        case Open::Ask: dialog.ask("要吗？"); break;
        case Open::Alert: dialog.alert("金钱不足", DIALOG_STYLE_CENTRED); break;
        case Open::Talk: dialog.alert("你好", DIALOG_STYLE_TALK); break;
        case Open::Select: dialog.select("选哪个", {"甲", "乙", "丙"}, false); break;
        // The last argument makes the line answer by itself: with no buttons given, KEY_UP still
        // ends in yes.
        case Open::LineOnly: dialog.setInfo("一行", 0, DIALOG_STYLE_BOX, {}, {}, 1); break;
    }
    // Opening another style clears the flag, so it is put back to let the key meet the state the
    // case names.
    world().talkShown = c.talkShown;  // only a talk line keeps it
    dialog.doKey(c.key, 0);
    EXPECT_EQ(dialog.result, c.result);
    EXPECT_EQ(world().talkSkipped, c.talkSkipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogResultTest,
    testing::Values(
        ResultCase{"AskFire", Open::Ask, KEY_FIRE, false, kDialogYes, false},
        ResultCase{"AskLeftSoftKey", Open::Ask, KEY_SOFT_LEFT, false, kDialogYes, false},
        ResultCase{"AskBack", Open::Ask, KEY_SOFT_RIGHT, false, kDialogNo, false},
        ResultCase{"AskClear", Open::Ask, KEY_CLEAR, false, kDialogNo, false},
        ResultCase{"AskOtherKey", Open::Ask, KEY_UP, false, kDialogOpen, false},
        ResultCase{"AlertConfirm", Open::Alert, KEY_FIRE, false, kDialogClosed, false},
        ResultCase{"AlertBack", Open::Alert, KEY_SOFT_RIGHT, false, kDialogClosed, false},
        ResultCase{"TalkBackSkipsTheTalk", Open::Talk, KEY_SOFT_RIGHT, true, kDialogYes, true},
        ResultCase{"SelectFireTakesTheFirstLine", Open::Select, KEY_FIRE, false, kDialogYes, false},
        ResultCase{"LineParameterAnswersAnyKey", Open::LineOnly, KEY_UP, false, kDialogYes, false}),
    [](const testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

TEST_F(DialogTest, TheSelectedOptionIsAboveTheResultByte) {
    Dialog& dialog = box();
    dialog.setDialogInfo(DLG_NOTICE);
    dialog.select("选哪个", {"甲", "乙", "丙"}, false);
    dialog.doKey(KEY_DOWN, 0);
    dialog.doKey(KEY_DOWN, 0);
    ASSERT_TRUE(Dialog::isOpen());
    dialog.doKey(KEY_FIRE, 0);
    EXPECT_EQ(dialog.result, kDialogYes | 2 << 8);
    EXPECT_FALSE(Dialog::isOpen());
}

// A tap at one screen point on a box of this style and these buttons; talkShown decides whether a
// talk's corner skips or just closes.
struct TouchCase {
    const char* name;
    int style;
    int buttons;
    Point at;
    bool talkShown;
    int result;
};

class DialogTouchTest : public DialogTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(DialogTouchTest, ATapAnswersWhereItLands) {
    const TouchCase& c = GetParam();
    Dialog& dialog = box();
    dialog.setDialogInfo(DLG_NONE);
    dialog.setInfo("要删除吗？", c.buttons, c.style);
    world().talkShown = c.talkShown;
    tap(c.at.x, c.at.y);
    EXPECT_EQ(dialog.result, c.result);
    EXPECT_FALSE(Dialog::isOpen());
}

constexpr int kAsk = kButtonYes | kButtonNo | kButtonRedraw;
// The button parts are laid from the screen's centre and the tap goes 60 further right: yes is at
// (340, 300) and no at (520, 300).
constexpr Point kOnYes{W / 2 + kYesPart.x + 60, H / 2 + kYesPart.y};
constexpr Point kOnNo{W / 2 + kNoPart.x + 60, H / 2 + kNoPart.y};

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogTouchTest,
    testing::Values(
        TouchCase{"YesButton", DIALOG_STYLE_BOX, kAsk, kOnYes, false, kDialogYes},
        TouchCase{"NoButton", DIALOG_STYLE_BOX, kAsk, kOnNo, false, kDialogNo},
        TouchCase{"TalkLowerRightSkips", DIALOG_STYLE_TALK, 0, {W - 10, H - 10}, true, kDialogYes},
        TouchCase{"TalkLowerRightCloses", DIALOG_STYLE_TALK, 0, {W - 10, H - 10}, false, kDialogClosed},
        TouchCase{"NoticeAnywhere", DIALOG_STYLE_CENTRED, 0, {5, 5}, false, kDialogClosed},
        TouchCase{"LowLineAnywhere", DIALOG_STYLE_LOW, 0, {W - 5, 5}, false, kDialogClosed}),
    [](const testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST_F(DialogTest, ATapOnABoxOutsideItsButtonsAnswersNothing) {
    Dialog& dialog = box();
    dialog.setDialogInfo(DLG_SELECT_RECORD);
    dialog.ask("删除此存档？");
    // The point is far from both buttons. A notice or a low line would close on it, but a box with
    // buttons must stay open.
    tap(5, 5);
    EXPECT_TRUE(Dialog::isOpen());
    EXPECT_EQ(dialog.result, kDialogOpen);
}

TEST_F(DialogTest, ATalkOfFourLinesShowsTwoPagesBeforeItCloses) {
    Dialog& dialog = box();
    dialog.setDialogInfo(DLG_NONE);
    dialog.alert("一\n二\n三\n四", DIALOG_STYLE_TALK);
    // A page holds three lines, so the fourth is alone on the second page: the first key moves
    // pageStart from 0 to 3, the second closes the box.
    ASSERT_EQ(dialog.strInfo->size(), 4u);
    EXPECT_EQ(dialog.pageStart, 0);
    dialog.doKey(KEY_FIRE, 0);
    EXPECT_TRUE(Dialog::isOpen());
    EXPECT_EQ(dialog.pageStart, 3);
    dialog.doKey(KEY_FIRE, 0);
    EXPECT_FALSE(Dialog::isOpen());
}

struct OpenCase {
    const char* name;
    std::string text;
    int style;
    bool open;
    Strings lines;
};

class DialogOpenTest : public DialogTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(DialogOpenTest, TheStyleDecidesTheLines) {
    const OpenCase& c = GetParam();
    box().alert(c.text, c.style);
    EXPECT_EQ(Dialog::isOpen(), c.open);
    if (c.open) {
        EXPECT_EQ(*box().strInfo, c.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogOpenTest,
    testing::Values(
        OpenCase{"CaptionSplitsAtDollars", "甲$乙$丙", DIALOG_STYLE_CAPTION, true, {"甲", "乙", "丙"}},
        OpenCase{"AutoSplitsAtDollars", "甲$乙", DIALOG_STYLE_AUTO, true, {"甲", "乙"}},
        OpenCase{"NoneOpensNothing", "甲", DIALOG_STYLE_NONE, false, {}},
        OpenCase{"EmptyTextStillOpens", "", DIALOG_STYLE_BOX, true, {}},
        OpenCase{"BoxBreaksAtNewlines", "甲\n乙", DIALOG_STYLE_BOX, true, {"甲", "乙"}}),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(DialogTest, ARollingTextAdvancesOnlyWithInputAndResumesItsScript) {
    // One line of 30 pixels and the screen's height, or half of it, at 4 pixels a step.
    const std::pair<int, int> cases[] = {{DIALOG_STYLE_SCROLL, 128}, {DIALOG_STYLE_SCROLL_HALF, 68}};
    // The step counts are rounded up: (480 + 30) / 4 = 127.5 gives 128, and (240 + 30) / 4 = 67.5
    // gives 68.
    for (const auto& [style, steps] : cases) {
        SCOPED_TRACE(style);
        GameShare waiting{1, 0, 0, nullptr};
        waiting.waitCode = kWaitMessage;
        Dialog& dialog = box();
        dialog.setDialogInfo(DLG_RUN_NOTICE, {.run = &waiting});
        dialog.alert("一行", style);
        dialog.doKey(KEY_NONE, 0);
        EXPECT_EQ(dialog.dialogScroll, 0);
        // The last step does not close the box yet. The call after it does, even without a key,
        // and it also releases the script and moves it on by one.
        for (int step = 0; step < steps; ++step) dialog.doKey(KEY_UP, 0);
        EXPECT_TRUE(Dialog::isOpen());
        EXPECT_EQ(waiting.pc, 0);
        dialog.doKey(KEY_NONE, 0);
        EXPECT_FALSE(Dialog::isOpen());
        EXPECT_EQ(dialog.result, kDialogYes);
        EXPECT_EQ(waiting.waitCode, kWaitNone);
        EXPECT_EQ(waiting.pc, 1);
    }
}

TEST_F(DialogTest, ACaptionEndsOnItsTimeOrOnATapInTheCorner) {
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped);
        GameShare waiting{1, 0, 0, nullptr};
        Dialog& dialog = box();
        dialog.setDialogInfo(DLG_RUN_NOTICE, {.run = &waiting});
        world().captionTime = 0;
        world().talkSkipped = false;
        dialog.alert("字幕", DIALOG_STYLE_CAPTION);
        // A tap in the middle is no answer; it has to land toward the lower right corner, like the
        // one 50 pixels from both edges below.
        dialog.doKey(KEY_NONE, packPointer(W / 2, H / 2));
        ASSERT_TRUE(Dialog::isOpen());
        if (tapped) {
            dialog.doKey(KEY_NONE, packPointer(W - 50, H - 50));
        } else {
            // Moving the start back by 5000 ms makes the caption's time run out without the test
            // having to wait.
            world().captionStart = Ovin::milliSecondNow() - 5000;
            dialog.doKey(KEY_NONE, 0);
        }
        EXPECT_FALSE(Dialog::isOpen());
        EXPECT_EQ(waiting.pc, 1);
        // Both endings move the script on, but only the tap counts as a skip.
        EXPECT_EQ(world().talkSkipped, tapped);
    }
}

// option is what the run's condition holds afterwards: the chosen line counted from 1, or 0 where
// no line was chosen.
struct ScriptCase {
    const char* name;
    DialogId id;
    int key;
    bool closed;
    int waitCode;
    int option;
};

class DialogScriptTest : public DialogTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(DialogScriptTest, TheAnswerGoesToTheWaitingScript) {
    const ScriptCase& c = GetParam();
    // The run starts out waiting for a message, so finding kWaitMessage again after the key shows
    // that no answer has reached it.
    run.waitCode = kWaitMessage;
    Dialog& dialog = box();
    dialog.setDialogInfo(c.id, {.run = &run});
    if (c.id == DLG_SCRIPT_SELECT) {
        dialog.select("选哪个", {"甲", "乙", "丙"}, false);
    } else {
        dialog.ask("要吗？");
    }
    dialog.doKey(c.key, 0);
    EXPECT_EQ(!Dialog::isOpen(), c.closed);
    EXPECT_EQ(run.waitCode, c.waitCode);
    EXPECT_EQ(run.condition, c.option);
    // A closed box hands the game back to the script; while it is open the status stays 0.
    EXPECT_EQ(world().gameStatus(), c.closed ? GAME_STATUS_SCRIPT : 0);
}

// KEY_UP is a no to a script's question, although the same key leaves a DLG_NOTICE question
// unanswered. A script's selection passes over KEY_FIRE, and over the fourth option key when it
// has three lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogScriptTest,
    testing::Values(
        ScriptCase{"AskYes", DLG_SCRIPT_ASK, KEY_SOFT_LEFT, true, kWaitThen, 0},
        ScriptCase{"AskOtherKeyIsNo", DLG_SCRIPT_ASK, KEY_UP, true, kWaitElse, 0},
        ScriptCase{"SelectIgnoresFire", DLG_SCRIPT_SELECT, KEY_FIRE, false, kWaitMessage, 0},
        ScriptCase{"SelectSecondLine", DLG_SCRIPT_SELECT, KEY_FIRST_OPTION + 1, true, kWaitChoice, 2},
        ScriptCase{"SelectBeyondThree", DLG_SCRIPT_SELECT, KEY_FIRST_OPTION + 3, false, kWaitMessage, 0}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(DialogTest, AKeyboardAnswersAnOpenBoxAndNothingElse) {
    using BoxKey = Ovin::GameClient::BoxKey;
    EXPECT_FALSE(display.boxKey(BoxKey::Confirm, true)) << "no box is open";
    display.boxKey(BoxKey::Confirm, false);

    box().setDialogInfo(DLG_SCRIPT_SELECT);
    box().select("想打听些什么？", {"竹林的路", "镇上的事"}, false);
    // Press and release both come before updateKeyStates(), so a key let go within a single step
    // must not be lost.
    ASSERT_TRUE(display.boxKey(BoxKey::Down, true));
    display.boxKey(BoxKey::Down, false);
    display.updateKeyStates();
    EXPECT_EQ(box().selectedOption, 1);
    EXPECT_TRUE(Dialog::isOpen()) << "moving through the answers gives none";
    // KEY_FIRE passed straight to doKey() leaves a box of this id open, yet Confirm from the
    // keyboard has to close it.
    ASSERT_TRUE(display.boxKey(BoxKey::Confirm, true));
    display.boxKey(BoxKey::Confirm, false);
    display.updateKeyStates();
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_SCRIPT) << "the script goes on with the answer";
}

TEST_F(DialogTest, AnOpeningBoxHidesTheFloatingMessage) {
    for (const int style : {DIALOG_STYLE_BOX, DIALOG_STYLE_TALK, DIALOG_STYLE_CENTRED}) {
        // The flag is cleared and the box closed on each pass, so every style in the list has to
        // set it anew.
        world().hideWords = false;
        box().setDialogInfo(DLG_NONE);
        box().alert("客官，来看看吧！", style);
        EXPECT_TRUE(world().hideWords) << "style " << style;
        box().doKey(KEY_ATTACK, 0);
    }
}

TEST_F(DialogTest, ANoticeClosesOnlyOnAConfirmKey) {
    Dialog& dialog = box();
    dialog.notice("金钱不足");
    // The int{} conversions give the braced list a single element type, without which the loop
    // could not deduce it.
    for (const int key : {int{KEY_SOFT_RIGHT}, int{KEY_UP}, 7}) {
        dialog.doKey(key, 0);
        EXPECT_TRUE(Dialog::isOpen()) << key;
    }
    dialog.doKey(KEY_ATTACK, 0);
    EXPECT_FALSE(Dialog::isOpen());
    // A notice with no id closes on any key.
    dialog.notice("购买成功！", DLG_NONE);
    dialog.doKey(KEY_UP, 0);
    EXPECT_FALSE(Dialog::isOpen());
}

TEST_F(DialogTest, TheMessageBoxCountsItsLinesUntilTheMessageIsRead) {
    Dialog& dialog = box();
    run.waitCode = kWaitMessage;
    world().messageKind = 0;
    for (int line = 0; line < 2; ++line) {
        dialog.setDialogInfo(DLG_RUN_NOTICE, {.run = &run, .ints = {1, 2}});
        dialog.alert("话", DIALOG_STYLE_CENTRED);
        dialog.doKey(KEY_FIRE, 0);
        EXPECT_FALSE(Dialog::isOpen());
        EXPECT_EQ(world().messageLine, line + 1);
    }
    // Two boxes have closed but the script has moved on by one step: each line read raises
    // messageLine, and the run is released once for the whole message.
    EXPECT_EQ(run.pc, 1);
    EXPECT_EQ(run.waitCode, kWaitNone);
}

// Deletes a record with a save folder of its own, so the tests can see whether gameSet was
// written.
class RecordDeleteTest : public DialogTest {
protected:
    void SetUp() override {
        // The test's name goes into the path to keep tests that run at the same time out of each
        // other's files; remove_all() clears what a run that broke off has left.
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-dialog-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setWritableFolder(folder.string());
        display.state = STATE_SELECT_RECORD;
        RMSMg& saves = display.saveManager();
        saves.nStrSave = {"一", "二", "三"};
        // Slots count from 0, so the second name is the one to be deleted and the other two have
        // to stay.
        display.recordSelected = 1;
        display.recordAction = kChoiceDelete;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(RecordDeleteTest, TheQuestionIsOpenedOnceWhileItWaits) {
    display.handleSelectRecord();
    ASSERT_TRUE(Dialog::isOpen());
    Dialog& dialog = box();
    EXPECT_EQ(dialog.dialogId, DLG_SELECT_RECORD);
    EXPECT_EQ(dialog.lastDialogText, "删除此存档？");
    // Built nodes stay: a frame that asked again would lay the question out afresh.
    dialog.keepNodes = true;
    dialog.doKey(KEY_UP, 0);
    // No nodes are built in this test, so another ask() would turn the flag off. It is set again
    // after the key so that handleSelectRecord() alone is watched.
    dialog.keepNodes = true;
    display.handleSelectRecord();
    EXPECT_TRUE(dialog.keepNodes);
}

TEST_F(RecordDeleteTest, YesEmptiesOnlyTheChosenSlotAndSavesIt) {
    display.handleSelectRecord();
    box().doKey(KEY_SOFT_LEFT, 0);
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_EQ(display.recordAction, kChoiceNone);
    EXPECT_EQ(display.saveManager().nStrSave, (std::array<std::string, 3>{"一", "空", "三"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "gameSet"));
    // The action is back at kChoiceNone, so the next frame must not ask the question again.
    display.handleSelectRecord();
    EXPECT_FALSE(Dialog::isOpen());
}

TEST_F(RecordDeleteTest, NoKeepsTheSlot) {
    display.handleSelectRecord();
    box().doKey(KEY_SOFT_RIGHT, 0);
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_EQ(display.recordAction, kChoiceNone);
    EXPECT_EQ(display.saveManager().nStrSave[1], "二");
    // A no ends the action as well, but without a save, so the folder stays without gameSet.
    EXPECT_FALSE(std::filesystem::exists(folder / "gameSet"));
}

// open tells whether the box still waits after the key, and confirmed is the display's bConfirm at
// that point.
struct DisplayCase {
    const char* name;
    DialogId id;
    int key;
    bool open;
    DisplayState state;
    bool confirmed;
};

class DialogDisplayTest : public DialogTest, public testing::WithParamInterface<DisplayCase> {};

TEST_P(DialogDisplayTest, TheAnswerMovesTheDisplay) {
    const DisplayCase& c = GetParam();
    display.state = STATE_GAME;
    // These differ from -1 and 0, so the reset on quitting to the menu shows.
    world().mapId = 4;
    world().difficulty = 2;
    Dialog& dialog = box();
    dialog.setDialogInfo(c.id);
    dialog.ask("要吗？", DIALOG_STYLE_LOW);
    dialog.doKey(c.key, 0);
    EXPECT_EQ(Dialog::isOpen(), c.open);
    EXPECT_EQ(display.state, c.state);
    EXPECT_EQ(display.bConfirm, c.confirmed);
    if (c.state == STATE_RECORD) {
        EXPECT_EQ(display.prevState, STATE_GAME);
        EXPECT_TRUE(display.recordSaveMode);
    }
    if (c.state == STATE_LOADING) {
        EXPECT_EQ(display.loadingType, LOAD_SAVED_GAME);
        EXPECT_EQ(display.loadRms, display.rmsMg.get());
    }
    if (c.state == STATE_MENU) {
        EXPECT_EQ(world().mapId, -1);
        EXPECT_EQ(world().difficulty, 0);
    }
}

// The ids differ on a key that is neither yes nor no: KEY_UP leaves the records question waiting,
// closes the quit question without leaving the game, and confirms the save notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogDisplayTest,
    testing::Values(DisplayCase{"RecordsOpenForSaving", DLG_OPEN_RECORDS, KEY_FIRE, false, STATE_RECORD,
                                false},
                    DisplayCase{"RecordsBack", DLG_OPEN_RECORDS, KEY_SOFT_RIGHT, false, STATE_GAME, false},
                    DisplayCase{"RecordsOtherKeyWaits", DLG_OPEN_RECORDS, KEY_UP, true, STATE_GAME, false},
                    DisplayCase{"LoadYes", DLG_LOAD_SLOT, KEY_SOFT_LEFT, false, STATE_LOADING, true},
                    DisplayCase{"LoadNo", DLG_LOAD_SLOT, KEY_SOFT_RIGHT, false, STATE_GAME, false},
                    DisplayCase{"SaveNoticeAnyKey", DLG_SAVE_NOTICE, KEY_UP, false, STATE_GAME, true},
                    DisplayCase{"QuitYes", DLG_QUIT_GAME, KEY_ATTACK, false, STATE_MENU, false},
                    DisplayCase{"QuitOtherKeyCloses", DLG_QUIT_GAME, KEY_UP, false, STATE_GAME, false}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST_F(DialogTest, TheDisplayHandsItsInputToAnOpenBoxOutsideThePause) {
    for (const DisplayState state : {STATE_GAME, STATE_PAUSE}) {
        SCOPED_TRACE(state);
        display.state = state;
        box().setDialogInfo(DLG_NONE);
        box().ask("要吗？");
        // The key goes through the display instead of doKey(): in the game updateKeyStates()
        // passes it on and the box closes, in the pause the box stays open.
        display.keyPressed(KEY_FIRE);
        display.updateKeyStates();
        EXPECT_EQ(Dialog::isOpen(), state == STATE_PAUSE);
        // After the paused pass the box is still open, and it would stay so in the shared
        // instance.
        box().resetDialog();
    }
}

struct PlainCase {
    std::string text;
    std::string plain;
};

TEST(DialogTextTest, ColourMarksAreLeftOut) {
    const PlainCase cases[] = {
        {"&1红字|黑字", "红字黑字"}, {"&x字", "x字"}, {"末尾&", "末尾&"}, {"无标记", "无标记"}};
    // The &1 and the | are taken out while the text around them stays. An & before a letter or at
    // the end is not a mark and is kept.
    for (const PlainCase& c : cases) EXPECT_EQ(Dialog::fitterString2(c.text), c.plain) << c.text;
}

}  // namespace
