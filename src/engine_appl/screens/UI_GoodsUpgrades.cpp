// The inventory's upgrades: enhancing for gold or diamonds, and the socket panel that sets gems. A worn item
// is altered by wearing an altered copy, so that what it adds to the hero always follows what it is.
#include <algorithm>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/screens/UI_Goods.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

constexpr const char* str_cannotEnhance = "该物品无法强化";
constexpr const char* str_enhanceTop = "这件物品已经强化到最高级！";
constexpr const char* str_enhanceSucceeded = "强化成功，强化等级+1";
constexpr const char* str_enhanceFailed = "强化失败，强化等级不变";
constexpr const char* str_cannotInlay = "该物品无法镶嵌";
constexpr const char* str_sameGem = "当前插槽已经有这颗宝石";
constexpr const char* str_noMaterial = "没有材料";
constexpr const char* str_notAvailable = "N/A";

/// Weapons, armour and the third slot can be enhanced.
constexpr int kLastEnhanceableType = 3;
constexpr int kRollRange = 10000;
constexpr int kRollAlwaysSucceeds = 2;
constexpr int kRollByChance = 1;
/// The chance of an enhance is this factor over the next level.
constexpr float kGoldFactor = 1.8f;
// At level 4 a diamond enhance has a threshold of 3.5 * 10000 / 5 = 7000 in `JingLian`, where gold
// gets 1.8 * 10000 / 5 = 3600.
constexpr float kDiamondFactor = 3.5f;

// Frame 15: where the two prices stand.
constexpr int kButtonFrame = 15;
constexpr int kGoldPricePart = 10;
constexpr int kDiamondPricePart = 11;
constexpr int kPriceSize = 18;

// Frame 34, the socket panel, and frame 35, one socket's row of it.
constexpr int kSocketFrame = 34;
constexpr int kSocketRowFrame = 35;
constexpr int kFirstSocketPart = 1;
constexpr int kClosePart = 3;
// The gem cells take parts 4 to 17, one for each of the `kGemsPerPage` cells, and end right before
// `kSetGemPart`. A larger page would run into that button's part.
constexpr int kFirstGemPart = 4;
constexpr int kSetGemPart = 18;
constexpr int kItemIconPart = 19;
constexpr int kGemPreviousPart = 20;
constexpr int kGemNextPart = 21;
constexpr int kGemTextPart = 22;
constexpr int kSocketWidth = 230;
constexpr int kSocketHeight = 60;
constexpr int kGemSide = 54;
constexpr int kCloseSide = 60;
constexpr int kSetGemWidth = 120;
constexpr int kSetGemHeight = 40;
constexpr int kRowIconPart = 1;
constexpr int kRowNamePart = 2;
constexpr int kRowNameShift = 15;
constexpr int kOtherSocketTint = 0x646464;
constexpr int kPanelTextSize = 20;

// UI set 2: the cell mark, the icons and the digits of a count.
constexpr int kMarksFrame2 = 5;
constexpr int kCellMarkPart = 7;
constexpr int kIconFrame = 9;
constexpr int kCountFont = 14;
constexpr int kCountStep = 8;
constexpr Point kCountOffset{10, 5};

// Reads a number from the goods table; without `disp` it is 0, which callers take as no icon or no
// value.
int goodsCell(int row, int column) {
    return disp ? disp->nPotionsData.get(row, column) : 0;
}

int equipmentCell(int row, int column) {
    return disp ? disp->nFurnishmentData.get(row, column) : 0;
}

// Counts list entries, not pieces: a single entry with an `it_count` of 5 adds 1.
int countOfType(const std::vector<ItemRecord>& list, int type) {
    return static_cast<int>(std::ranges::count(list, type, &ItemRecord::it_type));
}

// Collects the entries of one type in list order, without merging: two entries with the same id
// stay two materials. Each keeps its position in `list` as `listIndex`, which `setBaoShi` and
// `setFM` use to find the entry to take from. A collected list is therefore good only until its
// source changes.
std::vector<UpgradeMaterial> materialsOfType(const std::vector<ItemRecord>& list, int type) {
    std::vector<UpgradeMaterial> found;
    for (size_t i = 0; i < list.size(); ++i) {
        const ItemRecord& entry = list[i];
        if (entry.it_type != type) continue;
        found.push_back({entry.it_id, entry.it_count, static_cast<int16_t>(i), entry.it_goodsIcon});
    }
    return found;
}

}  // namespace

UI_Goods::GemText UI_Goods::rowTexts(int row) {
    GemText texts;
    if (!disp) return texts;
    texts.icon = goodsCell(row, GOODS_COL_ICON);
    // The cell holds the name and the description with a slash between them. A text without a
    // slash gives a name and leaves the description empty.
    const Strings parts = Vekdisp::splitString(disp->nPotionsData.text(row, GOODS_COL_TEXT), '/');
    if (hasIndex(parts, 0)) texts.name = parts[0];
    if (hasIndex(parts, 1)) texts.info = parts[1];
    return texts;
}

// A socket stores a gem's number, not its goods row, so the number goes through `gemRow` first.
// The opposite step, from row to number, is in `setChosenGem`.
UI_Goods::GemText UI_Goods::gemTexts(int gem) {
    return rowTexts(gemRow(gem));
}

// ---- Enhancing ----

int UI_Goods::getEnhanceCost() {
    // Keeps both prices for `enhanceItem` and `drawEnhanceCost`, which read the members and don't
    // look the item up in the table again. It has to run after the selection changes and before
    // either of them. With the socket panel open, no selection, or an item that isn't equipment,
    // both prices become 0.
    const std::optional<ItemRecord> item = nSelectArea == kAreaSockets ? std::nullopt : selectedRecord();
    const bool equipment = item && item->isEquipment();
    // An `it_id` is a row of the equipment table only for equipment; for goods the same number is
    // a row of another table, hence the test above.
    enhanceGoldUnit = equipment ? equipmentCell(item->it_id, EQUIP_COL_ENHANCE_GOLD) : 0;
    enhanceDiamondCost = equipment ? equipmentCell(item->it_id, EQUIP_COL_ENHANCE_DIAMOND) : 0;
    return enhanceDiamondCost;
}

// The way in from the two enhance buttons. An empty selection is ignored silently, while an item
// of a type outside the enhanceable range gets a message. `enhanceItem` doesn't test the type
// itself, so a new caller has to do it.
void UI_Goods::enhanceButton(int currency) {
    if (!isItemExists()) return;
    if (!isItemTheseType(ITEM_SLOT_WEAPON, kLastEnhanceableType)) {
        alert(str_cannotEnhance);
        return;
    }
    disp->playEffect(sfx::kConfirm);
    enhanceItem(currency);
}

void UI_Goods::enhanceItem(int currency) {
    const std::optional<ItemRecord> item = selectedRecord();
    if (!item) return;
    const int level = item->it_enhance;
    // Level 19 is the last that can still be raised. Its next level is 20, so the threshold there
    // is 900 of 10000 for gold and 1750 for diamonds.
    if (level >= kMostEnhance) {
        alert(str_enhanceTop);
        return;
    }
    const bool gold = currency == CURRENCY_GOLD;
    // Gold gets dearer with each level, diamonds cost the same at every level. With a gold unit of
    // 100, going from level 4 to 5 costs 500. `drawEnhanceCost` repeats this formula, so the two
    // must change together or the price shown differs from the price billed.
    const int price = gold ? enhanceGoldUnit * (level + 1) : enhanceDiamondCost;
    // The price shows as not available: the table offers no enhancing for this currency.
    if (price <= 0) {
        alert(str_cannotEnhance);
        return;
    }
    // The call with false decides whether the purchase goes on: if it fails, the shortage is
    // reported and neither the billing call below nor the roll happens.
    if (!game->DoBilling(currency, BILL_ENHANCE, false, price)) {
        alertShortage(currency);
        return;
    }
    game->DoBilling(currency, BILL_ENHANCE, true, price);
    // The roll comes after the billing, and nothing here gives the price back when it fails. The
    // game is saved after either outcome.
    JingLian(currentBagSelection, kRollByChance, gold ? kGoldFactor : kDiamondFactor);
    disp->AutoSave(false);
}

// `index` matters for a bag entry alone; a worn item is found through the selection. `item` is a
// copy, so raising its level has no effect until it is written back or worn.
void UI_Goods::JingLian(int index, int mode, float factor) {
    std::optional<ItemRecord> item = selectedRecord();
    if (!item) return;
    const int level = item->it_enhance;
    const int roll = Games::getRand(kRollRange);
    // Every mode other than `kRollAlwaysSucceeds` goes by chance. For gold at level 0 the
    // threshold is 18000, above the whole roll range, so the first enhance can't fail; at level 1
    // it is 9000 and at level 2 it is 6000.
    const bool success = mode == kRollAlwaysSucceeds ||
                         static_cast<float>(roll) < factor * kRollRange / static_cast<float>(level + 1);
    if (success) {
        if (nSelectArea == kAreaBag && hasIndex(tempGoods, index) && hasIndex(bagIndexOf, index)) {
            ++tempGoods[static_cast<size_t>(index)].it_enhance;
            std::vector<ItemRecord>& bag = hero().bagItems;
            // The listed entry and the bag's own record are separate, and `bagIndexOf` leads from
            // one to the other. Both are raised, or the list and the bag would disagree about the
            // level.
            const int16_t at = bagIndexOf[static_cast<size_t>(index)];
            if (hasIndex(bag, at)) ++bag[static_cast<size_t>(at)].it_enhance;
        } else if (nSelectArea == kAreaSlot) {
            ++item->it_enhance;
            wear(*item);
        }
    }
    alert(success ? str_enhanceSucceeded : str_enhanceFailed);
    listView(currentItemType);
}

void UI_Goods::drawEnhanceCost(Ovin::Graphics& gfx) const {
    using G = Ovin::Graphics;
    const Ovin::TextSizeScope size(gfx, kPriceSize);
    const Layout buttons = menuLayout(kButtonFrame);
    const std::optional<ItemRecord> item = isItemExists() ? selectedRecord() : std::nullopt;
    const int level = item ? item->it_enhance : 0;
    const bool enhanceable = isItemTheseType(ITEM_SLOT_WEAPON, kLastEnhanceableType);
    const auto price = [&](int part, int amount) {
        const Point at = buttons.at(part);
        // An amount of 0 means that the table offers no enhancing for that currency, the same case
        // that `enhanceItem` refuses.
        const std::string text = enhanceable && amount != 0 ? std::to_string(amount) : str_notAvailable;
        gfx.drawString(text, at.x, at.y, kWhite, G::HCENTER | G::VCENTER);
    };
    price(kGoldPricePart, enhanceGoldUnit * (level + 1));
    price(kDiamondPricePart, enhanceDiamondCost);
}

// ---- The socket panel ----

int UI_Goods::getHadBaoShi() const {
    return countOfType(tempMaterials, ITEM_GEM);
}

int UI_Goods::getHadJuanZhou() const {
    return countOfType(tempMaterials, ITEM_ENCHANT_SCROLL);
}

int UI_Goods::getHadJingLian() {
    const int count = countOfType(tempMaterials, ITEM_REFINE);
    if (count > 0) hero().refineList = materialsOfType(tempMaterials, ITEM_REFINE);
    return count;
}

void UI_Goods::getGemInfo() {
    hero().gemList = materialsOfType(tempMaterials, ITEM_GEM);
}

void UI_Goods::getEnchantInfo() {
    hero().scrollList = materialsOfType(tempMaterials, ITEM_ENCHANT_SCROLL);
}

// Fills the texts that `drawSlotUI` shows for the sockets. All entries are written, also those
// past `holeNum`, so nothing of a previously shown item stays. With one socket, the second entry
// becomes empty. An empty name is how the drawing code recognises a free socket.
int UI_Goods::getSlotGemInfo() {
    const std::optional<ItemRecord> item = selectedRecord();
    for (int i = 0; i < static_cast<int>(slotGem.size()); ++i) {
        const int gem = item && i < holeNum ? item->it_gem[static_cast<size_t>(i)] : 0;
        slotGem[static_cast<size_t>(i)] = gem > 0 ? gemTexts(gem) : GemText{};
    }
    return holeNum;
}

void UI_Goods::getGemDetail() {
    const auto& gems = hero().gemList;
    // The chosen cell may lie past the last gem. The old texts then stay, and `drawSlotUI` makes
    // the same index test before it shows them.
    if (!hasIndex(gems, currentMaterial)) return;
    const GemText texts = rowTexts(gems[static_cast<size_t>(currentMaterial)].goodsId);
    materialName = texts.name;
    materialInfo = texts.info;
}

void UI_Goods::getEnchantedScrollInfo() {
    // For a worn selection the enchantment is read from slot 0, whichever slot is chosen; `setFM`
    // writes to the same slot. Otherwise it comes from the list entry at `nItemIndex`.
    const std::optional<ItemRecord> item =
        nSelectArea == kAreaSlot ? wornItem(0) : [&]() -> std::optional<ItemRecord> {
        if (const ItemRecord* entry = entryAt(nItemIndex)) return *entry;
        return std::nullopt;
    }();
    enchantScroll = item && item->it_enchant > 0 ? rowTexts(enchantRow(item->it_enchant)) : GemText{};
}

// Sets the enchantment first and then takes the scroll at `nOptionIndex`. When there is no item to
// enchant, the function returns before the scroll is touched, so none is spent for nothing.
void UI_Goods::setFM(int index, int enchant) {
    if (nSelectArea == kAreaBag && hasIndex(tempGoods, index) && hasIndex(bagIndexOf, index)) {
        tempGoods[static_cast<size_t>(index)].it_enchant = static_cast<int16_t>(enchant);
        std::vector<ItemRecord>& bag = hero().bagItems;
        const int16_t at = bagIndexOf[static_cast<size_t>(index)];
        if (hasIndex(bag, at)) bag[static_cast<size_t>(at)].it_enchant = static_cast<int16_t>(enchant);
    } else if (std::optional<ItemRecord> weapon = wornItem(0); nSelectArea == kAreaSlot && weapon) {
        weapon->it_enchant = static_cast<int16_t>(enchant);
        wear(*weapon);
    } else {
        return;
    }
    const auto& scrolls = hero().scrollList;
    if (hasIndex(scrolls, nOptionIndex)) {
        // The scroll list holds copies; `listIndex` leads back to the entry of `tempMaterials`
        // that has to be reduced.
        const int16_t material = scrolls[static_cast<size_t>(nOptionIndex)].listIndex;
        if (hasIndex(tempMaterials, material)) deleteItem(tempMaterials[static_cast<size_t>(material)], -1);
    }
    listView(currentItemType);
}

void UI_Goods::openSocketPanel() {
    const bool equipmentView =
        nSelectArea == kAreaSlot || (!tempGoods.empty() && tempGoods.front().it_type <= kBagViewGoods);
    // For the bag, the type of the first listed entry stands for the whole view. The test for
    // sockets also protects the clamp below, whose upper bound would be -1 with `holeNum` at 0.
    if (!isItemExists() || holeNum <= 0 || !equipmentView) {
        alert(str_cannotInlay);
        return;
    }
    showChosenEffect(false);
    disp->playEffect(sfx::kConfirm);
    // The area has to be remembered before it is overwritten: `setBaoShi` uses it to tell a bag
    // entry from a worn item, and `closeSocketPanel` goes back to it.
    nPrevSelectArea = nSelectArea;
    nSelectArea = kAreaSockets;
    // The panel keeps its choices from its last use, but only sockets that this item has.
    chosenSocket = std::clamp(chosenSocket, 0, holeNum - 1);
    getGemInfo();
    getSlotGemInfo();
    if (isItemExists()) getGemDetail();
}

// The gem cells and page arrows reuse the ids of the bag's cells and arrows, so a press has to be
// handled by `socketPanelPress` while the panel is open. Socket ids start at 100 and `kSetGemId`
// is 102, which leaves room for two sockets.
void UI_Goods::addSocketPanelAreas() const {
    const Layout panel = menuLayout(kSocketFrame);
    for (int socket = 0; socket < holeNum; ++socket)
        addTouchArea(kFirstSocketId + socket,
                     panel.around(kFirstSocketPart + socket, kSocketWidth, kSocketHeight));
    for (int cell = 0; cell < kGemsPerPage; ++cell)
        addTouchArea(kFirstCellId + cell, panel.around(kFirstGemPart + cell, kGemSide, kGemSide));
    addTouchArea(KEY_UI_RETURN, panel.around(kClosePart, kCloseSide, kCloseSide));
    // The screen's return button still shows over the panel; it closes the panel as its own button does.
    addReturnArea();
    addTouchArea(kPreviousPageId, panel.around(kGemPreviousPart, kGemSide, kGemSide));
    addTouchArea(kNextPageId, panel.around(kGemNextPart, kGemSide, kGemSide));
    addTouchArea(kSetGemId, panel.around(kSetGemPart, kSetGemWidth, kSetGemHeight));
}

void UI_Goods::socketPanelPress(int id) {
    const int gemCount = static_cast<int>(hero().gemList.size());
    if (id == kFirstSocketId || id == kFirstSocketId + 1) {
        disp->playEffect(sfx::kClick);
        // A press on a socket that the item doesn't have leaves the choice as it was.
        if (id - kFirstSocketId < holeNum) chosenSocket = id - kFirstSocketId;
    } else if (id >= kFirstCellId && id < kFirstCellId + kGemsPerPage) {
        chosenMaterialCell = id - kFirstCellId;
        // The index counts through all pages: cell 3 of page 1 is 1 * 14 + 3 = 17. It isn't
        // limited to the gems present, so readers of `currentMaterial` have to test it.
        currentMaterial = materialPage * kGemsPerPage + chosenMaterialCell;
        if (isItemExists()) getGemDetail();
    } else if (id == kPreviousPageId || id == kNextPageId) {
        disp->playEffect(sfx::kClick);
        // Taking 1 off first keeps a full page from adding an empty one: 14 gems give page 0 as
        // the last, 15 give page 1. With no gems the last page is 0.
        const int lastPage = std::max(gemCount - 1, 0) / kGemsPerPage;
        materialPage = std::clamp(materialPage + (id == kNextPageId ? 1 : -1), 0, lastPage);
        // Turning the page keeps the chosen cell, so the chosen gem changes with the page.
        currentMaterial = materialPage * kGemsPerPage + chosenMaterialCell;
        if (isItemExists()) getGemDetail();
    } else if (id == KEY_UI_RETURN) {
        closeSocketPanel();
    } else if (id == kSetGemId && isItemExists()) {
        setChosenGem();
    }
}

void UI_Goods::closeSocketPanel() {
    disp->playEffect(sfx::kClick);
    // The area is restored first because the texts and the comparison rebuilt next depend on what
    // is selected.
    nSelectArea = nPrevSelectArea;
    getItemDetail();
    refreshComparison();
    showChosenEffect(true);
    // Neither the release of this touch nor its drag reach the screen below.
    swallowNextRelease = true;
    disp->clearKey();
    disp->resetPointerDragged();
    disp->resetPointerReleased();
}

void UI_Goods::setChosenGem() {
    disp->playEffect(sfx::kConfirm);
    const UpgradeMaterial material = hero().gemList[static_cast<size_t>(currentMaterial)];
    // Sockets hold this number, so the comparison below and `setBaoShi` both need it and not the
    // goods row.
    const int gem = goodsCell(material.goodsId, GEM_COL_NUMBER);
    const std::optional<ItemRecord> item = selectedRecord();
    if (!item) return;
    // Compares with the chosen socket alone, so the same gem may sit in the other one. Leaving
    // here keeps the gem in the bag and the game unsaved.
    if (item->it_gem[static_cast<size_t>(chosenSocket)] == gem) {
        alert(str_sameGem);
        return;
    }
    setBaoShi(currentBagSelection, gem);
    getSlotGemInfo();
    updatePlayerProperty();
    // Setting the gem changed the materials, so the gem list and its positions are collected again
    // before the next gem can be set.
    getGemInfo();
    if (isItemExists()) getGemDetail();
    disp->AutoSave(false);
}

// `row` is used for a bag entry; a worn item is found by `currentItemType`, the slot being viewed.
// Both early returns come before the gem is taken, so a missing target costs nothing.
void UI_Goods::setBaoShi(int row, int gem) {
    const size_t socket = static_cast<size_t>(std::clamp(chosenSocket, 0, ItemRecord::kSocketCount - 1));
    if (nPrevSelectArea == kAreaBag) {
        if (!hasIndex(tempGoods, row) || !hasIndex(bagIndexOf, row)) return;
        tempGoods[static_cast<size_t>(row)].it_gem[socket] = static_cast<int16_t>(gem);
        std::vector<ItemRecord>& bag = hero().bagItems;
        // As with enhancing, the listed entry and the bag's record both get the gem.
        const int16_t at = bagIndexOf[static_cast<size_t>(row)];
        if (hasIndex(bag, at)) bag[static_cast<size_t>(at)].it_gem[socket] = static_cast<int16_t>(gem);
    } else {
        std::optional<ItemRecord> worn = wornItem(currentItemType);
        if (!worn) return;
        // Wearing the altered copy takes the old gem's bonuses off and puts the new one's on.
        worn->it_gem[socket] = static_cast<int16_t>(gem);
        wear(*worn);
    }
    // The gem set comes out of the bag; one that was replaced is gone.
    const auto& gems = hero().gemList;
    if (hasIndex(gems, currentMaterial)) {
        const int16_t material = gems[static_cast<size_t>(currentMaterial)].listIndex;
        if (hasIndex(tempMaterials, material)) deleteItem(tempMaterials[static_cast<size_t>(material)], -1);
    }
    listView(currentItemType);
}

void UI_Goods::drawSlotUI(Ovin::Graphics& gfx) const {
    using G = Ovin::Graphics;
    const Ovin::TextSizeScope size(gfx, kPanelTextSize);
    const Layout panel = menuLayout(kSocketFrame);
    panel.draw(gfx);
    for (int socket = 0; socket < holeNum; ++socket) {
        // The rows are laid out here and again in the last loop, which puts the gem icons and
        // names over them. Both loops must use the same frame and part, or the contents leave
        // their row.
        const Layout row(disp->uiSet4, kSocketRowFrame, panel.at(kFirstSocketPart + socket));
        row.draw(gfx, kAllParts, {.tint = socket == chosenSocket ? kWhite : kOtherSocketTint});
    }
    if (chosenMaterialCell != -1) {
        const Point at = panel.at(kFirstGemPart + chosenMaterialCell);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kMarksFrame2, kCellMarkPart);
    }
    const auto& gems = hero().gemList;
    for (int i = 0; i < kGemsPerPage; ++i) {
        // Uses the same page arithmetic as `socketPanelPress`, so the gem drawn in a cell is the
        // one that a tap on it chooses.
        const int index = i + materialPage * kGemsPerPage;
        if (!hasIndex(gems, index)) break;
        const UpgradeMaterial& gem = gems[static_cast<size_t>(index)];
        const Point at = panel.at(kFirstGemPart + i);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kIconFrame, gem.icon);
        disp->drawString(gfx, at.x + kCountOffset.x, at.y + kCountOffset.y, std::to_string(gem.count),
                         kCountFont, kCountStep, {.centred = true});
    }
    const Point text = panel.at(kGemTextPart);
    if (gems.empty()) {
        gfx.drawString(str_noMaterial, text.x, text.y, kWhite, G::LEFT | G::VCENTER);
    } else if (hasIndex(gems, currentMaterial) && chosenMaterialCell != -1) {
        gfx.drawString(materialName + " : " + materialInfo, text.x, text.y, kWhite, G::LEFT | G::VCENTER);
    }
    if (const std::optional<ItemRecord> item = selectedRecord()) {
        const Point at = panel.at(kItemIconPart);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kIconFrame, item->icon());
    }
    for (int socket = 0; socket < holeNum; ++socket) {
        const GemText& gem = slotGem[static_cast<size_t>(socket)];
        const Layout row(disp->uiSet4, kSocketRowFrame, panel.at(kFirstSocketPart + socket));
        const Point name = row.at(kRowNamePart);
        if (gem.name.empty()) {
            gfx.drawString(str_null, name.x - kRowNameShift, name.y, kWhite, G::LEFT | G::TOP);
            continue;
        }
        const Point icon = row.at(kRowIconPart);
        disp->drawUI(gfx, disp->uiSet2, icon.x, icon.y, kIconFrame, gem.icon);
        gfx.drawString(gem.name, name.x - kRowNameShift, name.y, kWhite, G::LEFT | G::TOP);
    }
}
