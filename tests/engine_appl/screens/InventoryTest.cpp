/*
 * Plays the inventory by tapping its parts and checks that equipping, enhancing, setting gems,
 * selling and discarding change the hero's values, bag and purse by exactly the right amounts. The
 * fixture prepares a hero of level 1 with an empty store of goods, and its helpers give items,
 * open the screen, run frames and read the message box. Most tests note a value first, act through
 * taps, then compare, and several take the item off again to see that its bonuses leave with it.
 * The last test does this after thousands of random taps. Hero, world and the single Dialog
 * instance are shared by the helpers.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/screens/UI_Goods.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// Rows of the game's tables.
constexpr int kBambooSword = 0;  ///< One socket, for class 0 from level 1.
constexpr int kTaoistRobe = 3;   ///< For class 1 only.
constexpr int kJadeAmulet = 5;   ///< Level 5.
constexpr int kCloudBoots = 6;
constexpr int kRuby = 4;     ///< STR + 3.
constexpr int kEmerald = 5;  ///< AGI + 3.

// The screen's parts: frame 1 the slots, 14 the bag, 15 the buttons, 34 the socket panel.
constexpr int kOwnFrame = SCREEN_GOODS;
constexpr int kFirstSlotPart = 56;
constexpr int kBagFrame = 14;
// The cells of the bag are the parts from 0 on in the same frame, so a cell's index on the page is
// also its part number.
enum BagPart { kPreviousPage = 11, kNextPage = 12 };
constexpr int kButtonFrame = 15;
// The values are the part numbers in kButtonFrame and must stay consecutive: the random test walks
// from kEquip to kEnhanceDiamonds.
enum Button { kEquip, kInlay, kSell, kEnhanceGold, kEnhanceDiamonds };
constexpr int kSocketFrame = 34;
// The listed gems follow one another from kFirstGemCell, so kFirstGemCell + 1 is the second gem
// the hero owns.
enum SocketPart { kSecondSocket = 2, kClosePanel = 3, kFirstGemCell = 4, kSetGem = 18 };

/// A new game's hero of class 0 in town, with the inventory opened over it.
class Inventory : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        hero().goodsKindNum = static_cast<int16_t>(display->nPotionsData.rows());
        // goodsItems has one entry for each row of the potion table and then of the item table,
        // found by row. goodsKindNum is the length of the first part and must be set before the
        // sum that sizes the vector.
        hero().goodsItems.resize(static_cast<size_t>(hero().goodsKindNum + display->nItemData.rows()));
        hero().petItems.resize(static_cast<size_t>(display->nPetData.rows()));
        hero().nShortData[sd_level] = 1;
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        // Dialog outlives the test, so a box left open when an assertion ended a test early would
        // otherwise meet the next one.
        closeBox();
        display.reset();
        MenuWorld::TearDown();
    }

    XPlayer& hero() const { return *world->player; }
    UI_Goods& open() {
        world->openScreen(GAME_STATUS_UI_GOODS);
        step();
        return screen();
    }
    // The cast is unchecked: call it only while the inventory is the open screen.
    UI_Goods& screen() const { return *static_cast<UI_Goods*>(world->uiScreens.get()); }

    /// Draws the screen and runs a frame of the scene, as often as asked.
    void frames(int count) {
        Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
        platform::Node& overlay = *Ovin::container(TAG_ABOVE_UI);
        for (int i = 0; i < count; ++i) {
            // Each pass starts from an empty overlay, so the nodes of the previous draw do not
            // pile up under the new ones.
            overlay.removeAllChildren();
            {
                // The inner block ends the drawing target before the director runs the frame.
                const Ovin::TargetScope target(gfx, overlay);
                screen().drawUI(gfx);
            }
            platform::director().runFrame();
        }
    }
    // The last text counts only while a box is open, so the words of an earlier box cannot satisfy
    // a check; with no box the result is empty.
    std::string boxText() const {
        return Dialog::isOpen() ? Dialog::getInstance().lastDialogText : std::string{};
    }
    void closeBox() {
        if (Dialog::isOpen()) Dialog::getInstance().resetDialog();
    }
    // A failed assertion here marks the test as failed but leaves only this helper; the calling
    // test runs on.
    void give(ItemCategory category, int row, int count = 1) {
        ASSERT_EQ(addItem(itemOfRow(category, row), count), AddResult::Added);
    }
    int owned(int goodsRow) const { return ownedCount(itemOfRow(ITEM_CATEGORY_GOODS, goodsRow)); }
    int16_t value(int index) const { return hero().nShortData[static_cast<size_t>(index)]; }
};

TEST_F(Inventory, EnhancingAWornWeaponPaysRaisesItsAttackAndTakingItOffUndoesAll) {
    const ItemRecord sword = itemOfRow(ITEM_CATEGORY_EQUIP, kBambooSword);
    // Two base values are taken: bare, to compare with after the sword is off, and worn, which
    // includes the sword's own attack, so that the differences below are due to enhancing alone.
    const int16_t bare = value(sd_attack);
    wear(sword);
    const int16_t worn = value(sd_attack);
    const int quality = display->nFurnishmentData.get(kBambooSword, EQUIP_COL_QUALITY);
    const int goldUnit = display->nFurnishmentData.get(kBambooSword, EQUIP_COL_ENHANCE_GOLD);
    const int diamondPrice = display->nFurnishmentData.get(kBambooSword, EQUIP_COL_ENHANCE_DIAMOND);
    ASSERT_GT(goldUnit, 0);
    world->nMoney = 1000;
    world->nDiamonds = 10;

    UI_Goods& inventory = open();
    ASSERT_EQ(inventory.area(), UI_Goods::kAreaSlot) << "the weapon's slot is chosen from the start";
    // Level 0 for gold and up to level 2 for diamonds cannot fail.
    tap(kButtonFrame, kEnhanceGold);
    EXPECT_EQ(boxText(), "强化成功，强化等级+1");
    EXPECT_EQ(world->nMoney, 1000 - goldUnit);
    EXPECT_EQ(wornItem(0)->it_enhance, 1);
    // Level 1 adds 3 times the quality and level 2 a further 6 times: a sword of quality 2 would
    // gain 6 and then 18 in all.
    EXPECT_EQ(value(sd_attack), worn + quality * 3);
    closeBox();
    tap(kButtonFrame, kEnhanceDiamonds);
    EXPECT_EQ(world->nDiamonds, 10 - diamondPrice);
    EXPECT_EQ(wornItem(0)->it_enhance, 2);
    EXPECT_EQ(value(sd_attack), worn + quality * 3 * 3) << "level 2 is worth 1 + 2 steps";
    closeBox();

    // Too little gold: nothing is paid and nothing changes.
    world->nMoney = 2 * goldUnit;
    // Level 0 cost one unit of gold; at level 2 even two units are too little, so the price rises
    // with the level.
    tap(kButtonFrame, kEnhanceGold);
    EXPECT_EQ(boxText(), "金钱不足");
    EXPECT_EQ(world->nMoney, 2 * goldUnit);
    EXPECT_EQ(wornItem(0)->it_enhance, 2);
    closeBox();

    takeOff(0);
    // Taking the sword off must remove its own attack and both enhancement steps.
    EXPECT_EQ(value(sd_attack), bare);
}

TEST_F(Inventory, EnhancingStopsAtTwentyAndRefusesWhatCannotBeEnhanced) {
    ItemRecord sword = itemOfRow(ITEM_CATEGORY_EQUIP, kBambooSword);
    // Written into the record before it is worn, which spares the test twenty enhancements, of
    // which the higher ones can fail.
    sword.it_enhance = UI_Goods::kMostEnhance;
    wear(sword);
    world->nMoney = 1'000'000;
    give(ITEM_CATEGORY_EQUIP, kCloudBoots);
    open();
    tap(kButtonFrame, kEnhanceGold);
    EXPECT_EQ(boxText(), "这件物品已经强化到最高级！");
    EXPECT_EQ(world->nMoney, 1'000'000);
    closeBox();

    // Boots are of the fourth slot, which is not enhanced.
    tap(kOwnFrame, kFirstSlotPart + 3);
    // The bag shows the pieces that fit the chosen slot, so cell 0 is the boots, and the button
    // then acts on that bag entry instead of a worn item.
    tap(kBagFrame, 0);
    tap(kButtonFrame, kEnhanceGold);
    EXPECT_EQ(boxText(), "该物品无法强化");
    EXPECT_EQ(hero().bagItems.front().it_enhance, 0);
}

TEST_F(Inventory, AGemInAWornItemMovesItsBonusAndAReplacedGemIsGone) {
    const int16_t bareStr = value(sd_str);
    const int16_t bareAgi = value(sd_agi);
    wear(itemOfRow(ITEM_CATEGORY_EQUIP, kBambooSword));
    // Two rubies, so that one is left after the first is set: the ruby keeps the first gem cell
    // and the emerald stays in the second.
    give(ITEM_CATEGORY_GOODS, kRuby, 2);
    give(ITEM_CATEGORY_GOODS, kEmerald, 1);
    const int16_t str = value(sd_str);
    const int16_t agi = value(sd_agi);
    // A socket stores the gem's number from the table, not its row, so this is what it_gem is
    // compared with.
    const int rubyNumber = display->nPotionsData.get(kRuby, GEM_COL_NUMBER);

    UI_Goods& inventory = open();
    tap(kButtonFrame, kInlay);
    ASSERT_EQ(inventory.area(), UI_Goods::kAreaSockets);
    ASSERT_EQ(inventory.sockets(), 1);
    tap(kSocketFrame, kSecondSocket);
    EXPECT_EQ(inventory.socket(), 0) << "the sword has one socket";

    tap(kSocketFrame, kFirstGemCell);
    tap(kSocketFrame, kSetGem);
    EXPECT_EQ(wornItem(0)->it_gem[0], rubyNumber);
    EXPECT_EQ(value(sd_str), str + 3);
    EXPECT_EQ(owned(kRuby), 1);

    // The same gem is still chosen and already sits in the socket, so the attempt is refused
    // before anything is used up.
    tap(kSocketFrame, kSetGem);
    EXPECT_EQ(boxText(), "当前插槽已经有这颗宝石");
    EXPECT_EQ(owned(kRuby), 1) << "nothing is used";
    closeBox();

    // Replacing swaps the bonuses: STR drops back by the ruby's 3 and AGI rises by the emerald's
    // 3. The ruby count stays at 1, because the one taken out is destroyed.
    tap(kSocketFrame, kFirstGemCell + 1);
    tap(kSocketFrame, kSetGem);
    EXPECT_EQ(value(sd_str), str);
    EXPECT_EQ(value(sd_agi), agi + 3);
    EXPECT_EQ(owned(kRuby), 1) << "the ruby that came out is not given back";
    EXPECT_EQ(owned(kEmerald), 0);

    tap(kSocketFrame, kClosePanel);
    EXPECT_EQ(inventory.area(), UI_Goods::kAreaSlot);
    takeOff(0);
    EXPECT_EQ(value(sd_str), bareStr);
    EXPECT_EQ(value(sd_agi), bareAgi) << "the gem leaves with the sword";
}

TEST_F(Inventory, TheReturnButtonOverTheSocketPanelClosesThePanelAndThenTheScreen) {
    wear(itemOfRow(ITEM_CATEGORY_EQUIP, kBambooSword));
    UI_Goods& inventory = open();
    tap(kButtonFrame, kInlay);
    ASSERT_EQ(inventory.area(), UI_Goods::kAreaSockets);
    // A finger's press and lift on frames of their own, as on the glass.
    const auto touch = [this](Point at) {
        display->pointerPressed(at.x, at.y);
        // The step between press and lift lets the panel close first; the lift that follows must
        // not act on the screen beneath and close that too.
        step();
        display->pointerReleased(at.x, at.y);
        step();
    };
    const Point back = centred(display->uiSet4, 29).at(0);
    touch(back);
    // Fatal, because the reference to the inventory is used next and would be invalid if the first
    // touch had closed the screen.
    ASSERT_FALSE(world->uiScreens.empty());
    EXPECT_EQ(inventory.area(), UI_Goods::kAreaSlot);
    touch(back);
    EXPECT_TRUE(world->uiScreens.empty());
}

TEST_F(Inventory, EquippingAndSellingTakeExactlyTheChosenRecord) {
    give(ITEM_CATEGORY_EQUIP, kCloudBoots);
    give(ITEM_CATEGORY_EQUIP, kCloudBoots);
    // Twins of one row, told apart by their affixes.
    hero().bagItems[0].it_affixId = {};
    hero().bagItems[1].it_affixId = {};
    hero().bagItems[1].it_affixValue = {7, 0, 0, 0};
    // Copies, because the records in the bag move and vanish as items are put on and sold.
    const ItemRecord first = hero().bagItems[0];
    const ItemRecord second = hero().bagItems[1];
    // Starting from nothing, the purse must end at exactly the sale price.
    world->nMoney = 0;

    UI_Goods& inventory = open();
    tap(kOwnFrame, kFirstSlotPart + 3);
    tap(kBagFrame, 1);
    tap(kButtonFrame, kEquip);
    ASSERT_TRUE(wornItem(3).has_value());
    EXPECT_EQ(wornItem(3)->it_affixValue, second.it_affixValue);
    ASSERT_EQ(hero().bagItems.size(), 1u);
    EXPECT_EQ(hero().bagItems[0], first);

    // The other boots are put on in their place; the first pair goes back into the bag.
    tap(kBagFrame, 0);
    // The second pair was on the feet and changes places with the first, so the bag still holds
    // one record, now the second pair, with its affix values intact.
    tap(kButtonFrame, kEquip);
    EXPECT_EQ(wornItem(3)->it_affixValue, first.it_affixValue);
    ASSERT_EQ(hero().bagItems.size(), 1u);
    EXPECT_EQ(hero().bagItems[0], second);

    // The boots back in the bag are the selection still.
    tap(kButtonFrame, kSell);
    EXPECT_EQ(boxText(), "是否出售该物品？共可获得金币" + std::to_string(salePrice(second)));
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_TRUE(hero().bagItems.empty());
    EXPECT_EQ(world->nMoney, salePrice(second));
    EXPECT_EQ(wornItem(3)->it_affixValue, first.it_affixValue) << "a worn piece is never sold";
    // An empty bag still counts as one page.
    EXPECT_EQ(inventory.pageTotal(), 1);
}

TEST_F(Inventory, AConfirmedDiscardRemovesTheWholeChosenEntryAndBackKeepsIt) {
    give(ITEM_CATEGORY_GOODS, kRuby, 3);
    give(ITEM_CATEGORY_GOODS, kEmerald, 2);
    UI_Goods& inventory = open();
    // Builds the list of goods without taps; its first entry is the one chosen, so the discard
    // below concerns the rubies.
    inventory.getSetTempGoods(TEMP_GOODS_BAG, kBagViewGoods);
    ASSERT_EQ(inventory.entryAt(0)->it_id, kRuby);
    Dialog& box = Dialog::getInstance();
    const auto askAndAnswer = [&](int key) {
        // The owner ties the box to this screen, so that the answer reaches it. The right soft key
        // keeps the stack and the left one discards it.
        box.setDialogInfo(DLG_DISCARD_ITEM, {.owner = &inventory});
        box.ask("丢弃？");
        box.doKey(key, 0);
    };
    askAndAnswer(KEY_SOFT_RIGHT);
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_EQ(owned(kRuby), 3);

    askAndAnswer(KEY_SOFT_LEFT);
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_EQ(owned(kRuby), 0) << "the whole stack goes";
    EXPECT_EQ(owned(kEmerald), 2);
    // The emeralds must have moved up to entry 0; the check for null is fatal because the next
    // line reads through the pointer.
    ASSERT_NE(inventory.entryAt(0), nullptr);
    EXPECT_EQ(inventory.entryAt(0)->it_id, kEmerald) << "the list is rebuilt";
}

TEST_F(Inventory, EquippingAnswersForLevelAndClass) {
    give(ITEM_CATEGORY_EQUIP, kJadeAmulet);
    give(ITEM_CATEGORY_EQUIP, kTaoistRobe);
    open();
    // Each slot's view lists its own kind, so cell 0 is the amulet here and the robe further down.
    // The hero is level 1 and class 0: the amulet fails on level, the robe on class.
    tap(kOwnFrame, kFirstSlotPart + 2);
    tap(kBagFrame, 0);
    tap(kButtonFrame, kEquip);
    EXPECT_EQ(boxText(), "等级不够不可装备");
    EXPECT_FALSE(wornItem(2).has_value());
    closeBox();

    tap(kOwnFrame, kFirstSlotPart + 1);
    tap(kBagFrame, 0);
    tap(kButtonFrame, kEquip);
    EXPECT_EQ(boxText(), "当前职业无法装备该装备");
    EXPECT_EQ(hero().bagItems.size(), 2u);
}

TEST_F(Inventory, PagesStopAtTheEndsAndTheChosenCellKeepsItsPlace) {
    // With ten cells to a page, 23 boots fill pages of 10, 10 and 3.
    for (int i = 0; i < 23; ++i) give(ITEM_CATEGORY_EQUIP, kCloudBoots);
    UI_Goods& inventory = open();
    EXPECT_EQ(inventory.pageTotal(), 1) << "no boots in the weapon's view";
    tap(kOwnFrame, kFirstSlotPart + 3);
    EXPECT_EQ(inventory.pageTotal(), 3);
    tap(kBagFrame, 2);
    // One tap more than there are pages ahead. Cell 2 stays chosen, so the selection is 2 * 10 + 2
    // = 22, the last pair of boots; back on page 0 it is 2 again.
    for (int i = 0; i < 3; ++i) tap(kBagFrame, kNextPage);
    EXPECT_EQ(inventory.page(), 2);
    EXPECT_EQ(inventory.selection(), 22);
    tap(kBagFrame, kPreviousPage);
    tap(kBagFrame, kPreviousPage);
    tap(kBagFrame, kPreviousPage);
    EXPECT_EQ(inventory.page(), 0);
    EXPECT_EQ(inventory.selection(), 2);
}

TEST_F(Inventory, TheCardOpensOnASecondTapAndTheTouchThatClosesItDoesNothingElse) {
    give(ITEM_CATEGORY_EQUIP, kCloudBoots);
    give(ITEM_CATEGORY_EQUIP, kCloudBoots);
    UI_Goods& inventory = open();
    EXPECT_TRUE(inventory.popup().isIdle()) << "every visit starts with the card closed";
    tap(kOwnFrame, kFirstSlotPart + 3);
    tap(kBagFrame, 0);
    EXPECT_FALSE(inventory.popup().isOpen());
    tap(kBagFrame, 0);
    ASSERT_TRUE(inventory.popup().isOpen());
    // The card needs frames to finish opening: isOpen() holds right after the tap, isOpenOver()
    // only once the animation is done. Closing mirrors this, with isIdle() last.
    frames(12);
    ASSERT_TRUE(inventory.popup().isOpenOver());

    // This touch lands on the second cell, but only closes the card, even when it is lifted after the card
    // has gone.
    const Point second = centred(display->uiSet4, kBagFrame).at(1);
    display->pointerPressed(second.x, second.y);
    step();
    EXPECT_FALSE(inventory.popup().isOpen());
    frames(12);
    EXPECT_TRUE(inventory.popup().isIdle());
    // The lift comes when the card is already gone, and still belongs to the touch that closed it,
    // so the second cell must not become the selection.
    display->pointerReleased(second.x, second.y);
    step();
    EXPECT_EQ(inventory.selection(), 0);
    tap(kBagFrame, 1);
    EXPECT_EQ(inventory.selection(), 1) << "the screen takes taps again";
    EXPECT_FALSE(inventory.popup().isOpen());

    // The goods slot never shows a card.
    tap(kOwnFrame, kFirstSlotPart + 5);
    tap(kOwnFrame, kFirstSlotPart + 5);
    EXPECT_FALSE(inventory.popup().isOpen());
    world->uiScreens.clear();
    EXPECT_TRUE(Ovin::container(TAG_ITEM_SPRITES)->children().empty()) << "the card goes with the screen";
}

TEST_F(Inventory, TheGuideTakesOnlyItsStepsAndResumesItsScriptAtTheEnd) {
    give(ITEM_CATEGORY_EQUIP, kJadeAmulet);
    // The amulet asks for level 5; at level 1 the guide's equip step would be refused.
    hero().nShortData[sd_level] = 5;
    hero().goodsGuide = {.shown = true, .step = 1};
    UI_Goods& inventory = open();
    tap(kBagFrame, 0);
    EXPECT_EQ(inventory.area(), UI_Goods::kAreaSlot) << "the cell is not this step's";
    EXPECT_EQ(hero().goodsGuide.step, 1);
    // Slot, cell and equip button are steps 1 to 3, so the guide stands at 4 after them, where the
    // return button is the one control it accepts.
    tap(kOwnFrame, kFirstSlotPart + 2);
    EXPECT_EQ(inventory.itemType(), 2);
    tap(kBagFrame, 0);
    EXPECT_EQ(inventory.selection(), 0);
    tap(kButtonFrame, kEquip);
    EXPECT_TRUE(wornItem(2).has_value());
    EXPECT_EQ(hero().goodsGuide.step, 4);
    // The tab row is not this step's either.
    tap(kOwnFrame, 30);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_GOODS);
    const Point back = centred(display->uiSet4, 29).at(0);
    display->pointerPressed(back.x, back.y);
    display->pointerReleased(back.x, back.y);
    step();
    EXPECT_FALSE(hero().goodsGuide.shown);
    EXPECT_EQ(hero().goodsGuide.step, -1);
    EXPECT_TRUE(world->uiScreens.empty());
}

TEST_F(Inventory, LongRunsOfRandomTapsKeepTheHeroItsOwnPlusWhatItWears) {
    // The rule under test: whatever is worn, enhanced, socketed or swapped, taking everything off
    // must bring these values back to what they were at the start.
    constexpr std::array kValues{sd_str, sd_agi, sd_vit, sd_wis, sd_attack, sd_defence, sd_maxMp};
    std::array<int16_t, kValues.size()> bare{};
    for (size_t i = 0; i < kValues.size(); ++i) bare[i] = value(kValues[i]);
    const int bareMaxHp = hero().nIntData[id_maxHp];
    for (const int row : {kBambooSword, kCloudBoots, kCloudBoots, kJadeAmulet, 2, 7})
        give(ITEM_CATEGORY_EQUIP, row);
    give(ITEM_CATEGORY_GOODS, kRuby, 5);
    give(ITEM_CATEGORY_GOODS, kEmerald, 5);
    // Raised directly, so that the amulet can be worn too; the level itself is not among the
    // compared values.
    hero().nShortData[sd_level] = 5;
    world->nMoney = 5000;
    world->nDiamonds = 200;

    // What can be touched: the slots, the cells, the page arrows, the buttons and the socket panel.
    struct Target {
        int frame;
        int part;
    };
    std::vector<Target> targets;
    for (int slot = 0; slot < 6; ++slot) targets.push_back({kOwnFrame, kFirstSlotPart + slot});
    for (int cell = 0; cell < UI_Goods::kCellsPerPage; ++cell) targets.push_back({kBagFrame, cell});
    for (int button = kEquip; button <= kEnhanceDiamonds; ++button) targets.push_back({kButtonFrame, button});
    // The socket panel's cells and button come up more often, so that gems go in and out of worn pieces.
    for (const int part : {1, 2, int{kClosePanel}, int{kFirstGemCell}, kFirstGemCell + 1, int{kSetGem},
                           int{kFirstGemCell}, kFirstGemCell + 1, int{kSetGem}, int{kSetGem}})
        targets.push_back({kSocketFrame, part});
    // A fixed seed repeats the same choices in every run. The standard fixes this generator's
    // output, and plain remainders are used because the results of its distributions may differ
    // between libraries.
    std::mt19937 random(7);
    open();
    for (int turn = 0; turn < 3000 && !world->uiScreens.empty(); ++turn) {
        // A box takes up the whole turn: it is answered and closed, and no part is tapped until
        // the next one.
        if (Dialog::isOpen()) {
            // Sales are accepted or refused at random; other boxes only close.
            Dialog::getInstance().doKey(random() % 2 == 0 ? KEY_SOFT_LEFT : KEY_SOFT_RIGHT, 0);
            closeBox();
            continue;
        }
        // A part listed more than once is drawn that much more often: the set button stands three
        // times in the list, each slot once.
        const Target& target = targets[random() % targets.size()];
        tap(target.frame, target.part);
        // A card that is opening or closing is given frames to move on, so that later taps meet it
        // in different states.
        if (!world->uiScreens.empty() && !screen().popup().isIdle()) frames(8);
        ASSERT_GE(world->nMoney, 0);
        ASSERT_GE(world->nDiamonds, 0);
    }
    ASSERT_FALSE(world->uiScreens.empty()) << "nothing here leaves the screen";
    // These two checks guard against an idle run: if the taps had enhanced, set or sold nothing,
    // the comparison at the end would prove little.
    EXPECT_LT(world->nMoney, 5000) << "something was enhanced";
    EXPECT_LT(owned(kRuby) + owned(kEmerald), 10) << "something was set or sold";
    closeBox();
    world->uiScreens.clear();
    // Goes through all the slots, empty ones included, since the random taps leave it open what is
    // worn.
    for (int slot = 0; slot < kEquipSlotCount; ++slot) takeOff(slot);
    for (size_t i = 0; i < kValues.size(); ++i)
        EXPECT_EQ(value(kValues[i]), bare[i]) << "value " << kValues[i];
    EXPECT_EQ(hero().nIntData[id_maxHp], bareMaxHp);
}

}  // namespace
