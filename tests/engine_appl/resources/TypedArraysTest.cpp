/*
 * Checks the array format from both sides: bytes laid out by hand are read with loadData and
 * loadBlock, and what writeData produces is compared with such bytes and then read back. An array
 * is a 16-bit count followed by its elements.
 */
#include "engine_appl/resources/TypedArrays.h"

#include <gtest/gtest.h>

#include "PackBytes.h"
#include "engine_base/Stream.h"

namespace {

using resources_test::PackBytes;

TEST(TypedArraysTest, ReadsCountedArraysAndFixedBlocks) {
    PackBytes bytes;
    bytes.shorts({1, -2}).s32(7).s32(-1).texts({"", "文"}).s8(-3).s8(4);
    Ovin::InputStream in(bytes.bytes);
    EXPECT_EQ(loadData<int16_t>(in), (Shorts{1, -2}));
    // The count is passed in here, so none is read from the stream and the 7 is an element.
    EXPECT_EQ(loadData<int32_t>(in, 2), (Ints{7, -1}));
    EXPECT_EQ(loadData<std::string>(in), (Strings{"", "文"}));
    EXPECT_EQ(loadBlock<int8_t>(in, 2), (Bytes{-3, 4}));
    EXPECT_FALSE(in.failed());
}

TEST(TypedArraysTest, ACountOfZeroOrLessReadsNothingMore) {
    for (int count : {0, -1, -32768}) {
        PackBytes bytes;
        bytes.s16(count).s16(5);
        Ovin::InputStream in(bytes.bytes);
        EXPECT_TRUE(loadData<int16_t>(in).empty()) << count;
        // Reading the 5 next shows that only the two count bytes were consumed.
        EXPECT_EQ(in.readShort(), 5) << count;
    }
}

TEST(TypedArraysTest, ACountPastTheEndFailsTheStream) {
    PackBytes bytes;
    // Three 32-bit elements need 12 bytes and only 8 follow; the result is empty, not the two that
    // would fit.
    bytes.s16(3).s32(1).s32(2);
    Ovin::InputStream in(bytes.bytes);
    EXPECT_TRUE(loadData<int32_t>(in).empty());
    EXPECT_TRUE(in.failed());
}

TEST(TypedArraysTest, ArraysAreWrittenWithTheirCountsAndReadBack) {
    Ovin::OutputStream out;
    // An empty array still writes its count, which keeps the reader in step with the arrays after
    // it.
    writeData<int16_t>(out, {});
    const Shorts three{3, -4, 32767};
    writeData<int16_t>(out, three);
    const Strings texts{"一", ""};
    writeData<std::string>(out, texts);
    const Ints words{-2};
    writeData<int32_t>(out, words);
    const Bytes raw{-1, 9};
    writeData<int8_t>(out, raw);

    PackBytes expected;
    expected.s16(0).shorts({3, -4, 32767}).texts({"一", ""}).ints({-2}).s16(2).s8(-1).s8(9);
    const std::span<const uint8_t> written = out.getData();
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected.bytes);

    Ovin::InputStream in(written);
    EXPECT_TRUE(loadData<int16_t>(in).empty());
    EXPECT_EQ(loadData<int16_t>(in), three);
    EXPECT_EQ(loadData<std::string>(in), texts);
    EXPECT_EQ(loadData<int32_t>(in), words);
    EXPECT_EQ(loadData<int8_t>(in), raw);
    EXPECT_EQ(in.remaining(), 0);
}

}  // namespace
