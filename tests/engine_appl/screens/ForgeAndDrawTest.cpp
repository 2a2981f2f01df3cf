/*
 * Opens the forge and the lucky draw over a new game in town and checks what taps on them do to
 * the purse, the bag, the hero's tutorial record and the message box. A test sets up the world,
 * opens a screen, then taps parts by frame and part number or calls the screen directly, and reads
 * the outcome from the screen, the hero and the world. The draw tests cover the item pools,
 * payment and the result layers; the forge tests cover browsing, the menu, the offer for diamonds
 * and the tutorial. The single Dialog instance is shared by all of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/screens/UI_Combining.h"
#include "engine_appl/screens/UI_LuckyDraw.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// Parts of the forge's frame and of the lucky draw's offers.
constexpr int kForgeFrame = SCREEN_COMBINING;
// Unscoped on purpose of use: the values convert to int for at(), and cells are addressed by
// offset, so kFirstCellPart + 1 is the second cell of the page.
enum ForgePart {
    kNextCategoryPart = 22,
    kPreviousCategoryPart = 21,
    kFirstCellPart = 57,
    kNextPagePart = 67
};
constexpr int kDiamondButtonPart = 69;
constexpr int kGoldButtonPart = 68;
constexpr int kDrawFrame = 38;
enum DrawPart { kGoldOffer = 2, kDiamondOffer = 3 };
constexpr int kGoldResultFrame = 41;
constexpr int kResultButton = 2;

/// A game of the real content in town, with a hero and no screen open.
class ForgeAndDraw : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp leaves just that function; the macro passes it on,
        // so that newGame() does not run on a world that was not set up.
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        world->newGame();
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        display.reset();
        MenuWorld::TearDown();
    }

    // Opens the screen for a status, runs one step and returns it as its concrete type. The
    // reference points into uiScreens, so it must not be used once the screen has closed.
    template <class Screen>
    Screen& open(int status) {
        world->openScreen(status);
        step();
        auto* screen = dynamic_cast<Screen*>(world->uiScreens.get());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Finds where a part of a menu frame lies, so that tests name parts and stay independent of
    // pixel positions.
    Point at(int frame, int part) const { return centred(display->uiSet4, frame).at(part); }
    void answerBox(int key) { Dialog::getInstance().doKey(key, 0); }
};

// The pools depend on class and level band: for class 0, levels 1 and 10 share one pair of pools
// and level 11 already has the next, which pins the border between 10 and 11.
TEST_F(ForgeAndDraw, DrawPoolsFollowTheLevelBandAndTheClass) {
    struct Case {
        int heroClass;
        int level;
        UI_LuckyDraw::Pool low;
        UI_LuckyDraw::Pool high;
    };
    const Case cases[] = {
        {0, 1, {352, 353, 354, 472, 473}, {355, 356, 357, 474, 475}},
        {0, 10, {352, 353, 354, 472, 473}, {355, 356, 357, 474, 475}},
        {1, 25, {382, 383, 384, 480, 481}, {385, 386, 387, 482, 483}},
        {0, 11, {364, 365, 366, 476, 477}, {367, 368, 369, 478, 479}},
    };
    UI_LuckyDraw& draw = open<UI_LuckyDraw>(GAME_STATUS_UI_LUCKYDRAW);
    for (const Case& c : cases) {
        // The class is not an argument of initItemArray(), so it has to be in the world before the
        // pools are rebuilt for the case.
        world->heroClass = c.heroClass;
        draw.initItemArray(c.level);
        EXPECT_EQ(draw.pool(UI_LuckyDraw::ITEM_LEVEL_LOW), c.low) << c.heroClass << " " << c.level;
        EXPECT_EQ(draw.pool(UI_LuckyDraw::ITEM_LEVEL_HIGH), c.high) << c.heroClass << " " << c.level;
    }
}

// Draws are random, so 50 rounds are made. In a ten-draw the last two entries, indices 8 and 9,
// must come from the high pool, while the others may come from either.
TEST_F(ForgeAndDraw, ATenDrawEndsInTwoBetterPiecesAndAGoldDrawIsCommon) {
    UI_LuckyDraw& draw = open<UI_LuckyDraw>(GAME_STATUS_UI_LUCKYDRAW);
    const auto inPool = [&draw](UI_LuckyDraw::itemLevel level, int row) {
        const UI_LuckyDraw::Pool& pool = draw.pool(level);
        return std::ranges::find(pool, row) != pool.end();
    };
    for (int round = 0; round < 50; ++round) {
        draw.drawItem(UI_LuckyDraw::COST_DIAMOND);
        const auto& ten = draw.tenDraw();
        EXPECT_TRUE(inPool(UI_LuckyDraw::ITEM_LEVEL_HIGH, ten[8]));
        EXPECT_TRUE(inPool(UI_LuckyDraw::ITEM_LEVEL_HIGH, ten[9]));
        for (const int row : ten) {
            EXPECT_TRUE(inPool(UI_LuckyDraw::ITEM_LEVEL_HIGH, row) ||
                        inPool(UI_LuckyDraw::ITEM_LEVEL_LOW, row));
        }
        draw.drawItem(UI_LuckyDraw::COST_GOLD);
        EXPECT_TRUE(inPool(UI_LuckyDraw::ITEM_LEVEL_LOW, draw.goldDraw()));
    }
}

TEST_F(ForgeAndDraw, ADrawIsPaidExactlyAnimatesAndItsResultsArePutAway) {
    XPlayer& hero = *world->player;
    world->nMoney = 1999;
    world->nDiamonds = 199;
    UI_LuckyDraw& draw = open<UI_LuckyDraw>(GAME_STATUS_UI_LUCKYDRAW);
    const size_t bagBefore = hero.bagItems.size();

    // One coin or diamond short: the player is told, and nothing changes.
    for (const DrawPart offer : {kGoldOffer, kDiamondOffer}) {
        tap(at(kDrawFrame, offer));
        EXPECT_TRUE(Dialog::isOpen());
        // Closed within the loop, or the check for the second offer would pass on the box that the
        // first one opened.
        Dialog::getInstance().resetDialog();
    }
    EXPECT_EQ(world->nMoney, 1999);
    EXPECT_EQ(world->nDiamonds, 199);
    EXPECT_EQ(hero.bagItems.size(), bagBefore);
    EXPECT_EQ(draw.layer(), UI_LuckyDraw::LAYER_CHOICE);

    // Exactly the price: paid to 0, one piece granted and marked new, then the animation plays four steps a
    // frame before the result is shown.
    world->nMoney = 2000;
    tap(at(kDrawFrame, kGoldOffer));
    EXPECT_EQ(world->nMoney, 0);
    EXPECT_EQ(hero.bagItems.size(), bagBefore + 1);
    // Fatal, because the next line indexes the list and would read past an empty one.
    ASSERT_EQ(hero.newItems.size(), 1u);
    EXPECT_EQ(itemRow(hero.newItems[0]), draw.goldDraw());
    EXPECT_EQ(draw.layer(), UI_LuckyDraw::LAYER_GOLD_DRAW);
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    // The animation advances by calls of drawUI(), not by time. With 10 frames, say, there are 40
    // steps: after 39 draws the layer is still the animation, and the 40th switches to the result.
    const int steps = UI_LuckyDraw::kTicksPerFrame * display->uiLuckyDrawA.frameCount();
    ASSERT_GT(steps, 0);
    for (int n = 0; n < steps - 1; ++n) draw.drawUI(gfx);
    EXPECT_EQ(draw.layer(), UI_LuckyDraw::LAYER_GOLD_DRAW);
    draw.drawUI(gfx);
    EXPECT_EQ(draw.layer(), UI_LuckyDraw::LAYER_GOLD_RESULT);

    // Back to the offers empties the list of new pieces.
    tap(at(kGoldResultFrame, kResultButton));
    EXPECT_EQ(draw.layer(), UI_LuckyDraw::LAYER_CHOICE);
    EXPECT_TRUE(hero.newItems.empty());
}

TEST_F(ForgeAndDraw, ADrawThatFindsNoRoomTakesNothing) {
    XPlayer& hero = *world->player;
    // Both purses cover their offer, so a refusal can come only from the lack of room.
    world->nMoney = 2000;
    world->nDiamonds = 200;
    UI_LuckyDraw& draw = open<UI_LuckyDraw>(GAME_STATUS_UI_LUCKYDRAW);
    // Room for nine pieces: one for gold fits, ten for diamonds do not.
    hero.bagCapacity = static_cast<int16_t>(hero.bagSlotsUsed + 9);
    tap(at(kDrawFrame, kDiamondOffer));
    EXPECT_TRUE(Dialog::isOpen());
    Dialog::getInstance().resetDialog();
    EXPECT_EQ(world->nDiamonds, 200);
    EXPECT_EQ(draw.layer(), UI_LuckyDraw::LAYER_CHOICE);

    // Counted after the refused ten-draw, so the growth by one belongs to the gold draw alone.
    const size_t bagBefore = hero.bagItems.size();
    tap(at(kDrawFrame, kGoldOffer));
    EXPECT_EQ(world->nMoney, 0);
    EXPECT_EQ(hero.bagItems.size(), bagBefore + 1);
}

// Categories form a ring: previous from 0 leads to the last one, and next from there leads back to
// 0. Pages do not wrap and stop at the last.
TEST_F(ForgeAndDraw, TheForgeWrapsItsCategoriesAndKeepsItsPageInRange) {
    UI_Combining& forge = open<UI_Combining>(GAME_STATUS_UI_COMBINING);
    tap(at(kForgeFrame, kPreviousCategoryPart));
    EXPECT_EQ(forge.category(), kForgeCategoryCount - 1);
    tap(at(kForgeFrame, kNextCategoryPart));
    EXPECT_EQ(forge.category(), 0);
    // Starting from page 0, three taps reach the last page of a category of up to four pages;
    // surplus taps must leave the page there. The empty cell tapped next needs that last page to
    // be not quite full.
    for (int n = 0; n < 3; ++n) tap(at(kForgeFrame, kNextPagePart));
    EXPECT_EQ(forge.page(), forge.pageCount() - 1);

    // An empty cell shows nothing and forges nothing.
    tap(at(kForgeFrame, kFirstCellPart + UI_Combining::kCellsPerPage - 1));
    EXPECT_EQ(forge.selectedRecipe(), -1);
    // Gold is in the purse, so an unchanged sum shows that nothing was forged for want of a
    // recipe, not for want of money.
    const int gold = world->nMoney = 10'000;
    tap(at(kForgeFrame, kGoldButtonPart));
    EXPECT_EQ(world->nMoney, gold);
    EXPECT_FALSE(Dialog::isOpen());
}

TEST_F(ForgeAndDraw, TheKeypadMenuOffersForgingAndTheDescriptionOfAListedRecipe) {
    UI_Combining& forge = open<UI_Combining>(GAME_STATUS_UI_COMBINING);
    EXPECT_EQ(forge.checkButtonType(0), 0) << "only the recipe page has the menu";
    world->screenMemory.nUIStatus = 1;
    // Rows count from 0, so the total is the first index behind the list.
    EXPECT_EQ(forge.checkButtonType(forge.getTotalGoods()), 0) << "past the list";
    // The result matches the number of entries in optionList, and doSelect() below takes an index
    // into that list: 0 forges, 1 describes.
    ASSERT_EQ(forge.checkButtonType(0), 2);
    EXPECT_EQ(forge.optionList, (std::vector<ItemOption>{OPTION_COMBINE, OPTION_DESCRIBE}));
    forge.doSelect(0);
    EXPECT_EQ(forge.nSubStatus, 0) << "forging is not the description";
    forge.doSelect(1);
    EXPECT_EQ(forge.nSubStatus, 2);
    EXPECT_FALSE(forge.optionFlags[OPTION_DESCRIBE]);

    // Qualities 2 to 6 carry a mark; 1 and 7, on either side of that range, give an empty string.
    const std::pair<int, const char*> marks[] = {{1, ""},       {2, "(精良)"}, {3, "(优秀)"}, {4, "(史诗)"},
                                                 {5, "(传说)"}, {6, "(神话)"}, {7, ""}};
    for (const auto& [quality, mark] : marks)
        EXPECT_EQ(UI_Combining::getStringByColor(quality), mark) << quality;
}

// A recipe can be selected as soon as the screen opens, yet the first tap on its cell still does
// not show the pop-up; it takes a second.
TEST_F(ForgeAndDraw, ACellTappedTwiceShowsItsResultAndTheNextTapOnlyClosesThat) {
    UI_Combining& forge = open<UI_Combining>(GAME_STATUS_UI_COMBINING);
    const Point first = at(kForgeFrame, kFirstCellPart);
    tap(first);
    EXPECT_FALSE(forge.infoShown());
    tap(first);
    EXPECT_TRUE(forge.infoShown());
    world->nMoney = 10'000;
    tap(at(kForgeFrame, kGoldButtonPart));
    EXPECT_FALSE(forge.infoShown());
    EXPECT_EQ(world->nMoney, 10'000) << "the tap that closed the pop-up forged nothing";
    EXPECT_FALSE(Dialog::isOpen());
}

TEST_F(ForgeAndDraw, MissingMaterialsOfferTheResultForDiamonds) {
    XPlayer& hero = *world->player;
    UI_Combining& forge = open<UI_Combining>(GAME_STATUS_UI_COMBINING);
    ASSERT_GE(forge.selectedRecipe(), 0);
    // The offer is made only for want of materials, so the test first makes sure that the new hero
    // lacks them.
    ASSERT_FALSE(hasRequirements(NeedItemAmount(forge.selectedRecipe())));
    const int price = offerPrice(forge.selectedRecipe());
    ASSERT_GT(price, 0);
    world->nMoney = 10'000;
    // The purse holds exactly the price, so 0 afterwards shows that the full price was taken once.
    world->nDiamonds = price;
    const size_t bagBefore = hero.bagItems.size();

    tap(at(kForgeFrame, kGoldButtonPart));
    ASSERT_TRUE(Dialog::isOpen());
    EXPECT_EQ(Dialog::getInstance().dialogId, DLG_COMBINE_BUY);
    EXPECT_EQ(world->nMoney, 10'000) << "no gold is paid for an offer";
    // The left soft key accepts the offer; only then are the diamonds paid and the piece added to
    // the bag.
    answerBox(KEY_SOFT_LEFT);
    EXPECT_EQ(world->nDiamonds, 0);
    EXPECT_EQ(hero.bagItems.size(), bagBefore + 1);
}

TEST_F(ForgeAndDraw, TheTutorialTakesOnlyItsStepsAndForgesForFree) {
    XPlayer& hero = *world->player;
    // The steps run 1 next category, 2 the cell of the hero's class, 3 the diamond button, 4 the
    // return button. A touch that is not the current step's leaves the number as it is.
    hero.combineGuide = {.shown = true, .step = 1};
    world->heroClass = 0;
    // With no diamonds at all, step 3 can succeed only if the guided forge costs none.
    world->nDiamonds = 0;
    UI_Combining& forge = open<UI_Combining>(GAME_STATUS_UI_COMBINING);

    // Out of turn, the diamond button does nothing.
    tap(at(kForgeFrame, kDiamondButtonPart));
    EXPECT_EQ(hero.combineGuide.step, 1);
    tap(at(kForgeFrame, kNextCategoryPart));
    EXPECT_EQ(forge.category(), 1);
    EXPECT_EQ(hero.combineGuide.step, 2);
    // Class 0's cell is the first; the second is refused.
    tap(at(kForgeFrame, kFirstCellPart + 1));
    EXPECT_EQ(hero.combineGuide.step, 2);
    tap(at(kForgeFrame, kFirstCellPart));
    EXPECT_EQ(hero.combineGuide.step, 3);
    ASSERT_GE(forge.selectedRecipe(), 0);

    const int expBefore = hero.combineExp;
    tap(at(kForgeFrame, kDiamondButtonPart));
    EXPECT_EQ(hero.combineGuide.step, 4);
    EXPECT_EQ(world->nDiamonds, 0);
    EXPECT_TRUE(Dialog::isOpen()) << "the outcome is told";
    Dialog::getInstance().resetDialog();
    EXPECT_GT(hero.combineExp, expBefore) << "the free forge was made";

    // Part 0 of frame 29 is the return button. Taken as the last step, it ends the guide, which
    // sets the step to -1, and closes the screen.
    tap(centred(display->uiSet4, 29).at(0));
    EXPECT_FALSE(hero.combineGuide.shown);
    EXPECT_EQ(hero.combineGuide.step, -1);
    EXPECT_TRUE(world->uiScreens.empty());
}

}  // namespace
