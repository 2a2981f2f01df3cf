#pragma once

#include <string>

#include "engine_appl/items/Recipes.h"
#include "engine_appl/screens/GameUI.h"

/// The forge: the recipes of one of six categories, eight to a page, with the selected recipe's name, its
/// three requirements, prices and chances, the forge level, the hero's values and the purse. A cell tapped
/// twice shows what the recipe makes; the gold and diamond buttons forge. While the forge tutorial runs, only
/// the touch of its step is taken.
class UI_Combining : public GameUI {
public:
    /// The cells of a page: four columns, two rows.
    static constexpr int kColumns = 4;
    static constexpr int kRows = 2;
    static constexpr int kCellsPerPage = kColumns * kRows;
    /// Width in pixels of the full experience bar.
    static constexpr int kExpBarWidth = 130;

    /// Touch ids; tab t is t + 1 and the return button `KEY_UI_RETURN`.
    enum TouchId : int {
        kPreviousCategory = 10,
        kNextCategory = 11,
        kFirstCell = 20,
        kLastCell = kFirstCell + kCellsPerPage - 1,
        kPreviousPage = 30,
        kNextPage = 31,
        kGoldButton = 40,
        kDiamondButton = 41,
    };

    explicit UI_Combining(Games* games);
    ~UI_Combining() override;

    void drawUI(Ovin::Graphics& gfx) override;

    int category() const { return nCurCategory; }
    int page() const { return nCurPage; }
    int pageCount() const { return nPageTotal; }
    int selectedCell() const { return nSelectCell; }
    bool infoShown() const { return isItemInfoLayerShown; }
    /// The recipe of the selected cell, or -1 on an empty cell.
    int selectedRecipe() const;
    const CombineInfo& info() const { return combineInfo; }
    /// The filled width of the experience bar.
    int expBarWidth() const;

    /// A forge paid in gold (0) or diamonds (1), for the selected recipe.
    void doCombineByGold() { forge(0); }
    void doCombineByDiamond() { forge(1); }

    // The forge's keypad menu, which the touch screen never opens: the options of a cell, the pressed look of
    // its buttons, and the level and quality tests of its recipes.

    /// Offers forging and the description for a listed cell of the recipe page; returns the count of options.
    int checkButtonType(int index);
    /// The description option opens the description panel.
    void doSelect(int pos);
    /// The gold and diamond buttons look released.
    void resetCombineButtons();
    /// The tabs and the return button look released.
    void resetButtonColor();
    /// Forging pays as it forges, so there is nothing to pay beforehand.
    void payForCombine() {}
    /// The hero's level allows what the selected recipe makes.
    bool isSatisfyLevelRequirement() const;
    /// The mark of an equipment quality, as "(精良)"; empty below quality 2.
    static std::string getStringByColor(int quality);

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    // ---- Input and rules (UI_Combining.cpp) ----

    /// The recipe page, as `GameUI::nUIStatus` holds it.
    static constexpr int8_t kRecipePage = 1;
    /// `nSubStatus` while the description panel is open.
    static constexpr int8_t kDescriptionPanel = 2;

    bool isItemExists() const;
    bool isItemEquipable() const;
    /// The forge is high enough for the selected recipe.
    bool isCombineLevelSatisfied() const;
    /// Rebuilds the list and the selected recipe's figures after a change of category, page or cell.
    void getItemDetail();
    void changeCategory(int step);
    void changePage(int step);
    void selectCell(int cell, bool mayOpenInfo);
    void refreshComparison();
    void openItemInfo();
    void closeItemInfo();
    void forge(int currency);
    /// The checks before a forge: true when it may go on; otherwise the player has been told why, or offered
    /// the result for diamonds.
    bool combine();
    void offerForDiamonds(int recipe);
    /// Tells the player that a result would find no room: a full stack or a full bag.
    void alertNoRoom(ForgeCheck check);
    void forgeAndReport(int recipe, int currency, int rate);
    bool tutorialRunning() const;
    void tutorialRelease(int id);

    // ---- Drawing (UI_CombiningDraw.cpp) ----

    void drawCombineLevel(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawCombineButtons(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawCategoryIcon(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawItemsOftheCategory(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawChances(Ovin::Graphics& gfx) const;
    void drawPageNum(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawItemName(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawNeedItem(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawItemInfo(Ovin::Graphics& gfx) const;

    int8_t nCurCategory = 0;
    int nSelectCell = 0;
    int nCurPage = 0;
    int nPageTotal = 1;
    bool isItemInfoLayerShown = false;
    int lastSelectIndex = -1;  ///< The list index of the previous cell tap.
    CombineInfo combineInfo{};
    std::string itemName;
    std::string detail;  ///< What the pop-up says about the selected recipe's result.
};
