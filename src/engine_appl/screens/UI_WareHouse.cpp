// The warehouse: selecting on either side, moving items between the bag and the warehouse, paging, and the
// offer of another row.
#include "engine_appl/screens/UI_WareHouse.h"

#include <algorithm>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/items/ItemTexts.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "platform/system/Log.h"

namespace {

using G = Ovin::Graphics;

// Frames of the menu set: the background, the bag's cells and buttons, the warehouse's.
constexpr int kBackgroundFrame = 9;
enum BackgroundPart : int { kPartBagPage = 7, kPartStorePage = 8, kPartGold = 9 };
constexpr int kBagFrame = 13;
constexpr int kStoreFrame = 17;
// Cells and page arrows share their numbers in both frames, but from 18 on the meaning depends on
// the frame: part 19 is a rule in the bag's frame and the take-out button in the warehouse's.
enum SidePart : int {
    kPartFirstCell = 0,
    kPartPreviousPage = 16,
    kPartNextPage = 17,
    kPartBagStore = 18,
    kPartBagRule = 19,
    kPartStoreExpand = 18,
    kPartStoreTakeOut = 19,
    kPartStoreRule = 20,
    kPartStoreFooter = 21,
};

// The selection frame of the item cells, in UI set 2.
constexpr int kCellMarksFrame = 5;
constexpr int kSelectionPart = 7;

// Touch areas, from the part's position.
constexpr Rect kCellArea = Rect::sized(-30, -30, 60, 60);
// The two arrow areas mirror each other: this one reaches 70 to the left of its part and 20 to the
// right, the next one the other way round.
constexpr Rect kPreviousArea = Rect::sized(-70, -15, 90, 30);
constexpr Rect kNextArea = Rect::sized(-20, -15, 90, 30);
constexpr Rect kButtonArea = Rect::sized(-50, -20, 100, 40);

constexpr int kPageSize = 20;
constexpr Point kGoldOffset{-37, -6};
constexpr int kGoldFont = 14;
constexpr int kGoldStep = 11;

// The price of a row: 1000 gold, doubled for each earlier row bought, up to two.
constexpr int kBaseRowPrice = 1000;
// Also the ceiling for the stored count of expansions, so later rows keep the price of the third.
constexpr int kMostDoublings = 2;

// Enhancing adds this much for each level: attack to a weapon, by the sum of its levels, defence to others.
constexpr int kWeaponEnhanceFactor = 3;
constexpr int kArmourEnhanceFactor = 5;

constexpr const char* kFull = "仓库已满";
constexpr const char* kBagFull = "包裹已满";
constexpr const char* kExpanded = "仓库扩容成功";
constexpr const char* kNoMoney = "金钱不足";
constexpr const char* kNoGem = "无";

Rect placed(const Rect& area, Point at) {
    return area.movedBy(at);
}

/// The name and description parts of an item's table text.
enum TextPart : int { kNamePart, kDescriptionPart, kOutstandingPart };

std::string textPart(const ItemRecord& item, int part) {
    if (part == kNamePart) return itemBaseName(item);
    if (part == kDescriptionPart) return itemDescription(item);
    // The conditional yields a temporary string, whose life is extended by binding it to this
    // reference until the function returns.
    const std::string& text =
        disp ? disp->nFurnishmentData.text(itemRow(item), EQUIP_COL_TEXT) : std::string{};
    const Strings parts = Vekdisp::splitString(text, '/');
    // A table text with fewer parts gives an empty string and not an index out of range.
    return hasIndex(parts, part) ? parts[static_cast<size_t>(part)] : std::string{};
}

}  // namespace

UI_WareHouse::UI_WareHouse(Games* games) : GameUI(games) {
    nSubStatus = kSideBag;
    // The lists have to be filled before the first entry can be described. With an empty bag,
    // getItemDetailInBag finds no entry at index 0 and leaves the details blank.
    refreshLists();
    // This is the zero-based index of the last page, not a count. The divisor is the number of
    // cells in a row standing in for the rows on a page, so it fits a grid with as many rows as
    // columns.
    game->pickoutPageTotal = (game->wareHouseRows - 1) / kCellsPerRow;
    bagIndex = 0;
    storeIndex = -1;
    getItemDetailInBag();
}

int UI_WareHouse::expansionCost(int expansionsBought) {
    // The first row costs 1000, the second 2000, and the third and later ones 4000. The clamp also
    // keeps a negative count at the base price.
    return kBaseRowPrice * NCiFang(2, std::clamp(expansionsBought, 0, kMostDoublings));
}

// Carries out the purchase at the price it is handed, without working it out again. The money is
// checked here because offerExpansion puts the question without comparing it with the purse. On a
// shortfall nothing is changed.
void UI_WareHouse::confirmExpansion(GameUI* owner, int cost) {
    if (!g || g->nMoney < cost) {
        Dialog::getInstance().notice(kNoMoney);
        return;
    }
    g->nMoney -= cost;
    ++g->wareHouseRows;
    // The count stops at kMostDoublings while wareHouseRows goes on growing, so it tells the price
    // step and not how many rows were bought.
    g->wareHouseExpands = static_cast<int8_t>(std::min(g->wareHouseExpands + 1, kMostDoublings));
    // A null owner or another kind of screen fails the cast and merely skips the refresh; the new
    // row is kept either way.
    if (auto* warehouse = dynamic_cast<UI_WareHouse*>(owner)) warehouse->refreshLists();
    // Has to follow the increment of wareHouseRows, or the new row could lie on a page that cannot
    // be reached.
    g->pickoutPageTotal = (g->wareHouseRows - 1) / kCellsPerRow;
    if (disp) {
        // Saving comes after the money, the rows and the price step have all changed, so that what
        // is saved agrees.
        disp->AutoSave(false);
        disp->saveManager().saveWarehouse();
    }
    Dialog& box = Dialog::getInstance();
    // Replaces the expansion question's kind and data, so that the message below is not taken for
    // that question.
    box.setDialogInfo(DLG_NONE);
    box.alert(kExpanded, DIALOG_STYLE_CENTRED);
}

// Brings the working lists, their counts and the bag's last page back in line with the stock. It
// has to run after each move of an item, since the selection indexes point into these lists. It
// does not correct the indexes themselves.
void UI_WareHouse::refreshLists() {
    getSetTempGoods(TEMP_GOODS_BAG, kBagViewAll);
    nItemNum = getTotalGoods(kBagList);
    nStoreNum = getTotalGoods(kStoreList);
    // The index of the last page, counted from zero. An empty bag still has page 0.
    putinPageTotal = std::max(nItemNum - 1, 0) / kCellsPerPage;
}

// ---- The selection ----

bool UI_WareHouse::isItemExists() const {
    if (nSubStatus == kSideBag) return bagIndex >= 0 && bagIndex < nItemNum;
    if (nSubStatus == kSideStore) return storeIndex >= 0 && storeIndex < nStoreNum;
    // On the describing and options sides no entry counts as selected, whatever the indexes hold.
    return false;
}

std::string UI_WareHouse::getItemName(int index) const {
    // The index refers to the list of the current side; on the other sides there is no list and
    // the name is empty.
    const std::vector<ItemRecord>* list = nSubStatus == kSideBag     ? &tempBagGoods
                                          : nSubStatus == kSideStore ? &tempStoreGoods
                                                                     : nullptr;
    if (!list || !hasIndex(*list, index)) return {};
    const ItemRecord& item = (*list)[static_cast<size_t>(index)];
    std::string name = itemBaseName(item);
    // The enhancement level goes in front of the name, so a level of 3 puts "+3" before it. Items
    // that are not equipment go without, even if the field is set.
    if (item.isEquipment() && item.it_enhance >= 1) name = "+" + std::to_string(item.it_enhance) + name;
    return name;
}

std::string UI_WareHouse::getItemInfo(int index) const {
    const std::vector<ItemRecord>& list = nSubStatus == kSideBag ? tempBagGoods : tempStoreGoods;
    if (!hasIndex(list, index)) return {};
    const ItemRecord& item = list[static_cast<size_t>(index)];
    // Equipment with a bonus takes its text from the third part of the table entry, other items
    // from their description.
    return textPart(item, item.isEquipment() && item.it_bonus >= 1 ? kOutstandingPart : kDescriptionPart);
}

void UI_WareHouse::getItemDetailInBag() {
    // If the index does not fit the list, the previous details stay in selectedItem. Code that
    // shows them has to check first that an entry is selected, as selectCell does.
    if (nSubStatus == kSideBag && hasIndex(tempBagGoods, bagIndex))
        describe(tempBagGoods[static_cast<size_t>(bagIndex)], bagIndex);
}

void UI_WareHouse::getItemDetailInStore() {
    if (nSubStatus == kSideStore && hasIndex(tempStoreGoods, storeIndex))
        describe(tempStoreGoods[static_cast<size_t>(storeIndex)], storeIndex);
}

// The item has to be the one at this index on the current side, because the name is looked up
// again through the index. The text is put together as affix names, properties, sockets and
// enhancement, with the last two left out where they do not apply.
void UI_WareHouse::describe(const ItemRecord& item, int index) {
    selectedItem.detailColor = getAffixNum(item);
    selectedItem.itemName = getItemName(index);
    std::string& detail = selectedItem.detail;
    detail.clear();
    for (const int16_t affix : item.it_affixId) {
        if (affix >= 1) detail += getAffixName(affix);
    }
    // The line break is added even without affixes, in which case the text opens with an empty
    // line.
    detail += "\n" + getItemProperty(item);
    const bool equipment = item.it_type >= ITEM_SLOT_WEAPON && item.it_type <= kEquipSlotCount;
    if (equipment) {
        const int sockets = checkHole(itemRow(item));
        for (int socket = 0; socket < sockets; ++socket) {
            // A value of 0 or less stands for an empty socket and is shown as such. Socket labels
            // count from 1, and the first one follows the property text without a line break of
            // its own.
            const int gem = item.it_gem[static_cast<size_t>(socket)];
            const std::string slotInfo =
                gem <= 0 ? kNoGem : itemDescription(itemOfRow(ITEM_CATEGORY_GOODS, gemRow(gem)));
            detail +=
                (socket == 0 ? "" : "\n") + std::string("孔") + std::to_string(socket + 1) + ":" + slotInfo;
        }
    }
    if (const int level = item.it_enhance; level >= 1 && disp) {
        const int quality = disp->nFurnishmentData.get(itemRow(item), EQUIP_COL_QUALITY);
        const bool weapon = item.it_type == ITEM_SLOT_WEAPON;
        // With quality 2 and level 3, a weapon gets 2 * (1 + 2 + 3) * 3 = 36 attack, while another
        // piece gets 2 * 3 * 5 = 30 defence. A weapon thus gains more with each further level, the
        // rest a fixed amount.
        const int figure = weapon ? quality * Games::CountAdd(level) * kWeaponEnhanceFactor
                                  : quality * level * kArmourEnhanceFactor;
        detail += "\n强化:+" + std::to_string(figure) + (weapon ? "攻击" : "防御");
    }
    platform::log("itemDetail is %s \n", detail.c_str());
}

// Rebuilds the options for an entry of the current side. The index is checked against the upper
// end alone, so the caller must rule out negative ones; onKey does so through isItemExists.
int UI_WareHouse::checkButtonType(int index) {
    resetButton();
    if (nSubStatus == kSideBag && index < nItemNum) {
        optionFlags[OPTION_STORE] = true;
        optionFlags[OPTION_DESCRIBE] = true;
    } else if (nSubStatus == kSideStore && index < nStoreNum) {
        optionFlags[OPTION_TAKE_OUT] = true;
        optionFlags[OPTION_DESCRIBE] = true;
    }
    return buildOptionList();
}

// Carries out one option on the selected entry and then drops the option flags, so the list has to
// be built again by checkButtonType for the next choice.
void UI_WareHouse::doSelect(ItemOption option) {
    switch (option) {
        case OPTION_STORE:
            // Capacity is counted in cells, one for each warehouse entry. The bag list is a view
            // with its own order, so bagIndexOf is needed to turn the shown index into the one
            // that WareHouseSave takes.
            if (static_cast<int>(game->warehouse.size()) < game->wareHouseRows * kCellsPerRow &&
                hasIndex(bagIndexOf, bagIndex)) {
                WareHouseSave(bagIndexOf[static_cast<size_t>(bagIndex)]);
                refreshLists();
                // The last item of a page went: show the page before, which now is the last.
                if (nItemNum % kCellsPerPage == 0 && bagPage >= 1 && putinPageTotal < bagPage) {
                    // If a page held 16 cells, storing the only item on page 1 would leave 16
                    // items and a last page of 0. The page then drops to 0 and the index from 16
                    // to 0, which keeps the same cell highlighted.
                    --bagPage;
                    bagIndex -= kCellsPerPage;
                }
            } else {
                alert(kFull);
            }
            nSubStatus = kSideBag;
            break;
        case OPTION_TAKE_OUT:
            if (!WareHouseLoad(storeIndex)) alert(kBagFull);
            // The move has changed both lists, so they are read again before their counts are
            // used.
            refreshLists();
            if (bagCell >= nItemNum) bagCell = nItemNum - 1;
            nSubStatus = kSideStore;
            break;
        case OPTION_DESCRIBE: nSubStatus = kSideDescribe; break;
        default: break;
    }
    nOptionIndex = 0;
    resetButton();
}

// ---- Input ----

void UI_WareHouse::setTouchAreaOfButtons() {
    addReturnArea();
    const Layout bag = menuLayout(kBagFrame);
    const Layout store = menuLayout(kStoreFrame);
    // Every cell of both grids gets an area, filled or not. Ids run on from the first id of each
    // side, so that onPress finds the cell by subtraction.
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        addTouchArea(KEY_FIRST_BAG_CELL + cell, placed(kCellArea, bag.at(kPartFirstCell + cell)));
        addTouchArea(KEY_FIRST_STORE_CELL + cell, placed(kCellArea, store.at(kPartFirstCell + cell)));
    }
    addTouchArea(KEY_BAG_PREVIOUS, placed(kPreviousArea, bag.at(kPartPreviousPage)));
    addTouchArea(KEY_BAG_NEXT, placed(kNextArea, bag.at(kPartNextPage)));
    addTouchArea(KEY_STORE, placed(kButtonArea, bag.at(kPartBagStore)));
    addTouchArea(KEY_STORE_PREVIOUS, placed(kPreviousArea, store.at(kPartPreviousPage)));
    addTouchArea(KEY_STORE_NEXT, placed(kNextArea, store.at(kPartNextPage)));
    addTouchArea(KEY_TAKE_OUT, placed(kButtonArea, store.at(kPartStoreTakeOut)));
    addTouchArea(KEY_EXPAND, placed(kButtonArea, store.at(kPartStoreExpand)));
}

void UI_WareHouse::onPress(int id) {
    // An open card takes the tap that closes it, and nothing else happens.
    if (popup.isOpen() && popup.isOpenOver()) {
        popup.close();
        // Without this, lifting the same finger could still act on what lies beneath the card.
        swallowRelease();
        disp->clearKey();
        return;
    }
    if (id >= KEY_FIRST_BAG_CELL && id < KEY_FIRST_BAG_CELL + kCellsPerPage) {
        selectCell(kSideBag, id - KEY_FIRST_BAG_CELL);
    } else if (id >= KEY_FIRST_STORE_CELL && id < KEY_FIRST_STORE_CELL + kCellsPerPage) {
        selectCell(kSideStore, id - KEY_FIRST_STORE_CELL);
    } else {
        switch (id) {
            // Returns at once, because back() may have closed the screen and no redraw should be
            // asked of it.
            case KEY_UI_RETURN: back(); return;
            case KEY_STORE:
                disp->playEffect(sfx::kConfirm);
                // The button works on a bag entry that is really there; after a tap on an empty
                // cell, or with the other side active, it gives just the sound.
                if (nSubStatus == kSideBag && bagIndex >= 0 && bagIndex < nItemNum) doSelect(OPTION_STORE);
                break;
            case KEY_TAKE_OUT:
                disp->playEffect(sfx::kConfirm);
                if (nSubStatus == kSideStore && storeIndex >= 0 && storeIndex < nStoreNum)
                    doSelect(OPTION_TAKE_OUT);
                break;
            case KEY_EXPAND: offerExpansion(); break;
            case KEY_BAG_PREVIOUS: turnBagPage(-1); break;
            case KEY_BAG_NEXT: turnBagPage(1); break;
            case KEY_STORE_PREVIOUS: turnStorePage(-1); break;
            case KEY_STORE_NEXT: turnStorePage(1); break;
            default: break;
        }
    }
    // Asks for a redraw after any handled press; drawUI clears the flags again.
    game->dirtyFlags |= kDirtyRedraw;
}

void UI_WareHouse::onKey(int key) {
    switch (key) {
        case KEY_SOFT_RIGHT: back(); break;
        case KEY_NUM0: offerExpansion(); break;
        case KEY_FIRE:
        case KEY_SOFT_LEFT:
        case KEY_ATTACK:
            // Options are carried out from the describing side. From the bag or the warehouse, the
            // same keys refresh the details of the selected entry and build its list of options.
            if (nSubStatus == kSideDescribe && hasIndex(optionList, nOptionIndex)) {
                doSelect(optionList[static_cast<size_t>(nOptionIndex)]);
            } else if (isItemExists()) {
                if (nSubStatus == kSideBag) getItemDetailInBag();
                if (nSubStatus == kSideStore) getItemDetailInStore();
                checkButtonType(nSubStatus == kSideBag ? bagIndex : storeIndex);
            }
            break;
        default: break;
    }
    disp->clearKey();
}

// Steps back one level: from the warehouse or the options to the bag, and from the bag out of the
// screen. From the describing side it returns to a side whose index is set.
void UI_WareHouse::back() {
    switch (nSubStatus) {
        case kSideBag:
            bagCell = storeCell = -1;
            bagPage = storePage = 0;
            ExitGameUI();
            return;
        case kSideStore:
        case kSideOptions: nSubStatus = kSideBag; break;
        default:
            if (bagIndex >= 0) nSubStatus = kSideBag;
            if (storeIndex >= 0) nSubStatus = kSideStore;
            break;
    }
    disp->clearKey();
}

void UI_WareHouse::selectCell(Side side, int cell) {
    // While an entry is being described the selection is frozen, so that the options keep
    // referring to it.
    if (nSubStatus == kSideDescribe) return;
    nSubStatus = side;
    const Layout layout = menuLayout(side == kSideBag ? kBagFrame : kStoreFrame);
    // Refers to the index that the branch below is about to set, so the comparison with
    // lastSelectIndex sees the new value.
    int& index = side == kSideBag ? bagIndex : storeIndex;
    if (side == kSideBag) {
        bagCell = cell;
        // An empty cell gives an index past the end of the list. No details are then filled in,
        // and isItemExists keeps the card from opening.
        bagIndex = bagPage * kCellsPerPage + cell;
        getItemDetailInBag();
    } else {
        storeCell = cell;
        storeIndex = storePage * kCellsPerPage + cell;
        getItemDetailInStore();
    }
    // A second tap on the same entry opens its card.
    if (!popup.isOpen() && index == lastSelectIndex && popup.isCloseOver() && isItemExists())
        openPopup(layout.at(kPartFirstCell + cell));
    // Stored after the comparison; set any earlier, it would make every first tap look like a
    // second one.
    lastSelectIndex = index;
    // Clears the other side, so that a tap leaves one selected cell between the two grids.
    if (side == kSideBag) {
        storeCell = storeIndex = -1;
    } else {
        bagCell = bagIndex = -1;
    }
}

// Needs a valid index on the current side and details that are already filled in; selectCell sees
// to both before calling.
void UI_WareHouse::openPopup(Point at) {
    const std::vector<ItemRecord>& list = nSubStatus == kSideBag ? tempBagGoods : tempStoreGoods;
    const ItemRecord item = list[static_cast<size_t>(nSubStatus == kSideBag ? bagIndex : storeIndex)];
    const std::string name = selectedItem.itemName;
    const std::string detail = selectedItem.detail;
    const int colour = getItemColor(selectedItem.detailColor);
    // The card is drawn in later frames, when the lists may have been rebuilt. The closure
    // therefore holds copies and no references to list entries or to selectedItem.
    popup.open(at, [item, name, detail, colour](Ovin::Graphics& gfx, const Layout& card) {
        drawItemCard(gfx, card, item, name, colour, detail);
    });
}

void UI_WareHouse::turnBagPage(int delta) {
    disp->playEffect(sfx::kClick);
    // putinPageTotal is itself the last page, so reaching it already stops a forward turn. The
    // click is heard even when the page stays.
    if ((delta < 0 && bagPage < 1) || (delta > 0 && bagPage >= putinPageTotal)) return;
    bagPage += delta;
    // The index moves by a whole page along with the view, so the highlighted cell stays in place
    // and stands for the entry now shown there.
    bagIndex += delta * kCellsPerPage;
}

void UI_WareHouse::turnStorePage(int delta) {
    disp->playEffect(sfx::kClick);
    if ((delta < 0 && storePage < 1) || (delta > 0 && storePage >= game->pickoutPageTotal)) return;
    storePage += delta;
    storeIndex += delta * kCellsPerPage;
}

void UI_WareHouse::offerExpansion() {
    disp->playEffect(sfx::kConfirm);
    // The price is worked out once and travels with the question, next to the owning screen. These
    // are the two values confirmExpansion takes, so the sum charged can be the one the player was
    // shown.
    const int cost = expansionCost(game->wareHouseExpands);
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_WAREHOUSE_EXPAND, {.owner = this, .ints = {cost}});
    box.ask(Vekdisp::getDrawString("是否花费", "", cost, "金币扩容仓库？"), DIALOG_STYLE_BOX);
}

// ---- Drawing ----

void UI_WareHouse::drawUI(Ovin::Graphics& gfx) {
    menuLayout(kBackgroundFrame).draw(gfx);
    drawBagGrid(gfx);
    drawBagButton(gfx);
    drawReturnButton(gfx, false);
    drawStoreGrid(gfx);
    drawStoreButton(gfx);
    // A coordinate of -1 means there is no position to mark. The grids record the position as they
    // draw, so the frame has to come after them, which also puts it on top of the cell.
    if (selectedPos.x != -1 && selectedPos.y != -1)
        disp->drawUI(gfx, disp->uiSet2, selectedPos.x, selectedPos.y, kCellMarksFrame, kSelectionPart);
    const Point gold = menuLayout(kBackgroundFrame).at(kPartGold) + kGoldOffset;
    disp->drawString(gfx, gold.x, gold.y, std::to_string(game->nMoney), kGoldFont, kGoldStep,
                     {.centred = true});
    game->dirtyFlags = 0;
    // Drawn last so that an open card covers the grids, the buttons and the gold.
    popup.draw(gfx);
}

void UI_WareHouse::drawPageNumber(Ovin::Graphics& gfx, int part, int page, int lastPage) const {
    const Point at = menuLayout(kBackgroundFrame).at(part);
    const Ovin::TextSizeScope size(gfx, kPageSize);
    // Both numbers are zero-based and shown from one, so page 0 with last page 0 reads 1/1.
    Vekdisp::drawDString(gfx, std::to_string(page + 1) + "/" + std::to_string(lastPage + 1), at.x, at.y,
                         kWhite, kBlack, G::HCENTER | G::VCENTER);
}

void UI_WareHouse::drawBagGrid(Ovin::Graphics& gfx) {
    const Layout bag = menuLayout(kBagFrame);
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        const int entry = bagPage * kCellsPerPage + cell;
        // Bag cells are drawn for entries alone, so the loop can end at the first cell without
        // one.
        if (entry >= nItemNum) break;
        const Point at = bag.at(kPartFirstCell + cell);
        if (cell == bagCell) selectedPos = at;
        bag.draw(gfx, kPartFirstCell + cell);
        drawItemCell(gfx, at, tempBagGoods[static_cast<size_t>(entry)]);
    }
    drawPageNumber(gfx, kPartBagPage, bagPage, putinPageTotal);
}

void UI_WareHouse::drawBagButton(Ovin::Graphics& gfx) const {
    const Layout bag = menuLayout(kBagFrame);
    bag.draw(gfx, kPartPreviousPage, {.tint = tintOf(KEY_BAG_PREVIOUS)});
    bag.draw(gfx, kPartNextPage, {.tint = tintOf(KEY_BAG_NEXT)});
    bag.draw(gfx, kPartBagStore, {.tint = tintOf(KEY_STORE)});
    bag.draw(gfx, kPartBagRule);
}

void UI_WareHouse::drawStoreGrid(Ovin::Graphics& gfx) {
    const Layout store = menuLayout(kStoreFrame);
    // Counts the unlocked cells from the start of this page. With 5 rows of 4 and pages of 16,
    // page 1 gets 20 - 16 = 4. The result may exceed a page or fall to zero and below, and the
    // comparison in the loop copes with both.
    const int openCells = game->wareHouseRows * kCellsPerRow - storePage * kCellsPerPage;
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        const int entry = storePage * kCellsPerPage + cell;
        const Point at = store.at(kPartFirstCell + cell);
        if (cell < openCells) store.draw(gfx, kPartFirstCell + cell);
        // Goes on to the next cell instead of ending the loop, because unlocked cells without an
        // item still need their background.
        if (entry >= nStoreNum) continue;
        drawItemCell(gfx, at, tempStoreGoods[static_cast<size_t>(entry)]);
        if (cell == storeCell) selectedPos = at;
    }
    drawPageNumber(gfx, kPartStorePage, storePage, game->pickoutPageTotal);
}

void UI_WareHouse::drawStoreButton(Ovin::Graphics& gfx) const {
    const Layout store = menuLayout(kStoreFrame);
    store.draw(gfx, kPartPreviousPage, {.tint = tintOf(KEY_STORE_PREVIOUS)});
    store.draw(gfx, kPartNextPage, {.tint = tintOf(KEY_STORE_NEXT)});
    store.draw(gfx, kPartStoreExpand, {.tint = tintOf(KEY_EXPAND)});
    store.draw(gfx, kPartStoreRule);
    store.draw(gfx, kPartStoreTakeOut, {.tint = tintOf(KEY_TAKE_OUT)});
    store.draw(gfx, kPartStoreFooter);
}
