// The pet screen: its rows and grid, the two pop-ups, feeding the pet and spending pet points.
#include "engine_appl/screens/UI_Pet.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/PetItemColumns.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

using G = Ovin::Graphics;

// Frame 11 of the menu set is the screen's layout. Parts 0 to 29 are where things go; the rest are its own
// pictures.
constexpr int kPetFrame = 11;
// Code reaches several of these by adding an index to the first part: kFirstLine runs over parts
// 12 to 16, kFirstAttribute over 18 to 21 and kSummonButton over 22 to 26. The runs must stay
// unbroken and in row order, or labels, buttons and touch areas drift apart.
enum LayoutPart : int {
    kSoftLeftAnchor = 0,
    kSoftRightAnchor = 1,
    kGridTopLeft = 6,
    kGridBottomRight = 7,
    kInfoTopLeft = 8,
    kInfoBottomRight = 9,
    kFirstLine = 12,  ///< Level, attack, defence, critical, dodge.
    kFirstAttribute = 18,
    kSummonButton = 22,  ///< Row r's button is part 22 + r.
    kRefundButton = 27,
    kPetPoints = 28,
    kFigure = 29,
    kCell = 30,
    kCellCursor = 31,
    kScrollUp = 32,
    kScrollDown = 33,
    kSmallConfirm = 34,
    kSmallBack = 35,
    kOptionPanel = 37,
    kDescriptionPanel = 38,
};
/// The parts that make the screen's backdrop, under everything else.
constexpr std::array kBackdropParts{2, 3, 4, 5, 10, 11, 17, 36};

// Frame 16 of UI set 2: the icons and buttons of attribute rows.
constexpr int kRowsFrame = 16;
// kFirstPetBadge is the start of a run of four, parts 24 to 27, indexed by an attribute's place in
// kRowAttributes.
enum RowPicture : int {
    kPlusLit = 13,
    kPlusDimmed = 14,
    kPointsLabel = 19,
    kPointsPlate = 20,
    kRefundPlate = 22,
    kRefundCaption = 23,
    kFirstPetBadge = 24,  ///< STR, AGI, VIT, WIS, in the order of the pet's rows.
    kRowBackground = 30,
    kRowHighlight = 31,
};
// Other frames of UI set 2.
constexpr int kFingerFrame = 5;
constexpr int kFingerPart = 2;
constexpr int kIconFrame = 9;
constexpr int kOptionLabelFrame = 22;  ///< Part n is the label of option n.

/// A derived line: its icon in frame 16 of set 2.
constexpr std::array kLineIcons{0, 8, 9, 10, 11};
constexpr int kLineFont = 14;
constexpr int kLineShift = 95;  ///< The number starts 45 pixels right of the icon.
constexpr int kLineRaise =
    12;  ///< This font's digits hang below the point; these lift them level with the icon.
constexpr int kValueFont = 10;
constexpr int kAttributeShift = 48;
constexpr int kPointsShift = 70;
constexpr int kGlyphStep = 10;
constexpr int kCountFont = 6;
constexpr int kCountStep = 7;

/// Where a cell's count starts, for a cell at x: one digit a little in, two at x, and three a digit further
/// left, so that the last digit ends where two digits end, inside the cell.
constexpr int countStart(int x, int count) {
    // With x = 100 and digits 7 pixels apart, 8 starts at 105, 42 at 100 and 123 at 93. The last
    // digit of both 42 and 123 then starts at 107.
    constexpr int kOneDigitInset = 5;
    if (count < 10) return x + kOneDigitInset;
    return count < 100 ? x : x - kCountStep;
}

/// The pet's attributes by row, with their share of `XPlayer::petStatPoint`.
constexpr std::array kRowAttributes{sd_str, sd_agi, sd_vit, sd_wis};
// Counted with the summon row as row 0, so VIT is row 3 but entry 2 of kRowAttributes; code that
// goes by entry subtracts kFirstAttributeRow first.
constexpr int kVitRow = 3;
/// What one item of a row of the pet-food table adds, attribute by attribute.
constexpr std::array kItemColumns{PET_ITEM_COL_STR, PET_ITEM_COL_AGI, PET_ITEM_COL_VIT, PET_ITEM_COL_WIS};

// Derived lines: AGI and WIS give a point of a chance for so many of them.
constexpr int kAgiPerPercent = 28;
// Each quotient is rounded down by itself before the sum: 27 AGI and 13 WIS together still give 0,
// while 28 AGI and 14 WIS give 2.
constexpr int kWisPerPercent = 14;

// Touch geometry.
constexpr int kSoftSide = 40;
constexpr int kBackSide = 50;
constexpr Rect kLayerZeroArea = Rect::sized(-240, -110, 480, 270);  ///< About the screen's centre.
constexpr int kSummonWidth = 32;
constexpr int kRowLeft = 80;
constexpr int kRowRight = 22;
constexpr int kRowHeight = 22;
constexpr Rect kRefundRect = Rect::sized(-10, -12, 80, 24);  ///< About the refund button.
// Moves the touch cells from the grid's corner part. drawGrid works out its own start from both
// corners, so shifting the drawn cells calls for a matching change here.
constexpr Point kGridTouchOffset{8, -2};
constexpr int kOptionRowWidth = 160;
constexpr int kOptionRowHeight = 30;
constexpr int kOptionLeft = 85;

// The pop-ups.
constexpr int kOptionDrawnStep = 30;
constexpr int kOptionTop = 8;
constexpr int kDescriptionWrap = 230;
constexpr int kDescriptionVisible = 223;  ///< Pixels of lines that the pop-up shows at once.
constexpr int kDescriptionMore = 240;     ///< Lines beyond this many pixels' worth show the down arrow.
constexpr int kDescriptionArrowsDown = 110;
constexpr int kTextSize = 20;
constexpr int kSummonTextSize = 18;
constexpr int kNameColour = 0xF3D38A;
constexpr int kNameGap = 6;  ///< Between the item's name and its description in the info box.
constexpr int kRestingColour = 0x0FFFFF;
constexpr int kShadow = 0x000000;

// The info text waits, then glides up a line a pixel a frame.
constexpr int kTickStep = 7;
constexpr int kWaitLines = 8;

// UI words.
constexpr int kNoPetWord = 12;
constexpr int kRefundQuestionWord = 88;

/// The info box's border, over the right column.
const BoxStyle kBoxStyle{.stepX = 16, .stepY = 16};

// Drawing and touch areas both take their points from this layout, which keeps a button's picture
// and its area together.
Layout layout() {
    return centred(disp->uiSet4, kPetFrame);
}

/// An attribute grows without wrapping round.
void raise(int16_t& attribute, int by) {
    // The sum is made in int and cut down before it is narrowed: 32760 + 10 gives 32767 rather
    // than a negative number. There is no lower bound, and callers pass positive amounts.
    attribute = static_cast<int16_t>(std::min<int>(INT16_MAX, attribute + by));
}

/// Whole lines of text in a height.
int linesIn(int pixels) {
    // A part of a line is dropped: 223 pixels at a font size of 20 give 11 lines. The lower bound
    // of 1 keeps a font size of 0 from dividing by zero.
    return pixels / std::max(1, int{disp->fontSize});
}

// Rounds up, so that a partly filled row counts: 0 entries give 0 rows, 4 give 1 and 5 give 2.
int ceilQuarter(int n) {
    return (n + UI_Pet::kGridColumns - 1) / UI_Pet::kGridColumns;
}

}  // namespace

// Reads the pet without changing it, so the numbers follow a spent point or an eaten item at the
// next drawing. For example, 10 STR with a minimum damage of 5 gives an attack of 25.
UI_Pet::DerivedLines UI_Pet::derivedLines(const XObj& pet, int heroLevel) {
    const int str = pet.nShortData[sd_str];
    const int agi = pet.nShortData[sd_agi];
    const int vit = pet.nShortData[sd_vit];
    const int wis = pet.nShortData[sd_wis];
    return {
        .level = heroLevel,
        .attack = 2 * str + pet.nShortData[sd_minDamage],
        .defence = agi + pet.nShortData[sd_defence] + vit,
        .critical = agi / kAgiPerPercent + pet.charValue39 + wis / kWisPerPercent + pet.nStatusData[st_crit],
        .dodge = agi / kAgiPerPercent + pet.nStatusData[st_dodge],
    };
}

UI_Pet::UI_Pet(Games* games) : GameUI(games) {}

UI_Pet::~UI_Pet() {
    // Whatever closes the screen ends the pet's tutorial, which would otherwise hold other screens' touches.
    if (game->player) game->player->petGuide = false;
}

// ---- The list ----

void UI_Pet::refreshList() {
    // The count belongs to the list just built, so the two are renewed together. Run this after
    // anything that changes the belongings, before an index is checked against nItemNum.
    getSetTempGoods(TEMP_GOODS_PET, nCategory);
    nItemNum = getTotalGoods();
}

// Null when the index is past the end, which covers an empty list as well, since 0 < 0 fails.
// Callers test for it.
const ItemRecord* UI_Pet::selectedItem() const {
    return nItemIndex < nItemNum ? entryAt(nItemIndex) : nullptr;
}

// An empty list shows no row, 3 entries show one, and 5 or more show both. Further entries go on
// later pages.
int UI_Pet::gridRowsShown() const {
    return std::min(kGridRows, ceilQuarter(nItemNum));
}

// The page is as large as the rows shown: 4 entries for a short list, otherwise 8. With 20 entries
// and index 13, 13 - 13 % 8 gives 8. An empty list has a page size of 0, and the test keeps that
// out of the remainder.
int UI_Pet::firstOfPage() const {
    const int page = kGridColumns * gridRowsShown();
    return page > 0 ? nItemIndex - nItemIndex % page : 0;
}

// A missing entry gives empty text, so drawing code can use the result without a test of its own.
std::string UI_Pet::getItemName(int index) const {
    const ItemRecord* item = entryAt(index);
    return item ? itemBaseName(*item) : std::string{};
}

std::string UI_Pet::getItemInfo(int index) const {
    const ItemRecord* item = entryAt(index);
    return item ? itemDescription(*item) : std::string{};
}

// The info box and the description pop-up share strItemText and nItemTextLines, each wrapping to
// its own width just before drawing. The count therefore describes whichever text was wrapped
// last.
void UI_Pet::wrapText(const std::string& text, int width) {
    strItemText = Vekdisp::splitString(text, width, {});
    // The cut comes before the count is taken, so nItemTextLines stays a valid bound for indexing
    // strItemText.
    if (strItemText.size() > kMostTextLines) strItemText.resize(kMostTextLines);
    nItemTextLines = static_cast<int>(strItemText.size());
}

// ---- Options ----

int UI_Pet::checkButtonType(int index) {
    // An index outside the list, or a cursor on the rows, sets no flag here. buildOptionList then
    // turns the flags into optionList, whose entries are option numbers and not places in the
    // list.
    if (memory.nUIStatus == kGridMode && index >= 0 && index < nItemNum) {
        optionFlags[OPTION_USE] = true;
        // On this screen the eighth option reads the description.
        optionFlags[OPTION_STORE] = true;
    }
    return buildOptionList();
}

// Reading and using both leave the option list: reading replaces it with the description, using
// closes it. A place outside the list, or an option of another kind, returns early and leaves the
// pop-up as it is.
void UI_Pet::doSelect(int pos) {
    if (pos < 0 || pos >= static_cast<int>(optionList.size())) return;
    switch (optionList[static_cast<size_t>(pos)]) {
        case OPTION_STORE:
            nTextTopLine = 0;
            nSubStatus = kDescriptionPopUp;
            break;
        case OPTION_USE:
            usePetItem();
            refreshList();
            nSubStatus = kNoPopUp;
            break;
        default: return;
    }
    // nOptionIndex serves both as the cursor of the option list and as that of the rows, so it
    // goes back to 0 before its meaning changes.
    nOptionIndex = 0;
    resetButton();
}

// Adds the item's attributes first, then takes the item away, then repairs the list and the
// cursor. Without a selected item or a pet it returns before anything is changed, so no food is
// lost.
void UI_Pet::usePetItem(int /*unused*/) {
    const ItemRecord* chosen = selectedItem();
    if (!chosen || !game->pet) return;
    // A copy, so that the id read below and the record handed to deleteItem stay good whatever
    // happens to the list entry that chosen points to.
    const ItemRecord item = *chosen;
    XObj& pet = *game->pet;
    for (size_t i = 0; i < kItemColumns.size(); ++i) {
        const int value = disp->nPetData.get(item.it_id, kItemColumns[i]);
        // A column of zero or less adds nothing, so an item can feed some attributes and leave the
        // others alone.
        if (value <= 0) continue;
        raise(pet.nShortData[static_cast<size_t>(kRowAttributes[i])], value);
        // The loop counts attributes from 0, hence the subtraction: VIT is entry 2. An item worth
        // 4 VIT brings 4 * 5 = 20 maximum HP.
        if (i == kVitRow - kFirstAttributeRow) pet.nIntData[id_maxHp] += kHpPerVit * value;
    }
    deleteItem(item, -1);
    disp->playEffect(sfx::kConfirm);
    refreshList();
    // When a stack is used up its entry goes. With the cursor on the last of 5 entries, index 4
    // becomes 3; with nothing left it becomes 0, where selectedItem gives null.
    if (nItemIndex >= nItemNum) nItemIndex = static_cast<int16_t>(std::max(0, nItemNum - 1));
}

// ---- Input ----

void UI_Pet::doKey(int key, int pointer) {
    // The list is renewed before the base class handles the input, because the touch areas and the
    // handlers below measure indices against nItemNum.
    refreshList();
    GameUI::doKey(key, pointer);
    // Handling the input may have closed the screen through back, and a closed screen asks for no
    // redraw.
    if (closed()) return;
    game->dirtyFlags |= kDirtyRedraw;
}

// An open pop-up adds its own areas and returns, so nothing beneath it can be touched. Ids are
// either key codes or TouchId numbers, which onRelease tells apart. Where areas overlap, the one
// added first wins.
void UI_Pet::setTouchAreaOfButtons() {
    const int centreX = disp->decWidth / 2;
    const int centreY = disp->decHeight / 2;
    if (nSubStatus == kDescriptionPopUp) {
        // The arrow areas are there even while an arrow is not drawn; stepDirection decides
        // whether the text can move.
        addTouchArea(KEY_JOY_UP, Rect::sized(centreX - 18, centreY + 98, 21, 21));
        addTouchArea(KEY_JOY_DOWN, Rect::sized(centreX + 2, centreY + 98, 21, 21));
        addTouchArea(KEY_SOFT_RIGHT, Rect::sized(centreX + 80, centreY + 85, kSoftSide, kSoftSide));
        return;
    }
    if (nSubStatus == kOptionPopUp) {
        const int options = static_cast<int>(optionList.size());
        // Half the height that drawOptionPopUp uses: two options give 45, matching a drawn height
        // of 90. A change to one formula needs the same change in the other.
        const int half = 15 * options + 15;
        // These two go in before the option rows because they overlap them. With two options the
        // buttons begin 5 pixels below the centre, while the second row reaches 15 below it.
        addTouchArea(KEY_SOFT_LEFT, Rect::sized(centreX - 80, centreY + half - 40, kSoftSide, kSoftSide));
        addTouchArea(KEY_SOFT_RIGHT, Rect::sized(centreX + 40, centreY + half - 40, kSoftSide, kSoftSide));
        for (int j = 0; j < options; ++j) {
            addTouchArea(kFirstOptionArea + j,
                         Rect::sized(centreX - kOptionLeft, centreY - half + j * kOptionRowHeight,
                                     kOptionRowWidth, kOptionRowHeight));
        }
        return;
    }
    const Layout frame = layout();
    const Point softLeft = frame.at(kSoftLeftAnchor);
    const Point softRight = frame.at(kSoftRightAnchor);
    // The two areas trade heights: the left one takes its x from part 0 and ends at the height of
    // part 1, the right one ends at the x of part 1 and begins at the height of part 0.
    addTouchArea(KEY_SOFT_LEFT, Rect::sized(softLeft.x, softRight.y - kSoftSide, kSoftSide, kSoftSide));
    addTouchArea(KEY_SOFT_RIGHT, Rect::sized(softRight.x - kBackSide, softLeft.y, kBackSide, kBackSide));
    if (memory.nUILayer == 0) {
        // In layer 0 the middle of the screen acts as confirm and opens layer 1. It is added after
        // the back area, which therefore keeps its touches where the two meet.
        addTouchArea(KEY_SOFT_LEFT, kLayerZeroArea.movedBy({centreX, centreY}));
        return;
    }
    // A later row wins where rows overlap, and every attribute row over the summon button.
    for (int row = kRowCount - 1; row >= kFirstAttributeRow; --row) {
        const Point p = frame.at(kSummonButton + row);
        // The area takes in the row to the left of its plus button as well: with the button at x =
        // 300 it runs from 220 to 322.
        addTouchArea(kFirstRowArea + row, Rect::sized(p.x - kRowLeft, p.y, kRowLeft + kRowRight, kRowHeight));
    }
    const Point summon = frame.at(kSummonButton);
    addTouchArea(kFirstRowArea + kSummonRow, Rect::sized(summon.x, summon.y, kSummonWidth, kRowHeight));
    const Point refund = frame.at(kRefundButton);
    // kRefundArea has the value of KEY_NUM0, so the touch and that number key arrive at the same
    // case in act.
    addTouchArea(kRefundArea, kRefundRect.movedBy(refund));
    const Point grid = frame.at(kGridTopLeft) + kGridTouchOffset;
    const int first = firstOfPage();
    // Bounded by the page and by the list: with 10 entries and the second page showing, first is 8
    // and only cells 0 and 1 get an area.
    for (int cell = 0; cell < kGridColumns * gridRowsShown() && first + cell < nItemNum; ++cell) {
        addTouchArea(kFirstCellArea + cell,
                     Rect::sized(grid.x + cell % kGridColumns * kCellSide,
                                 grid.y + cell / kGridColumns * kCellSide, kCellSide, kCellSide));
    }
}

// The first touch on an option, row or cell moves the cursor there; a touch on the one already
// chosen acts like the confirm key. An id of 0 means that nothing was hit.
void UI_Pet::onRelease(int id) {
    if (id == 0) return;
    const auto areaOf = [id](int first, int count) {
        // Gives the place within a run of ids, or -1 outside it: for the cells, 300 to 307 become
        // 0 to 7.
        return id >= first && id < first + count ? id - first : -1;
    };
    if (const int option = areaOf(kFirstOptionArea, static_cast<int>(optionList.size())); option >= 0) {
        if (option == nOptionIndex) {
            act(KEY_ATTACK);
        } else {
            nOptionIndex = static_cast<int16_t>(option);
        }
    } else if (const int row = areaOf(kFirstRowArea, kRowCount); row >= 0) {
        // Worked out before the assignments below, which would otherwise make every touch look
        // like a second one.
        const bool again = memory.nUIStatus == kRowsMode && nOptionIndex == row;
        memory.nUIStatus = kRowsMode;
        nItemIndex = 0;
        nOptionIndex = static_cast<int16_t>(row);
        if (again) act(KEY_ATTACK);
    } else if (const int cell = areaOf(kFirstCellArea, kGridColumns * kGridRows); cell >= 0) {
        // firstOfPage depends on nItemIndex, so the page is read before the cursor moves. Cell 2
        // on the page that starts at 8 is entry 10.
        const int index = firstOfPage() + cell;
        const bool again = memory.nUIStatus == kGridMode && nItemIndex == index;
        memory.nUIStatus = kGridMode;
        nItemIndex = static_cast<int16_t>(index);
        nOptionIndex = 0;
        if (again) act(KEY_ATTACK);
    } else {
        // The other areas stand for keys.
        act(id);
    }
}

void UI_Pet::onKey(int key) {
    act(key);
}

// Keys and touches meet here. In layer 1 directions move the cursor; in layer 0 down enters layer
// 1, the sideways keys change the tab and up does nothing.
void UI_Pet::act(int key) {
    if (const KeyDirection direction = directionOf(key); direction != KeyDirection::kNone) {
        if (memory.nUILayer == 1) {
            stepDirection(key);
        } else if (direction == KeyDirection::kDown) {
            openWorkingLayer();
        } else if (isSideways(key)) {
            // The screen stands beside the menu hub among the tabs.
            InterfaceSwitch(key, SCREEN_TITLE);
        }
        return;
    }
    switch (key) {
        case kRefundArea:
            disp->clearKey();
            // The refund button has a picture and an area in layer 1 only, but the number key can
            // arrive in layer 0 too, hence the test.
            if (memory.nUILayer == 1) askRefund();
            return;
        case KEY_ATTACK:
        case KEY_SOFT_LEFT:
        case KEY_FIRE:
            if (memory.nUILayer == 1) {
                confirm();
            } else {
                openWorkingLayer();
            }
            return;
        case KEY_SOFT_RIGHT:
            disp->clearKey();
            back();
            return;
        default: return;
    }
}

// Without a pet the hero gets a message and stays in layer 0. Otherwise the cursor returns to
// entry 0 and the list is built anew, since back empties it on leaving layer 1.
void UI_Pet::openWorkingLayer() {
    if (!hero().hasPet) {
        alert(getLange(kNoPetWord));
        return;
    }
    disp->playEffect(sfx::kClick);
    restartInfoScroll();
    memory.nUILayer = 1;
    nItemIndex = 0;
    refreshList();
}

// The two belong together: clearing the tick brings back the pause, and clearing the offset puts
// the first line at the top again.
void UI_Pet::restartInfoScroll() {
    nOffsetX = 0;
    nTextTick = 0;
}

// The innermost thing open takes the key: the description scrolls, then the option list moves, and
// only with no pop-up does the cursor travel over the rows and the grid.
void UI_Pet::stepDirection(int key) {
    const KeyDirection direction = directionOf(key);
    const bool vertical = direction == KeyDirection::kUp || direction == KeyDirection::kDown;
    if (nSubStatus == kDescriptionPopUp) {
        const int visible = linesIn(kDescriptionVisible);
        if (vertical && nItemTextLines > visible) {
            nTextTopLine = Vekdisp::runLRUD(nTextTopLine, nItemTextLines - visible + 1, key, kCursorVertical);
        }
        return;
    }
    if (nSubStatus == kOptionPopUp) {
        nOptionIndex = static_cast<int16_t>(
            Vekdisp::runLRUD(nOptionIndex, static_cast<int>(optionList.size()), key, kCursorVertical));
        return;
    }
    restartInfoScroll();
    if (memory.nUIStatus == kGridMode) {
        // Up from the grid's first row leads to the last attribute row; down from that row leads
        // back. Rows mode keeps nItemIndex at 0, so the grid is entered at its first entry.
        if (nItemIndex < kGridColumns && direction == KeyDirection::kUp) {
            memory.nUIStatus = kRowsMode;
            nItemIndex = 0;
            nOptionIndex = kRowCount - 1;
        } else {
            // The rows are counted over the whole list and not over the page, so moving down past
            // the second row brings up the next page.
            nItemIndex = static_cast<int16_t>(
                NextSel(nItemIndex, ceilQuarter(nItemNum), kGridColumns, nItemNum - 1, key));
        }
    } else if (nOptionIndex == kRowCount - 1 && direction == KeyDirection::kDown) {
        memory.nUIStatus = kGridMode;
        nOptionIndex = 0;
    } else {
        nOptionIndex = static_cast<int16_t>(Vekdisp::runLRUD(nOptionIndex, kRowCount, key, kCursorVertical));
    }
}

// Pop-ups come before the cursor's mode, since nUIStatus stays in grid mode beneath them. The
// description has nothing to confirm and is left through back.
void UI_Pet::confirm() {
    if (!hero().hasPet) {
        alert(getLange(kNoPetWord));
        return;
    }
    if (nSubStatus == kOptionPopUp) {
        doSelect(nOptionIndex);
    } else if (nSubStatus == kDescriptionPopUp) {
        return;
    } else if (memory.nUIStatus == kRowsMode) {
        actOnRow();
    } else if (nItemIndex >= 0 && nItemIndex < nItemNum) {
        disp->playEffect(sfx::kClick);
        // The list is built before the pop-up opens, because its height, labels and touch areas
        // are taken from optionList. nOptionIndex is 0 in grid mode, so the first option is the
        // chosen one.
        checkButtonType(nItemIndex);
        nSubStatus = kOptionPopUp;
    }
}

void UI_Pet::actOnRow() {
    if (nOptionIndex == kSummonRow) {
        togglePet();
    } else if (nOptionIndex >= kFirstAttributeRow && nOptionIndex < kRowCount) {
        spendPoint(nOptionIndex);
    }
}

// A pet that comes out is put on the hero's cell, with its pixel position worked out from that
// cell so that the two agree. Sending it to rest leaves its position alone.
void UI_Pet::togglePet() {
    XPlayer& player = hero();
    player.petOut = !player.petOut;
    disp->playEffect(sfx::kClick);
    game->dirtyFlags |= kDirtyDrawList;
    if (!player.petOut || !game->pet) return;
    XObj& pet = *game->pet;
    pet.nByteData[bd_gridX] = player.nByteData[bd_gridX];
    pet.nByteData[bd_gridY] = player.nByteData[bd_gridY];
    const Point at = game->gridToPos(pet.nByteData[bd_gridX], pet.nByteData[bd_gridY]);
    pet.nShortData[sd_x] = static_cast<int16_t>(at.x);
    pet.nShortData[sd_y] = static_cast<int16_t>(at.y);
}

// One point moves from petPoint into an attribute, and petStatPoint records where it went. Row 3
// becomes share 2, VIT. Feeding raises the same attributes without touching that record, so spent
// points stay distinguishable from food.
void UI_Pet::spendPoint(int row) {
    XPlayer& player = hero();
    if (player.petPoint <= 0 || !game->pet) return;
    const auto share = static_cast<size_t>(row - kFirstAttributeRow);
    XObj& pet = *game->pet;
    raise(pet.nShortData[static_cast<size_t>(kRowAttributes[share])], 1);
    if (row == kVitRow) pet.nIntData[id_maxHp] += kHpPerVit;
    ++player.petStatPoint[share];
    --player.petPoint;
    disp->playEffect(sfx::kConfirm);
}

void UI_Pet::askRefund() {
    Dialog& box = Dialog::getInstance();
    // The dialog gets its kind and its owner before the question is put. Nothing is refunded in
    // this method itself.
    box.setDialogInfo(DLG_PET_LAYER, {.owner = this});
    box.ask(getLange(kRefundQuestionWord));
}

// Undoes one level at a time: a pop-up, then layer 1, then the screen. The description closes
// straight to the grid, not to the option list it was opened from.
void UI_Pet::back() {
    if (nSubStatus == kDescriptionPopUp) {
        nSubStatus = kNoPopUp;
    } else if (nSubStatus == kOptionPopUp) {
        nOptionIndex = 0;
        resetButton();
        nSubStatus = kNoPopUp;
    } else if (memory.nUILayer == 1) {
        restartInfoScroll();
        nQuantity = 0;
        nOptionIndex = 0;
        nItemIndex = 0;
        memory.nUILayer = 0;
        memory.nUIStatus = kRowsMode;
        // The list is emptied and the count set to a full grid of 8, so until refreshList runs
        // again the count does not describe real entries. drawGrid copes by stopping at a null
        // entry.
        tempGoods.clear();
        nItemNum = kGridColumns * kGridRows;
    } else {
        closeScreen();
    }
}

void UI_Pet::closeScreen() {
    nItemIndex = 0;
    ExitGameUI();
}

// ---- Drawing ----

void UI_Pet::drawUI(Ovin::Graphics& gfx) {
    const Layout frame = layout();
    for (const int part : kBackdropParts) frame.draw(gfx, part);
    drawFigure(gfx);
    drawRows(gfx);
    drawDerivedLines(gfx);
    drawGrid(gfx);
    drawInfoBox(gfx);
    // The pop-ups come after the info box for the sake of the text as well as the picture: the
    // description's wrapping must be the last of the frame, because stepDirection scrolls by the
    // line count it leaves.
    if (nSubStatus == kOptionPopUp) drawOptionPopUp(gfx);
    if (nSubStatus == kDescriptionPopUp) drawDescriptionPopUp(gfx);
    const Point close = frame.at(kSoftRightAnchor);
    drawButton(gfx, disp->decWidth - close.x, close.y, kSoftClose);
    game->dirtyFlags &= static_cast<uint8_t>(~kDirtyRedraw);
}

void UI_Pet::drawFigure(Ovin::Graphics& gfx) const {
    const XObj* pet = game->pet.get();
    // A pet whose animation table is not there is left out, while its numbers are still drawn.
    if (!pet || !pet->animTable) return;
    const Point at = layout().at(kFigure);
    disp->drawFrame(gfx, pet->animation(kAnimStand), at.x, at.y, game->frameCount() / 2);
}

void UI_Pet::drawDerivedLines(Ovin::Graphics& gfx) const {
    const XObj* pet = game->pet.get();
    if (!pet) return;
    const DerivedLines lines = derivedLines(*pet, hero().nShortData[sd_level]);
    // Sized by kLineIcons, as value, icon and layout part share one index; a new line needs an
    // entry in all three.
    const std::array<std::string, kLineIcons.size()> values{
        std::to_string(lines.level), std::to_string(lines.attack), std::to_string(lines.defence),
        std::to_string(lines.critical) + "%", std::to_string(lines.dodge) + "%"};
    const Layout frame = layout();
    for (size_t i = 0; i < values.size(); ++i) {
        const Point at = frame.at(kFirstLine + static_cast<int>(i));
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kRowsFrame, kLineIcons[i]);
        drawAttribute(gfx, at.x + kLineShift, at.y + 4 - kLineRaise, values[i], kLineFont, false, kGlyphStep);
    }
}

void UI_Pet::drawRows(Ovin::Graphics& gfx) const {
    const Layout frame = layout();
    const XPlayer& player = hero();
    const XObj* pet = game->pet.get();
    const bool working = memory.nUILayer == 1;
    const bool onRows = working && memory.nUIStatus == kRowsMode && nSubStatus == kNoPopUp;
    // Backgrounds, highlight and contents are drawn in separate passes, so a neighbouring row's
    // background cannot cover the highlight, and the highlight lies under the badge and the
    // number.
    for (int row = kFirstAttributeRow; row < kRowCount; ++row) {
        const Point at = frame.at(kFirstAttribute + row - kFirstAttributeRow);
        disp->drawUI(gfx, disp->uiSet2, at.x - 5, at.y - 5, kRowsFrame, kRowBackground);
    }
    if (onRows && nOptionIndex >= kFirstAttributeRow && nOptionIndex < kRowCount) {
        // The part is 18 - 1 + row, so row 3 is highlighted at part 20.
        const Point at = frame.at(kFirstAttribute - kFirstAttributeRow + nOptionIndex);
        disp->drawUI(gfx, disp->uiSet2, at.x - 5, at.y - 5, kRowsFrame, kRowHighlight);
    }
    for (int row = kFirstAttributeRow; row < kRowCount; ++row) {
        const auto share = static_cast<size_t>(row - kFirstAttributeRow);
        const Point at = frame.at(kFirstAttribute + static_cast<int>(share));
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kRowsFrame, kFirstPetBadge + static_cast<int>(share));
        const int value = pet ? pet->nShortData[static_cast<size_t>(kRowAttributes[share])] : 0;
        drawAttribute(gfx, at.x + kAttributeShift, at.y + 4, std::to_string(value), kValueFont, true,
                      kGlyphStep);
    }
    {
        const Ovin::TextSizeScope size(gfx, kSummonTextSize);
        const Point summon = frame.at(kSummonButton);
        // Centred on the button's touch area.
        gfx.drawString(player.petOut ? "休息" : "召唤", summon.x + kSummonWidth / 2, summon.y + 1,
                       player.petOut ? kRestingColour : kWhite, G::TOP | G::HCENTER);
    }
    // One state for all four buttons, by the same condition on petPoint that spendPoint checks.
    const int plus = player.petPoint >= 1 ? kPlusLit : kPlusDimmed;
    for (int row = kFirstAttributeRow; row < kRowCount; ++row) {
        const Point at = frame.at(kSummonButton + row);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kRowsFrame, plus);
    }
    if (working) {
        const Point refund = frame.at(kRefundButton);
        disp->drawUI(gfx, disp->uiSet2, refund.x, refund.y, kRowsFrame, kRefundPlate);
        disp->drawUI(gfx, disp->uiSet2, refund.x, refund.y, kRowsFrame, kRefundCaption);
    }
    const Point points = frame.at(kPetPoints);
    disp->drawUI(gfx, disp->uiSet2, points.x, points.y, kRowsFrame, kPointsLabel);
    disp->drawUI(gfx, disp->uiSet2, points.x, points.y, kRowsFrame, kPointsPlate);
    drawAttribute(gfx, points.x + kPointsShift, points.y + 4, std::to_string(player.petPoint), kValueFont,
                  true, kGlyphStep);
    if (onRows) {
        // Runs 0, 0, 1, 1, 2, 2 over six frames and starts again, which makes the finger nod.
        const int bob = game->frameCount() / 2 % 3;
        // The finger points from the right of the plus buttons, and of the summon button's whole width.
        const Point at =
            frame.at(kSummonButton + nOptionIndex) + Point{nOptionIndex == kSummonRow ? kSummonWidth : 0, 0};
        disp->drawUI(gfx, disp->uiSet2, at.x + 6 + bob, at.y + 6 + bob, kFingerFrame, kFingerPart);
    }
}

void UI_Pet::drawGrid(Ovin::Graphics& gfx) const {
    const Layout frame = layout();
    const Point topLeft = frame.at(kGridTopLeft);
    const Point bottomRight = frame.at(kGridBottomRight);
    // The room left over beside the cells is halved to centre them. For a box from x = 100 to 276,
    // 176 - 16 - 105 leaves 55, half is 27, and the first cell starts at 131.
    const int x0 = topLeft.x + 4 + (bottomRight.x - topLeft.x - 16 - kCellSide * (kGridColumns - 1)) / 2;
    // Uses the full two rows even when one is shown, so the first row stays put as the list grows
    // or shrinks.
    const int y0 = topLeft.y + (bottomRight.y - topLeft.y - 16 - kCellSide * (kGridRows - 1)) / 2;
    const bool cursor = memory.nUILayer == 1 && memory.nUIStatus == kGridMode;
    const int first = firstOfPage();
    for (int cell = 0; cell < kGridColumns * gridRowsShown() && first + cell < nItemNum; ++cell) {
        const ItemRecord* item = entryAt(first + cell);
        if (!item) break;
        const int x = x0 + cell % kGridColumns * kCellSide;
        const int y = y0 + cell / kGridColumns * kCellSide;
        disp->drawUI(gfx, disp->uiSet4, x + 2, y + 8, kPetFrame, kCell);
        disp->drawUI(gfx, disp->uiSet2, x - 5, y + 1, kIconFrame, item->it_icon);
        const std::string count = std::to_string(item->it_count);
        disp->drawString(gfx, countStart(x, item->it_count), y + 7, count, kCountFont, kCountStep);
        if (cursor && first + cell == nItemIndex)
            disp->drawUI(gfx, disp->uiSet4, x + 2, y + 8, kPetFrame, kCellCursor);
    }
}

void UI_Pet::drawInfoBox(Ovin::Graphics& gfx) {
    const Layout frame = layout();
    const Point topLeft = frame.at(kInfoTopLeft);
    const Point bottomRight = frame.at(kInfoBottomRight);
    disp->drawFrame(gfx, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                    kBoxStyle);
    if (memory.nUILayer != 1 || memory.nUIStatus != kGridMode || !selectedItem()) return;
    const Ovin::TextSizeScope size(gfx, kTextSize);
    const int lineHeight = disp->fontSize;
    gfx.drawString(getItemName(nItemIndex), (topLeft.x + bottomRight.x) / 2, topLeft.y + 5, kNameColour,
                   G::TOP | G::HCENTER);
    // Wrapped anew for each drawing, so the text follows the cursor with no stored copy to keep up
    // to date.
    wrapText(getItemInfo(nItemIndex), bottomRight.x - topLeft.x - 30);
    // A line shows while it lies wholly below the name and inside the box.
    const int firstTop = topLeft.y + 5 + lineHeight + kNameGap;
    for (int i = 0; i < nItemTextLines; ++i) {
        const int y = firstTop + i * lineHeight - nOffsetX;
        // With firstTop at 131 and lines of 20, one pixel of glide puts the first line at 130 and
        // hides it, while the second shows at 150.
        if (y < firstTop || y + lineHeight > bottomRight.y) continue;
        Vekdisp::drawDString(gfx, strItemText[static_cast<size_t>(i)], topLeft.x + 16, y, kWhite, kShadow,
                             G::TOP | G::LEFT);
    }
    // A single line has nothing to glide to, and under a pop-up the text stands still.
    if (nItemTextLines < 2 || nSubStatus != kNoPopUp) return;
    nTextTick = static_cast<int16_t>(nTextTick + kTickStep);
    // With lines of 20 pixels the tick waits at 7 and 14, glides a pixel at each step from 21 to
    // 154, and is cleared at 161. Those 20 steps move the text up by exactly one line before the
    // next pause.
    if (nTextTick > lineHeight) {
        if (nTextTick > kWaitLines * lineHeight) {
            nTextTick = 0;
        } else {
            ++nOffsetX;
        }
    }
    // Five lines of 20 pixels glide until the offset passes 80, when the last line has reached the
    // top, and then start over.
    if (nOffsetX > (nItemTextLines - 1) * lineHeight) restartInfoScroll();
}

void UI_Pet::drawOptionPopUp(Ovin::Graphics& gfx) const {
    const int centreX = disp->decWidth / 2;
    const int centreY = disp->decHeight / 2;
    const int options = static_cast<int>(optionList.size());
    const int height = kOptionDrawnStep * options + kOptionDrawnStep;
    const int top = centreY - height / 2;
    // The panel is a picture, which hides what lies under it, as a box of border pieces would not.
    layout().draw(gfx, kOptionPanel);
    const int half = height / 2;
    // The picture's point is the middle of its touch area: with two options it lies 25 below the
    // centre, and the area runs from 5 to 45.
    disp->drawUI(gfx, disp->uiSet4, centreX - 60, centreY + half - 20, kPetFrame, kSmallConfirm);
    disp->drawUI(gfx, disp->uiSet4, centreX + 60, centreY + half - 20, kPetFrame, kSmallBack);
    for (int j = 0; j < options; ++j) {
        disp->drawUI(gfx, disp->uiSet2, centreX, top + kOptionTop + kOptionDrawnStep * j, kOptionLabelFrame,
                     optionList[static_cast<size_t>(j)]);
    }
    if (memory.nUILayer == 1) {
        const int bob = game->frameCount() / 2 % 3;
        disp->drawUI(gfx, disp->uiSet2, centreX + 6 + bob + 1,
                     top + kOptionTop + kOptionDrawnStep * nOptionIndex + 3 + bob + 1, kFingerFrame,
                     kFingerPart);
    }
}

void UI_Pet::drawDescriptionPopUp(Ovin::Graphics& gfx) {
    const int centreX = disp->decWidth / 2;
    const int centreY = disp->decHeight / 2;
    layout().draw(gfx, kDescriptionPanel);
    const Ovin::TextSizeScope size(gfx, kTextSize);
    // Replaces the info box's lines from earlier in the same frame with the name and description
    // at the pop-up's width.
    wrapText(getItemName(nItemIndex) + ": \n" + getItemInfo(nItemIndex), kDescriptionWrap);
    // The top line is held within the text just wrapped, as it was set against the count of an
    // earlier frame.
    Dialog::drawMessage(gfx, centreX - 115, centreY - 120, kDescriptionVisible, strItemText,
                        {.firstLine = std::clamp(nTextTopLine, 0, nItemTextLines), .colour = kWhite});
    if (nTextTopLine > 0)
        disp->drawUI(gfx, disp->uiSet4, centreX - 15, centreY + kDescriptionArrowsDown, kPetFrame, kScrollUp);
    if (nTextTopLine + linesIn(kDescriptionMore) < nItemTextLines)
        disp->drawUI(gfx, disp->uiSet4, centreX + 5, centreY + kDescriptionArrowsDown, kPetFrame,
                     kScrollDown);
    disp->drawUI(gfx, disp->uiSet4, centreX + 100, centreY + 105, kPetFrame, kSmallBack);
}
