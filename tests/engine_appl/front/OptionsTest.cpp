/*
 * Works the options page and the help and about pages of a Vekdisp through key codes and packed
 * pointer positions. A change to an option goes to the display's fields or the game's AutoDrink
 * and is written at once to a settings file, so each test has a writable folder of its own. The
 * text pages wrap their text when drawn and keep the lines, which is why a test draws a page
 * before it counts rows or scrolls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/Texts.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "platform/system/Files.h"

namespace {

/// A display with a world and a save manager that writes into a folder of its own.
class OptionsTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests that run side by side out of each other's files. The folder
        // is removed first as well, so that files left by an interrupted run cannot satisfy a
        // check.
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-options-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setWritableFolder(folder.string());
        display.game = makeWorld(1);
        display.rmsMg = std::make_unique<RMSMg>(*display.game);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    Vekdisp display;
};

// There are ten steps, 0 to 9, each worth 10 percent. Step 0 is shown as a word instead of a
// percentage, and stepping past either end comes out at the other.
TEST_F(OptionsTest, HealingThresholdStepsByTenAndWrapsBothWays) {
    struct Case {
        int from;
        int key;
        int to;
        const char* shown;
    };
    const std::vector<Case> cases{
        {0, KEY_ARROW_PREV1, 9, "90%"},
        {9, KEY_ARROW_NEXT1, 0, "无"},
        {4, KEY_ARROW_NEXT1, 5, "50%"},
        {1, KEY_ARROW_PREV1, 0, "无"},
    };
    for (const Case& each : cases) {
        display.game->AutoDrink[0] = static_cast<int8_t>(each.from * 10);
        // The page is opened after the threshold is set, so that its step is taken from the new
        // value.
        display.openOptions();
        ASSERT_TRUE(display.changeOption(each.key, Music::Title));
        EXPECT_EQ(display.autoHpStep, each.to) << each.from;
        EXPECT_EQ(display.game->AutoDrink[0], each.to * 10) << each.from;
        EXPECT_EQ(display.optionValue(kOptionAutoHp), each.shown) << each.from;
        EXPECT_EQ(display.optionRow, kOptionAutoHp);
    }
    // A damaged settings file may hold any byte: the steps start from the nearest threshold there is.
    for (const Case& each :
         std::vector<Case>{{127, KEY_ARROW_NEXT1, 0, "无"}, {-100, KEY_ARROW_PREV1, 9, "90%"}}) {
        display.game->AutoDrink[0] = static_cast<int8_t>(each.from);
        display.openOptions();
        ASSERT_TRUE(display.changeOption(each.key, Music::Title));
        EXPECT_EQ(display.game->AutoDrink[0], each.to * 10) << each.from;
        EXPECT_EQ(display.optionValue(kOptionAutoHp), each.shown) << each.from;
    }
}

TEST_F(OptionsTest, EachRowHalfTakesItsPressAndBackActsOnRelease) {
    // The back button's part, laid from the bottom right corner.
    Frame marks;
    // All marks default to the corner itself; only the back button gets an offset, which puts it
    // at (800 - 75, 480 - 35) = (725, 445).
    marks.parts.resize(kMarkBackButton + 1, {.offset = {}, .marker = true});
    marks.parts[kMarkBackButton].offset = {-75, -35};
    display.frames = {marks};
    display.uiSet1.id = 1;
    // Every entry up to the marks frame points at the one frame there is, so looking up that index
    // finds it.
    display.uiSet1.frameList.assign(kMarksFrame + 1, 0);
    display.decWidth = 800;
    display.decHeight = 480;

    struct Case {
        const char* name;
        Point press;
        int musicOption, soundOn, healing;
    };
    // From the start: music option 2, sound on, healing at 50 %. The centre is (400, 240).
    const Case cases[] = {
        {"music, left half", {320, 100}, 0, 1, 50},   {"music, right half", {580, 140}, 0, 1, 50},
        {"between the halves", {450, 100}, 2, 1, 50}, {"sound", {320, 180}, 2, 0, 50},
        {"healing down", {320, 260}, 2, 1, 40},       {"healing up", {580, 300}, 2, 1, 60},
        {"above the rows", {320, 80}, 2, 1, 50},      {"back, pressed", {725, 445}, 2, 1, 50},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // All options are put back for each case, so that a press is judged on its own and a
        // neighbouring row that changed too would show.
        display.musicOption = 2;
        display.soundOn = true;
        display.game->AutoDrink = {50, 50};
        display.openOptions();
        display.runOption(KEY_NONE, packPointer(test.press.x, test.press.y));
        EXPECT_EQ(display.musicOption, test.musicOption);
        EXPECT_EQ(display.soundOn, test.soundOn != 0);
        EXPECT_EQ(display.game->AutoDrink[0], test.healing);
        // Pressing never confirms, not even on the back button; that waits for the release after
        // the loop.
        EXPECT_FALSE(display.bConfirm);
    }
    display.pointerReleased(725, 445);
    // The release is only taken up by the next run of the page, which here gets no key and no new
    // press.
    display.runOption(KEY_NONE, 0);
    EXPECT_TRUE(display.bConfirm);
}

TEST_F(OptionsTest, EveryChangeIsSavedAtOnce) {
    const std::filesystem::path settings = folder / "gameSet";
    for (const int key : {KEY_SOUND_NEXT, KEY_ARROW_NEXT2, KEY_MUSIC_PREV}) {
        // Removing the file before each key makes its existence prove that this very change was
        // saved.
        std::filesystem::remove(settings);
        ASSERT_TRUE(display.changeOption(key, Music::Title)) << key;
        EXPECT_TRUE(std::filesystem::exists(settings)) << key;
    }
    // A key that belongs to no option is refused, which tells the caller that nothing was changed.
    EXPECT_FALSE(display.changeOption(KEY_FIRE, Music::Title));
}

TEST_F(OptionsTest, SwitchesShowOnOrOff) {
    display.musicOption = 2;
    display.openOptions();
    EXPECT_EQ(display.optionValue(kOptionMusic), "开");
    display.changeOption(KEY_MUSIC_NEXT, Music::Title);
    EXPECT_EQ(display.musicOption, 0);
    EXPECT_FALSE(display.musicOn);
    EXPECT_EQ(display.optionValue(kOptionMusic), "关");
    // From off, the previous key leads to option 1 and not back to 2. Both values other than 0
    // read as on.
    display.changeOption(KEY_MUSIC_PREV, Music::Title);
    EXPECT_EQ(display.musicOption, 1);
    EXPECT_TRUE(display.musicOn);
    EXPECT_EQ(display.optionValue(kOptionMusic), "开");

    display.soundOn = true;
    display.changeOption(KEY_SOUND_PREV, Music::Title);
    EXPECT_FALSE(display.soundOn);
    EXPECT_EQ(display.optionValue(kOptionSound), "关");
}

TEST_F(OptionsTest, TextPagesOpenAtTheirFirstRowHoldAtMost256LinesAndScrollToTheLast) {
    struct Case {
        const char* name;
        TitleAction action;
        int entry;
        // Pointing at the member lets one loop check the lines of either page.
        Strings Vekdisp::*lines;
    };
    const Case cases[] = {
        {"help", kTitleHelp, kTextHelp, &Vekdisp::helpLines},
        {"about", kTitleAbout, kTextAbout, &Vekdisp::aboutLines},
    };
    constexpr int kLinesWritten = 300;
    std::string text;
    // There are 44 more lines than a page holds. Numbering them from 0 makes the last one kept
    // number 255.
    for (int line = 0; line < kLinesWritten; ++line) text += "第" + std::to_string(line) + "行\n";
    display.textTable.assign(kTextAbout + 1, text);
    display.decWidth = 800;
    display.decHeight = 480;
    Ovin::Graphics gfx;
    const platform::Ref<platform::Node> target = platform::make<platform::Node>();
    gfx.target = target.get();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        display.state = STATE_MENU;
        // A selection left over from the menu must not become the scroll position, so it starts at
        // 3 and has to be 0 after the page opens.
        display.menuSelection = 3;
        display.doSelect(test.action);
        EXPECT_EQ(display.menuSelection, 0);

        // The lines are wrapped as the page first shows.
        test.action == kTitleHelp ? display.drawHelp(gfx) : display.drawAbout(gfx);
        const Strings& lines = display.*test.lines;
        ASSERT_EQ(lines.size(), 256u);
        EXPECT_EQ(lines.back(), "第255行");

        const int rows = display.pageRows(static_cast<int>(lines.size()));
        ASSERT_GT(rows, 1);
        // The 300 presses are more than the page has rows to scroll, so the selection is pushed
        // against its end, and then in the same way against its start.
        for (int press = 0; press < kLinesWritten; ++press) display.runLoop(rows, KEY_DOWN);
        EXPECT_EQ(display.menuSelection, rows - 1) << "the scroll stops at its last row";
        for (int press = 0; press < kLinesWritten; ++press) display.runLoop(rows, KEY_UP);
        EXPECT_EQ(display.menuSelection, 0);
    }
}

// The wrapped lines are kept between paints, so they hold only for the width they were made for. A
// page drawn at another width must wrap anew or it would show the old breaks.
TEST_F(OptionsTest, TextPagesWrapAgainForANarrowerScreen) {
    display.textTable.assign(kTextHelp + 1, "");
    for (int character = 0; character < 60; ++character) display.textTable[kTextHelp] += "字";
    display.decWidth = 800;
    display.decHeight = 480;
    Ovin::Graphics gfx;
    const platform::Ref<platform::Node> target = platform::make<platform::Node>();
    gfx.target = target.get();
    display.drawHelp(gfx);
    ASSERT_EQ(display.helpLines.size(), 1u);
    // Without a font the text measures nothing, so only a screen too narrow for the page's margins breaks
    // it, at every character.
    display.decWidth = 80;
    display.drawHelp(gfx);
    EXPECT_EQ(display.helpLines.size(), 60u);
}

}  // namespace
