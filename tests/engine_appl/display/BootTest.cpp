/*
 * Boots a display against a tiny set of packs written to a temporary folder, and checks where the
 * start ends. The fixture uses that folder for assets and for writing, so the saves a test makes
 * lie beside the packs the boot reads. The effects take the first frames, the packs come after
 * them, and the loading frames then lead to the title. Start failures and faults are kept outside
 * the display, so they are cleared around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/PackBytes.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/save/SettingsRecord.h"
#include "engine_appl/world/Games.h"
#include "engine_base/StartFailure.h"
#include "engine_base/Stream.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

class BootTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests running side by side do not remove each other's
    // packs. It is emptied first because a run that was cut short leaves its files behind.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-boot-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setAssetFolder(folder.string());
        platform::setWritableFolder(folder.string());
        Ovin::clearStartFailure();
        platform::clearFaults();
    }
    void TearDown() override {
        Ovin::clearStartFailure();
        platform::clearFaults();
        std::filesystem::remove_all(folder);
    }

    /// Runs the boot's steps: the effects, then the heavy part, then a few more frames.
    void boot(Vekdisp& display, int extraFrames) {
        // The loop includes its upper bound: with no extra frames it makes kBootPreloadStart + 2
        // calls, and the last of them is the heavy part.
        for (int frame = 0; frame <= Vekdisp::kBootPreloadStart + 1 + extraFrames; ++frame) display.runBoot();
    }

    std::filesystem::path folder;
};

/// The smallest data that boots: twelve empty UI sets, five data sets, one map, and the object map. With
/// `uiWords`, the text table reaches the entry of the UI words.
void writeSmallestData(const std::filesystem::path& folder, bool uiWords = false) {
    using resources_test::PackBytes;
    constexpr int kUiSets = 12;  // set 12, the stage select, is left out
    PackBytes index;
    index.s32(7 << 24);
    index.ints({}).ints({0, 0, 0, 0, 0}).ints({}).ints({});
    index.s16(kUiSets);
    for (int set = 0; set < kUiSets; ++set) index.s32(0);
    index.ints({0}).ints({});
    index.utf("");
    if (uiWords) {
        // The UI words sit in entry 17. Split at its line breaks, it gives five empty words, then
        // 确定 as word 5 and 返回 as word 6. The shorter table below stops at entry 8.
        index.texts({"", "", "", "帮助", "", "", "", "", "空", "", "", "", "", "", "", "", "",
                     "\n\n\n\n\n确定\n返回"});
    } else {
        index.texts({"", "", "", "帮助", "", "", "", "", "空"});
    }
    index.ints({}).ints({}).shorts({});
    index.s16(0);               // modules
    index.s16(1).s32(0).s8(0);  // one object template without actions
    index.s16(0);               // no looks
    PackBytes ui;
    ui.shorts({}).shorts({}).shorts({});
    PackBytes dataSets;
    dataSets.s16(1).s16(1).utf("n").s32(1 | 32 << 24).s16(0).s16(1).s32(42);
    PackBytes objectMap;
    objectMap.utf("").shorts({}).shorts({}).texts({}).ints({});
    for (int i = 0; i < 12; ++i) objectMap.s8(0);
    for (int i = 0; i < 5; ++i) objectMap.s32(0);
    objectMap.s16(0).s16(0).s16(0);
    // The stream is a temporary that closes at the end of the statement, so each pack is complete
    // on disk before the boot opens it.
    const auto write = [&folder](const char* name, const PackBytes& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.bytes.data()), bytes.size());
    };
    write("res.bin", index);
    write("resUI.bin", ui);
    write("resDataSets.bin", dataSets);
    write("resmap119.bin", objectMap);
}

TEST_F(BootTest, TheBootReachesTheTitleWithTheSavedSettingsAndWarehouse) {
    writeSmallestData(folder);
    SettingsRecord saved;
    // Both thresholds differ from the 50 and 50 used without settings, so finding 20 and 90 after
    // the boot proves that the saved record was read.
    saved.autoDrink = {20, 90};
    saved.soundOn = false;
    saved.slotLabels = {"空", "空", "空"};
    Ovin::OutputStream settings("gameSet");
    writeSettings(settings, saved);
    Ovin::OutputStream warehouse("gameWarehouse");
    writeWarehouse(warehouse, std::vector<ItemRecord>(2));
    ASSERT_TRUE(settings.closeoutputStream());
    ASSERT_TRUE(warehouse.closeoutputStream());

    Vekdisp display;
    constexpr int kPreloadFrames = Vekdisp::kBootPreloadStart + 1;
    constexpr int kLoadingFrames = 6;
    // These frames go through run, because those after the boot belong to the loading state. After
    // kBootPreloadStart + 7 of them loading is still on, and the next one reaches the title.
    for (int frame = 0; frame < kPreloadFrames + kLoadingFrames; ++frame) display.run();
    ASSERT_TRUE(Ovin::startFailure().empty()) << Ovin::startFailure();
    EXPECT_EQ(display.state, STATE_LOADING);
    display.run();
    EXPECT_EQ(display.state, STATE_TITLE_START);

    ASSERT_NE(display.game, nullptr);
    EXPECT_EQ(display.game->AutoDrink, (std::array<int8_t, 2>{20, 90}));
    EXPECT_FALSE(display.soundOn);
    EXPECT_EQ(display.game->warehouse.size(), 2u);
    EXPECT_FALSE(display.uiSet12.loaded());
    EXPECT_TRUE(display.uiSet11.loaded());
    EXPECT_NE(display.rmsMg, nullptr);
    // Without their text entry the UI words are there, and empty.
    ASSERT_EQ(display.gLangue.size(), 220u);
    EXPECT_TRUE(std::ranges::all_of(display.gLangue, &std::string::empty));
}

TEST_F(BootTest, TheBootFillsTheUiWordsFromTheirTextEntry) {
    writeSmallestData(folder, true);
    Vekdisp display;
    boot(display, 0);
    ASSERT_TRUE(Ovin::startFailure().empty()) << Ovin::startFailure();
    // Read straight from the table, as a dialogue's buttons read them.
    ASSERT_EQ(display.gLangue.size(), 220u);
    EXPECT_EQ(display.gLangue[5], "确定");
    EXPECT_EQ(display.gLangue[6], "返回");
    EXPECT_EQ(display.gLangue[7], "");
}

TEST_F(BootTest, AnUnreadablePackEndsTheStartOnceWithItsName) {
    struct Case {
        const char* file;
        bool garbage;  ///< Written over with bytes that are no pack, else removed.
    };
    for (const Case& test : {Case{"res.bin", false}, Case{"res.bin", true}, Case{"resUI.bin", false},
                             Case{"resDataSets.bin", true}, Case{"resmap119.bin", false}}) {
        SCOPED_TRACE(std::string(test.file) + (test.garbage ? " damaged" : " missing"));
        // The fixture clears only around the whole test, so each case drops the previous failure
        // and rewrites every pack, which restores the one the last case removed or damaged.
        Ovin::clearStartFailure();
        writeSmallestData(folder);
        std::filesystem::remove(folder / test.file);
        if (test.garbage) std::ofstream(folder / test.file, std::ios::binary) << "no";
        Vekdisp display;
        boot(display, 20);
        EXPECT_NE(Ovin::startFailure().find(test.file), std::string::npos) << Ovin::startFailure();
        EXPECT_NE(display.state, STATE_BOOT_DONE);
        EXPECT_NE(display.state, STATE_LOADING);
        platform::clearFaults();
        // A failed start must stay failed: with the faults cleared, opening a pack again in these
        // frames would record a new one.
        boot(display, 20);
        EXPECT_TRUE(platform::faults().empty()) << "the boot tried again";
    }
}

// The folder holds no packs, so trying to read one sets the start failure. The first
// kBootPreloadStart + 1 frames leave it empty although the effect files are missing too; the next
// frame sets it.
TEST_F(BootTest, TheEffectsArePreloadedOneAFrameBeforeTheHeavyBoot) {
    Vekdisp display;
    for (int frame = 0; frame <= Vekdisp::kBootPreloadStart; ++frame) display.runBoot();
    EXPECT_TRUE(Ovin::startFailure().empty());
    display.runBoot();
    EXPECT_FALSE(Ovin::startFailure().empty());
}

TEST_F(BootTest, SavedThresholdsSurviveTheBootAndDefaultsNeedAMissingSettingsFile) {
    for (const bool settingsRead : {true, false}) {
        SCOPED_TRACE(settingsRead ? "with settings" : "without settings");
        Vekdisp display;
        display.game = makeWorld(1);
        display.rmsMg = std::make_unique<RMSMg>(*display.game);
        // This flag alone decides the outcome: with it the thresholds stay at 20 and 90, without
        // it the loading frames put 50 and 50 over them.
        display.rmsMg->settingsRead = settingsRead;
        display.game->AutoDrink = {20, 90};
        display.firstBoot = true;
        display.state = STATE_LOADING;
        display.loadingType = LOAD_BOOT;
        display.loadingStep = 0;
        for (int frame = 0; frame < 6; ++frame) display.updateWorld();
        const std::array<int8_t, 2> expected =
            settingsRead ? std::array<int8_t, 2>{20, 90} : std::array<int8_t, 2>{50, 50};
        EXPECT_EQ(display.game->AutoDrink, expected);
        EXPECT_EQ(display.state, STATE_TITLE_START);
        EXPECT_NE(display.rmsMg, nullptr);
    }
}

}  // namespace
