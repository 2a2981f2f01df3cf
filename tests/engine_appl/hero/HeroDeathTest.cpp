/*
 * Knocks a hero down in a world owned by the display, then checks the ways back up: the two revive
 * methods, the free revive that some maps give, and the offer to be taken to town. The fixture
 * hands its world to the display during setup, so the tests reach it through game() and hero() and
 * not through the world member. Saves go to a temporary folder, whose contents show which revive
 * wrote the slot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "HeroFixture.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/world/GameStatus.h"

namespace hero_test {
namespace {

namespace fs = std::filesystem;

/// A hero of a world that the display owns, as in a game, so that revives save into a folder of their own.
class HeroDeath : public HeroFixture {
protected:
    // The hero and pet are made before the move, because newHero works on the world member and
    // that pointer is empty afterwards. The process id in the folder name keeps test runs going on
    // at the same time apart.
    void SetUp() override {
        HeroFixture::SetUp();
        folder = fs::temp_directory_path() / ("hero-death-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        platform::setWritableFolder(folder.string());
        newHero(0);
        world->pet = std::make_unique<XPet>(world.get());
        display->game = std::move(world);
    }
    // The base class destroys the display, and the game it owns, before the folder is removed.
    void TearDown() override {
        HeroFixture::TearDown();
        fs::remove_all(folder);
    }

    Games& game() { return *display->game; }
    XPlayer& hero() { return *game().player; }

    /// Knocks the hero down with every ailment a fight can leave.
    void fell() {
        XPlayer& h = hero();
        h.nIntData[id_hp] = 0;
        h.nShortData[sd_mp] = 0;
        h.enter(ACT_DEAD);
        for (int timer = st_hasteTime; timer <= st_dotTime; ++timer)
            h.nStatusData[static_cast<size_t>(timer)] = 40;
        // Frame time and speed are pushed off their base values (+3 and -2), so a revive that
        // forgot to restore them would be noticed.
        h.nByteData[bd_frameTime] = static_cast<int8_t>(h.nByteData[bd_baseFrameTime] + 3);
        h.nByteData[bd_speed] = static_cast<int8_t>(h.nByteData[bd_baseSpeed] - 2);
        h.nByteData[bd_hitFxFrames] = 6;
        h.hitNumbers.push_back({.value = 12, .framesLeft = 8});
        // These four fields stand for the buffs whose survival separates the two revives.
        h.reservedFlag1 = h.reservedFlag2 = true;
        h.reservedByte1 = 3;
        h.reservedShort = 90;
        game().cameraLocked = true;
        display->scriptScreenFlag = true;
    }

    fs::path folder;
};

TEST_F(HeroDeath, BothRevivesStandTheHeroUpWholeAndOnlyThePaidOneSavesTheSlot) {
    struct Case {
        const char* what;
        // A member pointer lets one body of checks run against both revives.
        void (XPlayer::*revive)();
        bool slotSaved;
        bool buffsKept;
    };
    const Case cases[] = {{"revived on the spot", &XPlayer::restart, true, true},
                          {"revived for nothing", &XPlayer::restartWithoutMoney, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case. Otherwise the slot file saved by the first revive
        // would still be there when the second is expected to write none.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fell();
        (hero().*c.revive)();

        XPlayer& h = hero();
        EXPECT_EQ(h.action(), ACT_STAND);
        EXPECT_EQ(h.hp(), h.maxHp());
        EXPECT_GT(h.hp(), 0);
        EXPECT_EQ(h.nShortData[sd_mp], h.nShortData[sd_maxMp]);
        EXPECT_EQ(h.hurtImmuneTime, 200);
        for (int timer = st_hasteTime; timer <= st_dotTime; ++timer)
            EXPECT_EQ(h.nStatusData[timer], 0) << timer;
        EXPECT_EQ(h.nByteData[bd_frameTime], h.nByteData[bd_baseFrameTime]);
        EXPECT_EQ(h.nByteData[bd_speed], h.nByteData[bd_baseSpeed]);
        EXPECT_EQ(h.nByteData[bd_hitFxFrames], 0);
        EXPECT_TRUE(h.hitNumbers.empty());
        EXPECT_FALSE(game().cameraLocked);
        EXPECT_FALSE(display->scriptScreenFlag);
        EXPECT_EQ(h.reservedFlag1 && h.reservedFlag2 && h.reservedByte1 == 3 && h.reservedShort == 90,
                  c.buffsKept);

        EXPECT_TRUE(fs::exists(folder / "gameSet"));
        // File names count from 1, so save slot 0 is written as gameSave1. The settings file
        // gameSet is expected after either revive.
        EXPECT_EQ(fs::exists(folder / ("gameSave" + std::to_string(game().saveSlot + 1))), c.slotSaved);
    }
}

TEST_F(HeroDeath, AFallOpensTheDeathScreenExceptOnTheTwoMapsThatReviveForFree) {
    // 116 and 119 are the direct neighbours of the two free maps and catch a range that is one too
    // wide.
    for (const int map : {0, 4, 116, 117, 118, 119}) {
        SCOPED_TRACE(map);
        game().mapId = static_cast<int16_t>(map);
        // Status and screen are put back on every pass, or a death screen from the previous map
        // would be mistaken for this one's.
        game().setGameStatus(GAME_STATUS_PLAY);
        game().screenMemory.nDrawClass = SCREEN_NONE;
        fell();
        hero().destory();
        const bool free = map == 117 || map == 118;
        EXPECT_EQ(game().gameStatus(), free ? GAME_STATUS_PLAY : GAME_STATUS_UI_DEATH);
        EXPECT_EQ(game().screenMemory.nDrawClass, free ? SCREEN_NONE : SCREEN_DEATH);
        // On a free map destory itself restores full HP. Elsewhere the hero must stay down until a
        // choice is made on the panel.
        EXPECT_EQ(hero().hp() == hero().maxHp(), free);
        if (!free) {
            EXPECT_EQ(display->returnGameStatus, GAME_STATUS_PLAY);
            EXPECT_EQ(game().screenMemory.nUILayer, 1) << "the revive panel";
        }
    }
}

TEST_F(HeroDeath, GivingUpAsksToBeTakenToTown) {
    hero().dead();
    // The test stops here if no box opened, before its fields are read.
    ASSERT_TRUE(Dialog::isOpen());
    const Dialog& box = Dialog::getInstance();
    EXPECT_EQ(box.dialogId, DLG_DEATH_TO_TOWN);
    EXPECT_EQ(box.lastDialogText, "你已经死亡，将自动传送至城镇");
    EXPECT_EQ(box.style, DIALOG_STYLE_CENTRED);
}

}  // namespace
}  // namespace hero_test
