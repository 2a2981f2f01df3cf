/*
 * Checks what GameShare::aiMove decides for enemies and for the pet, and also how an attack starts
 * and how an object stuck on its cell is noticed. The fixture builds a world with a plain map and
 * the hero; a test then adds objects, puts them on cells, asks for one decision through think and
 * reads the answer from the object's action, target cell, path and bytes. The world owns the added
 * objects in npcs, so the loops over cases clear that list at the end of a round. Chance plays a
 * part in wandering and in chasing, so those tests fix the seed and accept a range of results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/MapFixture.h"
#include "engine_base/Random.h"

namespace {

// In cells. The sight cases are written around it: a hero 4 columns off stands at the edge, 3 is
// inside and 5 is out of sight.
constexpr int kSight = 4;
// An enemy that turns alert starts its bd_aiTimer at this value, and the alarm becomes an attack
// when a decision finds the timer at 0.
constexpr int kAlertTime = 3;

/// A world on a plain map with the hero on it, and the enemies that the tests add.
class AiTest : public testing::Test {
protected:
    // The share and the player are built on the world, so makeWorld comes first. The default map
    // has 12 columns and 10 rows; a test that needs another one calls useMap again.
    AiTest() {
        display.game = makeWorld(1);
        world().share = std::make_unique<GameShare>(world());
        world().player = std::make_unique<XPlayer>(&world());
        hero().nByteData[bd_kind] = kHeroKind;
        useMap({"............", "............", "............", "............", "............",
                "............", "............", "............", "............", "............"});
    }

    // Swaps the map and the path finder together, because FindRound is built for one grid size: 12
    // by 10 by default, 10 by 9 in the chase test. The column count is read from the first row of
    // the grid, so a map needs at least one row.
    void useMap(std::initializer_list<std::string_view> rows) {
        world().setMap(map_fixture::plainMap(rows));
        const int columns = static_cast<int>(world().layerGrid[0].size());
        world().findRound = std::make_unique<FindRound>(columns, static_cast<int>(world().layerGrid.size()));
        world().findRound->setMapInit(world());
    }

    /// An aggressive enemy that sees `kSight` cells, standing at home.
    XObj& addEnemy(Point cell, int mode = AI_MODE_WANDER) {
        auto npc = std::make_unique<XObj>(&world());
        npc->init(true);
        // Borrowed from the fixture, not owned, so the enemies of a test share one table.
        npc->animTable = &figure;
        npc->objClass = CLASS_FIRST_ENEMY;
        npc->onScreen = true;
        auto& bytes = npc->nByteData;
        bytes[bd_anim] = kAnimStand;
        bytes[bd_homeX] = static_cast<int8_t>(cell.x);
        bytes[bd_homeY] = static_cast<int8_t>(cell.y);
        // Both halves hold kNoTarget, so target() equals kNoCell until a decision picks a cell.
        bytes[bd_targetX] = bytes[bd_targetY] = kNoTarget;
        bytes[bd_sightRange] = kSight;
        bytes[bd_alertTime] = kAlertTime;
        bytes[bd_aggressive] = bytes[bd_class2] = kAggressiveOnSight;
        bytes[bd_aiMode] = static_cast<int8_t>(mode);
        bytes[bd_speed] = bytes[bd_baseSpeed] = 4;
        // Has to come before the move into the list, after which npc is empty.
        place(*npc, cell);
        world().npcs.push_back(std::move(npc));
        return *world().npcs.back();
    }

    // An object's place is stored twice, as a cell in bytes and as the centre of that cell in
    // shorts. Both are written here, because changing only one would leave the two in
    // disagreement. The centre comes from the world's gridToPos, so the map should be in place
    // first.
    void place(XObj& obj, Point cell) {
        obj.nByteData[bd_gridX] = static_cast<int8_t>(cell.x);
        obj.nByteData[bd_gridY] = static_cast<int8_t>(cell.y);
        const Point centre = world().gridToPos(cell.x, cell.y);
        obj.nShortData[sd_x] = static_cast<int16_t>(centre.x);
        obj.nShortData[sd_y] = static_cast<int16_t>(centre.y);
    }

    // One call is one decision. The tests judge it by the object's fields and leave the returned
    // value unread.
    int think(XObj& obj, int type, int flags = 0) { return world().share->aiMove(obj, type, flags); }
    static Point target(const XObj& obj) { return {obj.nByteData[bd_targetX], obj.nByteData[bd_targetY]}; }

    Games& world() { return *display.game; }
    XPlayer& hero() { return *world().player; }

    Vekdisp display;
    std::vector<Shorts> figure{{0}, {0}, {0}};
};

constexpr Point kNoCell{kNoTarget, kNoTarget};
/// A standing enemy may turn about on a whim.
constexpr int kAnyAction = -1;

// Takes 200 decisions from each home and sorts them into walks and rests. From {1, 1} a walk of
// two cells to the left would end in column -1, so some of the decisions must rest; from {6, 5}
// none may.
TEST_F(AiTest, AWandererGoesAlongARowOrAColumnNearHomeOrRestsWhenTheCellIsOffTheMap) {
    struct Case {
        const char* name;
        Point home;
        bool mayRest;
    };
    const Case cases[] = {{"middle", {6, 5}, false}, {"corner", {1, 1}, true}};
    for (const Case& c : cases) {
        // Seeded again for each home, so that the second case does not depend on how many numbers
        // the first one drew.
        Ovin::seedRandom(7);
        XObj& enemy = addEnemy(c.home);
        // Five columns from the middle home, one more than kSight, so the hero stays unseen and
        // the enemy keeps wandering.
        place(hero(), {11, 9});
        int walks = 0;
        int rests = 0;
        for (int decision = 0; decision < 200; ++decision) {
            // Undoes what the previous pass left, a timer of 5 to 9 after a rest or a move with a
            // target after a walk, so that each pass starts from the same stance.
            enemy.nByteData[bd_aiTimer] = 0;
            enemy.setAction(DIR_DOWN, 0, ACT_STAND);
            enemy.nByteData[bd_targetX] = enemy.nByteData[bd_targetY] = kNoTarget;
            think(enemy, ACT_STAND);
            if (enemy.action() == ACT_MOVE) {
                ++walks;
                const Point to = target(enemy);
                // One coordinate must still be that of home: a wanderer goes straight along its
                // row or its column, not across both.
                EXPECT_TRUE(to.x == c.home.x || to.y == c.home.y) << c.name;
                EXPECT_LE(std::abs(to.x - c.home.x), kSight) << c.name;
                EXPECT_LE(std::abs(to.y - c.home.y), kSight) << c.name;
                // The map has 12 columns and 10 rows, but its last column and last row are not
                // accepted as targets, hence 11 and 9.
                EXPECT_TRUE(to.x >= 0 && to.x < 11 && to.y >= 0 && to.y < 9) << c.name;
            } else {
                ++rests;
                EXPECT_EQ(target(enemy), kNoCell) << c.name;
                EXPECT_GE(enemy.nByteData[bd_aiTimer], 5) << c.name;
                EXPECT_LE(enemy.nByteData[bd_aiTimer], 9) << c.name;
            }
        }
        // Without at least one walk, the checks in the walking branch would have passed without
        // being run.
        EXPECT_GT(walks, 0) << c.name;
        EXPECT_EQ(rests > 0, c.mayRest) << c.name;
        world().npcs.clear();
    }
}

// The enemy stands at {2, 4} and the hero in the same row, dist columns to the right. One decision
// is taken per case. With a sight of 4, a patrol turns alert at distance 4 and attacks at 3, while
// an alert enemy gives up at 5.
TEST_F(AiTest, ASightedHeroRaisesTheAlarmAtTheEdgeAndAnAttackCloserAndEscapingEndsIt) {
    struct Case {
        const char* name;
        int mode;
        int dist;  ///< Columns between the enemy and the hero.
        int aggression;
        // Loaded into bd_aiTimer before the decision. An alert enemy with 2 left counts down to 1
        // and stays alert; with 0 it attacks.
        int alertTimer;
        bool heroAway;  ///< Flying, or just hit.
        int modeAfter;
        int actionAfter;
    };
    const Case cases[] = {
        {"patrol at the edge", AI_MODE_PATROL, kSight, kAggressiveOnSight, 0, false, AI_MODE_ALERT,
         ACT_ALERT},
        {"patrol inside", AI_MODE_PATROL, kSight - 1, kAggressiveOnSight, 0, false, AI_MODE_ATTACK,
         ACT_STAND},
        {"patrol, peaceful", AI_MODE_PATROL, 1, kAggressiveWhenHit, 5, false, AI_MODE_PATROL, kAnyAction},
        {"wander inside", AI_MODE_WANDER, kSight - 1, kAggressiveOnSight, 0, false, AI_MODE_ATTACK,
         ACT_STAND},
        {"alert counting", AI_MODE_ALERT, kSight, kAggressiveOnSight, 2, false, AI_MODE_ALERT, ACT_STAND},
        {"alert run out", AI_MODE_ALERT, kSight, kAggressiveOnSight, 0, false, AI_MODE_ATTACK, ACT_STAND},
        {"alert, hero gone", AI_MODE_ALERT, kSight + 1, kAggressiveOnSight, 0, false, AI_MODE_WANDER,
         ACT_STAND},
        {"attack, hero out of reach", AI_MODE_ATTACK, 1, kAggressiveOnSight, 0, true, AI_MODE_WANDER,
         ACT_STAND},
    };
    for (const Case& c : cases) {
        XObj& enemy = addEnemy({2, 4}, c.mode);
        enemy.nByteData[bd_aggressive] = static_cast<int8_t>(c.aggression);
        enemy.nByteData[bd_aiTimer] = static_cast<int8_t>(c.alertTimer);
        // A stale target and path, planted so that the check below can see that a change of mode
        // drops both.
        enemy.nByteData[bd_targetX] = 3;
        enemy.aiPath = {{3, 4}};
        place(hero(), {2 + c.dist, 4});
        // A running hurt immunity is enough to put the hero out of reach: the attacker gives up
        // although he stands one column away.
        hero().hurtImmuneTime = c.heroAway ? 1 : 0;

        think(enemy, ACT_STAND);
        EXPECT_EQ(enemy.nByteData[bd_aiMode], c.modeAfter) << c.name;
        if (c.actionAfter != kAnyAction) {
            EXPECT_EQ(enemy.action(), c.actionAfter) << c.name;
        }
        // Checked only when the mode changed, since an enemy that keeps its mode may keep its
        // target and path as well.
        if (c.modeAfter != c.mode) {
            EXPECT_EQ(target(enemy), kNoCell) << c.name;
            EXPECT_TRUE(enemy.aiPath.empty()) << c.name;
        }
        if (c.modeAfter == AI_MODE_ALERT && c.mode == AI_MODE_PATROL) {
            // The full alert time is still there after the decision that raised the alarm;
            // counting begins with the next one.
            EXPECT_EQ(enemy.nByteData[bd_aiTimer], kAlertTime) << c.name;
            EXPECT_EQ(enemy.nByteData[bd_moveDir], DIR_RIGHT) << "faces the hero";
        }
        if (c.mode == AI_MODE_ALERT && c.modeAfter == AI_MODE_ALERT) {
            EXPECT_EQ(enemy.nByteData[bd_aiTimer], c.alertTimer - 1) << c.name;
        }
        world().npcs.clear();
    }
}

// The hero is seven columns from the enemy in the same row. On the open map the enemy runs along
// that row without a path; the wall in column 4, rows 2 to 6, forces a route round it. Twenty
// seeds are tried because the place where the chase ends varies.
TEST_F(AiTest, AChaserRunsStraightAcrossTheOpenAndRoutesRoundAWall) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> map;
        bool routes;
    };
    const Case cases[] = {
        {"open",
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          "..........", ".........."},
         false},
        {"wall",
         {"..........", "..........", "....#.....", "....#.....", "....#.....", "....#.....", "....#.....",
          "..........", ".........."},
         true},
    };
    for (const Case& c : cases) {
        useMap(c.map);
        place(hero(), {8, 4});
        for (uint32_t seed = 0; seed < 20; ++seed) {
            Ovin::seedRandom(seed);
            XObj& enemy = addEnemy({1, 4}, AI_MODE_ATTACK);
            // The hero is 7 columns away, beyond the default sight of 4, and would be lost without
            // this.
            enemy.nByteData[bd_sightRange] = 10;
            think(enemy, ACT_STAND);
            EXPECT_EQ(enemy.action(), ACT_MOVE) << c.name;
            EXPECT_EQ(enemy.nByteData[bd_moving], 1) << c.name;
            if (!c.routes) {
                EXPECT_TRUE(enemy.aiPath.empty()) << c.name;
                const Point to = target(enemy);
                EXPECT_EQ(to.y, 4) << "along its row";
                // The hero is in column 8, so the chaser stops one to three columns before him.
                EXPECT_TRUE(to.x >= 5 && to.x <= 7) << to.x << ", short of the hero";
                world().npcs.clear();
                continue;
            }
            // The checks on the steps mean nothing without a path, so an empty one ends the test
            // here.
            ASSERT_FALSE(enemy.aiPath.empty()) << seed;
            // Follows the path one step behind. Starting on the enemy's own cell makes the first
            // step subject to the same limit as the others.
            Point at = enemy.cell();
            bool passedTheWall = false;
            for (const Point step : enemy.aiPath) {
                // The larger of the two differences may be at most 1, so diagonal steps count as
                // neighbours and a jump over a cell does not.
                EXPECT_LE(std::max(std::abs(step.x - at.x), std::abs(step.y - at.y)), 1) << seed;
                EXPECT_EQ(world().tileAttribute(step.x, step.y) & kTileBlocked, 0) << seed;
                EXPECT_NE(step, hero().cell()) << seed;
                passedTheWall |= step.x > 4;
                at = step;
            }
            EXPECT_TRUE(passedTheWall) << seed;
            EXPECT_TRUE(at.x >= 5 && at.x <= 7) << at.x << ", short of the hero";
            EXPECT_LE(std::abs(at.y - 4), 3) << seed;
            world().npcs.clear();
        }
    }
}

// Each case gives one enemy a list of attacks with the hero two columns away and looks at the one
// that starts. When none is usable the enemy goes after the hero, which shows as ACT_MOVE with a
// cooldown of 0.
TEST_F(AiTest, TheFirstOfTheBestUsableAttacksStartsWithItsBytes) {
    // Range 10 and chance 100 are meant to rule nothing out, so that priority, kind, line flag and
    // health decide. The first parameter byte is the cooldown, which also tells apart two attacks
    // of the same kind: with equal priorities the expected 2 belongs to the first in the list, 5
    // to the second.
    const auto skill = [](int kind, int priority, int cooldown) {
        AiSkill s;
        s.kind = static_cast<int8_t>(kind);
        s.range = 10;
        s.chance = 100;
        s.priority = static_cast<int8_t>(priority);
        s.params[0] = static_cast<int8_t>(cooldown);
        return s;
    };
    struct Case {
        const char* name;
        std::vector<AiSkill> skills;
        int hpPercent;
        int action;
        float cooldown;
    };
    AiSkill neverAimed = skill(kAttackSkill, 9, 1);
    neverAimed.lineFlag = -1;
    const Case cases[] = {
        {"equal priorities", {skill(kAttackRing, 3, 2), skill(kAttackRing, 3, 5)}, 100, ACT_RING, 2},
        {"higher priority", {skill(kAttackRing, 3, 2), skill(kAttackSkill, 4, 6)}, 100, ACT_SKILL, 6},
        {"wind-up leads into the ring", {skill(kAttackRingAfterWindup, 1, 3)}, 100, ACT_RING, 3},
        {"priority 0 is never chosen", {skill(kAttackSkill, 0, 1)}, 100, ACT_MOVE, 0},
        {"a negative line flag is never aimed", {neverAimed}, 100, ACT_MOVE, 0},
        {"frenzy at full health", {skill(kAttackFrenzyAtHalfHp, 5, 1)}, 100, ACT_MOVE, 0},
        {"frenzy when hurt", {skill(kAttackFrenzyAtHalfHp, 5, 1)}, 40, ACT_FRENZY, 1},
        {"unknown kind", {skill(12, 5, 1)}, 100, ACT_MOVE, 0},
    };
    for (const Case& c : cases) {
        XObj& enemy = addEnemy({2, 4}, AI_MODE_ATTACK);
        enemy.aiSkills = c.skills;
        // With a maximum of 100 the health equals its percentage, so 40 lies below the half that
        // the frenzy needs.
        enemy.nIntData[id_maxHp] = 100;
        enemy.nIntData[id_hp] = c.hpPercent;
        place(hero(), {4, 4});
        think(enemy, ACT_STAND);
        EXPECT_EQ(enemy.action(), c.action) << c.name;
        EXPECT_EQ(enemy.attackCooldown, c.cooldown) << c.name;
        EXPECT_TRUE(enemy.attackModes.empty()) << c.name;
        world().npcs.clear();
    }

    XObj& enemy = addEnemy({2, 4}, AI_MODE_ATTACK);
    AiSkill bytes = skill(kAttackSkill, 1, 1);
    bytes.lineFlag = 1;
    // Each parameter holds its own index, so an expected value names the byte it came from:
    // bd_spellOn must be 7 because it is filled from params[7]. Index 0 is left out, since the
    // helper has put the cooldown there.
    for (int i = 1; i < 30; ++i) bytes.params[static_cast<size_t>(i)] = static_cast<int8_t>(i);
    enemy.aiSkills = {bytes};
    world().share->attacking(enemy, 0);
    EXPECT_EQ(enemy.nByteData[bd_skillAnim], 1);
    EXPECT_EQ(enemy.nByteData[bd_lungeDist1], 1) << "the line flag";
    EXPECT_EQ(enemy.nByteData[bd_spellOn], 7);
    EXPECT_EQ(enemy.nByteData[bd_sightRange], kSight) << "kept";
    EXPECT_EQ(enemy.nByteData[bd_spellFrame1], 13);
    EXPECT_EQ(enemy.nByteData[bd_spellChain], 17);
    EXPECT_EQ(enemy.nByteData[bd_lungeTo1], 21);
    EXPECT_EQ(enemy.nByteData[bd_skillEffectChance], 22) << "a spell's effect chance";
    EXPECT_EQ(enemy.nByteData[bd_lungeDist2], 23);
    EXPECT_EQ(enemy.nByteData[bd_lungeFrom3], 27);
    EXPECT_EQ(enemy.nByteData[bd_spellPulls], 29);
    // The list has one attack, at index 0, so 1 lies just past its end and -1 before its start.
    // Both calls must start nothing.
    world().share->attacking(enemy, 1);
    world().share->attacking(enemy, -1);
    EXPECT_TRUE(enemy.attackModes.empty()) << "no such attack";
}

// The first check stores the cell and the next nine raise the count to 9, which is still allowed.
// A check on a new cell sets the count back to 0, and ten more on that cell bring it to 10, which
// restarts the enemy as a wanderer.
TEST_F(AiTest, TenChecksOnOneCellRestartTheAi) {
    XObj& enemy = addEnemy({3, 3}, AI_MODE_ATTACK);
    enemy.nByteData[bd_targetX] = 5;
    for (int check = 0; check < 10; ++check) world().share->MoveException(enemy);
    EXPECT_EQ(enemy.nByteData[bd_aiMode], AI_MODE_ATTACK) << "the first check only notes the cell";
    EXPECT_EQ(enemy.nByteData[bd_stuckCount], 9);

    place(enemy, {4, 3});
    world().share->MoveException(enemy);
    EXPECT_EQ(enemy.nByteData[bd_stuckCount], 0) << "moved on";
    for (int check = 0; check < 10; ++check) world().share->MoveException(enemy);
    EXPECT_EQ(enemy.nByteData[bd_aiMode], AI_MODE_WANDER);
    EXPECT_EQ(enemy.nByteData[bd_stuckCount], 0);
    EXPECT_EQ(target(enemy), kNoCell);
    EXPECT_EQ(enemy.action(), ACT_STAND);
}

// The hero stands at {1, 4}, the pet beside him at {2, 4}, and the near enemy three columns from
// the pet. The pet takes its attacks from the hero's skill slots, not from a list of its own.
TEST_F(AiTest, ThePetAttacksANearEnemyWithWhatTheHeroHasLearnt) {
    struct Case {
        const char* name;
        bool learnt;
        Point enemyCell;
        bool attacks;
        int heroClass = 0;
    };
    const Case cases[] = {
        {"learnt", true, {5, 4}, true},
        {"not learnt", false, {5, 4}, false},
        {"too far", true, {11, 9}, false},
        {"learnt by the second class, in its own rows", true, {5, 4}, true, 1},
    };
    for (const Case& c : cases) {
        place(hero(), {1, 4});
        world().heroClass = c.heroClass;
        hero().skillSlots = {};
        // Each class has its own block of kSkillsPerClass slots, and the pet's four attacks start
        // at the tenth index of the block. For class 1 that is kSkillsPerClass + 10 to
        // kSkillsPerClass + 13.
        const int first = kSkillsPerClass * c.heroClass + 10;
        for (int slot = first; slot < first + 4; ++slot)
            hero().skillSlots[static_cast<size_t>(slot)].level = c.learnt;
        XObj& enemy = addEnemy(c.enemyCell);
        // Built like an enemy and told apart only by its class, so it also stands in npcs and goes
        // with the clear at the end of the case.
        XObj& pet = addEnemy({2, 4});
        pet.objClass = CLASS_PET;
        // The pointer may still name the enemy of the previous case, which the clear has
        // destroyed.
        world().petTarget = nullptr;

        think(pet, ACT_STAND);
        EXPECT_EQ(world().petTarget, c.attacks ? &enemy : nullptr) << c.name;
        if (c.attacks) {
            // Which of the learnt attacks the pet picks is left open, so the whole range of pet
            // actions is accepted.
            EXPECT_GE(pet.action(), ACT_PET_ATTACK) << c.name;
            EXPECT_LE(pet.action(), ACT_PET_FIRE) << c.name;
            EXPECT_EQ(pet.attackCooldown, 10.0f) << c.name;
            EXPECT_EQ(pet.nByteData[bd_moveDir], DIR_RIGHT) << "faces the enemy";
        }
        world().npcs.clear();
    }
}

}  // namespace
