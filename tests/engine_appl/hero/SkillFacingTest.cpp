// A skill is cast the way the hero faces, through the flourish that leads into it and into the cast itself.

#include <gtest/gtest.h>

#include "ControlFixture.h"

namespace {

using namespace control_test;

struct Side {
    const char* name;
    int push;
    int8_t flip;
};

void PrintTo(const Side& side, std::ostream* out) {
    *out << side.name;
}

class SkillFacingTest : public testing::TestWithParam<Side>, public HeroWorld {
protected:
    /// The first skill of the first button: one of those that open with a flourish.
    static constexpr int kSkill = 0;
    /// Enough animations for the flourish's.
    static constexpr int kFigureAnimations = kAnimFlourish + 1;
    static constexpr int kTurnTicks = 4;
    static constexpr int kMostTicks = 200;

    SkillFacingTest() {
        figure.assign(kFigureAnimations, Shorts{kEmptyFrame, kEmptyFrame, kEmptyFrame, kEmptyFrame});
        display.nSkillData = skillTable({{20, 3}});
        hero().nSkillSlot = {kSkill, -1, -1, -1, -1, -1};
        hero().skillSlots[kSkill] = {.level = 1, .cooldown = 3, .skillId = kSkill, .cooldownCounter = 3};
        hero().uiFlags = kHudSkill1 | kHudJoystick;
        world.getSetStatus(STATUS_MAP_ID, 10, true);
    }
};

TEST_P(SkillFacingTest, TheCastKeepsTheSideTheHeroFaces) {
    const Side side = GetParam();
    // A walk turns the hero, and he stops before he casts.
    holdStick({side.push, 0});
    for (int step = 0; step < kTurnTicks; ++step) tick(kStick + Point{side.push, 0});
    hero().dirKey = KEY_NONE;
    tick();
    ASSERT_EQ(hero().flip, side.flip);

    hero().rageGauge.setResourceQuantity(100);
    hero().actKey = KEY_SKILL1;
    hero().doKey(KEY_NONE, false, kOnTheField);
    ASSERT_EQ(hero().action(), ACT_ULTIMATE_CLASS0);
    bool reachedCast = false;
    for (int step = 0; step < kMostTicks && hero().action() != ACT_STAND; ++step) {
        if (hero().action() == ACT_ULTIMATE) {
            reachedCast = true;
            EXPECT_EQ(hero().flip, side.flip) << "tick " << step;
        }
        tick();
    }
    EXPECT_TRUE(reachedCast);
    EXPECT_EQ(hero().action(), ACT_STAND);
    EXPECT_EQ(hero().flip, side.flip);
}

INSTANTIATE_TEST_SUITE_P(Hero, SkillFacingTest, testing::Values(Side{"Left", -100, 0}, Side{"Right", 100, 1}),
                         [](const testing::TestParamInfo<Side>& info) { return info.param.name; });

}  // namespace
