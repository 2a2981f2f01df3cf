/*
 * Builds small data sets byte by byte and checks how DataSet decodes, changes and refuses them.
 * field() packs a column descriptor, sampleSet() lays out header, names, descriptors and records,
 * and read() parses the bytes. The last two tests write their own bytes, for a stored column count
 * of zero.
 */
#include "engine_appl/resources/DataSet.h"

#include <gtest/gtest.h>

#include "PackBytes.h"
#include "engine_base/Stream.h"

namespace {

using resources_test::PackBytes;

// Kind takes the low byte, index starts at bit 8, shift at bit 16 and width at bit 24. field(1, 0,
// 8, 8) is 0x08080001: an int column of eight bits, taken from bit 8 of the record's first int.
constexpr int64_t field(int kind, int index, int shift, int width) {
    return kind | index << 8 | shift << 16 | static_cast<int64_t>(width) << 24;
}

/// Six columns: a text; three bytes of one int; the next int whole, and again as 31 bits.
PackBytes sampleSet(int rows = 2, int descriptorIndex = 1) {
    PackBytes bytes;
    // `rows` changes just this count; two records follow whatever it says.
    bytes.s16(6).s16(rows);
    for (const char* name : {"name", "low", "mid", "high", "whole", "narrow"}) bytes.utf(name);
    for (int64_t word : {field(0, 0, 0, 0), field(1, 0, 0, 8), field(1, 0, 8, 8), field(1, 0, 16, 8),
                         field(1, descriptorIndex, 0, 32), field(1, 1, 0, 31)}) {
        bytes.s32(word);
    }
    // One text and two ints per record, so a descriptor index of 2 points past ints 0 and 1.
    bytes.s16(1).s16(2);
    bytes.utf("甲").s32(0x030201).s32(-5);
    bytes.utf("乙").s32(0x0A0B0C).s32(7);
    return bytes;
}

// Returns the set after a refused read too, so that a test can check that nothing is left in it.
DataSet read(const PackBytes& bytes, bool expectSound = true) {
    Ovin::InputStream in(bytes.bytes);
    DataSet set;
    EXPECT_EQ(set.read(in), expectSound);
    return set;
}

TEST(DataSetTest, ReadsEachCellThroughItsDescriptor) {
    const DataSet set = read(sampleSet());
    ASSERT_EQ(set.rows(), 2);
    ASSERT_EQ(set.columns(), 6);
    struct Case {
        int row, column, expected;
    };
    // 0x030201 splits into low 1, mid 2 and high 3. The 32-bit column keeps the sign of -5, while
    // the 31-bit column on the same int drops the top bit and gives 0x7FFFFFFB.
    for (const Case c : {Case{0, 1, 1},
                         {0, 2, 2},
                         {0, 3, 3},
                         {1, 1, 0x0C},
                         {1, 3, 0x0A},
                         {0, 4, -5},
                         {0, 5, 0x7FFFFFFB},
                         {1, 4, 7}}) {
        EXPECT_EQ(set.get(c.row, c.column), c.expected) << c.row << "," << c.column;
    }
    EXPECT_EQ(set.text(1, 0), "乙");
    EXPECT_EQ(set.columnNames().at(4), "whole");
}

TEST(DataSetTest, WritingANarrowFieldMasksTheValueAndKeepsItsNeighbours) {
    DataSet set = read(sampleSet());
    // 300 is 0x12C, so the field keeps 0x2C (44) and the int goes from 0x030201 to 0x032C01.
    set.set(0, 2, 300);
    EXPECT_EQ(set.get(0, 2), 300 & 0xFF);
    EXPECT_EQ(set.get(0, 1), 1);
    EXPECT_EQ(set.get(0, 3), 3);
    set.set(0, 4, -9);
    EXPECT_EQ(set.get(0, 4), -9);
    set.setText(1, 0, "丙");
    EXPECT_EQ(set.text(1, 0), "丙");
}

TEST(DataSetTest, CellsOutsideTheTableOrOfTheOtherKindReadEmptyAndIgnoreWrites) {
    DataSet set = read(sampleSet());
    struct Case {
        int row, column;
    };
    // The last case lies inside the table but names the text column, which has no int to read or
    // write.
    for (const Case c : {Case{2, 1}, {-1, 1}, {0, 6}, {0, -1}, {0, 0}}) {
        set.set(c.row, c.column, 99);
        EXPECT_EQ(set.get(c.row, c.column), 0) << c.row << "," << c.column;
    }
    EXPECT_EQ(set.text(0, 1), "");
    EXPECT_EQ(set.text(5, 0), "");
    EXPECT_EQ(set.get(0, 1), 1);
}

TEST(DataSetTest, ADamagedSetIsRefusedAndLeftEmpty) {
    PackBytes truncated = sampleSet();
    truncated.bytes.resize(truncated.bytes.size() - 3);
    struct Case {
        const char* what;
        PackBytes bytes;
    };
    for (const Case& c : {Case{"cut short", truncated},
                          {"negative row count", sampleSet(-1)},
                          {"descriptor past the record's ints", sampleSet(2, 2)}}) {
        const DataSet set = read(c.bytes, false);
        EXPECT_FALSE(set.loaded()) << c.what;
        EXPECT_EQ(set.rows(), 0) << c.what;
        EXPECT_EQ(set.get(0, 1), 0) << c.what;
    }
}

TEST(DataSetTest, ASetWithoutColumnsReadsItsCountedArrays) {
    PackBytes bytes;
    bytes.s16(0).s16(0).s16(0).s16(0).s16(0).s16(0);
    Ovin::InputStream in(bytes.bytes);
    DataSet set;
    EXPECT_TRUE(set.read(in));
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_FALSE(set.loaded());
}

TEST(DataSetTest, AStoredColumnCountOfZeroLeavesTheCountToTheNamesAndDescriptors) {
    PackBytes bytes;
    // With a stored count of zero, names and descriptors bring their own counts, here one of each.
    // Then come no texts and one int per record, and the single record, 9.
    bytes.s16(0).s16(1).texts({"price"}).ints({field(1, 0, 0, 32)}).s16(0).s16(1).s32(9);
    Ovin::InputStream in(bytes.bytes);
    DataSet set;
    ASSERT_TRUE(set.read(in));
    EXPECT_EQ(set.columns(), 1);
    EXPECT_EQ(set.get(0, 0), 9);
    EXPECT_EQ(in.remaining(), 0);
}

}  // namespace
