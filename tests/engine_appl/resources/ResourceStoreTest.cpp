/*
 * Runs ResourceStore against sample packs written to the test's folder. A test writes the packs,
 * calls loadIndex(), and then loads, swaps or frees things while watching imageRefs and frameRefs,
 * the counts of who needs a picture or frame, and drawImg, which tells whether the picture itself
 * is in memory. The other thread is packError: a damaged or absent file must be named there, while
 * a number that the data does not have must leave it empty.
 */
#include "engine_appl/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <functional>

#include "SamplePacks.h"
#include "engine_base/Stream.h"

namespace {

using namespace resources_test;

class ResourceStoreTest : public PackFolderTest {
protected:
    ResourceStore store;
};

TEST_F(ResourceStoreTest, ReadsTheIndexAndAnswersOutsideItsTables) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    EXPECT_TRUE(store.packError.empty());
    EXPECT_EQ(store.mapCount(), 1);
    EXPECT_EQ(store.drawImg.size(), static_cast<size_t>(kImages));
    ASSERT_NE(store.frame(0), nullptr);
    EXPECT_EQ(store.frame(0)->parts.size(), 1u);
    // The pack holds a single frame, so 1 is the first number past the end.
    EXPECT_EQ(store.frame(1), nullptr);
    struct Case {
        const char* what;
        std::function<int()> ask;
        int expected;
    };
    // Numbers outside a table get a neutral answer: -1 for a key word, 0 for an area or a kind,
    // and no frames for an animation.
    const Case cases[] = {
        {"key word", [&] { return store.getKeyFrameData(0); }, static_cast<int>(kKeyWord)},
        {"key word of no frame", [&] { return store.getKeyFrameData(1); }, -1},
        {"key word of a negative frame", [&] { return store.getKeyFrameData(-1); }, -1},
        {"area", [&] { return store.getArea(1); }, 0x01020304},
        {"area past the end", [&] { return store.getArea(2); }, 0},
        {"negative area", [&] { return store.getArea(-1); }, 0},
        {"template kind", [&] { return store.templateKind(0); }, 0x12},
        {"kind of no template", [&] { return store.templateKind(1); }, 0},
        {"frames of an action", [&] { return static_cast<int>(store.animation(0, 1).size()); }, 2},
        {"frames of no action", [&] { return static_cast<int>(store.animation(0, 2).size()); }, 0},
        {"frames of no template", [&] { return static_cast<int>(store.animation(-1, 0).size()); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ask(), c.expected) << c.what;

    struct Text {
        int entry, line;
        const char* expected;
    };
    // Line -1 asks for the whole entry with its lines joined by line breaks; 0 and up pick one
    // line. A line or an entry that does not exist gives an empty text.
    for (const Text t : {Text{0, -1, "甲\n乙\n丙"},
                         {0, 1, "乙"},
                         {0, 2, "丙"},
                         {0, 3, ""},
                         {1, 0, "单"},
                         {2, -1, ""},
                         {-1, 0, ""}}) {
        EXPECT_EQ(store.getString(t.entry, t.line), t.expected) << t.entry << "," << t.line;
    }
}

TEST_F(ResourceStoreTest, AMissingOrDamagedPackEndsTheStartAndIsNamed) {
    struct Case {
        const char* file;
        int cut;  ///< Bytes cut off its end; 0: the file is missing.
    };
    // Cutting the end of a pack damages its last entry, which the start itself does not load.
    for (const Case c : {Case{kIndexPack, 0},
                         {kIndexPack, 3},
                         {kFramePack, 0},
                         {kFramePack, 3},
                         {kUiPack, 0},
                         {kUiPack, 3},
                         {kDataSetPack, 0},
                         {kDataSetPack, 3}}) {
        // Written afresh in every round, so that the pack of this case is the one that is damaged.
        writePacks(samplePacks());
        const std::filesystem::path path = pathOf(c.file);
        if (c.cut > 0) {
            std::filesystem::resize_file(path, std::filesystem::file_size(path) - c.cut);
        } else {
            std::filesystem::remove(path);
        }
        // A new store has no error from the round before, so the name found in packError belongs
        // to this case.
        ResourceStore fresh;
        EXPECT_FALSE(fresh.loadIndex()) << c.file << " less " << c.cut;
        EXPECT_EQ(fresh.packError, c.file) << c.file << " less " << c.cut;
    }
}

TEST_F(ResourceStoreTest, ASetLoadedTwiceCountsItsPicturesOnce) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    ASSERT_TRUE(store.resLoadUI(0, store.uiSet0, false));
    // Loading into a member that already holds the set must leave the counts at 1, or one freeUI()
    // would not be enough to release the pictures.
    ASSERT_TRUE(store.resLoadUI(0, store.uiSet0, false));
    EXPECT_EQ(store.imageRefs[kKeptImage], 1);
    EXPECT_EQ(store.frameRefs[0], 1);
    store.freeUI(store.uiSet0, kDibRemove);
    // The second call finds an empty set and must not push the counts below zero.
    store.freeUI(store.uiSet0, kDibRemove);
    EXPECT_EQ(store.imageRefs[kKeptImage], 0);
    EXPECT_EQ(store.frameRefs[0], 0);
    EXPECT_FALSE(store.uiSet0.loaded());
}

TEST_F(ResourceStoreTest, FreeingASetReleasesItsPicturesButKeepsTheLastingOnes) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    // With true as the last argument the pictures are in memory as soon as the call returns.
    ASSERT_TRUE(store.resLoadUI(0, store.uiSet0, true));
    ASSERT_TRUE(store.drawImg[kKeptImage]);
    ASSERT_TRUE(store.drawImg[kReleasedImage]);
    // The set was the user of both pictures, so the different outcome comes from the picture:
    // kKeptImage stays in memory even when nobody needs it.
    store.freeUI(store.uiSet0, kDibRemoveNow);
    EXPECT_TRUE(store.drawImg[kKeptImage]);
    EXPECT_FALSE(store.drawImg[kReleasedImage]);
}

TEST_F(ResourceStoreTest, PlayLoadsSetTwelveAsUiSetTwelveAndItsEndEmptiesEverything) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    ASSERT_TRUE(store.Qor_LoadData());
    EXPECT_EQ(store.uiSet12.id, 12);
    EXPECT_EQ(store.uiAnimation.id, 9);
    // In the sample data UI set 12 uses picture 32, so the count shows that the set's own picture
    // was taken.
    EXPECT_EQ(store.imageRefs[20 + 12], 1);
    EXPECT_EQ(store.nChar.get(0, 0), 42);
    EXPECT_EQ(store.nAffixData.get(0, 0), 42);
    // A second load keeps what is loaded and counts nothing twice.
    ASSERT_TRUE(store.Qor_LoadData());
    EXPECT_EQ(store.imageRefs[20 + 12], 1);
    // Empties the UI sets and data sets and gives back the references they held.
    store.Qor_freeData();
    EXPECT_FALSE(store.uiSet12.loaded());
    EXPECT_FALSE(store.nChar.loaded());
    EXPECT_EQ(store.imageRefs[20 + 12], 0);
}

TEST_F(ResourceStoreTest, PlayGoesOnWithoutAUiSetThatTheDataLacks) {
    // The last argument takes UI set 4 out of the data; the sets after it keep their numbers.
    writePacks(samplePacks(1, 1, 4));
    ASSERT_TRUE(store.loadIndex());
    EXPECT_FALSE(store.uiSetInData(4));
    EXPECT_TRUE(store.uiSetInData(5));
    EXPECT_FALSE(store.uiSetInData(kUiSets));
    EXPECT_TRUE(store.Qor_LoadData());
    EXPECT_FALSE(store.uiSet4.loaded());
    EXPECT_TRUE(store.uiSet5.loaded());
    // A number that a script or a screen asks for without a set in the data empties the member and is no
    // damage of the pack.
    ASSERT_TRUE(store.resLoadUI(9, store.uiAnimation, true));
    for (int absent : {4, kUiSets, -1}) {
        EXPECT_FALSE(store.resLoadUI(absent, store.uiAnimation, true)) << absent;
        EXPECT_FALSE(store.uiAnimation.loaded()) << absent;
    }
    EXPECT_EQ(store.imageRefs[20 + 9], 0);
    EXPECT_TRUE(store.packError.empty());
}

TEST_F(ResourceStoreTest, ALookChangesTheCountsAndThePicturesItStandsFor) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    EXPECT_EQ(store.substitute(kReleasedImage, 0), kReleasedImage);
    // Row 0 lists the pictures that stand in for one another, and the second argument picks the
    // column: 0 is the base look with kReleasedImage, 1 is kKeptImage and 2 is picture 47.
    ASSERT_TRUE(store.replaceUI(0, 1));
    EXPECT_EQ(store.nReplaceCol[0], 1);
    EXPECT_EQ(store.imageRefs[kKeptImage], 1);
    EXPECT_TRUE(store.drawImg[kKeptImage]);
    EXPECT_EQ(store.substitute(kReleasedImage, 0), kKeptImage);
    // Picture 47 is in the row but is not its base, so it is not exchanged.
    EXPECT_EQ(store.substitute(47, 0), 47);
    // The same look again changes nothing.
    ASSERT_TRUE(store.replaceUI(0, 1));
    EXPECT_EQ(store.imageRefs[kKeptImage], 1);
    // Column 3 is past the row's three looks, and rows 1 and -1 do not exist; such a call returns
    // false.
    EXPECT_FALSE(store.replaceUI(0, 3));
    EXPECT_FALSE(store.replaceUI(1, 0));
    EXPECT_FALSE(store.replaceUI(-1, 0));
    store.resetLooks(0);
    EXPECT_EQ(store.nReplaceCol[0], 0);
}

TEST_F(ResourceStoreTest, PuttingTheBaseLooksBackReleasesTheLookWorn) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    constexpr int kWornImage = 47;
    // Worn and put back again and again, as every game loaded and left does.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(store.Qor_LoadData());
        ASSERT_TRUE(store.replaceUI(0, 2));
        ASSERT_TRUE(store.drawImg[kWornImage]) << round;
        store.resetLooks(0);
        EXPECT_EQ(store.nReplaceCol[0], 0);
        EXPECT_EQ(store.imageRefs[kWornImage], 0) << round;
        // Going back to the base look must not count the base picture by itself; it is needed just
        // when a set or a map uses it.
        EXPECT_EQ(store.imageRefs[kReleasedImage], 0) << round;
        store.Qor_freeData();
        EXPECT_FALSE(store.drawImg[kWornImage]) << round;
    }
    // A set that needs the base look still has its picture once the look is put back.
    ASSERT_TRUE(store.resLoadUI(0, store.uiSet0, true));
    ASSERT_TRUE(store.replaceUI(0, 2));
    store.resetLooks(0);
    // Called with empty lists, this adds no user. The count of 1 is the one uiSet0 has held since
    // it was loaded, and the picture must be in memory for it.
    store.resetDib({}, {}, kDibAddNow);
    EXPECT_EQ(store.imageRefs[kReleasedImage], 1);
    EXPECT_TRUE(store.drawImg[kReleasedImage]);
}

TEST_F(ResourceStoreTest, WithoutSubstitutionRowsThereAreNoLooks) {
    writePacks(samplePacks(0));
    ASSERT_TRUE(store.loadIndex());
    EXPECT_TRUE(store.nReplace.empty());
    EXPECT_FALSE(store.replaceUI(0, 0));
}

TEST_F(ResourceStoreTest, ReadsTheMapsOfTheIndexAndNamesADamagedOne) {
    writePacks(samplePacks(1, 2));
    ASSERT_TRUE(store.loadIndex());
    PackBytes cut = resources_test::sampleMap(3);
    cut.bytes.resize(cut.bytes.size() - 1);
    // Replaces map 1 after the index is loaded: the file is opened when the map is asked for, so
    // the damage shows at readMapFile(1).
    writeFile(mapFileName(1), cut.bytes);
    const std::optional<MapData> map = store.readMapFile(0);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 3);
    // Outside the index there is no map, and nothing is damaged.
    EXPECT_FALSE(store.readMapFile(2));
    EXPECT_FALSE(store.readMapFile(-1));
    EXPECT_TRUE(store.packError.empty());
    // Read before the damaged map, while packError is still known to be empty.
    ASSERT_TRUE(store.readObjectMap());
    EXPECT_EQ(store.readObjectMap()->objectTables[1], (Shorts{2, 3}));
    EXPECT_FALSE(store.readMapFile(1));
    EXPECT_EQ(store.packError, "resmap1.bin");
    std::filesystem::remove(pathOf(mapFileName(kObjectMapId)));
    // The first store already carries the name of map 1, so the missing object map is tried on a
    // new one. Its loadIndex() succeeds, as that file is not needed until it is read.
    ResourceStore fresh;
    ASSERT_TRUE(fresh.loadIndex());
    EXPECT_FALSE(fresh.readObjectMap());
    EXPECT_EQ(fresh.packError, "resmap119.bin");
}

TEST_F(ResourceStoreTest, EveryMapButTheFirstStartsWithAnActiveStateForEachScript) {
    writePacks(samplePacks(1, 3));
    ASSERT_TRUE(store.loadIndex());
    const std::vector<Bytes> states = store.freshMapStates();
    ASSERT_EQ(states.size(), 3u);
    // The first map gets an empty entry, which still holds its place so that a map's number is its
    // position in the list.
    EXPECT_TRUE(states[0].empty());
    EXPECT_EQ(states[2], (Bytes{1, 1, 1, 1}));
    std::filesystem::remove(pathOf(mapFileName(2)));
    // One missing file gives an empty list, not the states of the maps that could be read.
    EXPECT_TRUE(store.freshMapStates().empty());
    EXPECT_EQ(store.packError, "resmap2.bin");
}

TEST_F(ResourceStoreTest, AFreeMapNumberHasNoMapAndNoStatesAndIsNoDamage) {
    // Four map numbers, of which 2 is left free; the -1 leaves the UI sets complete.
    writePacks(samplePacks(1, 4, -1, {2}));
    ASSERT_TRUE(store.loadIndex());
    EXPECT_TRUE(store.hasMap(1));
    EXPECT_FALSE(store.hasMap(2));
    EXPECT_TRUE(store.hasMap(3));
    EXPECT_FALSE(store.hasMap(4));
    EXPECT_FALSE(store.readMapFile(2));
    const std::vector<Bytes> states = store.freshMapStates();
    // The free number keeps an empty entry, so map 3 is still found at position 3.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states[2].empty());
    EXPECT_EQ(states[3], (Bytes{1, 1, 1, 1}));
    EXPECT_TRUE(store.packError.empty());
}

TEST_F(ResourceStoreTest, AMapsPicturesAreCountedWhileItIsHeldAndDroppedOnce) {
    writePacks(samplePacks());
    ASSERT_TRUE(store.loadIndex());
    Ovin::InputStream in(resources_test::sampleMap(3, 1, {47}, {0}).bytes);
    const std::optional<MapData> map = readMap(in);
    ASSERT_TRUE(map);
    store.holdMapPictures(*map, false);
    // Holding the map again must not count its pictures twice, and the second release further down
    // must find nothing to drop.
    store.holdMapPictures(*map, false);
    EXPECT_EQ(store.imageRefs[47], 1);
    // No UI set is loaded in this test, so the count of frame 0 comes from the map alone.
    EXPECT_EQ(store.frameRefs[0], 1);
    store.releaseMapPictures();
    store.releaseMapPictures();
    EXPECT_EQ(store.imageRefs[47], 0);
    EXPECT_EQ(store.frameRefs[0], 0);
}

}  // namespace
