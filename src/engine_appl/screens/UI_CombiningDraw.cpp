// How the forge screen draws itself.
#include <algorithm>
#include <array>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/screens/UI_Combining.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

using G = Ovin::Graphics;

// The screen's id also serves as the number of its frame in the menu layouts.
constexpr int kForgeFrame = SCREEN_COMBINING;
// Part numbers within the forge frame. Cells and requirement rows are found by adding to their
// first part: rows 71, 72 and 73 fit before the bar's 74, and a ninth cell would land on the page
// number's 65.
enum Part : int {
    kFirstTabPart = 2,
    kOwnTabPart = kFirstTabPart + SCREEN_COMBINING,
    kLastTabPart = 9,
    kCategoryIconPart = 20,
    kLevelNumberPart = 28,
    kFirstValuePart = 29,  ///< The hero's eleven values.
    kFirstCellPart = 57,
    kPageNumberPart = 65,
    kGoldButtonPart = 68,
    kDiamondButtonPart = 69,
    kNamePart = 70,
    kFirstNeedPart = 71,
    kExpBarPart = 74,
    kExpFramePart = 75,
    kExpTextPart = 76,
    kCurrencyPart = 77,
    kNamePlatePart = 85,
    kLevelPlatePart = 88,
    kShadePart = 89,
};
/// Background parts, drawn in this order, in ranges from first to last: the shade over play first.
struct PartRange {
    int first;
    int last;
};
// Both ends of a range are drawn. Parts 2 to 9 are left out because the tabs draw themselves, and
// parts 68 and up because they depend on the selection or must lie over something drawn later.
constexpr std::array<PartRange, 5> kBackground{
    {{kShadePart, kShadePart}, {0, 1}, {10, 39}, {86, 87}, {40, 67}}};

/// The marks and chances of the two forge buttons.
constexpr int kButtonFrame = 33;
// drawCombineButtons draws the two marks; the chance parts only give drawChances its positions.
enum ButtonPart : int { kGoldMark = 4, kDiamondMark = 5, kGoldChance = 12, kDiamondChance = 13 };

/// The pop-up: where its content goes, and its frame.
constexpr int kInfoFrame = 16;
enum InfoPart : int { kInfoContent = 0, kInfoBox = 1 };
constexpr Point kInfoNameOffset{110, 0};
constexpr Point kInfoTextOffset{-40, 40};
constexpr int kInfoLineStep = 22;
/// Results up to this type tell what random affixes they get.
constexpr int kLastEquipmentTypeWithAffixes = 5;

// Pictures of the common sets.
constexpr int kIconFrame = 9;  ///< Of set 2; part = icon number.
constexpr int kCellMarks = 5;  ///< Of set 2.
constexpr int kSelectionPart = 7;
constexpr int kHudPieces = 1;  ///< Of set 2.
enum HudPart : int { kLevelTooLowMark = 27, kExpBarBack = 57, kExpBarFill = 58 };
constexpr int kChanceFrame = 21;  ///< Of set 2: a label, and the image font of the chances.
constexpr int kChanceLabel = 11;
constexpr int kChanceStep = 8;
constexpr int kChanceBelow = 10;
constexpr int kKitMarks = 4;  ///< Of set 1.
enum KitMark : int { kUnusableMark = 9, kLockMark = 11 };

// Image fonts and text sizes.
constexpr int kLevelFont = 10;
constexpr int kLevelStep = 16;
constexpr Point kLevelOffset{30, -10};
constexpr int kNeedLevelStep = 13;
/// The needed level stands on the level plate, across the bottom of the cell.
constexpr Point kNeedLevelOffset{-13, 17};
// About half of kNeedLevelStep: moving a lone digit right by 7 puts it in the middle of the room
// that two digits of step 13 take.
constexpr int kSingleDigitShift = 7;
constexpr int kExpBarHeight = 17;
constexpr Point kExpTextOffset{34, 0};
constexpr int kSmallText = 18;
constexpr int kText = 20;
constexpr int kPageText = 22;
constexpr int kInfoText = 24;
constexpr int kLockedText = 30;
constexpr Point kPriceOffset{0, 15};
// Used to both sides of a row's part: the name starts 150 to its left and the amount ends 150 to
// its right, so a row is 300 wide.
constexpr int kNeedNameLeft = 150;
constexpr int kShadow = 0x202020;

/// The category icon: the first three categories show the hero's class.
struct CategoryIcon {
    int firstClass;
    int secondClass;
};
/// A category shows a piece of a middle quality of its kind; the last one, which holds all the rest, the bag.
constexpr int kCategoryIconQuality = 2;
// The first kind is shown to hero class 0 and the second to the other classes; both take the same
// quality, so the two icons differ in kind alone.
constexpr CategoryIcon categoryIcon(EquipmentKind first, EquipmentKind second) {
    return {equipmentIcon(first, kCategoryIconQuality), equipmentIcon(second, kCategoryIconQuality)};
}
// The order is that of nCurCategory, which indexes this table directly.
constexpr std::array<CategoryIcon, kForgeCategoryCount> kCategoryIcons{{
    categoryIcon(kGearSword, kGearStaff),
    categoryIcon(kGearArmour, kGearGown),
    categoryIcon(kGearPendant, kGearPendant),
    categoryIcon(kGearBoots, kGearBoots),
    categoryIcon(kGearBelt, kGearBelt),
    {kIconGoodsBag, kIconGoodsBag},
}};

constexpr const char* kForgeTooLow = "????铁匠等级不够";
constexpr const char* kSouls = "魂";

// Draws at the text size in force, so the caller sets a TextSizeScope first.
void text(G& gfx, const std::string& words, Point at, int colour, int anchor) {
    gfx.drawString(words, at.x, at.y, colour, anchor);
}

/// White text with a shadow under it.
void shadowed(G& gfx, const std::string& text, Point at, int anchor) {
    // The shadow goes first, one pixel right and down, so that the white letters cover it.
    gfx.drawString(text, at.x + 1, at.y + 1, kShadow, anchor);
    gfx.drawString(text, at.x, at.y, kWhite, anchor);
}

/// What the hero holds of a requirement.
std::string ownedOfNeeded(const Requirement& need) {
    // The owned amount isn't capped: holding 12 where 5 are needed reads "12/5".
    return std::to_string(ownedAmount(need)) + "/" + std::to_string(need.count);
}

/// The line of the pop-up on the random affixes that a quality gives.
std::string affixRange(int quality) {
    // Each result begins with a line break, so drawItemInfo can append it to the detail text as a
    // line of its own. Qualities 3 to 5 have fixed ranges; quality 2 falls to the default and
    // reads 0~2.
    switch (quality) {
        case 3: return "\n随机增加0~4属性";
        case 4: return "\n随机增加2~4属性";
        case 5: return "\n随机增加3~4属性";
        default: return "\n随机增加0~" + std::to_string(quality) + "属性";
    }
}

}  // namespace

// Draws from back to front, so the order of the calls decides what covers what. The selection, its
// prices and its texts are read as they stand; nothing here changes them.
void UI_Combining::drawUI(Ovin::Graphics& gfx) {
    // The values, the level and the requirements are the hero's, so without a hero nothing is
    // drawn.
    if (!game->player) return;
    const Layout layout = menuLayout(kForgeFrame);
    for (const PartRange& range : kBackground) {
        for (int part = range.first; part <= range.last; ++part) layout.draw(gfx, part);
    }
    MenuTab(layout, kFirstTabPart, SCREEN_COMBINING).draw(gfx, heldId());
    drawExclamationMark(gfx);
    drawCombineLevel(gfx, layout);
    drawPlayerProperty(gfx, kForgeFrame, kFirstValuePart);
    drawCombineButtons(gfx, layout);
    drawReturnButton(gfx);
    drawCategoryIcon(gfx, layout);
    drawItemsOftheCategory(gfx, layout);
    drawChances(gfx);
    drawPageNum(gfx, layout);
    drawItemName(gfx, layout);
    drawNeedItem(gfx, layout);
    drawCurrency(gfx, layout, kCurrencyPart);
    // Last, so that the pop-up lies over the rest of the screen.
    if (isItemInfoLayerShown) drawItemInfo(gfx);
}

void UI_Combining::drawCombineLevel(Ovin::Graphics& gfx, const Layout& layout) const {
    const XPlayer& player = hero();
    layout.draw(gfx, kLevelPlatePart);
    const Point level = layout.at(kLevelNumberPart) + kLevelOffset;
    disp->drawString(gfx, level.x, level.y, std::to_string(game->combineLevel), kLevelFont, kLevelStep);
    layout.draw(gfx, kExpFramePart);
    const Point bar = layout.at(kExpBarPart);
    disp->drawUI(gfx, disp->uiSet2, bar.x, bar.y, kHudPieces, kExpBarBack);
    // The full bar is drawn over the empty one but clipped on the right: with the bar at x 100 and
    // a width of 40, it shows from 100 to 140 only.
    disp->drawUI(gfx, disp->uiSet2, bar.x, bar.y, kHudPieces, kExpBarFill,
                 {.clip = Rect{bar.x, bar.y, bar.x + expBarWidth(), bar.y + kExpBarHeight}});
    const Ovin::TextSizeScope size(gfx, kText);
    shadowed(gfx, std::to_string(player.combineExp) + "/" + std::to_string(player.combineExpNeed),
             layout.at(kExpTextPart) + kExpTextOffset, G::HCENTER | G::VCENTER);
}

void UI_Combining::drawCombineButtons(Ovin::Graphics& gfx, const Layout& layout) const {
    // The same test guards the chances and the item's name, so these appear and vanish together.
    // When only the forge level is lacking, drawNeedItem puts a message in their place.
    if (!isItemExists() || !isCombineLevelSatisfied()) return;
    const Ovin::TextSizeScope size(gfx, kSmallText);
    const Layout marks = menuLayout(kButtonFrame);
    layout.draw(gfx, kGoldButtonPart, {.tint = tintOf(kGoldButton)});
    layout.draw(gfx, kDiamondButtonPart, {.tint = tintOf(kDiamondButton)});
    marks.draw(gfx, {kGoldMark, kDiamondMark});
    // The price is taken from combineInfo, which isn't computed here and so has to belong to the
    // selected item before drawing starts.
    text(gfx, std::to_string(combineInfo.goldPrice), layout.at(kGoldButtonPart) + kPriceOffset, kWhite,
         G::HCENTER | G::VCENTER);
    text(gfx, std::to_string(combineInfo.diamondPrice), layout.at(kDiamondButtonPart) + kPriceOffset, kWhite,
         G::HCENTER | G::VCENTER);
}

void UI_Combining::drawCategoryIcon(Ovin::Graphics& gfx, const Layout& layout) const {
    // The category isn't checked against the table, so it must stay from 0 to kForgeCategoryCount
    // - 1.
    const CategoryIcon& icon = kCategoryIcons[static_cast<size_t>(nCurCategory)];
    drawUIwithNP(gfx, disp->uiSet2, kIconFrame, game->heroClass == 0 ? icon.firstClass : icon.secondClass,
                 layout, kCategoryIconPart);
}

// Fills the cells of the current page from tempGoods. A cell shows a lock, an icon, or an icon
// with one mark on it.
void UI_Combining::drawItemsOftheCategory(Ovin::Graphics& gfx, const Layout& layout) const {
    const int total = getTotalGoods();
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        // Cell 3 of page 1 is entry kCellsPerPage + 3. On the last page the index can pass the
        // total, and such cells stay empty.
        const int index = nCurPage * kCellsPerPage + cell;
        const Point at = layout.at(kFirstCellPart + cell);
        if (index < total) {
            const ItemRecord& entry = tempGoods[static_cast<size_t>(index)];
            // tempGoods and combineIds run in parallel: the same index gives the item and its
            // recipe. Sorting or filtering one without the other would pair items with wrong
            // recipes.
            const CombineInfo recipe = GetCombineInfo(combineIds[static_cast<size_t>(index)]);
            // Recipes one level ahead are still shown: at forge level 3 a recipe of level 4 has
            // its icon, while one of level 5 shows only the lock.
            if (game->combineLevel + 1 < recipe.forgeLevel) {
                disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kKitMarks, kLockMark);
            } else {
                disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kIconFrame, entry.icon());
                // OccupationLimit and LevelLimit return true when the hero meets the demand, hence
                // the negation. Class is tested first, so an item that fails both tests gets just
                // the class mark.
                if (entry.isEquipment() && !OccupationLimit(entry.it_id)) {
                    disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kKitMarks, kUnusableMark);
                } else if (entry.isEquipment() && !LevelLimit(entry.it_id)) {
                    disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kHudPieces, kLevelTooLowMark);
                    const int needed = disp->nFurnishmentData.get(entry.it_id, EQUIP_COL_LEVEL);
                    // A needed level of 7 is drawn from x - 13 + 7, which is x - 6; a level of 12
                    // starts at x - 13.
                    const int shift = needed < 10 ? kSingleDigitShift : 0;
                    disp->drawString(gfx, at.x + kNeedLevelOffset.x + shift, at.y + kNeedLevelOffset.y,
                                     std::to_string(needed), kLevelFont, kNeedLevelStep);
                }
            }
        }
        // Outside the test of the index, so an empty cell can be marked too, and after the icon,
        // so the mark lies over it.
        if (cell == nSelectCell) disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kCellMarks, kSelectionPart);
    }
}

void UI_Combining::drawChances(Ovin::Graphics& gfx) const {
    if (!isItemExists() || !isCombineLevelSatisfied()) return;
    const Layout marks = menuLayout(kButtonFrame);
    // Both chances go through the same steps and differ only in their part and number.
    for (const auto& [part, chance] : {std::pair{kGoldChance, combineInfo.goldChance},
                                       std::pair{kDiamondChance, combineInfo.diamondChance}}) {
        const Point at = marks.at(part);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kChanceFrame, kChanceLabel);
        // Chances above 100 are shown as 100%, so 120 reads "100%". The digits come from the same
        // frame as the label above them.
        disp->drawString(gfx, at.x, at.y + kChanceBelow, std::to_string(std::min(chance, 100)) + "%",
                         kChanceFrame, kChanceStep, {.centred = true});
    }
}

void UI_Combining::drawPageNum(Ovin::Graphics& gfx, const Layout& layout) const {
    const Ovin::TextSizeScope size(gfx, kPageText);
    // Pages count from 0 inside and from 1 for the player.
    shadowed(gfx, std::to_string(nCurPage + 1) + "/" + std::to_string(nPageTotal), layout.at(kPageNumberPart),
             G::HCENTER | G::VCENTER);
}

void UI_Combining::drawItemName(Ovin::Graphics& gfx, const Layout& layout) const {
    if (!isItemExists() || !isCombineLevelSatisfied()) return;
    const Ovin::TextSizeScope size(gfx, kText);
    layout.draw(gfx, kNamePlatePart);
    shadowed(gfx, itemName, layout.at(kNamePart), G::HCENTER | G::VCENTER);
}

// Lists what the selected recipe takes, one row for each requirement, or tells that the forge
// level is too low.
void UI_Combining::drawNeedItem(Ovin::Graphics& gfx, const Layout& layout) const {
    if (!isItemExists()) return;
    if (!isCombineLevelSatisfied()) {
        const Ovin::TextSizeScope size(gfx, kLockedText);
        // The message stands where the first requirement would, and the return keeps the rows from
        // being drawn over it.
        text(gfx, kForgeTooLow, layout.at(kFirstNeedPart), kWhite, G::HCENTER | G::VCENTER);
        return;
    }
    const Ovin::TextSizeScope size(gfx, kText);
    const Requirements needs = NeedItemAmount(selectedRecipe());
    for (size_t row = 0; row < needs.size(); ++row) {
        const Requirement& need = needs[row];
        // The first empty entry ends the list, so a recipe must have its requirements packed at
        // the front; one after a gap would not be shown.
        if (need.kind == kRecipeNothing) break;
        const Point at = layout.at(kFirstNeedPart + static_cast<int>(row));
        // Souls are no item, so they have a fixed name instead of one looked up by item number.
        const std::string name = need.kind == kRecipeSouls ? kSouls : itemBaseName(need.item);
        // Holding exactly the needed count is enough for white; the other colour marks a shortage.
        const int colour = ownedAmount(need) >= need.count ? kWhite : getItemColor(0);
        gfx.drawString(name, at.x - kNeedNameLeft, at.y, colour, G::LEFT | G::VCENTER);
        gfx.drawString(ownedOfNeeded(need), at.x + kNeedNameLeft, at.y, colour, G::RIGHT | G::VCENTER);
    }
}

// Draws the pop-up's box, icon and name, then breaks the detail text into lines itself, since each
// line gets its own drawString calls.
void UI_Combining::drawItemInfo(Ovin::Graphics& gfx) const {
    const ItemRecord* entry = entryAt(nItemIndex);
    // The index may point at no entry, and then not even the box is drawn.
    if (!entry) return;
    const Layout popUp = menuLayout(kInfoFrame);
    popUp.draw(gfx, kInfoBox);
    const Point at = popUp.at(kInfoContent);
    disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kIconFrame, entry->icon());
    {
        const Ovin::TextSizeScope size(gfx, kInfoText);
        text(gfx, itemName, at + kInfoNameOffset, kWhite, G::HCENTER | G::VCENTER);
    }
    // A copy, because the affix line is added for this drawing only; appended to the member, it
    // would grow at every draw. From here on the local string also hides the function text, so the
    // name is drawn before it.
    std::string text = detail;
    if (entry->it_type <= kLastEquipmentTypeWithAffixes) text += affixRange(itemQuality(*entry));
    const Ovin::TextSizeScope size(gfx, kText);
    const Point topLeft = at + kInfoTextOffset;
    int line = 0;
    // For "a\nb", of size 3, start goes 0, 2, 4: the lines "a" and "b" are drawn and the loop
    // ends. With <=, an empty text still makes one pass, and a closing line break gives an empty
    // last line.
    for (size_t start = 0; start <= text.size(); ++line) {
        // With no further line break, find returns npos, which min turns into the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        shadowed(gfx, text.substr(start, end - start), {topLeft.x, topLeft.y + line * kInfoLineStep},
                 G::LEFT | G::VCENTER);
        // One past the line break, so that it isn't drawn with the next line.
        start = end + 1;
    }
}
