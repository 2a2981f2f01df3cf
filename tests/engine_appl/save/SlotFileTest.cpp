/*
 * Saves running games into slot files and loads them again, after checking the stored form of a
 * single object. The usual path is to start a game, change it with `makeProgress()`, take a
 * `progress()` snapshot, set `saveSlot`, call `AutoSave()`, open a new display and load. Snapshots
 * are plain values, so they outlive the display they were taken from. `saveSlot` counts from 0,
 * whereas `loadGame()` and the file names count from 1. Other tests edit the saved bytes or block
 * the write, to pin down what a failure must leave alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveFixture.h"
#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Stream.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace {

// A file that cannot be opened yields an empty vector; the "missing" case below relies on this.
std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::array<int8_t, 5> questBytes(const TaskRecord& task) {
    return {task.state, task.type, task.item, task.needed, task.current};
}

TEST(ObjectBlock, ASimpleObjectTakesFiftyFiveBytesAndComesBackWhole) {
    XObj stored(nullptr);
    stored.init(false);
    stored.nShortData[sd_x] = 120;
    stored.nShortData[sd_y] = -40;
    stored.nByteData[bd_eventId] = 9;
    stored.attRect = {{-3, -4, 5, 6}};
    stored.defrect = {-10, -20, 10, 0};
    stored.cedId = 77;
    // The class sits above the low four bits of `classInfo`; after loading it is expected on its
    // own in `objClass`.
    stored.classInfo = CLASS_EXIT << 4;
    Ovin::OutputStream out;
    stored.saveGame(out);
    // The size is pinned because blocks follow one another in a stream: reading must stop at the
    // same 55 where writing did.
    EXPECT_EQ(out.getIndex(), 55);

    Ovin::InputStream in(out.getData());
    XObj read(nullptr);
    ASSERT_TRUE(read.loadGame(in));
    EXPECT_EQ(in.getIndex(), 55);
    EXPECT_FALSE(read.nObjData);
    EXPECT_EQ(read.position(), stored.position());
    EXPECT_EQ(read.nByteData, stored.nByteData);
    EXPECT_EQ(read.attRect, stored.attRect);
    EXPECT_EQ(read.defrect, stored.defrect);
    EXPECT_EQ(read.cedId, 77);
    EXPECT_EQ(read.objClass, CLASS_EXIT);
    EXPECT_TRUE(read.effectAnim.empty());

    // A simple object claims no ints, so a block that gives it some is damaged.
    std::vector<uint8_t> damaged(out.getData().begin(), out.getData().end());
    // Only this byte differs from the block accepted above, so the refusal can have no other
    // cause.
    damaged[2] = 3;
    Ovin::InputStream broken(damaged);
    XObj rejected(nullptr);
    EXPECT_FALSE(rejected.loadGame(broken));
}

/// A game on the game's own content, saved into a folder of its own.
class SlotFileTest : public save_test::SaveFixture {
protected:
    /// What a player would notice of a game.
    struct Progress {
        int map = 0;
        Point cell;
        int level = 0;
        int gold = 0;
        int souls = 0;
        std::array<int, 2> exp{};
        std::vector<ItemRecord> bag;
        ItemRecord weapon;
        std::array<int8_t, 5> quest{};
        std::array<int8_t, kStageCount> stageOpen{};
        int8_t stageState = 0;
        int clock = 0;
        Bytes townStates;
        std::array<int16_t, 4> trained{};
        size_t npcs = 0;

        // The default compares member by member, so a field added to the struct is compared
        // without further work, provided `progress()` also fills it.
        bool operator==(const Progress&) const = default;
    };
    Progress progress() {
        // There must be a hero, since the pointer is used unchecked. The values below are matched
        // to the members by position, so both lists need the same order; two swapped ints would
        // still compile.
        const XPlayer& hero = *world().player;
        return {world().mapId,
                hero.cell(),
                hero.nShortData[sd_level],
                world().nMoney,
                hero.soulNum,
                hero.nExp,
                hero.bagItems,
                hero.equipItems[0],
                questBytes(world().tasks[3]),
                world().stageOpen,
                world().stageState[2],
                static_cast<int>(world().stageClearTime),
                world().mapObjStates[kTownMapId],
                hero.petStatPoint,
                world().npcs.size()};
    }

    /// Plays a little: the hero grows and gathers, a quest is taken, a stage opened and a townsman changed.
    void makeProgress(int seed) {
        XPlayer& hero = *world().player;
        // Experience and the bag add up over repeated calls, while gold, souls and the quest are
        // overwritten. After seeds 1, 2 and 3 the bag has gained three swords, but the gold is
        // 3000.
        hero.addExp(500 * seed);
        hero.soulNum = 31 * seed;
        ItemRecord sword;
        sword.it_id = static_cast<int16_t>(2 + seed);
        sword.it_count = 1;
        sword.it_type = ITEM_SLOT_WEAPON;
        sword.it_affixId = {1, 2, 0, 0};
        sword.it_affixValue = {5, 7, 0, 0};
        hero.bagItems.push_back(sword);
        world().nMoney = 1000 * seed;
        world().tasks[3] = {kTaskTaken, 1, 2, 5, static_cast<int8_t>(seed)};
        // The seed is used as an index here, so it must stay below `kStageCount`.
        world().stageOpen[static_cast<size_t>(seed)] = 1;
        world().stageState[2] = STAGE_STATE_CLEARED;
        // The fraction is there to be lost: seed 1 gives 76.9, which a snapshot and a file both
        // hold as 76.
        world().stageClearTime = 75.9f + static_cast<float>(seed);
        hero.petStatPoint = {static_cast<int16_t>(seed), 0, 2, 0};
        world().getSetNPCStatus(kTownMapId, 1, 5 + seed, true);
    }
};

TEST_F(SlotFileTest, AGameComesBackInAFreshProcessAndSavesTheSameAgain) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    makeProgress(1);
    const Progress saved = progress();
    world().saveSlot = 0;
    ASSERT_TRUE(display->AutoSave());
    EXPECT_EQ(std::filesystem::file_size(folder / "gameSave1"), static_cast<uintmax_t>(SAVE_FILE_SIZE));
    const std::vector<uint8_t> first = fileBytes(folder / "gameSave1");

    // This stands in for a new process: from here on `world()` and `saves()` belong to the new
    // display, and nothing of the old game is in memory.
    ASSERT_NO_FATAL_FAILURE(openDisplay());
    ASSERT_TRUE(saves().slotUsed(0));
    EXPECT_TRUE(world().noWorld);
    // A wrong slot on purpose, so that the load has to set it back to 0.
    world().saveSlot = 2;
    ASSERT_TRUE(saves().loadGame(1));
    EXPECT_FALSE(world().noWorld);
    EXPECT_EQ(world().saveSlot, 0);
    Progress loaded = progress();
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.clock, 76);
    // The gauge is not part of the snapshot; a loaded hero starts with it full.
    EXPECT_EQ(world().player->rageGauge.getResourceQuantity(),
              world().player->rageGauge.getResourceMaxQuantity());

    ASSERT_TRUE(display->AutoSave());
    // Saving again has to give identical bytes, which also catches stored fields that the snapshot
    // does not look at.
    EXPECT_EQ(fileBytes(folder / "gameSave1"), first);
}

TEST_F(SlotFileTest, TheStageClockIsStoredInWholeSecondsAndKeepsRunningThroughASave) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    world().stageClearTime = 75.9f;
    world().saveSlot = 0;
    ASSERT_TRUE(display->AutoSave());
    // A save in a stage, such as a menu's, takes nothing off the clock that grades the stage.
    EXPECT_FLOAT_EQ(world().stageClearTime, 75.9f);

    ASSERT_NO_FATAL_FAILURE(openDisplay());
    ASSERT_TRUE(saves().loadGame(1));
    // The fraction is dropped in the file only: 75.9 comes back as 75.0.
    EXPECT_FLOAT_EQ(world().stageClearTime, 75.0f);
}

TEST_F(SlotFileTest, AFileWithFewerQuestsLeavesNoneOfTheGameBefore) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    world().saveSlot = 0;
    ASSERT_TRUE(display->AutoSave());
    std::vector<uint8_t> bytes = fileBytes(folder / "gameSave1");
    // Past the hero class, the slot, the status words and each map's states to the quest count.
    const auto s16At = [&bytes](size_t at) { return static_cast<size_t>(bytes[at] << 8 | bytes[at + 1]); };
    // Bytes 8 and 9 hold the number of status words, each four bytes long. With 3 of them the map
    // count would start at 10 + 12 = 22.
    size_t at = 10 + 4 * s16At(8);
    const size_t maps = s16At(at);
    at += 2;
    // Each map has a one-byte count and then that many state bytes, so a count of 4 moves on by 5.
    for (size_t map = 0; map < maps; ++map) at += 1 + bytes[at];
    // Confirms that the walk ended on the quest count; otherwise the edits below would hit
    // unrelated bytes.
    ASSERT_EQ(bytes[at], kTaskCount);
    // The same file as one written when there was a quest less.
    bytes[at] = kTaskCount - 1;
    // Quests take five bytes each and start right after their count, so the last begins after
    // `kTaskCount - 1` of them.
    const auto lastQuest = bytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + 5 * (kTaskCount - 1));
    bytes.erase(lastQuest, lastQuest + 5);
    // Removing a quest shortens the file by five bytes; zeros at the end bring it back to its
    // fixed size.
    bytes.resize(bytes.size() + 5, 0);
    std::ofstream(folder / "gameSave1", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // The same world is loaded into, so this quest is leftover state that the load must reset to a
    // default record.
    world().tasks.back() = {kTaskTaken, 1, 2, 3, 4};
    ASSERT_TRUE(saves().loadGame(1));
    EXPECT_EQ(questBytes(world().tasks.back()), questBytes(TaskRecord{}));
}

TEST_F(SlotFileTest, TheThreeSlotsKeepTheirOwnGames) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    std::array<Progress, kSaveSlots> saved;
    for (int slot = 0; slot < kSaveSlots; ++slot) {
        makeProgress(slot + 1);
        saved[static_cast<size_t>(slot)] = progress();
        world().saveSlot = slot;
        ASSERT_TRUE(display->AutoSave());
    }
    // The order differs from the order of saving, so a loader that simply took the latest game
    // would fail.
    for (const int slot : {1, 0, 2}) {
        ASSERT_NO_FATAL_FAILURE(openDisplay());
        ASSERT_TRUE(saves().loadGame(slot + 1)) << "slot " << slot;
        Progress loaded = progress();
        // Gold lives in the settings, which all slots share.
        loaded.gold = saved[static_cast<size_t>(slot)].gold;
        EXPECT_EQ(loaded, saved[static_cast<size_t>(slot)]) << "slot " << slot;
    }
}

TEST_F(SlotFileTest, ABrokenSlotFileLeavesNoGameAndChangesNoFile) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    world().saveSlot = 0;
    ASSERT_TRUE(display->AutoSave());
    std::vector<uint8_t> good = fileBytes(folder / "gameSave1");

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The copy needs a good file of at least 4000 bytes, or the end iterator would lie outside it.
    std::vector<uint8_t> shortFile(good.begin(), good.begin() + 4000);
    std::vector<uint8_t> wrongClass = good;
    wrongClass[3] = 7;
    // The count is big-endian, so 0x7F in its high byte claims at least 32512 words, about 130 KB.
    std::vector<uint8_t> hugeCount = good;
    // The count of the status words.
    hugeCount[8] = 0x7F;
    std::vector<uint8_t> garbage(good.size(), 0xFF);
    const Case cases[] = {{"missing", {}},
                          {"short", shortFile},
                          {"wrong class", wrongClass},
                          {"impossible count", hugeCount},
                          {"garbage", garbage}};
    for (const Case& test : cases) {
        // Removed for each case, so nothing carries over from the one before and "missing" really
        // has no file.
        std::filesystem::remove(folder / "gameSave1");
        if (!test.bytes.empty()) {
            std::ofstream(folder / "gameSave1", std::ios::binary)
                .write(reinterpret_cast<const char*>(test.bytes.data()),
                       static_cast<std::streamsize>(test.bytes.size()));
        }
        const auto settings = fileBytes(folder / "gameSet");
        ASSERT_NO_FATAL_FAILURE(openDisplay());
        // A marker value: a load that fails halfway must not have touched the gold.
        world().nMoney = 4321;
        EXPECT_FALSE(saves().loadGame(1)) << test.what;
        EXPECT_TRUE(world().noWorld) << test.what;
        EXPECT_EQ(world().player, nullptr) << test.what;
        EXPECT_EQ(world().nMoney, 4321) << test.what;
        EXPECT_EQ(fileBytes(folder / "gameSet"), settings) << test.what;
        // A broken slot file stays under its own name, unlike damaged settings, which are moved
        // aside. For "missing", both sides are empty.
        EXPECT_EQ(fileBytes(folder / "gameSave1"), test.bytes) << test.what;
    }
}

TEST_F(SlotFileTest, ASaveThatCannotBeWrittenFailsAndKeepsTheOldSave) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    world().saveSlot = 1;
    ASSERT_TRUE(display->AutoSave());
    const auto slot = fileBytes(folder / "gameSave2");
    const auto settings = fileBytes(folder / "gameSet");
    const int16_t level = world().slotLevel[1];

    // The live game now differs from the stored one, so a partial write would change the files
    // compared below.
    makeProgress(2);
    // The slot file cannot be written out: its draft's place is taken by a folder.
    std::filesystem::create_directories(folder / "gameSave2.tmp" / "taken");
    EXPECT_FALSE(display->AutoSave());
    EXPECT_EQ(fileBytes(folder / "gameSave2"), slot);
    EXPECT_EQ(fileBytes(folder / "gameSet"), settings);
    // The level kept for the slot list has to go on describing the old save, since that is what
    // the slot still holds.
    EXPECT_EQ(world().slotLevel[1], level);
}

TEST_F(SlotFileTest, ASaveWhileAScriptHasChosenTheNextMapLoadsOnTheMapOfTheHero) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    const int town = world().mapId;
    // A transfer word chooses the map before another moves the hero there; a save may come in between.
    world().mapId = static_cast<int16_t>(town + 1);
    world().saveSlot = 0;
    ASSERT_TRUE(display->AutoSave());
    // Saving leaves the chosen map in place for the script, while the slot records the map the
    // hero stands on.
    EXPECT_EQ(world().mapId, town + 1);
    EXPECT_EQ(world().slotMap[0], town);

    ASSERT_NO_FATAL_FAILURE(openDisplay());
    ASSERT_TRUE(saves().loadGame(1));
    EXPECT_EQ(world().mapId, town);
}

}  // namespace
