/*
 * Checks GameShare::Transport against maps loaded from packs that the test writes itself. SetUp
 * leaves the hero on map 1, and travel then plants a wound, a waiting run, a counter and an open
 * pass just before leaving, so that what the journey clears or heals can be seen. One test covers
 * journeys that arrive, the other a map that is not in the packs.
 */
#include <gtest/gtest.h>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/SamplePacks.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

using namespace resources_test;

constexpr int kMaps = 6;
constexpr int kMaxHp = 100;
constexpr int kWounded = 10;

/// Packs of six small maps, the town among them, and a wounded hero on map 1 with a script run waiting.
class ScenesTravelTest : public PackFolderTest {
protected:
    // The order matters: the packs must exist before the index and the data are read, and loadMap
    // needs both as well as the player it places. A failed step stops the test here.
    void SetUp() override {
        PackFolderTest::SetUp();
        writePacks(samplePacks(1, kMaps));
        ASSERT_TRUE(display.loadIndex());
        ASSERT_TRUE(display.Qor_LoadData());
        display.state = STATE_GAME;
        display.game = makeWorld(kMaps);
        Games& w = world();
        w.noWorld = false;
        w.share = std::make_unique<GameShare>(w);
        w.gamesData = std::make_unique<GamesData>(&w);
        w.bufferMap = std::make_unique<BufferMap>(w);
        w.player = std::make_unique<XPlayer>(&w);
        hero().nByteData[bd_kind] = kHeroKind;
        ASSERT_TRUE(w.loadMap(1, 0, 0, DIR_DOWN));
    }

    /// Leaves `from` for `to` while a script run waits on a message.
    void travel(int from, int to) {
        // Only the number is changed; the map being left is not loaded, since the tests look at
        // the arrival.
        world().mapId = static_cast<int16_t>(from);
        hero().nIntData[id_maxHp] = kMaxHp;
        hero().nIntData[id_hp] = kWounded;
        auto waiting = std::make_unique<GameShare>(1, EVENT_TOUCH, 0, nullptr);
        waiting->waitCode = kWaitMessage;
        world().eventStack.push_back(std::move(waiting));
        world().scriptCounters[0] = 3;
        world().passOpen = true;
        world().share->Transport(to, 2, 0, DIR_RIGHT);
    }

    Games& world() { return *display.game; }
    XPlayer& hero() { return *world().player; }

    Vekdisp display;
};

// A journey heals when either end is the town: 1 to 2 leaves the hero at 10, while entering or
// leaving the town brings him to 100. Travelling from map 2 to map 2 still counts as a full
// journey.
TEST_F(ScenesTravelTest, TravelPlacesTheHeroOnTheNewMapEndsWaitingRunsAndHealsInAndOutOfTown) {
    struct Case {
        int from;
        int to;
        bool healed;
    };
    const Case cases[] = {{1, 2, false}, {1, kTownMapId, true}, {kTownMapId, 2, true}, {2, 2, false}};
    for (const Case& c : cases) {
        travel(c.from, c.to);
        EXPECT_FALSE(world().noWorld) << c.to;
        EXPECT_EQ(world().mapId, c.to);
        EXPECT_EQ(hero().cell(), (Point{2, 0})) << c.to;
        EXPECT_EQ(hero().nByteData[bd_moveDir], DIR_RIGHT) << c.to;
        EXPECT_TRUE(world().eventStack.empty()) << c.to;
        EXPECT_EQ(hero().hp(), c.healed ? kMaxHp : kWounded) << c.from << " to " << c.to;
        EXPECT_EQ(world().pendingTransport.map, c.to);
        EXPECT_EQ(world().scriptCounters[0], 0) << c.to;
        EXPECT_FALSE(world().passOpen) << c.to;
    }
}

TEST_F(ScenesTravelTest, AMapThatCannotBeLoadedStopsTheTravel) {
    // A first journey that succeeds, so that pendingTransport holds 2 and the failed one to map 9
    // can be seen to leave it alone.
    world().share->Transport(2, 1, 0, DIR_DOWN);
    travel(2, kMaps + 3);
    EXPECT_TRUE(world().noWorld);
    EXPECT_TRUE(world().eventStack.empty()) << "the runs of the map left behind end all the same";
    EXPECT_EQ(world().pendingTransport.map, 2) << "still the last travel that arrived";
    EXPECT_TRUE(world().passOpen) << "untouched after the failed load";
}

}  // namespace
