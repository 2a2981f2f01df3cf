/*
 * Drives the attribute and talent menus over a live world with taps and keys, then checks the
 * hero's points, the money and the message shown. A training roll is paid for at once but waits in
 * `trainingDelta` until it is confirmed, followed by another roll, or the screen is left;
 * cancelling drops it. Talent upgrades take effect immediately, but a moving bar blocks input, so
 * those tests run frames between taps. The refund tests skip the menus and answer the dialog
 * directly. `Dialog` is a single shared object, so its state has to be cleared between checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/UI_Status.h"
#include "engine_appl/screens/UI_Talent.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

/// A hero in a world of the real content, and the attribute or talent menu opened over play.
class AttributeScreens : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        XPlayer& hero = *world->player;
        // Later tests count on these numbers: level 10 makes a roll cost 500 gold or 6 diamonds,
        // and is too low for a talent that unlocks at 11.
        hero.nShortData[sd_level] = 10;
        hero.nIntData[id_maxHp] = 100;
        hero.nIntData[id_hp] = 50;
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        // The dialog outlives the test, so one left open would show up in the next.
        Dialog::getInstance().setDialogInfo(DLG_NONE);
        display.reset();
        MenuWorld::TearDown();
    }

    template <class Screen>
    Screen& open(int status) {
        // The cast is unchecked, so `Screen` has to be the class that belongs to `status`. The
        // reference is good only while that screen stays open; copy what is needed before leaving
        // it.
        world->openScreen(status);
        step();
        return *static_cast<Screen*>(world->uiScreens.get());
    }
    static Point part(int frame, int index) { return centred(disp->uiSet4, frame).at(index); }
    XPlayer& hero() const { return *world->player; }
    // The text is reported only while the dialog is open, so an earlier message is not mistaken
    // for a new one.
    std::string message() const { return Dialog::isOpen() ? Dialog::getInstance().lastDialogText : ""; }
};

constexpr int kStatusFrame = 0;
constexpr int kGoldButton = 57;
constexpr int kDiamondButton = 58;

TEST_F(AttributeScreens, PricesFollowTheLevelWhenTheScreenOpens) {
    struct Case {
        int level, gold, diamonds;
    };
    // The samples fit 50 gold a level, and 4 diamonds plus 2 for each full ten levels: level 25
    // gives 1250 gold and 4 + 2 * 2 = 8 diamonds.
    for (const Case c : {Case{1, 50, 4}, Case{9, 450, 4}, Case{10, 500, 6}, Case{25, 1250, 8}}) {
        hero().nShortData[sd_level] = static_cast<int16_t>(c.level);
        // A new screen for each case, because the prices are worked out on opening.
        UI_Status screen(world);
        EXPECT_EQ(screen.goldPrice(), c.gold) << c.level;
        EXPECT_EQ(screen.diamondPrice(), c.diamonds) << c.level;
    }
    hero().bossPowerMode = true;
    // The hero's stored level is still 25 from the last case; boss power only changes what is
    // shown.
    EXPECT_EQ(UI_Status(world).level(), "Lv.50");
}

TEST_F(AttributeScreens, ApplyingARollKeepsTheShareOfHp) {
    // The share of HP is kept and rounded down, but never below 1. 50 of 100 becomes 65 of 130; 99
    // of 100 becomes 108 of 110, from 108.9; 0 becomes 1. On map 4 the hero is filled up instead,
    // so 10 becomes the full 120.
    struct Case {
        int hp, vit, map, hpAfter;
    };
    // 100 maximum HP; each VIT point adds 10.
    for (const Case c : {Case{50, 3, 1, 65}, Case{99, 1, 1, 108}, Case{1, 0, 1, 1}, Case{0, 2, 1, 1},
                         Case{100, 2, 1, 120}, Case{10, 2, 4, 120}}) {
        hero().nIntData[id_maxHp] = 100;
        hero().nIntData[id_hp] = c.hp;
        hero().nShortData[sd_vit] = 5;
        hero().nStatPoint = {};
        world->mapId = static_cast<int16_t>(c.map);
        UI_Status screen(world);
        // The values are in row order, where index 3 is VIT.
        screen.trainingDelta = {1, 0, 2, static_cast<int8_t>(c.vit)};
        screen.saveStatus();
        EXPECT_EQ(hero().maxHp(), 100 + 10 * c.vit);
        EXPECT_EQ(hero().hp(), c.hpAfter) << c.hp << " hp, map " << c.map;
        EXPECT_EQ(hero().nShortData[sd_vit], 5 + c.vit);
        EXPECT_EQ(hero().nStatPoint, (std::array<int, 4>{1, 0, 2, c.vit}));
    }
}

TEST_F(AttributeScreens, TheCapPairsEachRowWithTheBaseOfTheSameIndex) {
    // Cap at level 10: 120. Row 2 (WIS) counts VIT's base, row 3 (VIT) counts WIS's base.
    hero().nBaseStat = {120, 120, 20, 90};
    // Row 2 reaches 20 + 100 = 120 and row 3 reaches 90 + 30 = 120, while the first two are at the
    // cap from their base alone. Pairing by name would give 190 and 50 instead.
    hero().nStatPoint = {0, 0, 100, 30};
    UI_Status screen(world);
    // The call also sets `statusTip` as a side effect: off when no row has room left, on as soon
    // as one has.
    EXPECT_EQ(screen.checkReachMaxStatus(), 1);
    EXPECT_FALSE(hero().statusTip);
    EXPECT_FLOAT_EQ(screen.trainingFill(2), 1.0f);

    // Row 2 is now at 20 + 99 = 119, one short of the cap.
    hero().nStatPoint[2] = 99;
    EXPECT_EQ(screen.checkReachMaxStatus(), 0);
    EXPECT_TRUE(hero().statusTip);
}

TEST_F(AttributeScreens, EveryRowCappedRefusesTrainingBeforeThePriceIsAsked) {
    hero().nBaseStat = {120, 120, 120, 120};
    // With no gold at all, a price check made first would show the message about money instead.
    world->nMoney = 0;
    open<UI_Status>(GAME_STATUS_UI_STATUS);
    tap(part(kStatusFrame, kGoldButton));
    EXPECT_EQ(message(), UI_Status::kAllTrained);
    EXPECT_EQ(world->nMoney, 0);
}

TEST_F(AttributeScreens, ASecondRollAppliesTheFirstBeforeItIsPaid) {
    world->nMoney = 1200;
    world->mapId = 4;
    UI_Status& screen = open<UI_Status>(GAME_STATUS_UI_STATUS);
    tap(part(kStatusFrame, kGoldButton));
    ASSERT_TRUE(screen.pending());
    EXPECT_EQ(world->nMoney, 700);
    // Copied, because the next roll overwrites the waiting values.
    const auto first = screen.trainingDelta;
    EXPECT_EQ(hero().nStatPoint, (std::array<int, 4>{})) << "a roll waits before it is applied";

    tap(part(kStatusFrame, kGoldButton));
    EXPECT_EQ(world->nMoney, 200);
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(hero().nStatPoint[r], first[r]);
    const auto second = screen.trainingDelta;

    // Too little gold for a third: the second is applied, nothing is paid, nothing waits.
    tap(part(kStatusFrame, kGoldButton));
    EXPECT_EQ(world->nMoney, 200);
    EXPECT_FALSE(screen.pending());
    EXPECT_EQ(message(), "金钱不足");
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(hero().nStatPoint[r], first[r] + second[r]);
}

TEST_F(AttributeScreens, TheConfirmKeyAppliesARollOnceAndCancelDropsIt) {
    world->nDiamonds = 100;
    UI_Status& screen = open<UI_Status>(GAME_STATUS_UI_STATUS);
    key(KEY_STATUS_TRAIN_DIAMOND);
    ASSERT_TRUE(screen.pending());
    EXPECT_EQ(world->nDiamonds, 94);
    const auto roll = screen.trainingDelta;
    key(KEY_STATUS_CONFIRM);
    // The second press finds nothing waiting and must not add the same roll again.
    key(KEY_STATUS_CONFIRM);
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(hero().nStatPoint[r], roll[r]);

    key(KEY_STATUS_TRAIN_DIAMOND);
    key(KEY_STATUS_CANCEL);
    key(KEY_STATUS_CONFIRM);
    EXPECT_EQ(world->nDiamonds, 88) << "a dropped roll keeps its price";
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(hero().nStatPoint[r], roll[r]);
}

TEST_F(AttributeScreens, ATabAppliesAWaitingRollButASealedTabLeavesItWaiting) {
    constexpr int kFirstTabPart = 32;
    world->nMoney = 1000;
    hero().bossPowerMode = true;
    UI_Status& screen = open<UI_Status>(GAME_STATUS_UI_STATUS);
    tap(part(kStatusFrame, kGoldButton));
    ASSERT_TRUE(screen.pending());
    // Known values replace the random roll. VIT is the last row, so its 4 points raise maximum HP
    // from 100 to 140 below.
    screen.trainingDelta = {1, 2, 3, 4};

    // The boss power seals the skill tab: the player is told, and the roll still waits on this screen.
    tap(part(kStatusFrame, kFirstTabPart + SCREEN_SKILL));
    EXPECT_EQ(message(), "赤魇的力量过于强大，封印了其他技能套路！");
    Dialog::getInstance().setDialogInfo(DLG_NONE);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_STATUS);
    EXPECT_TRUE(screen.pending());
    EXPECT_EQ(hero().nStatPoint, (std::array<int, 4>{}));

    tap(part(kStatusFrame, kFirstTabPart + SCREEN_GOODS));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_GOODS);
    EXPECT_EQ(hero().nStatPoint, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(hero().maxHp(), 140);
}

TEST_F(AttributeScreens, TheGuideGivesAFreeRollAndAppliesItOnReturn) {
    hero().statusGuide = {true, 1};
    // No diamonds at all, which proves that the guided roll is free.
    world->nDiamonds = 0;
    UI_Status& screen = open<UI_Status>(GAME_STATUS_UI_STATUS);
    tap(part(kStatusFrame, kGoldButton));
    EXPECT_FALSE(screen.pending()) << "only the diamond button leads on";
    tap(part(kStatusFrame, kDiamondButton));
    EXPECT_TRUE(screen.pending());
    EXPECT_EQ(hero().statusGuide.step, 3);
    // Kept as a copy because the return button closes the screen.
    const auto roll = screen.trainingDelta;
    tap(centred(disp->uiSet4, 29).at(0));
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_FALSE(hero().statusGuide.shown);
    EXPECT_EQ(hero().statusGuide.step, -1);
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(hero().nStatPoint[r], roll[r]);
}

TEST_F(AttributeScreens, TheMenuButtonOpensTheAttributesWithoutAGuide) {
    // Sets every flag bit, so the outcome does not hang on which flag belongs to the button.
    hero().uiFlags = ~0u;
    hero().doKey(KEY_MENU_STATUS, false, 0);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_STATUS);
}

// ---- Talents ----

constexpr int kPanelFrame = 20;
constexpr int kGoldUpgrade = 14;
constexpr int kDiamondUpgrade = 16;

TEST_F(AttributeScreens, TalentChancesFallWithTheLevel) {
    struct Case {
        int level, currency, chance;
    };
    // Chances are out of 10000, so 2500 is one in four. From level 1 to 3 currency 1 has four
    // times the chance of currency 0, for example 800 against 200. The top level 4, an unknown
    // currency and a negative level give 0.
    for (const Case c : {Case{0, 0, 10000}, Case{0, 1, 10000}, Case{1, 0, 2500}, Case{1, 1, 10000},
                         Case{2, 0, 200}, Case{2, 1, 800}, Case{3, 0, 25}, Case{3, 1, 100}, Case{4, 0, 0},
                         Case{4, 1, 0}, Case{1, 2, 0}, Case{-1, 0, 0}}) {
        EXPECT_EQ(UI_Talent::getCurrentTalentChance(c.level, c.currency), c.chance)
            << c.level << "/" << c.currency;
    }
}

TEST_F(AttributeScreens, GroupsMapSlotsToTheHeroClassesTalents) {
    // The arguments are group, slot and hero class. Groups 0 and 1 follow 8 * class + 4 * group +
    // slot, so (1, 0, 1) is 12. Group 2 is shared by both classes and starts at 16.
    EXPECT_EQ(UI_Talent::talentOf(0, 0, 0), 0);
    EXPECT_EQ(UI_Talent::talentOf(1, 3, 0), 7);
    EXPECT_EQ(UI_Talent::talentOf(0, 0, 1), 8);
    EXPECT_EQ(UI_Talent::talentOf(0, 3, 1), 11);
    EXPECT_EQ(UI_Talent::talentOf(1, 0, 1), 12);
    EXPECT_EQ(UI_Talent::talentOf(2, 0, 0), 16);
    EXPECT_EQ(UI_Talent::talentOf(2, 3, 1), 19);
}

TEST_F(AttributeScreens, RaisingATalentPaysAndRefusesAsItShould) {
    // The first number is the hero level that unlocks the talent, the second the level it has
    // reached.
    hero().nTalent[0] = {1, 0};
    UI_Talent& screen = open<UI_Talent>(GAME_STATUS_UI_TALENT);
    EXPECT_NE(screen.info().find(":"), std::string::npos);

    // Too few diamonds or too little gold costs nothing and says so.
    world->nDiamonds = 4;
    // One short of the 1000 gold that the successful upgrade below takes.
    world->nMoney = 999;
    tap(part(kPanelFrame, kDiamondUpgrade));
    EXPECT_EQ(message(), "钻石不足");
    EXPECT_EQ(world->nDiamonds, 4);
    Dialog::getInstance().setDialogInfo(DLG_NONE);
    tap(part(kPanelFrame, kGoldUpgrade));
    EXPECT_EQ(message(), "金钱不足");
    Dialog::getInstance().setDialogInfo(DLG_NONE);
    EXPECT_EQ(hero().nTalent[0].level, 0);

    // Level 0 always succeeds.
    world->nMoney = 1000;
    tap(part(kPanelFrame, kGoldUpgrade));
    EXPECT_EQ(world->nMoney, 0);
    EXPECT_EQ(hero().nTalent[0].level, 1);
    // Six frames are enough to set the bar moving but not to finish it.
    for (int frame = 0; frame < 6; ++frame) platform::director().runFrame();
    EXPECT_TRUE(screen.barMoving()) << "the bar fills toward the new level";
    world->nDiamonds = 5;
    tap(part(kPanelFrame, kDiamondUpgrade));
    EXPECT_EQ(world->nDiamonds, 5) << "nothing is paid while the bar moves";
}

TEST_F(AttributeScreens, WhileABarFillsTheSelectionStays) {
    constexpr int kSecondGroupTab = 3;
    constexpr int kSecondSlot = 19;
    hero().nTalent[0] = {1, 0};
    world->nMoney = 1000;
    UI_Talent& screen = open<UI_Talent>(GAME_STATUS_UI_TALENT);
    tap(part(kPanelFrame, kGoldUpgrade));
    ASSERT_EQ(hero().nTalent[0].level, 1);
    for (int frame = 0; frame < 6; ++frame) platform::director().runFrame();
    ASSERT_TRUE(screen.barMoving());

    // Both taps fall while the bar moves and must have no effect; the same two are repeated once
    // it has stopped.
    tap(part(kPanelFrame, kSecondSlot));
    tap(part(kPanelFrame, kSecondGroupTab));
    EXPECT_EQ(screen.shownGroup(), 0);
    EXPECT_EQ(screen.selectedSlot(), 0);
    EXPECT_EQ(screen.talentIndex(), 0);

    for (int frame = 0; frame < 60; ++frame) platform::director().runFrame();
    ASSERT_FALSE(screen.barMoving());
    tap(part(kPanelFrame, kSecondSlot));
    EXPECT_EQ(screen.talentIndex(), 1);
    tap(part(kPanelFrame, kSecondGroupTab));
    EXPECT_EQ(screen.shownGroup(), 1);
    // Slot 1 was selected in the first group. Carried over it would give talent 5, but the second
    // group starts on its own slot 0, which is talent 4.
    EXPECT_EQ(screen.talentIndex(), 4) << "a group opens on its own selection";
}

TEST_F(AttributeScreens, ATalentAboveTheHerosLevelIsLocked) {
    hero().nTalent[0] = {11, 0};
    world->nMoney = 5000;
    open<UI_Talent>(GAME_STATUS_UI_TALENT);
    tap(part(kPanelFrame, kGoldUpgrade));
    EXPECT_EQ(message(), "该技能在11级解锁！");
    EXPECT_EQ(world->nMoney, 5000);
    Dialog::getInstance().setDialogInfo(DLG_NONE);
    // Unlocked but already at the top level, so the refusal now has a different reason.
    hero().nTalent[0] = {1, 4};
    // The old screen is dropped so that `open()` builds a new one from the changed talent.
    world->uiScreens.clear();
    open<UI_Talent>(GAME_STATUS_UI_TALENT);
    tap(part(kPanelFrame, kGoldUpgrade));
    EXPECT_EQ(message(), "该潜能已达到4级！");
    EXPECT_EQ(world->nMoney, 5000);
}

// ---- Buying points back ----

TEST_F(AttributeScreens, TheAttributeRefundBuysBackTheBasePointsForDiamonds) {
    // The price is 1500 diamonds, so 1499 must change nothing. Base points of 1, 2, 3 and 4 come
    // off the four attributes and return as 10 free points. Maximum HP loses 5 * 3 = 15 and
    // maximum MP 5 * 4 = 20.
    struct Case {
        int diamonds;
        bool refunded;
    };
    for (const Case c : {Case{1500, true}, Case{1499, false}}) {
        XPlayer& player = hero();
        player.nBaseStat = {1, 2, 3, 4};  // STR, AGI, VIT, WIS
        player.nShortData[sd_str] = 11;
        player.nShortData[sd_agi] = 12;
        player.nShortData[sd_vit] = 13;
        player.nShortData[sd_wis] = 14;
        player.nShortData[sd_maxMp] = 50;
        player.nIntData[id_maxHp] = 100;
        player.attributePoints = 0;
        world->nDiamonds = c.diamonds;
        Dialog& box = Dialog::getInstance();
        // The kind of dialog is set before the question, since it decides what the confirming key
        // carries out.
        box.setDialogInfo(DLG_STATUS_LAYER);
        box.ask("?");
        box.doKey(KEY_SOFT_LEFT, 0);
        if (c.refunded) {
            EXPECT_EQ(world->nDiamonds, 0);
            EXPECT_EQ(player.nShortData[sd_str], 10);
            EXPECT_EQ(player.nShortData[sd_agi], 10);
            EXPECT_EQ(player.nShortData[sd_vit], 10);
            EXPECT_EQ(player.nShortData[sd_wis], 10);
            EXPECT_EQ(player.maxHp(), 85) << "5 a point of VIT";
            EXPECT_EQ(player.nShortData[sd_maxMp], 30) << "5 a point of WIS";
            EXPECT_EQ(player.attributePoints, 10);
            EXPECT_EQ(player.nBaseStat, (std::array<int16_t, 4>{}));
        } else {
            EXPECT_EQ(world->nDiamonds, 1499);
            EXPECT_EQ(player.nShortData[sd_str], 11);
            EXPECT_EQ(player.attributePoints, 0);
        }
        box.setDialogInfo(DLG_NONE);
    }
}

TEST_F(AttributeScreens, ThePetRefundWithoutAPetTakesNothing) {
    hero().petStatPoint = {1, 1, 1, 1};
    // Well above the 1500 of the attribute refund, so that a refusal points to the absent pet and
    // not to the price.
    world->nDiamonds = 2000;
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_PET_LAYER);
    box.ask("?");
    box.doKey(KEY_SOFT_LEFT, 0);
    EXPECT_EQ(world->nDiamonds, 2000);
    EXPECT_EQ(hero().petStatPoint, (std::array<int16_t, 4>{1, 1, 1, 1}));
}

}  // namespace
