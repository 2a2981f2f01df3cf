// The stage select's drawing: the buttons each frame, the lasting icons and slot frames, and the panels of
// text that are drawn once into their containers and redrawn only when the selection changes.
#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/StageColumns.h"
#include "engine_appl/screens/UI_SelectMap.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/PlatformHooks.h"
#include "platform/actions/Actions.h"

namespace {

// Children of the UI container that this screen adds; the description has its own from launch.
constexpr int kTagWeaponPanel = 119;
constexpr int kTagNamesPanel = 120;
// The text panels lie above the sprites, so names and levels are not covered by the stage icons.
constexpr int kPanelZ = 1;
constexpr int kSpriteZ = 0;

// Length of the cross-fade between a stage's grey and coloured icon.
constexpr float kUnlockFadeSeconds = 1.0f;
constexpr float kTextFadeSeconds = 0.5f;

// Wrapping and placing the texts.
constexpr int kDescriptionWidth = 350;
constexpr int kDescriptionLines = 4;
// The left edge lies half of `kDescriptionWidth` from the part (350 / 2 = 175), which centres the
// text block on it.
constexpr Point kDescriptionOffset{-175, -55};
constexpr int kWeaponInfoWidth = 300;
// Half of `kWeaponInfoWidth`, for the same reason.
constexpr int kWeaponTextX = -150;
constexpr int kWeaponInfoGap = 8;
// Moves the price and the diamond count to the left of their part's position.
constexpr int kNumberX = -37;
constexpr int kSmallText = 20;
constexpr int kLargeText = 30;
constexpr int kAffixHintColour = 0x00DEFF;
/// The `getFlag` that says the player may be asked for a rating.
constexpr int kRatingFlag = 2;

/// Frame 9 of UI set 2 holds the item icons.
constexpr int kItemIconsFrame = 9;

using G = Ovin::Graphics;

/// What the quality of a stage weapon promises of its affixes.
std::string affixHint(int quality) {
    // Qualities 3 to 5 have fixed ranges that end at 4. For the others the quality is itself the
    // upper end: quality 2 gives "0~2".
    switch (quality) {
        case 3: return "随机增加0~4属性";
        case 4: return "随机增加2~4属性";
        case 5: return "随机增加3~4属性";
        default: return "随机增加0~" + std::to_string(quality) + "属性";
    }
}

Strings wrapped(const std::string& text, int width) {
    return Vekdisp::splitString(text, width, WrapOptions{});
}

/// Shows every child of a panel by a fade from nothing.
void fadeInChildren(platform::Node& panel, float seconds) {
    // The opacity is set to 0 first, so that the children do not show at full strength before the
    // fade begins.
    for (const auto& child : panel.children()) {
        child->setOpacity(0);
        child->runAction(platform::fadeIn(seconds));
    }
}

}  // namespace

// ---- Lasting nodes ----

void UI_SelectMap::buildSprites(Ovin::Graphics& gfx) {
    // Creates the sprites once, at the screen's centre; `placeIconsAndSlots` moves them to their
    // slots each frame. Without a UI container they are still created and held, but not attached.
    platform::Node* ui = Ovin::container(TAG_UI);
    const Point centre = disp->screenCentre();
    for (int stage = 0; stage < kStageCount; ++stage) {
        const auto index = static_cast<size_t>(stage);
        SpriteRef& grey = lockedIcons[index];
        SpriteRef& coloured = stageIcons[index];
        // Each stage has two icons for the same spot, one grey and one coloured, so that opening a
        // stage can fade from one to the other.
        grey = disp->getUIinCed(gfx, disp->uiSet12, centre.x, centre.y, kIconsFrame, stage, true);
        coloured = disp->getUIinCed(gfx, disp->uiSet12, centre.x, centre.y, kIconsFrame, stage);
        // Starts from the state last shown and not from `stageOpen`. A stage opened since then
        // still begins grey, and `placeIconsAndSlots` notices the difference and plays the fade.
        const bool shownOpen = game->stageOpenShown[index] != 0;
        grey->setVisible(!shownOpen);
        if (!shownOpen) {
            coloured->setVisible(false);
            // `placeIconsAndSlots` makes both icons of a stage on the page visible, so it is the
            // zero opacity that hides the colour of a locked one. The later fade-in also starts
            // from it.
            coloured->setOpacity(0);
        }
        if (ui) {
            ui->addChild(grey, kSpriteZ, stage);
            ui->addChild(coloured, kSpriteZ, stage);
        }
    }
    for (int slot = 0; slot < kStagesPerPage; ++slot) {
        // `kind` doubles as the part number in `kSlotFrames`, so the order of `SlotSprite` has to
        // match the parts of that frame.
        for (int kind = 0; kind < kSlotSpriteCount; ++kind) {
            SpriteRef& sprite = slotSprites[static_cast<size_t>(slot)][static_cast<size_t>(kind)];
            sprite = disp->getUIinCed(gfx, disp->uiSet12, centre.x, centre.y, kSlotFrames, kind);
            sprite->setVisible(false);
            if (ui) ui->addChild(sprite, kSpriteZ, slot);
        }
    }
    if (ui) {
        // `drawMapWeapon` and `drawMapLevelAndName` find these panels again by their tags.
        Ovin::childContainer(*ui, kTagWeaponPanel, kPanelZ);
        Ovin::childContainer(*ui, kTagNamesPanel, kPanelZ);
    }
}

// Undoes `buildSprites`: each sprite leaves its parent and its reference is dropped, and empty
// references are passed over. The two panels this screen added are removed whole, while the
// description's container is only emptied, because it does not belong to this screen.
void UI_SelectMap::removeSprites() {
    const auto remove = [](SpriteRef& sprite) {
        if (sprite) sprite->removeFromParent();
        sprite.reset();
    };
    std::ranges::for_each(lockedIcons, remove);
    std::ranges::for_each(stageIcons, remove);
    for (auto& slot : slotSprites) std::ranges::for_each(slot, remove);
    if (platform::Node* ui = Ovin::container(TAG_UI)) {
        ui->removeChildByTag(kTagWeaponPanel);
        ui->removeChildByTag(kTagNamesPanel);
    }
    clearMapDescription();
}

// ---- Each frame ----

void UI_SelectMap::drawUI(Ovin::Graphics& gfx) {
    // The background comes first, so the buttons drawn after it are not covered. Background,
    // buttons and sprite positions are renewed on each call, while the three panel methods return
    // at once unless their flag asks for a redraw.
    const Layout back = centred(disp->uiSet12, kBackgroundFrame);
    back.draw(gfx);
    drawButtons(gfx);
    placeIconsAndSlots();
    if (disp->ratingPending) {
        if (getFlag(kRatingFlag) == 1 && !disp->ratedFlag) userRating();
        // Cleared whether or not the question was put, so one pending request is looked at once.
        disp->ratingPending = false;
    }
    drawMapDescription(gfx);
    drawMapWeapon(gfx);
    drawMapLevelAndName(gfx);
}

void UI_SelectMap::drawButtons(Ovin::Graphics& gfx) const {
    const Layout buttons = centred(disp->uiSet12, kButtonsFrame);
    // The clamp keeps the index inside the arrays even if `selectMapId` is out of range.
    const auto stage = static_cast<size_t>(std::clamp<int>(game->selectMapId, 0, kStageCount - 1));
    const int opened = game->stageDifficulty[stage];
    const bool open = game->stageOpen[stage] != 0;
    for (int d = 0; d < kDifficultyCount; ++d) {
        // A difficulty is locked above the highest one opened; normal is also locked while the
        // stage is closed. With `opened` at 1 on an open stage, 0 and 1 are free and 2 is locked.
        const bool locked = opened < d || (d == DIFFICULTY_NORMAL && !open);
        // The locked looks follow in the same order as the free ones: hell is part 2 when free and
        // 11 + 2 = 13 when locked.
        buttons.draw(gfx, (locked ? kPartDifficultyLocked : kPartDifficulty) + d,
                     {.tint = tintOf(KEY_DIFFICULTY_NORMAL + d)});
    }
    // Stops before the last decoration: parts 4 to 6 come before the weapon button and part 7
    // after it, so part 7 lies on top where they overlap.
    for (int part = kPartFirstDecoration; part < kPartLastDecoration; ++part) buttons.draw(gfx, part);
    buttons.draw(gfx, kPartWeaponButton, {.tint = tintOf(KEY_BUY_WEAPON)});
    buttons.draw(gfx, kPartLastDecoration);
    buttons.draw(gfx, kPartNextPage, {.tint = tintOf(KEY_NEXT_PAGE)});
    buttons.draw(gfx, kPartPreviousPage, {.tint = tintOf(KEY_PREVIOUS_PAGE)});
    buttons.draw(gfx, kPartReturn, {.tint = tintOf(KEY_UI_RETURN)});
}

// Runs each frame and does two things: it puts the sprites of the current page in their places,
// and it starts the fade of a stage whose open state differs from the one last shown.
void UI_SelectMap::placeIconsAndSlots() {
    const Layout back = centred(disp->uiSet12, kBackgroundFrame);
    for (int stage = 0; stage < kStageCount; ++stage) {
        const auto index = static_cast<size_t>(stage);
        SpriteRef& grey = lockedIcons[index];
        SpriteRef& coloured = stageIcons[index];
        if (!grey || !coloured) continue;
        // Stage 7 belongs to page 7 / 3 = 2 and slot 7 % 3 = 1. Stages of other pages leave the
        // loop before the comparison below, so the fade of a newly opened stage waits until its
        // page is on screen.
        if (stage / kStagesPerPage != nPage) {
            grey->setVisible(false);
            coloured->setVisible(false);
            continue;
        }
        const Point at = back.at(kPartFirstSlot + stage % kStagesPerPage);
        // Both icons are made visible; which one is seen depends on their opacity.
        for (SpriteRef* icon : {&grey, &coloured}) {
            (*icon)->setPositionCED(static_cast<float>(at.x), static_cast<float>(at.y));
            (*icon)->setVisible(true);
        }
        int8_t& shown = game->stageOpenShown[index];
        const int8_t open = game->stageOpen[index];
        if (open == shown) continue;
        grey->runAction(open ? platform::fadeOut(kUnlockFadeSeconds) : platform::fadeIn(kUnlockFadeSeconds));
        coloured->runAction(open ? platform::fadeIn(kUnlockFadeSeconds)
                                 : platform::fadeOut(kUnlockFadeSeconds));
        // Without this the fades would be started again each frame. The value lives in `game`, so
        // the next time the screen is built the stage starts in its new look.
        shown = open;
    }
    // The part's position relative to (0, 0) serves as the mark's offset from the slot's centre.
    // If the frame has no such part, the mark falls on the centre itself.
    const Point markOffset =
        disp->Qor_getFrame(disp->uiSet12, 0, 0, kSlotFrames, kSlotClearMark).value_or(Point{});
    for (int slot = 0; slot < kStagesPerPage; ++slot) {
        auto& sprites = slotSprites[static_cast<size_t>(slot)];
        const int stage = nPage * kStagesPerPage + slot;
        // The last page has one stage, so slots 1 and 2 (stages 16 and 17) lose their frames and
        // mark.
        if (stage >= kStageCount) {
            for (SpriteRef& sprite : sprites) {
                if (sprite) sprite->setVisible(false);
            }
            continue;
        }
        const Point at = back.at(kPartFirstSlot + slot);
        const bool selected = slot == nSlot;
        const auto place = [](SpriteRef& sprite, Point where, bool visible) {
            if (!sprite) return;
            sprite->setPositionCED(static_cast<float>(where.x), static_cast<float>(where.y));
            sprite->setVisible(visible);
        };
        // The plain and the selected frame share one place and exclude each other.
        place(sprites[kSlotFrame], at, !selected);
        place(sprites[kSlotSelected], at, selected);
        place(sprites[kSlotClearMark], at + markOffset,
              game->stageState[static_cast<size_t>(stage)] == STAGE_STATE_CLEARED);
    }
}

// ---- The panels ----

void UI_SelectMap::getCurrentMapDescription() {
    // Prepares the lines only; `drawMapDescription` draws them once `isDescriptionShown` is false.
    strMapDescription = disp->nStageData.text(game->selectMapId, STAGE_COL_DESCRIPTION);
    strDescriptionLines = wrapped(strMapDescription, kDescriptionWidth);
    // The panel has room for four lines; a longer description is cut there.
    if (strDescriptionLines.size() > static_cast<size_t>(kDescriptionLines)) {
        strDescriptionLines.resize(static_cast<size_t>(kDescriptionLines));
    }
}

// Empties the container without touching `isDescriptionShown`, so the text returns only after
// `refreshSelection` has lowered that flag.
void UI_SelectMap::clearMapDescription() {
    Ovin::emptyContainer(TAG_UI, TAG_UI_STAGE_DESCRIPTION);
}

// Collects what the weapon panel shows and what the purchase's confirmation reads. The order
// matters: the id comes first because icon, name and info are looked up by it, and the info must
// be wrapped before its lines can be counted.
void UI_SelectMap::getRmbWeaponDetail() {
    const int stage = game->selectMapId;
    stageWeaponId = getItemId(stage);
    stageWeaponDetail.nIcon = disp->nFurnishmentData.get(stageWeaponId, EQUIP_COL_ICON);
    stageWeaponDetail.nPrice = disp->nStageData.get(stage, STAGE_COL_WEAPON_PRICE);
    stageWeaponDetail.strName = getItemName(stageWeaponId);
    stageWeaponDetail.strInfo = getItemInfo(stageWeaponId);
    strWeaponInfo = wrapped(stageWeaponDetail.strInfo, kWeaponInfoWidth);
    stageWeaponDetail.nInfoLines = static_cast<int>(strWeaponInfo.size());
    hpPotionNum = disp->nStageData.get(stage, STAGE_COL_POTIONS);
}

void UI_SelectMap::drawMapDescription(Ovin::Graphics& gfx) {
    if (isDescriptionShown) return;
    // Set before the container is looked up, so a missing container is not tried again each frame
    // but only after the next change of selection.
    isDescriptionShown = true;
    platform::Node* panel = Ovin::container(TAG_UI, TAG_UI_STAGE_DESCRIPTION);
    if (!panel) return;
    panel->removeAllChildren();
    // While this scope lives the drawing goes into the panel, and the strings become the children
    // that `fadeInChildren` walks at the end.
    const Ovin::TargetScope target(gfx, panel);
    const Point origin = centred(disp->uiSet12, kBackgroundFrame).at(kPartDescription);
    for (size_t line = 0; line < strDescriptionLines.size(); ++line) {
        Vekdisp::drawDString(gfx, strDescriptionLines[line], origin.x + kDescriptionOffset.x,
                             origin.y + kDescriptionOffset.y + static_cast<int>(line) * gfx.gsize, kWhite,
                             kBlack, G::TOP | G::LEFT);
    }
    fadeInChildren(*panel, kTextFadeSeconds);
}

void UI_SelectMap::drawMapWeapon(Ovin::Graphics& gfx) {
    // The diamond count is drawn in this panel too, so a change of `nDiamonds` shows only after
    // `weaponDirty` has been raised.
    if (!weaponDirty) return;
    weaponDirty = false;
    platform::Node* panel = Ovin::container(TAG_UI, kTagWeaponPanel);
    if (!panel) return;
    panel->removeAllChildren();
    const Ovin::TargetScope target(gfx, panel);
    const Layout back = centred(disp->uiSet12, kBackgroundFrame);
    const Point icon = back.at(kPartWeaponIcon);
    disp->drawUI(gfx, disp->uiSet2, icon.x, icon.y, kItemIconsFrame, stageWeaponDetail.nIcon);
    {
        // The small size holds for this block; the price and the diamonds below it are drawn after
        // the scope has ended.
        const Ovin::TextSizeScope size(gfx, kSmallText);
        const Point name = back.at(kPartWeaponName);
        const int x = name.x + kWeaponTextX;
        gfx.drawString(stageWeaponDetail.strName, x, name.y, kWhite, G::VCENTER | G::LEFT);
        const int lineStep = disp->fontSize + 1;
        for (size_t line = 0; line < strWeaponInfo.size(); ++line) {
            gfx.drawString(strWeaponInfo[line], x,
                           name.y + static_cast<int>(line) * lineStep + kWeaponInfoGap, kWhite,
                           G::TOP | G::LEFT);
        }
        // The hint goes straight below the info lines: with two of them it stands two line steps
        // under the first.
        const int quality = disp->nFurnishmentData.get(stageWeaponId, EQUIP_COL_QUALITY);
        gfx.drawString(affixHint(quality), x,
                       name.y + stageWeaponDetail.nInfoLines * lineStep + kWeaponInfoGap, kAffixHintColour,
                       G::TOP | G::LEFT);
    }
    const Point price = back.at(kPartPrice);
    gfx.drawString(std::to_string(stageWeaponDetail.nPrice), price.x + kNumberX, price.y, kWhite,
                   G::VCENTER | G::HCENTER);
    drawCurrency(gfx, back.at(kPartDiamonds));
}

void UI_SelectMap::drawCurrency(Ovin::Graphics& gfx, Point at) const {
    gfx.drawString(std::to_string(game->nDiamonds), at.x + kNumberX, at.y, kWhite, G::VCENTER | G::HCENTER);
}

// Draws the plates of the whole page at once, so choosing another slot on the same page needs no
// redraw.
void UI_SelectMap::drawMapLevelAndName(Ovin::Graphics& gfx) {
    if (!isLevelChanged) return;
    isLevelChanged = false;
    platform::Node* panel = Ovin::container(TAG_UI, kTagNamesPanel);
    if (!panel) return;
    panel->removeAllChildren();
    const Ovin::TargetScope target(gfx, panel);
    const Layout back = centred(disp->uiSet12, kBackgroundFrame);
    for (int slot = 0; slot < kStagesPerPage; ++slot) {
        const int stage = nPage * kStagesPerPage + slot;
        // Stages run on without gaps, so the first number past the end finishes the page.
        if (stage >= kStageCount) break;
        // The plate is laid out around the slot's centre, so the positions of its parts can be
        // used directly as places in the panel.
        const Layout plate(disp->uiSet12, kNamePlateFrame, back.at(kPartFirstSlot + slot));
        plate.draw(gfx, kPartPlate);
        {
            const Ovin::TextSizeScope size(gfx, kSmallText);
            const Point band = plate.at(kPartLevelBand);
            gfx.drawString(recommendedLevel(stage), band.x, band.y, kWhite, G::VCENTER | G::LEFT);
        }
        // The small size ended with the block above; this one lasts to the end of the loop's pass.
        const Ovin::TextSizeScope size(gfx, kLargeText);
        const Point name = plate.at(kPartStageName);
        gfx.drawString(getMapName(stage), name.x, name.y, kWhite, G::VCENTER | G::LEFT);
    }
}
