/*
 * Plays finger gestures on the title menu and looks up the words of the interface. The fixture
 * builds the buttons by hand as marker parts of one frame on an 800 x 480 display. A gesture is a
 * pointer event followed by step(), which hands the pointer to getMenu and then clears the key;
 * the outcome is read from menuSelection and bConfirm. The word test needs just a bare display and
 * its text table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/Texts.h"
#include "engine_appl/world/Games.h"

namespace {

/// A display at the title, with the title's buttons laid from the bottom right corner as the content lays
/// them, and the quit button from the top left.
class TitleMenuTest : public testing::Test {
protected:
    TitleMenuTest() {
        display.game = makeWorld(1);
        display.decWidth = 800;
        display.decHeight = 480;
        display.state = STATE_MENU;
        display.menuSelection = kTitleNothing;
        Frame menu;
        // Measured from the bottom right corner, {-150, -232} lands at (650, 248) and {-150, -160}
        // at (650, 320), where the gestures below press and slide. The empty points hold places in
        // the list, so that quit stays part 7.
        for (const Point at : {Point{-150, -232}, Point{}, Point{-150, -160}, Point{}, Point{-150, -88}}) {
            menu.parts.push_back({.offset = at, .marker = true});
        }
        menu.parts.push_back({.offset = {}, .marker = true});
        menu.parts.push_back({.offset = {}, .marker = true});
        menu.parts.push_back({.offset = {46, 44}, .marker = true});  // quit, from the top left
        menu.parts.push_back({.offset = {110, -40}, .marker = true});
        display.frames = {menu};
        display.uiStartMenuA.id = 3;
        display.uiStartMenuA.frameList = {0};
    }

    /// One display step's worth of the title's input.
    void step() {
        display.getMenu(display.getPointer());
        display.clearKey();
    }

    Vekdisp display;
};

TEST_F(TitleMenuTest, ReleaseConfirmsTheItemUnderTheFingerAndCancelsOutsideEveryButton) {
    struct Case {
        const char* name;
        Point press, slide, release;
        int selection;
        bool confirmed;
    };
    const std::vector<Case> cases{
        {"SlideFromStartOntoOptions", {650, 250}, {650, 320}, {650, 320}, kTitleOptions, true},
        {"SlideOffHelp", {650, 392}, {400, 200}, {400, 200}, kTitleNothing, false},
        {"QuitAtTheTopLeft", {46, 44}, {46, 44}, {46, 44}, kTitleQuit, true},
        {"SpareAreaAtTheBottomLeft", {110, 440}, {110, 440}, {110, 440}, kTitleUnused, true},
    };
    for (const Case& each : cases) {
        // The cases share one display, so a choice or confirmation left by the last gesture must
        // not pass for this one's.
        display.menuSelection = kTitleNothing;
        display.bConfirm = false;
        display.pointerPressed(each.press.x, each.press.y);
        step();
        display.pointerDragged(each.slide.x, each.slide.y);
        step();
        EXPECT_FALSE(display.bConfirm) << each.name;
        display.pointerReleased(each.release.x, each.release.y);
        step();
        EXPECT_EQ(display.bConfirm, each.confirmed) << each.name;
        EXPECT_EQ(display.menuSelection, each.selection) << each.name;
    }
}

TEST(UiWordsTest, ComeFromTheirTextEntryAndAreEmptyWithoutIt) {
    Vekdisp display;
    EXPECT_EQ(getLange(kWordBack), "");

    display.textTable.assign(kTextUiWords + 1, "");
    display.textTable[kTextUiWords] = "\n\n\n\n\n确定\n返回";
    display.gLangue.clear();
    EXPECT_EQ(getLange(kWordConfirm), "确定");
    EXPECT_EQ(getLange(kWordBack), "返回");
    EXPECT_EQ(getLange(kWordContinue), "") << "past the last word";
    EXPECT_EQ(getLange(-1), "");
}

}  // namespace
