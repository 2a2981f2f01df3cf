/*
 * Checks the binary settings record, the warehouse list and the stage status files, first as bare
 * byte streams and then through `RMSMg` on real files. A hand-written byte sequence and an
 * expected record describe the same layout independently, so a change to a stored field has to be
 * made in both, in the same order. The file tests run in a temporary folder of their own, set as
 * the platform's writable folder before any save code runs. Some read back through a second
 * display and world, so a matching value can only have come from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/save/SettingsRecord.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Stream.h"
#include "platform/system/Files.h"

namespace {

/// Big-endian bytes, written out by hand from the record's table.
struct Bytes {
    std::vector<uint8_t> data;
    // The cast keeps the low eight bits, so -1 becomes 0xFF. The wider writers lean on this to cut
    // a value into bytes without masking it.
    Bytes& s8(int v) {
        data.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // High byte first: 300 is 0x012C and gives 01 2C, and -1 gives FF FF.
    Bytes& s16(int v) { return s8(v >> 8).s8(v); }
    Bytes& s32(int v) { return s16(v >> 16).s16(v); }
    // The prefix counts bytes, not characters: in UTF-8 "一" is three bytes long and gets the
    // prefix 00 03, while an empty text is just 00 00.
    Bytes& utf(const std::string& text) {
        s16(static_cast<int>(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
};

/// A "gameSet" with a value in every field; `autoDrinkCount` and `autoDrink` are written as given.
Bytes handWrittenSettings(int autoDrinkCount = 2, std::vector<int> autoDrink = {30, 70}) {
    Bytes b;
    b.s8(0).s8(1);                  // music off, music option 1
    // The middle slot has an empty label here and -1 or 0 in the slot lists below, so zero-length
    // text and negative values are covered by the same file.
    b.utf("一").utf("").utf("三");  // slot labels
    b.s8(8);                        // feature flags
    for (int i = 0; i < 8; ++i) b.s8(i + 1);
    b.s8(12);  // spare bytes
    for (int i = 0; i < 12; ++i) b.s8(20 + i);
    b.s16(7);                          // kept setting
    // The leading 3 is the number of entries. Its width differs between lists: levels, attacks and
    // defences have a two-byte count, maps a one-byte count, and the slot classes have none.
    b.s16(3).s16(11).s16(-1).s16(33);  // slot levels
    b.s8(3).s16(4).s16(-1).s16(6);     // slot maps
    // The count is written apart from the values, so a caller can make the two disagree. Nothing
    // is padded: a count of 3 with an empty list is followed directly by the diamonds.
    b.s8(autoDrinkCount);
    for (const int value : autoDrink) b.s8(value);
    b.s32(1500);                                 // diamonds
    b.s16(4).s8(2).s32(9);                       // warehouse rows, expansions, pages
    b.s8(0).s8(-1).s8(1);                        // slot classes
    b.s8(0).s8(1);                               // reserved, kept setting flag
    b.s16(3).s16(100).s16(0).s16(300);           // slot attacks
    b.s16(3).s16(10).s16(0).s16(30);             // slot defences
    b.s8(0);                                     // sound off
    // Reserved bytes have no field in `expectedSettings()`, but they must be here for the written
    // file to match byte for byte.
    b.s32(0).s8(0).s8(0).s8(0);                  // reserved
    b.s32(40).s32(20261229).s32(5).s32(123456);  // best level, login day, days taken, gold
    b.s8(0).s32(0);                              // reserved
    return b;
}

SettingsRecord expectedSettings() {
    SettingsRecord r;
    r.musicOn = false;
    r.musicOption = 1;
    r.slotLabels = {"一", "", "三"};
    r.featureFlags = {1, 2, 3, 4, 5, 6, 7, 8};
    // The values run from 20 to 31, all different, so a read that is one byte out of place shows
    // up.
    for (int i = 0; i < 12; ++i) r.spareBytes[static_cast<size_t>(i)] = static_cast<int8_t>(20 + i);
    r.keptSetting = 7;
    r.slotLevel = {11, -1, 33};
    r.slotMap = {4, -1, 6};
    r.autoDrink = {30, 70};
    r.diamonds = 1500;
    r.wareHouseRows = 4;
    r.wareHouseExpands = 2;
    r.pickoutPageTotal = 9;
    r.slotClass = {0, -1, 1};
    r.keptSettingFlag = true;
    r.slotAttack = {100, 0, 300};
    r.slotDefence = {10, 0, 30};
    r.soundOn = false;
    r.bestLevel = 40;
    r.loginDay = 20261229;
    r.loginDayCount = 5;
    r.gold = 123456;
    return r;
}

TEST(SettingsRecord, ReadsAHandWrittenFileAndWritesTheSameBytes) {
    const Bytes file = handWrittenSettings();
    Ovin::InputStream in(file.data);
    SettingsRecord read;
    ASSERT_TRUE(readSettings(in, read));
    EXPECT_EQ(read, expectedSettings());
    // Nothing may be left over, which shows that the reader also steps over the reserved bytes at
    // the end.
    EXPECT_EQ(in.remaining(), 0);

    Ovin::OutputStream out;
    // The writer gets the expected record and not the one just read, so an error in reading cannot
    // be cancelled by the same error in writing.
    writeSettings(out, expectedSettings());
    EXPECT_EQ(std::vector<uint8_t>(out.getData().begin(), out.getData().end()), file.data);
}

TEST(SettingsRecord, TheThresholdsAreReadOnlyFromTwoStoredBytes) {
    struct Case {
        int count;
        std::vector<int> stored;
        std::array<int8_t, 2> expected;
    };
    // With a count of 0 or 3 the preset thresholds must survive; only a count of 2 replaces them,
    // here with 10 and 90.
    for (const Case& test : {Case{0, {}, {45, 55}}, Case{2, {10, 90}, {10, 90}}, Case{3, {}, {45, 55}}}) {
        const Bytes file = handWrittenSettings(test.count, test.stored);
        Ovin::InputStream in(file.data);
        SettingsRecord read;
        // The preset differs from what the file holds, which tells "left alone" apart from "read".
        read.autoDrink = {45, 55};
        // The result is ignored because this test judges the thresholds alone; what a count of 3
        // does to the whole file is checked further down.
        readSettings(in, read);
        EXPECT_EQ(read.autoDrink, test.expected) << "count " << test.count;
    }
}

TEST(SettingsRecord, ACountThatCannotBeIsDamage) {
    Bytes negative;
    // After the two music bytes and three empty labels comes the count of the feature flags, here
    // -3.
    negative.s8(1).s8(1).utf("").utf("").utf("").s8(-3);
    Bytes tooLong;
    tooLong.s8(1).s8(1).utf("").utf("").utf("").s8(8);
    for (int i = 0; i < 8; ++i) tooLong.s8(0);
    tooLong.s8(12);
    for (int i = 0; i < 12; ++i) tooLong.s8(0);
    // Everything up to here is well formed. The 0 is the kept setting, and 30000 is then the count
    // of slot levels, with no bytes behind it.
    tooLong.s16(0).s16(30000);
    for (const Bytes* file : {&negative, &tooLong}) {
        Ovin::InputStream in(file->data);
        SettingsRecord read;
        EXPECT_FALSE(readSettings(in, read));
    }
}

TEST(Warehouse, KeepsEquipmentAndStacksThroughAFile) {
    ItemRecord sword;
    sword.it_id = 12;
    sword.it_enchant = 3;
    sword.it_affixId = {1, 2, 0, 0};
    ItemRecord potions;
    potions.it_category = ITEM_CATEGORY_GOODS;
    potions.it_id = 4;
    potions.it_count = 17;
    const std::vector<ItemRecord> items{sword, potions};

    Ovin::OutputStream out;
    writeWarehouse(out, items);
    Ovin::InputStream in(out.getData());
    // An optional equals a plain value only when it holds one, so this also checks that the read
    // succeeded.
    EXPECT_EQ(readWarehouse(in), items);

    Bytes damaged;
    damaged.s16(2).s16(-4);
    Ovin::InputStream broken(damaged.data);
    EXPECT_FALSE(readWarehouse(broken).has_value());
}

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-save-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder behind, and old files would change
        // what the tests find.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setWritableFolder(folder.string());
        display.game = makeWorld(1);
        // Index 81 is the label of an empty slot, so the list needs at least 82 entries.
        display.game->texts.assign(82, "");
        display.game->texts[81] = "空";
        saves = std::make_unique<RMSMg>(*display.game);
        saves->Qor_init();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Binary mode keeps bytes such as 0x0A from being translated on some platforms. The stream is
    // a temporary, so the file is closed when this returns.
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    Vekdisp display;
    // Declared after `display` and therefore destroyed before it, because it works on that
    // display's world.
    std::unique_ptr<RMSMg> saves;
};

TEST_F(SaveFilesTest, SettingsAndWarehouseComeBackWithoutAHero) {
    display.soundOn = false;
    display.game->AutoDrink = {20, 80};
    display.game->nDiamonds = 777;
    // Item 0 keeps its defaults and item 1 gets an id, so both a blank record and its position
    // have to survive.
    display.game->warehouse.resize(2);
    display.game->warehouse[1].it_id = 9;
    saves->nStrSave[1] = "第二";
    // One save writes the settings and the warehouse together; loading takes a separate call for
    // each.
    ASSERT_TRUE(saves->saveSetting());

    Vekdisp other;
    other.game = makeWorld(1);
    RMSMg reader(*other.game);
    reader.loadSetting();
    reader.loadWarehouse();
    EXPECT_TRUE(reader.settingsRead);
    EXPECT_FALSE(other.soundOn);
    EXPECT_EQ(other.game->AutoDrink, (std::array<int8_t, 2>{20, 80}));
    EXPECT_EQ(other.game->nDiamonds, 777);
    EXPECT_EQ(reader.nStrSave[1], "第二");
    EXPECT_EQ(other.game->warehouse, display.game->warehouse);
}

TEST_F(SaveFilesTest, AThresholdCountThatNoSaveWritesDamagesTheSettings) {
    display.game->AutoDrink = {20, 80};
    display.game->nDiamonds = 777;
    ASSERT_TRUE(saves->saveSetting());
    std::ifstream in(folder / "gameSet", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // The count and its two values, searched for as a run so that the test needs no fixed offset.
    const std::array<uint8_t, 3> counted{2, 20, 80};
    const auto at = std::ranges::search(bytes, counted).begin();
    // Without a match `at` is the end of the vector, and writing through it would be out of
    // bounds.
    ASSERT_NE(at, bytes.end());
    *at = 3;
    writeFile("gameSet", bytes);

    Vekdisp other;
    other.game = makeWorld(1);
    RMSMg reader(*other.game);
    reader.loadSetting();
    EXPECT_FALSE(reader.settingsRead) << "the fields after the count would be read out of place";
    EXPECT_NE(other.game->nDiamonds, 777);
}

TEST_F(SaveFilesTest, ADamagedSettingsFileChangesNothingAndIsKeptAside) {
    Bytes damaged;
    // The bytes before the bad count are readable and differ from the live state: music off
    // against on, label "x" against "空". A loader that applied fields while reading would be
    // caught.
    damaged.s8(0).s8(0).utf("x").utf("y").utf("z").s8(-1);
    writeFile("gameSet", damaged.data);
    display.game->nDiamonds = 100;
    display.musicOn = true;

    saves->loadSetting();
    EXPECT_FALSE(saves->settingsRead);
    EXPECT_EQ(display.game->nDiamonds, 100);
    EXPECT_TRUE(display.musicOn);
    EXPECT_EQ(saves->nStrSave[0], "空");
    EXPECT_FALSE(std::filesystem::exists(folder / "gameSet"));
    EXPECT_TRUE(std::filesystem::exists(folder / "gameSet.damaged"));

    // The next save creates a new "gameSet" and must leave the copy set aside untouched.
    ASSERT_TRUE(saves->saveSetting());
    std::ifstream aside(folder / "gameSet.damaged", std::ios::binary);
    const std::vector<uint8_t> kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, damaged.data);
}

TEST_F(SaveFilesTest, AFailedSaveSaysSoAndLeavesTheOldFiles) {
    ASSERT_TRUE(saves->saveSetting());
    const auto before = std::filesystem::file_size(folder / "gameSet");
    // The warehouse cannot be written: its draft's place is taken by a folder.
    std::filesystem::create_directories(folder / "gameWarehouse.tmp" / "taken");
    display.game->nDiamonds = 5;
    // The diamonds take four bytes whatever their value, so they alone would not change the file's
    // size. The longer labels do, which makes the size comparison below meaningful.
    saves->nStrSave = {"a much longer label", "another", "and one more"};
    EXPECT_FALSE(saves->saveSetting());
    EXPECT_EQ(std::filesystem::file_size(folder / "gameSet"), before);
}

TEST_F(SaveFilesTest, TheStageStatusFilesComeBackForTheirOwnSlotOnly) {
    Games& world = *display.game;
    world.saveSlot = 1;
    // Different indices in the two arrays, so a mix-up between them would show.
    world.stageOpen[3] = 1;
    world.stageOpenShown[5] = 1;
    display.animeStatus = true;
    ASSERT_TRUE(saves->saveMapStatus());
    ASSERT_TRUE(saves->saveAnimeStatus());
    // `saveSlot` counts from 0 and the file names from 1, so slot 1 writes the files ending in 2.
    EXPECT_TRUE(std::filesystem::exists(folder / "gameMapStatus2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "gameAnimeStatus2"));
    const auto open = world.stageOpen;
    const auto shown = world.stageOpenShown;

    world.stageOpen = {};
    world.stageOpenShown = {};
    display.animeStatus = false;
    // The first slot has no such files, which leaves everything as it is.
    world.saveSlot = 0;
    saves->loadMapStatus();
    saves->loadAnimeStatus();
    EXPECT_EQ(world.stageOpen, decltype(open){});
    EXPECT_FALSE(display.animeStatus);

    world.saveSlot = 1;
    saves->loadMapStatus();
    saves->loadAnimeStatus();
    EXPECT_EQ(world.stageOpen, open);
    EXPECT_EQ(world.stageOpenShown, shown);
    EXPECT_TRUE(display.animeStatus);
}

TEST_F(SaveFilesTest, ASlotIsUsedWhenItsLabelIsNotTheEmptyText) {
    saves->nStrSave[2] = "Lv 3";
    EXPECT_FALSE(saves->slotUsed(0));
    EXPECT_TRUE(saves->slotUsed(2));
    // Index 3 is past the last slot and has to count as unused.
    EXPECT_FALSE(saves->slotUsed(3));
}

}  // namespace
