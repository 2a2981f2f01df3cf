/*
 * Loads, plays, stops and frees named sound effects through one shared player and checks the slot
 * and play id each name gets, then the music and effect volumes. TearDown frees the player, since
 * each test counts on finding the slots empty.
 */
#include "engine_base/BaseMusic.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"

namespace {

std::string effectName(int i) {
    return std::to_string(i) + ".ogg";
}

class BaseMusicTest : public ::testing::Test {
protected:
    void TearDown() override { BaseMusic::Free(); }

    BaseMusic& music = *BaseMusic::Instance();
};

TEST_F(BaseMusicTest, AReloadKeepsOneSlotAndMovesToTheFirstFree) {
    music.SoundLoad("a.ogg");
    music.SoundLoad("b.ogg");
    music.SoundLoad("a.ogg");
    EXPECT_EQ(music.slotOf("a.ogg"), 0);
    EXPECT_EQ(music.slotOf("b.ogg"), 1);

    // c.ogg takes slot 0, which a.ogg left; with that filled, the reloaded b.ogg is found in slot
    // 1 again.
    music.SoundFree("a.ogg");
    music.SoundLoad("c.ogg");
    music.SoundLoad("b.ogg");
    EXPECT_EQ(music.slotOf("c.ogg"), 0);
    EXPECT_EQ(music.slotOf("b.ogg"), 1);
    EXPECT_EQ(music.slotOf("a.ogg"), -1);
}

// Slots run from 0 to 91. With all of them taken a further load is dropped, and a freed slot, here
// 40, is the next to be used.
TEST_F(BaseMusicTest, HoldsNinetyTwoEffects) {
    for (int i = 0; i < BaseMusic::kEffectSlots; ++i) music.SoundLoad(effectName(i));
    music.SoundLoad("extra.ogg");
    EXPECT_FALSE(music.isSoundLoaded("extra.ogg"));
    EXPECT_EQ(music.slotOf(effectName(91)), 91);

    music.SoundFree(effectName(40));
    music.SoundLoad("extra.ogg");
    EXPECT_EQ(music.slotOf("extra.ogg"), 40);

    music.SoundFreeAll();
    for (int i = 0; i < BaseMusic::kEffectSlots; ++i) EXPECT_FALSE(music.isSoundLoaded(effectName(i))) << i;
    EXPECT_FALSE(music.isSoundLoaded("extra.ogg"));
}

TEST_F(BaseMusicTest, RemembersThePlayIdUntilStopped) {
    music.SoundLoad("hit.ogg");
    // -1 means no play id: a loaded effect has none until it is played.
    EXPECT_EQ(music.playIdOf("hit.ogg"), -1);
    music.SoundStop("hit.ogg");
    EXPECT_EQ(music.playIdOf("hit.ogg"), -1);

    music.SoundPlay("hit.ogg");
    EXPECT_GE(music.playIdOf("hit.ogg"), 0);
    music.SoundStop("hit.ogg");
    EXPECT_EQ(music.playIdOf("hit.ogg"), -1);

    // Playing a name that was not loaded does not load it.
    music.SoundPlay("unknown.ogg");
    EXPECT_FALSE(music.isSoundLoaded("unknown.ogg"));
}

TEST_F(BaseMusicTest, EmptyNamesDoNothing) {
    music.SoundLoad("");
    EXPECT_EQ(music.slotOf(""), -1);
    music.MusciLoad("town.ogg");
    // The empty name leaves town.ogg as the music to play.
    music.MusciLoad("");
    music.MusicPlay(true);
    EXPECT_EQ(platform::audio::currentMusic(), "town.ogg");
}

// Each change is a step of 0.1 cut off at the ends: 0.95 goes to 1.0, not 1.05.
TEST_F(BaseMusicTest, VolumesStayBetweenZeroAndOne) {
    struct Case {
        const char* name;
        float start;
        void (BaseMusic::*change)();
        float expected;
    };
    const Case cases[] = {
        {"up", 0.5f, &BaseMusic::MusicAddVolume, 0.6f},
        {"up to the top", 0.95f, &BaseMusic::MusicAddVolume, 1.0f},
        {"at the top", 1.0f, &BaseMusic::MusicAddVolume, 1.0f},
        {"down", 0.5f, &BaseMusic::MusicSubVolume, 0.4f},
        {"down to silence", 0.05f, &BaseMusic::MusicSubVolume, 0.0f},
        {"silent", 0.0f, &BaseMusic::MusicSubVolume, 0.0f},
    };
    for (const Case& c : cases) {
        music.MusicSetVolume(c.start);
        (music.*c.change)();
        EXPECT_FLOAT_EQ(platform::audio::musicVolume(), c.expected) << c.name;
    }

    music.MusicSetVolume(0.5f);
    // A value outside the range is ignored, not clamped, so 1.5 leaves 0.5 in place.
    for (const float outside : {1.5f, -0.1f}) {
        music.MusicSetVolume(outside);
        EXPECT_FLOAT_EQ(platform::audio::musicVolume(), 0.5f) << outside;
    }
    music.MusicSetVolume(0);
    EXPECT_EQ(platform::audio::musicVolume(), 0);

    music.SoundSetVolume(0.3f);
    music.SoundSetVolume(2);
    EXPECT_FLOAT_EQ(platform::audio::effectsVolume(), 0.3f);
    music.SoundAddVolume();
    EXPECT_FLOAT_EQ(platform::audio::effectsVolume(), 0.4f);
}

}  // namespace
