/*
 * Tests the world map in two halves: the fixed graph of places and roads through static functions
 * of UI_Map, without a game, and then the open screen inside a real world. The graph part covers
 * single roads, what can be reached, which place stands for a map, and how a drag turns into roads
 * walked. The screen part sends keys and pointer events and follows the cursor through two layers,
 * of which only the second lets it move. A map shown by a script obeys stricter rules, and the
 * last test runs such a script from start to end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MenuWorld.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/UI_Map.h"
#include "engine_appl/screens/UI_Task.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/script/ScriptWord.h"
#include "engine_appl/world/Games.h"

namespace {

using Dir = UI_Map::Direction;

// ---- The graph ----

TEST(WorldMapGraph, RoadsLeadWhereTheTableSays) {
    // A node without a road in the given direction returns itself, as 19 does to the right.
    // Numbers outside the graph also come back unchanged, so a caller can store the result without
    // checking it.
    struct Case {
        int node;
        Dir direction;
        int reached;
    };
    const Case cases[] = {
        {0, UI_Map::kUp, 38},
        {38, UI_Map::kDown, 0},
        {19, UI_Map::kRight, 19},
        {0, UI_Map::kRight, 12},
        {4, UI_Map::kLeft, 6},
        {13, UI_Map::kRight, 23},
        {25, UI_Map::kRight, 36},
        {8, UI_Map::kRight, 10},
        {15, UI_Map::kLeft, 14},
        {42, UI_Map::kDown, 33},
        {34, UI_Map::kUp, 34},
        // Off the graph nothing moves.
        {40, UI_Map::kDown, 40},
        {-1, UI_Map::kUp, -1},
        {43, UI_Map::kLeft, 43},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI_Map::neighbour(c.node, c.direction), c.reached) << c.node << " " << c.direction;
    }
}

// A search from node 0: each newly found node is marked and put on the open list once, so the loop
// ends even though the roads form circles.
TEST(WorldMapGraph, EveryPlaceButTheCopyOfNode34CanBeReachedFromNodeZero) {
    std::vector<bool> reached(UI_Map::kNodeCount, false);
    std::vector<int> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const int node = open.back();
        open.pop_back();
        for (const Dir direction : {UI_Map::kDown, UI_Map::kRight, UI_Map::kUp, UI_Map::kLeft}) {
            const int next = UI_Map::neighbour(node, direction);
            // Checked before the value is used as an index, since a bad table entry would
            // otherwise read beyond the vector.
            ASSERT_TRUE(next >= 0 && next < UI_Map::kNodeCount) << node;
            if (!reached[static_cast<size_t>(next)]) {
                reached[static_cast<size_t>(next)] = true;
                open.push_back(next);
            }
        }
    }
    for (int node = 0; node < UI_Map::kNodeCount; ++node) {
        // Nodes from 40 up have no road leading to them, although one may lead out: node 42 goes
        // down to 33, yet nothing goes to 42.
        const bool placeOnARoad = node < 40;
        EXPECT_EQ(reached[static_cast<size_t>(node)], placeOnARoad) << node;
    }
}

TEST(WorldMapGraph, AMapWithoutAPlaceShowsNodeZero) {
    // Pairs of map and expected node. Being a valid node number is not enough: 40, 41 and 43 fall
    // back to 0, while 42 has a place of its own.
    const std::pair<int, int> cases[] = {{4, 4},  {0, 0},  {42, 42}, {45, 0},
                                         {40, 0}, {41, 0}, {43, 0},  {-1, 0}};
    for (const auto& [map, node] : cases) EXPECT_EQ(UI_Map::nodeOfMap(map), node) << map;
}

TEST(WorldMapGraph, ADragMovesOneRoadForEverySeventyPixels) {
    struct Case {
        int from;
        int dx, dy;
        int reached;
        int startLeftX, startLeftY;  ///< How far the drag's start has followed the finger.
    };
    // Every full step uses up 70 pixels, but it is taken only while more than 70 are left. A drag
    // of 141 takes two and leaves 1; one of 500 takes seven, 490 pixels, and leaves 10.
    const Case cases[] = {
        {30, 70, 0, 30, 0, 0},    // not beyond a step
        {30, 71, 0, 28, 70, 0},   // rightward leads left
        {30, 140, 0, 28, 70, 0},  // a second step needs more than 140
        {30, 141, 0, 27, 140, 0},
        {27, 500, 0, 27, 490, 0},  // at the end of the road the steps are spent all the same
        {27, -71, 0, 28, -70, 0},
        {0, 0, 71, 38, 0, 70},  // downward leads up
        {38, 0, -71, 0, 0, -70},
        {0, 75, -75, 3, 70, -70},  // across first, then along
    };
    for (const Case& c : cases) {
        // The drag starts at (100, 200) with both distances at 0. followDrag moves the start in
        // place, so what is left of a step carries over to the next call.
        Vekdisp::MapDrag drag{100, 200, 100 + c.dx, 200 + c.dy, 0, 0};
        EXPECT_EQ(UI_Map::followDrag(c.from, drag), c.reached) << c.from << " " << c.dx << " " << c.dy;
        EXPECT_EQ(drag.newStartX - 100, c.startLeftX) << c.dx;
        EXPECT_EQ(drag.newStartY - 200, c.startLeftY) << c.dy;
        // The distances must match the moved start: after a drag of 141 to the right, distanceX is
        // 1.
        EXPECT_EQ(drag.distanceX, drag.newEndX - drag.newStartX);
        EXPECT_EQ(drag.distanceY, drag.newEndY - drag.newStartY);
    }
}

// ---- The screen ----

/// The world in town on the game's own content, with the map opened from play or by a script.
class WorldMap : public screen_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuWorld::SetUp());
        world->mapId = kTownMapId;
        world->setGameStatus(GAME_STATUS_PLAY);
        display->returnGameStatus = GAME_STATUS_PLAY;
    }

    // Layer and mode are stored in the world before the screen opens, because the screen takes
    // both from there. The result is null when something other than the map is current.
    UI_Map* open(int layer, uint8_t mode = kNormalMapScreen) {
        world->screenMemory.nUILayer = static_cast<int8_t>(layer);
        world->mapScreenMode = mode;
        world->openScreen(GAME_STATUS_UI_MAP);
        step();
        return map();
    }
    UI_Map* map() const { return dynamic_cast<UI_Map*>(world->uiScreens.get()); }
};

TEST_F(WorldMap, OpensOnThePlaceOfTheCurrentMapAndNeverChangesTheMap) {
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(map()->node(), kTownMapId);
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_MAP);
    world->uiScreens.clear();

    // Map 45 has no place, so the cursor falls back to node 0. The hero's real map must stay 45,
    // because looking at the map is not travelling.
    world->mapId = 45;
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(map()->node(), 0);
    EXPECT_EQ(world->mapId, 45);
}

// Down leads from the first layer into the second. There the arrow keys and the joystick codes
// walk alike, so the route below mixes them.
TEST_F(WorldMap, TheKeysWalkTheRoadsOnlyInTheSecondLayer) {
    ASSERT_NE(open(0), nullptr);
    key(KEY_UP);
    EXPECT_EQ(map()->node(), kTownMapId) << "the first layer shows no cursor";
    key(KEY_DOWN);
    EXPECT_EQ(map()->layer(), 1);
    const int walk[] = {KEY_RIGHT, KEY_UP, KEY_UP, KEY_JOY_RIGHT, KEY_JOY_UP, KEY_JOY_LEFT};
    for (const int code : walk) key(code);
    EXPECT_EQ(map()->node(), 14) << "town, path, 1, 0, 12, 13, 14";
    // Back works one layer at a time: the first press returns to layer 0, and only the second
    // closes the screen.
    key(KEY_SOFT_RIGHT);
    EXPECT_EQ(map()->layer(), 0) << "back leaves the cursor";
    key(KEY_SOFT_RIGHT);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_TRUE(world->uiScreens.empty());
}

TEST_F(WorldMap, SidewaysInTheFirstLayerLeadsToTheNeighbouringMenus) {
    ASSERT_NE(open(0), nullptr);
    key(KEY_RIGHT);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_TITLE) << "the map lies beside the journal";
}

TEST_F(WorldMap, ConfirmingOnTheMapOpensTheJournal) {
    ASSERT_NE(open(1), nullptr);
    key(KEY_FIRE);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_TASK);
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_TASK);
    EXPECT_NE(dynamic_cast<UI_Task*>(world->uiScreens.get()), nullptr);
}

TEST_F(WorldMap, AMapThatAScriptShowsIsLeftOnlyByConfirming) {
    // Mode 3 puts the screen in script mode. It starts on the first layer here, so confirming is
    // needed twice: once to enter the second layer and once to close.
    ASSERT_NE(open(0, 3), nullptr);
    EXPECT_TRUE(map()->scriptMode());
    for (const int code : {KEY_SOFT_RIGHT, KEY_LEFT, KEY_RIGHT}) key(code);
    ASSERT_NE(map(), nullptr) << "neither back nor a tab leaves it";
    key(KEY_SOFT_LEFT);
    EXPECT_EQ(map()->layer(), 1);
    key(KEY_SOFT_RIGHT);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->layer(), 1);
    key(KEY_SOFT_LEFT);
    EXPECT_TRUE(world->uiScreens.empty());
    // Closing also puts the mode and the layer back, so the next map opened from play is an
    // ordinary one.
    EXPECT_EQ(world->mapScreenMode, kNormalMapScreen);
    EXPECT_EQ(world->screenMemory.nUILayer, 0);
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_SCRIPT) << "the script that showed it goes on";
}

TEST_F(WorldMap, ADragAcrossTheWindowWalksTheCursor) {
    ASSERT_NE(open(1), nullptr);
    display->pointerPressed(300, 250);
    // The press gets a frame of its own, so the drag that follows is measured from this point.
    step();
    display->pointerDragged(300, 400);
    step();
    // The finger moved 150 pixels, which makes two steps of 70. The start follows to y = 390, and
    // the 10 pixels left over are not enough for another step.
    EXPECT_EQ(map()->node(), 2) << "two steps down the screen lead two roads up, by 3";
    display->pointerDragged(230, 400);
    step();
    EXPECT_EQ(map()->node(), 2) << "70 pixels are not yet a step";
    // One more pixel makes 71 across, and the step is taken. Across and along are counted
    // separately, so the 10 pixels left along the screen do not matter.
    display->pointerDragged(229, 400);
    step();
    EXPECT_EQ(map()->node(), 0) << "leftward leads right";
    display->pointerReleased(229, 400);
    step();
    EXPECT_EQ(map()->node(), 0);
    // Letting go after a drag must not count as a tap, which might have opened another screen.
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_UI_MAP);
}

TEST_F(WorldMap, WhileThePetLessonShowsOnlyTheKeysCount) {
    world->player->petGuide = true;
    ASSERT_NE(open(1), nullptr);
    display->pointerPressed(300, 250);
    step();
    display->pointerDragged(300, 400);
    step();
    display->pointerReleased(300, 400);
    step();
    // The same drag that walks two roads in the test above leaves the cursor where it was.
    EXPECT_EQ(map()->node(), kTownMapId);
    key(KEY_UP);
    EXPECT_EQ(map()->node(), 3);
}

TEST_F(WorldMap, OnlyQuestsInHandThatHaveAPlaceAreMarked) {
    // Pairs of quest and state. Only taken and done count, so quest 3 and quest 5 give no mark;
    // seven quests lead to just three marks.
    const std::pair<int, int8_t> states[] = {{0, kTaskTaken},  {2, kTaskDone},   {3, kTaskNotTaken}, {5, 3},
                                             {22, kTaskTaken}, {23, kTaskTaken}, {60, kTaskDone}};
    for (const auto& [quest, state] : states) world->tasks[static_cast<size_t>(quest)].state = state;
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(map()->questMarks(), (std::vector<int>{38, 2, 34}));
}

TEST_F(WorldMap, AScriptShowsTheMapAndGoesOnOnceItIsConfirmed) {
    // "system sub=2 a=2 b=1" as the touch of object 2, then a reward that shows the script went on.
    const auto word = [](int command, std::initializer_list<std::pair<Operand, int>> fields) {
        // Packs one script word: the event from bit 28, the command from bit 20, and each operand
        // shifted to its own low bit. The work is done unsigned, because shifting into the top bit
        // of a signed value is not portable. Each value has to fit its field, or it would spill
        // into the next one.
        uint32_t bits = static_cast<uint32_t>(EVENT_TOUCH) << 28 | static_cast<uint32_t>(command) << 20;
        for (const auto& [at, value] : fields) bits |= static_cast<uint32_t>(value) << at.low;
        return static_cast<int32_t>(bits);
    };
    using namespace operand;
    constexpr int kScript = 2;
    // Three entries are the least that make index 2 valid.
    world->scripts.assign(3, {});
    world->scripts[kScript] = {word(SCRIPT_CMD_SYSTEM, {{kSystemSub, 2}, {kSystemA, 2}, {kSystemB, 1}}),
                               word(SCRIPT_CMD_REWARD, {{kRewardSub, 1}, {kRewardValue, 7}})};
    world->share = std::make_unique<GameShare>(*world);
    // Opening on the second layer lets the cursor move at once, and a single confirm closes the
    // map.
    world->screenMemory.nUILayer = 1;
    const int points = world->player->skillPoints;
    world->pushScript(kScript, EVENT_TOUCH, 1, nullptr);
    // Runs the whole world instead of only the screens as the other tests do, because the script
    // has to advance too.
    const auto frame = [&](int code = KEY_NONE) {
        if (code != KEY_NONE) {
            display->keyPressed(code);
            display->keyReleased(code);
        }
        display->latchPointer();
        world->run(display->getKey(), display->pointerPacked);
    };
    frame();
    frame();
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(map()->scriptMode());
    EXPECT_EQ(world->screenMemory.nDrawClass, SCREEN_MAP);
    frame(KEY_UP);
    EXPECT_EQ(map()->node(), 3);
    EXPECT_EQ(world->player->skillPoints, points) << "the script waits for the map";
    frame(KEY_SOFT_LEFT);
    EXPECT_TRUE(world->uiScreens.empty());
    // Frames for the second word to run and for the finished script to leave the event stack. The
    // 7 points are the proof that it went on after the map.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(world->player->skillPoints, points + 7);
    EXPECT_TRUE(world->eventStack.empty());
    EXPECT_EQ(world->gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(world->mapScreenMode, kNormalMapScreen);
}

}  // namespace
