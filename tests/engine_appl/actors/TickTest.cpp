/*
 * Calls run() on a single object tick by tick and reads back what a tick does to its frame,
 * timers, health, mana and position. The frame time given to walker() sets the pace: 1 changes the
 * frame on each tick, while 100 keeps the animation out of the way of tests about timers. Effects
 * that follow the world's clock depend on world.status[0], which the tests set themselves before a
 * run.
 */
#include <gtest/gtest.h>

#include "ActorFixture.h"

namespace {

using actors_test::ActorTest;

// Frame numbers of the figure: 1 to 4 last their object's frame time; 10 and 11 twice that.
constexpr int16_t kDoubleFrame = 10;

class Tick : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // The factor for a frame's duration sits in its key word from bit 28 up, so 2 << 28 makes
        // the frame last twice as long.
        display.frames[kDoubleFrame].keyWord = 2 << 28;
        display.frames[kDoubleFrame + 1].keyWord = 2 << 28;
        // Class 0 hands nothing to the AI.
        useFigure({{{1, 2, 3, 4}, {kDoubleFrame, kDoubleFrame + 1}, {1, 2, 3, 4}, {1}, {1}, {1, 2, 3}}, 0});
    }

    // The base frame time is set along with the current one, because the pace goes back to the
    // base once haste or slowness runs out.
    std::unique_ptr<XObj> walker(int frameTime) {
        auto obj = actor();
        obj->nByteData[bd_frameTime] = obj->nByteData[bd_baseFrameTime] = static_cast<int8_t>(frameTime);
        obj->setAction(DIR_LEFT, 0, ACT_STAND);
        return obj;
    }

    /// The ticks on which the frame changed, of the first `ticks`.
    static std::vector<int> changes(XObj& obj, int ticks) {
        // Compares the frame before and after a tick, so an animation of one frame, which wraps
        // onto itself, would show no change here.
        std::vector<int> at;
        for (int tick = 1; tick <= ticks; ++tick) {
            const int before = obj.frame();
            obj.run(0, 0);
            if (obj.frame() != before) at.push_back(tick);
        }
        return at;
    }
};

TEST_F(Tick, AdvancesAFrameWhenItsDurationHasPassed) {
    struct Case {
        int frameTime;
        int anim;
        std::vector<int> changes;
    };
    const Case cases[] = {
        {3, 0, {3, 6, 9}},
        {1, 0, {1, 2, 3, 4, 5, 6}},
        {0, 0, {1, 2, 3, 4, 5, 6}},
        // Frames whose key data doubles them.
        {3, 1, {6, 12}},
    };
    for (const Case& c : cases) {
        auto obj = walker(c.frameTime);
        obj->setAction(DIR_LEFT, c.anim, ACT_STAND, true);
        // With the doubling factor in force from the first frame on, a frame time of 3 gives
        // changes on ticks 6 and 12 instead of 3 and 6.
        obj->keyFrameFactor = c.anim == 1 ? 2 : 1;
        EXPECT_EQ(changes(*obj, c.changes.back()), c.changes) << c.frameTime << " " << c.anim;
    }
}

TEST_F(Tick, WrapsAtTheLongerOfTheAnimationAndItsEffect) {
    auto obj = walker(1);
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        obj->run(0, 0);
        frames.push_back(obj->frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));

    // The figure still has four frames but the effect now has six, so the count runs on from 3
    // through 4 and 5 before it wraps to 0.
    obj->effectAnim = {1, 2, 3, 4, 5, 6};
    frames.clear();
    for (int i = 0; i < 7; ++i) {
        obj->run(0, 0);
        frames.push_back(obj->frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 5, 0, 1, 2, 3, 4}));
}

TEST_F(Tick, HoldsTheLastFrameWhileAScenePlaysOutItsAction) {
    auto obj = walker(1);
    // Frame 3 is the last of four; with actionDone set it must not wrap to 0, though its time of 1
    // has passed.
    obj->nByteData[bd_frame] = 3;
    world.actionDone = true;
    obj->run(0, 0);
    EXPECT_EQ(obj->frame(), 3);
    EXPECT_TRUE(obj->animCycleDone);
}

TEST_F(Tick, HasteAndSlownessHalveThePaceUntilTheyRunOut) {
    auto obj = walker(6);
    obj->nByteData[bd_speed] = obj->nByteData[bd_baseSpeed] = 8;
    obj->nStatusData[st_hasteTime] = 2;
    obj->nStatusData[st_slowTime] = 4;
    struct Step {
        int frameTime;
        int speed;
    };
    std::vector<Step> seen;
    // Haste, with 2 left, ends on the second run and the frame time goes from 3 back to 6;
    // slowness, with 4 left, ends on the fourth and the speed goes from 4 back to 8.
    for (int frame = 0; frame < 8; frame += 2) {
        world.status[0] = frame;
        obj->run(0, 0);
        seen.push_back({obj->nByteData[bd_frameTime], obj->nByteData[bd_speed]});
    }
    // Haste runs out first, and slowness halves the speed again in the same step.
    const std::vector<std::pair<int, int>> expected{{3, 4}, {6, 4}, {6, 4}, {6, 8}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].frameTime, expected[i].first) << i;
        EXPECT_EQ(seen[i].speed, expected[i].second) << i;
    }
}

TEST_F(Tick, DamageOverTimeBurnsTwoPerCentAndKills) {
    auto obj = walker(100);
    obj->nIntData[id_maxHp] = 1000;
    obj->nIntData[id_hp] = 35;
    obj->nStatusData[st_dotTime] = 100;
    // Two per cent of the maximum of 1000 is 20, so 35 falls to 15 on frame 60. On frame 120 less
    // than 20 is left, and health stops at 0 instead of going below.
    world.status[0] = 59;
    obj->run(0, 0);
    EXPECT_EQ(obj->hp(), 35) << "only every sixtieth frame";
    world.status[0] = 60;
    obj->run(0, 0);
    EXPECT_EQ(obj->hp(), 15);
    world.status[0] = 120;
    obj->run(0, 0);
    EXPECT_EQ(obj->hp(), 0);
    EXPECT_EQ(obj->action(), ACT_DEAD);
    EXPECT_EQ(obj->nByteData[bd_deathCause], 7);
    EXPECT_TRUE(obj->deathPending);
}

TEST_F(Tick, AwakeningPaysForEachPeriodUntilTheManaRunsShort) {
    display.nSkillData = actors_test::table(4, {0}, {{{{3, 50}}, {}}});
    auto obj = walker(100);
    obj->awakeningOn = true;
    obj->awakeningTime = 1000;
    // Fifty runs at 2 frames each make a period of 100 frames, which costs 50 mana: 120 falls to
    // 70 and then to 20. That can't pay for a third period, so the awakening ends and the 20 are
    // kept.
    obj->nShortData[sd_mp] = 120;
    std::vector<int> mana;
    for (int period = 0; period < 3; ++period) {
        for (int i = 0; i < 50; ++i) {
            world.status[0] += 2;
            obj->run(0, 0);
        }
        mana.push_back(obj->nShortData[sd_mp]);
    }
    EXPECT_EQ(mana, (std::vector<int>{70, 20, 20}));
    EXPECT_FALSE(obj->awakeningOn);

    obj->awakeningOn = true;
    obj->awakeningTime = 0;
    world.status[0] += 2;
    obj->run(0, 0);
    EXPECT_FALSE(obj->awakeningOn) << "no time left";
}

TEST_F(Tick, DamageNumbersCountDownAndLapse) {
    auto obj = walker(100);
    // A number is dropped on the tick that would leave it no frames: 6 with 0 and 7 with 1 go,
    // while 5 drops from 2 to 1 and 8 from 3 to 2.
    obj->hitNumbers = {{5, 2, 0}, {6, 0, 0}, {7, 1, 0}, {8, 3, 0}};
    obj->run(0, 0);
    ASSERT_EQ(obj->hitNumbers.size(), 2u);
    EXPECT_EQ(obj->hitNumbers[0].value, 5);
    EXPECT_EQ(obj->hitNumbers[0].framesLeft, 1);
    EXPECT_EQ(obj->hitNumbers[1].framesLeft, 2);
}

TEST_F(Tick, APausedObjectKeepsItsTimersButNotItsFrame) {
    auto obj = walker(1);
    obj->paused = true;
    obj->hitEffectTime = 3;
    obj->auxTimer1 = 2;
    obj->nShortData[sd_resetTime] = 1;
    obj->run(0, 0);
    EXPECT_EQ(obj->frame(), 0);
    EXPECT_EQ(obj->hitEffectTime, 2);
    EXPECT_EQ(obj->auxTimer1, 1);
    EXPECT_EQ(obj->nShortData[sd_resetTime], 1) << "nor its respawn countdown";

    obj->setAction(DIR_LEFT, kAnimThrownUp, ACT_STAND, true);
    obj->run(0, 0);
    EXPECT_EQ(obj->frame(), 1) << "a thrown object goes on falling";
}

TEST_F(Tick, ASimpleObjectTurnsItsFramesAtItsFiguresPaceAndReadsNothingMore) {
    useFigure({{{1, 2, 3, 4}}, 0, 2});
    auto obj = actor({3, 2}, false);
    obj->setAction(DIR_LEFT, 0, ACT_STAND);
    // The bytes past the simple ones are filled with a mark, so a tick that wrote another value to
    // them would show.
    for (int i = kSimpleByteCount; i < kByteCount; ++i) obj->nByteData[i] = 9;
    EXPECT_EQ(changes(*obj, 4), (std::vector<int>{2, 4}));
    obj->nShortData[sd_resetTime] = 1;
    obj->run(0, 0);
    for (int i = kSimpleByteCount; i < kByteCount; ++i) EXPECT_EQ(obj->nByteData[i], 9) << i;
}

TEST_F(Tick, HurtPushesByItsKindAndReturnsToItsFeet) {
    auto obj = walker(1);
    obj->nIntData[id_hp] = 10;
    obj->nByteData[bd_speed] = 4;
    obj->hitEffectKind = kReactLongPush;
    // The object faces left but is pushed to the right, so the push follows hitPushDir. The kind
    // is cleared with it, and the three later runs just play out the animation until its wrap
    // brings the object back to standing.
    obj->hitPushDir = DIR_RIGHT;
    const int startX = obj->position().x;
    obj->setAction(DIR_LEFT, 0, ACT_HURT);
    obj->run(0, 0);
    EXPECT_EQ(obj->position().x, startX + 64) << "four steps of 16 on entering frame 1";
    EXPECT_EQ(obj->hitEffectKind, kReactNone);
    for (int i = 0; i < 3; ++i) obj->run(0, 0);
    EXPECT_EQ(obj->action(), ACT_STAND);
    EXPECT_TRUE(obj->animCycleDone);

    obj->nStatusData[st_stunTime] = 50;
    obj->aiPath = {{0, 0}};
    obj->setAction(DIR_LEFT, 0, ACT_HURT);
    for (int i = 0; i < 4; ++i) obj->run(0, 0);
    EXPECT_EQ(obj->action(), ACT_STAND) << "a stunned object stands, route or not";
}

}  // namespace
