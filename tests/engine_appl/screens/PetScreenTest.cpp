/*
 * Tests the pet screen: its derived figures, spending and refunding pet points, feeding, cursor
 * movement, summoning and the tutorial. The fixture gives the pet round attributes, so a change of
 * one point or 5 HP can be read straight off the numbers. Input goes through the display as taps
 * and keys, and results are read from the pet, the hero's records and the screen's selection
 * state. Rows, cells and options act on a tap when already selected, so many actions take two
 * taps, and the order of taps within a test matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "MenuWorld.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/UI_Pet.h"
#include "engine_appl/world/Games.h"

namespace {

constexpr int kPetFrame = 11;
// kSummon is the base of the row buttons: rows 1 to 4, the attribute pluses, are parts 23 to 26,
// just before the refund.
enum Part { kGridTopLeft = 6, kSummon = 22, kRefund = 27 };
// Rows of the pet-food table: STR +1, AGI +1, VIT +1 (and 5 HP), and STR and VIT +2.
enum Food { kBone = 0, kFish = 1, kRiceBall = 2, kJerky = 4 };

/// The pet screen over play, with a pet whose attributes are round numbers and some food.
class PetScreen : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        world->pet = std::make_unique<XPet>(world);
        XObj& pet = *world->pet;
        pet.nShortData[sd_str] = 10;
        pet.nShortData[sd_agi] = 20;
        pet.nShortData[sd_vit] = 30;
        pet.nShortData[sd_wis] = 40;
        pet.nIntData[id_maxHp] = 100;
        XPlayer& player = hero();
        player.hasPet = true;
        // One record for each row of the pet data table, so a food's row number is also its index
        // here. The table must be loaded first, which the base set-up has done.
        player.petItems.assign(static_cast<size_t>(disp->nPetData.rows()), ItemRecord{});
        // The tutorial test relies on this layer: the first back key takes it to 0 and the second
        // closes the screen.
        world->screenMemory.nUILayer = 1;
        world->setGameStatus(GAME_STATUS_PLAY);
    }

    void TearDown() override {
        // The dialog is a singleton, so one raised by a test is dropped before the display and the
        // game go.
        Dialog::getInstance().setDialogInfo(DLG_NONE);
        display.reset();
        MenuWorld::TearDown();
    }

    // The reference is good only while the screen stays open, and the cast is unchecked.
    UI_Pet& open() {
        world->openScreen(GAME_STATUS_UI_PET);
        step();
        return *static_cast<UI_Pet*>(world->uiScreens.get());
    }
    void feed(int row, int count) { hero().addObj(row, OBJ_PETITEM, count, false, false); }
    int food(int row) const { return hero().petItems[static_cast<size_t>(row)].it_count; }
    static Point part(int index) { return centred(disp->uiSet4, kPetFrame).at(index); }
    /// Inside the touch area of a row's button: the summon button, or a row's plus.
    static Point rowButton(int row) {
        const Point p = part(kSummon + row);
        // The summon button's area lies to the right of its anchor, that of a plus to the left.
        return row == UI_Pet::kSummonRow ? p + Point{16, 11} : p + Point{-10, 11};
    }
    static Point cell(int index) {
        const Point p = part(kGridTopLeft);
        return {p.x + 8 + UI_Pet::kCellSide * (index % 4) + 17,
                p.y - 2 + UI_Pet::kCellSide * (index / 4) + 17};
    }
    /// Inside the option row of the pop-up that lists two options.
    static Point option(int index) {
        // Rows are 30 high from 45 above the middle, and 15 is half a row: at a height of 520,
        // option 0 is tapped at y 230 and option 1 at 260.
        return {disp->decWidth / 2, disp->decHeight / 2 - 45 + 30 * index + 15};
    }
    XPlayer& hero() const { return *world->player; }
    XObj& pet() const { return *world->pet; }
    int mode() const { return world->screenMemory.nUIStatus; }
};

TEST_F(PetScreen, DerivedLinesFollowThePetsAttributes) {
    struct Case {
        int str, agi, vit, wis, minDamage, defence, critBase, critBonus, dodgeBonus;
        UI_Pet::DerivedLines lines;
    };
    // The figures agree with attack = 2 STR + minimum damage, defence = AGI + VIT + defence,
    // critical = AGI / 28 + WIS / 14 + base + bonus, and dodge = AGI / 28 + bonus, in whole
    // numbers. First case: 20 + 4 = 24, 56 + 5 + 2 = 63, 2 + 2 + 3 = 7 and 2. In the second, AGI
    // 27 and WIS 13 each sit one below a step and add nothing.
    for (const Case& c : {
             Case{10, 56, 5, 28, 4, 2, 3, 0, 0, {7, 24, 63, 7, 2}},
             Case{1, 27, 0, 13, 0, 0, 0, 0, 0, {7, 2, 27, 0, 0}},
             Case{0, 84, 9, 70, 1, 3, 2, 5, 4, {7, 1, 96, 15, 7}},
         }) {
        XObj& p = pet();
        p.nShortData[sd_str] = static_cast<int16_t>(c.str);
        p.nShortData[sd_agi] = static_cast<int16_t>(c.agi);
        p.nShortData[sd_vit] = static_cast<int16_t>(c.vit);
        p.nShortData[sd_wis] = static_cast<int16_t>(c.wis);
        p.nShortData[sd_minDamage] = static_cast<int16_t>(c.minDamage);
        p.nShortData[sd_defence] = static_cast<int16_t>(c.defence);
        p.charValue39 = static_cast<int8_t>(c.critBase);
        p.nStatusData[st_crit] = static_cast<int16_t>(c.critBonus);
        p.nStatusData[st_dodge] = static_cast<int16_t>(c.dodgeBonus);
        const UI_Pet::DerivedLines lines = UI_Pet::derivedLines(p, 7);
        EXPECT_EQ(lines.level, c.lines.level);
        EXPECT_EQ(lines.attack, c.lines.attack) << "AGI " << c.agi;
        EXPECT_EQ(lines.defence, c.lines.defence) << "AGI " << c.agi;
        EXPECT_EQ(lines.critical, c.lines.critical) << "AGI " << c.agi;
        EXPECT_EQ(lines.dodge, c.lines.dodge) << "AGI " << c.agi;
    }
}

TEST_F(PetScreen, APlusTappedTwiceSpendsAPointOnItsRowAndNothingWithoutPoints) {
    struct Case {
        int row;
        std::array<int, 4> attributes;
        int maxHp;
    };
    // One point for each of the four rows, so the pair of taps after the loop finds none left.
    hero().petPoint = 4;
    open();
    int spent = 0;
    // Expected values add up from case to case. Only row 3, VIT, also moves the maximum HP, from
    // 100 to 105.
    for (const Case& c : {Case{1, {11, 20, 30, 40}, 100}, Case{2, {11, 21, 30, 40}, 100},
                          Case{3, {11, 21, 31, 40}, 105}, Case{4, {11, 21, 31, 41}, 105}}) {
        tap(rowButton(c.row));
        EXPECT_EQ(hero().petPoint, 4 - spent) << "a first tap only selects row " << c.row;
        tap(rowButton(c.row));
        ++spent;
        const std::array<int, 4> now{pet().nShortData[sd_str], pet().nShortData[sd_agi],
                                     pet().nShortData[sd_vit], pet().nShortData[sd_wis]};
        EXPECT_EQ(now, c.attributes) << "row " << c.row;
        EXPECT_EQ(pet().maxHp(), c.maxHp) << "row " << c.row;
        EXPECT_EQ(hero().petPoint, 4 - spent);
    }
    EXPECT_EQ(hero().petStatPoint, (std::array<int16_t, 4>{1, 1, 1, 1}));
    // Row 4 was the last one selected, so row 1 needs a selecting tap again before a tap could
    // spend.
    tap(rowButton(1));
    tap(rowButton(1));
    EXPECT_EQ(pet().nShortData[sd_str], 11) << "no points left";
    EXPECT_EQ(hero().petPoint, 0);
}

TEST_F(PetScreen, EatingTakesOneItemAndRaisesWhatItsRowSays) {
    feed(kBone, 2);
    feed(kRiceBall, 1);
    feed(kJerky, 1);
    UI_Pet& screen = open();
    // Three kinds of food make three cells; the second bone is a count and not a cell.
    ASSERT_EQ(screen.itemCount(), 3);

    // The bone: select, open the options, use.
    tap(cell(0));
    tap(cell(0));
    ASSERT_EQ(screen.nSubStatus, UI_Pet::kOptionPopUp);
    // The first option is selected as the list opens, so one tap uses it.
    tap(option(0));
    EXPECT_EQ(screen.nSubStatus, UI_Pet::kNoPopUp);
    EXPECT_EQ(pet().nShortData[sd_str], 11);
    // One bone is left, so it keeps cell 0 and the rice ball is still at cell 1.
    EXPECT_EQ(food(kBone), 1);

    // The rice ball is the only one: eaten, it leaves the list, and the jerky moves up.
    tap(cell(1));
    tap(cell(1));
    tap(option(0));
    EXPECT_EQ(pet().nShortData[sd_vit], 31);
    EXPECT_EQ(pet().maxHp(), 105);
    EXPECT_EQ(food(kRiceBall), 0);
    EXPECT_EQ(screen.itemCount(), 2);
    EXPECT_EQ(screen.getItemName(1), "灵兽肉脯");
    EXPECT_EQ(screen.getItemName(2), "") << "outside the list";

    // Food is not pet points: the refund has nothing of it to take back.
    EXPECT_EQ(hero().petStatPoint, (std::array<int16_t, 4>{}));
    EXPECT_EQ(hero().petPoint, 0);
}

TEST_F(PetScreen, AnEmptyListShowsNoCellAndOpensNothing) {
    UI_Pet& screen = open();
    EXPECT_EQ(screen.itemCount(), 0);
    EXPECT_EQ(screen.getItemName(0), "");
    EXPECT_EQ(screen.getItemInfo(0), "");
    // Five presses lead from the summon row past the four pluses into the grid, which can be
    // entered even with nothing in it.
    key(KEY_JOY_DOWN);
    key(KEY_JOY_DOWN);
    key(KEY_JOY_DOWN);
    key(KEY_JOY_DOWN);
    key(KEY_JOY_DOWN);
    EXPECT_EQ(mode(), UI_Pet::kGridMode);
    key(KEY_ATTACK);
    tap(cell(0));
    EXPECT_EQ(screen.nSubStatus, UI_Pet::kNoPopUp);
}

TEST_F(PetScreen, TheCursorCrossesBetweenTheWisRowAndTheGrid) {
    feed(kBone, 1);
    feed(kFish, 1);
    UI_Pet& screen = open();
    for (int i = 0; i < 4; ++i) key(KEY_DOWN);
    EXPECT_EQ(screen.nOptionIndex, 4);
    key(KEY_DOWN);
    EXPECT_EQ(mode(), UI_Pet::kGridMode);
    EXPECT_EQ(screen.nItemIndex, 0);
    key(KEY_RIGHT);
    EXPECT_EQ(screen.nItemIndex, 1);
    // Up from the top line of the grid returns to the row the cursor came from, the WIS row.
    key(KEY_UP);
    EXPECT_EQ(mode(), UI_Pet::kRowsMode);
    EXPECT_EQ(screen.nOptionIndex, 4);

    // From the description, back returns to the grid with the options closed.
    tap(cell(1));
    // The tap has selected the fish; attack opens its options, down moves to the second one, and
    // attack again opens the description.
    key(KEY_ATTACK);
    key(KEY_DOWN);
    key(KEY_ATTACK);
    ASSERT_EQ(screen.nSubStatus, UI_Pet::kDescriptionPopUp);
    key(KEY_SOFT_RIGHT);
    EXPECT_EQ(screen.nSubStatus, UI_Pet::kNoPopUp);
    EXPECT_EQ(mode(), UI_Pet::kGridMode);
    // Back has closed the pop-up only: the same screen object is still the current one.
    EXPECT_EQ(world->uiScreens.get(), &screen);
}

TEST_F(PetScreen, SummoningPutsThePetOnTheHerosCellAndRestLeavesIt) {
    hero().nByteData[bd_gridX] = 12;
    hero().nByteData[bd_gridY] = 7;
    hero().petOut = false;
    open();
    // The summon row is the one selected as the screen opens, so one tap acts on it.
    tap(rowButton(UI_Pet::kSummonRow));
    ASSERT_TRUE(hero().petOut);
    EXPECT_EQ(pet().cell(), (Point{12, 7}));
    EXPECT_EQ(pet().position(), world->gridToPos(12, 7));

    // The hero moves away first, so that a rest which wrongly copied the hero's cell would show as
    // 3 instead of 12.
    hero().nByteData[bd_gridX] = 3;
    tap(rowButton(UI_Pet::kSummonRow));
    EXPECT_FALSE(hero().petOut);
    EXPECT_EQ(pet().cell(), (Point{12, 7}));
}

TEST_F(PetScreen, TouchesWorkInThePetsTutorialAndClosingEndsIt) {
    hero().petGuide = true;
    hero().petPoint = 1;
    open();
    tap(rowButton(1));
    tap(rowButton(1));
    EXPECT_EQ(pet().nShortData[sd_str], 11);
    key(KEY_SOFT_RIGHT);
    EXPECT_EQ(world->screenMemory.nUILayer, 0);
    // Going back a layer does not end the tutorial; closing the screen does.
    EXPECT_TRUE(hero().petGuide);
    key(KEY_SOFT_RIGHT);
    EXPECT_TRUE(world->uiScreens.empty());
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_FALSE(hero().petGuide);
}

TEST_F(PetScreen, TheRefundTakesThePointsBackForDiamonds) {
    constexpr int kRefundPrice = 1500;
    hero().petPoint = 3;
    // The 10 above the price must be all that is left after the refund.
    world->nDiamonds = kRefundPrice + 10;
    open();
    for (const int row : {1, 3}) {
        tap(rowButton(row));
        tap(rowButton(row));
    }
    // Row 3 is still selected, so a single tap spends the third point: VIT is now 32 and the
    // maximum HP 100 + 2 * 5 = 110.
    tap(rowButton(3));
    ASSERT_EQ(pet().maxHp(), 110);
    tap(part(kRefund) + Point{30, 0});
    ASSERT_TRUE(Dialog::isOpen());
    // The answer goes straight to the dialog, because step() runs the screens and not the dialog.
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    EXPECT_EQ(world->nDiamonds, 10);
    // All three points come back, and the HP that came with VIT is taken away again.
    EXPECT_EQ(hero().petPoint, 3);
    EXPECT_EQ(hero().petStatPoint, (std::array<int16_t, 4>{}));
    EXPECT_EQ(pet().nShortData[sd_str], 10);
    EXPECT_EQ(pet().nShortData[sd_vit], 30);
    EXPECT_EQ(pet().maxHp(), 100);
}

}  // namespace
