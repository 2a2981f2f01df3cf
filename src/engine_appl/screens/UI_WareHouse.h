#pragma once

#include <string>

#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/ItemPopup.h"

/// The warehouse: the hero's bag and the warehouse side by side, sixteen cells a page each. A tap selects an
/// item on its side, a second tap on it opens its card; the buttons store the bag's selection, take out the
/// warehouse's, and buy one more row of four places. A touch acts as the finger comes down.
class UI_WareHouse : public GameUI {
public:
    static constexpr int kCellsPerPage = 16;
    static constexpr int kCellsPerRow = 4;

    // Touch ids.
    enum Key : int {
        KEY_FIRST_BAG_CELL = 120,  ///< Bag cells 0 to 15 are 120 to 135.
        KEY_STORE = 136,
        KEY_TAKE_OUT = 137,
        KEY_EXPAND = 138,
        KEY_FIRST_STORE_CELL = 140,  ///< Warehouse cells 0 to 15 are 140 to 155.
        KEY_BAG_PREVIOUS = 156,
        KEY_BAG_NEXT = 157,
        KEY_STORE_PREVIOUS = 158,
        KEY_STORE_NEXT = 159,
    };

    /// The side that the last tap chose, and the panels that only keys reach.
    enum Side : int8_t { kSideBag = 0, kSideStore = 1, kSideOptions = 2, kSideDescribe = 4 };

    explicit UI_WareHouse(Games* games);

    void drawUI(Ovin::Graphics& gfx) override;

    /// What the next row costs: 1000 gold, doubled for each of the first two rows bought.
    static int expansionCost(int expansionsBought);
    /// Carries out a confirmed offer: pays, opens the row and saves. `owner` is the screen that asked.
    static void confirmExpansion(GameUI* owner, int cost);

    /// Whether the selection of the active side is an existing entry.
    bool isItemExists() const;
    void getItemDetailInBag();
    void getItemDetailInStore();
    /// The name of an entry of the active side, "+level" in front of enhanced equipment.
    std::string getItemName(int index) const;
    /// Its description; of outstanding equipment, the outstanding one.
    std::string getItemInfo(int index) const;
    int checkButtonType(int index);
    /// Carries out an option id: store, take out or describe.
    void doSelect(ItemOption option);

    int bagSelection() const { return bagIndex; }
    int storeSelection() const { return storeIndex; }
    int bagPageShown() const { return bagPage; }
    int storePageShown() const { return storePage; }
    int lastBagPage() const { return putinPageTotal; }
    bool popupOpen() const { return popup.isOpen(); }

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int /*id*/) override {}
    void onKey(int key) override;

private:
    void back();
    void selectCell(Side side, int cell);
    void turnBagPage(int delta);
    void turnStorePage(int delta);
    void offerExpansion();
    /// Rebuilds both lists and their counts.
    void refreshLists();
    /// The texts of an entry of one side.
    void describe(const ItemRecord& item, int index);
    void openPopup(Point at);

    void drawBagGrid(Ovin::Graphics& gfx);
    void drawBagButton(Ovin::Graphics& gfx) const;
    void drawStoreGrid(Ovin::Graphics& gfx);
    void drawStoreButton(Ovin::Graphics& gfx) const;
    void drawPageNumber(Ovin::Graphics& gfx, int part, int page, int lastPage) const;

    int nItemNum = 0;   ///< Bag entries.
    int nStoreNum = 0;  ///< Warehouse entries.
    int putinPageTotal = 0;
    int bagIndex = 0;
    int storeIndex = -1;
    int storePage = 0;
    int bagPage = 0;
    int bagCell = -1;
    int storeCell = -1;
    int lastSelectIndex = -1;  ///< The list index of the previous cell tap, on either side.
    Point selectedPos{-1, -1};
    ItemPopup popup;
};
