#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine_appl/screens/GameUI.h"

/// The shop that a townsperson opens: its stock in pages of 4 x 4 cells, the selected item's name, text and
/// price, a quantity for goods that stack, and the hero's gold. Prices are in gold. A touch acts as the
/// finger comes down.
class UI_Shopping : public GameUI {
public:
    static constexpr int kCellsPerPage = 16;

    // Touch ids.
    enum Key : int {
        KEY_PREVIOUS_PAGE = 550,
        KEY_NEXT_PAGE = 551,
        KEY_FIRST_CELL = 560,  ///< Cells 0 to 15 are 560 to 575.
        KEY_BUY = 576,
        KEY_QUANTITY_UP = 578,
        KEY_QUANTITY_DOWN = 579,
    };

    /// The mode whose return only goes back to the plain shop.
    static constexpr int kModeBack = 1;
    /// The mode that reads the shop's list of texts.
    static constexpr int kModeList = 5;

    explicit UI_Shopping(Games* games);

    void drawUI(Ovin::Graphics& gfx) override;

    /// Refreshes the name, the text and the prices of the selected entry.
    void getItemDetail();
    /// Kind 0: the name of stock entry `index`; kind 1 of an equipment row; kind 2 of a material row.
    std::string getItemName(int index, int kind) const;
    /// What the shop says of stock entry `index`: attack, defence or the description, by its type.
    std::string getItemInfo(int index) const;
    /// How many of a goods or material id the hero has, or of a pet item for category 3.
    int checkItemNumInPack(int id, int category) const;

    /// How many of the selection may be bought at once: what the gold pays for and what the stack can take,
    /// at least 1.
    int quantityCap() const;

    int page() const { return shopPage; }
    int pageTotal() const { return shopPageTotal; }
    int selection() const { return selectedIndex; }
    int cell() const { return selectedCell; }
    int price() const { return unitPrice; }
    int total() const { return totalPrice; }
    const Strings& lines() const { return detailLines; }

    Strings listTexts;
    std::vector<int16_t> listNumbers;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int /*id*/) override {}
    void onKey(int key) override;

private:
    const ItemRecord* selected() const { return entryAt(selectedIndex); }
    bool selectedStacks() const;
    void turnPage(int delta);
    void selectCell(int cell);
    void changeQuantity(int id);
    void buy();
    void back();
    void readShopList();

    void drawGridAndItem(Ovin::Graphics& gfx) const;
    void drawItemInfo(Ovin::Graphics& gfx) const;
    void drawBuyButton(Ovin::Graphics& gfx) const;
    void drawFlipArrow(Ovin::Graphics& gfx) const;
    void drawPageNum(Ovin::Graphics& gfx) const;
    void drawItemPrice(Ovin::Graphics& gfx) const;
    void drawQuantityButton(Ovin::Graphics& gfx) const;
    void drawGold(Ovin::Graphics& gfx) const;

    int nItemNum = 0;
    Strings detailLines;
    int itemColor = kWhite;  ///< Of the selection's quality.
    int unitPrice = 0;
    int totalPrice = 0;
    int shopPage = 0;
    int shopPageTotal = 1;
    int selectedIndex = 0;
    int selectedCell = 0;
};
