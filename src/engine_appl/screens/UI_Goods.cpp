// The inventory: selection, equipping, selling, input and drawing.
#include "engine_appl/screens/UI_Goods.h"

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/items/ItemTexts.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"

namespace {

// Frame 1 of the menu set, the screen's own.
constexpr int kFirstTabPart = 30;
// Inclusive: the tabs take parts 30 to 30 + kMenuTabCount - 1.
constexpr int kLastTabPart = kFirstTabPart + kMenuTabCount - 1;
constexpr int kFirstBackPart = 45;  ///< Parts from here to the slots lie over the tabs.
constexpr int kFirstSlotPart = 56;
constexpr int kPortraitPart = 62;
constexpr int kPursePart = 63;
// One past the purse: its six parts are 63 to 68.
constexpr int kPurseEnd = kPursePart + 6;
constexpr int kLastPart = 74;
constexpr int kSlotCount = 6;
constexpr int kSlotSide = 70;

// Frame 14: the bag's cells, the page number and the page arrows.
constexpr int kBagFrame = 14;
constexpr int kPageNumberPart = 10;
constexpr int kPreviousPart = 11;
constexpr int kNextPart = 12;
constexpr int kCellSide = 48;
constexpr int kArrowWidth = 66;
constexpr int kArrowHeight = 24;
// The two arrow areas mirror each other: of the width of 66, the previous arrow has 50 to the left
// of its part and 16 to the right, the next arrow 16 and 50.
constexpr int kPreviousLeft = 50;
constexpr int kNextLeft = 16;
constexpr int kArrowHeldTint = 0xFFFF00;
constexpr int kPageNumberSize = 22;

// Frame 15: the five buttons, their labels, and the two enhance prices.
constexpr int kButtonFrame = 15;
constexpr int kButtonCount = 5;
// Label and button run in parallel: button 2 has its label in part 7.
constexpr int kFirstLabelPart = 5;
/// The marks beside the prices and the hint, which the screen draws as they are.
constexpr int kFirstButtonExtraPart = 12;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 60;

// Frame 31: the portraits by hero class. Frame 26: the enhance badge and its digits.
constexpr int kPortraitFrame = 31;
constexpr int kBadgeFrame = 26;
constexpr int kBadgePart = 10;
constexpr int kBadgeStep = 12;
constexpr Point kBadgeOffset{2, -25};
constexpr Point kBadgeDigitsOffset{14, -25};
// For levels of two digits, badge and digits both move left by 12, one digit step, which makes
// room for the second digit.
constexpr Point kWideBadgeOffset{-10, -25};
constexpr Point kWideBadgeDigitsOffset{2, -25};

// UI set 2: the slot mark, the cell mark and the goods bag's icon. UI set 1: the socket marks.
constexpr int kMarksFrame2 = 5;
constexpr int kSlotMarkPart = 6;
constexpr int kCellMarkPart = 7;
// Chosen by the number of affixes: 0 to 4 give parts 8 to 12.
constexpr int kFirstCellFramePart = 8;
constexpr int kCellFrameCount = 5;
constexpr int kSocketMarksFrame = 4;
constexpr int kEmptySocketPart = 12;
// The socket's number is added to either part, so empty sockets 0 to 2 use parts 12 to 14 and
// filled ones 15 to 17. A fourth empty socket would run into the filled marks.
constexpr int kFilledSocketPart = 15;
constexpr int kSocketMarksBelow = 20;
constexpr int kIconFrame = 9;

// The chosen cell's spark runs round its square.
constexpr const char* kChosenSpark = "testitemchosen.plist";
constexpr float kSparkLegSeconds = 0.4f;
constexpr int kSparkSquare = 54;

/// What the player is told.
constexpr const char* str_cannotWear = "当前职业无法装备该装备";
constexpr const char* str_levelTooLow = "等级不够不可装备";
constexpr const char* str_classCannotUse = "当前职业不能使用这件装备";
constexpr const char* str_sellQuestion = "是否出售该物品？共可获得金币";
constexpr const char* str_socketLabel = "孔";
constexpr const char* str_refineTop = "精炼等级已经最高";
constexpr int kRefineTop = 9;

// The steps run in this order, and guidedRelease moves from one to the next by adding 1, so the
// values must stay consecutive.
enum GuideStep { kGuideSlot = 1, kGuideCell = 2, kGuideEquip = 3, kGuideReturn = 4 };
constexpr int kGuideSlotId = UI_Goods::kFirstSlotId + 2;

// The end is exclusive: with first 10 and count 3, ids 10, 11 and 12 match and 13 does not.
bool isId(int id, int first, int count) {
    return id >= first && id < first + count;
}

// Item types count from 1 where slots count from 0, so the last equipment type equals the slot
// count and the upper bound is inclusive.
bool isEquipmentType(int type) {
    return type >= ITEM_SLOT_WEAPON && type <= kEquipSlotCount;
}

}  // namespace

// ---- Life ----

UI_Goods::UI_Goods(Games* games) : GameUI(games) {
    memory.nUILayer = 1;
    // The list comes first, because the details below are looked up in it.
    listView(0);
    getItemDetail();
    updatePlayerProperty();
}

// The spark lives in the hero overlay and not in the screen, so it would stay on view if it
// weren't removed here.
UI_Goods::~UI_Goods() {
    Ovin::emptyContainer(TAG_HERO_OVERLAY, TAG_CHOSEN_EFFECT);
}

// Refills tempGoods for a view and then counts it; the page total is worked out from that count,
// so it comes last. bagPage is left as it is: a caller whose list may have shrunk has to bring it
// back into range.
void UI_Goods::listView(int view) {
    getSetTempGoods(TEMP_GOODS_BAG, view);
    itemCount = getTotalGoods();
    getItemTotalPage();
}

int UI_Goods::getItemTotalPage() {
    // An empty list still has one page, a list of exactly kCellsPerPage goods has one, and one
    // item more makes two. The total is therefore at least 1, which keeps bagPageTotal - 1 a valid
    // page.
    bagPageTotal = std::max(itemCount - 1, 0) / kCellsPerPage + 1;
    return bagPageTotal;
}

// ---- The selection ----

std::optional<ItemRecord> UI_Goods::selectedRecord() const {
    // Gives a copy of the item behind the selection, or nothing for an empty cell or slot. The
    // slot that stands for the goods bag holds no worn item.
    switch (nSelectArea) {
        case kAreaSlot:
            if (currentItemType >= kBagViewGoods) return std::nullopt;
            return wornItem(currentItemType);
        case kAreaBag:
            if (const ItemRecord* entry = entryAt(currentBagSelection)) return *entry;
            return std::nullopt;
        case kAreaSockets: {
            // While the socket panel is open, the item is the one chosen before it, so the area
            // that was left decides where to look.
            const Area from = nPrevSelectArea;
            if (from == kAreaSlot)
                return currentItemType < kBagViewGoods ? wornItem(currentItemType) : std::nullopt;
            if (const ItemRecord* entry = entryAt(currentBagSelection)) return *entry;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Tells whether the current area has something selected. It must be asked before code that uses
// the entry without a test of its own.
bool UI_Goods::isItemExists() const {
    switch (nSelectArea) {
        case kAreaSlot: return currentItemType < kBagViewGoods && wornItem(currentItemType).has_value();
        case kAreaBag: return entryAt(currentBagSelection) != nullptr;
        // Here the selection is a gem of the hero's list, whereas selectedRecord answers with the
        // item whose sockets are open.
        case kAreaSockets: {
            const auto& gems = hero().gemList;
            return hasIndex(gems, currentMaterial) && gems[static_cast<size_t>(currentMaterial)].count > 0;
        }
    }
    return false;
}

// For a bag item the class is checked but the level isn't, so a true result doesn't promise that
// equipping will work; equipSelected tests the level itself. A worn item counts as well.
bool UI_Goods::isItemEquipable() const {
    if (nSelectArea == kAreaBag) {
        const ItemRecord* entry = entryAt(currentBagSelection);
        return entry && entry->isEquipment() && entry->it_type >= ITEM_SLOT_WEAPON &&
               entry->it_type <= kBagViewGoods && OccupationLimit(entry->it_id);
    }
    return nSelectArea == kAreaSlot && isItemExists() && currentItemType < kBagViewGoods;
}

// The range is given in item types, counted from 1. A worn item is judged by its slot, counted
// from 0, so type 1 matches slot 0.
bool UI_Goods::isItemTheseType(int first, int last) const {
    if (!isItemExists()) return false;
    if (nSelectArea == kAreaBag) {
        // The entry can be used without a test, as isItemExists has just found it.
        const int type = entryAt(currentBagSelection)->it_type;
        return type >= first && type <= last;
    }
    return nSelectArea == kAreaSlot && currentItemType >= first - 1 && currentItemType <= last - 1;
}

// The number is only tested for being positive; it does not pick an item. For the bag, the first
// entry speaks for the whole list.
bool UI_Goods::isItemSlot(int n) const {
    if (n <= 0) return false;
    if (nSelectArea == kAreaSlot) return true;
    return !tempGoods.empty() && tempGoods.front().it_type < kSlotCount;
}

// The index means a place in the listed goods when fromBag is set, and an equipment slot
// otherwise. An empty place gives an empty string.
std::string UI_Goods::getItemName(int index, bool fromBag) const {
    if (fromBag) {
        const ItemRecord* entry = entryAt(index);
        return entry ? itemFullName(*entry) : std::string{};
    }
    const std::optional<ItemRecord> worn = wornItem(index);
    return worn ? itemFullName(*worn) : std::string{};
}

std::string UI_Goods::getItemInfo(int index, bool fromBag) const {
    if (fromBag) {
        const ItemRecord* entry = entryAt(index);
        return entry ? itemInfo(*entry) : std::string{};
    }
    const std::optional<ItemRecord> worn = wornItem(index);
    return worn ? itemInfo(*worn) : std::string{};
}

// Builds the texts, socket count and enhance cost of the selection once, so that drawing only
// reads them. It has to be called again after each change of the selection or the item.
void UI_Goods::getItemDetail() {
    // The socket panel keeps the texts of the item that it was opened for.
    if (nSelectArea == kAreaSockets) return;
    const std::optional<ItemRecord> record = isItemExists() ? selectedRecord() : std::nullopt;
    if (!record) {
        // The numbers are cleared but the old texts remain in selectedItem; fillCard looks for the
        // item first and so doesn't show them for an empty selection.
        enhanceGoldUnit = 0;
        enhanceDiamondCost = 0;
        holeNum = 0;
        return;
    }
    const ItemRecord& item = *record;
    std::string detail;
    for (const int16_t affix : item.it_affixId) {
        if (affix > 0) detail += getAffixName(affix);
    }
    const bool fromBag = nSelectArea == kAreaBag;
    const int index = fromBag ? currentBagSelection : currentItemType;
    // This holds the number of affixes; fillCard turns it into a colour.
    selectedItem.detailColor = getAffixNum(item);
    selectedItem.itemName = getItemName(index, fromBag);
    detail += "\n" + getItemInfo(index, fromBag) + "\n";
    detail += getItemProperty(item);
    holeNum = item.isEquipment() ? checkHole(item.it_id) : 0;
    // A worn item is equipment by its place; a bag list is judged by its first entry.
    const bool equipmentView = !fromBag || (!tempGoods.empty() && tempGoods.front().it_type <= kBagViewGoods);
    if (holeNum > 0 && equipmentView) {
        // One line for each socket, numbered from 1. With two sockets and only the second filled,
        // the first line reads str_null and the second the gem's text. The socket count must not
        // exceed the size of it_gem.
        for (int i = 0; i < holeNum; ++i) {
            const int gem = item.it_gem[static_cast<size_t>(i)];
            const std::string gemText = gem <= 0 ? std::string(str_null) : gemTexts(gem).info;
            detail +=
                (i == 0 ? "" : "\n") + std::string(str_socketLabel) + std::to_string(i + 1) + ":" + gemText;
        }
    }
    selectedItem.detail = detail;
    getEnhanceCost();
}

// A worn item passes isItemEquipable too, so the bag selection is tested as well: tapSlot sets it
// to -1, and then the comparison is cleared.
void UI_Goods::refreshComparison() {
    if (isItemEquipable() && currentBagSelection >= 0 && entryAt(currentBagSelection)) {
        compareItem(*entryAt(currentBagSelection));
    } else {
        resetCompareProperty();
    }
}

// Works out which options an item offers. The index is a place in the listed goods when nUIStatus
// is 1, and an equipment slot otherwise.
int UI_Goods::checkButtonType(int index) {
    // The code below only switches flags on, so those of the previous item must go first.
    resetButton();
    if (memory.nUIStatus == 1) {
        const ItemRecord* entry = entryAt(index);
        if (!entry) return buildOptionList();
        optionFlags[OPTION_DESCRIBE] = true;
        optionFlags[OPTION_DISCARD] = true;
        const int type = entry->it_type;
        if (type == ITEM_HP_POTION || type == ITEM_MP_POTION || type == ITEM_GIFT_BOX)
            optionFlags[OPTION_USE] = true;
        if (entry->isEquipment() && type < ITEM_HP_POTION) {
            optionFlags[OPTION_EQUIP] = true;
            optionFlags[OPTION_INLAY] = checkHole(entry->it_id) > 0;
            optionFlags[OPTION_ENCHANT] = type == ITEM_SLOT_WEAPON;
        }
    } else if (const std::optional<ItemRecord> worn = wornItem(index)) {
        optionFlags[OPTION_DESCRIBE] = true;
        optionFlags[OPTION_INLAY] = checkHole(worn->it_id) > 0;
        // Slot 0 holds the weapon, so this matches the weapon test for bag items above.
        optionFlags[OPTION_ENCHANT] = index == 0;
    }
    return buildOptionList();
}

// ---- Equipping, using and selling ----

void UI_Goods::doSelect(ItemOption option) {
    switch (option) {
        case OPTION_EQUIP: equipSelected(); break;
        case OPTION_USE:
            if (const ItemRecord* entry = entryAt(currentBagSelection); entry && !entry->isEquipment()) {
                // A copy, because deleting the item and listing the goods anew change what the
                // entry points to.
                const ItemRecord used = *entry;
                // The item is removed only if usedItem reports that it was used.
                if (hero().usedItem(used.it_id)) deleteItem(used, -1);
                listView(currentItemType);
            }
            break;
        case OPTION_REFINE: {
            const std::optional<ItemRecord> item = selectedRecord();
            if (!item) break;
            if (item->it_enhance == kRefineTop) {
                alert(str_refineTop);
            } else if (getHadJingLian() > 0) {
                nSubStatus = 7;
            }
            break;
        }
        case OPTION_INLAY: openSocketPanel(); break;
        case OPTION_ENCHANT:
            getEnchantInfo();
            getEnchantedScrollInfo();
            break;
        case OPTION_DESCRIBE:
            // A worn item has no chosen cell, so the -1 is raised to 0 and the card opens from the
            // first cell.
            if (popup_.isIdle() && isItemExists())
                openPopup(menuLayout(kBagFrame).at(std::max(chosenCell, 0)));
            break;
        default: break;
    }
}

// Equips the chosen bag item if class and level allow it, and otherwise tells which of the two is
// at fault. In either case the option state is reset at the end.
void UI_Goods::equipSelected() {
    const ItemRecord* entry = entryAt(currentBagSelection);
    // bagIndexOf translates a place in the filtered list to a place in the bag, so the selection
    // has to be within it.
    if (entry && entry->isEquipment() && hasIndex(bagIndexOf, currentBagSelection)) {
        if (OccupationLimit(entry->it_id) && LevelLimit(entry->it_id)) {
            // By its place in the bag: a twin of the same row may carry other affixes.
            equipFromBag(bagIndexOf[static_cast<size_t>(currentBagSelection)]);
        } else {
            // The level is blamed only if the class fits; an item that fails both gets the class
            // message.
            alert(OccupationLimit(entry->it_id) ? str_levelTooLow : str_classCannotUse);
        }
    }
    nSubStatus = 0;
    nOptionIndex = 0;
    resetButton();
}

// Only asks the question, with the price in it; nothing is sold before confirmSale runs.
void UI_Goods::sellItem() {
    if (nSelectArea != kAreaBag) return;
    const ItemRecord* entry = entryAt(currentBagSelection);
    if (!entry) return;
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_SELL_ITEM, {.owner = this});
    box.ask(str_sellQuestion + std::to_string(salePrice(*entry)), DIALOG_STYLE_BOX);
}

void UI_Goods::confirmSale() {
    // The selection is looked up anew, as an answer may come when it no longer names an item.
    const ItemRecord* entry = nSelectArea == kAreaBag ? entryAt(currentBagSelection) : nullptr;
    if (!entry) return;
    // Copied before the sale, for the same reason as in doSelect.
    const ItemRecord sold = *entry;
    sellWhole(sold);
    listView(currentItemType);
    // If the sale empties the last page, the view goes back one: on page 2 of 3, counted from 0,
    // the total drops to 2 and the page becomes 1.
    if (bagPage >= bagPageTotal) bagPage = bagPageTotal - 1;
    nSubStatus = 0;
    nOptionIndex = 0;
    resetButton();
    // Another item may now stand at the same index, so texts and comparison are renewed.
    getItemDetail();
    refreshComparison();
    // Saved last, so that the save holds the sale.
    disp->AutoSave(false);
}

// ---- Input ----

void UI_Goods::doKey(int key, int pointer) {
    GameUI::doKey(key, pointer);
    // The key may have closed the screen, so closed() is asked before the game is touched.
    if (!closed()) game->dirtyFlags |= kDirtyRedraw;
}

void UI_Goods::setTouchAreaOfButtons() {
    // With the socket panel open, only its own areas exist, so touches can't reach the cells and
    // buttons beneath.
    if (nSelectArea == kAreaSockets) {
        addSocketPanelAreas();
        return;
    }
    const Layout own = menuLayout(SCREEN_GOODS);
    MenuTab(own, kFirstTabPart, SCREEN_GOODS).addAreas();
    addReturnArea();
    const Layout bag = menuLayout(kBagFrame);
    for (int cell = 0; cell < kCellsPerPage; ++cell)
        addTouchArea(kFirstCellId + cell, bag.around(cell, kCellSide, kCellSide));
    const Point previous = bag.at(kPreviousPart);
    const Point next = bag.at(kNextPart);
    addTouchArea(kPreviousPageId, Rect::sized(previous.x - kPreviousLeft, previous.y - kArrowHeight / 2,
                                              kArrowWidth, kArrowHeight));
    addTouchArea(kNextPageId,
                 Rect::sized(next.x - kNextLeft, next.y - kArrowHeight / 2, kArrowWidth, kArrowHeight));
    for (int slot = 0; slot < kSlotCount; ++slot)
        addTouchArea(kFirstSlotId + slot, own.around(kFirstSlotPart + slot, kSlotSide, kSlotSide));
    const Layout buttons = menuLayout(kButtonFrame);
    // Ids count up from kEquipId in the order of the button parts; pressButton and the tint in
    // drawButtons rely on that order.
    for (int button = 0; button < kButtonCount; ++button)
        addTouchArea(kEquipId + button, buttons.around(button, kButtonWidth, kButtonHeight));
}

void UI_Goods::onPress(int id) {
    // The guide acts on releases alone, and while a release is still to be swallowed a further
    // press has no effect.
    if (hero().goodsGuide.shown || swallowNextRelease) return;
    if (popup_.isOpen() && popup_.isOpenOver()) {
        // This touch only closes the card; its release does nothing.
        disp->playEffect(sfx::kClick);
        popup_.close();
        swallowNextRelease = true;
        return;
    }
    // A card that is still opening or closing blocks the press.
    if (!popup_.isCloseOver()) return;
    // The socket panel and the page arrows act on the press; tabs, cells, slots and buttons wait
    // for the release.
    if (nSelectArea == kAreaSockets) {
        socketPanelPress(id);
        return;
    }
    if (id == kPreviousPageId || id == kNextPageId) turnPage(id);
}

void UI_Goods::turnPage(int id) {
    disp->playEffect(sfx::kClick);
    getItemTotalPage();
    // Paging stops at both ends: previous on page 0 stays there, and next on the last page does
    // too.
    bagPage = id == kPreviousPageId ? std::max(bagPage - 1, 0) : std::min(bagPage + 1, bagPageTotal - 1);
    // The chosen cell keeps its place on the new page.
    if (chosenCell >= 0) currentBagSelection = chosenCell + bagPage * kCellsPerPage;
    getItemDetail();
    refreshComparison();
}

void UI_Goods::onRelease(int id) {
    // Checked before the guide, so that the flag is cleared in any case and can't eat a later
    // release.
    if (swallowNextRelease) {
        swallowNextRelease = false;
        return;
    }
    if (hero().goodsGuide.shown) {
        if (nSelectArea != kAreaSockets) guidedRelease(id);
        return;
    }
    if (nSelectArea == kAreaSockets || !popup_.isIdle()) return;
    if (MenuTab::isTab(id) || id == KEY_UI_RETURN) {
        GameUI::onRelease(id);
        return;
    }
    if (isId(id, kFirstCellId, kCellsPerPage)) {
        tapCell(id);
    } else if (isId(id, kFirstSlotId, kSlotCount)) {
        tapSlot(id);
    } else if (isId(id, kEquipId, kButtonCount)) {
        pressButton(id);
    }
}

void UI_Goods::onKey(int key) {
    // With the socket panel open, this key closes the panel and not the whole screen.
    if (key == KEY_SOFT_RIGHT && nSelectArea == kAreaSockets) {
        closeSocketPanel();
        return;
    }
    // While a card is on view or moving, the key is ignored, so the screen can't close under it.
    if (key == KEY_SOFT_RIGHT && !popup_.isIdle()) return;
    GameUI::onKey(key);
}

// Selects the cell, even an empty one, and refreshes texts and comparison. A second tap on the
// same item opens its card.
void UI_Goods::tapCell(int id) {
    chosenCell = id - kFirstCellId;
    currentBagSelection = bagPage * kCellsPerPage + chosenCell;
    nSelectArea = kAreaBag;
    resetCompareProperty();
    getItemDetail();
    const ItemRecord* entry = entryAt(currentBagSelection);
    if (entry && isItemEquipable()) compareItem(*entry);
    // The index includes the page, so the same cell on another page doesn't count as a second tap.
    // It is compared before the new index is stored; the other way round, the first tap would open
    // the card.
    if (memory.lastTappedBagIndex == currentBagSelection && entry)
        openPopup(menuLayout(kBagFrame).at(chosenCell));
    memory.lastTappedBagIndex = currentBagSelection;
}

// Selects a worn item and filters the bag to the goods of that slot. As the list changes, the
// page, cell and spark of the old one are dropped.
void UI_Goods::tapSlot(int id) {
    currentItemType = id - kFirstSlotId;
    nSelectArea = kAreaSlot;
    listView(currentItemType);
    bagPage = 0;
    chosenCell = -1;
    Ovin::emptyContainer(TAG_HERO_OVERLAY, TAG_CHOSEN_EFFECT);
    // Cleared before the texts and comparison are renewed, so that a leftover bag index can't take
    // part in them.
    currentBagSelection = -1;
    getItemDetail();
    resetCompareProperty();
    disp->playEffect(sfx::kClick);
    // As with cells, the second tap opens the card; the goods bag has no item of its own to show.
    if (memory.lastTappedSlot == currentItemType && id != kGoodsSlotId && isItemExists())
        openPopup(menuLayout(SCREEN_GOODS).at(kFirstSlotPart + currentItemType));
    memory.lastTappedSlot = currentItemType;
    // The next cell tap then only selects, even if its index is that of the last one.
    memory.lastTappedBagIndex = -1;
}

// Runs one of the five buttons. Except for the socket button, each case ends in afterButton, as
// the action may have changed the goods or the hero's values.
void UI_Goods::pressButton(int id) {
    refreshComparison();
    switch (id) {
        case kEquipId:
            if (!isItemExists() || nSelectArea != kAreaBag) break;
            if (isItemEquipable()) {
                disp->playEffect(sfx::kConfirm);
                doSelect(OPTION_EQUIP);
                disp->AutoSave(false);
            } else if (const ItemRecord* entry = entryAt(currentBagSelection);
                       entry->isEquipment() && isEquipmentType(entry->it_type) &&
                       !OccupationLimit(entry->it_id)) {
                alert(str_cannotWear);
            }
            break;
        case kInlayId:
            openSocketPanel();
            refreshComparison();
            // Returns early, so afterButton doesn't list the goods again behind the newly opened
            // panel.
            return;
        case kSellId:
            if (!isItemExists() || nSelectArea != kAreaBag) break;
            disp->playEffect(sfx::kConfirm);
            sellItem();
            break;
        case kEnhanceGoldId:
        case kEnhanceDiamondId: enhanceButton(id == kEnhanceGoldId ? CURRENCY_GOLD : CURRENCY_DIAMOND); break;
        default: break;
    }
    afterButton();
}

// Lists the goods before the page is clamped and the details are read, since both depend on the
// new list.
void UI_Goods::afterButton() {
    listView(currentItemType);
    if (bagPage >= bagPageTotal) bagPage = bagPageTotal - 1;
    updatePlayerProperty();
    getItemDetail();
    refreshComparison();
}

// Walks the player through slot, cell, equip button and return. A release on anything but the
// expected id returns at once and leaves the step as it is; a correct one falls through to the
// increment at the end.
void UI_Goods::guidedRelease(int id) {
    XPlayer& player = hero();
    GuideRecord& guide = player.goodsGuide;
    switch (guide.step) {
        case kGuideSlot:
            if (id != kGuideSlotId) return;
            currentItemType = id - kFirstSlotId;
            nSelectArea = kAreaSlot;
            listView(currentItemType);
            bagPage = 0;
            chosenCell = -1;
            break;
        case kGuideCell:
            if (id != kFirstCellId) return;
            chosenCell = 0;
            // The first cell of the current page; the slot step has already set the page to 0.
            currentBagSelection = bagPage * kCellsPerPage;
            nSelectArea = kAreaBag;
            resetCompareProperty();
            getItemDetail();
            refreshComparison();
            break;
        case kGuideEquip:
            if (id != kEquipId) return;
            disp->playEffect(sfx::kConfirm);
            refreshComparison();
            if (nSelectArea == kAreaBag && isItemExists()) doSelect(OPTION_EQUIP);
            afterButton();
            break;
        case kGuideReturn: {
            if (id != KEY_UI_RETURN) return;
            // Ends the guide before the screen closes; returning from this case also skips the
            // increment, which would turn -1 into 0.
            guide.step = -1;
            guide.shown = false;
            player.guideMenuOpened = true;
            // The screen is closed from here on; the waiting tutorial goes on in the world.
            Games& world = *game;
            ExitGameUI();
            world.continueTrigger();
            return;
        }
        default: return;
    }
    ++guide.step;
    player.guideMenuOpened = true;
}

void UI_Goods::openPopup(Point origin) {
    disp->playEffect(sfx::kClick);
    // The content is drawn through this callback, which holds the screen's pointer; the pop-up is
    // a member, so it doesn't outlive the screen.
    popup_.open(origin, [this](Ovin::Graphics& gfx, const Layout& card) { fillCard(gfx, card); });
}

void UI_Goods::fillCard(Ovin::Graphics& gfx, const Layout& card) const {
    // Looked up at every draw, so a card whose item has gone simply stays without content.
    const std::optional<ItemRecord> item = selectedRecord();
    if (!item) return;
    drawItemCard(gfx, card, *item, selectedItem.itemName, getItemColor(selectedItem.detailColor),
                 selectedItem.detail);
}

// ---- Drawing ----

void UI_Goods::drawUI(Ovin::Graphics& gfx) {
    drawBackgroundFrame(gfx, 0, kFirstTabPart, kLastTabPart, kFirstBackPart);
    drawTabs(gfx);
    // The skipped parts 56 to 68 are the slots, portrait and purse, which are drawn separately
    // below. The last argument is an exclusive end, so part 74 is still drawn.
    drawBackgroundFrame(gfx, kFirstBackPart, kFirstSlotPart, kPurseEnd - 1, kLastPart + 1);
    drawExclamationMark(gfx);
    drawBag(gfx);
    const Layout own = menuLayout(SCREEN_GOODS);
    const Point portrait = own.at(kPortraitPart);
    disp->drawUI(gfx, disp->uiSet4, portrait.x, portrait.y, kPortraitFrame, game->heroClass == 0 ? 0 : 1);
    drawSlots(gfx);
    drawButtons(gfx);
    drawEnhanceCost(gfx);
    drawPlayerProperty(gfx);
    drawReturnButton(gfx);
    drawCurrency(gfx, own, kPursePart);
    // The socket panel covers the screen, and the card, drawn after it, covers both.
    if (nSelectArea == kAreaSockets) drawSlotUI(gfx);
    popup_.draw(gfx);
}

void UI_Goods::drawTabs(Ovin::Graphics& gfx) const {
    // Under a card or the socket panel, a touch belongs to what lies on top, so no tab is shown as
    // held. The bag, slots and buttons follow the same rule.
    const bool live = popup_.isIdle() && nSelectArea != kAreaSockets;
    MenuTab(menuLayout(SCREEN_GOODS), kFirstTabPart, SCREEN_GOODS).draw(gfx, live ? heldId() : 0);
}

void UI_Goods::drawBag(Ovin::Graphics& gfx) {
    const bool live = popup_.isIdle() && nSelectArea != kAreaSockets;
    const int held = live ? heldId() : 0;
    const Layout bag = menuLayout(kBagFrame);
    for (int cell = 0; cell < kCellsPerPage; ++cell)
        bag.draw(gfx, cell, {.tint = held == kFirstCellId + cell ? kPressedTint : kWhite});
    bag.draw(gfx, kPageNumberPart);
    bag.draw(gfx, kPreviousPart, {.tint = held == kPreviousPageId ? kArrowHeldTint : kWhite});
    bag.draw(gfx, kNextPart, {.tint = held == kNextPageId ? kArrowHeldTint : kWhite});
    {
        using G = Ovin::Graphics;
        const Ovin::TextSizeScope size(gfx, kPageNumberSize);
        const Point at = bag.at(kPageNumberPart);
        Vekdisp::drawDString(gfx, std::to_string(bagPage + 1) + "/" + std::to_string(bagPageTotal), at.x,
                             at.y, kWhite, kBlack, G::HCENTER | G::VCENTER);
    }
    // Drawn between the cells and the goods, so the mark lies over the cell's picture and under
    // the item.
    if (chosenCell >= 0) {
        const Point at = bag.at(chosenCell);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kMarksFrame2, kCellMarkPart);
    }
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        // Past the end of the list there is no entry, and the cell stays bare.
        const ItemRecord* entry = entryAt(cell + bagPage * kCellsPerPage);
        if (entry) drawItemCell(gfx, bag.at(cell), *entry);
    }
    if (chosenCell >= 0) drawChosenEffect(bag.at(chosenCell));
}

void UI_Goods::drawSlots(Ovin::Graphics& gfx) {
    const bool live = popup_.isIdle() && nSelectArea != kAreaSockets;
    const int held = live ? heldId() : 0;
    const Layout own = menuLayout(SCREEN_GOODS);
    for (int slot = 0; slot < kSlotCount; ++slot)
        own.draw(gfx, kFirstSlotPart + slot, {.tint = held == kFirstSlotId + slot ? kPressedTint : kWhite});
    if (nSelectArea == kAreaSlot)
        drawUIwithNP(gfx, disp->uiSet2, kMarksFrame2, kSlotMarkPart, own, kFirstSlotPart + currentItemType);
    // Only slots below kBagViewGoods hold worn items; the next one shows the bag's icon and is
    // drawn at the end.
    for (int slot = 0; slot < kBagViewGoods; ++slot) {
        const std::optional<ItemRecord> worn = wornItem(slot);
        if (!worn) continue;
        const Point at = own.at(kFirstSlotPart + slot);
        const int affixes = getAffixNum(*worn);
        // There are five frames, so an item with five or more affixes gets none; part 13 would
        // belong to something else.
        if (affixes < kCellFrameCount)
            disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kMarksFrame2, kFirstCellFramePart + affixes);
        drawItemIcon(gfx, at, *worn);
        const int sockets = checkHole(worn->it_id);
        for (int i = 0; i < sockets; ++i) {
            // The socket count comes from the item's table row and the gems from the record, so
            // the count must fit within it_gem.
            const bool filled = worn->it_gem[static_cast<size_t>(i)] > 0;
            disp->drawUI(gfx, disp->uiSet1, at.x, at.y + kSocketMarksBelow, kSocketMarksFrame,
                         (filled ? kFilledSocketPart : kEmptySocketPart) + i);
        }
        const int level = worn->it_enhance;
        if (level >= 1) {
            // Level 9 uses the narrow placing and level 10 the wide one.
            const bool wide = level >= 10;
            const Point badge = at + (wide ? kWideBadgeOffset : kBadgeOffset);
            const Point digits = at + (wide ? kWideBadgeDigitsOffset : kBadgeDigitsOffset);
            disp->drawUI(gfx, disp->uiSet4, badge.x, badge.y, kBadgeFrame, kBadgePart);
            disp->drawString3(gfx, digits.x, digits.y, std::to_string(level), kBadgeFrame, kBadgeStep);
        }
    }
    const Point goods = own.at(kFirstSlotPart + kBagViewGoods);
    disp->drawUI(gfx, disp->uiSet2, goods.x, goods.y, kIconFrame, kIconGoodsBag);
}

void UI_Goods::drawButtons(Ovin::Graphics& gfx) const {
    const bool live = popup_.isIdle() && nSelectArea != kAreaSockets;
    const int held = live ? heldId() : 0;
    const Layout buttons = menuLayout(kButtonFrame);
    for (int button = 0; button < kButtonCount; ++button) {
        buttons.draw(gfx, button, {.tint = held == kEquipId + button ? kPressedTint : kWhite});
        buttons.draw(gfx, kFirstLabelPart + button);
    }
    // Draws from part 12 up to the first number that the layout lacks, so parts added at the end
    // appear by themselves, but a gap would cut off those behind it.
    for (int part = kFirstButtonExtraPart; buttons.has(part); ++part) buttons.draw(gfx, part);
}

// Puts the spark at a cell. The container's node animates by itself, so this call only has work to
// do when the place changes or the spark has been removed.
void UI_Goods::drawChosenEffect(Point at) {
    platform::Node* effect = Ovin::container(TAG_HERO_OVERLAY, TAG_CHOSEN_EFFECT);
    if (!effect) return;
    // Without this test the spark would be built anew at each draw and never get round its square.
    // The check for children brings it back at an unchanged place after tapSlot has emptied the
    // container.
    if (at == chosenEffectPos && !effect->children().empty()) return;
    effect->removeAllChildren();
    const platform::Ref<platform::ParticleSystem> spark = platform::ParticleSystem::fromFile(kChosenSpark);
    const float side = static_cast<float>(kSparkSquare);
    // Starts 27, half the square's side, from the cell's centre on both axes, at a corner.
    spark->setPositionCED(static_cast<float>(at.x - kSparkSquare / 2),
                          static_cast<float>(at.y - kSparkSquare / 2));
    // The four moves add up to zero, so each round of 1.6 seconds ends where it began and the
    // spark doesn't drift however often it repeats.
    spark->runAction(platform::repeatForever(platform::sequence({
        platform::moveBy(kSparkLegSeconds, {0, -side}),
        platform::moveBy(kSparkLegSeconds, {side, 0}),
        platform::moveBy(kSparkLegSeconds, {0, side}),
        platform::moveBy(kSparkLegSeconds, {-side, 0}),
    })));
    effect->addChild(spark);
    chosenEffectPos = at;
}

// Hides the spark without removing it, so it can be shown again without being rebuilt.
void UI_Goods::showChosenEffect(bool shown) const {
    if (platform::Node* effect = Ovin::container(TAG_HERO_OVERLAY, TAG_CHOSEN_EFFECT))
        effect->setVisible(shown);
}
