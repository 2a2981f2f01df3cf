// The tutorials of the character menu, on the game's own content: in each guided screen the control that the
// HUD's pointer shows at a step is the one that takes that step, every other touch leaves the guide where it
// is, and the last step closes the screen with the guide over.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"

namespace {

/// A step of a guide, and the part of a frame of the menu set at which the HUD points during it.
struct Pointed {
    int step = 0;
    int frame = 0;
    int part = 0;
};
constexpr int kReturnFrame = 29;
constexpr int kReturnPart = 0;

struct GuidedScreen {
    const char* name;
    GuideRecord XPlayer::*guide;
    int status;
    /// The steps from the first on, as the guide goes through them.
    std::vector<Pointed> steps;
    int heroClass = 0;
};

class GuidedScreens : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        world->newGame();
        world->setGameStatus(GAME_STATUS_PLAY);
        hero().uiFlags |= kHudMenu;
    }

    void TearDown() override {
        Dialog::getInstance().setDialogInfo(DLG_NONE);
        display.reset();
        MenuWorld::TearDown();
    }

    XPlayer& hero() const { return *world->player; }
};

TEST_F(GuidedScreens, EachPointedControlTakesItsStepAndNothingElseDoes) {
    const GuidedScreen screens[] = {
        {"bag", &XPlayer::goodsGuide, GAME_STATUS_UI_GOODS, {{1, 1, 58}, {2, 14, 0}, {3, 15, 0}, {4, 29, 0}}},
        // The free roll leaves out the second step, which only a keypad reaches.
        {"training", &XPlayer::statusGuide, GAME_STATUS_UI_STATUS, {{1, 33, 7}, {3, 29, 0}}},
        {"talents", &XPlayer::talentGuide, GAME_STATUS_UI_TALENT, {{1, 20, 18}, {2, 20, 16}, {3, 29, 0}}},
        {"ultimate",
         &XPlayer::skillGuide,
         GAME_STATUS_UI_SKILL,
         {{1, 19, 7}, {2, 19, 15}, {3, 19, 28}, {4, 19, 30}, {5, 29, 0}}},
        {"skill rows", &XPlayer::skillGuide2, GAME_STATUS_UI_SKILL, {{1, 19, 26}, {2, 19, 30}, {3, 29, 0}}},
        {"forge",
         &XPlayer::combineGuide,
         GAME_STATUS_UI_COMBINING,
         {{1, 4, 22}, {2, 4, 57}, {3, 4, 69}, {4, 29, 0}}},
        // The second hero class forges the category's second recipe.
        {"forge of the second class",
         &XPlayer::combineGuide,
         GAME_STATUS_UI_COMBINING,
         {{1, 4, 22}, {2, 4, 58}, {3, 4, 69}, {4, 29, 0}},
         1},
    };
    // The bag's guide puts on an amulet of the first hero class; the script that shows the skill rows' guide
    // opens the second rows.
    const int amulet = 354;
    hero().skillRowLock = false;
    for (const GuidedScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        world->heroClass = screen.heroClass;
        ASSERT_TRUE(hero().addObj(amulet, OBJ_EQUIP, 1, false, false));
        GuideRecord& guide = hero().*screen.guide;
        // The menu button opens the guide's screen and takes its first step.
        guide = {.shown = true, .step = 0};
        hero().doKey(KEY_MENU_STATUS, false, 0);
        ASSERT_EQ(world->gameStatus(), screen.status);
        step();
        for (const Pointed& pointed : screen.steps) {
            ASSERT_EQ(guide.step, pointed.step);
            if (pointed.frame != kReturnFrame) {
                tap(kReturnFrame, kReturnPart);
                EXPECT_EQ(guide.step, pointed.step) << "the return button waits for the last step";
                EXPECT_EQ(world->gameStatus(), screen.status);
            }
            tap(pointed.frame, pointed.part);
            Dialog::getInstance().setDialogInfo(DLG_NONE);
        }
        EXPECT_FALSE(guide.shown);
        EXPECT_EQ(guide.step, -1);
        EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
        EXPECT_TRUE(world->uiScreens.empty());
    }
    EXPECT_EQ(hero().equipItems[2].it_id, amulet + 1) << "the bag's guide put the amulet on";
}

TEST_F(GuidedScreens, ThePromptNamesTheShownTopicOnceAndWaitsForPlay) {
    struct Case {
        GuideRecord XPlayer::*guide;
        const char* prompt;
    };
    const Case cases[] = {
        {&XPlayer::goodsGuide, "获得强力防具，请您打开人物菜单进行装备"},
        {&XPlayer::statusGuide, "请您打开人物菜单"},
        {&XPlayer::talentGuide, "解锁潜能，请您打开人物菜单进行学习"},
        {&XPlayer::skillGuide, "解锁必杀，请您打开人物菜单进行绑定"},
        {&XPlayer::skillGuide2, "请您打开人物菜单"},
        {&XPlayer::combineGuide, "解锁合成，请您打开人物菜单进行装备合成"},
    };
    Dialog& box = Dialog::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        hero().*c.guide = {.shown = true, .step = 0};
        hero().guideMenuOpened = true;
        world->setGameStatus(GAME_STATUS_UI_GOODS);
        display->runGuide();
        EXPECT_FALSE(Dialog::isOpen()) << "not over a screen";
        world->setGameStatus(GAME_STATUS_PLAY);
        display->runGuide();
        ASSERT_TRUE(Dialog::isOpen());
        EXPECT_EQ(box.lastDialogText, c.prompt);
        box.resetDialog();
        box.strInfo.reset();
        display->runGuide();
        EXPECT_FALSE(Dialog::isOpen()) << "once for each step";
        hero().*c.guide = {};
    }
}

TEST_F(GuidedScreens, APointerOfTheLastGameIsLoadedAgainAfterTheDataWasReloaded) {
    constexpr int kTapPointer = 14;
    constexpr int kRestingSet = 9;
    display->loadUiAnime(kTapPointer);
    ASSERT_EQ(display->uiAnimation.id, kTapPointer);
    // Leaving a game frees the data, and the next start loads the resting overlay into the set.
    display->Qor_freeData();
    ASSERT_TRUE(display->Qor_LoadData());
    ASSERT_EQ(display->uiAnimation.id, kRestingSet);
    display->loadUiAnime(kTapPointer);
    EXPECT_EQ(display->uiAnimation.id, kTapPointer);
}

TEST_F(GuidedScreens, TheSkillScreenKeepsItsTextAfterTheTalents) {
    world->openScreen(GAME_STATUS_UI_TALENT);
    step();
    world->uiScreens.clear();
    world->openScreen(GAME_STATUS_UI_SKILL);
    step();
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    {
        const Ovin::TargetScope target(gfx, *Ovin::container(TAG_ABOVE_UI));
        world->uiScreens.draw(gfx);
    }
    const platform::Node* text = Ovin::container(TAG_UI, TAG_UI_SKILLS);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->children().empty()) << "the chosen skill's description";
}

}  // namespace

TEST_F(GuidedScreens, AForgeWithNoRoomInTheBagTakesNothingAndTheGuideGoesOn) {
    XPlayer& player = hero();
    const int materialRows = static_cast<int>(player.goodsItems.size()) - player.goodsKindNum;
    for (int row = 0; row < materialRows; ++row) {
        ASSERT_TRUE(player.addObj(row, OBJ_MATERIAL, 10, false, false)) << row;
    }
    // The guided recipe must go into the bag: nothing of it is worn, and the bag has no slot left.
    player.equipItems = {};
    player.bagCapacity = player.bagSlotsUsed;
    const std::vector<ItemRecord> bag = player.bagItems;
    const std::vector<ItemRecord> goods = player.goodsItems;
    const auto counts = [](const std::vector<ItemRecord>& items) {
        std::vector<int> counts;
        for (const ItemRecord& item : items) counts.push_back(item.it_count);
        return counts;
    };

    player.combineGuide = {.shown = true, .step = 0};
    player.doKey(KEY_MENU_STATUS, false, 0);
    step();
    tap(4, 22);
    tap(4, 57);
    ASSERT_EQ(player.combineGuide.step, 3);
    tap(4, 69);
    EXPECT_EQ(Dialog::getInstance().lastDialogText, "包裹已满");
    EXPECT_EQ(counts(player.goodsItems), counts(goods)) << "no material was taken";
    EXPECT_EQ(player.bagItems.size(), bag.size());
    EXPECT_EQ(player.combineGuide.step, 4) << "the guide goes on to its end";
    Dialog::getInstance().setDialogInfo(DLG_NONE);
    tap(kReturnFrame, kReturnPart);
    EXPECT_FALSE(player.combineGuide.shown);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
}

TEST_F(GuidedScreens, TheHerosCoverDarkensTheWholeWorld) {
    // A white world over the whole play area, laid where the frame paints the map's actors and the HUD.
    platform::Node* world = Ovin::container(TAG_FRAME_OVERLAY);
    ASSERT_NE(world, nullptr);
    world->addChild(test_support::solidSprite(test_support::kWhite, 1000, {462, 260}), 0);
    const auto brightness = [this](float x, float y) {
        const platform::Bitmap picture = render();
        const test_support::Rgba pixel = test_support::pixelAt(picture, static_cast<int>(x * picture.width),
                                                               static_cast<int>(y * picture.height));
        return pixel.r + pixel.g + pixel.b;
    };
    ASSERT_EQ(brightness(0.5f, 0.5f), 3 * 255);
    hero().setDarkCover(200);
    for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, std::pair{0.05f, 0.05f}, std::pair{0.95f, 0.95f}}) {
        EXPECT_LT(brightness(x, y), 255) << x << ", " << y;
    }
    hero().setDarkCover(0);
    EXPECT_EQ(brightness(0.5f, 0.5f), 3 * 255);
}
