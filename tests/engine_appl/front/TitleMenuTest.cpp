#include <gtest/gtest.h>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/Texts.h"

namespace {

/// A display at the title, with the title's buttons laid from the bottom right corner as the content lays
/// them, and the quit button from the top left.
class TitleMenuTest : public testing::Test {
protected:
    TitleMenuTest() {
        display.decWidth = 800;
        display.decHeight = 480;
        display.state = STATE_MENU;
        display.menuSelection = kTitleNothing;
        Frame menu;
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

TEST_F(TitleMenuTest, ReleaseConfirmsTheItemThatTheFingerSlidOnto) {
    display.pointerPressed(650, 250);  // start
    step();
    EXPECT_EQ(display.menuSelection, kTitleStart);
    display.pointerDragged(650, 320);  // options
    step();
    EXPECT_EQ(display.menuSelection, kTitleOptions);
    EXPECT_FALSE(display.bConfirm);
    display.pointerReleased(650, 320);
    step();
    EXPECT_TRUE(display.bConfirm);
    EXPECT_EQ(display.menuSelection, kTitleOptions);
}

TEST_F(TitleMenuTest, ReleaseOutsideEveryButtonSelectsNothing) {
    display.pointerPressed(650, 392);  // help
    step();
    EXPECT_EQ(display.menuSelection, kTitleHelp);
    display.pointerDragged(400, 200);
    step();
    display.pointerReleased(400, 200);
    step();
    EXPECT_FALSE(display.bConfirm);
    EXPECT_EQ(display.menuSelection, kTitleNothing);
}

TEST_F(TitleMenuTest, QuitButtonLiesAtTheTopLeft) {
    display.pointerPressed(46, 44);
    step();
    display.pointerReleased(46, 44);
    step();
    EXPECT_TRUE(display.bConfirm);
    EXPECT_EQ(display.menuSelection, kTitleQuit);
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
