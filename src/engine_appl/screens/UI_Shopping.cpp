// The shop: choosing from its stock page by page, the quantity of goods that stack, and buying.
#include "engine_appl/screens/UI_Shopping.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/items/ItemTexts.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/screens/ItemPopup.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

using G = Ovin::Graphics;

// The shop's panel and its controls, frames of the menu set.
constexpr int kPanelFrame = 8;
enum PanelPart : int { kPartPrice = 5, kPartText = 6, kPartGold = 7 };
constexpr int kControlsFrame = 12;
enum ControlPart : int {
    kPartFirstCell = 0,
    kPartPageNumber = 16,
    kPartPreviousPage = 17,
    kPartNextPage = 18,
    kPartBuy = 19,
    kPartBuyCaption = 20,
    kPartQuantityDown = 21,
    kPartQuantityUp = 22,
};

// The selection mark of the item cells, in UI set 2.
constexpr int kCellMarksFrame = 5;
constexpr int kSelectionPart = 7;

// Touch areas.
constexpr int kCellSide = 60;
constexpr int kBuyWidth = 120;
constexpr int kBuyHeight = 40;
constexpr int kPageWidth = 80;
constexpr int kPageHeight = 30;
constexpr int kPreviousPageLeft = 60;  ///< The area's left edge lies this far left of the arrow.
// Mirrors the previous page's area: at 80 wide, this one reaches 20 left and 60 right of its
// arrow, the other 60 left and 20 right.
constexpr int kNextPageLeft = 20;
constexpr int kQuantitySide = 60;

// Texts.
constexpr int kNameSize = 30;
constexpr int kLineSize = 20;
// `getItemDetail` breaks the detail text at this width and `drawItemInfo` draws the finished
// lines, so a change here needs no change to the drawing.
constexpr int kWrapWidth = 320;
constexpr int kFirstLineBelow = 40;
constexpr int kLineGap = 5;
constexpr Point kGoldOffset{-37, -6};
constexpr int kGoldFont = 14;
constexpr int kGoldStep = 11;

constexpr const char* kBought = "成功购买";
constexpr const char* kNoMoney = "金钱不足";
constexpr const char* kTimes = " X ";
constexpr const char* kSockets = "孔";

/// The text-table entry of the shop's list, lines of "text|number".
constexpr int kShopListEntry = 13;

// Types up to `kEquipSlotCount` are worn and sold singly; the types above it are goods that can be
// bought several at a time.
bool stacks(const ItemRecord& item) {
    return item.it_type > kEquipSlotCount;
}

}  // namespace

// The stock is chosen before it is counted, and `nQuantity` is set before `getItemDetail`, which
// builds the name and the total from it.
UI_Shopping::UI_Shopping(Games* games) : GameUI(games) {
    getSetTempGoods(TEMP_GOODS_SHOP);
    nItemNum = getTotalGoods();
    // Rounds up: exactly one full page of goods gives 1, a single item more gives 2. An empty shop
    // still has one page, which keeps the last page at 0 and the range in `turnPage` valid.
    shopPageTotal = nItemNum > 0 ? (nItemNum - 1) / kCellsPerPage + 1 : 1;
    memory.nUIStatus = game->shopType;
    if (memory.nUIStatus == kModeList) readShopList();
    nQuantity = 0;
    getItemDetail();
}

// Fills two lists that run in step, one text and one number per line: "abc|12" adds "abc" and 12.
void UI_Shopping::readShopList() {
    if (!disp || !hasIndex(disp->textTable, kShopListEntry)) return;
    for (const std::string& line : Vekdisp::splitString(disp->textTable[kShopListEntry], '\n')) {
        const Strings fields = Vekdisp::splitString(line, '|');
        listTexts.push_back(fields.empty() ? std::string{} : fields[0]);
        // Stays 0 when the second field is missing or does not begin with a number, because
        // `from_chars` leaves its target alone on failure. A number is pushed even then, so both
        // lists keep the same length.
        int number = 0;
        if (fields.size() >= 2)
            std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), number);
        listNumbers.push_back(static_cast<int16_t>(number));
    }
}

// ---- The selection ----

bool UI_Shopping::selectedStacks() const {
    // Without a selection the answer is no, which also hides the quantity buttons.
    const ItemRecord* item = selected();
    return item && stacks(*item);
}

// The meaning of `index` depends on `kind`: for 0 it is a position in the shop's stock, for 1 and
// 2 a row of the equipment or the material table.
std::string UI_Shopping::getItemName(int index, int kind) const {
    switch (kind) {
        case 0: {
            const ItemRecord* item = entryAt(index);
            return item ? itemBaseName(*item) : std::string{};
        }
        case 1: return itemBaseName(itemOfRow(ITEM_CATEGORY_EQUIP, index));
        case 2: return itemBaseName(itemOfRow(ITEM_CATEGORY_MATERIAL, index));
        default: return {};
    }
}

// The main line of the details, chosen by the item's type: attack for a weapon, defence for types
// 2 and 3, its own description for a health potion or a gem. Other types get an empty text, to
// which `getItemDetail` may still add lines.
std::string UI_Shopping::getItemInfo(int index) const {
    const ItemRecord* item = entryAt(index);
    if (!item || !disp) return {};
    switch (item->it_type) {
        case ITEM_SLOT_WEAPON:
            return "攻击: " + std::to_string(disp->nFurnishmentData.get(itemRow(*item), EQUIP_COL_ATTACK));
        case 2:
        case 3:
            return "防御: " + std::to_string(disp->nFurnishmentData.get(itemRow(*item), EQUIP_COL_DEFENCE));
        case ITEM_HP_POTION:
        case ITEM_GEM: return itemDescription(*item);
        default: return {};
    }
}

// `id` is the position in the hero's list of pets or goods; a position outside the list counts as
// owning none.
int UI_Shopping::checkItemNumInPack(int id, int category) const {
    const XPlayer& player = hero();
    const std::vector<ItemRecord>& stacks =
        category == ITEM_CATEGORY_PET ? player.petItems : player.goodsItems;
    return hasIndex(stacks, id) ? stacks[static_cast<size_t>(id)].it_count : 0;
}

// The largest number that can be bought at once, limited by money and by the room left in the
// stack. With 250 gold, a price of 100 and room for 99 it is 2. It relies on `unitPrice`, so
// `getItemDetail` must have run for the selected item.
int UI_Shopping::quantityCap() const {
    const ItemRecord* item = selected();
    if (!item) return 1;
    const int room = stackRoom(*item);
    // Free goods are limited by the stack alone.
    const int affordable = unitPrice > 0 ? game->nMoney / unitPrice : room;
    // At least 1 even when nothing can be afforded, because `changeQuantity` divides by this
    // number. Whether the money suffices is decided in `buy`.
    return std::max(std::min(affordable, room), 1);
}

// Rebuilds the texts and prices that the drawing methods show. Call it after a change of the
// selected item or of the quantity; the drawing only reads the results. With nothing selected the
// old values stay.
void UI_Shopping::getItemDetail() {
    const ItemRecord* item = selected();
    if (!item) return;
    const int type = item->it_type;
    const int quality = itemQuality(*item);
    itemColor = getItemColor(quality);
    selectedItem.itemName = getItemName(selectedIndex, 0);
    // `nQuantity` counts from 0, so 0 means one piece: a value of 2 shows " X 3", and the total
    // below is three times the unit price.
    if (stacks(*item)) selectedItem.itemName += kTimes + std::to_string(nQuantity + 1);
    std::string& detail = selectedItem.detail;
    detail = getItemInfo(selectedIndex);
    unitPrice = loadMoney(*item);
    totalPrice = unitPrice * (nQuantity + 1);
    if (item->isEquipment()) {
        if (const int sockets = checkHole(itemRow(*item)); sockets > 0)
            detail += "\n" + std::to_string(sockets) + kSockets;
    }
    // The hint about affixes belongs to the types below 6; the others have none.
    if (type < 6) detail += "\n" + affixHint(quality);
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    // The text is wrapped at the same size in which `drawItemInfo` draws it, so that lines broken
    // at `kWrapWidth` keep that width on screen.
    const Ovin::TextSizeScope size(gfx, kLineSize);
    detailLines = Vekdisp::splitString(detail, kWrapWidth, WrapOptions{});
}

// ---- Input ----

void UI_Shopping::setTouchAreaOfButtons() {
    // The areas do not depend on the stock: cells without goods and the quantity buttons of single
    // items stay touchable, and the handlers turn such touches away.
    addReturnArea();
    const Layout controls = menuLayout(kControlsFrame);
    for (int cell = 0; cell < kCellsPerPage; ++cell)
        addTouchArea(KEY_FIRST_CELL + cell, controls.around(kPartFirstCell + cell, kCellSide, kCellSide));
    addTouchArea(KEY_BUY, controls.around(kPartBuy, kBuyWidth, kBuyHeight));
    const Point previous = controls.at(kPartPreviousPage);
    // Half the height is taken off, so the area reaches 15 above and 15 below the arrow.
    addTouchArea(KEY_PREVIOUS_PAGE, Rect::sized(previous.x - kPreviousPageLeft, previous.y - kPageHeight / 2,
                                                kPageWidth, kPageHeight));
    const Point next = controls.at(kPartNextPage);
    addTouchArea(KEY_NEXT_PAGE,
                 Rect::sized(next.x - kNextPageLeft, next.y - kPageHeight / 2, kPageWidth, kPageHeight));
    addTouchArea(KEY_QUANTITY_DOWN, controls.around(kPartQuantityDown, kQuantitySide, kQuantitySide));
    addTouchArea(KEY_QUANTITY_UP, controls.around(kPartQuantityUp, kQuantitySide, kQuantitySide));
}

// The shop acts on the press. Cells have a run of keys of their own, and subtracting the first
// gives the cell on the page.
void UI_Shopping::onPress(int id) {
    if (id >= KEY_FIRST_CELL && id < KEY_FIRST_CELL + kCellsPerPage) {
        selectCell(id - KEY_FIRST_CELL);
    } else {
        switch (id) {
            case KEY_PREVIOUS_PAGE: turnPage(-1); break;
            case KEY_NEXT_PAGE: turnPage(1); break;
            case KEY_QUANTITY_UP:
            case KEY_QUANTITY_DOWN: changeQuantity(id); break;
            case KEY_BUY: buy(); break;
            // Leaves the method here, past the clearing of the keys below.
            case KEY_UI_RETURN: back(); return;
            default: break;
        }
    }
    // The key is cleared only while the shop is still open.
    if (!closed()) disp->clearKey();
}

void UI_Shopping::onKey(int key) {
    if (key == KEY_SOFT_RIGHT) back();
}

// Stops at the first and the last page instead of wrapping round.
void UI_Shopping::turnPage(int delta) {
    disp->playEffect(sfx::kClick);
    const int lastPage = shopPageTotal - 1;
    shopPage = std::clamp(shopPage + delta, 0, lastPage);
    const int index = shopPage * kCellsPerPage + selectedCell;
    // A shorter last page may have nothing in the selected cell. The former item then stays
    // selected, with its details, and no cell on the new page is marked.
    if (entryAt(index)) {
        selectedIndex = index;
        getItemDetail();
    }
}

// The quantity returns to one piece before `getItemDetail` runs, since the name and the total are
// built from it.
void UI_Shopping::selectCell(int cell) {
    nQuantity = 0;
    selectedCell = cell;
    const int index = shopPage * kCellsPerPage + cell;
    if (!entryAt(index)) return;
    selectedIndex = index;
    getItemDetail();
}

void UI_Shopping::changeQuantity(int id) {
    disp->playEffect(sfx::kClick);
    // Nothing to change for goods sold singly or when the stack has no room left.
    if (!selectedStacks() || stackRoom(*selected()) < 1) return;
    const int cap = quantityCap();
    // Paging to another item keeps `nQuantity`, so it may lie beyond what this item allows; it is
    // brought into 0 to cap - 1 first.
    const int quantity = std::clamp(int{nQuantity}, 0, cap - 1);
    // Going down adds cap - 1, which modulo cap is the same as taking 1 away but never goes
    // negative. With a cap of 5, down from 0 gives (0 + 4) % 5 = 4, and up from 4 gives 0 again.
    const int step = id == KEY_QUANTITY_UP ? 1 : cap - 1;
    nQuantity = static_cast<int16_t>((quantity + step) % cap);
    getItemDetail();
}

// Reads the selected item, works out the price afresh and takes the money last. Having exactly the
// price is enough.
void UI_Shopping::buy() {
    if (const ItemRecord* entry = selected()) {
        disp->playEffect(sfx::kConfirm);
        // A copy, so the purchase does not depend on the stock entry staying in place while
        // `addGoods` runs.
        const ItemRecord item = *entry;
        const int count = stacks(item) ? nQuantity + 1 : 1;
        // The price is that of the quantity now chosen, whatever the panel last showed.
        const int price = loadMoney(item) * count;
        if (game->nMoney < price) {
            Dialog::getInstance().notice(kNoMoney);
        } else if (addGoods(item, count)) {
            // The money goes only after `addGoods` has taken the goods; if it refuses, nothing is
            // paid.
            game->nMoney -= price;
            // The name still carries the " X n" of this purchase, so the message tells the amount.
            alert(kBought + selectedItem.itemName);
            nQuantity = 0;
        }
    }
    disp->AutoSave(false);
}

// Goes one level up: in `kModeBack` the shop stays open and returns to status 0, otherwise the
// screen closes.
void UI_Shopping::back() {
    if (memory.nUIStatus == kModeBack) {
        nQuantity = 0;
        memory.nUIStatus = 0;
        return;
    }
    ExitGameUI();
}

// ---- Drawing ----

void UI_Shopping::drawUI(Ovin::Graphics& gfx) {
    // The panel is drawn first, so that the later parts lie over it. Everything is drawn anew on
    // each call, but from the values `getItemDetail` prepared, so no text is wrapped here.
    menuLayout(kPanelFrame).draw(gfx);
    drawGridAndItem(gfx);
    drawItemInfo(gfx);
    drawBuyButton(gfx);
    drawFlipArrow(gfx);
    drawPageNum(gfx);
    drawItemPrice(gfx);
    drawQuantityButton(gfx);
    drawGold(gfx);
    drawReturnButton(gfx, false);
    game->dirtyFlags = 0;
}

void UI_Shopping::drawGridAndItem(Ovin::Graphics& gfx) const {
    const Layout controls = menuLayout(kControlsFrame);
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        const ItemRecord* item = entryAt(shopPage * kCellsPerPage + cell);
        // The stock has no gaps, so the first missing entry ends the page. This also means that an
        // empty cell is never marked as selected.
        if (!item) break;
        controls.draw(gfx, kPartFirstCell + cell);
        const Point at = controls.at(kPartFirstCell + cell);
        drawItemIcon(gfx, at, *item);
        if (cell == selectedCell)
            disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kCellMarksFrame, kSelectionPart);
    }
}

void UI_Shopping::drawItemInfo(Ovin::Graphics& gfx) const {
    if (!selected()) return;
    const Point at = menuLayout(kPanelFrame).at(kPartText);
    {
        const Ovin::TextSizeScope size(gfx, kNameSize);
        Vekdisp::drawDString(gfx, selectedItem.itemName, at.x, at.y, kWhite, kBlack, G::TOP | G::LEFT);
    }
    const Ovin::TextSizeScope size(gfx, kLineSize);
    for (size_t line = 0; line < detailLines.size(); ++line) {
        // The lines begin 40 below the name and follow at the font size plus 5: the third one
        // stands at 40 + 2 * (`fontSize` + 5).
        const int y = at.y + kFirstLineBelow + static_cast<int>(line) * (disp->fontSize + kLineGap);
        Vekdisp::drawDString(gfx, detailLines[line], at.x, y, kWhite, kBlack, G::TOP | G::LEFT);
    }
}

void UI_Shopping::drawBuyButton(Ovin::Graphics& gfx) const {
    const int tint = tintOf(KEY_BUY);
    // Button and caption share one tint, so they change together.
    menuLayout(kControlsFrame).draw(gfx, {kPartBuy, kPartBuyCaption}, {.tint = tint});
}

void UI_Shopping::drawFlipArrow(Ovin::Graphics& gfx) const {
    const Layout controls = menuLayout(kControlsFrame);
    controls.draw(gfx, kPartPreviousPage, {.tint = tintOf(KEY_PREVIOUS_PAGE)});
    controls.draw(gfx, kPartNextPage, {.tint = tintOf(KEY_NEXT_PAGE)});
}

void UI_Shopping::drawPageNum(Ovin::Graphics& gfx) const {
    const Layout controls = menuLayout(kControlsFrame);
    controls.draw(gfx, kPartPageNumber);
    const Point at = controls.at(kPartPageNumber);
    const Ovin::TextSizeScope size(gfx, kLineSize);
    // Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1/3".
    gfx.drawString(std::to_string(shopPage + 1) + "/" + std::to_string(shopPageTotal), at.x, at.y, kWhite,
                   G::HCENTER | G::VCENTER);
}

void UI_Shopping::drawItemPrice(Ovin::Graphics& gfx) const {
    const Point at = menuLayout(kPanelFrame).at(kPartPrice);
    // Single goods show the price of one piece, since `buy` sells them one at a time whatever
    // `nQuantity` holds.
    const int shown = selectedStacks() ? totalPrice : unitPrice;
    const Ovin::TextSizeScope size(gfx, kLineSize);
    gfx.drawString(std::to_string(shown), at.x, at.y, kWhite, G::HCENTER | G::VCENTER);
}

void UI_Shopping::drawQuantityButton(Ovin::Graphics& gfx) const {
    // The same condition under which `changeQuantity` reacts, so the buttons are missing where
    // they would do nothing.
    if (!selectedStacks()) return;
    const Layout controls = menuLayout(kControlsFrame);
    controls.draw(gfx, kPartQuantityDown, {.tint = tintOf(KEY_QUANTITY_DOWN)});
    controls.draw(gfx, kPartQuantityUp, {.tint = tintOf(KEY_QUANTITY_UP)});
}

void UI_Shopping::drawGold(Ovin::Graphics& gfx) const {
    // The amount is read from `game` on each draw, so a purchase shows without any refresh.
    const Point at = menuLayout(kPanelFrame).at(kPartGold) + kGoldOffset;
    disp->drawString(gfx, at.x, at.y, std::to_string(game->nMoney), kGoldFont, kGoldStep, {.centred = true});
}
