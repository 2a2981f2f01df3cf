/*
 * Builds the bytes of a small set of resource packs in memory and writes them into a test's
 * temporary folder. samplePacks fills the UI buffer first and notes where each set starts, because
 * the index built after it carries those offsets. A test can change the returned buffers before it
 * hands them to writePacks, which turns them into files and adds the maps and pictures.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PackBytes.h"
#include "SampleMap.h"
#include "engine_appl/resources/MapData.h"
#include "engine_appl/resources/Packs.h"
#include "engine_base/TempFolder.h"
#include "platform/render/Bitmap.h"
#include "platform/system/Director.h"

namespace resources_test {

constexpr int kImages = 50;
constexpr int kUiSets = 13;
constexpr int64_t kKeyWord = 0x100000FF;
constexpr int kKeptImage = 45;
constexpr int kReleasedImage = 46;

struct Packs {
    PackBytes index, frames, ui, dataSets;
    int maps = 1;
    std::vector<int> freeMaps;  ///< Numbers below `maps` that no map takes.

    bool isFree(int map) const { return std::ranges::find(freeMaps, map) != freeMaps.end(); }
};

/// A small but complete set of packs: UI set k holds image 20 + k, and set 0 images 45 and 46. The data
/// lacks `absentUiSet`; the map numbers of `freeMaps` are left free.
inline Packs samplePacks(int substitutionRows = 1, int maps = 1, int absentUiSet = -1,
                         std::vector<int> freeMaps = {}) {
    Packs packs;
    packs.maps = maps;
    packs.freeMaps = std::move(freeMaps);
    std::vector<int64_t> uiOffsets;
    for (int set = 0; set < kUiSets; ++set) {
        // The offset is taken before the set's bytes go in, so it marks the set's start: 0 for set
        // 0, 14 for set 1, then 12 more for each later set. An absent set gets -1 here, yet its
        // bytes are still appended, so the other offsets stay the same.
        uiOffsets.push_back(set == absentUiSet ? -1 : packs.ui.size());
        if (set == 0) {
            packs.ui.shorts({kKeptImage, kReleasedImage});
        } else {
            packs.ui.shorts({20 + set});
        }
        packs.ui.shorts({0}).shorts({0});
    }
    packs.frames.ints({512 << 10 | 512, 0, kKeyWord});
    packs.dataSets.s16(1).s16(1).utf("n").s32(1 | 32 << 24).s16(0).s16(1).s32(42);

    PackBytes& index = packs.index;
    index.s32(7 << 24);
    index.ints({});
    index.s16(12);
    for (int i = 0; i < 12; ++i) index.s32(0);
    index.ints({});
    index.s16(kImages);
    for (int i = 0; i < kImages; ++i) index.s32(0);
    index.s16(kUiSets);
    for (int64_t offset : uiOffsets) index.s32(offset);
    index.s16(maps);
    // A free number keeps its entry, as -1, so the maps after it keep their numbers; writePacks
    // leaves out its file to match.
    for (int map = 0; map < maps; ++map) index.s32(packs.isFree(map) ? -1 : 0);
    index.ints({0});
    index.utf("").texts({"甲\n乙\n丙", "单"}).ints({}).ints({0, 0x01020304}).shorts({});
    index.s16(1).s32(46 << 22).s32(10 << 12 | 10).s32(255).s32(100 << 16 | 100);
    index.s16(1).s32(0x125).s8(2).shorts({0}).shorts({0, 0});
    index.s16(substitutionRows);
    for (int row = 0; row < substitutionRows; ++row) index.shorts({kReleasedImage, kKeptImage, 47});
    return packs;
}

/// A folder of packs, written as the test asks, with pictures 45 to 47.
class PackFolderTest : public engine_base_test::TempFolderTest {
protected:
    void TearDown() override {
        platform::director().end();
        TempFolderTest::TearDown();
    }

    void writePacks(const Packs& packs) const {
        writeFile(kIndexPack, packs.index.bytes);
        writeFile(kFramePack, packs.frames.bytes);
        writeFile(kUiPack, packs.ui.bytes);
        writeFile(kDataSetPack, packs.dataSets.bytes);
        for (int map = 0; map < packs.maps; ++map) {
            if (!packs.isFree(map)) writeFile(mapFileName(map), sampleMap(3).bytes);
        }
        // Written whatever `maps` is; a width of 0 gives it no cells.
        writeFile(mapFileName(kObjectMapId), sampleMap(0).bytes);
        for (int image : {kKeptImage, kReleasedImage, 47}) {
            platform::Bitmap picture(4, 4);
            // A failed assertion returns from writePacks alone, so a caller that must stop as well
            // has to wrap the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(picture.savePng(pathOf(std::to_string(image) + ".png").string()));
        }
    }
};

}  // namespace resources_test
