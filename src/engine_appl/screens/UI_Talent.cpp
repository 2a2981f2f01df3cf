// The talent menu: groups, level bars, and raising a talent for gold or diamonds.
#include "engine_appl/screens/UI_Talent.h"

#include <algorithm>
#include <cmath>

#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/system/Log.h"

namespace {

using G = Ovin::Graphics;

// Also the column in kChances and the currency passed to DoBilling(), so the values must match
// both.
enum Currency : int { kGold = 0, kDiamonds = 1 };
constexpr int kCurrencyCount = 2;

/// The chance of an attempt per 10000, by the talent's level and the currency.
constexpr std::array<std::array<int, kCurrencyCount>, UI_Talent::kMaxLevel> kChances{{
    {10000, 10000},
    {2500, 10000},
    {200, 800},
    {25, 100},
}};
// The entries of kChances are parts of this number: 2500 is one in four, 25 is one in 400.
constexpr int kChanceScale = 10000;

// Talent table columns.
constexpr int kNameColumn = 0;
constexpr int kInfoColumn = 3;

/// The four talents that every class shares make the last group.
constexpr int kCommonGroup = 2;
// The last group takes 16 to 19 for every class, while the other groups are counted from the
// class's own first talent.
constexpr int kFirstCommonTalent = 16;
constexpr int kTalentsPerGroup = 4;

// Frame 3 of the menu set: the screen's own, with its tab row on parts 22 to 29.
constexpr int kTalentFrame = 3;
constexpr int kBackgroundEnd = 22;
constexpr int kTabsFirst = 22;
constexpr int kOwnTab = SCREEN_TALENT;
constexpr int kForegroundFirst = 30;
// This end and kBackgroundEnd are exclusive, whereas kFixedLast below is itself drawn.
constexpr int kForegroundEnd = 45;

// Frame 20: the talent panel.
constexpr int kPanelFrame = 20;
// Three parts a group: the plain tab, the selected tab and the plain label. Group 1 has 3, 4 and
// 5; when it is selected, parts 4 and 31 are drawn.
constexpr int kGroupTabStride = 3;
constexpr int kSelectedGroupLabel = 30;
constexpr int kFixedFirst = 9;
constexpr int kFixedLast = 17;
constexpr int kTextOrigin = 13;
constexpr int kGoldButton = 14;
constexpr int kDiamondButton = 16;
constexpr int kFirstSlotCentre = 18;
constexpr int kPurse = 22;
constexpr int kCostDown = 15;

// The slot art and the talent icons.
constexpr int kSlotFrame = 60;
// Bars take one part a group from kFirstBar. Pips take kMaxLevel parts a group from kFirstPip, so
// group 1 begins at 12 when there are four levels.
enum SlotPart : int { kSlotBack = 0, kFirstBar = 1, kFirstDecoration = 4, kFirstPip = 8 };
constexpr int kDecorations = 4;
constexpr int kIconFrame = 61;
constexpr int kDimmedSlot = 0x646464;

// Touch areas.
constexpr Rect kUpgradeArea = Rect::sized(-51, -33, 103, 67);
// The three areas are given around a point at zero; offset() moves them to the part they belong
// to.
constexpr Rect kGroupArea = Rect::sized(-55, -22, 110, 45);
constexpr Rect kSlotArea = Rect::sized(-74, -72, 149, 145);

Rect offset(const Rect& area, Point at) {
    return {area.x1 + at.x, area.y1 + at.y, area.x2 + at.x, area.y2 + at.y};
}

// Texts.
constexpr int kTextSize = 22;
constexpr int kWrapWidth = 350;
constexpr int kTextLeft = 175;
constexpr int kTextUp = 79;
constexpr int kLineGap = 2;
constexpr float kBarSeconds = 0.5f;
constexpr float kPipSeconds = 0.5f;
constexpr int kPipArriving = 20;  ///< A bar this far into a level lights its new pip.

// Only the text on the buttons. The charge itself is made by DoBilling(), so a change of price has
// to be made in both places.
constexpr const char* kGoldCost = "1000";
constexpr const char* kDiamondCost = "5";
constexpr const char* kAtMaximum = "该潜能已达到4级！";
constexpr const char* kFailed = "升级失败！";

// Finds the text node by its tag, or makes it on first use. The result is null only when the UI
// container or the new child cannot be found, and callers must allow for that.
platform::Node* textContainer() {
    platform::Node* ui = Ovin::container(TAG_UI);
    if (!ui) return nullptr;
    if (platform::Node* text = Ovin::container(TAG_UI, UI_Talent::kTextTag)) return text;
    ui->addChild(platform::make<platform::Node>(), 0, UI_Talent::kTextTag);
    return Ovin::container(TAG_UI, UI_Talent::kTextTag);
}

}  // namespace

// The order matters: the bars and pips are built from the levels read first, and the info text
// needs the index worked out just before it.
UI_Talent::UI_Talent(Games* games) : GameUI(games) {
    initTalentLevel();
    buildNodes(*Ovin::Graphics::getInstanceGraphics());
    getCurrentTalentIndex();
    getCurrentTalentInfo();
}

UI_Talent::~UI_Talent() {
    clearSprites();
    removeText();
}

// ---- The talents ----

int UI_Talent::talentOf(int group, int slot, int heroClass) {
    // Group 2, slot 3 is talent 19 for any class. Group 1, slot 2 of class 0 is 2 + 4 = 6, and
    // class 1 adds kTalentsPerClass to that.
    if (group == kCommonGroup) return kFirstCommonTalent + slot;
    return slot + kTalentsPerGroup * group + kTalentsPerClass * heroClass;
}

// `groups` holds a copy of the hero's levels for display. A talent missing from the hero's table
// keeps the 0 filled in first.
void UI_Talent::initTalentLevel() {
    const XPlayer& player = hero();
    for (int group = 0; group < kGroupCount; ++group) {
        TalentGroup& shown = groups[static_cast<size_t>(group)];
        shown.nLevel.fill(0);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const auto talent = static_cast<size_t>(talentOf(group, slot, game->heroClass));
            if (talent < player.nTalent.size())
                shown.nLevel[static_cast<size_t>(slot)] = player.nTalent[talent].level;
        }
    }
}

// `nTalentIndex` is derived from the group and its selected slot, so this must run after either
// changes; the level check, the raise and the info text all rely on it.
void UI_Talent::getCurrentTalentIndex() {
    nTalentIndex = talentOf(nGroup, selectedSlot(), game->heroClass);
}

std::string UI_Talent::getTalentName(int index) {
    return disp->nTalentData.text(index, kNameColumn);
}

void UI_Talent::getCurrentTalentInfo() {
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    // The same size is set for splitting as for drawing, so that lines measured against kWrapWidth
    // fit when they are drawn.
    const Ovin::TextSizeScope size(gfx, kTextSize);
    strInfo = getTalentName(nTalentIndex) + ":" + disp->nTalentData.text(nTalentIndex, kInfoColumn);
    strInfoLines = Vekdisp::splitString(strInfo, kWrapWidth, {});
    nInfoLines = static_cast<int>(strInfoLines.size());
    // Drawing is left to the next drawUI(), which rebuilds the text once and clears the flag.
    isInfoChanged = true;
}

bool UI_Talent::isLevelSatisfied() const {
    const XPlayer& player = hero();
    // A negative index turns into a huge unsigned number, so the one comparison with the size
    // rejects both ends, and the talent counts as locked.
    const auto talent = static_cast<size_t>(nTalentIndex);
    return talent < player.nTalent.size() &&
           player.nTalent[talent].requiredLevel <= player.nShortData[sd_level];
}

int UI_Talent::getCurrentTalentChance(int level, int currency) {
    // A talent at kMaxLevel has no row in the table and gets chance 0, which no roll can fall
    // below.
    if (level < 0 || level >= kMaxLevel || currency < kGold || currency > kDiamonds) return 0;
    return kChances[static_cast<size_t>(level)][static_cast<size_t>(currency)];
}

// Writes the new level to the shown copy and to the hero, then starts the bar towards it. The new
// pip is not lit here: fadePips() does that when the bar has nearly arrived. `nTalentIndex` must
// already match the selected slot, or the two copies would record different talents.
void UI_Talent::raiseSelected(int level) {
    TalentGroup& shown = groups[static_cast<size_t>(nGroup)];
    const int slot = shown.nSel;
    const int raised = std::min(level, kMaxLevel);
    shown.nLevel[static_cast<size_t>(slot)] = raised;
    XPlayer& player = hero();
    const auto talent = static_cast<size_t>(nTalentIndex);
    if (talent < player.nTalent.size()) player.nTalent[talent].level = static_cast<int8_t>(raised);
    platform::log("game->player->nTalent[%d][1] = %d", nTalentIndex, raised);
    if (auto& bar = levelBars[static_cast<size_t>(nGroup)][static_cast<size_t>(slot)])
        bar->runAction(platform::progressTo(kBarSeconds, static_cast<float>(raised * kPercentPerLevel)));
}

void UI_Talent::addTalentPoint(int id) {
    if (id != kUpgradeGold && id != kUpgradeDiamond) return;
    const int currency = id == kUpgradeGold ? kGold : kDiamonds;
    // With false the call only tests whether the price can be met; the call with true below takes
    // it.
    if (!game->DoBilling(currency, BILL_TALENT, false)) {
        alertShortage(currency);
        return;
    }
    // Paid before the roll, so a failed attempt costs as much as a successful one.
    game->DoBilling(currency, BILL_TALENT, true);
    const int roll = Games::getRand(kChanceScale);
    const int level = groups[static_cast<size_t>(nGroup)].nLevel[static_cast<size_t>(selectedSlot())];
    // At level 2 with diamonds the chance is 800: a roll of 799 succeeds and 800 fails.
    if (roll < getCurrentTalentChance(level, currency)) {
        raiseSelected(level + 1);
    } else {
        alert(kFailed);
    }
    // Runs after success and failure alike, since both have changed the purse.
    disp->AutoSave(false);
}

// Cuts off the fraction, so 49.9 reads as 49; a slot without a bar reads as 0.
int UI_Talent::barPercent() const {
    const auto& bar = levelBars[static_cast<size_t>(nGroup)][static_cast<size_t>(selectedSlot())];
    return bar ? static_cast<int>(bar->percentage()) : 0;
}

// A bar at rest stands at its level times kPercentPerLevel, so a remainder means that it is still
// filling.
bool UI_Talent::barMoving() const {
    return barPercent() % kPercentPerLevel != 0;
}

// While the selected bar moves, the choice stays as it is and only the sound and the text refresh
// happen. fadePips() watches just the selected slot, so leaving a bar halfway would leave its new
// pip dark.
void UI_Talent::select(int group, int slot) {
    disp->playEffect(sfx::kClick);
    if (!barMoving()) {
        nGroup = group;
        groups[static_cast<size_t>(nGroup)].nSel = slot;
    }
    getCurrentTalentIndex();
    getCurrentTalentInfo();
}

// ---- Nodes ----

void UI_Talent::buildNodes(Ovin::Graphics& gfx) {
    platform::Node* ui = Ovin::container(TAG_UI);
    // Without the container no nodes exist; the code that uses bars and pips therefore tests each
    // pointer.
    if (!ui) return;
    const Layout panel = menuLayout(kPanelFrame);
    const Layout slotArt = menuLayout(kSlotFrame);
    // The nodes of every group are made at once and stay in place; changing the group only
    // switches their visibility in drawTalentGroup().
    for (int group = 0; group < kGroupCount; ++group) {
        const auto g = static_cast<size_t>(group);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const auto s = static_cast<size_t>(slot);
            const Point centre = panel.at(kFirstSlotCentre + slot);
            barSprites[g] =
                disp->getUIinCed(gfx, disp->uiSet4, centre.x, centre.y, kSlotFrame, kFirstBar + group);
            auto bar = platform::make<platform::ProgressTimer>(barSprites[g]);
            bar->setPosition(barSprites[g]->position());
            bar->setPercentage(static_cast<float>(groups[g].nLevel[s] * kPercentPerLevel));
            ui->addChild(bar);
            levelBars[g][s] = bar;
            for (int pip = 0; pip < kMaxLevel; ++pip) {
                // With four levels, group 1 and pip 2 give 8 + 4 + 2 = part 14.
                const int part = kFirstPip + kMaxLevel * group + pip;
                // Every group's pips stand where group 0's parts place them.
                const Point offset = slotArt.at(kFirstPip + pip) - slotArt.origin();
                auto sprite = disp->getUIinCed(gfx, disp->uiSet4, centre.x, centre.y, kSlotFrame, part);
                sprite->setPositionCED(static_cast<float>(centre.x + offset.x),
                                       static_cast<float>(centre.y + offset.y));
                // Opacity tells reached levels from unreached ones, and visibility tells the shown
                // group from the others, so a pip can be switched by group without losing its
                // level.
                sprite->setOpacity(pip < groups[g].nLevel[s] ? kOpaque : 0);
                // Order 1 puts the pips above the bars, which are added at the default order.
                ui->addChild(sprite, 1);
                levelPips[g][s][static_cast<size_t>(pip)] = sprite;
            }
        }
    }
    // The decorations are the same for all groups, so there is one set a slot and it is never
    // hidden.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Point centre = panel.at(kFirstSlotCentre + slot);
        for (int d = 0; d < kDecorations; ++d) {
            auto sprite =
                disp->getUIinCed(gfx, disp->uiSet4, centre.x, centre.y, kSlotFrame, kFirstDecoration + d);
            ui->addChild(sprite, 1);
            slotNodes[static_cast<size_t>(slot)][static_cast<size_t>(d)] = sprite;
        }
    }
}

void UI_Talent::clearSprites() {
    // Detaches the node and then drops the reference. A second pass finds null and does nothing,
    // which matters because a tab change clears the nodes before the destructor does so again.
    const auto remove = [](auto& node) {
        if (node) node->removeFromParent();
        node.reset();
    };
    for (auto& group : levelBars)
        for (auto& bar : group) remove(bar);
    for (auto& group : levelPips)
        for (auto& slot : group)
            for (auto& pip : slot) remove(pip);
    for (auto& slot : slotNodes)
        for (auto& node : slot) remove(node);
}

void UI_Talent::removeText() {
    // The skill screen writes its text into the same container, which therefore stays.
    if (platform::Node* text = Ovin::container(TAG_UI, kTextTag)) text->removeAllChildren();
}

// ---- Input ----

void UI_Talent::doKey(int key, int pointer) {
    GameUI::doKey(key, pointer);
    if (!closed()) game->dirtyFlags |= kDirtyRedraw;
}

void UI_Talent::setTouchAreaOfButtons() {
    const Layout frame = menuLayout(kTalentFrame);
    MenuTab(frame, kTabsFirst, kOwnTab).addAreas();
    addReturnArea();
    const Layout panel = menuLayout(kPanelFrame);
    addTouchArea(kUpgradeGold, offset(kUpgradeArea, panel.at(kGoldButton)));
    addTouchArea(kUpgradeDiamond, offset(kUpgradeArea, panel.at(kDiamondButton)));
    for (int group = 0; group < kGroupCount; ++group)
        addTouchArea(kFirstGroupTab + group, offset(kGroupArea, panel.at(kGroupTabStride * group)));
    for (int slot = 0; slot < kSlotCount; ++slot)
        addTouchArea(kFirstSlot + slot, offset(kSlotArea, panel.at(kFirstSlotCentre + slot)));
}

void UI_Talent::onPress(int id) {
    // While the guide is shown, presses do nothing; onRelease() hands the releases to
    // guideRelease() instead.
    if (hero().talentGuide.shown) return;
    if (id >= kFirstSlot && id < kFirstSlot + kSlotCount) {
        select(nGroup, id - kFirstSlot);
    } else if (id >= kFirstGroupTab && id < kFirstGroupTab + kGroupCount) {
        // Each group remembers its own slot, so coming back to a group finds the earlier
        // selection.
        select(id - kFirstGroupTab, groups[static_cast<size_t>(id - kFirstGroupTab)].nSel);
    } else if (id == kUpgradeGold || id == kUpgradeDiamond) {
        XPlayer& player = hero();
        const auto talent = static_cast<size_t>(nTalentIndex);
        const int level = groups[static_cast<size_t>(nGroup)].nLevel[static_cast<size_t>(selectedSlot())];
        // The hero's level is checked first, then the talent's maximum. A tap during a running
        // fill is dropped without a sound, so a second attempt cannot be paid for until the bar
        // rests.
        if (!isLevelSatisfied()) {
            disp->playEffect(sfx::kClick);
            const int need = talent < player.nTalent.size() ? player.nTalent[talent].requiredLevel : 0;
            alert("该技能在" + std::to_string(need) + "级解锁！");
        } else if (level < kMaxLevel) {
            if (!barMoving()) {
                disp->playEffect(sfx::kConfirm);
                addTalentPoint(id);
            }
        } else {
            disp->playEffect(sfx::kClick);
            alert(kAtMaximum);
        }
        // Reached after every tap on an upgrade button, including those that were refused or
        // failed.
        player.checkAllTalentLearnt();
    }
}

void UI_Talent::onRelease(int id) {
    if (hero().talentGuide.shown) {
        guideRelease(id);
        return;
    }
    if (MenuTab::isTab(id)) {
        if (refusesTab(id)) return;
        // The nodes hang in the shared UI container, so they are taken out before the next screen
        // is opened. The return path removes only the text here and leaves the sprites to the
        // destructor.
        clearSprites();
        removeText();
        switchToUI(MenuTab::tabOf(id));
    } else if (id == KEY_UI_RETURN) {
        removeText();
        ExitGameUI();
    }
}

// Each step accepts a single id and drops all others: the first slot, then the diamond button,
// then the return button.
void UI_Talent::guideRelease(int id) {
    XPlayer& player = hero();
    GuideRecord& guide = player.talentGuide;
    if (guide.step == 1 && id == kFirstSlot) {
        disp->playEffect(sfx::kClick);
        getCurrentTalentIndex();
        getCurrentTalentInfo();
        ++guide.step;
        player.guideMenuOpened = true;
    } else if (guide.step == 2 && id == kUpgradeDiamond) {
        // The guided raise is free and always succeeds.
        disp->playEffect(sfx::kConfirm);
        // Goes straight to raiseSelected(), past billing and the roll. It writes to the index that
        // step 1 has just refreshed.
        raiseSelected(groups[static_cast<size_t>(nGroup)].nLevel[static_cast<size_t>(selectedSlot())] + 1);
        ++guide.step;
        player.guideMenuOpened = true;
    } else if (guide.step == 3 && id == KEY_UI_RETURN) {
        removeText();
        // The guide is marked as finished before AutoSave() runs below.
        guide.step = -1;
        guide.shown = false;
        player.guideMenuOpened = true;
        ExitGameUI();
        disp->AutoSave(false);
    }
}

// ---- Drawing ----

void UI_Talent::drawUI(Ovin::Graphics& gfx) {
    const Layout frame = menuLayout(kTalentFrame);
    for (int part = 0; part < kBackgroundEnd; ++part) frame.draw(gfx, part);
    MenuTab(frame, kTabsFirst, kOwnTab).draw(gfx, heldId());
    for (int part = kForegroundFirst; part < kForegroundEnd; ++part) frame.draw(gfx, part);
    drawExclamationMark(gfx);
    drawTalentGroup(gfx);
    drawCurrentTalentInfo(gfx);
    drawCurrency(gfx);
    drawReturnButton(gfx, false);
}

void UI_Talent::drawTalentGroup(Ovin::Graphics& gfx) {
    const Layout panel = menuLayout(kPanelFrame);
    for (int group = 0; group < kGroupCount; ++group) {
        const bool shown = group == nGroup;
        const int first = kGroupTabStride * group;
        panel.draw(gfx, shown ? first + 1 : first);
        panel.draw(gfx, shown ? kSelectedGroupLabel + group : first + 2);
    }
    for (int part = kFixedFirst; part <= kFixedLast; ++part) panel.draw(gfx, part);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Point centre = panel.at(kFirstSlotCentre + slot);
        const int tint = slot == selectedSlot() ? kWhite : kDimmedSlot;
        disp->drawUI(gfx, disp->uiSet4, centre.x, centre.y, kSlotFrame, kSlotBack, {.tint = tint});
        // Only classes 0 and 1 have icons drawn; the talent's index is itself the part number in
        // the icon frame.
        if (game->heroClass == 0 || game->heroClass == 1)
            disp->drawUI(gfx, disp->uiSet4, centre.x, centre.y, kIconFrame,
                         talentOf(nGroup, slot, game->heroClass));
    }
    // Bars and pips are scene nodes that stay between frames, so the groups not shown have to be
    // hidden explicitly.
    for (size_t g = 0; g < levelBars.size(); ++g) {
        const bool visible = static_cast<int>(g) == nGroup;
        for (size_t s = 0; s < kSlotCount; ++s) {
            if (levelBars[g][s]) levelBars[g][s]->setVisible(visible);
            for (auto& pip : levelPips[g][s])
                if (pip) pip->setVisible(visible);
        }
    }
    fadePips();
    const Point gold = panel.at(kGoldButton);
    const Point diamonds = panel.at(kDiamondButton);
    gfx.drawString(kGoldCost, gold.x, gold.y + kCostDown, kWhite, G::VCENTER | G::HCENTER);
    gfx.drawString(kDiamondCost, diamonds.x, diamonds.y + kCostDown, kWhite, G::VCENTER | G::HCENTER);
}

// Lights or puts out one pip of the selected slot as its bar nears the end of a step. The level is
// stored before the bar starts, so a rising bar is below its level. If a level is 25 percent, a
// raise from 1 to 2 runs from 25 to 50; at 46 the remainder is 21, over kPipArriving, and pip 1
// fades in.
void UI_Talent::fadePips() {
    const int percent = barPercent();
    const int level = groups[static_cast<size_t>(nGroup)].nLevel[static_cast<size_t>(selectedSlot())];
    // Also ends the call for a bar at rest, whose remainder is 0.
    if (percent % kPercentPerLevel <= kPipArriving) return;
    auto& pips = levelPips[static_cast<size_t>(nGroup)][static_cast<size_t>(selectedSlot())];
    if (percent > 0 && percent < level * kPercentPerLevel && level >= 1) {
        if (auto& pip = pips[static_cast<size_t>(level - 1)])
            pip->runAction(platform::fadeTo(kPipSeconds, kOpaque));
    } else if (percent > level * kPercentPerLevel && level < kMaxLevel) {
        // A bar above its level is falling, and the pip just past the level fades out.
        if (auto& pip = pips[static_cast<size_t>(level)]) pip->runAction(platform::fadeTo(kPipSeconds, 0));
    }
}

void UI_Talent::drawCurrentTalentInfo(Ovin::Graphics& gfx) {
    // The lines live as nodes in the container, so they are rebuilt only when the text has
    // changed, not on every frame.
    if (!isInfoChanged) return;
    isInfoChanged = false;
    platform::Node* text = textContainer();
    if (!text) return;
    text->removeAllChildren();
    const Ovin::TextSizeScope size(gfx, kTextSize);
    // Sends the drawing below into the text node for the length of this scope, so that
    // removeAllChildren() can clear the lines later.
    const Ovin::TargetScope target(gfx, text);
    const Point origin = menuLayout(kPanelFrame).at(kTextOrigin);
    for (int line = 0; line < nInfoLines; ++line) {
        // Lines stand fontSize + 2 apart: with a font size of 22, the third line begins 48 below
        // the first.
        Vekdisp::drawDString(gfx, strInfoLines[static_cast<size_t>(line)], origin.x - kTextLeft,
                             origin.y - kTextUp + line * (disp->fontSize + kLineGap), kWhite, kBlack,
                             G::TOP | G::LEFT);
    }
}

void UI_Talent::drawCurrency(Ovin::Graphics& gfx) const {
    // The class name is needed: this method hides the base's version of the same name, so an
    // unqualified call with three arguments would not compile.
    GameUI::drawCurrency(gfx, menuLayout(kPanelFrame), kPurse);
}
