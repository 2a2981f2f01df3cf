/*
 * Runs the behaviour shared by the menu screens through a small probe screen that stands in for
 * two of the menus. The game's screen holder builds and frees the probes, and taps, keys and steps
 * drive them as in play. What they see lands in a log outside them, so a test can still read it
 * once a screen is gone. The fixture clears that log and registers the probes before a menu opens,
 * while the size test builds its own display and game for each case and the cursor test needs
 * neither.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// Must differ from 0, the id a release outside the touch areas reports.
constexpr int kProbeButton = 20;

/// What the probe screens saw, kept outside them since they come and go.
struct Log {
    // Falls again in the destructor, whereas built only grows; two built with one alive therefore
    // means the first screen was freed.
    int alive = 0;
    int built = 0;
    std::vector<int> presses;
    std::vector<int> releases;
    int keySteps = 0;  ///< Steps with no key and no touch, as a switch gives the new screen.
};
Log probeLog;

/// A character menu with one button of its own, the tab row of frame 0 and the return button.
class Probe : public GameUI {
public:
    explicit Probe(Games* games) : GameUI(games) {
        ++probeLog.alive;
        ++probeLog.built;
    }
    ~Probe() override { --probeLog.alive; }

    // Counts before the base class acts, because handling the step may switch menus.
    void doKey(int key, int pointer) override {
        if (key == KEY_NONE && pointer == 0) ++probeLog.keySteps;
        GameUI::doKey(key, pointer);
    }
    void drawUI(Ovin::Graphics& gfx) override {
        tabs().draw(gfx, heldId());
        drawReturnButton(gfx, blink);
    }
    MenuTab tabs() const { return standardTabs(); }
    using GameUI::drawChuizi;
    using GameUI::drawExclamationMark;
    using GameUI::hammerState;
    bool blink = false;

protected:
    // The probe's own area spans 400 to 440 across and 300 to 340 down, so the tests tap its
    // middle at (420, 320).
    void setTouchAreaOfButtons() override {
        addTouchArea(kProbeButton, Rect::sized(400, 300, 40, 40));
        addTabAreas();
        addReturnArea();
    }
    void onPress(int id) override { probeLog.presses.push_back(id); }
    // Logs first, then lets the base class act on the tabs and the return button. Without that
    // call no tap would switch or close the menu.
    void onRelease(int id) override {
        probeLog.releases.push_back(id);
        GameUI::onRelease(id);
    }
};

// Each instantiation is a plain function whose address the screen holder can store; the caller
// owns the screen it returns.
template <class Screen>
std::unique_ptr<GameUI> build(Games& game) {
    return std::make_unique<Screen>(&game);
}

/// A game of the real content in town, its first two menus built as probes.
class Screens : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        probeLog = {};
        // Both slots need a probe, since the tab test goes from the status menu to the bag and
        // open() casts whatever is there.
        world->uiScreens.useClass(SCREEN_STATUS, &build<Probe>);
        world->uiScreens.useClass(SCREEN_GOODS, &build<Probe>);
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        // Some tests end with a menu still open. The count is read after the display is gone, when
        // such a screen must be freed too.
        display.reset();
        EXPECT_EQ(probeLog.alive, 0) << "a screen outlived the game";
        MenuWorld::TearDown();
    }

    // The cast is unchecked, so call this only while one of the two probe menus is open; with no
    // screen it gives null.
    Probe* open() const { return static_cast<Probe*>(world->uiScreens.get()); }
};

TEST_F(Screens, AMenuOpensTakesTouchesSwitchesTabsAndCloses) {
    world->openScreen(GAME_STATUS_UI_STATUS);
    step();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_STATUS);
    EXPECT_EQ(display->decHeight, 500) << "menus are laid out 500 high";

    tap({420, 320});
    EXPECT_EQ(probeLog.presses, std::vector<int>{kProbeButton});
    EXPECT_EQ(probeLog.releases, std::vector<int>{kProbeButton});

    // The bag's tab: the menu switches within the step, and the tap that did it stays with the old one.
    probeLog.keySteps = 0;
    tap(open()->tabs().at(SCREEN_GOODS));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_GOODS);
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_GOODS);
    EXPECT_EQ(probeLog.built, 2);
    EXPECT_EQ(probeLog.alive, 1) << "the screen that switched is freed with its step";
    EXPECT_EQ(probeLog.keySteps, 1) << "the new screen takes one empty step at once";
    EXPECT_EQ(probeLog.releases.size(), 2u) << "the switching release reaches no other screen";
    // A further step shows that the old release does not arrive late at the new screen.
    step();
    EXPECT_EQ(probeLog.releases.size(), 2u);

    // The back key is the return button, which leads back to play.
    display->keyPressed(KEY_SOFT_RIGHT);
    display->keyReleased(KEY_SOFT_RIGHT);
    step();
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_NONE);
    EXPECT_TRUE(world->uiScreens.empty());
    EXPECT_EQ(probeLog.alive, 0);
    EXPECT_EQ(display->decWidth, 925) << "play's own size is back";
}

TEST_F(Screens, APressCountsWhereTheFingerIsLifted) {
    world->openScreen(GAME_STATUS_UI_STATUS);
    step();
    display->pointerPressed(420, 320);
    step();
    // The drag leaves the button far to the left, as x 10 is outside 400 to 440, and must not
    // count as a release by itself.
    display->pointerDragged(10, 300);
    step();
    EXPECT_EQ(probeLog.releases.size(), 0u);
    display->pointerReleased(10, 300);
    step();
    EXPECT_EQ(probeLog.presses, std::vector<int>{kProbeButton});
    EXPECT_EQ(probeLog.releases, std::vector<int>{0}) << "dragged off the button, the release is outside";
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_STATUS);
}

TEST_F(Screens, TheBossPowerSealsThreeTabs) {
    world->player->bossPowerMode = true;
    world->openScreen(GAME_STATUS_UI_STATUS);
    step();
    const Point skillTab = open()->tabs().at(SCREEN_SKILL);
    tap(skillTab);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_STATUS);
    EXPECT_TRUE(Dialog::isOpen());
}

TEST_F(Screens, TheTabRowAndTheReturnButtonComeFromTheContent) {
    world->openScreen(GAME_STATUS_UI_STATUS);
    step();
    Probe& screen = *open();
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    platform::Node& overlay = *Ovin::container(TAG_ABOVE_UI);
    size_t drawn = 0;
    const auto drawFrame = [&] {
        // Emptied first, so the count taken below covers this one frame.
        overlay.removeAllChildren();
        const Ovin::TargetScope target(gfx, overlay);
        screen.drawUI(gfx);
        drawn = overlay.children().size();
        return render();
    };
    // The design is 888 x 500 on a 1280 x 720 frame: 1.44 pixels a design pixel, y upward.
    const auto redAt = [](const platform::Bitmap& picture, Point at) {
        // Multiplies before dividing, as 144 / 100 alone is 1 in integers. The design point (100,
        // 50) becomes pixel (144, 648).
        return test_support::pixelAt(picture, at.x * 144 / 100, (500 - at.y) * 144 / 100).r;
    };
    const Point below{0, 20};  // under the caption
    const platform::Bitmap plain = drawFrame();
    EXPECT_GT(redAt(plain, screen.tabs().at(SCREEN_STATUS) + below), 120) << "the own tab is vermilion";
    EXPECT_LT(redAt(plain, screen.tabs().at(SCREEN_GOODS) + below), 90) << "the others are lacquer";
    EXPECT_EQ(drawn, 9u) << "eight tabs and the return button";

    // A blinking button is one lasting node of the UI container, which goes with the screen.
    platform::Node& ui = *Ovin::container(TAG_UI);
    // Taken before blinking starts; two blinking frames may then add one node between them, so the
    // second must reuse the first's.
    const size_t before = ui.children().size();
    screen.blink = true;
    drawFrame();
    drawFrame();
    EXPECT_EQ(ui.children().size(), before + 1);
    // Frees the probe, so the reference screen must not be used after this.
    world->uiScreens.clear();
    EXPECT_EQ(ui.children().size(), before);
}

TEST_F(Screens, AnAttentionMarkShowsOnlyOnItsTabAndTheHammerStrikesFiveTimes) {
    world->openScreen(GAME_STATUS_UI_STATUS);
    step();
    Probe& screen = *open();
    XPlayer& hero = *world->player;
    hero.statusTip = true;
    hero.skillTip = hero.talentTip = false;
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    const Ovin::TargetScope target(gfx, Ovin::container(TAG_FRAME_OVERLAY));
    // The counter runs up to 20 and is back at 0 on the 21st draw. The next draw makes it 1, where
    // the boss power then holds it.
    for (int frame = 0; frame < 21; ++frame) screen.drawExclamationMark(gfx);
    EXPECT_EQ(world->screenMemory.tipMarkTick, (std::array<int, 3>{0, 0, 0})) << "21 ticks, then round";
    screen.drawExclamationMark(gfx);
    EXPECT_EQ(world->screenMemory.tipMarkTick, (std::array<int, 3>{0, 1, 0}));
    hero.bossPowerMode = true;
    screen.drawExclamationMark(gfx);
    EXPECT_EQ(world->screenMemory.tipMarkTick[1], 1) << "no marks under the boss power";

    screen.hammerState = {0, 0, 5};
    // Counts calls that return false, not blows: 39 of them and the final true make 40. The limit
    // of 100 ends the loop should true never come.
    int strikes = 0;
    while (!screen.drawChuizi(gfx, 400, 250) && strikes < 100) ++strikes;
    EXPECT_EQ(strikes + 1, 40);
}

TEST(MenuSize, FollowsTheDeviceShapeWithinBounds) {
    struct Case {
        platform::Size device;
        int width;
    };
    // The width is 500 times the device's aspect ratio, rounded down and kept within 800 to 900.
    // 1280 x 720 gives 888 and 800 x 480 gives 833; 2400 x 1080 would give 1111 and is cut to 900,
    // while 1024 x 768 would give 666 and is raised to 800.
    const Case cases[] = {{{1280, 720}, 888}, {{800, 480}, 833}, {{2400, 1080}, 900}, {{1024, 768}, 800}};
    for (const Case& c : cases) {
        test_support::makeGlContextCurrent();
        platform::director().setFrameSize(c.device);
        screenSize.physicalSize = c.device;
        // The same for each device, so play's size afterwards is too: 960 less 160 is 800, and 540
        // less 90 is 450.
        screenSize.scaledSize = {960, 540};
        Vekdisp display;
        Games world{1};
        world.uiScreens.useClass(SCREEN_STATUS, &build<Probe>);
        world.setGameStatus(GAME_STATUS_UI_STATUS);
        // One step without key or touch builds the menu for the status set above, and with it the
        // menu size.
        world.uiScreens.run(0, 0);
        EXPECT_EQ(display.decWidth, c.width) << c.device.width << "x" << c.device.height;
        EXPECT_EQ(display.decHeight, 500);
        world.uiScreens.clear();
        EXPECT_EQ(display.decWidth, 800) << "play is the canvas less a sixth";
        EXPECT_EQ(display.decHeight, 450);
        platform::director().end();
    }
}

TEST(NextSel, MovesOverAGridWithAShortLastRow) {
    struct Case {
        int index, key, expected;
    };
    // Five columns, two rows, eight entries.
    const Case cases[] = {
        {7, KEY_RIGHT, 5}, {5, KEY_LEFT, 7},   {4, KEY_RIGHT, 0},  {3, KEY_DOWN, 7}, {6, KEY_UP, 1},
        {1, KEY_UP, 1},    {2, KEY_SKILL2, 3}, {0, KEY_SKILL1, 4}, {2, KEY_FIRE, 2},
    };
    for (const Case& c : cases) {
        // The arguments after the index are rows, columns and the last valid index, which is 7 for
        // eight entries.
        EXPECT_EQ(GameUI::NextSel(c.index, 2, 5, 7, c.key), c.expected) << c.index << " " << c.key;
    }
    EXPECT_EQ(GameUI::NextSel(3, 2, 0, 7, KEY_RIGHT), 3) << "a grid without columns holds the cursor";
}

}  // namespace
