/*
 * Checks that writing one packed status field leaves its neighbours alone, and that a world made
 * by makeWorld splits the display's text entry 8 into numbered lines. The display must be filled
 * before makeWorld runs, and that entry is empty afterwards. The new world is also the one that g
 * points to.
 */
#include "engine_appl/world/Games.h"

#include <gtest/gtest.h>

#include "engine_appl/display/Vekdisp.h"

namespace {

TEST(Games, StatusFieldsKeepTheirOwnBitsOfThePackedRecord) {
    struct Case {
        int field;
        int value;
        int read;  ///< What the field gives back.
    };
    const Case cases[] = {
        {STATUS_GAME, GAME_STATUS_UI_DEATH, GAME_STATUS_UI_DEATH},
        {STATUS_SYSTEM_COND, 255, 255},
        {STATUS_MAP_ID, 300, 300 & 0xFF},
        {3, 7, 7},
        {STATUS_SCRIPT_VALUE, 65535, 65535},
        {STATUS_SYSTEM_VALUE, 70000, 70000 & 0xFFFF},
    };
    for (const Case& set : cases) {
        Games world(1);
        // 0x5A is 90, which fits even the 8-bit fields, so a neighbour that reads back differently
        // was disturbed by the write under test. A value too wide is cut: 300 & 0xFF gives 44.
        for (const Case& other : cases) world.getSetStatus(other.field, 0x5A, true);
        world.getSetStatus(set.field, set.value, true);
        for (const Case& other : cases) {
            const int expected = other.field == set.field ? set.read : 0x5A;
            EXPECT_EQ(world.getSetStatus(other.field, 0, false), expected)
                << "field " << other.field << " after setting " << set.field;
        }
    }
    Games world(1);
    world.setGameStatus(GAME_STATUS_PLAY);
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(world.getSetStatus(6, 1, true), 0);
    EXPECT_EQ(world.getSetStatus(-1, 0, false), 0);
}

TEST(Games, TakesItsTextsFromTheDisplayAndLeavesThemThere) {
    Vekdisp display;
    display.textTable.assign(9, "");
    display.textTable[8] = "甲\n乙\n\n丁";
    const auto world = makeWorld(3);
    EXPECT_EQ(world->text(1), "乙");
    EXPECT_EQ(world->text(2), "");
    EXPECT_EQ(world->text(3), "丁");
    EXPECT_EQ(world->text(4), "");
    EXPECT_EQ(world->text(-1), "");
    EXPECT_TRUE(display.textTable[8].empty());
    EXPECT_EQ(world->mapObjStates.size(), 3u);
    EXPECT_EQ(g, world.get());
}

}  // namespace
