/*
 * Drives the death screen, the menu hub and the options and help screen by taps and keys, on the
 * real content. A test opens a screen through the game status, sends input that the screen handles
 * in its next step, then reads the outcome from the game status, the open dialog, the hero or the
 * display. Touch points come from the frame layouts of the loaded UI sets, so they follow the art.
 * The dialog is a singleton shared between tests, so both the tests and the teardown put it away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/UI_System.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

/// A character menu that does nothing, standing in for the menus that the hub opens.
class Plain : public GameUI {
public:
    using GameUI::GameUI;
    void drawUI(Ovin::Graphics& /*gfx*/) override {}

protected:
    void setTouchAreaOfButtons() override {}
};

// Matches what useClass takes: a plain function that gets the game and hands over ownership of the
// new screen.
std::unique_ptr<GameUI> buildPlain(Games& game) {
    return std::make_unique<Plain>(&game);
}

/// A game of the real content in play, with the hero and a folder to save into.
class Menus : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        // An ASSERT that fails in the base set-up returns from that function alone; without this
        // wrapper the lines below would go on and use a world that was never made.
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        // The test's name keeps the folders of tests apart, even when they run side by side in
        // separate processes.
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-menus-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an interrupted run must go first, or a check that a setting was saved
        // could pass on an old file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setWritableFolder(folder.string());
        // Must come before a test opens either menu, since the tests check which menu was chosen
        // and not what it shows.
        world->uiScreens.useClass(SCREEN_STATUS, &buildPlain);
        world->uiScreens.useClass(SCREEN_SKILL, &buildPlain);
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        // The dialog outlives the fixture, so an open one is put away while the display and its
        // game still exist.
        if (Dialog::isOpen()) Dialog::getInstance().resetDialog();
        // The game goes with the display, so `world` must not be used from here on. The base
        // resets the same pointer again, which does nothing on an empty one.
        display.reset();
        std::filesystem::remove_all(folder);
        MenuWorld::TearDown();
    }

    // Asks for the screen and runs one step before checking that a screen is there. A failed
    // ASSERT returns from this helper only, not from the test that called it.
    void open(int status) {
        world->openScreen(status);
        step();
        ASSERT_FALSE(world->uiScreens.empty());
    }
    Point menuPart(int frame, int part) const { return centred(display->uiSet4, frame).at(part); }
    // The cast is unchecked: call it only while the options screen is the current one.
    UI_System& system() const { return *static_cast<UI_System*>(world->uiScreens.get()); }

    std::filesystem::path folder;
};

// ---- The death screen ----

constexpr int kDeathPanel = 24;
// Part numbers in a frame of uiSet2. The two-argument tap() looks in uiSet4, so these buttons are
// tapped through a layout built from uiSet2.
enum DeathPart { kReviveButton = 2, kGiveUpButton = 3 };

TEST_F(Menus, ReviveCostsTwentyDiamondsAndRefusesWithFewer) {
    struct Case {
        int diamonds;
        bool revives;
        int left;
    };
    // 20 is the exact price and leaves 0, 21 leaves 1; 19 falls one short and must stay 19, as 0
    // must stay 0.
    for (const Case c : {Case{20, true, 0}, Case{21, true, 1}, Case{19, false, 19}, Case{0, false, 0}}) {
        XPlayer& hero = *world->player;
        // Set anew in each round, because a revival in the round before has filled it.
        hero.nIntData[id_hp] = 0;
        world->nDiamonds = c.diamonds;
        open(GAME_STATUS_UI_DEATH);
        EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_DEATH);
        EXPECT_EQ(display->decWidth, 925) << "the panel lies over play at play's size";
        tap(centred(display->uiSet2, kDeathPanel).at(kReviveButton));
        EXPECT_EQ(world->nDiamonds, c.left) << c.diamonds;
        if (c.revives) {
            EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY) << c.diamonds;
            EXPECT_EQ(hero.hp(), hero.maxHp());
            EXPECT_EQ(hero.hurtImmuneTime, 200);
            EXPECT_FALSE(Dialog::isOpen());
        } else {
            EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_DEATH) << c.diamonds;
            EXPECT_EQ(hero.hp(), 0);
            ASSERT_TRUE(Dialog::isOpen());
            EXPECT_EQ(Dialog::getInstance().lastDialogText, "钻石不足");
            // The next round also expects a refusal; a dialog left open here would make its
            // isOpen() check pass without one.
            Dialog::getInstance().resetDialog();
        }
        // A refusal leaves the death screen up, so it is cleared for the next round to start from
        // none.
        world->uiScreens.clear();
    }
}

TEST_F(Menus, GivingUpTakesNoDiamondsAndAsksToGoToTown) {
    world->nDiamonds = 50;
    open(GAME_STATUS_UI_DEATH);
    const Layout panel = centred(display->uiSet2, kDeathPanel);
    // Elsewhere on the panel, and the soft keys, do nothing.
    tap(panel.at(kReviveButton) + Point{0, -70});
    key(KEY_SOFT_LEFT);
    key(KEY_SOFT_RIGHT);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_DEATH);
    EXPECT_FALSE(Dialog::isOpen());

    tap(panel.at(kGiveUpButton));
    // Giving up closes the screen at once and leaves the choice to the dialog, which the test does
    // not answer.
    EXPECT_EQ(world->nDiamonds, 50);
    EXPECT_TRUE(world->uiScreens.empty());
    ASSERT_TRUE(Dialog::isOpen());
    EXPECT_EQ(Dialog::getInstance().dialogId, DLG_DEATH_TO_TOWN);
}

TEST_F(Menus, TheDeathPanelIsDrawnOnceAndGoesWithTheScreen) {
    open(GAME_STATUS_UI_DEATH);
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    world->uiScreens.draw(gfx);
    platform::Node* panel = Ovin::container(TAG_UI, 133);
    ASSERT_NE(panel, nullptr);
    // The count after the first draw is the measure for the second: a redraw that added its
    // pictures again would raise it.
    const size_t drawn = panel->children().size();
    EXPECT_GE(drawn, 4u) << "the panel, its seal and both buttons";
    world->uiScreens.draw(gfx);
    EXPECT_EQ(panel->children().size(), drawn) << "a lasting drawing is not repeated";
    world->uiScreens.clear();
    EXPECT_EQ(Ovin::container(TAG_UI, 133), nullptr);
}

// ---- The menu hub ----

constexpr int kHubFirstButton = 8;

TEST_F(Menus, TheHubOpensEachMenuWhenTheFingerIsLifted) {
    open(GAME_STATUS_UI_TITLE);
    // A menu's tile is the first button's part plus the menu's screen id; the tab row of the
    // options is addressed with the same offset of 8.
    const Point status = menuPart(SCREEN_TITLE, kHubFirstButton + SCREEN_STATUS);
    // Keys, the hub's own tile and empty space leave the hub open.
    for (const int code : {int{KEY_SOFT_RIGHT}, int{KEY_LEFT}, int{KEY_FIRE}}) key(code);
    tap(menuPart(SCREEN_TITLE, kHubFirstButton + SCREEN_TITLE));
    tap({5, 5});
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_TITLE);

    // A press alone opens nothing; the release does.
    display->pointerPressed(status.x, status.y);
    // A step with the finger still down, so the screen sees the press by itself before the release
    // arrives.
    step();
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_TITLE);
    display->pointerReleased(status.x, status.y);
    step();
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_STATUS);
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_STATUS);

    // The boss power does not keep the hub from the skills.
    world->player->bossPowerMode = true;
    open(GAME_STATUS_UI_TITLE);
    tap(menuPart(SCREEN_TITLE, kHubFirstButton + SCREEN_SKILL));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_SKILL);
    EXPECT_FALSE(Dialog::isOpen());

    // The return button leads back to play.
    open(GAME_STATUS_UI_TITLE);
    tap(menuPart(29, 0));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(display->decWidth, 925);
}

TEST_F(Menus, TheHubsSystemTileLeadsToTheOptions) {
    open(GAME_STATUS_UI_TITLE);
    tap(menuPart(SCREEN_TITLE, kHubFirstButton + SCREEN_SYSTEM));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_SYSTEM);
    EXPECT_EQ(system().page(), UI_System::kPageOptions);
    // And its tab row leads back to the hub.
    tap(menuPart(SCREEN_SYSTEM, 8 + SCREEN_TITLE));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_TITLE);
}

// ---- Options and help ----

enum SystemPart { kHelpButton = 25, kTitleButton = 26, kHelpDown = 29, kMusicRow = 31, kAutoHpRow = 33 };

// Each tap on an arrow must change the value, its shown text and the selected row together.
TEST_F(Menus, OptionsChangeAndAreSavedAtOnce) {
    world->AutoDrink[0] = 50;
    display->musicOn = true;
    display->musicOption = 1;
    open(GAME_STATUS_UI_SYSTEM);
    const Point hp = menuPart(SCREEN_SYSTEM, kAutoHpRow);
    // The arrows lie 90 to either side of the row's anchor point.
    const Point right = hp + Point{90, 0};
    const Point left = hp + Point{-90, 0};
    // From 50, each tap moves by 10 and the range is a ring of 0 to 90: right from 90 gives 0, and
    // left from 0 gives 90. Zero is shown as a word and not as "0%".
    const struct {
        Point at;
        int percent;
        const char* shown;
    } steps[] = {{right, 60, "60%"}, {right, 70, "70%"}, {right, 80, "80%"}, {right, 90, "90%"},
                 {right, 0, "无"},   {right, 10, "10%"}, {left, 0, "无"},    {left, 90, "90%"}};
    for (const auto& s : steps) {
        tap(s.at);
        EXPECT_EQ(world->AutoDrink[0], s.percent);
        EXPECT_EQ(display->optionValue(kOptionAutoHp), s.shown);
    }
    EXPECT_EQ(display->optionRow, kOptionAutoHp);

    // Either arrow of the music row toggles it; the setting is on disk at once.
    const Point music = menuPart(SCREEN_SYSTEM, kMusicRow);
    tap(music + Point{-90, 0});
    EXPECT_FALSE(display->musicOn);
    EXPECT_EQ(display->optionValue(kOptionMusic), "关");
    // The set-up emptied the folder, so the file can only have been written during this test.
    EXPECT_TRUE(std::filesystem::exists(folder / "gameSet"));
    tap(music + Point{90, 0});
    EXPECT_TRUE(display->musicOn);
    EXPECT_EQ(display->optionValue(kOptionMusic), "开");

    // Codes sent as keys act as the presses do; the option rows are not there on the help page.
    key(KEY_ARROW_NEXT2);
    EXPECT_EQ(display->optionRow, kOptionAutoMp);
    tap(menuPart(SCREEN_SYSTEM, kHelpButton));
    EXPECT_EQ(system().page(), UI_System::kPageHelp);
    tap(right);
    // 90 is what the last of the steps left; the tap lands where the right arrow was and must not
    // turn it to 0.
    EXPECT_EQ(world->AutoDrink[0], 90);
}

TEST_F(Menus, TheHelpScrollsLineByLineWithinItsText) {
    display->helpInfo.assign(20, "帮助");
    open(GAME_STATUS_UI_SYSTEM);
    // Off the help page the arrows are not there.
    const Point down = menuPart(SCREEN_SYSTEM, kHelpDown) + Point{0, 250};
    tap(down);
    EXPECT_EQ(system().helpTop(), 0);
    tap(menuPart(SCREEN_SYSTEM, kHelpButton));
    // A page ends above the scroll arrows, the up one of which stands under the text.
    ASSERT_EQ(system().lastHelpTop(), 7) << "20 lines, 13 a page";
    // Ten taps are more than the 7 lines there are to scroll (20 - 13), so the top must stop at 7.
    for (int i = 0; i < 10; ++i) tap(down);
    EXPECT_EQ(system().helpTop(), 7);
    // Two different codes for up, one line each: 7 becomes 5.
    key(KEY_UP);
    key(KEY_JOY_UP);
    EXPECT_EQ(system().helpTop(), 5);

    // A help text shorter than a page does not scroll.
    display->helpInfo.assign(3, "帮助");
    // The top stood at 5 when the text shrank to 3 lines, so these keys must also bring it back to
    // 0.
    key(KEY_UP);
    for (int i = 0; i < 3; ++i) key(KEY_DOWN);
    EXPECT_EQ(system().helpTop(), 0);
}

TEST_F(Menus, TheWayBackToTheTitleAsksOnTheSecondTap) {
    open(GAME_STATUS_UI_SYSTEM);
    const Point title = menuPart(SCREEN_SYSTEM, kTitleButton);
    // The first tap turns to the title page without asking; the second, on the same button, raises
    // the question.
    tap(title);
    EXPECT_EQ(system().page(), UI_System::kPageTitle);
    EXPECT_FALSE(Dialog::isOpen());
    tap(title);
    ASSERT_TRUE(Dialog::isOpen());
    EXPECT_EQ(Dialog::getInstance().dialogId, DLG_QUIT_GAME);
}

TEST_F(Menus, TheBossPowerSealsTheSkillTabOfTheOptions) {
    world->player->bossPowerMode = true;
    // Unlike the hub, which opens the skills under the boss power, the tab answers with a dialog
    // and the options stay open.
    open(GAME_STATUS_UI_SYSTEM);
    tap(menuPart(SCREEN_SYSTEM, 8 + SCREEN_SKILL));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_SYSTEM);
    EXPECT_TRUE(Dialog::isOpen());
}

}  // namespace
