#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/screens/ItemPopup.h"
#include "engine_appl/screens/UI_Shopping.h"
#include "engine_appl/screens/UI_WareHouse.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// Rows of the game's tables.
constexpr int kSmallPotion = 0;  ///< 20 gold, in shop 0.
constexpr int kIronSword = 4;    ///< 400 gold, in shop 0.
constexpr int kClothRobe = 2;
constexpr int kJadeAmulet = 5;  ///< Quality 2, worn at the neck.
/// A shop number that no row sells in.
constexpr int kEmptyShop = 31;

// The shop's controls, parts of frame 12; the warehouse's sides, frames 13 and 17.
constexpr int kShopControls = 12;
enum ShopPart { kShopPageNext = 18, kShopBuy = 19, kShopFewer = 21, kShopMore = 22 };
constexpr int kBagSide = 13;
constexpr int kStoreSide = 17;
enum SidePart { kSideNextPage = 17, kBagStoreButton = 18, kStoreExpandButton = 18, kStoreTakeOutButton = 19 };

/// A new game's hero in town, a screen of the menu set opened over it.
class ShopScreens : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        world->player->goodsKindNum = static_cast<int16_t>(display->nPotionsData.rows());
        world->player->goodsItems.resize(
            static_cast<size_t>(world->player->goodsKindNum + display->nItemData.rows()));
        world->player->petItems.resize(static_cast<size_t>(display->nPetData.rows()));
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        display.reset();
        MenuWorld::TearDown();
    }

    UI_Shopping& openShop(int shop, int mode = 0) {
        world->shopArg = static_cast<int8_t>(shop);
        world->shopType = static_cast<int8_t>(mode);
        world->openScreen(GAME_STATUS_UI_SHOPPING);
        step();
        return *static_cast<UI_Shopping*>(world->uiScreens.get());
    }
    UI_WareHouse& openWarehouse() {
        world->openScreen(GAME_STATUS_UI_WAREHOUSE);
        step();
        return *static_cast<UI_WareHouse*>(world->uiScreens.get());
    }

    /// Answers the open box, if any, with the left soft key.
    void confirm() {
        ASSERT_TRUE(Dialog::isOpen());
        Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    }
    void closeBox() {
        if (Dialog::isOpen()) Dialog::getInstance().resetDialog();
    }
    /// The cell of the shop that shows the first stock entry of a table row.
    int cellOf(const UI_Shopping& shop, ItemCategory category, int row) const {
        for (int i = 0; i < static_cast<int>(shop.tempGoods.size()); ++i) {
            const ItemRecord& entry = shop.tempGoods[static_cast<size_t>(i)];
            if (entry.it_category == category && itemRow(entry) == row) return i;
        }
        return -1;
    }
    int owned(ItemCategory category, int row) const { return ownedCount(itemOfRow(category, row)); }
    void giveEquipment(int row, int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(addItem(itemOfRow(ITEM_CATEGORY_EQUIP, row), 1), AddResult::Added);
    }
};

TEST_F(ShopScreens, GoodsAreBoughtInTheQuantityThatGoldAndStackAllow) {
    UI_Shopping& shop = openShop(0);
    const int cell = cellOf(shop, ITEM_CATEGORY_GOODS, kSmallPotion);
    ASSERT_GE(cell, 0);
    ASSERT_LT(cell, UI_Shopping::kCellsPerPage);
    world->nMoney = 70;
    tap(kShopControls, cell);
    ASSERT_EQ(shop.selection(), cell);
    EXPECT_EQ(shop.price(), 20);
    EXPECT_EQ(shop.quantityCap(), 3) << "70 gold pays for three";

    // Up runs 2, 3 and round to 1; down from 1 runs round to 3.
    for (int expected : {1, 2, 0}) {
        tap(kShopControls, kShopMore);
        EXPECT_EQ(shop.nQuantity, expected);
    }
    tap(kShopControls, kShopFewer);
    EXPECT_EQ(shop.nQuantity, 2);
    EXPECT_EQ(shop.total(), 60);

    tap(kShopControls, kShopBuy);
    EXPECT_EQ(world->nMoney, 10);
    EXPECT_EQ(owned(ITEM_CATEGORY_GOODS, kSmallPotion), 3);
    EXPECT_EQ(Dialog::getInstance().lastDialogText, "成功购买小还丹 X 3");
    EXPECT_EQ(shop.nQuantity, 0);
    closeBox();

    // Short of gold: a notice, and nothing changes hands.
    tap(kShopControls, kShopMore);
    EXPECT_EQ(shop.nQuantity, 0) << "10 gold buys less than one, the quantity stays 1";
    tap(kShopControls, kShopBuy);
    EXPECT_EQ(Dialog::getInstance().dialogId, DLG_NOTICE);
    EXPECT_EQ(world->nMoney, 10);
    EXPECT_EQ(owned(ITEM_CATEGORY_GOODS, kSmallPotion), 3);
    closeBox();

    // The stack takes what is left of its room, and a full one takes nothing, free of charge.
    world->nMoney = 100000;
    world->player->goodsItems[kSmallPotion].it_count = kMaxBoughtStack - 2;
    tap(kShopControls, cell);
    EXPECT_EQ(shop.quantityCap(), 2);
    world->player->goodsItems[kSmallPotion].it_count = kMaxBoughtStack;
    tap(kShopControls, kShopMore);
    EXPECT_EQ(shop.nQuantity, 0);
    tap(kShopControls, kShopBuy);
    EXPECT_EQ(world->nMoney, 100000) << "a refused purchase is not paid";
    EXPECT_EQ(owned(ITEM_CATEGORY_GOODS, kSmallPotion), kMaxBoughtStack);
}

TEST_F(ShopScreens, EquipmentCostsOneWhateverTheQuantity) {
    UI_Shopping& shop = openShop(0);
    const int cell = cellOf(shop, ITEM_CATEGORY_EQUIP, kIronSword);
    ASSERT_GE(cell, 0);
    world->nMoney = 1000;
    tap(kShopControls, cell);
    shop.nQuantity = 2;  // as a stack's choice left it
    tap(kShopControls, kShopMore);
    EXPECT_EQ(shop.nQuantity, 2) << "no quantity for equipment";
    tap(kShopControls, kShopBuy);
    EXPECT_EQ(world->nMoney, 600);
    ASSERT_EQ(world->player->bagItems.size(), 1u);
    EXPECT_EQ(world->player->bagItems[0].it_id, kIronSword);
}

TEST_F(ShopScreens, AnEmptyShopIsSafeAndReturnLeavesEveryMode) {
    UI_Shopping& empty = openShop(kEmptyShop);
    EXPECT_EQ(empty.pageTotal(), 1);
    world->nMoney = 50;
    for (int part : {0, int{kShopMore}, int{kShopBuy}, int{kShopPageNext}}) tap(kShopControls, part);
    EXPECT_EQ(empty.page(), 0);
    EXPECT_EQ(world->nMoney, 50);
    EXPECT_TRUE(world->player->bagItems.empty());

    // The second mode's return goes back to the plain shop first; any other mode closes at once.
    UI_Shopping& second = openShop(0, UI_Shopping::kModeBack);
    second.nQuantity = 3;
    tap(29, 0);
    ASSERT_FALSE(world->uiScreens.empty());
    EXPECT_EQ(second.nQuantity, 0);
    tap(29, 0);
    EXPECT_TRUE(world->uiScreens.empty());
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    openShop(0, UI_Shopping::kModeList);
    tap(29, 0);
    EXPECT_TRUE(world->uiScreens.empty());
}

TEST_F(ShopScreens, TheWarehouseStoresUpToItsRowsAndSellsMoreRows) {
    giveEquipment(kIronSword, 5);
    UI_WareHouse& house = openWarehouse();
    // The selection stays on the first place, which the next item fills.
    tap(kBagSide, 0);
    for (int i = 0; i < 4; ++i) tap(kBagSide, kBagStoreButton);
    EXPECT_EQ(world->warehouse.size(), 4u);
    tap(kBagSide, kBagStoreButton);
    EXPECT_EQ(world->warehouse.size(), 4u) << "one row holds four";
    EXPECT_EQ(Dialog::getInstance().lastDialogText, "仓库已满");
    EXPECT_EQ(world->player->bagItems.size(), 1u);
    closeBox();

    // Rows cost 1000, 2000, then 4000 each; a refused offer changes nothing.
    world->nMoney = 999;
    tap(kStoreSide, kStoreExpandButton);
    confirm();
    EXPECT_EQ(world->wareHouseRows, 1);
    EXPECT_EQ(world->nMoney, 999);
    closeBox();
    world->nMoney = 11000;
    for (int rows : {2, 3, 4, 5}) {
        tap(kStoreSide, kStoreExpandButton);
        confirm();
        EXPECT_EQ(world->wareHouseRows, rows);
        closeBox();
    }
    EXPECT_EQ(world->nMoney, 0);
    EXPECT_EQ(world->wareHouseExpands, 2);
    EXPECT_EQ(world->pickoutPageTotal, 1) << "five rows fill two pages";
    tap(kBagSide, kBagStoreButton);
    EXPECT_EQ(world->warehouse.size(), 5u);

    // Taking out works from the warehouse's side only.
    tap(kBagSide, kBagStoreButton);
    tap(kStoreSide, 4);
    tap(kStoreSide, kStoreTakeOutButton);
    EXPECT_EQ(world->warehouse.size(), 4u);
    EXPECT_EQ(world->player->bagItems.size(), 1u);
    EXPECT_EQ(house.storeSelection(), 4) << "the selection now names the place that was freed";
}

TEST_F(ShopScreens, StoringTheLastItemOfABagPageShowsThePageBefore) {
    giveEquipment(kClothRobe, 17);
    world->wareHouseRows = 2;
    UI_WareHouse& house = openWarehouse();
    EXPECT_EQ(house.lastBagPage(), 1);
    tap(kBagSide, kSideNextPage);
    tap(kBagSide, kSideNextPage);
    EXPECT_EQ(house.bagPageShown(), 1) << "no page past the last";
    tap(kBagSide, 0);
    EXPECT_EQ(house.bagSelection(), 16);
    const ItemRecord last = world->player->bagItems[16];
    tap(kBagSide, kBagStoreButton);
    EXPECT_EQ(world->warehouse.back(), last);
    EXPECT_EQ(house.bagPageShown(), 0);
    EXPECT_EQ(house.bagSelection(), 0);

    // A second tap on the same entry opens its card; the screen starts with it closed.
    EXPECT_FALSE(house.popupOpen());
    tap(kBagSide, 2);
    EXPECT_FALSE(house.popupOpen());
    tap(kBagSide, 2);
    EXPECT_TRUE(house.popupOpen());
}

TEST_F(ShopScreens, TheSelectionTellsTheEnhanceLevelAndWhatItAdds) {
    // Quality x the sum of the levels x 3 of attack for a weapon; quality x level x 5 of defence otherwise.
    struct Case {
        int row;
        const char* line;
    };
    const Case cases[] = {{kIronSword, "\n强化:+18攻击"}, {kJadeAmulet, "\n强化:+30防御"}};
    for (const Case& c : cases) giveEquipment(c.row, 1);
    for (ItemRecord& piece : world->player->bagItems) piece.it_enhance = 3;
    openWarehouse();
    for (int cell = 0; cell < 2; ++cell) {
        tap(kBagSide, cell);
        const std::string& detail = selectedItem.detail;
        const std::string line = cases[cell].line;
        ASSERT_GE(detail.size(), line.size());
        EXPECT_EQ(detail.substr(detail.size() - line.size()), line);
        EXPECT_EQ(selectedItem.itemName,
                  "+3" + itemBaseName(itemOfRow(ITEM_CATEGORY_EQUIP, cases[cell].row)));
    }
}

}  // namespace
