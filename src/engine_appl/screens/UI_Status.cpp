// The attribute menu: bars, attributes, and training for gold or diamonds.
#include "engine_appl/screens/UI_Status.h"

#include <algorithm>
#include <cmath>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "platform/system/Log.h"

namespace {

using G = Ovin::Graphics;

// The numbers go on to DoBilling and ChangeStatus as the kind of payment, so they must keep their
// values.
enum Currency : int { kGold = 0, kDiamonds = 1 };

// Prices of one roll, from the hero's level.
constexpr int kGoldPerLevel = 50;
constexpr int kDiamondStepLevels = 10;
constexpr int kDiamondsPerStep = 2;
constexpr int kDiamondBase = 4;

/// The town heals whatever training does to HP.
constexpr int kTownMap = 4;
/// The level that the boss power shows.
constexpr int kBossPowerLevel = 50;

/// Talent effects that multiply the shown STR and AGI.
constexpr int kStrTalentEffect = 11;
constexpr int kAgiTalentEffect = 1;

// Frame 0 of the menu set, the screen's own.
constexpr int kStatusFrame = 0;
// kFirstLabel and kFirstRowBar belong to row 0 and the row number is added, so the four bars are
// parts 12 to 15. The panel ends where the gold button begins, because both buttons are drawn
// apart with their own tint.
enum FramePart : int {
    kHpBar = 4,
    kRageBar = 5,
    kExpBar = 6,
    kFirstLabel = 7,
    kFirstRowBar = 12,
    kBackgroundEnd = 50,
    kPanelEnd = 57,
    kGoldButton = 57,
    kDiamondButton = 58,
    kPortrait = 61,
    kPurse = 62,
    kFirstDivider = 70,
    kSecondDivider = 71,
    kFirstScroll = 72,
    kLastScroll = 75,
};
constexpr int kTabsFirst = 32;
constexpr int kTabsLast = 39;
constexpr int kScrollShiftX = -10;

// Other frames of the menu set.
constexpr int kPortraitFrame = 31;
constexpr int kCaptionFrame = 33;
enum CaptionPart : int {
    kGoldCaption = 0,
    kDiamondCaption = 1,
    kRowTitle = 2,
    kBarTitle = 3,
    kGoldPrice = 10,
    kDiamondPrice = 11
};
constexpr int kNamePlateFrame = 36;
constexpr int kNameTextSize = 28;
constexpr int kLevelShift = 50;
constexpr int kTextSize = 15;

// Touch areas about their parts.
constexpr int kTrainWidth = 156;
constexpr int kTrainHeight = 80;
constexpr int kRowWidth = 120;
constexpr int kRowHeight = 60;
constexpr int kRowUp = 15;  ///< A row's area lies this far above the centre of its bar.

// UI set 2: the bars, the attribute labels and the number fonts.
constexpr int kBarFrame = 1;
// The icons follow the order of the bars: 17 for HP, 18 for rage, 19 for experience.
enum BarPart : int { kHpFill = 4, kRageFill = 5, kExpFill = 6, kEmptyBar = 7, kFirstBarIcon = 17 };
constexpr int kBarWidth = 150;
constexpr int kBarHeight = 17;
constexpr int kIconShift = -40;
constexpr int kBarTextShift = 75;

constexpr int kRowFrame = 16;
// The label pictures are consecutive too, parts 4 to 7 in row order.
enum RowPart : int { kFirstLabelPicture = 4, kRowTrough = 30, kRowFrameTop = 33, kRowFill = 34 };
constexpr int kRowFillWidth = 107;
// The fill's left edge lies this far left of the bar's anchor; its width is cut from there.
constexpr int kRowFillLeft = 39;
constexpr int kRowFillHeight = 18;
constexpr int kRowTextDown = 2;

constexpr int kValueFont = 15;
constexpr int kGainFont = 19;
constexpr int kLossFont = 20;
constexpr int kGlyphStep = 11;
/// Where a value starts left of its bar, by its digits.
constexpr std::array<int, 4> kValueShift{7, 15, 23, 30};
/// The number fonts draw their '%' glyph as the sign of an increment.
constexpr char kSignGlyph = '%';

// Tints while held.
constexpr int kGoldHeldTint = 0x00C8C8;
constexpr int kDiamondHeldTint = 0xC8C800;

/// The key-driven cursor moves over the rows without wrapping.
constexpr int kRowCursor = kCursorVertical;
// On layer 0 the sideways keys change the menu tab; on this one the arrow keys move over the
// attribute rows.
constexpr int kDetailLayer = 1;
constexpr int kQuestionWord = 88;

std::string fraction(int value, int maximum) {
    return std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace

// Fills the cached texts, prices and ratios that the draw methods read. Whatever changes the hero
// while the screen is open must refresh them, as saveStatus does. The level text and the prices
// are set here once, from the level at opening.
UI_Status::UI_Status(Games* games) : GameUI(games) {
    getPlayerStatPoints();
    nOptionIndex = 0;
    isTrainPending = false;
    updatePlayerProperty();
    resetButtonColor();
    getCurrentEnhanceCost();
    refreshBarStatus();
    const XPlayer& player = hero();
    // In boss power mode a fixed level is shown; the hero's own level still sets the prices.
    levelText =
        "Lv." + std::to_string(player.bossPowerMode ? kBossPowerLevel : int{player.nShortData[sd_level]});
    getCurrentXiuLianPoint();
}

UI_Status::~UI_Status() {
    platform::log("~UI_Status()");
}

// ---- The hero's values ----

int UI_Status::checkReachMaxStatus() {
    // Returns 1 only if the trained and base points of each row have reached the cap; the first
    // row below it ends the search with 0. The hero's `statusTip` is kept as the opposite of the
    // answer, so calling this also updates the tip.
    XPlayer& player = hero();
    const int cap = checkMaxStatus();
    for (size_t r = 0; r < kRowCount; ++r) {
        if (player.nStatPoint[r] + player.nBaseStat[r] < cap) {
            player.statusTip = true;
            return 0;
        }
    }
    player.statusTip = false;
    return 1;
}

void UI_Status::getPlayerStatPoints() {
    XPlayer& player = hero();
    // The product is cut to a whole number: 37 with an effect value of 1.1 shows as 40. Only the
    // shown numbers are multiplied; the hero's attributes stay as they are.
    const auto times = [&player](int value, int talent) {
        return static_cast<int>(static_cast<float>(value) * player.getTalentEffectValue(talent));
    };
    // In row order STR, AGI, WIS, VIT, the same as in addTrainingDelta. Talents act on the first
    // two alone.
    shownStatPoint = {times(player.nShortData[sd_str], kStrTalentEffect),
                      times(player.nShortData[sd_agi], kAgiTalentEffect), player.nShortData[sd_wis],
                      player.nShortData[sd_vit]};
    for (size_t r = 0; r < kRowCount; ++r) shownStatText[r] = std::to_string(shownStatPoint[r]);
}

// Only the texts are cached here; drawBars reads the fill widths from the hero on each draw.
// Without this call after a change of HP, the number would lag behind its bar.
void UI_Status::refreshBarStatus() {
    const XPlayer& player = hero();
    hpText = fraction(player.hp(), player.maxHp());
    rageText = fraction(player.rageGauge.getResourceQuantity(), player.rageGauge.getResourceMaxQuantity());
    expText = fraction(player.nExp[0], player.nExp[1]);
}

void UI_Status::getCurrentXiuLianPoint() {
    const XPlayer& player = hero();
    const int cap = checkMaxStatus();
    for (size_t r = 0; r < kRowCount; ++r) {
        // The bars measure training and not the shown value: talents are left out, so a bar need
        // not grow with its number.
        xiuLianPoint[r] = static_cast<int16_t>(player.nStatPoint[r] + player.nBaseStat[r]);
        // With 30 trained and 20 base points against a cap of 200 the ratio is 0.25. A cap of 0
        // gives an empty bar instead of a division by zero.
        xiuLianRatio[r] = cap > 0 ? static_cast<float>(xiuLianPoint[r]) / static_cast<float>(cap) : 0.0f;
    }
}

void UI_Status::getCurrentEnhanceCost() {
    const int level = hero().nShortData[sd_level];
    // Gold grows with each level, diamonds only with each full ten, since the division drops the
    // rest: level 25 costs 1250 gold or 2 x 2 + 4 = 8 diamonds, and level 9 costs 450 gold or 4
    // diamonds.
    trainCostGold = level * kGoldPerLevel;
    trainCostDiamond = level / kDiamondStepLevels * kDiamondsPerStep + kDiamondBase;
}

void UI_Status::resetButtonColor() {
    trainButtonColor = {kWhite, kWhite};
}

// Counts decimal digits by raising the limit tenfold: 250 passes 10 and 100 and gives 3. Zero and
// negative numbers count as one digit. The count stops at 5, which also keeps `limit` far from
// overflow.
int UI_Status::CalNum(int n) {
    int digits = 1;
    for (int limit = 10; digits < 5 && n >= limit; limit *= 10) ++digits;
    return digits;
}

// ---- Training ----

void UI_Status::addTrainingDelta() {
    // Adds the rolled changes to the hero for good. A change may be negative. Neither the changes
    // nor `isTrainPending` are cleared here, so the caller must drop the flag, or the same roll
    // would be applied twice.
    XPlayer& player = hero();
    const auto add = [&player](int shortIndex, int16_t delta) {
        player.nShortData[static_cast<size_t>(shortIndex)] =
            static_cast<int16_t>(player.nShortData[static_cast<size_t>(shortIndex)] + delta);
    };
    constexpr std::array<int, kRowCount> kAttributeOfRow{sd_str, sd_agi, sd_wis, sd_vit};
    for (size_t r = 0; r < kRowCount; ++r) {
        add(kAttributeOfRow[r], trainingDelta[r]);
        // Each change is booked twice: in the attribute itself and in the trained points that
        // count towards the cap.
        player.nStatPoint[r] += trainingDelta[r];
    }
    // VIT carries the maximum HP with it. The current HP is left alone; saveStatus adjusts it.
    player.nIntData[id_maxHp] += kHpPerVit * trainingDelta[kRowVit];
}

void UI_Status::saveStatus() {
    XPlayer& player = hero();
    // HP and the old maximum must be read before the roll is applied, as the share of health to
    // keep is computed from them.
    const int hp = player.hp();
    const int oldMax = player.maxHp();
    disp->playEffect(sfx::kConfirm);
    addTrainingDelta();
    const int newMax = player.maxHp();
    // Keeps the share of health: 300 of 400 HP becomes 315 when the maximum rises to 420. Without
    // an old maximum there is no share, and the hero gets full HP.
    int newHp = oldMax > 0 ? static_cast<int>(static_cast<float>(hp) / static_cast<float>(oldMax) *
                                              static_cast<float>(newMax))
                           : newMax;
    if (newHp >= newMax) {
        // The scaled HP stays between 1 and the new maximum, so a falling maximum or a fraction
        // cut to 0 cannot leave the hero without HP.
        newHp = newMax;
    } else if (newHp <= 0) {
        newHp = 1;
    }
    // Comes after the limits because it replaces their result.
    if (game->mapId == kTownMap) newHp = newMax;
    player.nIntData[id_hp] = newHp;
    // Attributes and HP are both written by now, so the save holds a matching pair.
    disp->AutoSave(false);
    isTrainPending = false;
    // The cached texts and ratios still show the state before the roll, so they are all built
    // again.
    getPlayerStatPoints();
    refreshBarStatus();
    updatePlayerProperty();
    getCurrentXiuLianPoint();
}

void UI_Status::train(int currency, bool fromTouch) {
    // Touching a train button accepts the roll that still waits and then buys the next one. A roll
    // bought by key is not applied here; it has its own confirm and cancel keys.
    if (fromTouch) {
        disp->playEffect(sfx::kConfirm);
        if (isTrainPending) saveStatus();
    }
    // Asked after a waiting roll has been applied, so that its points count. A hero with all rows
    // at the cap is told so and pays nothing.
    if (checkReachMaxStatus() == 1) {
        alert(kAllTrained);
    } else if (game->DoBilling(currency, BILL_TRAINING, false)) {
        game->DoBilling(currency, BILL_TRAINING, true);
        ChangeStatus(currency);
        isTrainPending = true;
    } else {
        Dialog::getInstance().setDialogInfo(DLG_NOTICE, {.owner = this});
        // The refusal names the currency that was asked for.
        Dialog::getInstance().alert(str_common[currency == kGold ? kStrNoMoney : kStrNoDiamonds],
                                    DIALOG_STYLE_CENTRED);
    }
    disp->clearKey();
}

// ---- Input ----

void UI_Status::doKey(int key, int pointer) {
    GameUI::doKey(key, pointer);
    // The key may have closed the screen, so the redraw is requested only if it is still open.
    if (!closed()) game->dirtyFlags |= kDirtyRedraw;
}

void UI_Status::setTouchAreaOfButtons() {
    // The areas come from the same frame that drawUI draws, so they lie over the pictures they
    // belong to.
    const Layout frame = menuLayout(kStatusFrame);
    addTabAreas();
    addTouchArea(kTrainGold, frame.around(kGoldButton, kTrainWidth, kTrainHeight));
    addTouchArea(kTrainDiamond, frame.around(kDiamondButton, kTrainWidth, kTrainHeight));
    for (int r = 0; r < kRowCount; ++r) {
        const Point bar = frame.at(kFirstRowBar + r);
        // With a bar at y 300 the area is centred on 285 and reaches from 255 to 315.
        addTouchArea(kFirstRowArea + r, Rect::around({bar.x, bar.y - kRowUp}, kRowWidth, kRowHeight));
    }
    addReturnArea();
}

void UI_Status::onRelease(int id) {
    // While the guide is shown it takes each release, so tabs and normal training do nothing until
    // it ends.
    if (hero().statusGuide.shown) {
        guideRelease(id);
        return;
    }
    resetButtonColor();
    if (MenuTab::isTab(id)) {
        // Tested before the save: a refused tab leaves the roll waiting.
        if (refusesTab(id)) return;
        // Leaving by a tab or by the return button accepts a waiting roll, so a paid change is not
        // lost.
        if (isTrainPending) saveStatus();
        switchToUI(MenuTab::tabOf(id));
        return;
    }
    switch (id) {
        case kTrainGold: train(kGold, true); break;
        case kTrainDiamond: train(kDiamonds, true); break;
        case KEY_UI_RETURN:
            if (isTrainPending) saveStatus();
            ExitGameUI();
            break;
        default: break;
    }
}

void UI_Status::guideRelease(int id) {
    XPlayer& player = hero();
    GuideRecord& guide = player.statusGuide;
    // The guide's roll goes straight to ChangeStatus without DoBilling, so it costs nothing. The
    // step jumps from 1 to 3, where only the return button is accepted.
    if (guide.step == 1 && id == kTrainDiamond) {
        disp->playEffect(sfx::kConfirm);
        ChangeStatus(kDiamonds);
        isTrainPending = true;
        guide.step += 2;
        player.guideMenuOpened = true;
    } else if (guide.step == 2 && id == kTrainDiamond) {
        guide.step = 3;
        player.guideMenuOpened = true;
    } else if (guide.step == 3 && id == KEY_UI_RETURN) {
        // Applies the guide's roll before the screen closes; step -1 then marks the guide as
        // finished.
        saveStatus();
        guide.shown = false;
        guide.step = -1;
        player.guideMenuOpened = true;
        ExitGameUI();
    }
}

void UI_Status::onKey(int key) {
    switch (key) {
        case KEY_STATUS_STR:
        case KEY_STATUS_AGI:
        case KEY_STATUS_VIT:
        // The distance from the STR key becomes the cursor, so these key numbers must stay
        // consecutive.
        case KEY_STATUS_WIS: nOptionIndex = static_cast<int16_t>(key - KEY_STATUS_STR); break;
        case KEY_STATUS_TRAIN_GOLD: train(kGold, false); break;
        case KEY_STATUS_TRAIN_DIAMOND: train(kDiamonds, false); break;
        case KEY_STATUS_CONFIRM:
            // Applied once: a second confirmation finds nothing pending.
            if (!isTrainPending) break;
            addTrainingDelta();
            disp->AutoSave(false);
            isTrainPending = false;
            getPlayerStatPoints();
            break;
        case KEY_STATUS_CANCEL:
            platform::log("\n KEY_STATUS_CANCEL hit");
            // Dropping the flag is enough to discard a roll, because its changes reach the hero
            // only through addTrainingDelta. The price is not returned.
            isTrainPending = false;
            break;
        case KEY_SOFT_RIGHT:
            hero().statusGuide.shown = false;
            // The back key steps from the rows to the tabs first and closes the screen only from
            // there. In sub-status 1 it leaves the layer as it is.
            if (memory.nUILayer == kDetailLayer) {
                if (nSubStatus != 1) {
                    memory.nUILayer = 0;
                    nOptionIndex = 0;
                }
            } else {
                ExitGameUI();
                // Returns at once, so the shared clearKey below is not reached after the screen
                // has been closed.
                return;
            }
            break;
        default: layerKey(key); break;
    }
    disp->clearKey();
}

void UI_Status::layerKey(int key) {
    const bool vertical = key == KEY_UP || key == KEY_DOWN || key == KEY_JOY_UP || key == KEY_JOY_DOWN;
    const bool sideways = isSideways(key);
    const bool enter = key == KEY_ATTACK || key == KEY_FIRE || key == KEY_SOFT_LEFT;
    if (memory.nUILayer == kDetailLayer) {
        // Both pairs of arrow keys are passed on; kRowCursor tells runLRUD how they move the
        // cursor over the four rows.
        if (vertical || sideways)
            nOptionIndex = static_cast<int16_t>(Vekdisp::runLRUD(nOptionIndex, kRowCount, key, kRowCursor));
        if (key == KEY_NUM0) {
            Dialog::getInstance().setDialogInfo(DLG_STATUS_LAYER, {.owner = this});
            Dialog::getInstance().ask(getLange(kQuestionWord));
        }
        // Keys of the row layer end here, so a sideways key cannot also change the tab.
        return;
    }
    if (sideways) {
        InterfaceSwitch(key, memory.nDrawClass);
    } else if (key == KEY_DOWN || key == KEY_JOY_DOWN) {
        // Down enters the rows with the cursor where it was, while the enter keys put it on the
        // first row.
        memory.nUILayer = kDetailLayer;
    } else if (enter) {
        nOptionIndex = 0;
        memory.nUILayer = kDetailLayer;
    }
}

// ---- Drawing ----

void UI_Status::drawUI(Ovin::Graphics& gfx) {
    // Draws from back to front: background, tabs, panel, then buttons, bars and rows, with the
    // captions and prices above them.
    const Layout frame = menuLayout(kStatusFrame);
    drawBackgroundFrame(gfx, 0, kTabsFirst, kTabsLast, kBackgroundEnd);
    standardTabs().draw(gfx, heldId());
    drawBackgroundFrame(gfx, kBackgroundEnd, kPanelEnd, kPanelEnd, kPanelEnd);
    drawExclamationMark(gfx);
    drawHeadPortrait(gfx);
    drawNameAndLevel(gfx);

    // Worked out again on each draw from the area being held, so a button loses its tint as soon
    // as the finger is gone.
    trainButtonColor = {tintOf(kTrainGold, kGoldHeldTint), tintOf(kTrainDiamond, kDiamondHeldTint)};
    frame.draw(gfx, kGoldButton, {.tint = trainButtonColor[0]});
    frame.draw(gfx, kDiamondButton, {.tint = trainButtonColor[1]});
    // Holds until the end of the method, so the bar texts and the prices share this size.
    const Ovin::TextSizeScope size(gfx, kTextSize);
    drawBars(gfx);
    frame.draw(gfx, {kFirstDivider, kSecondDivider});
    menuLayout(kCaptionFrame).draw(gfx, {kRowTitle, kBarTitle});
    drawRows(gfx);
    drawCurrentEnhanceCost(gfx);

    const Point centre = disp->screenCentre();
    // The scrolls get a layout of their own, because they sit ten pixels left of where the frame
    // would put them.
    const Layout scrolls(disp->uiSet4, kStatusFrame, {centre.x + kScrollShiftX, centre.y});
    for (int part = kFirstScroll; part <= kLastScroll; ++part) scrolls.draw(gfx, part);
    drawPlayerProperty(gfx);
    drawButtonName(gfx);
    drawCurrency(gfx, frame, kPurse);
    drawReturnButton(gfx, false);
}

void UI_Status::drawHeadPortrait(Ovin::Graphics& gfx) const {
    const Point at = menuLayout(kStatusFrame).at(kPortrait);
    // Class 0 has its own portrait; all the others share part 1.
    disp->drawUI(gfx, disp->uiSet4, at.x, at.y, kPortraitFrame, game->heroClass == 0 ? 0 : 1);
}

void UI_Status::drawNameAndLevel(Ovin::Graphics& gfx) const {
    const Ovin::TextSizeScope size(gfx, kNameTextSize);
    const Layout plate = menuLayout(kNamePlateFrame);
    plate.draw(gfx, 0);
    // Part 0 is the plate itself, so the names begin at part 1: class 2 takes part 3.
    plate.draw(gfx, game->heroClass + 1);
    const Point at = plate.at(0);
    gfx.drawString(levelText, at.x + kLevelShift, at.y, kWhite, G::LEFT | G::VCENTER);
}

void UI_Status::drawBars(Ovin::Graphics& gfx) const {
    const XPlayer& player = hero();
    struct Bar {
        int part;
        int fill;
        int value;
        int maximum;
        const std::string* text;
    };
    const std::array<Bar, 3> bars{{
        {kHpBar, kHpFill, player.hp(), player.maxHp(), &hpText},
        {kRageBar, kRageFill, player.rageGauge.getResourceQuantity(),
         player.rageGauge.getResourceMaxQuantity(), &rageText},
        {kExpBar, kExpFill, player.nExp[0], player.nExp[1], &expText},
    }};
    const Layout frame = menuLayout(kStatusFrame);
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const Point at = frame.at(bar.part);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kBarFrame, kEmptyBar);
        // The value is held between 0 and the maximum, so the fill never leaves its bar.
        // Multiplying before dividing keeps the precision: 250 of 400 gives 250 x 150 / 400 = 93
        // pixels. A maximum of 0 leaves the bar empty.
        const int width =
            bar.maximum > 0 ? std::clamp(bar.value, 0, bar.maximum) * kBarWidth / bar.maximum : 0;
        // The full picture is drawn and clipped at the computed width, so it is cut off and not
        // squeezed.
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kBarFrame, bar.fill,
                     {.clip = Rect{at.x, at.y, at.x + width, at.y + kBarHeight}});
        // The HP bar alone has its icon one pixel lower and its text one pixel higher than the
        // other two.
        const int down = i == 0 ? 1 : 0;
        disp->drawUI(gfx, disp->uiSet2, at.x + kIconShift, at.y + down, kBarFrame,
                     kFirstBarIcon + static_cast<int>(i));
        gfx.drawString(*bar.text, at.x + kBarTextShift, at.y + 1 - down, kWhite, G::TOP | G::HCENTER);
    }
}

void UI_Status::drawRows(Ovin::Graphics& gfx) const {
    const Layout frame = menuLayout(kStatusFrame);
    for (int r = 0; r < kRowCount; ++r) {
        const Point label = frame.at(kFirstLabel + r);
        disp->drawUI(gfx, disp->uiSet2, label.x, label.y, kRowFrame, kFirstLabelPicture + r);
        const Point at = frame.at(kFirstRowBar + r);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kRowFrame, kRowTrough);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kRowFrame, kRowFrameTop);
        const int left = at.x - kRowFillLeft;
        // A ratio of 0.25 gives 26 of the 107 pixels; the fraction is dropped.
        const int fill = static_cast<int>(xiuLianRatio[static_cast<size_t>(r)] * kRowFillWidth);
        const int top = isTrainPending ? at.y : at.y + kRowTextDown;
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kRowFrame, kRowFill,
                     {.clip = Rect{left, top, left + fill, top + kRowFillHeight}});
        // A waiting roll changes the number's look only; the fill keeps the old ratio until the
        // roll is applied.
        if (isTrainPending) {
            drawEnhanceStatus(gfx, r, at);
        } else {
            drawAttributeWithNp(gfx, r, at);
        }
    }
}

void UI_Status::drawAttributeWithNp(Ovin::Graphics& gfx, int row, Point at) const {
    // The shift table ends at four digits, so longer values use its last entry. A value of 250 has
    // three digits and starts 23 pixels left of the bar's anchor.
    const int digits = std::min(CalNum(shownStatPoint[static_cast<size_t>(row)]), 4);
    const int shift = kValueShift[static_cast<size_t>(digits - 1)];
    disp->drawString(gfx, at.x - shift, at.y + kRowTextDown, shownStatText[static_cast<size_t>(row)],
                     kValueFont, kGlyphStep);
}

void UI_Status::drawEnhanceStatus(Ovin::Graphics& gfx, int row, Point at) const {
    const int delta = trainingDelta[static_cast<size_t>(row)];
    const std::string& value = shownStatText[static_cast<size_t>(row)];
    const DrawOptions centred{.centred = true};
    const int y = at.y + kRowTextDown;
    // A row that the roll left unchanged shows its plain value, without a sign.
    if (delta == 0) {
        disp->drawString(gfx, at.x, y, value, kValueFont, kGlyphStep, centred);
        return;
    }
    // The value, the sign and the change, as one centred run of two fonts.
    const std::string change = kSignGlyph + std::to_string(std::abs(delta));
    // The value 120 with a change of 5 makes five glyphs, 55 pixels wide, so the run starts 27
    // pixels left of the anchor and the change follows 33 pixels later. The sign of the change
    // shows only in the choice of font, which is why its absolute value is printed.
    const int width = static_cast<int>(value.size() + change.size()) * kGlyphStep;
    const int left = at.x - width / 2;
    disp->drawString(gfx, left, y, value, kValueFont, kGlyphStep);
    disp->drawString(gfx, left + static_cast<int>(value.size()) * kGlyphStep, y, change,
                     delta > 0 ? kGainFont : kLossFont, kGlyphStep);
}

void UI_Status::drawCurrentEnhanceCost(Ovin::Graphics& gfx) const {
    const Layout captions = menuLayout(kCaptionFrame);
    const Point gold = captions.at(kGoldPrice);
    const Point diamonds = captions.at(kDiamondPrice);
    // Prints the prices stored at opening, centred on the places that the caption frame reserves
    // for them.
    gfx.drawString(std::to_string(trainCostGold), gold.x, gold.y, kWhite, G::HCENTER | G::VCENTER);
    gfx.drawString(std::to_string(trainCostDiamond), diamonds.x, diamonds.y, kWhite, G::HCENTER | G::VCENTER);
}

void UI_Status::drawButtonName(Ovin::Graphics& gfx) const {
    // Drawn after the buttons, so their pictures do not cover the captions.
    menuLayout(kCaptionFrame).draw(gfx, {kGoldCaption, kDiamondCaption});
}
