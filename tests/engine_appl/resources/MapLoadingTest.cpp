/*
 * Loads maps through Vekdisp into a Games world and checks both sides: the fields the world
 * receives and the reference counts on pictures and frames. start() writes the packs and maps,
 * loads the index and the game's tables, and then creates the world, so a test calls it before
 * touching world(). The start failure text is shared by the whole process and is therefore cleared
 * before and after a test.
 */
#include <gtest/gtest.h>

#include "SamplePacks.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/StartFailure.h"

namespace {

using namespace resources_test;

constexpr int kMapPicture = 47;
constexpr int kMapFrame = 0;

class MapLoadingTest : public PackFolderTest {
protected:
    void SetUp() override {
        // The base class prepares the folder first; TearDown() undoes the steps in the opposite
        // order.
        PackFolderTest::SetUp();
        Ovin::clearStartFailure();
    }
    void TearDown() override {
        Ovin::clearStartFailure();
        PackFolderTest::TearDown();
    }

    /// Packs of `maps` maps, each three cells wide with picture 47 and frame 0, and the world on them. The
    /// game's UI sets are loaded, and hold frame 0 too.
    void start(int maps) {
        writePacks(samplePacks(1, maps));
        // Maps are written after the packs, so these replace any map files that the packs bring
        // along.
        for (int map = 0; map < maps; ++map) writeMap(map, sampleMap(3, 1, {kMapPicture}, {kMapFrame}));
        ASSERT_TRUE(display.loadIndex());
        ASSERT_TRUE(display.Qor_LoadData());
        // Taken after the UI sets are loaded and before any map is, so a held map must show as
        // exactly framesHeld + 1.
        framesHeld = display.frameRefs[kMapFrame];
        display.game = makeWorld(maps);
    }
    void writeMap(int map, const PackBytes& bytes) const { writeFile(mapFileName(map), bytes.bytes); }
    // Dereferences display.game, which start() fills in as its last step.
    Games& world() { return *display.game; }

    Vekdisp display;
    int framesHeld = 0;  ///< References of frame 0 without a map.
};

TEST_F(MapLoadingTest, AMapFillsTheWorldAndHoldsItsPicturesAndTheGamesTables) {
    start(1);
    ASSERT_TRUE(display.resLoadMap(0, world()));
    EXPECT_EQ(world().mapName, "竹林");
    EXPECT_EQ(world().mapImageIds, (Shorts{kMapPicture}));
    EXPECT_EQ(world().mapFrameIds, (Shorts{kMapFrame}));
    EXPECT_EQ(world().mapHeader[8], 48);
    EXPECT_EQ(world().layerMasks[4], 1);
    EXPECT_EQ(world().tileAttrs, (Shorts{1, 2}));
    EXPECT_EQ(world().mapObjectTables[1], (Shorts{2, 3}));
    ASSERT_EQ(world().scripts.size(), 4u);
    ASSERT_EQ(world().scriptTexts.size(), 4u);
    EXPECT_EQ(world().scripts[0], (Ints{0x10F00000}));
    EXPECT_EQ(world().scriptTexts[0], (Strings{"你好"}));
    EXPECT_EQ(world().scripts[2], (Ints{2}));
    ASSERT_EQ(world().layerGrid.size(), 1u);
    EXPECT_EQ(world().layerGrid[0], (Ints{0, 1, 2}));
    // Three columns of 64 across and 5 down, one row of 48 down and 3 across.
    EXPECT_EQ(world().view.width, 3 * 64 + 1 * 3);
    EXPECT_EQ(world().view.height, 1 * 48 + 3 * 5);
    EXPECT_EQ(world().view.columns, 3);
    EXPECT_EQ(world().view.rows, 1);

    EXPECT_EQ(display.imageRefs[kMapPicture], 1);
    EXPECT_TRUE(display.drawImg[kMapPicture]);
    EXPECT_EQ(display.frameRefs[kMapFrame], framesHeld + 1);
    EXPECT_EQ(display.uiSet12.id, 12);
    EXPECT_EQ(display.nSkillData.get(0, 0), 42);
    // -1 is the value once loading is over; a failed load must come back to it as well.
    EXPECT_EQ(display.loadProgress, -1);
}

TEST_F(MapLoadingTest, AMapWithoutTileAttributesKeepsThoseOfTheMapBefore) {
    start(2);
    // Map 1 is written anew without attributes, so {1, 2} can only come from map 0.
    writeMap(1, sampleMap(3, 0));
    ASSERT_TRUE(display.resLoadMap(0, world()));
    ASSERT_TRUE(display.resLoadMap(1, world()));
    EXPECT_EQ(world().tileAttrs, (Shorts{1, 2}));
}

TEST_F(MapLoadingTest, LoadingAnotherMapOrFreeingTwiceDropsTheReferencesOnce) {
    start(1);
    ASSERT_TRUE(display.resLoadMap(0, world()));
    // The second load has to let go of the first one's references, or the frame would stand at
    // framesHeld + 2.
    ASSERT_TRUE(display.resLoadMap(0, world()));
    EXPECT_EQ(display.frameRefs[kMapFrame], framesHeld + 1);
    display.freeMap(world());
    // Freeing a map that is already gone must not take away the reference held by the UI sets.
    display.freeMap(world());
    EXPECT_EQ(display.frameRefs[kMapFrame], framesHeld);
    EXPECT_EQ(display.imageRefs[kMapPicture], 0);
    EXPECT_TRUE(world().mapName.empty());
}

TEST_F(MapLoadingTest, AMapOutsideTheIndexIsNotReadButTheOldOneIsFreed) {
    start(1);
    ASSERT_TRUE(display.resLoadMap(0, world()));
    // The index has one map, so 1 is just past its end. The first round frees map 0; the second
    // starts with no map held and must not lower the count again.
    for (int outside : {1, -1}) {
        EXPECT_FALSE(display.resLoadMap(outside, world())) << outside;
        EXPECT_TRUE(world().mapName.empty()) << outside;
        EXPECT_EQ(display.frameRefs[kMapFrame], framesHeld) << outside;
    }
    // A number outside the index is an ordinary refusal, not a damaged file, so no start failure
    // is recorded.
    EXPECT_TRUE(Ovin::startFailure().empty());
}

TEST_F(MapLoadingTest, ADamagedMapEndsTheGameNamingTheFile) {
    start(2);
    PackBytes cut = sampleMap(3);
    cut.bytes.resize(cut.bytes.size() - 1);
    writeMap(1, cut);
    EXPECT_FALSE(display.resLoadMap(1, world()));
    EXPECT_NE(Ovin::startFailure().find("resmap1.bin"), std::string::npos) << Ovin::startFailure();
    EXPECT_EQ(display.loadProgress, -1);
}

TEST_F(MapLoadingTest, ANewGameGivesEveryMapButTheFirstOneActiveStateAScript) {
    start(3);
    writeMap(2, sampleMap(2));
    world().mapObjStates[0] = {5, 6};
    // A value other than 1, and a list shorter than the four scripts, so that a state left in
    // place would show.
    world().mapObjStates[1] = {16};
    ASSERT_TRUE(display.resLoadTri());
    EXPECT_EQ(world().mapObjStates[0], (Bytes{5, 6}));
    // One active state for each of the sample map's four scripts.
    EXPECT_EQ(world().mapObjStates[1], (Bytes{1, 1, 1, 1}));
    EXPECT_EQ(world().mapObjStates[2], (Bytes{1, 1, 1, 1}));

    // Without the file of a map that the index counts, the states cannot be built, and the failure
    // names that file.
    std::filesystem::remove(pathOf(mapFileName(2)));
    EXPECT_FALSE(display.resLoadTri());
    EXPECT_NE(Ovin::startFailure().find("resmap2.bin"), std::string::npos) << Ovin::startFailure();
}

TEST_F(MapLoadingTest, TheObjectMapKeepsItsTablesForTheGame) {
    start(1);
    ASSERT_TRUE(display.resLoadObjMap(world()));
    EXPECT_EQ(world().objMap.objectTables[1], (Shorts{2, 3}));
    EXPECT_EQ(world().objMap.imageIds, (Shorts{400, 401}));
    std::filesystem::remove(pathOf(mapFileName(kObjectMapId)));
    EXPECT_FALSE(display.resLoadObjMap(world()));
    EXPECT_EQ(display.packError, "resmap119.bin");
}

}  // namespace
