#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine_appl/screens/GameUI.h"

class XObj;

/// The pet's own screen, opened by the pet keeper. Layer 0 only shows the pet; layer 1 works on it: the
/// cursor is on the rows (summon or rest, and the four attributes that pet points raise) or on the grid of
/// pet food, whose items open a list of two options, using one or reading its description.
class UI_Pet : public GameUI {
public:
    /// `GameUI::nUIStatus` in layer 1.
    enum Mode : int8_t { kRowsMode = 0, kGridMode = 1 };
    /// `GameUI::nSubStatus`.
    enum PopUp : int8_t { kNoPopUp = 0, kOptionPopUp = 1, kDescriptionPopUp = 2 };
    /// The rows: the summon button, then STR, AGI, VIT and WIS.
    static constexpr int kSummonRow = 0;
    static constexpr int kFirstAttributeRow = 1;
    static constexpr int kRowCount = 5;
    static constexpr int kGridColumns = 4;
    static constexpr int kGridRows = 2;
    static constexpr int kCellSide = 35;
    /// A point of VIT, spent or eaten, brings this much maximum HP with it.
    static constexpr int kHpPerVit = 5;

    /// The numbers beside the pet: the hero's level and what the pet's attributes make of it.
    struct DerivedLines {
        int level = 0;
        int attack = 0;
        int defence = 0;
        int critical = 0;  ///< Per cent.
        int dodge = 0;     ///< Per cent.
    };
    static DerivedLines derivedLines(const XObj& pet, int heroLevel);

    explicit UI_Pet(Games* games);
    ~UI_Pet() override;

    void doKey(int key, int pointer) override;
    void drawUI(Ovin::Graphics& gfx) override;

    /// Builds the option list for an entry of the pet-food list and gives its length.
    int checkButtonType(int index);
    /// Carries out an option of the list by its place in it.
    void doSelect(int pos);
    /// Feeds the selected item to the pet; one is eaten.
    void usePetItem(int unused = 0);
    std::string getItemName(int index) const;
    std::string getItemInfo(int index) const;

    int itemCount() const { return nItemNum; }
    int textTopLine() const { return nTextTopLine; }

protected:
    void setTouchAreaOfButtons() override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    /// A touch area's id; the others are key codes.
    enum TouchId : int {
        kFirstRowArea = 1,
        kRefundArea = KEY_NUM0,
        kFirstOptionArea = 200,
        kFirstCellArea = 300,
    };

    void act(int key);
    void openWorkingLayer();
    void stepDirection(int key);
    void confirm();
    void back();
    void actOnRow();
    void togglePet();
    void spendPoint(int row);
    void refreshList();
    void askRefund();
    void closeScreen();
    void restartInfoScroll();

    /// Rows of the grid shown, and the first entry of the page that holds the selected one.
    int gridRowsShown() const;
    int firstOfPage() const;
    const ItemRecord* selectedItem() const;
    /// The wrapped text, kept to the length of `strItemText`.
    void wrapText(const std::string& text, int width);

    void drawFigure(Ovin::Graphics& gfx) const;
    void drawRows(Ovin::Graphics& gfx) const;
    void drawDerivedLines(Ovin::Graphics& gfx) const;
    void drawGrid(Ovin::Graphics& gfx) const;
    void drawInfoBox(Ovin::Graphics& gfx);
    void drawOptionPopUp(Ovin::Graphics& gfx) const;
    void drawDescriptionPopUp(Ovin::Graphics& gfx);

    static constexpr size_t kMostTextLines = 256;

    int16_t nTextTick = 0;  ///< The pause and glide of the info text.
    int nTextTopLine = 0;   ///< The first line of the description pop-up.
    std::vector<std::string> strItemText;
    int nItemTextLines = 0;
    int nItemNum = kGridColumns * kGridRows;
    int16_t nOffsetX = 0;  ///< Pixels that the info text has glided up.
};
