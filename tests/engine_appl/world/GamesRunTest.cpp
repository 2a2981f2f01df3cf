/*
 * Runs frames of a Games world and checks where each status leads, how messages move, and that a
 * game can be left and started again. BareWorld has no map or hero and is driven by setting a
 * status by hand. WorldGame loads the game's own content, with the display owning the world, and
 * reaches play through startGame, which runs frames until the map's scripts are done. Both advance
 * through run, which answers true while noWorld is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/Games.h"
#include "platform/scene/Node.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

constexpr int kHeight = 480;

/// A world without a game or a map, beside a display of its own.
struct BareWorld {
    BareWorld() {
        display.decWidth = 800;
        display.decHeight = kHeight;
        // run advances nothing while noWorld is set, so it is cleared here although no map is
        // loaded.
        world.noWorld = false;
    }

    Vekdisp display;
    Games world{1};
};

TEST(GamesRun, EachStatusLeadsWhereItShould) {
    struct Case {
        const char* name;
        int status;
        int next;
        bool finishes;  ///< The frame ends with the common work, which moves the floating messages.
    };
    const Case cases[] = {
        {"entered", GAME_STATUS_MAP_ENTERED, GAME_STATUS_MAP_SCRIPT, true},
        {"map script", GAME_STATUS_MAP_SCRIPT, GAME_STATUS_SCRIPT, true},
        {"halted", GAME_STATUS_HALTED, GAME_STATUS_HALTED, false},
        {"unused", 14, 14, true},
        {"hero menu without a hero", GAME_STATUS_UI_TALENT, GAME_STATUS_PLAY, true},
    };
    for (const Case& c : cases) {
        BareWorld bare;
        Games& world = bare.world;
        world.setGameStatus(c.status);
        world.addWord("青石镇");
        // The message is a witness of the common work: it rises by 2 when the frame gets that far
        // and stays where it was for the halted status, although that frame is counted too.
        const int y = world.messages.front().y;
        EXPECT_FALSE(world.run(0, 0)) << c.name;
        EXPECT_EQ(world.gameStatus(), c.next) << c.name;
        EXPECT_EQ(world.frameCount(), 1) << c.name;
        EXPECT_EQ(world.messages.front().y, c.finishes ? y - 2 : y) << c.name;
        EXPECT_EQ(world.screenMemory.nDrawClass, SCREEN_NONE) << c.name;
    }
}

TEST(GamesRun, TheMapScriptWaitsOnTheStackAndPlayFollowsIt) {
    BareWorld bare;
    Games& world = bare.world;
    world.setGameStatus(GAME_STATUS_MAP_SCRIPT);
    world.run(0, 0);
    ASSERT_EQ(world.eventStack.size(), 1u);
    EXPECT_EQ(world.eventStack.back()->scriptId, 1);
    EXPECT_EQ(world.eventStack.back()->eventKind, EVENT_MAP_START);
    EXPECT_EQ(world.eventStack.back()->condition, kObjectStateMissing) << "the map has no states";
    // The status to take up after the script is kept in the display, not in the world.
    EXPECT_EQ(bare.display.returnGameStatus, GAME_STATUS_PLAY);
}

TEST(GamesRun, NeitherAMissingGameNorAnOpenDialogueAdvancesTheWorld) {
    BareWorld bare;
    Games& world = bare.world;
    world.setGameStatus(GAME_STATUS_MAP_ENTERED);
    world.noWorld = true;
    // Without a game run answers true, and with an open dialogue false; in both cases the frame
    // count and the status stay as they were.
    EXPECT_TRUE(world.run(0, 0));
    EXPECT_EQ(world.frameCount(), 0);
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_MAP_ENTERED);

    world.noWorld = false;
    Dialog::getInstance().alert("你好", DIALOG_STYLE_BOX);
    EXPECT_FALSE(world.run(0, 0));
    EXPECT_EQ(world.frameCount(), 0);
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_MAP_ENTERED);
}

TEST(GamesRun, OnlyScreenStatusesNameAScreen) {
    EXPECT_EQ(screenOfStatus(GAME_STATUS_UI_STATUS), SCREEN_STATUS);
    EXPECT_EQ(screenOfStatus(GAME_STATUS_UI_SHOPPING), SCREEN_SHOPPING);
    EXPECT_EQ(screenOfStatus(GAME_STATUS_UI_DEATH), SCREEN_DEATH);
    for (const int status :
         {int{GAME_STATUS_PLAY}, int{GAME_STATUS_SCRIPT}, int{GAME_STATUS_QTE}, 14, 43, -1, 255})
        EXPECT_EQ(screenOfStatus(status), SCREEN_NONE) << status;
}

TEST(GamesWords, MessagesRiseTwoPixelsAFrameUntilTheyFade) {
    BareWorld bare;
    Games& world = bare.world;
    // Status 14 leads to no other and still ends with the common work, so the messages move while
    // the status stays put.
    world.setGameStatus(14);
    world.addWord("青石镇");
    world.addWord("青石镇");
    world.addWord("竹林");
    ASSERT_EQ(world.messages.size(), 2u) << "a repeat of the last is not added";
    EXPECT_EQ(world.messages[0].y, kHeight - 30);
    EXPECT_EQ(world.messages[1].y, kHeight - 30 + bare.display.fontSize);

    int frames = 0;
    // Looks at the front message by its text, since the next message moves to the front once the
    // first is gone.
    const auto nameShown = [&world] {
        return !world.messages.empty() && world.messages.front().text == "青石镇";
    };
    while (nameShown() && frames < 100) {
        const int y = world.messages.front().y;
        world.run(0, 0);
        ++frames;
        if (nameShown()) {
            EXPECT_EQ(world.messages.front().y, y - 2);
        }
    }
    // From 30 above the bottom to 80 above it, two pixels a frame, and one frame to go.
    EXPECT_EQ(frames, 26);
}

/// A world on the game's own content, owned by its display as in the game.
class WorldGame : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The order matters: the folder is set before the index is read from it, the index gives
        // the map count, and the world must exist before its object map is loaded into it.
        platform::setAssetFolder(PAPERBLADE_ASSETS);
        display = std::make_unique<Vekdisp>();
        ASSERT_TRUE(display->loadIndex()) << display->packError;
        display->decWidth = 800;
        display->decHeight = kHeight;
        display->game = makeWorld(display->mapCount());
        ASSERT_TRUE(display->resLoadObjMap(*display->game)) << display->packError;
        display->state = STATE_GAME;
    }

    void TearDown() override {
        // The display owns the world, so both are released while what SceneTest set up still
        // stands.
        display.reset();
        SceneTest::TearDown();
    }

    Games& world() { return *display->game; }

    /// Starts a game and runs it until the map's scripts have let it into play.
    void startGame() {
        // A failed ASSERT in a helper returns only from the helper, so callers wrap this one in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(world().newGame());
        for (int frame = 0; frame < 200 && world().gameStatus() != GAME_STATUS_PLAY; ++frame)
            world().run(0, 0);
        ASSERT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
    }

    /// What a game shows of itself once it is in play.
    struct Start {
        int map = 0;
        Point hero;
        int hp = 0;
        size_t npcs = 0;
        size_t buildings = 0;
        size_t drawn = 0;
        int gold = 0;
        size_t sceneNodes = 0;

        bool operator==(const Start&) const = default;
    };
    Start start() {
        Games& game = world();
        // Retired objects are freed first so that they do not add to the count of live nodes.
        game.freeRetired();
        return {game.mapId,
                game.player->position(),
                game.player->hp(),
                game.npcs.size(),
                game.buildings.size(),
                game.drawList.size(),
                game.nMoney,
                static_cast<size_t>(platform::Node::liveCount())};
    }

    std::unique_ptr<Vekdisp> display;
};

TEST_F(WorldGame, ANewGameEntersTheTownAndSettlesIntoPlay) {
    ASSERT_TRUE(world().newGame());
    EXPECT_EQ(world().mapId, kTownMapId);
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_ENTER_NEW_MAP);
    ASSERT_NE(world().player, nullptr);
    ASSERT_NE(world().bufferMap, nullptr);
    ASSERT_NE(world().findRound, nullptr);
    // startGame calls newGame again, so here a game is started over one that has just been
    // entered.
    ASSERT_NO_FATAL_FAILURE(startGame());
    EXPECT_FALSE(world().drawList.empty()) << "the hero at least is on screen";
}

TEST_F(WorldGame, EveryWayBackToTheTitleLeavesNothingAndASecondGameStartsLikeTheFirst) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    const Start first = start();
    // Walking right and adding gold makes this game differ from a fresh one, so a state carried
    // over can show in the second start.
    for (int frame = 0; frame < 30; ++frame) world().run(KEY_RIGHT, 0);
    world().nMoney = first.gold + 10;

    display->returnToTitle();
    Games& game = world();
    EXPECT_EQ(display->state, STATE_MENU);
    EXPECT_TRUE(game.noWorld);
    EXPECT_EQ(game.mapId, -1);
    EXPECT_EQ(game.player, nullptr);
    EXPECT_EQ(game.pet, nullptr);
    EXPECT_TRUE(game.npcs.empty());
    EXPECT_TRUE(game.buildings.empty());
    EXPECT_TRUE(game.drawList.empty());
    EXPECT_TRUE(game.eventStack.empty());
    EXPECT_EQ(game.bufferMap, nullptr);
    EXPECT_EQ(game.findRound, nullptr);
    EXPECT_TRUE(game.layerGrid.empty());
    EXPECT_TRUE(game.tileAttrs.empty()) << "the next game's first map does not inherit this one's tiles";
    EXPECT_TRUE(game.scripts.empty());
    EXPECT_TRUE(game.uiScreens.empty());
    EXPECT_EQ(game.screenMemory.nDrawClass, SCREEN_NONE);
    EXPECT_TRUE(game.run(0, 0)) << "nothing runs until the next game";
    game.freeRetired();

    // returnToTitle has left the display in STATE_MENU, so the game state is put back by hand
    // before the next start.
    display->state = STATE_GAME;
    ASSERT_NO_FATAL_FAILURE(startGame());
    Start second = start();
    EXPECT_EQ(second.gold, first.gold + 10) << "the purse belongs to the settings, not to the game";
    // Gold has been checked by itself. Levelling it lets one comparison cover the other fields,
    // the number of live scene nodes among them, so a node left behind by the first game would
    // show.
    second.gold = first.gold;
    EXPECT_EQ(second, first);
}

TEST_F(WorldGame, TheClockRunsOnlyInPlayWithAHero) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    struct Case {
        const char* name;
        DisplayState state;
        int status;
        bool hero;
        bool counts;
    };
    const Case cases[] = {
        {"in play", STATE_GAME, GAME_STATUS_PLAY, true, true},
        {"paused", STATE_PAUSE, GAME_STATUS_PLAY, true, false},
        {"script", STATE_GAME, GAME_STATUS_SCRIPT, true, false},
        {"no hero", STATE_GAME, GAME_STATUS_PLAY, false, false},
    };
    for (const Case& c : cases) {
        Games& game = world();
        display->state = c.state;
        game.setGameStatus(c.status);
        // Takes the hero out of the world for the case without one and puts it back at the end of
        // the pass; in the other cases this pointer is null.
        std::unique_ptr<XPlayer> hero = c.hero ? nullptr : std::move(game.player);
        game.stageClearTime = 1;
        game.run20TimesEverySecond();
        // One call stands for a twentieth of a second, so a running clock goes from 1 to 1.05.
        EXPECT_FLOAT_EQ(game.stageClearTime, c.counts ? 1.05f : 1.0f) << c.name;
        if (hero) game.player = std::move(hero);
    }
}

TEST_F(WorldGame, PotionsAreDrunkOnlyFromTheirOwnRowsAndOnlyWhenTheyWork) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    XPlayer& hero = *world().player;
    constexpr int kPotionRow = 0;
    constexpr int kGemRow = 4;
    // Both rows hold stock and the hero lacks health and mana, so the frame has cause to look for
    // either potion. The potion row must shrink from 2 to 1 while the gems stay at 3.
    hero.goodsItems[kPotionRow].it_count = 2;
    hero.goodsItems[kGemRow].it_count = 3;
    hero.nIntData[id_hp] = 1;
    hero.nShortData[sd_maxMp] = 100;
    hero.nShortData[sd_mp] = 0;
    world().run(0, 0);
    EXPECT_EQ(hero.goodsItems[kPotionRow].it_count, 1);
    EXPECT_GT(hero.hp(), 1);
    EXPECT_EQ(hero.goodsItems[kGemRow].it_count, 3) << "a gem is no mana potion";

    // The cooldown keeps the next potion in the bag.
    hero.nIntData[id_hp] = 1;
    // Health is back at 1, so there is again a reason to drink. It must still be 1 after the
    // frame, which shows that no potion took effect.
    world().run(0, 0);
    EXPECT_EQ(hero.goodsItems[kPotionRow].it_count, 1);
    EXPECT_EQ(hero.hp(), 1);
}

}  // namespace
