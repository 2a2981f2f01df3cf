/*
 * Plays two dialog answers through to their effect on the game: a guide whose world step ends the
 * game, and a forge offer with too few and with enough diamonds. Each test starts a real game,
 * opens a question and answers it through press.
 */
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/world/Games.h"

namespace {

/// A new game in play on the game's own content, its box answered key by key.
class DialogAnswers : public save_test::SaveFixture {
protected:
    Dialog& box() { return Dialog::getInstance(); }
    bool boxOpen() { return box().strInfo.has_value(); }
    void press(int key) {
        // The key is latched in the display as well as passed to the box, since a guide's answer
        // also runs a world step, which works from the latched key.
        display->keyCode = key;
        box().doKey(key, 0);
    }
};

TEST_F(DialogAnswers, AGuideWhoseWorldStepEndsTheGameLeavesForTheTitleWithTheWorldShownAgain) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    // A scene hid the world and then stopped it, as the last scene does.
    display->scriptScreenFlag = true;
    world().noWorld = true;
    box().setDialogInfo(DLG_GUIDE);
    box().ask("？", DIALOG_STYLE_LOW);
    press(KEY_SOFT_LEFT);
    EXPECT_EQ(display->state, STATE_MENU);
    EXPECT_EQ(world().player, nullptr);
    EXPECT_FALSE(boxOpen());
    EXPECT_FALSE(display->scriptScreenFlag) << "the next game would be played unseen";
}

TEST_F(DialogAnswers, TheForgeOfferTellsItsOutcomeAndOnlyTheSuccessClosesOnTheBackKey) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    int recipe = 0;
    while (recipe < 200 && offerPrice(recipe) <= 0) ++recipe;
    // The price comes from the first recipe that has an offer, so the cases below follow the
    // game's content instead of a fixed number.
    const int price = offerPrice(recipe);
    ASSERT_GT(price, 0) << "the game's recipes offer a result for diamonds";
    struct Case {
        int diamonds;
        const char* text;
        int diamondsAfter;
        bool closedByBack;
    };
    // One diamond short must leave the balance untouched; five to spare must leave exactly 5.
    const Case cases[] = {
        {price - 1, "钻石不足", price - 1, false},
        {price + 5, "购买成功，请去物品界面查看", 5, true},
    };
    for (const Case& c : cases) {
        box().resetDialog();
        world().nDiamonds = c.diamonds;
        // The price travels in the first value and the recipe number in the fifth.
        box().setDialogInfo(DLG_COMBINE_BUY, {.ints = {price, 0, 0, 0, recipe}});
        box().ask("？");
        press(KEY_SOFT_LEFT);
        EXPECT_EQ(world().nDiamonds, c.diamondsAfter) << c.text;
        // The outcome replaces the question in the same box, so the box must still be open before
        // the back key is tried.
        ASSERT_TRUE(boxOpen()) << c.text;
        EXPECT_EQ(box().lastDialogText, c.text);
        press(KEY_SOFT_RIGHT);
        EXPECT_EQ(boxOpen(), !c.closedByBack) << c.text;
    }
}

}  // namespace
