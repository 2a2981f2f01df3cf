/*
 * Puts an object into a hurt, juggled or falling state and runs it tick by tick, recording the
 * frames or states it passes through. The fixture's figure gives each reaction a known number of
 * frames, and victim sets the frame time to 1, so one run normally advances one frame. Every loop
 * has a limit, so a reaction that never finishes fails a check instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ActorFixture.h"
#include "engine_appl/world/GamesData.h"

namespace {

using actors_test::ActorTest;

std::vector<int16_t> frames(int count) {
    std::vector<int16_t> list;
    // Frame numbers cycle through 1 to 8, so a list of 16 runs through them twice.
    for (int i = 0; i < count; ++i) list.push_back(static_cast<int16_t>(1 + i % 8));
    return list;
}

class Reaction : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // Class 0 hands nothing to the AI. Hurt has 4 frames, the fall 16, the juggle 4 and the death 10.
        useFigure(
            {{frames(4), frames(4), frames(4), frames(4), frames(4), frames(16), frames(4), frames(10)}, 0});
        world.gamesData = std::make_unique<GamesData>(&world);
    }

    std::unique_ptr<XObj> victim(int hp) {
        auto obj = actor();
        obj->nByteData[bd_frameTime] = obj->nByteData[bd_baseFrameTime] = 1;
        obj->nIntData[id_maxHp] = 100;
        obj->nIntData[id_hp] = hp;
        return obj;
    }

    /// The states an object passes through, one a tick, until it stands or `ticks` run out.
    static std::vector<int> statesUntilStanding(XObj& obj, int ticks) {
        std::vector<int> seen;
        for (int i = 0; i < ticks && obj.action() != ACT_STAND; ++i) {
            obj.run(0, 0);
            // Stores changes only, so a state that lasts many ticks appears once. The final
            // ACT_STAND is included, as the loop tests for it only after it was stored.
            if (seen.empty() || seen.back() != obj.action()) seen.push_back(obj.action());
        }
        return seen;
    }
};

TEST_F(Reaction, AStrongHurtHoldsItsLastButOneFrameTwiceAsShortForABoss) {
    struct Case {
        bool boss;
        std::vector<int> frames;
    };
    // Hurt has frames 0 to 3, so 2 is the last but one: it shows for three ticks normally and two
    // for a boss. Frame 3 never shows, and the closing 0 is read once the object stands again.
    const Case cases[] = {{false, {1, 2, 2, 2, 0}}, {true, {1, 2, 2, 0}}};
    for (const Case& c : cases) {
        auto obj = victim(50);
        obj->nByteData[bd_rank] = c.boss ? kRankBoss : 0;
        obj->setAction(DIR_LEFT, 0, NPC_STRONGHURT);
        obj->strongHurtOn = true;
        obj->strongHurtHold = 3;
        std::vector<int> seen;
        while (obj->action() == NPC_STRONGHURT && seen.size() < 10) {
            obj->run(0, 0);
            seen.push_back(obj->frame());
        }
        EXPECT_EQ(seen, c.frames) << c.boss;
        EXPECT_EQ(obj->action(), ACT_STAND);
        EXPECT_FALSE(obj->strongHurtOn);
    }
}

TEST_F(Reaction, AJuggledObjectLandsGetsUpAndStands) {
    auto obj = victim(50);
    obj->hitReact2 = true;
    obj->setAction(DIR_LEFT, 0, ACT_JUGGLED);
    EXPECT_EQ(statesUntilStanding(*obj, 40),
              (std::vector<int>{ACT_JUGGLED, ACT_LANDING, ACT_GET_UP, ACT_STAND}));
    EXPECT_FALSE(obj->hitReact2);
}

TEST_F(Reaction, AFallingObjectWithoutHpIsPaidOutAndVanishes) {
    for (const int state : {ACT_KNOCKUP, ACT_HURLED}) {
        auto obj = victim(0);
        // Set above zero along with the hp bar's time, so the zeros checked at the end prove that
        // dying clears them.
        obj->nStatusData[st_stunTime] = obj->nStatusData[st_freezeTime] = 9;
        obj->hpBarTime = 30;
        obj->setAction(DIR_LEFT, 0, state);
        std::vector<int> seen;
        // Waits for the object to be hidden and not for it to stand, because it has to pass
        // through the payout first and stands only as it vanishes.
        for (int i = 0; i < 60 && !obj->isHidden(); ++i) {
            obj->run(0, 0);
            if (seen.empty() || seen.back() != obj->action()) seen.push_back(obj->action());
        }
        EXPECT_TRUE(obj->isHidden()) << state;
        EXPECT_EQ(seen.back(), ACT_STAND) << "it stands as it goes";
        EXPECT_TRUE(std::count(seen.begin(), seen.end(), ACT_DEATH_PAYOUT)) << state;
        EXPECT_EQ(obj->nStatusData[st_stunTime] + obj->nStatusData[st_freezeTime], 0);
        EXPECT_EQ(obj->hpBarTime, 0);
    }
}

}  // namespace
