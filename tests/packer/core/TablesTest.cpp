/*
 * Compiles two source files of one table and compares the data set with the same bytes written out
 * field by field. It also pins down the form of a data set without a table and the row number a
 * named line gets as a symbol.
 */
#include <gtest/gtest.h>

#include "engine_appl/resources/PackBytes.h"
#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace {

using resources_test::PackBytes;

constexpr int kGoods = 6;

TEST(TablesTest, WritesTheRowsOfEveryLineAsTheDataSetFormatLaysThemOut) {
    const packer::ContentFolder folder;
    folder.add("tables/goods.csv",
               "# Potions come in tiers; rows 0 to 3 are drunk for HP, which is type 9.\n"
               "@id,        @tiers, name:text,      type, price,      icon@4:goods=-1\n"
               "potion-{t}, 2,      {小|大}还丹,     9,    20 * 2 ^ t, \n"
               "ether,      ,       \"清心露, 瓶\",   9,    50,         potion-1\n");
    folder.add("tables/goods.gems.csv",
               "@row, name:text, price\n"
               "5,    宝石,      {row * 10}\n");
    packer::Build build = folder.build();
    packer::compileTables(build);

    PackBytes expected;
    // Five columns and six rows: the highest row is 5, given by @row in the second file.
    expected.s16(5).s16(6);
    for (const char* name : {"name", "type", "price", "", "icon"}) expected.utf(name);
    // The text column, then four whole ints of their own, the skipped column among them.
    for (int64_t field : {0x0, 0x20000001, 0x20000101, 0x20000201, 0x20000301}) expected.s32(field);
    expected.s16(1).s16(4);
    // Two tiers make two rows, with t as 0 and 1: the price 20 * 2 ^ t gives 20, then 40.
    expected.utf("小还丹").s32(9).s32(20).s32(0).s32(-1);
    expected.utf("大还丹").s32(9).s32(40).s32(0).s32(-1);
    // The icon names another line of the table and is stored as its row: potion-1 is row 1.
    expected.utf("清心露, 瓶").s32(9).s32(50).s32(0).s32(1);
    // Rows 3 and 4 have no line, so they are filled with blanks and the icon's default of -1.
    for (int skipped = 0; skipped < 2; ++skipped) expected.utf("").s32(0).s32(0).s32(0).s32(-1);
    expected.utf("宝石").s32(0).s32(50).s32(0).s32(-1);
    EXPECT_EQ(build.dataSets[kGoods], expected.text());

    PackBytes empty;
    empty.s16(0).s16(0).s16(0).s16(0).s16(0).s16(0);
    EXPECT_EQ(build.dataSets[0], empty.text());
    EXPECT_EQ(build.symbols.lookUp({}, "goods.ether"), 2);
}

}  // namespace
