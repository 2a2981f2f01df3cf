#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine_appl/hero/SkillTimers.h"
#include "engine_base/SceneTags.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/system/Director.h"
#include "support/SceneTest.h"

namespace {

using namespace control_test;

constexpr float kFrame = 0.5f;  ///< seconds a test frame lasts

/// Skills 8 and 9 of cost 10 on the first two buttons, with a cooldown each; the world runs half-second
/// frames.
class SkillTimersTest : public test_support::SceneTest, public HeroWorld {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ui = platform::make<platform::Node>();
        scene->addChild(ui, 0, TAG_UI);
        platform::director().setFrameInterval(kFrame);
        display.nSkillData = skillTable({{}, {}, {}, {}, {}, {}, {}, {}, {10, 2}, {10, 0}});
        world.getSetStatus(STATUS_MAP_ID, 10, true);
        hero().uiFlags = kHudSkill1 | kHudSkill2;
        hero().rageGauge.setResourceQuantity(100);
        equip(0, 8, 2);
        equip(1, 9, 0);
    }

    void equip(int button, int skillId, int8_t cooldown) {
        hero().nSkillSlot[static_cast<size_t>(button)] = static_cast<int8_t>(skillId);
        hero().skillSlots[static_cast<size_t>(skillId)] = {.level = 1,
                                                           .cooldown = cooldown,
                                                           .skillId = static_cast<int8_t>(skillId),
                                                           .cooldownCounter = cooldown};
    }

    /// Casts the skill of a button from standing.
    void cast(int key) {
        hero().enter(ACT_STAND);
        hero().actKey = key;
        hero().doKey(KEY_NONE, false, kOnTheField);
    }

    /// Frames until the skill is ready, up to a limit.
    int framesUntilReady(int skillId, int limit = 20) {
        for (int frame = 0; frame < limit; ++frame) {
            if (hero().skillSlots[static_cast<size_t>(skillId)].ready()) return frame;
            platform::director().runFrame();
        }
        return limit;
    }

    int cooldownNodes() const {
        int count = 0;
        for (const auto& child : ui->children()) count += child->tag() == TAG_UI_COOLDOWNS;
        return count;
    }

    platform::Ref<platform::Node> ui;
};

TEST_F(SkillTimersTest, EachEquippedSkillGetsOneTimerForTheLifeOfTheHero) {
    hero().loadSkillProgressTimer();
    EXPECT_EQ(cooldownNodes(), 2);
    platform::Node* first = ui->children()[0].get();
    const auto* sweep = dynamic_cast<const platform::ProgressTimer*>(first);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->percentage(), 0);

    // Swapping the buttons, or loading again, builds nothing new.
    hero().nSkillSlot[0] = 9;
    hero().nSkillSlot[1] = 8;
    hero().loadSkillProgressTimer();
    EXPECT_EQ(cooldownNodes(), 2);
    EXPECT_EQ(ui->children()[0].get(), first);
}

TEST_F(SkillTimersTest, ACooldownLastsItsSecondsAndEndsWithTheSweep) {
    cast(KEY_SKILL1);
    ASSERT_EQ(hero().skillSlots[8].cooldownCounter, 0);
    EXPECT_EQ(hero().rageGauge.getResourceQuantity(), 90);
    // Two seconds are four frames; the callback may come with the frame after.
    const int frames = framesUntilReady(8);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 5);

    // While it cools down the button casts nothing.
    cast(KEY_SKILL1);
    EXPECT_EQ(hero().rageGauge.getResourceQuantity(), 80);
    cast(KEY_SKILL1);
    EXPECT_EQ(hero().rageGauge.getResourceQuantity(), 80);
}

TEST_F(SkillTimersTest, ACooldownOfNoSecondsIsOverWithTheNextFrame) {
    cast(KEY_SKILL2);
    ASSERT_EQ(hero().rageGauge.getResourceQuantity(), 90);
    EXPECT_LE(framesUntilReady(9), 1);
}

TEST_F(SkillTimersTest, ASkillMovedToAnotherButtonWhileCoolingStillBecomesReady) {
    cast(KEY_SKILL1);
    ASSERT_EQ(hero().skillSlots[8].cooldownCounter, 0);
    // The skill leaves the button that started the sweep, which is left empty.
    hero().holdSkill(1, 8);
    ASSERT_EQ(hero().nSkillSlot[0], kNoSkill);
    EXPECT_EQ(cooldownNodes(), 2);
    EXPECT_LE(framesUntilReady(8), 5);
    EXPECT_TRUE(hero().skillSlots[9].ready());
}

TEST_F(SkillTimersTest, APausedCooldownWaitsAndAHiddenOneStillRuns) {
    cast(KEY_SKILL1);
    hero().pauseSkillProgressTimer();
    EXPECT_EQ(framesUntilReady(8, 10), 10);
    hero().resumeSkillProgressTimer();

    hero().hideSkillProgressTimer();
    for (const auto& child : ui->children()) EXPECT_FALSE(child->isVisible());
    EXPECT_LE(framesUntilReady(8), 5);
    hero().showSkillProgressTimer();
    for (const auto& child : ui->children()) EXPECT_TRUE(child->isVisible());
}

TEST_F(SkillTimersTest, TheTimersLeaveTheSceneWithTheHero) {
    hero().loadSkillProgressTimer();
    cast(KEY_SKILL1);
    ASSERT_EQ(cooldownNodes(), 2);
    world.player.reset();
    EXPECT_EQ(cooldownNodes(), 0);
    platform::director().runFrame();  // no callback reaches the hero that has gone
}

}  // namespace
