/*
 * Checks what XObj::setAction writes into an object when it enters a state: animation, first
 * frame, mirroring, combo and hit bookkeeping. Each test prepares an actor from the fixture with
 * values that the call should change or keep, makes the call and reads the fields back.
 * Preparation has to come first, because setAction reads some of these fields, such as the move
 * type and the kind of hit, to choose its result.
 */
#include <gtest/gtest.h>

#include "ActorFixture.h"

namespace {

using actors_test::ActorTest;

class ActionTable : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // Forty animations of three frames each cover the highest animation number expected below,
        // 21. The figure must be set before an actor is made, since actor() binds the template.
        useFigure({std::vector<std::vector<int16_t>>(40, {1, 2, 3})});
    }
};

TEST_F(ActionTable, PicksTheAnimationAndTheFirstFrameOfEachState) {
    struct Case {
        const char* name;
        int dir;
        int face;
        int state;
        bool faceIsAnim;
        int anim;
        int frame;  ///< -1: the frame it had, 7.
    };
    // A cast has one animation for each side, 20 facing left and 21 facing right. States that have
    // no row, 120 and -3, still give an animation, 1 facing right and 0 facing left, and start at
    // frame 0.
    const Case cases[] = {
        {"stand keeps the frame", DIR_RIGHT, 9, ACT_STAND, false, 0, -1},
        {"stand with its own animation", DIR_RIGHT, 9, ACT_STAND, true, 9, 0},
        {"walk", DIR_RIGHT, 0, ACT_MOVE, false, 1, -1},
        {"an enemy's attack", DIR_RIGHT, 0, ACT_ATTACK, false, 8, 0},
        {"an enemy's death", DIR_LEFT, 0, ACT_DEAD, false, 7, 0},
        {"a cast, mirrored pair", DIR_RIGHT, 0, ACT_CAST, false, 21, 0},
        {"a cast facing left", DIR_LEFT, 0, ACT_CAST, false, 20, 0},
        {"hurt", DIR_LEFT, 0, ACT_HURT, false, 2, 0},
        {"landing", DIR_LEFT, 0, ACT_LANDING, false, 5, 11},
        {"getting up", DIR_LEFT, 0, ACT_GET_UP, false, 5, 13},
        {"death payout", DIR_LEFT, 0, ACT_DEATH_PAYOUT, false, 7, 8},
        {"a state without a row, facing right", DIR_RIGHT, 0, 120, false, 1, 0},
        {"a negative state", DIR_LEFT, 0, -3, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto obj = actor();
        // No row starts at frame 7, so finding it afterwards means that the frame was kept.
        obj->nByteData[bd_frame] = 7;
        obj->nByteData[bd_combo] = 2;
        obj->setAction(c.dir, c.face, c.state, c.faceIsAnim);
        EXPECT_EQ(obj->nByteData[bd_anim], c.anim) << c.name;
        EXPECT_EQ(obj->nByteData[bd_frame], c.frame < 0 ? 7 : c.frame) << c.name;
        EXPECT_EQ(obj->action(), static_cast<int8_t>(c.state)) << c.name;
        EXPECT_EQ(obj->nByteData[bd_moveDir], c.dir) << c.name;
        EXPECT_EQ(obj->nByteData[bd_face], c.face) << c.name;
    }
}

TEST_F(ActionTable, MirrorsBySidewaysDirectionsOnly) {
    struct Case {
        int flipBefore;
        int dir;
        bool faceIsAnim;
        int moveType;
        int flip;
    };
    // Rightward directions, diagonals included, set the flip and leftward ones clear it, each
    // starting from the opposite value. Up and down keep it, unless the face is used as the
    // animation, which clears it. A rooted object ends up flipped even when it is told to face
    // left.
    const Case cases[] = {
        {0, DIR_RIGHT, false, 0, 1}, {0, DIR_DOWN_RIGHT, false, 0, 1},     {0, DIR_UP_RIGHT, false, 0, 1},
        {1, DIR_LEFT, false, 0, 0},  {1, DIR_UP_LEFT, false, 0, 0},        {1, DIR_DOWN_LEFT, false, 0, 0},
        {1, DIR_UP, false, 0, 1},    {1, DIR_DOWN, false, 0, 1},           {1, DIR_DOWN, true, 0, 0},
        {0, 9, false, 0, 0},         {0, DIR_LEFT, false, kMoveRooted, 1},
    };
    for (const Case& c : cases) {
        auto obj = actor();
        obj->flip = c.flipBefore;
        obj->nByteData[bd_moveType] = static_cast<int8_t>(c.moveType);
        obj->setAction(c.dir, 0, ACT_MOVE, c.faceIsAnim);
        EXPECT_EQ(obj->flip, c.flip) << c.dir << " " << c.faceIsAnim << " " << c.moveType;
    }
}

TEST_F(ActionTable, EndsTheComboOnlyInTheRowsThatSaySo) {
    // The first element is written as a pair because the type of the list is deduced from it; the
    // others convert to it.
    for (const auto& [state, ends] : {std::pair{0, true}, {4, true}, {1, false}, {150, true}}) {
        auto obj = actor();
        obj->nByteData[bd_combo] = 3;
        obj->setAction(DIR_LEFT, 0, state);
        EXPECT_EQ(obj->nByteData[bd_combo], ends ? 0 : 3) << state;
    }
}

TEST_F(ActionTable, HidesAnObjectWithoutFigureAndLeavesItsCombo) {
    auto obj = actor();
    obj->animTable = nullptr;
    obj->nByteData[bd_combo] = 3;
    obj->setAction(DIR_LEFT, 0, ACT_STAND);
    EXPECT_EQ(obj->nByteData[bd_anim], kAnimHidden);
    EXPECT_EQ(obj->nByteData[bd_combo], 3);
}

TEST_F(ActionTable, ClearsTheHitBookkeepingOfAnExtendedObjectOnly) {
    auto extended = actor();
    extended->nByteData[bd_lastHitBy] = 1;
    extended->hitOncePerAction = true;
    extended->keyFrameFactor = 3;
    extended->setAction(DIR_LEFT, 0, ACT_HURT);
    EXPECT_EQ(extended->nByteData[bd_lastHitBy], -1);
    EXPECT_FALSE(extended->hitOncePerAction);
    EXPECT_EQ(extended->keyFrameFactor, 1);

    // A simple object has nothing past its fourteen bytes: no state may write there.
    auto simple = actor({3, 2}, false);
    // The 4 is a marker: a write of any other value past the simple part shows up in the last
    // loop.
    for (int i = kSimpleByteCount; i < kByteCount; ++i) simple->nByteData[i] = 4;
    for (const int state :
         {0, ACT_HURT + 0, ACT_SKILL + 0, ACT_SUMMON + 0, NPC_STRONGHURT + 0, ACT_DEAD + 0, 120}) {
        simple->setAction(DIR_RIGHT, 0, state);
    }
    for (int i = kSimpleByteCount; i < kByteCount; ++i) EXPECT_EQ(simple->nByteData[i], 4) << i;
}

TEST_F(ActionTable, ThrownHurtAndStrongHurtHold) {
    auto thrown = actor();
    // The kind of hit must be set before the hurt state is entered, as it decides which animation
    // the state gets.
    thrown->hitEffectKind = kReactBlowAway;
    thrown->setAction(DIR_LEFT, 0, ACT_HURT);
    EXPECT_EQ(thrown->nByteData[bd_anim], kAnimKnockedBack);

    auto held = actor();
    held->strongHurtHold = 50;
    held->strongHurtOn = true;
    held->setAction(DIR_LEFT, 0, NPC_STRONGHURT);
    EXPECT_EQ(held->nByteData[bd_anim], kAnimHurt);
    EXPECT_EQ(held->strongHurtHold, 36) << "a preset hold is cut";
    held->setAction(DIR_LEFT, 0, ACT_DEAD);
    EXPECT_FALSE(held->strongHurtOn);
}

}  // namespace
