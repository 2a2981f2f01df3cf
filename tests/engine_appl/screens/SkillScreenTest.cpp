/*
 * Drives the skill screen inside a real game world with taps and keys, then checks what the hero,
 * the purse and the dialog box hold. The fixture fills the hero's skill slots from the skill
 * table, opens the screen and runs one frame for each input. Buying goes through the shared
 * Dialog: a tap puts up a question, and a confirm key given straight to the dialog answers it.
 * Gold, levels, the row lock and the tutorial steps are written directly into the world and the
 * hero, so each case starts from a known state.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/screens/UI_Skill.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// Parts of frame 19 of the menu set, where the screen's controls lie.
constexpr int kGroupsFrame = 19;
// The values are positions in the frame's list of parts, so they hold only as long as the frame
// keeps its order. The enum is unscoped so that a slot can be reached by adding to the first one:
// kFirstRowSlot + 1 is part 12.
enum Part {
    kGroup1 = 3,
    kGroup2 = 6,
    kFirstRowSlot = 11,
    kFirstRowUltimateSlot = 15,
    kSecondRowCover = 26,
    kLearn = 28,
    kEquip = 30,
};

/// A level 1 hero of class 0 in a game of the real content, with the skill screen open.
class SkillScreen : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        // A fatal assertion returns only from the function it stands in, so the base SetUp is
        // wrapped to stop this one too. Without the wrapper the lines below would go on with a
        // world that was not built.
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        // Must come before the loop, which reads the maximum levels from this table. The load is
        // tried only when the table is not there yet.
        ASSERT_TRUE(display->nSkillData.loaded() || display->resLoadData(DATASET_SKILL, display->nSkillData));
        XPlayer& player = *world->player;
        player.nShortData[sd_level] = 1;
        for (int row = 0; row < kSkillSlotCount; ++row) {
            SkillSlot& skill = player.skillSlots[static_cast<size_t>(row)];
            skill.maxLevel = static_cast<int8_t>(display->nSkillData.get(row, SKILL_COL_MAX_LEVEL));
            skill.unlocked = 1;
        }
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        display.reset();
        MenuWorld::TearDown();
    }

    XPlayer& hero() const { return *world->player; }
    // Gives null when another kind of screen is current or none is, so tests that expect the
    // screen to be open assert on it first.
    UI_Skill* screen() const { return dynamic_cast<UI_Skill*>(world->uiScreens.get()); }
    // Looks the position up in the loaded frame, so the taps follow the artwork's layout instead
    // of fixed coordinates.
    Point part(int index) const { return centred(display->uiSet4, kGroupsFrame).at(index); }

    // The screen is looked up only after one frame has run. The assertion ends this helper alone;
    // the calling test carries on with its next line.
    void open() {
        world->openScreen(GAME_STATUS_UI_SKILL);
        step();
        ASSERT_NE(screen(), nullptr);
    }
    // Press and release both happen before the one frame that follows, so the screen sees a
    // complete tap in a single latch.
    void tap(Point at) {
        display->pointerPressed(at.x, at.y);
        display->pointerReleased(at.x, at.y);
        step();
    }
    void step(int key = KEY_NONE) { world->uiScreens.run(key, latch()); }
    // The pointer has to be latched before pointerPacked is read, or the frame would get the state
    // of the previous one.
    int latch() {
        display->latchPointer();
        return display->pointerPacked;
    }
    /// Answers the open question with a confirm key.
    void confirm() {
        ASSERT_TRUE(Dialog::isOpen());
        Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    }
    // Returns the last text whether or not a box is still up. Where that matters, a test checks
    // Dialog::isOpen() as well.
    std::string question() const { return Dialog::getInstance().lastDialogText; }
};

// The expected price is worked out here from the table's level column, apart from learnPrice
// itself. For row 0 at level 0 that is 1 x 450 + 1000 = 1450.
TEST_F(SkillScreen, PricesRiseWithTheLevelAndUltimatesCostMore) {
    struct Case {
        int row;
        int level;
    };
    // need x (level x 50 + 450) + 1000, or + 8000 for the ultimates of either class.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{3, 4}, Case{16, 0}, Case{17, 2}, Case{34, 0},
                         Case{35, 1}, Case{33, 3}}) {
        const int need = display->nSkillData.get(c.row, SKILL_COL_LEVEL);
        // Each class has 18 rows, the last two being its ultimates: row 34 gives 16 and takes the
        // 8000, while row 33 gives 15 and takes the 1000.
        const int number = c.row % 18;
        const int extra = number >= 16 ? 8000 : 1000;
        EXPECT_EQ(UI_Skill::learnPrice(c.row, c.level), need * (c.level * 50 + 450) + extra) << c.row;
    }
    EXPECT_EQ(UI_Skill::learnPrice(0, 0), 1450) << "the first skill needs level 1";
}

TEST_F(SkillScreen, LearningAsksThePriceKeepsAskingAtTheNextAndNeverChargesAtTheMaximum) {
    // Ten levels of the first skill cost 10 x 1450 + 50 x (0 + 1 + ... + 9) = 16750, so the gold
    // cannot run out before the maximum is reached.
    world->nMoney = 100000;
    open();
    tap(part(kFirstRowSlot));
    ASSERT_EQ(screen()->skillIndex(), 0);
    tap(part(kLearn));
    EXPECT_EQ(question(), "是否花费1450金币学习此技能");
    confirm();
    EXPECT_EQ(hero().skillLevel(0), 1);
    EXPECT_EQ(world->nMoney, 100000 - 1450);
    ASSERT_TRUE(Dialog::isOpen()) << "the question stays for the next level";
    EXPECT_EQ(question(), "是否花费1500金币学习此技能") << "and shows the price it will charge";

    // Raised to the top by repeated confirms, the box closes and nothing more is taken.
    for (int level = 1; level < 10 && Dialog::isOpen(); ++level) confirm();
    EXPECT_EQ(hero().skillLevel(0), 10);
    EXPECT_FALSE(Dialog::isOpen());
    const int afterTop = world->nMoney;
    tap(part(kLearn));
    EXPECT_EQ(world->nMoney, afterTop);
    EXPECT_EQ(hero().skillLevel(0), 10);
    EXPECT_EQ(question(), world->text(kGameTextSkillAtMaximum));

    // A question that is confirmed after the skill reached its top by another way charges nothing.
    hero().skillSlots[0].level = 9;
    tap(part(kLearn));
    // The level changes while the question is open, so the confirm itself has to check the maximum
    // again; the check made when the button was tapped is out of date by now.
    hero().skillSlots[0].level = 10;
    confirm();
    EXPECT_EQ(world->nMoney, afterTop);
    EXPECT_EQ(hero().skillLevel(0), 10);
}

TEST_F(SkillScreen, ShortOfGoldOrOfTheLevelNothingIsBought) {
    // One gold less than the 1450 that the first level costs.
    world->nMoney = 1449;
    open();
    tap(part(kLearn));
    confirm();
    EXPECT_EQ(hero().skillLevel(0), 0);
    EXPECT_EQ(world->nMoney, 1449);
    EXPECT_EQ(question(), "金币不足");
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);

    // The second slot needs level 4: the learn button refuses, and asks nothing.
    world->nMoney = 100000;
    tap(part(kFirstRowSlot + 1));
    tap(part(kLearn));
    EXPECT_EQ(question(), "该技能将在4级解锁！");
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    EXPECT_EQ(world->nMoney, 100000);
}

// In the two ordinary groups a skill's number is group x 8 + row x 4 + slot. The second slot of
// group 1's second row is therefore 8 + 4 + 1 = 13.
TEST_F(SkillScreen, ASkillGoesOnlyOntoTheButtonOfItsGroupOnceLearnt) {
    hero().skillRowLock = false;
    // One skill for each group's button, with -1 for an empty place.
    hero().nSkillSlot = {0, 8, 16, -1, -1, -1};
    open();
    tap(part(kGroup1));
    EXPECT_EQ(screen()->group(), 1);
    tap(part(kSecondRowCover));
    tap(part(20 + 1));  // the second slot of the second row
    ASSERT_EQ(screen()->skillIndex(), 13);
    tap(part(kEquip));
    EXPECT_EQ(hero().nSkillSlot[1], 8) << "an unlearnt skill is not equipped";
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);

    hero().skillSlots[13].level = 1;
    tap(part(kEquip));
    // The whole array is compared, so a skill that landed on another group's button would show as
    // well.
    EXPECT_EQ(hero().nSkillSlot, (std::array<int8_t, 6>{0, 13, 16, -1, -1, -1}));
    EXPECT_TRUE(hero().skillGroups[1].variantB);
    EXPECT_EQ(hero().skillGroups[1].slot, 1);
}

TEST_F(SkillScreen, TheRowLockHidesTheOtherRowsUntilLifted) {
    open();
    ASSERT_TRUE(hero().skillRowLock);
    tap(part(kSecondRowCover));
    EXPECT_TRUE(hero().skillGroups[0].variantA) << "no row switch while locked";
    hero().skillRowLock = false;
    tap(part(kSecondRowCover));
    EXPECT_TRUE(hero().skillGroups[0].variantB);
    // Switching the row moves the selection along: slot 0 of the second row is skill 0 x 8 + 4 + 0
    // = 4.
    EXPECT_EQ(screen()->skillIndex(), 4);

    // The ultimate group has one slot a row; its second row is the second ultimate.
    tap(part(kGroup2));
    EXPECT_EQ(screen()->skillIndex(), 16);
    tap(part(kSecondRowCover));
    EXPECT_EQ(screen()->skillIndex(), 17);
}

TEST_F(SkillScreen, ASkillResetKeepsTheSecondRowsLocked) {
    // The reset costs 10000, which leaves 1. The gold paid for the three lost levels does not come
    // back, or the rest would be higher.
    world->nMoney = 10001;
    hero().skillSlots[0].level = 3;
    hero().nSkillSlot = {0, -1, -1, -1, -1, -1};
    open();
    step(KEY_DOWN);  // into the skills
    step(100);
    confirm();
    EXPECT_EQ(world->nMoney, 1);
    EXPECT_EQ(hero().skillLevel(0), 0);
    EXPECT_EQ(hero().nSkillSlot[0], -1);
    EXPECT_TRUE(hero().skillRowLock) << "only the tutorial's script opens the second rows";
}

TEST_F(SkillScreen, TheSkillTutorialLeadsFromTheSecondRowToEquipAndOut) {
    hero().skillRowLock = false;
    // Shown, at step 1: the lesson waits for the second row's cover and takes nothing else until
    // that is tapped.
    hero().skillGuide2 = {true, 1};
    open();
    tap(part(kGroup1));
    EXPECT_EQ(screen()->group(), 0) << "other controls wait while the tutorial leads";
    tap(part(kSecondRowCover));
    EXPECT_EQ(hero().skillGuide2.step, 2);
    EXPECT_EQ(hero().skillLevel(4), 1) << "the first level is given";
    tap(part(kLearn));
    // Learning does not move the lesson on, because its free level was already given when the row
    // was opened; equipping is what leads to step 3.
    EXPECT_EQ(hero().skillGuide2.step, 2);
    tap(part(kEquip));
    EXPECT_EQ(hero().nSkillSlot[0], 4);
    EXPECT_EQ(hero().skillGuide2.step, 3);
    // Part 0 of frame 29 closes the screen. Doing so at step 3 also ends the lesson, which sets
    // the step to -1.
    tap(centred(display->uiSet4, 29).at(0));
    EXPECT_EQ(world->uiScreens.get(), nullptr);
    EXPECT_EQ(hero().skillGuide2.step, -1);
    EXPECT_FALSE(hero().skillGuide2.shown);
}

TEST_F(SkillScreen, TheUltimateTutorialLearnsAndEquipsTheFirstUltimate) {
    // The lesson starts at step 1 and follows the taps in order: group, slot (step 3), learn (step
    // 4), equip (step 5), then the close button.
    hero().skillGuide = {true, 1};
    open();
    tap(part(kGroup2));
    tap(part(kFirstRowUltimateSlot));
    tap(part(kLearn));
    EXPECT_EQ(hero().skillLevel(16), 1);
    EXPECT_EQ(world->nMoney, 0) << "free";
    tap(part(kEquip));
    EXPECT_EQ(hero().nSkillSlot[2], 16);
    EXPECT_EQ(hero().skillGuide.step, 5);
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    tap(centred(display->uiSet4, 29).at(0));
    EXPECT_FALSE(hero().skillGuide.shown);
    EXPECT_EQ(world->uiScreens.get(), nullptr);
}

TEST_F(SkillScreen, TheUltimateTutorialShowsTheFirstUltimateWhereverThePlayerLeftTheGroup) {
    // The second row of ultimates shown before the lesson: the hand still points at the first row's slot.
    hero().skillRowLock = false;
    // Leaves the ultimate group on its second row, where skill 17 would be selected. The lesson
    // has to come back to skill 16 for the later taps to raise and equip the right one.
    hero().skillGroups[2] = {.slot = 0, .variantA = false, .variantB = true};
    hero().skillGuide = {true, 1};
    open();
    tap(part(kGroup2));
    tap(part(kFirstRowUltimateSlot));
    EXPECT_EQ(hero().skillGuide.step, 3);
    EXPECT_EQ(screen()->skillIndex(), 16);
    tap(part(kLearn));
    tap(part(kEquip));
    EXPECT_EQ(hero().skillLevel(16), 1);
    EXPECT_EQ(hero().skillLevel(17), 0);
    EXPECT_EQ(hero().nSkillSlot[2], 16);
}

TEST_F(SkillScreen, ATutorialGivesOneLevelAboveANewHerosAndNoMoreWhenTakenAgain) {
    struct Case {
        int before;
        int after;
    };
    // A new hero knows the first ultimate at level 1.
    for (const Case c : {Case{1, 2}, Case{2, 2}}) {
        hero().skillSlots[16].level = static_cast<int8_t>(c.before);
        hero().skillGuide = {true, 1};
        open();
        tap(part(kGroup2));
        tap(part(kFirstRowUltimateSlot));
        tap(part(kLearn));
        EXPECT_EQ(hero().skillGuide.step, 4);
        EXPECT_EQ(hero().skillLevel(16), c.after) << "from " << c.before;
        // Both the screen and the status are put back, so that the second round opens a fresh
        // screen with the lesson at its start.
        world->uiScreens.clear();
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    hero().skillSlots[4].level = 1;
    hero().skillRowLock = false;
    // The first lesson is switched off so that only the second one leads.
    hero().skillGuide = {};
    hero().skillGuide2 = {true, 1};
    open();
    tap(part(kSecondRowCover));
    EXPECT_EQ(hero().skillGuide2.step, 2);
    EXPECT_EQ(hero().skillLevel(4), 1) << "the second row's lesson was taken already";
}

TEST_F(SkillScreen, ARowPurchaseRaisesThreeSkillsOfTheHerosOwnClass) {
    // The rows of class 1 start at 18, so its first three skills are 18, 19 and 20, and the first
    // of them also lands on the hero's first button.
    world->heroClass = 1;
    // The row costs 200 diamonds, which leaves 50. The second attempt below is refused because of
    // the levels, and the 50 stay untouched.
    world->nDiamonds = 250;
    open();
    step(UI_Skill::kKeyDiamondBuy);
    confirm();
    EXPECT_EQ(world->nDiamonds, 50);
    for (int row : {18, 19, 20}) EXPECT_EQ(hero().skillLevel(row), 10) << row;
    EXPECT_EQ(hero().skillLevel(0), 0) << "the other class keeps its skills";
    EXPECT_EQ(hero().nSkillSlot[0], 18);
    EXPECT_FALSE(Dialog::isOpen());

    // The same row again: nothing to raise, nothing asked.
    step(UI_Skill::kKeyDiamondBuy);
    EXPECT_EQ(question(), "该行技能等级已经达到最大");
    EXPECT_EQ(world->nDiamonds, 50);
}

}  // namespace
