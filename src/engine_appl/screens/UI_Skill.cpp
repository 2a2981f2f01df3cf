/*
 * Shows the hero's skills in three groups, each with a first and a second row, and lets the player
 * choose, learn and equip them. A press changes the group, row or slot kept in the hero's
 * SkillGroupChoice; getCurrentSkillIndex() then turns that choice into a row of the skill table,
 * and getCurrentSkillInfo() wraps its text for the next draw, so the two must run in that order.
 * Learning and equipping act on release, and while a tutorial leads, releases go to its steps
 * instead. The keypad keeps a state of its own: a layer, a mode and the cursor nItemIndex.
 * Purchases take no payment here but open a dialog that has this screen as its owner.
 */
#include "engine_appl/screens/UI_Skill.h"

#include <algorithm>
#include <charconv>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/system/Log.h"

namespace {

// Frame 2 of the menu set: the background, with the tab row on parts 19 to 26 and more background after it.
constexpr int kFirstTabPart = 19;
constexpr int kLastTabPart = kFirstTabPart + kMenuTabCount - 1;
constexpr int kLastBackgroundPart = 34;
// Lies past the last background part, 34, so a skip range from 100 to 100 leaves nothing out.
constexpr int kNoSkip = 100;

// Frame 19 of the menu set.
constexpr int kGroupsFrame = 19;
enum GroupsPart {
    kGroupButton = 0,  ///< group g at g x 3, shown at g x 3 + 1
    kFirstRowPlate = 9,
    kFirstRowSlot = 11,  ///< to 14
    kFirstRowUltimateSlot = 15,
    kFirstRowLevel = 16,
    kFirstRowCover = 17,
    kSecondRowPlate = 18,
    kSecondRowSlot = 20,  ///< to 23
    kSecondRowUltimateSlot = 24,
    kSecondRowLevel = 25,
    kSecondRowCover = 26,
    kInfoPanel = 27,
    kLearnButton = 28,
    kEquipButton = 30,
    kLastPanelPart = 31,
    kPurse = 32,
};
// Group 2 has its button on part 6, and on part 7 while it is the shown group.
constexpr int kGroupPartStep = 3;

// Frame 42 of the menu set: row titles at hero class x 6 + group x 2 + row, then the group captions.
constexpr int kCaptionsFrame = 42;
// Two titles for each of the three groups: the second row of group 2 for class 1 is 6 + 4 + 1 =
// 11, the last part before the group captions.
constexpr int kTitlesPerClass = 6;
constexpr int kGroupCaption = 12;       ///< + group, class 0; class 1 from 15
constexpr int kShownGroupCaption = 18;  ///< the same for the shown group
// Group 2 of class 1 has its caption on 12 + 3 + 2 = 17, or on 18 + 3 + 2 = 23 while shown.
constexpr int kCaptionsPerClass = 3;

// UI set 2.
constexpr int kIconFrame = 8;
enum IconPart { kLockPart = 36, kSlotPart = 37, kChosenSlotPart = 38 };
constexpr int kRingFrame = 27;
constexpr int kRingPart = 1;

constexpr int kGroupCount = 3;
constexpr int kUltimateGroup = 2;
constexpr int kSlotsPerRow = 4;
/// Skill numbers within a class: the first row of a group, and how far on its second row starts.
constexpr std::array<int, kGroupCount> kFirstSkillOfGroup{0, 8, 16};
// Group 0 has skills 0 to 3 and 4 to 7, group 1 has 8 to 11 and 12 to 15, and the ultimate group
// has just 16 and 17, one to a row.
constexpr std::array<int, kGroupCount> kSecondRowOffset{4, 4, 1};
constexpr std::array<int, kGroupCount> kSlotsOfGroup{kSlotsPerRow, kSlotsPerRow, 1};

// Touch rectangles, relative to their parts.
constexpr Rect kGroupArea = Rect::sized(-55, -22, 110, 45);
constexpr Rect kSlotArea = Rect::sized(-25, -25, 50, 50);
constexpr Rect kCoverArea = Rect::sized(-137, -47, 274, 95);
constexpr Rect kLearnArea = Rect::sized(-51, -33, 103, 67);
constexpr Rect kEquipArea = Rect::sized(-51, -33, 274, 67);

constexpr int kTextSize = 22;
constexpr int kInfoWidth = 350;
constexpr int kKeypadInfoWidth = 400;
constexpr int kKeyInfoWidth = 380;
constexpr Point kInfoOrigin{-175, -79};
constexpr int kLineGap = 2;

// Prices.
constexpr int kPriceBase = 450;
constexpr int kPricePerLevel = 50;
constexpr int kPriceExtra = 1000;
constexpr int kUltimatePriceExtra = 8000;

// The keypad's layer, modes and keys.
enum KeypadMode : int8_t { kModeBrowse = 0, kModeEquip = 1, kModeOptions = 3 };
constexpr int kLayerRoot = 0;
constexpr int kLayerSkills = 1;
constexpr int kKeyResetSkills = 100;
// The last digit of these keys is the cursor position, 0 to 8, which purchaseRows() reads as three
// rows of three.
constexpr int kFirstCursorKey = 440;
constexpr int kLastCursorKey = 448;
constexpr int kEquipButtons = 5;
constexpr int kResetQuestion = 88;
/// The last step of each tutorial, on which the return button leaves it.
constexpr int kSkillTutorialSteps = 3;
constexpr int kUltimateTutorialSteps = 5;
/// Neighbours in the table's column, in the order down, right, up, left.
enum Neighbour { kBelow, kRightOf, kAbove, kLeftOf };
// confirmKey() passes the cursor's place in the option list straight to doSelect(), so these
// values must keep to the order of that list.
enum SelectAction { kSelectLearn = 0, kSelectEquipMode = 1, kSelectRow = 2 };

constexpr int kCentred = Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER;
constexpr int kTopLeft = Ovin::Graphics::TOP | Ovin::Graphics::LEFT;

const char* const kLockedPrefix = "该技能将在";
const char* const kNotLearnt = "该技能尚未学习！";
const char* const kEquipped = "装备成功！";

Layout groupsLayout() {
    return centred(disp->uiSet4, kGroupsFrame);
}

// Touch areas are written relative to a part's origin; moving them by the part's place keeps them
// on the picture wherever the frame is centred.
Rect at(const Layout& layout, int part, const Rect& area) {
    return area.movedBy(layout.at(part));
}

const DataSet& skills() {
    return disp->nSkillData;
}

/// A new hero knows the first skill of each group.
int startingLevelOf(int skillRow) {
    // The remainder drops the hero class, so the same three numbers, 0, 8 and 16, count for each
    // class.
    const int number = skillRow % kSkillsPerClass;
    return std::ranges::find(kFirstSkillOfGroup, number) != kFirstSkillOfGroup.end() ? 1 : 0;
}

int maxLevelOf(int skillRow) {
    return skills().get(skillRow, SKILL_COL_MAX_LEVEL);
}

/// A neighbour's row from the table's list, or -1 where the list has none.
int neighbourOf(int skillRow, Neighbour side) {
    const Strings parts = Vekdisp::splitString(skills().text(skillRow, SKILL_COL_NEIGHBOURS), '/');
    // The list may be shorter than four entries; a missing side counts as no neighbour.
    if (!hasIndex(parts, side)) return -1;
    const std::string& text = parts[static_cast<size_t>(side)];
    int row = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    // Empty text or text that does not begin with a number sets the error, and a negative number
    // is a valid parse, so both tests are needed to bring these cases to -1.
    return error == std::errc{} && row >= 0 ? row : -1;
}

}  // namespace

// The keypad starts on the tab row. The text container is found by its tag and may still hold
// nodes, so it is emptied before the first description is prepared; the index comes first because
// the description is looked up by it.
UI_Skill::UI_Skill(Games* games) : GameUI(games) {
    memory.nUILayer = kLayerRoot;
    nItemIndex = 0;
    if (platform::Node* info = Ovin::container(TAG_UI, TAG_UI_SKILLS)) info->removeAllChildren();
    getCurrentSkillIndex();
    getCurrentSkillInfo();
}

// The description's nodes hang from the tagged container and not from this object, so they have to
// be removed here or they would stay on display after the screen has gone.
UI_Skill::~UI_Skill() {
    platform::log("~~UI_Skill()");
    if (platform::Node* info = Ovin::container(TAG_UI, TAG_UI_SKILLS)) info->removeAllChildren();
}

// ---- Rules ----

bool UI_Skill::isUltimate(int skillRow) {
    const int number = skillRow % kSkillsPerClass;
    // Numbers from 16 up within a class are ultimates, which covers both rows of the last group. A
    // negative row is never one.
    return skillRow >= 0 && number >= kFirstSkillOfGroup[kUltimateGroup];
}

// Price in gold of the step up from `level`, the level the hero has now. With a needed hero level
// of 10 and a skill at level 2 it is 10 x (2 x 50 + 450) + 1000 = 6500, or 13500 for an ultimate.
int UI_Skill::learnPrice(int skillRow, int level) {
    const int need = SkillNeedLevel(skillRow);
    return need * (level * kPricePerLevel + kPriceBase) +
           (isUltimate(skillRow) ? kUltimatePriceExtra : kPriceExtra);
}

// Group and slot are clamped, so a slot kept from a wider group cannot run into the next one: slot
// 3 in the ultimate group counts as 0. The second row is taken only when it alone is shown; with
// both flags set, or neither, the first row wins. Group 1, slot 2 gives 8 + 2 = 10, or 14 in the
// second row.
int UI_Skill::skillNumberOf(int group, const SkillGroupChoice& choice) {
    const auto g = static_cast<size_t>(std::clamp(group, 0, kGroupCount - 1));
    const int slot = std::clamp(choice.slot, 0, kSlotsOfGroup[g] - 1);
    const int first = kFirstSkillOfGroup[g] + slot;
    return choice.variantB && !choice.variantA ? first + kSecondRowOffset[g] : first;
}

std::string UI_Skill::getSkillName(int skillRow) {
    return skills().text(skillRow, SKILL_COL_NAME);
}

// The reference leads into the hero's own record, so a change made through it outlasts this
// screen, even though the method is const. currentGroup must be 0 to 2, as it is not checked here.
SkillGroupChoice& UI_Skill::choice() const {
    return hero().skillGroups[static_cast<size_t>(currentGroup)];
}

int UI_Skill::keypadRow() const {
    return rowHeroStride * game->heroClass + nItemIndex;
}

// The three table rows that are bought together, taken from the cursor's row of three: cursor 7
// gives 7 / 3 = 2 and so positions 6, 7 and 8 of the class. A cursor outside the three rows falls
// back to the first.
std::array<int, 3> UI_Skill::purchaseRows() const {
    const int row = nItemIndex / 3;
    const int first = row >= 0 && row <= 2 ? row * 3 : 0;
    const int base = rowHeroStride * game->heroClass;
    return {base + first, base + first + 1, base + first + 2};
}

// Also refreshes the hero's ultimate effect when the ultimate group is shown, so calling it is
// more than a lookup.
void UI_Skill::getCurrentSkillIndex() {
    const SkillGroupChoice& chosen = choice();
    // With neither row shown the previous selection stays.
    if (!chosen.variantA && !chosen.variantB) return;
    currentSkillIndex = game->heroClass * kSkillsPerClass + skillNumberOf(currentGroup, chosen);
    if (currentGroup == kUltimateGroup) hero().setUltimateEffectFromCurrentSkill();
}

// Wrapping depends on the text size in force, so the size is set to the one drawSkillInfo() draws
// with; a different size there would break lines at the wrong width. The flag makes the next draw
// rebuild the text.
void UI_Skill::setInfo(const std::string& text, int width) {
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    const Ovin::TextSizeScope size(gfx, kTextSize);
    infoLines = Vekdisp::splitString(text, width, {});
    infoDirty = true;
}

void UI_Skill::getCurrentSkillInfo() {
    infoSource = skills().text(currentSkillIndex, SKILL_COL_DESCRIPTION);
    // The name leads the text, and the whole is wrapped, so that the first line keeps to the panel.
    setInfo(getSkillName(currentSkillIndex) + "：" + infoSource, kInfoWidth);
}

// The options are the same three for whichever skill is passed. The old buttons are reset before
// the flags are set and the list is built from them.
void UI_Skill::checkButtonType(int /*skill*/) {
    resetButton();
    optionFlags[OPTION_ADD_POINT] = true;
    optionFlags[OPTION_SHORTCUT] = true;
    optionFlags[OPTION_STORE] = true;
    buildOptionList();
}

// ---- Buying and equipping ----

void UI_Skill::addSkillPoint() {
    const int need = SkillNeedLevel(currentSkillIndex);
    // The hero's level matters only for the first level of a skill: one that is already known can
    // be raised whatever level the hero has.
    if (hero().nShortData[sd_level] >= need || hero().skillLevel(currentSkillIndex) > 0) {
        doSelect(kSelectLearn);
    } else {
        alert(kLockedPrefix + std::to_string(need) + "级解锁！");
    }
    hero().checkAllSkillLearnt();
    disp->AutoSave(false);
}

// Carries out one of the SelectAction values; other numbers do nothing. The two purchases only
// open a question with this screen as owner, so neither gold nor skill levels change in this
// method.
void UI_Skill::doSelect(int n) {
    switch (n) {
        case kSelectLearn: {
            const int level = hero().skillLevel(currentSkillIndex);
            if (level < maxLevelOf(currentSkillIndex)) {
                Dialog& box = Dialog::getInstance();
                box.setDialogInfo(DLG_LEARN_SKILL_GOLD, {.owner = this});
                box.ask("是否花费" + std::to_string(learnPrice(currentSkillIndex, level)) + "金币学习此技能");
            } else {
                alert(game->text(kGameTextSkillAtMaximum));
            }
            // The keypad goes back to browsing whether the question was opened or the skill was
            // already at its maximum.
            nSubStatus = kModeBrowse;
            resetButton();
            return;
        }
        case kSelectEquipMode:
            // A skill has to be learnt before a button can be picked for it; this is the keypad's
            // counterpart of the test in equip(), as equipInto() does not look at the level.
            if (hero().skillLevel(keypadRow()) > 0) {
                nOptionIndex = 0;
                nSubStatus = kModeEquip;
            } else {
                alert(game->text(kGameTextSkillNotLearnt));
            }
            resetButton();
            return;
        case kSelectRow: {
            const std::array<int, 3> rows = purchaseRows();
            // The offer is refused only when none of the three can rise; a single skill below its
            // maximum is enough to go on.
            const bool allAtMaximum =
                std::ranges::all_of(rows, [&](int row) { return hero().skillLevel(row) >= maxLevelOf(row); });
            if (allAtMaximum) {
                alert("该行技能等级已经达到最大");
                return;
            }
            // The dialog is given positions within the class, with the stride beside them, so the
            // class offset is taken off again: a cursor on 7 sends 6, 7 and 8, followed by the
            // stride and the three maximum levels in the same order.
            const int base = rowHeroStride * game->heroClass;
            Dialog& box = Dialog::getInstance();
            box.setDialogInfo(DLG_LEARN_SKILL_ROW,
                              {.owner = this,
                               .ints = {rows[0] - base, rows[1] - base, rows[2] - base, rowHeroStride,
                                        maxLevelOf(rows[0]), maxLevelOf(rows[1]), maxLevelOf(rows[2])}});
            box.ask("是否花费" + std::to_string(kRowPrice) + "钻石学习此技能");
            return;
        }
        default: return;
    }
}

// Puts a skill on a button without checking that it is learnt, which is left to the callers. A
// button outside the hero's slots changes nothing. Button 2 holds the ultimate, whose effect has
// to follow the newly held skill.
void UI_Skill::equipInto(int button, int skillRow) {
    XPlayer& player = hero();
    if (!hasIndex(player.nSkillSlot, button)) return;
    player.holdSkill(button, skillRow);
    if (button == kUltimateGroup) player.setUltimateEffectFromCurrentSkill();
}

void UI_Skill::equip() {
    // The choice is read again so that the skill equipped is the one the hero's record names now.
    // Each group has its own button, so the group number serves as the button below.
    getCurrentSkillIndex();
    disp->playEffect(sfx::kConfirm);
    if (hero().skillLevel(currentSkillIndex) < 1) {
        alert(kNotLearnt);
        return;
    }
    equipInto(currentGroup, currentSkillIndex);
    alert(kEquipped);
    disp->AutoSave(false);
}

void UI_Skill::learnFree() {
    XPlayer& player = hero();
    if (!hasIndex(player.skillSlots, currentSkillIndex)) return;
    SkillSlot& skill = player.skillSlots[static_cast<size_t>(currentSkillIndex)];
    // A lesson gives one level above what a new hero knows of the skill, and no more: one left in the middle
    // and taken again gives nothing.
    if (skill.level <= startingLevelOf(currentSkillIndex) && skill.level < maxLevelOf(currentSkillIndex))
        ++skill.level;
    // Set even when no level was added, so a repeated lesson still leaves the slot with the
    // table's value.
    skill.skillId = static_cast<int8_t>(skills().get(currentSkillIndex, SKILL_COL_RECORD_VALUE));
}

// ---- Input ----

void UI_Skill::setTouchAreaOfButtons() {
    MenuTab(menuLayout(SCREEN_SKILL), kFirstTabPart, SCREEN_SKILL).addAreas();
    addReturnArea();
    const Layout frame = groupsLayout();
    for (int g = 0; g < kGroupCount; ++g)
        addTouchArea(kTouchGroup + g, at(frame, g * kGroupPartStep, kGroupArea));
    const SkillGroupChoice& chosen = choice();
    const int slots = kSlotsOfGroup[static_cast<size_t>(currentGroup)];
    // Adds one row's areas: a shown row takes touches on its slots, a hidden one on its whole
    // cover, which brings it up. With skillRowLock set the hidden row gets no area, just as
    // drawSkillRow() then draws no cover.
    const auto addRow = [&](bool shown, int firstSlot, int ultimateSlot, int cover, int showId) {
        if (shown) {
            // The ultimate's single slot sits on a part of its own, so the ordinary first slot
            // cannot be used for it.
            const int first = currentGroup == kUltimateGroup ? ultimateSlot : firstSlot;
            for (int s = 0; s < slots; ++s) addTouchArea(kTouchSlot + s, at(frame, first + s, kSlotArea));
        } else if (!hero().skillRowLock) {
            addTouchArea(showId, at(frame, cover, kCoverArea));
        }
    };
    // Both rows use the same slot ids. That stays unambiguous because chooseRow() always leaves
    // exactly one row shown.
    addRow(chosen.variantA, kFirstRowSlot, kFirstRowUltimateSlot, kFirstRowCover, kTouchFirstRow);
    addRow(chosen.variantB, kSecondRowSlot, kSecondRowUltimateSlot, kSecondRowCover, kTouchSecondRow);
    addTouchArea(kTouchLearn, at(frame, kLearnButton, kLearnArea));
    addTouchArea(kTouchEquip, at(frame, kEquipButton, kEquipArea));
}

void UI_Skill::doKey(int key, int pointer) {
    GameUI::doKey(key, pointer);
    // The base class may close the screen while it handles the key; a redraw is asked for only if
    // it is still open.
    if (!closed()) game->dirtyFlags |= kDirtyRedraw;
}

void UI_Skill::chooseGroup(int groupIndex) {
    disp->playEffect(sfx::kClick);
    currentGroup = groupIndex;
    getCurrentSkillIndex();
    getCurrentSkillInfo();
}

// Shows one row and hides the other. The slot is kept, so slot 3 of group 0 moves from skill 3 to
// skill 7.
void UI_Skill::chooseRow(bool second) {
    SkillGroupChoice& chosen = choice();
    chosen.variantA = !second;
    chosen.variantB = second;
    getCurrentSkillIndex();
    getCurrentSkillInfo();
    disp->playEffect(sfx::kDialog);
}

void UI_Skill::chooseSlot(int slot) {
    disp->playEffect(sfx::kClick);
    choice().slot = slot;
    getCurrentSkillIndex();
    platform::log("current skill selected is %d", currentSkillIndex);
    getCurrentSkillInfo();
}

void UI_Skill::onPress(int id) {
    // While a tutorial leads, only the release of the control it points at counts.
    if (hero().skillGuide2.shown || hero().skillGuide.shown) return;
    if (id >= kTouchGroup && id < kTouchGroup + kGroupCount) {
        chooseGroup(id - kTouchGroup);
    } else if (id == kTouchFirstRow || id == kTouchSecondRow) {
        chooseRow(id == kTouchSecondRow);
    } else if (id >= kTouchSlot && id < kTouchSlot + kSlotsPerRow) {
        chooseSlot(id - kTouchSlot);
    } else {
        // Ids not handled here, learn and equip among them, leave before the key is cleared; those
        // two act in onRelease().
        return;
    }
    disp->clearKey();
}

void UI_Skill::onRelease(int id) {
    platform::log("key released!");
    XPlayer& player = hero();
    // skillGuide2 is looked at first, so it takes the release if both guides are shown. Either
    // guide keeps the ordinary buttons from acting.
    if (player.skillGuide2.shown) {
        runTutorial(player.skillGuide2, kSkillTutorialSteps, id, &UI_Skill::skillTutorialStep);
        return;
    }
    if (player.skillGuide.shown) {
        runTutorial(player.skillGuide, kUltimateTutorialSteps, id, &UI_Skill::ultimateTutorialStep);
        return;
    }
    switch (id) {
        case kTouchLearn:
            disp->playEffect(sfx::kConfirm);
            addSkillPoint();
            return;
        case kTouchEquip: equip(); return;
        default: GameUI::onRelease(id); return;
    }
}

// The guide's record is closed before the screen is left, and the trigger continues only after
// that. The record belongs to the hero, so its state remains once the screen has gone.
void UI_Skill::finishTutorial(GuideRecord& guide) {
    guide.step = -1;
    guide.shown = false;
    hero().guideMenuOpened = true;
    ExitGameUI();
    game->continueTrigger();
}

// Advances a tutorial by one step when `takeStep` accepts the released control; any other release
// leaves the step as it is. The skill tutorial goes from 1 to 2 on the second row, to 3 on equip,
// and return then ends it. Return does nothing before the last step, so a lesson cannot be left
// halfway by that button.
void UI_Skill::runTutorial(GuideRecord& guide, int lastStep, int id, bool (UI_Skill::*takeStep)(int, int)) {
    if (guide.step == lastStep && id == KEY_UI_RETURN) return finishTutorial(guide);
    if (!(this->*takeStep)(guide.step, id)) return;
    ++guide.step;
    hero().guideMenuOpened = true;
}

bool UI_Skill::skillTutorialStep(int step, int id) {
    if (step == 1 && id == kTouchSecondRow) {
        disp->playEffect(sfx::kDialog);
        // Group, row and slot are all forced, so the lesson lands on skill 0 + 0 + 4 = 4 whatever
        // was chosen before. A new hero does not know that skill, so learnFree() takes it from
        // level 0 to 1.
        currentGroup = 0;
        SkillGroupChoice& chosen = choice();
        chosen.variantA = false;
        chosen.variantB = true;
        chosen.slot = 0;
        getCurrentSkillIndex();
        getCurrentSkillInfo();
        learnFree();
    } else if (step == 2 && id == kTouchEquip) {
        disp->playEffect(sfx::kConfirm);
        getCurrentSkillIndex();
        equipInto(currentGroup, currentSkillIndex);
    } else {
        return false;
    }
    return true;
}

bool UI_Skill::ultimateTutorialStep(int step, int id) {
    if (step == 1 && id == kTouchGroup + kUltimateGroup) {
        // The lesson is on the first ultimate, whose slot the guide's hand points at next, even when the
        // player had shown the other row of the group before.
        SkillGroupChoice& ultimate = hero().skillGroups[static_cast<size_t>(kUltimateGroup)];
        ultimate.variantA = true;
        ultimate.variantB = false;
        chooseGroup(kUltimateGroup);
    } else if (step == 2 && id == kTouchSlot) {
        chooseSlot(0);
    } else if (step == 3 && id == kTouchLearn) {
        disp->playEffect(sfx::kConfirm);
        // The lesson's skill is number 16, which a new hero knows at level 1, so the free level
        // makes it 2 where the table's maximum allows.
        learnFree();
        disp->AutoSave(false);
    } else if (step == 4 && id == kTouchEquip) {
        disp->playEffect(sfx::kConfirm);
        getCurrentSkillIndex();
        equipInto(currentGroup, currentSkillIndex);
        alert(kEquipped);
    } else {
        return false;
    }
    return true;
}

void UI_Skill::moveKeypadCursor(int key) {
    const bool down = key == KEY_DOWN || key == KEY_JOY_DOWN;
    const bool sideways = isSideways(key);
    // On the tab row, sideways keys change the screen and down enters the skills at position 2; up
    // does nothing.
    if (memory.nUILayer == kLayerRoot) {
        if (sideways) {
            InterfaceSwitch(key, memory.nDrawClass);
        } else if (down) {
            memory.nUILayer = kLayerSkills;
            nItemIndex = 2;
        }
        return;
    }
    switch (nSubStatus) {
        case kModeBrowse: {
            // Left is what remains after the other three tests, which holds because onKey() sends
            // only direction keys here.
            const Neighbour side = down                                       ? kBelow
                                   : key == KEY_RIGHT || key == KEY_JOY_RIGHT ? kRightOf
                                   : key == KEY_UP || key == KEY_JOY_UP       ? kAbove
                                                                              : kLeftOf;
            const int next = neighbourOf(nItemIndex, side);
            // With no neighbour on that side the cursor stays where it is.
            if (next >= 0) nItemIndex = static_cast<int16_t>(next);
            setInfo(getSkillName(nItemIndex) + "：" + skills().text(nItemIndex, SKILL_COL_DESCRIPTION),
                    kKeypadInfoWidth);
            return;
        }
        case kModeEquip:
            // In this mode nCategory is the cursor over the five equip buttons; confirmKey() uses
            // it as the button and sets it back to 0.
            nCategory =
                static_cast<int16_t>(Vekdisp::runLRUD(nCategory, kEquipButtons, key, kCursorHorizontal));
            return;
        case kModeOptions:
            nOptionIndex = static_cast<int16_t>(
                Vekdisp::runLRUD(nOptionIndex, static_cast<int>(optionList.size()), key, kCursorVertical));
            return;
        default: return;
    }
}

// Confirming walks through the modes: browse opens the options, an option may lead on to equip
// mode, and confirming there equips and returns to browse. On the tab row it does nothing.
void UI_Skill::confirmKey() {
    if (memory.nUILayer != kLayerSkills) return;
    switch (nSubStatus) {
        case kModeOptions: doSelect(nOptionIndex); return;
        case kModeEquip:
            equipInto(nCategory, keypadRow());
            nCategory = 0;
            nSubStatus = kModeBrowse;
            return;
        case kModeBrowse: {
            const int row = keypadRow();
            // The index is tested before the slot is read, so a row outside the hero's slots
            // counts as locked.
            const bool unlocked =
                hasIndex(hero().skillSlots, row) && hero().skillSlots[static_cast<size_t>(row)].unlocked == 1;
            if (unlocked) {
                checkButtonType(row);
                nSubStatus = kModeOptions;
            } else {
                alert("This skill is locked.");
            }
            return;
        }
        default: return;
    }
}

void UI_Skill::onKey(int key) {
    switch (key) {
        case kKeyResetSkills:
            // The question about resetting is asked only from within the skills, not from the tab
            // row.
            if (memory.nUILayer == kLayerSkills) {
                Dialog& box = Dialog::getInstance();
                box.setDialogInfo(DLG_SKILL_LAYER, {.owner = this});
                box.ask(getLange(kResetQuestion));
            }
            break;
        case KEY_UP:
        case KEY_DOWN:
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_JOY_UP:
        case KEY_JOY_DOWN:
        case KEY_JOY_LEFT:
        case KEY_JOY_RIGHT: moveKeypadCursor(key); break;
        case KEY_ATTACK:
        case KEY_FIRE:
        case KEY_SOFT_LEFT: confirmKey(); break;
        case kKeyBuy: {
            platform::log("UI_SKILL_KEY_BUY ");
            const int row = keypadRow();
            if (!hasIndex(hero().skillSlots, row) ||
                hero().skillSlots[static_cast<size_t>(row)].unlocked != 1)
                break;
            const int need = SkillNeedLevel(row);
            // The same rule as in addSkillPoint(), turned round: the hero's level stands in the
            // way only while the skill is at level 0.
            if (hero().nShortData[sd_level] < need && hero().skillLevel(row) == 0) {
                alert("需要人物等级达到" + std::to_string(need));
            } else {
                doSelect(kSelectLearn);
            }
            break;
        }
        case kKeyDiamondBuy:
            platform::log("UI_SKILL_KEY_DIAMONDBUY ");
            doSelect(kSelectRow);
            break;
        case KEY_SOFT_RIGHT:
            hero().weaponHint.pending = false;
            nItemIndex = 0;
            nCategory = 0;
            ExitGameUI();
            // Returns at once, as the screen has just been left and there is nothing more to do
            // for this key.
            return;
        default:
            if (key >= kFirstCursorKey && key <= kLastCursorKey) {
                // The last digit is the position: key 447 puts the cursor on 7.
                nItemIndex = static_cast<int16_t>(key % 10);
                setInfo(skills().text(currentSkillIndex, SKILL_COL_DESCRIPTION), kKeyInfoWidth);
            }
            break;
    }
}

// ---- Drawing ----

void UI_Skill::drawUI(Ovin::Graphics& gfx) {
    // Background parts 0 to 18 come first, then the tabs, then parts 27 to 34. The last argument
    // is one past the final part, hence the + 1 in the second call. The skill panel follows so
    // that it lies on top.
    drawBackgroundFrame(gfx, 0, kFirstTabPart, kLastTabPart, kFirstTabPart);
    MenuTab(menuLayout(SCREEN_SKILL), kFirstTabPart, SCREEN_SKILL).draw(gfx, heldId());
    drawBackgroundFrame(gfx, kLastTabPart + 1, kNoSkip, kNoSkip, kLastBackgroundPart + 1);
    drawExclamationMark(gfx);
    drawSkillGroup(gfx);
    drawSkillInfo(gfx);
    drawCurrency(gfx);
    drawReturnButton(gfx, false);
}

void UI_Skill::drawSkillGroup(Ovin::Graphics& gfx) const {
    const Ovin::TextSizeScope size(gfx, kTextSize);
    const Layout frame = groupsLayout();
    const Layout captions = centred(disp->uiSet4, kCaptionsFrame);
    // The caption frame has pictures for two classes only, so other class numbers are brought to 0
    // or 1 before a part is worked out.
    const int heroClass = std::clamp(game->heroClass, 0, 1);
    for (int g = 0; g < kGroupCount; ++g) {
        const bool shown = g == currentGroup;
        frame.draw(gfx, g * kGroupPartStep + (shown ? 1 : 0));
        captions.draw(gfx, (shown ? kShownGroupCaption : kGroupCaption) + heroClass * kCaptionsPerClass + g);
    }
    const int title = heroClass * kTitlesPerClass + currentGroup * 2;
    frame.draw(gfx, kFirstRowPlate);
    captions.draw(gfx, title);
    drawSkillRow(gfx, false);
    frame.draw(gfx, kSecondRowPlate);
    captions.draw(gfx, title + 1);
    drawSkillRow(gfx, true);
    // Parts 27 to 31 are the info panel and the learn and equip buttons. The purse, part 32, is
    // left to drawCurrency().
    for (int part = kInfoPanel; part <= kLastPanelPart; ++part) frame.draw(gfx, part);
}

void UI_Skill::drawSkillRow(Ovin::Graphics& gfx, bool second) const {
    const Layout frame = groupsLayout();
    const SkillGroupChoice& chosen = choice();
    const bool shown = second ? chosen.variantB : chosen.variantA;
    if (!shown) {
        if (!hero().skillRowLock) frame.draw(gfx, second ? kSecondRowCover : kFirstRowCover);
        return;
    }
    const XPlayer& player = hero();
    const int level = player.nShortData[sd_level];
    const auto g = static_cast<size_t>(currentGroup);
    const int firstPart = currentGroup == kUltimateGroup
                              ? (second ? kSecondRowUltimateSlot : kFirstRowUltimateSlot)
                              : (second ? kSecondRowSlot : kFirstRowSlot);
    // The table row of the leftmost slot: in the second row of group 1 it is the class's first row
    // + 8 + 4, so skill 12.
    const int firstRow =
        game->heroClass * kSkillsPerClass + kFirstSkillOfGroup[g] + (second ? kSecondRowOffset[g] : 0);
    // Clamped as in skillNumberOf(), so the highlighted slot agrees with the selected skill.
    const int chosenSlot = std::clamp(chosen.slot, 0, kSlotsOfGroup[g] - 1);
    // A skill with a level is never shown as locked, even if the hero is below the level it needs,
    // in line with addSkillPoint().
    const auto locked = [&](int row) { return level < SkillNeedLevel(row) && player.skillLevel(row) == 0; };
    for (int s = 0; s < kSlotsOfGroup[g]; ++s) {
        const Point centre = frame.at(firstPart + s);
        const int row = firstRow + s;
        disp->drawUI(gfx, disp->uiSet2, centre.x, centre.y, kIconFrame,
                     s == chosenSlot ? kChosenSlotPart : kSlotPart);
        // The icon's part number is the table row itself, so the icons must stand in the frame in
        // the order of the table. The lock and then the ring are drawn over the icon.
        disp->drawUI(gfx, disp->uiSet2, centre.x, centre.y, kIconFrame, row);
        if (locked(row)) disp->drawUI(gfx, disp->uiSet2, centre.x, centre.y, kIconFrame, kLockPart);
        disp->drawUI(gfx, disp->uiSet2, centre.x, centre.y, kRingFrame, kRingPart);
    }
    const int levelPart = second ? kSecondRowLevel : kFirstRowLevel;
    frame.draw(gfx, levelPart);
    const int selected = firstRow + chosenSlot;
    // A locked skill tells the hero level that opens it; otherwise the label is level over
    // maximum, such as 2/10. The maximum comes from the hero's slot, and is 0 for a row that has
    // none.
    const std::string text =
        locked(selected) ? kLockedPrefix + std::to_string(SkillNeedLevel(selected)) + "级解锁"
                         : std::to_string(player.skillLevel(selected)) + "/" +
                               std::to_string(hasIndex(player.skillSlots, selected)
                                                  ? player.skillSlots[static_cast<size_t>(selected)].maxLevel
                                                  : 0);
    const Point at = frame.at(levelPart);
    Vekdisp::drawDString(gfx, text, at.x, at.y, kWhite, kBlack, kCentred);
}

void UI_Skill::drawSkillInfo(Ovin::Graphics& gfx) {
    // The lines stay in the container as nodes between draws, so they are rebuilt only after
    // setInfo() has changed them.
    if (!infoDirty) return;
    platform::Node* info = Ovin::container(TAG_UI, TAG_UI_SKILLS);
    if (!info) return;
    // Cleared only once the container is found; until then the text stays due and the next draw
    // tries again.
    infoDirty = false;
    const Ovin::TextSizeScope size(gfx, kTextSize);
    // The old lines go first, or the new description would be laid over them.
    info->removeAllChildren();
    const Ovin::TargetScope target(gfx, info);
    const Point origin = groupsLayout().at(kInfoPanel) + kInfoOrigin;
    // Line i starts i times this height below the first, so the font size sets the spacing along
    // with a gap of 2.
    const int lineHeight = disp->fontSize + kLineGap;
    for (size_t i = 0; i < infoLines.size(); ++i) {
        Vekdisp::drawDString(gfx, infoLines[i], origin.x, origin.y + static_cast<int>(i) * lineHeight, kWhite,
                             kBlack, kTopLeft);
    }
}

void UI_Skill::drawCurrency(Ovin::Graphics& gfx) const {
    GameUI::drawCurrency(gfx, groupsLayout(), kPurse);
}
