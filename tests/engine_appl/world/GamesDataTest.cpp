/*
 * Checks the loot, spells, bag accounting, landings and skill starts that GamesData handles for a
 * world. The fixture builds a plain map, hangs a GamesData on the world and places an enemy with
 * empty drop slots at cell 3,2; tests fill slots with giveSlot and read the result through loot.
 * Tests that need a hero put one into the world themselves, and those that cast spells call
 * resetForMap first to get a free pool.
 */
#include "engine_appl/world/GamesData.h"

#include <gtest/gtest.h>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/MapFixture.h"
#include "engine_base/Random.h"

namespace {

using namespace map_fixture;

class GamesDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the same rolls on each run, so the checks on random amounts and
        // counts do not pass one time and fail the next.
        Ovin::seedRandom(7);
        world->setMap(plainMap({"........", "........", "........", "........", "........"}));
        world->gamesData = std::make_unique<GamesData>(world.get());
        enemy.init(true);
        enemy.nByteData[bd_gridX] = 3;
        enemy.nByteData[bd_gridY] = 2;
        for (int slot = 0; slot < kDropSlotCount; ++slot) enemy.nByteData[bd_dropKind + slot] = kDropNone;
    }

    void giveSlot(int slot, int kind, int chance, int value) {
        enemy.nByteData[bd_dropKind + slot] = static_cast<int8_t>(kind);
        enemy.nByteData[bd_dropChance + slot] = static_cast<int8_t>(chance);
        enemy.nShortData[sd_dropValue + slot] = static_cast<int16_t>(value);
    }

    std::vector<DownGoods>& loot() { return world->gamesData->downGoods; }

    Vekdisp display;
    std::unique_ptr<Games, void (*)(Games*)> world = makeWorld(1);
    // Declared after the world because it is built from the world's pointer; members are destroyed
    // in reverse, so it also goes first.
    XObj enemy{world.get()};
};

TEST_F(GamesDataTest, LaysTheLootOfOneEnemyAroundItsCell) {
    for (int slot = 0; slot < kDropSlotCount; ++slot) giveSlot(slot, kDropGold, 100, 100);
    world->gamesData->ObjDownGoods(enemy);

    // After the enemy's own cell come its four straight neighbours, and the sixth drop falls on
    // the enemy's cell again.
    const Point offsets[] = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 0}};
    ASSERT_EQ(loot().size(), std::size(offsets));
    for (size_t n = 0; n < loot().size(); ++n) {
        const Point expected = world->gridToPos(3 + offsets[n].x, 2 + offsets[n].y);
        EXPECT_EQ((Point{loot()[n].x, loot()[n].y}), expected) << "drop " << n;
        EXPECT_EQ(loot()[n].type, OBJ_MONEY);
        // For money the id holds the amount: a slot value of 100 comes out within 15 either way.
        EXPECT_GE(loot()[n].id, 85);
        EXPECT_LE(loot()[n].id, 115);
    }
}

TEST_F(GamesDataTest, TurnsEachKindOfSlotIntoItsKindOfLoot) {
    struct Case {
        int kind;
        int value;
        bool drops;
        int type;
        int maxCount;
    };
    // Value 0 is a valid piece of equipment but no gold at all, and equipment of value -1 drops
    // nothing. The kinds 6 and -1, which have no name here, are treated as equipment.
    const Case cases[] = {
        {kDropEquipment, 0, true, OBJ_EQUIP, 1},
        {kDropMaterial, 4, true, OBJ_MATERIAL, 3},
        {kDropGoods, 2, true, OBJ_GOODS, 3},
        {kDropPetItem, 1, true, OBJ_PETITEM, 3},
        {kDropGold, 0, false, 0, 0},
        {kDropEquipment, -1, false, 0, 0},
        {kDropNone, 5, false, 0, 0},
        {6, 5, true, OBJ_EQUIP, 1},
        {-1, 5, true, OBJ_EQUIP, 1},
    };
    for (const Case& c : cases) {
        loot().clear();
        giveSlot(0, c.kind, 100, c.value);
        world->gamesData->ObjDownGoods(enemy);
        ASSERT_EQ(loot().size(), c.drops ? 1u : 0u) << "kind " << c.kind;
        if (!c.drops) continue;
        EXPECT_EQ(loot()[0].type, c.type) << "kind " << c.kind;
        EXPECT_GE(loot()[0].count, 1);
        EXPECT_LE(loot()[0].count, c.maxCount) << "kind " << c.kind;
    }
}

TEST_F(GamesDataTest, TheHardestDifficultyAddsTwentyPointsToEveryChance) {
    giveSlot(0, kDropGoods, 0, 1);
    const auto dropsOutOf = [&](int difficulty, int rolls) {
        world->difficulty = difficulty;
        int drops = 0;
        for (int roll = 0; roll < rolls; ++roll) {
            loot().clear();
            world->gamesData->ObjDownGoods(enemy);
            drops += static_cast<int>(loot().size());
        }
        return drops;
    };
    EXPECT_EQ(dropsOutOf(0, 500), 0);
    // With a chance of 0 the added 20 points stand alone, so about 400 of 2000 rolls should drop.
    // The standard deviation of such a count is about 18, which puts the limits of 300 and 500
    // more than five deviations away.
    const int hard = dropsOutOf(2, 2000);
    EXPECT_GT(hard, 300);
    EXPECT_LT(hard, 500);
}

TEST_F(GamesDataTest, EachMapStartsWithAFreePoolThatGrowsWhenEverySpellIsInFlight) {
    GamesData& data = *world->gamesData;
    data.resetForMap();
    ASSERT_EQ(data.magics.size(), 100u);
    EXPECT_TRUE(std::ranges::all_of(data.magics, [](const auto& spell) { return spell->isFree(); }));

    // One spell more than the pool's 100 entries, so the last cast finds no free entry and the
    // pool must grow by one.
    for (int n = 0; n < 101; ++n) data.Qor_CreatMagic(16 + n, 40, 0, kTalismanClass, kSpellHarmless, nullptr);
    ASSERT_EQ(data.magics.size(), 101u);
    std::vector<int> indices;
    for (const auto& spell : data.magics) {
        EXPECT_FALSE(spell->isFree());
        indices.push_back(spell->poolIndex);
    }
    // unique compares only neighbours, so the indices are sorted first; it returns the leftover
    // tail, which is empty if no index repeats.
    std::ranges::sort(indices);
    EXPECT_EQ(std::ranges::unique(indices).begin(), indices.end()) << "a pool index is shared";

    data.resetForMap();
    EXPECT_EQ(data.magics.size(), 100u);
}

TEST_F(GamesDataTest, KeepsSpellsInDrawingOrderFromBackToFront) {
    GamesData& data = *world->gamesData;
    data.resetForMap();
    for (const int y : {50, 20, 70, 20, 60, 10})
        data.Qor_CreatMagic(30, y, 0, kTalismanClass, kSpellHarmless, nullptr);
    std::vector<int> live;
    for (const auto& spell : data.magics) {
        if (!spell->isFree()) live.push_back(spell->position().y);
    }
    EXPECT_EQ(live, (std::vector{10, 20, 20, 50, 60, 70}));
}

TEST_F(GamesDataTest, CountsBagSlotsByPieceAndByStack) {
    world->player = std::make_unique<XPlayer>(world.get());
    XPlayer& hero = *world->player;
    hero.goodsItems.assign(2, ItemRecord{});
    hero.goodsItems[1].it_count = 5;
    struct Case {
        int index;
        int kind;
        int delta;
        int used;  // After the change, from 3 of 10.
    };
    const Case cases[] = {
        {0, 0, 1, 4},  {0, 0, 0, 2},  {0, 0, -1, 2},  // A piece of equipment takes a slot of its own.
        {0, 9, 1, 4},  {1, 9, 1, 3},  {0, 9, 0, 3},   // A new stack takes one; a held stack does not.
        {1, 9, -4, 3}, {1, 9, -5, 2}, {7, 9, 1, 3},   // Emptying a stack frees it; no such stack.
    };
    // Row 0 is an empty stack and row 1 holds 5, so -4 leaves one piece and the slot stays taken,
    // while -5 empties the stack and frees it. A row that does not exist changes nothing and still
    // answers true.
    for (const Case& c : cases) {
        hero.bagCapacity = 10;
        hero.bagSlotsUsed = 3;
        EXPECT_TRUE(world->gamesData->GoodsCounter(c.index, c.kind, c.delta, false));
        EXPECT_EQ(hero.bagSlotsUsed, c.used) << "kind " << c.kind << " delta " << c.delta;
    }

    hero.bagSlotsUsed = 10;
    // The last argument decides whether a full bag refuses: with false the count stays at 10, with
    // true it goes past the capacity to 11.
    EXPECT_FALSE(world->gamesData->GoodsCounter(0, 9, 1, false)) << "the bag is full";
    EXPECT_EQ(hero.bagSlotsUsed, 10);
    EXPECT_TRUE(world->gamesData->GoodsCounter(0, 9, 1, true));
    EXPECT_EQ(hero.bagSlotsUsed, 11);
}

TEST_F(GamesDataTest, ALandingOnAWallKeepsTheHeroFlying) {
    world->setMap(plainMap({"........", "...#....", "........"}));
    world->player = std::make_unique<XPlayer>(world.get());
    XPlayer& hero = *world->player;
    // Speed 0 against a base speed of 4 makes the landing visible, since landing must put the base
    // speed back.
    hero.nByteData[bd_speed] = 0;
    hero.nByteData[bd_baseSpeed] = 4;
    hero.defrect = {-4, -4, 4, 0};  // The box that walls stop; a hero without a figure has none.
    hero.setAction(DIR_RIGHT, DIR_RIGHT, ACT_FLY);
    GamesData& data = *world->gamesData;
    data.bFlyCrossMap = true;

    hero.moveTo(world->gridToPos(3, 1));
    // landingTest asks the next FlyCrossMap call to try a landing, and a try above a wall uses the
    // request up as well.
    world->landingTest = true;
    data.FlyCrossMap(DIR_RIGHT);
    EXPECT_TRUE(data.bFlyCrossMap);
    EXPECT_EQ(hero.action(), ACT_FLY);
    EXPECT_FALSE(world->landingTest);

    hero.moveTo(world->gridToPos(5, 1));
    world->landingTest = true;
    data.FlyCrossMap(DIR_RIGHT);
    EXPECT_FALSE(data.bFlyCrossMap);
    EXPECT_EQ(hero.action(), ACT_STAND);
    EXPECT_EQ(hero.nByteData[bd_speed], 4);

    data.FlyCrossMap(DIR_RIGHT);
    EXPECT_FALSE(data.bFlyCrossMap) << "no map of this world lets the hero take off";
}

TEST_F(GamesDataTest, NoSkillStartsInTheFirstTown) {
    world->player = std::make_unique<XPlayer>(world.get());
    XPlayer& hero = *world->player;
    const SkillSlot skill{.skillId = 9};
    struct Case {
        int map;
        int state;
        bool starts;
    };
    for (const Case c : {Case{4, ACT_STAND, false}, Case{5, ACT_STAND, true}, Case{5, ACT_ATTACK2, true},
                         Case{5, ACT_HURT, false}}) {
        world->getSetStatus(STATUS_MAP_ID, c.map, true);
        // The state is written straight into the byte data. A refused skill must leave it
        // untouched, and an accepted one replaces it with ACT_ULTIMATE.
        hero.nByteData[bd_action] = static_cast<int8_t>(c.state);
        EXPECT_EQ(world->gamesData->Qor_UsedSkill(hero, skill, DIR_LEFT), c.starts) << "map " << c.map;
        EXPECT_EQ(hero.action(), c.starts ? ACT_ULTIMATE : c.state) << "map " << c.map;
    }
}

}  // namespace
