/*
 * Runs small scripts, assembled from text on the spot, in a world with the hero and one townsman,
 * and checks what they do to it. load makes the text the map's scripts, touch sets off the
 * townsman's script at once, and play steps the world until no run is left on eventStack. A run
 * that has to wait stays on that stack with its waitCode until its work is done. Rewards of skill
 * points serve as markers: their sum tells which words ran. freshWorld replaces the world between
 * cases but keeps the display, so what the display holds carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/PackBytes.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_appl/world/MapFixture.h"
#include "engine_base/Stream.h"
#include "packer/maps/ScriptAssembler.h"
#include "platform/system/Files.h"

namespace {

constexpr int kMap = 1;
/// The script of the object that the tests touch; script 0 is the map's own.
constexpr int kScript = 2;
// Used both for the object states of a map and for the number of script slots, so a test script
// must have an id from 0 to 7.
constexpr int kStates = 8;
/// Frames that any test script needs at most to finish.
constexpr int kEnoughFrames = 30;
// Scripts can name the townsman by this kind, as the command that places him does.
constexpr int kNpcKind = 5;

/// A town of 8 x 6 open cells with the hero, one townsman of kind 5 carrying script 2, and the map's view.
class ScriptTest : public testing::Test {
protected:
    // The folder carries the name of the running test, so tests run side by side do not share
    // files. Leftovers of an earlier run are removed first.
    ScriptTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-script-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setWritableFolder(folder.string());

        display.decWidth = 800;
        display.decHeight = 480;
        display.state = STATE_GAME;
        freshWorld();
    }
    ~ScriptTest() override { std::filesystem::remove_all(folder); }

    // References to the old world, its hero or its townsman are no longer valid after this call.
    void freshWorld() {
        display.game = makeWorld(3);
        Games& w = world();
        w.noWorld = false;
        w.setMap(
            map_fixture::plainMap({"........", "........", "........", "........", "........", "........"}));
        w.mapId = kMap;
        // The map's number is kept in two places, the field and a status, and both have to agree.
        w.getSetStatus(STATUS_MAP_ID, kMap, true);
        // Each object starts in state 1. Sections written with "when 1" answer it, and so do those
        // without a state.
        for (Bytes& states : w.mapObjStates) states.assign(kStates, 1);
        w.share = std::make_unique<GameShare>(w);
        w.gamesData = std::make_unique<GamesData>(&w);
        w.bufferMap = std::make_unique<BufferMap>(w);
        w.player = std::make_unique<XPlayer>(&w);
        hero().nByteData[bd_kind] = kHeroKind;
        auto npc = std::make_unique<XObj>(&w);
        npc->init(true);
        npc->animTable = &figure;
        npc->objClass = CLASS_TOWNSFOLK;
        npc->nByteData[bd_kind] = kNpcKind;
        // Ties the townsman to script 2, which is what a touch looks up.
        npc->nByteData[bd_eventId] = kScript;
        w.npcs.push_back(std::move(npc));
        w.setGameStatus(GAME_STATUS_PLAY);
        // Kept in the display, so it would otherwise still hold what the previous case left.
        display.returnGameStatus = GAME_STATUS_PLAY;
    }

    /// Runs the words as the townsman's touch; when they wait, plays frames to their end.
    void runFresh(const std::string& words) {
        // The words land in the touch section, but they may open further sections of their own,
        // such as the branches of a test.
        load("script 2\non touch\n" + words + "\n");
        touch();
        // A run that finished within the touch leaves the stack empty, and then no frame is played
        // at all.
        if (!world().eventStack.empty()) play();
    }

    Games& world() { return *display.game; }
    XPlayer& hero() { return *world().player; }
    XObj& townsman() { return *world().npcs.front(); }

    /// Makes the assembled scripts the map's.
    void load(const std::string& source) {
        const auto scripts = packer::assembleScripts({"test.script", "test", source}, symbols);
        Games& w = world();
        // All slots are emptied first, so no script of an earlier load survives, and an id without
        // a script has an empty list of words.
        w.scripts.assign(kStates, {});
        w.scriptTexts.assign(kStates, {});
        for (const auto& [id, script] : scripts) {
            w.scripts[static_cast<size_t>(id)] = script.words;
            w.scriptTexts[static_cast<size_t>(id)] = script.texts;
        }
    }

    /// The hero touches the townsman, whose script runs at once and waits on the stack if it must.
    bool touch() { return townsman().runTrigger(EVENT_TOUCH) != 0; }

    /// Plays frames until no run is left, and the frame after, which leaves the script status; or until a
    /// dialogue opens or the limit is reached.
    void play(int frames = kEnoughFrames) {
        for (int i = 0; i < frames && !Dialog::isOpen(); ++i) {
            // Read before the frame runs. The frame that empties the stack still finds a run here,
            // so the loop goes round once more and plays the closing frame.
            const bool last = world().eventStack.empty();
            world().run(KEY_NONE, 0);
            if (last) break;
        }
    }

    std::filesystem::path folder;
    packer::Symbols symbols;
    std::vector<Shorts> figure{Shorts{0}};
    Vekdisp display;
};

// ---- The run loop ----

TEST_F(ScriptTest, RunsOnlyTheWordsOfItsEventAndState) {
    // In state 3 the section without a state and the one for state 3 both answer, 1 + 10 = 11. An
    // extra 100 would mean a wrong state, an extra 1000 a wrong event.
    world().getSetNPCStatus(kMap, kScript, 3, true);
    load(R"(script 2
on touch
reward sub=1 value=1
on touch when 3
reward sub=1 value=10
on touch when 4
reward sub=1 value=100
on enter
reward sub=1 value=1000
)");
    EXPECT_TRUE(touch());
    EXPECT_EQ(hero().skillPoints, 11);
    EXPECT_TRUE(world().eventStack.empty());
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
}

TEST_F(ScriptTest, ATouchWithoutAnswerIsNotConsumedAndAMissingScriptEnds) {
    load("script 2\non enter\nreward sub=1 value=1\n");
    // The script answers only the entry to the map, so the touch reports that nothing took it and
    // stays free for other uses.
    EXPECT_FALSE(touch());
    EXPECT_FALSE(townsman().hasTrigger(EVENT_TOUCH));
    EXPECT_TRUE(townsman().hasTrigger(EVENT_ENTER_MAP));
    // Slot 5 has no words. The run pushed for it must end by itself, or the game would stay in the
    // script status.
    world().pushScript(5, EVENT_TOUCH, 1, nullptr);
    play();
    EXPECT_TRUE(world().eventStack.empty());
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
}

TEST_F(ScriptTest, ADeathHoldsTheWorldOnlyForAScriptThatAnswersIt) {
    struct Case {
        const char* name;
        std::string words;
        bool stacked;
    };
    // The townsman's state is 1.
    const Case cases[] = {
        {"death words", "on destroyed\nreward sub=1 value=1\n", true},
        {"death words of another state", "on destroyed when 4\nreward sub=1 value=1\n", false},
        {"no death words", "on touch\nreward sub=1 value=1\n", false},
    };
    // The same world serves all three cases, so the points are set back by hand. A death with an
    // answer puts its run on the stack instead of running it at once as a touch does, which is why
    // the reward arrives only with the next frame.
    for (const Case& c : cases) {
        load("script 2\n" + c.words);
        hero().skillPoints = 0;
        townsman().destory();
        EXPECT_EQ(!world().eventStack.empty(), c.stacked) << c.name;
        EXPECT_EQ(world().gameStatus() == GAME_STATUS_SCRIPT, c.stacked) << c.name;
        // The step that ends the run gives the world back.
        world().run(KEY_NONE, 0);
        EXPECT_EQ(hero().skillPoints, c.stacked ? 1 : 0) << c.name;
        EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY) << c.name;
    }
}

TEST_F(ScriptTest, TestsBranchAndATestAtTheEndLeavesNothingWaiting) {
    struct Case {
        const char* name;
        std::string script;
        int skillPoints;
    };
    // Values for the tests to read. With storyValue at 2, a=3 leads to the else section and a=1 to
    // the then section.
    world().frameCountdown = 5;
    world().storyValue = 2;
    // A test ends the section it stands in: a reward written directly after it is not reached,
    // which gives 0 points, and the run goes on only in a branch. With no branch to go to, the run
    // has to end and leave the stack empty.
    const Case cases[] = {
        {"then", "system sub=0 b=3\non then\nreward sub=1 value=1\non else\nreward sub=1 value=2\n", 1},
        {"else", "system sub=7 b=2 a=3\non then\nreward sub=1 value=1\non else\nreward sub=1 value=2\n", 2},
        {"the first kind is over after a test", "system sub=0 b=3\nreward sub=1 value=4\n", 0},
        // A test inside a branch of its own kind is met once, not for ever.
        {"nested", "system sub=0 b=3\non then\nsystem sub=7 b=2 a=1\non then\nreward sub=1 value=3\n", 3},
        {"then without a stop", "system sub=2 a=1\non then\nreward sub=1 value=5\n", 5},
        {"last word", "system sub=0 b=3\n", 0},
    };
    for (const Case& c : cases) {
        hero().skillPoints = 0;
        // The script may end in a test or open branches, so the text is loaded as it stands,
        // without runFresh.
        load("script 2\non touch\n" + c.script);
        touch();
        play();
        EXPECT_EQ(hero().skillPoints, c.skillPoints) << c.name;
        EXPECT_TRUE(world().eventStack.empty()) << c.name;
        EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY) << c.name;
    }
}

/// A counter test only raises the latch, and the latch test takes the first branch while it is down. A
/// counter that is not below its mark opens the stage's exit once the exit's own counter, counter 1, has
/// reached it too.
TEST_F(ScriptTest, CounterTestsRaiseTheLatchThatTheLatchTestReadsAndClears) {
    struct Case {
        const char* test;
        int8_t counter;  ///< Counter 2, which the tests name.
        int8_t exitCounter;
        int skillPoints;  ///< 1 for the first branch, 2 for the other.
        bool exitOpen;
    };
    // Counter 2 holds 3. With b=0 and v=5 it is below the mark, so the latch rises and the else
    // section gives 2. With v=2 it is not below, so the latch stays down; the exit stays shut
    // while its own counter is 1 and opens at 2. Naming counter 40 raises nothing and opens
    // nothing.
    const Case cases[] = {
        {"system sub=6 a=2 b=1 v=3", 3, 0, 2, false}, {"system sub=6 a=2 b=1 v=4", 3, 0, 1, false},
        {"system sub=6 a=2 b=0 v=5", 3, 9, 2, false}, {"system sub=6 a=2 b=0 v=2", 3, 1, 1, false},
        {"system sub=6 a=2 b=0 v=2", 3, 2, 1, true},  {"system sub=6 a=40 b=1 v=-15", 3, 0, 1, false},
    };
    for (const Case& c : cases) {
        freshWorld();
        // Belongs to the display, so an exit opened by an earlier case would still show here.
        display.animeStatus = false;
        // Scripts count the counters from 1, the array from 0: counter 1 is entry 0 and counter 2
        // is entry 1.
        world().scriptCounters[0] = c.exitCounter;
        world().scriptCounters[1] = c.counter;
        runFresh(std::string(c.test) +
                 "\nsystem sub=6 a=0\non then\nreward sub=1 value=1\non else\nreward sub=1 value=2");
        EXPECT_EQ(hero().skillPoints, c.skillPoints) << c.test << " exit " << int{c.exitCounter};
        // Down again in each case, because the latch test clears it after reading.
        EXPECT_FALSE(world().counterFlag) << c.test;
        EXPECT_EQ(world().passOpen, c.exitOpen) << c.test << " exit " << int{c.exitCounter};
        EXPECT_EQ(display.animeStatus, c.exitOpen) << c.test << " exit " << int{c.exitCounter};
    }
}

// ---- Commands that finish at once ----

TEST_F(ScriptTest, EachCommandChangesTheWorld) {
    // One row per command: before prepares the fresh world, words run as the townsman's touch, and
    // check looks at the result.
    struct Case {
        const char* name;
        std::string words;
        std::function<void(Games&)> before;
        std::function<bool(Games&)> check;
    };
    const auto none = [](Games&) {};
    // Takes the indices as stored. Some commands count from 1, so map=3 object=5 is read back at 2
    // and 4, while the command that adds to a state uses the stored indices directly: a=2 b=3 is
    // read back at 2 and 3.
    const auto state = [](Games& w, int map, int object) {
        return w.mapObjStates[static_cast<size_t>(map)][static_cast<size_t>(object)];
    };
    // Several rows pin down a conversion or a limit. A value of 70000 does not fit a short and
    // wraps to 70000 - 65536 = 4464, 3 units of gold become 300, and adding -2 to the starting
    // state of 1 gives -1. Numbers outside a table must change nothing.
    const Case cases[] = {
        // From map 0, which the slot does not save.
        {"next map", "transfer type=0 x=0", [](Games& w) { w.mapId = 0; },
         [](Games& w) { return w.mapId == 1; }},
        {"map by number", "transfer type=0 x=3", [](Games& w) { w.mapId = 0; },
         [](Games& w) { return w.mapId == 2; }},
        {"unused transfer", "transfer type=2 x=3", none, [](Games& w) { return w.mapId == kMap; }},
        {"value of the owner", "set-value value=70000", none,
         [](Games& w) { return w.npcs[0]->nShortData[sd_resetTime] == 70000 - 65536; }},
        {"own state", "object-state value=9", none, [](Games& w) { return w.objectState(kScript) == 9; }},
        {"state elsewhere", "object-state map=3 object=5 value=4", none,
         [&](Games& w) { return state(w, 2, 4) == 4; }},
        {"state beyond the map's", "object-state object=50 value=4", none,
         [](Games& w) { return w.objectState(kScript) == 1; }},
        {"state added", "system sub=4 a=2 b=3 v=-2", none, [&](Games& w) { return state(w, 2, 3) == -1; }},
        {"owner's kind", "owner kind=9 dir=2", none,
         [](Games& w) { return w.npcs[0]->nByteData[bd_kind] == 9; }},
        {"gold", "give type=0 count=3", none, [](Games& w) { return w.nMoney == 300; }},
        {"experience", "reward sub=0 value=7", none, [](Games& w) { return w.player->nExp[0] == 7; }},
        {"skill points", "reward sub=1 value=3", none, [](Games& w) { return w.player->skillPoints == 3; }},
        {"attributes", "reward sub=2 value=2", none,
         [](Games& w) {
             // A single value of 2 goes to all four attributes, not to one of them.
             const auto& s = w.player->nShortData;
             return s[sd_str] == 2 && s[sd_agi] == 2 && s[sd_wis] == 2 && s[sd_vit] == 2;
         }},
        {"HUD features", "reward sub=4 value=5", none, [](Games& w) { return w.player->uiFlags == 5u; }},
        {"object hidden", "map-object value=5", none,
         [&](Games& w) { return state(w, kMap, kScript) == 5 && w.npcs[0]->isHidden(); }},
        {"shake", "npc sub=5 kind=0 b=7 a=1", none,
         [](Games& w) { return w.bufferMap->shakeTime == 7 && w.bufferMap->shakeLock == 1; }},
        {"black screen", "npc sub=5 kind=1 b=1", none, [](Games& w) { return w.bufferMap->blackScreen; }},
        {"world hidden", "npc sub=5 kind=4 b=1", none, [](Games&) { return disp->scriptScreenFlag; }},
        {"long shake", "npc sub=5 kind=6 b=1 a=2", none,
         [](Games& w) { return w.bufferMap->shakeTime == 30000; }},
        {"worn", "npc sub=5 kind=7 b=2 a=6", none,
         [](Games& w) {
             // Worn equipment is recorded twice, as an item in its slot and as a number among the
             // hero's shorts, and both must change together.
             return w.player->equipItems[2].it_id == 6 && w.player->nShortData[sd_equip + 2] == 6;
         }},
        {"slot beyond the eight", "npc sub=5 kind=7 b=9 a=6", none,
         [](Games& w) { return w.player->equipItems[7].it_id == 0; }},
        {"npcs paused", "npc sub=5 kind=8 a=0 b=1", none,
         [](Games& w) { return w.npcsPaused && w.player->paused; }},
        {"scene hides the hero", "npc sub=6 kind=0 b=1 a=1", none,
         [](Games& w) { return w.player->sceneHide && w.player->hudHidden; }},
        {"world stops", "npc sub=6 kind=1\nreward sub=1 value=1", none,
         [](Games& w) { return w.noWorld && w.eventStack.empty() && w.player->skillPoints == 0; }},
        {"quest state", "task sub=1 quest=5 col=2", none, [](Games& w) { return w.tasks[5].state == 2; }},
        {"quest counted to done", "task sub=3 quest=5 col=2",
         [](Games& w) {
             // The quest is taken, needs 2 and has 0. Adding 2 reaches the goal, which also moves
             // the state on and sets the notice.
             w.tasks[5] = {kTaskTaken, 0, 0, 2, 0};
         },
         [](Games& w) { return w.tasks[5].state == kTaskDone && w.questNotice == 9; }},
        // Wrapped round, the count would fall short of the goal for good.
        {"quest count at its byte's top", "task sub=3 quest=5 col=200",
         [](Games& w) {
             // The goal is 120 and the count 10. Adding 200 makes 210, which is held at 127 and so
             // still reaches the goal; in a signed byte it would turn into -46.
             w.tasks[5] = {kTaskTaken, 0, 0, 120, 10};
         },
         [](Games& w) { return w.tasks[5].current == INT8_MAX && w.tasks[5].state == kTaskDone; }},
        {"quest beyond the seventy", "task sub=1 quest=100 col=2", none,
         [](Games& w) { return w.tasks[kTaskCount - 1].state == 0; }},
        {"hero's emote", "task sub=5 quest=1 col=4", none, [](Games& w) { return w.player->emoteId == 4; }},
        // An emote names an object by its event, which may lie beyond the quests.
        {"emote of an event beyond the quests", "task sub=5 quest=90 col=3",
         [this](Games& w) {
             // An extra object with event 90, more than the seventy quests, so the number cannot
             // be checked against the quest table.
             auto other = std::make_unique<XObj>(&w);
             other->animTable = &figure;
             other->nByteData[bd_eventId] = 90;
             w.npcs.push_back(std::move(other));
         },
         [](Games& w) { return w.npcs.back()->emoteId == 3; }},
        // The kind is an entry of the map's table of actors, not a figure of its own.
        {"new object", "place mode=1 kind=1 c=6 r=3",
         [](Games& w) {
             // Three tables lead to the object: entry 1 of the actor table is 3, entry 3 of the
             // key frame data is the only one filled, and entry 3 of the index carries the class
             // in the bits above the lowest four.
             disp->keyFrameData = {{}, {}, {}, {{1, 2, 3}}};
             disp->keyFrameIndex = {0, 0, 0, CLASS_TOWNSFOLK << 4};
             w.mapObjectTables[kActorTable] = {2, 3};
         },
         [](Games& w) {
             // The c of 6 is read back as the object's kind, not as its column.
             const XObj& made = *w.npcs.back();
             return w.npcs.size() == 2 && made.cedId == 3 && made.nByteData[bd_eventId] == 3 &&
                    made.nByteData[bd_kind] == 6;
         }},
        {"new object beyond the table", "place mode=1 kind=5", none,
         [](Games& w) { return w.npcs.size() == 1; }},
        {"hero placed", "place mode=0 c=3 r=2", none,
         [](Games& w) {
             // Cell and position are compared separately, since the command must write both.
             return w.player->cell() == Point{3, 2} && w.player->position() == w.gridToPos(3, 2);
         }},
        {"hero off the grid stays", "place mode=0 c=30 r=2", none,
         [](Games& w) {
             // Column 30 lies off a map of 8 columns. The row would be valid, but the command is
             // dropped as a whole and the hero keeps his cell.
             return w.player->cell() == Point{0, 0};
         }},
        {"townsman placed", "place mode=2 kind=5 c=4 r=1", none,
         [](Games& w) {
             // Home moves along with the cell, so that the new place counts as the townsman's own.
             const auto& b = w.npcs[0]->nByteData;
             return b[bd_gridX] == 4 && b[bd_gridY] == 1 && b[bd_homeX] == 4 && b[bd_homeY] == 1;
         }},
        {"gathering", "collect group=2 value=7 param=3", none,
         [](Games& w) {
             // The hero keeps a pointer to the object he gathers from, which has to be the owner
             // of the script.
             const XPlayer& h = *w.player;
             return h.gatherCount == 2 && h.gatherCode == 7 && h.gatherTime == 3 &&
                    h.gatherSource == w.npcs[0].get() && h.action() == ACT_COLLECT;
         }},
        {"countdown", "system sub=0 b=1 a=2\nsystem sub=0 b=2 a=0", none,
         [](Games& w) { return w.frameCountdown == 1200 && w.countdownShown; }},
        {"countdown cleared", "system sub=0 b=4 v=0", [](Games& w) { w.frameCountdown = 9; },
         [](Games& w) { return w.frameCountdown == 0; }},
        {"marks", "system sub=2 a=12\nsystem sub=2 a=13\nsystem sub=2 a=15\nsystem sub=2 a=18", none,
         [](Games& w) {
             // Two of the marks are kept in the display, which freshWorld does not replace, so
             // they stay set for the rows that follow.
             return w.player->scriptFlag && w.scriptMark == 1 && disp->scriptMarkA && disp->scriptMarkB;
         }},
        {"reset on the next map", "system sub=3 a=0", none,
         [](Games& w) { return w.player->resetOnMapLoad; }},
        {"counters", "system sub=5 a=0 b=3 v=-2\nsystem sub=5 a=1 b=4 v=6\nsystem sub=5 a=1 b=4 v=1", none,
         [](Games& w) { return w.scriptCounters[2] == -2 && w.scriptCounters[3] == 7; }},
        {"skill unlocked", "system sub=7 b=3 a=4\nsystem sub=7 b=3 a=40", none,
         [](Games& w) { return w.player->skillSlots[4].unlocked == 1; }},
        {"nothing", "none", none, [](Games& w) { return w.eventStack.empty(); }},
    };
    for (const Case& c : cases) {
        // Commands leave lasting changes, so each row needs a world of its own, and before has to
        // work on that new world.
        freshWorld();
        c.before(world());
        runFresh(c.words);
        EXPECT_TRUE(c.check(world())) << c.name;
        EXPECT_TRUE(world().eventStack.empty()) << c.name;
    }
}

/// A table of one int column whose cells are all 0.
DataSet zeroTable(int rows) {
    resources_test::PackBytes bytes;
    // Writes the table in its stored form and lets DataSet::read parse it, since the set is filled
    // through its reader. The header comes first, then one 32-bit zero per row.
    bytes.s16(1).s16(rows).utf("c").s32(1 | 32 << 24).s16(0).s16(1);
    for (int row = 0; row < rows; ++row) bytes.s32(0);
    Ovin::InputStream in(bytes.bytes);
    DataSet set;
    // A failed read is reported as a test failure, but the set is still returned.
    EXPECT_TRUE(set.read(in));
    return set;
}

TEST_F(ScriptTest, AGrantWithoutRoomWaitsUnderTheHeroUnlessNoTableKnowsIt) {
    // Goods have ids 0 to 2, so id 5 is known to no table.
    constexpr int kGoodsRows = 3;
    struct Case {
        const char* name;
        std::string words;
        int16_t bagCapacity;
        bool dropped;
        int held;  ///< Of goods 1.
    };
    const Case cases[] = {
        {"room", "give type=2 id=1 count=2", 10, false, 2},
        {"no room", "give type=2 id=1 count=2", 0, true, 0},
        {"goods beyond the table", "give type=2 id=5 count=2", 0, false, 0},
        {"equipment that no table holds", "give type=1 id=1 count=1", 0, false, 0},
    };
    // The display holds the table, so it is set once and serves all cases. Only the goods get a
    // table here.
    display.nPotionsData = zeroTable(kGoodsRows);
    for (const Case& c : cases) {
        freshWorld();
        // The bag needs one record per kind of goods before anything can be counted in it.
        hero().goodsKindNum = kGoodsRows;
        hero().goodsItems.assign(kGoodsRows, ItemRecord{});
        hero().bagCapacity = c.bagCapacity;
        // Only the cell is set, not the position. The dropped goods are expected at the centre of
        // this cell.
        hero().nByteData[bd_gridX] = 2;
        hero().nByteData[bd_gridY] = 3;
        runFresh(c.words);
        EXPECT_EQ(hero().goodsItems[1].it_count, c.held) << c.name;
        const auto& ground = world().gamesData->downGoods;
        // What is granted but unknown must leave nothing on the ground. The length has to be right
        // before the first entry is read.
        ASSERT_EQ(ground.size(), c.dropped ? 1u : 0u) << c.name;
        if (!c.dropped) continue;
        const Point at{ground[0].x, ground[0].y};
        EXPECT_EQ(ground[0].id, 1) << c.name;
        EXPECT_EQ(at, world().gridToPos(2, 3)) << c.name;
        EXPECT_EQ(ground[0].type, OBJ_GOODS) << c.name;
        EXPECT_EQ(ground[0].count, 2) << c.name;
    }
}

TEST_F(ScriptTest, ScreenCommandsOpenTheirScreenAndLeaveNothingWaiting) {
    struct Case {
        const char* words;
        int status;
    };
    const Case cases[] = {
        {"system sub=1 b=3 a=4", GAME_STATUS_UI_SHOPPING},
        {"system sub=1 b=7 v=0", GAME_STATUS_UI_WAREHOUSE},
        {"system sub=1 b=7 v=1", GAME_STATUS_UI_LUCKYDRAW},
        {"system sub=2 a=17", GAME_STATUS_UI_SELECTMAP},
        // A code that names nothing leads to the world map.
        {"system sub=2 a=2", GAME_STATUS_UI_MAP},
        {"system sub=7 b=7", GAME_STATUS_UI_STAGECLEAR},
    };
    for (const Case& c : cases) {
        freshWorld();
        load(std::string("script 2\non touch\n") + c.words + "\n");
        touch();
        EXPECT_EQ(world().gameStatus(), c.status) << c.words;
        EXPECT_TRUE(world().eventStack.empty()) << c.words;
        // Once the screen is closed, the game is to go on in play and not in the script that
        // opened it.
        EXPECT_EQ(disp->returnGameStatus, GAME_STATUS_PLAY) << c.words;
    }
    // The last case opens no shop, so the type is still 0. The command that follows is the one
    // that sets it to 3.
    EXPECT_EQ(world().shopType, 0);
    freshWorld();
    runFresh("system sub=1 b=3 a=4");
    EXPECT_EQ(world().shopType, 3);
    EXPECT_EQ(world().shopArg, 4);
}

TEST_F(ScriptTest, OpeningAStageClearsTheOneBefore) {
    struct Case {
        int a;
        int opened;
        int cleared;  ///< -1 for none.
    };
    // Scripts count stages from 1: a=3 opens index 2 and clears index 1. Both 1 and 0 open the
    // first stage, which has none before it. Beyond the end the opened index is held at 15, while
    // the cleared one is still a - 2: 15 for a=17, but 38 for a=40, which names no stage.
    const Case cases[] = {{3, 2, 1}, {1, 0, -1}, {0, 0, -1}, {17, 15, 15}, {40, 15, -1}};
    for (const Case& c : cases) {
        freshWorld();
        runFresh("system sub=7 b=6 a=" + std::to_string(c.a));
        EXPECT_EQ(world().stageOpen[static_cast<size_t>(c.opened)], 1) << c.a;
        // Goes through all stages, so that one cleared by mistake is noticed too.
        for (int stage = 0; stage < kStageCount; ++stage) {
            EXPECT_EQ(world().stageState[static_cast<size_t>(stage)],
                      stage == c.cleared ? STAGE_STATE_CLEARED : STAGE_STATE_NONE)
                << c.a << " stage " << stage;
        }
    }
}

// A question left open by a run that the world throws away, as a map change does, answers no one.
TEST_F(ScriptTest, AQuestionOutlivesTheRunThatAskedIt) {
    load("script 2\non touch\ncheck \"走吗？\"\n");
    ASSERT_TRUE(touch());
    play();
    ASSERT_TRUE(Dialog::isOpen());
    // The run leaves the stack and is then let go, while its question is still on the screen. The
    // key pressed after that must close the dialogue without reaching for the run.
    world().clearScripts();
    world().freeRetired();
    Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
    EXPECT_FALSE(Dialog::isOpen());
    EXPECT_TRUE(world().eventStack.empty());
}

// ---- Waiting ----

/// Each wait holds the run on its word until the world has done its part, and then the next word runs.
TEST_F(ScriptTest, EachWaitEndsWhenItsWorkIsDone) {
    struct Case {
        const char* name;
        std::string words;
        int waitCode;
        std::function<void(Games&)> finish;  ///< What ends the wait, after the first frame.
    };
    // For waits that end by themselves within the frames that play allows.
    const auto nothing = [](Games&) {};
    // play stops while a dialogue is open, so a talk has to be closed with this key before the run
    // can go on.
    const auto confirm = [](Games&) { Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0); };
    const Case cases[] = {
        {"floating message", "caption \"甲\\n乙\" kind=7", kWaitMessage, nothing},
        {"talk line", "caption \"^你好\" kind=1", kWaitMessage, confirm},
        {"talk with a speaker", "caption \"@0001阿福:你好\\n^再见\" kind=2", kWaitMessage,
         [](Games& w) {
             // The name is the part between the number after the @ sign and the colon. The talk
             // has two lines, each closed with its own key, and a frame must run in between to
             // open the second.
             EXPECT_EQ(Dialog::getInstance().speakerName, "阿福");
             Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
             w.run(KEY_NONE, 0);
             EXPECT_TRUE(Dialog::isOpen());
             Dialog::getInstance().doKey(KEY_SOFT_LEFT, 0);
         }},
        {"letterbox", "npc sub=5 kind=2 b=1", kWaitLetterbox,
         [](Games& w) {
             // The bars are put at their full height at once, which ends the wait without playing
             // the frames in which they grow.
             EXPECT_TRUE(w.bufferMap->letterboxOn);
             EXPECT_TRUE(w.player->hudHidden);
             w.bufferMap->letterboxHeight = BufferMap::kLetterboxHeight;
         }},
        {"world run", "npc sub=5 kind=3 b=1", kWaitWorldRun, nothing},
        {"walks", "npc sub=1 kind=1", kWaitWalks, nothing},
        {"action", "npc sub=2 kind=5 a=0 b=1", kWaitAction, nothing},
        // The offer is taken on the first frame and counted on the second.
        {"quest offer", "task sub=1 quest=3 col=1", kWaitTaskOffer,
         [](Games& w) {
             // After the first frame the quest is taken, yet the run is still on the stack, since
             // the counting is left for the next frame.
             EXPECT_EQ(w.tasks[3].state, kTaskTaken);
             EXPECT_EQ(w.eventStack.size(), 1u);
         }},
        {"UI animation", "system sub=7 b=8 a=3", kWaitUiAnime, [](Games&) { disp->uiAnimeShown = false; }},
    };
    for (const Case& c : cases) {
        freshWorld();
        load("script 2\non touch\n" + c.words + "\nreward sub=1 value=1\n");
        touch();
        // The wait code is read from the last entry, so the test stops here if no run is waiting.
        ASSERT_EQ(world().eventStack.size(), 1u) << c.name;
        EXPECT_EQ(world().eventStack.back()->waitCode, c.waitCode) << c.name;
        EXPECT_EQ(world().gameStatus(), GAME_STATUS_SCRIPT) << c.name;
        // One frame lets the wait begin its work, for example by opening the dialogue, before
        // finish acts on it.
        world().run(KEY_NONE, 0);
        c.finish(world());
        play();
        // Exactly 1, so the word after the wait ran, and ran only once.
        EXPECT_EQ(hero().skillPoints, 1) << c.name;
        EXPECT_TRUE(world().eventStack.empty()) << c.name;
        EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY) << c.name;
    }
}

TEST_F(ScriptTest, AnOfferedQuestCountsWhatTheBagAlreadyHolds) {
    constexpr int kQuest = 5;
    constexpr int kMaterial = 2;
    constexpr int kGoodsRows = 4;
    struct Case {
        const char* name;
        int8_t type;
        int held;  ///< Of the quest's material.
        int8_t state;
        int8_t current;
    };
    // The quest needs 3 of its material. Holding 2 leaves it taken with a count of 2, 3 finishes
    // it, and 200 is held at 127, the top of a signed byte. A goal of type 0 stays at 0 although
    // the bag holds 5.
    const Case cases[] = {
        {"fewer than needed", kGoalMaterial, 2, kTaskTaken, 2},
        {"as many as needed", kGoalMaterial, 3, kTaskDone, 3},
        {"more than its byte holds", kGoalMaterial, 200, kTaskDone, INT8_MAX},
        {"a goal that the scripts count", 0, 5, kTaskTaken, 0},
    };
    for (const Case& c : cases) {
        freshWorld();
        hero().goodsKindNum = kGoodsRows;
        // Materials follow the goods in the same list, so material 2 is at 4 + 2 = 6 and the list
        // needs 7 entries.
        hero().goodsItems.resize(kGoodsRows + kMaterial + 1);
        hero().goodsItems[kGoodsRows + kMaterial].it_count = static_cast<int16_t>(c.held);
        world().tasks[kQuest] = {kTaskNotTaken, c.type, kMaterial, 3, 0};
        runFresh("task sub=1 quest=5 col=1");
        EXPECT_EQ(world().tasks[kQuest].state, c.state) << c.name;
        EXPECT_EQ(world().tasks[kQuest].current, c.current) << c.name;
        // Finishing a quest through what the bag already holds gives the same notice as finishing
        // it by counting.
        EXPECT_EQ(world().questNotice, c.state == kTaskDone ? 9 : 0) << c.name;
        EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY) << c.name;
    }
}

TEST_F(ScriptTest, ACameraPanArrivesAtItsCell) {
    load("script 2\non touch\nnpc sub=5 kind=5 b=4 a=1\nreward sub=1 value=1\n");
    touch();
    // The pan starts within the touch itself, before a frame has run.
    EXPECT_TRUE(world().sceneMoving);
    play();
    EXPECT_EQ(hero().skillPoints, 1);
    EXPECT_FALSE(world().sceneMoving);
    const Point target = world().gridToPos(4, 1);
    // The pan ends when another step of 16 would pass the target, so the centre may stop up to 16
    // short on either axis.
    EXPECT_LE(std::abs(world().centerX - target.x), 16);
    EXPECT_LE(std::abs(world().centerY - target.y), 16);
}

TEST_F(ScriptTest, BranchesFollowTheAnswerTheItemsAndTheChoice) {
    struct Case {
        const char* name;
        std::string words;
        std::function<void()> answer;
        int skillPoints;
    };
    // Gives back a function that presses the key later, when the question is open. The key is
    // copied, so it outlives the call.
    const auto key = [](int k) { return [k] { Dialog::getInstance().doKey(k, 0); }; };
    const auto none = [] {};
    // The rewards are powers of two, so a sum names the words that ran: 48 is 16 for the second
    // option and 32 for the word after the question. That 32 is part of each case, because the run
    // goes on once the branch is done.
    const std::string branches =
        "on then\nreward sub=1 value=1\non else\nreward sub=1 value=2\non not-enough\nreward sub=1 value=4\n"
        "on choice when 1\nreward sub=1 value=8\non choice when 2\nreward sub=1 value=16\n";
    const Case cases[] = {
        {"yes", "check \"要吗？\"", key(KEY_SOFT_LEFT), 1 + 32},
        {"no", "check \"要吗？\"", key(KEY_SOFT_RIGHT), 2 + 32},
        {"not enough gold", "check kind=0 count=5", none, 4 + 32},
        {"second option", "select \"去哪？\\n东\\n西\"", key(KEY_FIRST_OPTION + 1), 16 + 32},
        {"one line keeps the state", "select \"只有一行\"", none, 8 + 32},
        {"hero class", "system sub=7 b=4", none, 8 + 32},
    };
    for (const Case& c : cases) {
        freshWorld();
        // The townsman is in state 1; the run goes on after the branch.
        load("script 2\non touch\n" + c.words + "\nreward sub=1 value=32\n" + branches);
        touch();
        // The frame opens the dialogue, so the answer given next has something to reach.
        world().run(KEY_NONE, 0);
        c.answer();
        play();
        EXPECT_EQ(hero().skillPoints, c.skillPoints) << c.name;
        EXPECT_TRUE(world().eventStack.empty()) << c.name;
    }
}

// ---- What must not hang the game ----

TEST_F(ScriptTest, MessagesWithNothingToShowGoOn) {
    struct Case {
        const char* name;
        std::string words;
    };
    // None of these captions has anything to show: no text, an empty one, a line without the mark
    // that starts a talk, or a kind that is not known.
    const Case cases[] = {
        {"no text", "caption kind=1"},
        {"empty text", "caption \"\" kind=2"},
        {"unmarked line", "caption \"没有标记\" kind=1"},
        {"unknown kind", "caption \"青石镇\" kind=0"},
    };
    for (const Case& c : cases) {
        freshWorld();
        load("script 2\non touch\n" + c.words + "\nreward sub=1 value=1\n");
        touch();
        // No key is pressed in these cases. An opened dialogue would stop the play before the
        // reward, so 1 point also shows that the run was not held.
        play();
        EXPECT_FALSE(Dialog::isOpen()) << c.name;
        EXPECT_EQ(hero().skillPoints, 1) << c.name;
        EXPECT_TRUE(world().eventStack.empty()) << c.name;
    }
}

TEST_F(ScriptTest, AGuideThatIsShownLetsThePlayGoOnUntilItsScreenResumes) {
    load("script 2\non touch\nsystem sub=2 a=7\nreward sub=1 value=1\n");
    touch();
    // Already shown when the touch returns, while the run stays on the stack behind it.
    EXPECT_TRUE(hero().goodsGuide.shown);
    EXPECT_EQ(hero().goodsGuide.step, 0);
    ASSERT_EQ(world().eventStack.size(), 1u);
    // Other waits keep the game in the script status. Here three frames pass in normal play, with
    // the run still stacked and its reward not given.
    for (int i = 0; i < 3; ++i) world().run(KEY_NONE, 0);
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
    EXPECT_EQ(world().eventStack.size(), 1u);
    EXPECT_EQ(hero().skillPoints, 0);
    // Stands for the guide's screen, which wakes the waiting run when the player is done.
    world().continueTrigger();
    play();
    EXPECT_EQ(hero().skillPoints, 1);
    EXPECT_TRUE(world().eventStack.empty());
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
}

TEST_F(ScriptTest, TheSystemScriptRunsFromTheDisplaysCopyAndIsNeverStacked) {
    const auto scripts = packer::assembleScripts({"system.script", "system",
                                                  "script 0\non new-game\ntransfer type=0 x=5\n"
                                                  "caption \"不等\" kind=7\n"},
                                                 symbols);
    // The words come from the display and the map's own scripts are emptied, so what runs cannot
    // come from the map.
    display.systemScript = scripts.at(0).words;
    world().scripts.clear();
    // The system script has no section for this event, so the map and the status must stay as they
    // are.
    world().share->triggerSystem(EVENT_ENTER_MAP, true);
    EXPECT_EQ(world().mapId, kMap);
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY);

    // Map 0 makes the move visible: x=5 counts from 1 and leads to map 4.
    world().mapId = 0;
    world().share->triggerSystem(EVENT_NEW_GAME, false);
    // The run has put the display's words into the world as its only script. Its caption would
    // normally wait, but the stack stays empty.
    ASSERT_EQ(world().scripts.size(), 1u);
    EXPECT_EQ(world().scripts[0], display.systemScript);
    EXPECT_EQ(world().mapId, 4);
    EXPECT_TRUE(world().eventStack.empty());
    // Its waiting word is left behind; the next frame plays on.
    world().run(KEY_NONE, 0);
    EXPECT_EQ(world().gameStatus(), GAME_STATUS_PLAY);
}

TEST_F(ScriptTest, TravelEndsTheRunThatAskedForIt) {
    load("script 2\non touch\ntransfer type=1 x=3 y=2\nreward sub=1 value=1\n");
    EXPECT_TRUE(touch());
    // The journey removes its own run during the touch, so the reward written after it is never
    // reached, though the touch still counts as taken.
    EXPECT_TRUE(world().eventStack.empty());
    EXPECT_EQ(hero().skillPoints, 0);
}

}  // namespace
