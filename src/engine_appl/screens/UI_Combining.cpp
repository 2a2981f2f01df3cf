// The forge screen's input, and the way it leads a tap of a forge button to the forge rules.
#include "engine_appl/screens/UI_Combining.h"

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/items/ItemTexts.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/screens/MenuTab.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

/// The forge's layout is the menu frame of its screen id.
constexpr int kForgeFrame = SCREEN_COMBINING;
// Parts of the forge frame. The eight cells take consecutive parts, 57 to 64, so a cell's part is
// 57 + cell.
enum Part : int {
    kPreviousCategoryPart = 21,
    kNextCategoryPart = 22,
    kFirstCellPart = 57,
    kPreviousPagePart = 66,
    kNextPagePart = 67,
    kGoldButtonPart = 68,
    kDiamondButtonPart = 69,
};
/// The forge's tab row lies on parts 2 to 9 of its own frame.
constexpr int kFirstTabPart = 2;

// Touch areas, from the position of their part.
constexpr int kArrowWidth = 46;
constexpr int kArrowHeight = 30;
constexpr int kArrowReach = 15;  ///< "Previous" reaches left of its arrow, "next" right.
constexpr int kCellSide = 48;
constexpr int kButtonWidth = 156;
constexpr int kButtonHeight = 80;

/// The texts line that says a stack is full.
constexpr int kStackFullLine = 40;
constexpr const char* kStackFull = "物品上限";
constexpr const char* kBagFull = "包裹已满";

/// The tutorial's steps: change the category, pick the first recipe of the hero's class, forge, leave.
enum TutorialStep : int { kStepCategory = 1, kStepCell = 2, kStepForge = 3, kStepLeave = 4 };
constexpr int kGuideOver = -1;

// Shifts the area by reach without widening it: with the part at x 100 and reach -15 it is laid
// about x 85, still 46 wide.
Rect arrowArea(const Layout& layout, int part, int reach) {
    const Point at = layout.at(part);
    return Rect::around({at.x + reach, at.y}, kArrowWidth, kArrowHeight);
}

// Rounds up to whole pages: 8 entries give 1, 9 give (9 - 1) / 8 + 1 = 2. An empty list still
// counts as one page, which keeps the upper bound in changePage from falling below 0.
int pagesOf(int entries) {
    return entries <= 0 ? 1 : (entries - 1) / UI_Combining::kCellsPerPage + 1;
}

}  // namespace

UI_Combining::UI_Combining(Games* games) : GameUI(games) {
    nCategory = 0;
    nItemIndex = 0;
    getItemDetail();
    updatePlayerProperty();
    refreshComparison();
}

UI_Combining::~UI_Combining() {
    platform::log("~~UI_Combining()");
}

// Multiplies before dividing, so that a whole-number division does not lose the fraction: 50 of
// 200 gives 50 * 130 / 200 = 32. Without a hero or a positive need the bar is empty.
int UI_Combining::expBarWidth() const {
    const XPlayer* player = game->player.get();
    return player && player->combineExpNeed > 0 ? player->combineExp * kExpBarWidth / player->combineExpNeed
                                                : 0;
}

int UI_Combining::selectedRecipe() const {
    return isItemExists() ? combineIds[static_cast<size_t>(nItemIndex)] : -1;
}

// The selection can rest on an empty cell: with 10 recipes, cell 5 of page 1, counted from 0, is
// index 13, beyond the list.
bool UI_Combining::isItemExists() const {
    return nItemIndex >= 0 && nItemIndex < getTotalGoods();
}

bool UI_Combining::isItemEquipable() const {
    const ItemRecord* entry = entryAt(nItemIndex);
    return entry && entry->isEquipment() && OccupationLimit(entry->it_id) && LevelLimit(entry->it_id);
}

// combineLevel runs one below forgeLevel: a stored 2 meets a recipe that asks for 3.
bool UI_Combining::isCombineLevelSatisfied() const {
    return game->combineLevel + 1 >= combineInfo.forgeLevel;
}

bool UI_Combining::isSatisfyLevelRequirement() const {
    const ItemRecord* entry = entryAt(nItemIndex);
    return entry && LevelLimit(entry->it_id);
}

// Qualities 2 to 6 map to marks 0 to 4; anything outside, such as 1 or 7, gives an empty string.
std::string UI_Combining::getStringByColor(int quality) {
    constexpr std::array<const char*, 5> kMarks{"(精良)", "(优秀)", "(史诗)", "(传说)", "(神话)"};
    constexpr int kFirstMarked = 2;
    const int index = quality - kFirstMarked;
    return index >= 0 && index < static_cast<int>(kMarks.size()) ? kMarks[static_cast<size_t>(index)] : "";
}

// ---- The keypad menu ----

int UI_Combining::checkButtonType(int index) {
    resetButton();
    if (memory.nUIStatus == kRecipePage && index >= 0 && index < getTotalGoods()) {
        optionFlags[OPTION_COMBINE] = true;
        optionFlags[OPTION_DESCRIBE] = true;
    }
    return buildOptionList();
}

void UI_Combining::doSelect(int pos) {
    if (!hasIndex(optionList, pos) || optionList[static_cast<size_t>(pos)] != OPTION_DESCRIBE) return;
    nSubStatus = kDescriptionPanel;
    nOptionIndex = 0;
    resetButton();
}

void UI_Combining::resetCombineButtons() {
    if (heldId() == kGoldButton || heldId() == kDiamondButton) swallowRelease();
}

void UI_Combining::resetButtonColor() {
    if (heldId() == KEY_UI_RETURN || MenuTab::isTab(heldId())) swallowRelease();
}

// ---- Selection ----

void UI_Combining::getItemDetail() {
    // The list must be loaded first, since the page count and the entry below come from it.
    getSetTempGoods(TEMP_GOODS_COMBINE, nCurCategory);
    nPageTotal = pagesOf(getTotalGoods());
    nItemIndex = static_cast<int16_t>(nSelectCell + nCurPage * kCellsPerPage);
    // Cleared before the lookup result is tested, so an empty cell does not keep the last recipe's
    // name, text and prices.
    itemName.clear();
    detail.clear();
    combineInfo = {};
    const ItemRecord* entry = entryAt(nItemIndex);
    if (!entry) return;
    itemName = itemBaseName(*entry);
    detail = itemDescription(*entry);
    if (const std::string lines = getItemProperty(*entry); !lines.empty()) detail += "\n" + lines;
    if (entry->isEquipment() && checkHole(entry->it_id) >= 1) {
        detail += "\n" + std::to_string(checkHole(entry->it_id)) + "孔";
    }
    combineInfo = GetCombineInfo(combineIds[static_cast<size_t>(nItemIndex)]);
}

void UI_Combining::changeCategory(int step) {
    // Wraps both ways; adding the count keeps the dividend from going negative: from category 0,
    // step -1 gives (0 - 1 + 6) % 6 = 5.
    nCurCategory = static_cast<int8_t>((nCurCategory + step + kForgeCategoryCount) % kForgeCategoryCount);
    nCurPage = 0;
    getItemDetail();
    refreshComparison();
}

void UI_Combining::changePage(int step) {
    // Pages stop at both ends instead of wrapping, and the selected cell stays, so it may be empty
    // on a short last page.
    nCurPage = std::clamp(nCurPage + step, 0, nPageTotal - 1);
    getItemDetail();
    refreshComparison();
}

// getItemDetail must run first, as it sets the nItemIndex that is compared with the previous tap.
// The test is by list index, not by cell: cell 2 is index 2 on page 0 but 10 on page 1, so tapping
// it once on each opens nothing. lastSelectIndex is updated last, or the first tap would already
// count as a repeat.
void UI_Combining::selectCell(int cell, bool mayOpenInfo) {
    nSelectCell = cell;
    getItemDetail();
    if (mayOpenInfo && !isItemInfoLayerShown && nItemIndex == lastSelectIndex && isItemExists() &&
        isCombineLevelSatisfied()) {
        openItemInfo();
    }
    refreshComparison();
    lastSelectIndex = nItemIndex;
}

void UI_Combining::refreshComparison() {
    const ItemRecord* entry = entryAt(nItemIndex);
    if (entry && isItemEquipable() && isCombineLevelSatisfied()) {
        compareItem(*entry);
    } else {
        // Without the reset the previous recipe's differences would stay in the panel.
        resetCompareProperty();
    }
}

void UI_Combining::openItemInfo() {
    isItemInfoLayerShown = true;
}

void UI_Combining::closeItemInfo() {
    disp->playEffect(sfx::kClick);
    isItemInfoLayerShown = false;
}

// ---- Input ----

void UI_Combining::setTouchAreaOfButtons() {
    const Layout layout = menuLayout(kForgeFrame);
    MenuTab(layout, kFirstTabPart, SCREEN_COMBINING).addAreas();
    addReturnArea();
    addTouchArea(kPreviousCategory, arrowArea(layout, kPreviousCategoryPart, -kArrowReach));
    addTouchArea(kNextCategory, arrowArea(layout, kNextCategoryPart, kArrowReach));
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        addTouchArea(kFirstCell + cell, layout.around(kFirstCellPart + cell, kCellSide, kCellSide));
    }
    addTouchArea(kPreviousPage, arrowArea(layout, kPreviousPagePart, -kArrowReach));
    addTouchArea(kNextPage, arrowArea(layout, kNextPagePart, kArrowReach));
    addTouchArea(kGoldButton, layout.around(kGoldButtonPart, kButtonWidth, kButtonHeight));
    addTouchArea(kDiamondButton, layout.around(kDiamondButtonPart, kButtonWidth, kButtonHeight));
}

// Arrows and cells act as soon as the finger lands, while the forge buttons wait for onRelease.
// During the tutorial a press does nothing, and tutorialRelease does the work.
void UI_Combining::onPress(int id) {
    if (tutorialRunning()) return;
    if (isItemInfoLayerShown) {
        // Any touch closes the pop-up, and does nothing else.
        closeItemInfo();
        swallowRelease();
        return;
    }
    switch (id) {
        case kPreviousCategory:
        case kNextCategory:
            disp->playEffect(sfx::kClick);
            changeCategory(id == kNextCategory ? 1 : -1);
            break;
        case kPreviousPage:
        case kNextPage:
            disp->playEffect(sfx::kClick);
            changePage(id == kNextPage ? 1 : -1);
            break;
        default:
            if (id >= kFirstCell && id <= kLastCell) selectCell(id - kFirstCell, true);
            break;
    }
}

void UI_Combining::onRelease(int id) {
    if (tutorialRunning()) {
        tutorialRelease(id);
        return;
    }
    if (id != kGoldButton && id != kDiamondButton) {
        GameUI::onRelease(id);
        return;
    }
    if (!isItemExists()) {
        disp->playEffect(sfx::kClick);
        return;
    }
    disp->playEffect(sfx::kConfirm);
    forge(id == kGoldButton ? 0 : 1);
}

void UI_Combining::onKey(int key) {
    if (tutorialRunning()) return;
    if (key == KEY_SOFT_RIGHT && game->player) {
        hero().combineHint = {};
        nItemIndex = 0;
        nCategory = 0;
    }
    GameUI::onKey(key);
}

// petGuide locks the screen as well: while it is set and combineGuide.step lies outside 1 to 4,
// tutorialRelease ignores every touch.
bool UI_Combining::tutorialRunning() const {
    const XPlayer* player = game->player.get();
    return player && (player->combineGuide.shown || player->petGuide);
}

// In each step a wrong id returns and leaves the step as it is; the right one breaks out to the
// increment at the end, except in the last step, which ends the guide.
void UI_Combining::tutorialRelease(int id) {
    XPlayer& player = hero();
    GuideRecord& guide = player.combineGuide;
    const int cellOfClass = kFirstCell + (game->heroClass == 0 ? 0 : 1);
    switch (guide.step) {
        case kStepCategory:
            if (id != kNextCategory) return;
            disp->playEffect(sfx::kClick);
            changeCategory(1);
            break;
        case kStepCell:
            if (id != cellOfClass) return;
            // false keeps the pop-up shut; onPress returns early during the tutorial, so no press
            // could close it.
            selectCell(id - kFirstCell, false);
            break;
        case kStepForge:
            if (id != kDiamondButton) return;
            if (!isItemExists()) {
                disp->playEffect(sfx::kClick);
                break;
            }
            // The tutorial's forge is free and needs no materials, but a result with no room is refused; the
            // guide goes on either way, so that the player can leave it.
            if (const ForgeCheck check = checkForge(selectedRecipe());
                check == ForgeCheck::Ready || check == ForgeCheck::MissingMaterials) {
                disp->playEffect(sfx::kConfirm);
                forgeAndReport(selectedRecipe(), 1, combineInfo.diamondChance);
            } else {
                disp->playEffect(sfx::kClick);
                alertNoRoom(check);
            }
            break;
        case kStepLeave:
            if (id != KEY_UI_RETURN) return;
            guide = {.shown = false, .step = kGuideOver};
            player.guideMenuOpened = true;
            ExitGameUI();
            // Returns past the increment below, which would turn kGuideOver from -1 into 0.
            return;
        default: return;
    }
    ++guide.step;
    player.guideMenuOpened = true;
}

// ---- Forging ----

void UI_Combining::forge(int currency) {
    if (!game->player || !isItemExists() || !isCombineLevelSatisfied() || nSubStatus != 0) return;
    // Room and materials are checked before billing, so a forge refused here costs nothing.
    if (!combine()) return;
    const int price = currency == 0 ? combineInfo.goldPrice : combineInfo.diamondPrice;
    // The call with false decides whether to go on; the one with true follows only once it has
    // succeeded.
    if (!game->DoBilling(currency, BILL_COMBINE, false, price)) {
        alertShortage(currency);
        return;
    }
    game->DoBilling(currency, BILL_COMBINE, true, price);
    hammerState = {.frame = 0, .tick = 0, .repeats = 5};
    forgeAndReport(selectedRecipe(), currency,
                   currency == 0 ? combineInfo.goldChance : combineInfo.diamondChance);
}

bool UI_Combining::combine() {
    const int recipe = selectedRecipe();
    switch (const ForgeCheck check = checkForge(recipe)) {
        case ForgeCheck::Ready: return true;
        case ForgeCheck::StackFull:
        case ForgeCheck::BagFull: alertNoRoom(check); return false;
        case ForgeCheck::MissingMaterials: offerForDiamonds(recipe); return false;
    }
    return false;
}

// Anything other than BagFull is reported as a full stack, so callers pass only BagFull or
// StackFull. The built-in text stands in when the texts line is empty.
void UI_Combining::alertNoRoom(ForgeCheck check) {
    if (check == ForgeCheck::BagFull) {
        alert(kBagFull);
        return;
    }
    const std::string& full = game->text(kStackFullLine);
    alert(full.empty() ? kStackFull : full);
}

void UI_Combining::offerForDiamonds(int recipe) {
    const int price = offerPrice(recipe);
    if (price <= 0) return;
    combineInfo = GetCombineInfo(recipe);
    Dialog& box = Dialog::getInstance();
    // The numbers go by position, so their order must match what handles DLG_COMBINE_BUY. The
    // fourth is double the recipe's experience: 10 becomes 20.
    box.setDialogInfo(
        DLG_COMBINE_BUY,
        {.owner = this, .ints = {price, nCurCategory, nItemIndex, 2 * combineInfo.experience, recipe}});
    box.ask("材料不足，消耗" + std::to_string(price) + "钻石直接合成", DIALOG_STYLE_BOX);
}

// Forging can change what the screen shows, so the list, the hero's values and the comparison are
// read again before the message. recipe and rate are copies, which lets getItemDetail overwrite
// combineInfo.
void UI_Combining::forgeAndReport(int recipe, int currency, int rate) {
    const ForgeReport report = MadeArming(recipe, currency == 1, rate);
    getItemDetail();
    updatePlayerProperty();
    refreshComparison();
    alert(report.message);
}
