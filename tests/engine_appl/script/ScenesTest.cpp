/*
 * Checks three steps that a scripted scene repeats until they report their end: a camera pan,
 * walks and a single action. Each of the GameShare methods returns false while the work goes on
 * and true once it is over. The fixture has one townsman, and the tests change his path, pause and
 * animation directly instead of playing a script.
 */
#include <gtest/gtest.h>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_appl/world/MapFixture.h"

namespace {

/// A world on an open map with the hero and one townsman, both standing.
class ScenesTest : public testing::Test {
protected:
    ScenesTest() {
        // The display size and state are set before the world is built, and the helpers attached
        // to the world come after it because they are constructed on it.
        display.decWidth = 800;
        display.decHeight = 480;
        display.state = STATE_GAME;
        display.game = makeWorld(1);
        Games& w = world();
        w.noWorld = false;
        w.setMap(map_fixture::plainMap({"........", "........", "........", "........"}));
        w.share = std::make_unique<GameShare>(w);
        w.gamesData = std::make_unique<GamesData>(&w);
        w.bufferMap = std::make_unique<BufferMap>(w);
        w.player = std::make_unique<XPlayer>(&w);
        w.player->nByteData[bd_kind] = kHeroKind;
        auto npc = std::make_unique<XObj>(&w);
        npc->init(true);
        npc->animTable = &figure;
        npc->nByteData[bd_anim] = kAnimStand;
        w.npcs.push_back(std::move(npc));
    }

    Games& world() { return *display.game; }
    GameShare& share() { return *world().share; }
    XObj& townsman() { return *world().npcs.front(); }

    Vekdisp display;
    std::vector<Shorts> figure{{0}, {0}, {0}};
};

// The test passes the camera's present centre back in on each call, so a pan keeps no position of
// its own.
TEST_F(ScenesTest, APanStepsTowardItsTargetAndEndsWithinAStepOfIt) {
    // The y axis is nearer than a step and snaps at once; x stops 4 short, where another step would pass it.
    const int expectedX[] = {16, 32, 48, 64, 80, 96};
    world().centerX = 0;
    world().centerY = 0;
    const Point target{100, 5};
    for (const int x : expectedX) {
        const int frame = world().frameCount();
        ASSERT_FALSE(share().runMoveScreen({world().centerX, world().centerY}, target, 16));
        EXPECT_EQ(world().centerX, x);
        EXPECT_EQ(world().centerY, 5);
        EXPECT_EQ(world().frameCount(), frame + 1) << "a frame of the scene ran";
    }
    EXPECT_TRUE(share().runMoveScreen({world().centerX, world().centerY}, target, 16));
    EXPECT_EQ(world().centerX, 96);
    // With a step of 0 or less the target could never be reached, so the pan reports its end at
    // once instead of holding the scene for good.
    EXPECT_TRUE(share().runMoveScreen({0, 0}, target, 0)) << "no step";
    EXPECT_TRUE(share().runMoveScreen({0, 0}, target, -16)) << "a step away";
}

// A path counts as a walk only for someone who can follow it. A hidden or paused townsman with a
// path would never arrive, so waiting for him would never end.
TEST_F(ScenesTest, WalksEndWhenNobodyWhoCanFinishWalks) {
    struct Case {
        const char* name;
        bool hidden;
        bool paused;
        bool walks;
        bool over;
    };
    const Case cases[] = {
        {"standing", false, false, false, true},
        {"walking", false, false, true, false},
        {"walking hidden", true, false, true, true},
        {"walking paused", false, true, true, true},
    };
    for (const Case& c : cases) {
        townsman().nByteData[bd_anim] = c.hidden ? kAnimHidden : kAnimStand;
        townsman().paused = c.paused;
        townsman().aiPath = c.walks ? std::vector<Point>{{5, 1}} : std::vector<Point>{};
        // Cleared for each case, so that a value of true afterwards can only come from this call.
        world().player->sceneWalking = false;
        EXPECT_EQ(share().startMove(), c.over) << c.name;
        EXPECT_EQ(world().player->sceneWalking, !c.over) << c.name;
    }
}

// The action is over when the object has left actionState or, while still in it, when its
// animation has played through. The first call after actionStarted is cleared returns false in
// either case, so the action is seen for at least one frame.
TEST_F(ScenesTest, AScriptedActionRunsOneFrameAtLeastAndEndsWhenItsStateGivesWay) {
    world().actionObj = &townsman();
    townsman().paused = true;  // held on its frame, so that only the test ends its animation
    world().actionState = ACT_STAND;
    world().actionStarted = false;
    townsman().setAction(DIR_DOWN, 0, ACT_WAIT);
    EXPECT_FALSE(share().doAction()) << "changed already, but not yet seen";
    EXPECT_TRUE(share().doAction());

    world().actionStarted = false;
    townsman().setAction(DIR_DOWN, 0, ACT_STAND);
    townsman().animCycleDone = false;
    EXPECT_FALSE(share().doAction());
    EXPECT_FALSE(share().doAction()) << "still playing";
    townsman().animCycleDone = true;
    EXPECT_TRUE(share().doAction());
}

}  // namespace
