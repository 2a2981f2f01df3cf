/*
 * Tests the big-endian input and output streams, first on bytes in memory and then on files in a
 * temporary folder. Both streams remember a failure, so a caller may run many reads or writes and
 * ask once at the end. Saves differ from other files: they have the fixed length SAVE_FILE_SIZE,
 * are padded with zeros and reach their final name by way of a .tmp draft. The later tests make
 * that path fail at several points and check that the old save survives.
 */
#include "engine_base/Stream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Ovin::InputStream;
using Ovin::OutputStream;

// The result is widened to 64 bits so that -2 and 0xFFFFFFFE, the same four bytes read as signed
// and unsigned, stay distinct in one table.
struct ReadCase {
    const char* name;
    Bytes bytes;
    std::function<int64_t(InputStream&)> read;
    int64_t expected;
};

TEST(InputStream, ReadsBigEndianForms) {
    const ReadCase cases[] = {
        {"signed byte", {0xFE}, [](InputStream& in) { return in.readByte(); }, -2},
        {"unsigned byte", {0xFE}, [](InputStream& in) { return in.readUByte(); }, 254},
        {"boolean of any non-zero byte", {0x02}, [](InputStream& in) { return in.readBoolean(); }, 1},
        {"false", {0x00}, [](InputStream& in) { return in.readBoolean(); }, 0},
        {"signed short", {0xFF, 0xFE}, [](InputStream& in) { return in.readShort(); }, -2},
        {"unsigned short", {0xFF, 0xFE}, [](InputStream& in) { return in.readUShort(); }, 65534},
        {"short high byte first", {0x12, 0x34}, [](InputStream& in) { return in.readShort(); }, 0x1234},
        {"int", {0x12, 0x34, 0x56, 0x78}, [](InputStream& in) { return in.readInt(); }, 0x12345678},
        {"negative int", {0xFF, 0xFF, 0xFF, 0xFE}, [](InputStream& in) { return in.readInt(); }, -2},
        {"unsigned int", {0xFF, 0xFF, 0xFF, 0xFE}, [](InputStream& in) { return in.readUInt(); }, 0xFFFFFFFE},
    };
    for (const ReadCase& c : cases) {
        InputStream in(c.bytes);
        EXPECT_EQ(c.read(in), c.expected) << c.name;
        // Each form must use up exactly its own bytes, or all later fields of a file would shift.
        EXPECT_EQ(in.getIndex(), std::ssize(c.bytes)) << c.name;
        EXPECT_FALSE(in.failed()) << c.name;
    }
}

// 0x3F800000 is 1.0. In 0xC0200000 the sign bit is set, the exponent gives 2 and the fraction
// 1.25, hence -2.5.
TEST(InputStream, ReadsAFloatFromItsBits) {
    InputStream in(Bytes{0x3F, 0x80, 0x00, 0x00, 0xC0, 0x20, 0x00, 0x00});
    EXPECT_EQ(in.readFloat(), 1.0f);
    EXPECT_EQ(in.readFloat(), -2.5f);
}

// A string is a two-byte length and then that many bytes. The length counts bytes, not characters:
// the last string is one character of three bytes in UTF-8.
TEST(InputStream, ReadsStringsWithTheirByteCount) {
    InputStream in(Bytes{0x00, 0x00, 0x00, 0x03, 'a', 'b', 'c', 0x00, 0x03, 0xE4, 0xB8, 0xAD});
    EXPECT_EQ(in.readUTF(), "");
    // An empty string still takes up its two length bytes.
    EXPECT_EQ(in.getIndex(), 2);
    EXPECT_EQ(in.readUTF(), "abc");
    EXPECT_EQ(in.getIndex(), 7);
    EXPECT_EQ(in.readUTF(), "中");
    EXPECT_FALSE(in.failed());
}

TEST(InputStream, AReadPastTheEndFailsTheStream) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(InputStream&)> read;
    };
    const Case cases[] = {
        {"short from one byte", {0x01}, [](InputStream& in) { in.readShort(); }},
        {"int from three bytes", {1, 2, 3}, [](InputStream& in) { in.readInt(); }},
        {"string longer than the data", {0x00, 0x05, 'a', 'b'}, [](InputStream& in) { in.readUTF(); }},
        {"skip beyond the end", {1, 2}, [](InputStream& in) { in.skipinputStream(3); }},
        {"negative skip", {1, 2}, [](InputStream& in) { in.skipinputStream(-1); }},
        {"negative string length", {0xFF, 0xFF, 'a'}, [](InputStream& in) { in.skipString(); }},
        {"seek outside", {1, 2}, [](InputStream& in) { in.seek(3); }},
    };
    for (const Case& c : cases) {
        InputStream in(c.bytes);
        c.read(in);
        EXPECT_TRUE(in.failed()) << c.name;
        // Once failed, every later read gives zero, even where bytes are left.
        in.seek(0);
        // Several of the cases start with a non-zero byte, so a zero here comes from the failed
        // state and not from the data.
        EXPECT_EQ(in.readByte(), 0) << c.name;
        EXPECT_EQ(in.remaining(), 0) << c.name;
    }
}

TEST(InputStream, AFailedArrayReadGivesZeros) {
    InputStream in(Bytes{1, 2, 3});
    // Filled with nines, so that zeros can only have been written by the failed read. The three
    // bytes that were available are not delivered either.
    uint8_t destination[4] = {9, 9, 9, 9};
    in.readArray(destination, 4);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(Bytes(std::begin(destination), std::end(destination)), Bytes(4, 0));

    InputStream whole(Bytes{1, 2, 3});
    uint8_t copy[3] = {};
    whole.readArray(copy, 3);
    EXPECT_EQ(Bytes(std::begin(copy), std::end(copy)), (Bytes{1, 2, 3}));
}

// Mirrors the reader's forms: -2 becomes FE as a byte and FF FE as a short. A string carries its
// length, 00 02 here, while writeArray adds none, so its reader must know the count.
TEST(OutputStream, WritesBigEndianForms) {
    OutputStream out;
    out.writeByte(-2);
    out.writeBoolean(true);
    out.writeBoolean(false);
    out.writeShort(-2);
    out.writeUShort(0x1234);
    out.writeInt(0x12345678);
    out.writeUInt(0xFFFFFFFE);
    out.writeUTF("ab");
    const uint8_t raw[] = {7, 8};
    out.writeArray(raw, 2);
    const auto data = out.getData();
    EXPECT_EQ(Bytes(data.begin(), data.end()),
              (Bytes{0xFE, 1,    0,    0xFF, 0xFE, 0x12, 0x34, 0x12, 0x34, 0x56, 0x78,
                     0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x02, 'a',  'b',  7,    8}));
    EXPECT_FALSE(out.failed());
}

TEST(OutputStream, AWritePastTheSaveSizeFailsTheStream) {
    OutputStream out;
    // Leaves room for exactly one more byte, which must still fit.
    const Bytes almost(SAVE_FILE_SIZE - 1);
    out.writeArray(almost.data(), static_cast<int>(almost.size()));
    out.writeByte(1);
    EXPECT_FALSE(out.failed());
    out.writeByte(2);
    EXPECT_TRUE(out.failed());
    // The rejected byte does not move the index.
    EXPECT_EQ(out.getIndex(), SAVE_FILE_SIZE);
}

using SaveFile = engine_base_test::TempFolderTest;

TEST_F(SaveFile, IsWrittenWholeAndReadBack) {
    OutputStream out("gameSave2");
    out.writeShort(-2);
    out.writeUTF("abc");
    // The stream is written out on closing, and the returned value is the only word on whether the
    // save succeeded.
    ASSERT_TRUE(out.closeoutputStream());

    const Bytes file = readFile("gameSave2");
    ASSERT_EQ(std::ssize(file), SAVE_FILE_SIZE);
    // Two bytes for the short, two for the length and three for the text make 7; the rest up to
    // the fixed size is zero.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 7), (Bytes{0xFF, 0xFE, 0x00, 0x03, 'a', 'b', 'c'}));
    EXPECT_TRUE(std::all_of(file.begin() + 7, file.end(), [](uint8_t byte) { return byte == 0; }));
    // The draft must not stay behind after a successful save.
    EXPECT_FALSE(std::filesystem::exists(pathOf("gameSave2.tmp")));

    InputStream in;
    ASSERT_TRUE(in.openinputStream("gameSave2"));
    EXPECT_EQ(in.readShort(), -2);
    EXPECT_EQ(in.readUTF(), "abc");
}

TEST_F(SaveFile, AShortFileReadsAsPaddedWithZeros) {
    writeFile("gameSet", Bytes(100, 0x11));
    InputStream in;
    ASSERT_TRUE(in.openinputStream("gameSet"));
    // Index 99 is the last byte of the file, and index 100 is the first of the padding.
    in.seek(99);
    EXPECT_EQ(in.readUByte(), 0x11);
    EXPECT_EQ(in.readUByte(), 0);
    // The padding ends at SAVE_FILE_SIZE. The int takes the last four bytes without failing, and
    // the one read after it fails.
    in.seek(SAVE_FILE_SIZE - 4);
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.readByte(), 0);
    EXPECT_TRUE(in.failed());
}

// A save that does not exist yet is an ordinary answer, so false is returned without a fault. For
// any other name, as in the next test, false comes with one.
TEST_F(SaveFile, AMissingSaveOpensNothingAndRaisesNoBox) {
    InputStream in;
    EXPECT_FALSE(in.openinputStream("gameSave3"));
    EXPECT_TRUE(platform::faults().empty());
}

TEST_F(SaveFile, AMissingAssetRaisesTheBox) {
    InputStream in;
    EXPECT_FALSE(in.openinputStream("absent.bin"));
    EXPECT_FALSE(platform::faults().empty());
}

TEST_F(SaveFile, AnAssetIsReadWhole) {
    writeFile("pack.bin", Bytes{0, 5, 1, 2, 3, 4, 5});
    InputStream in;
    ASSERT_TRUE(in.openinputStream("pack.bin"));
    // An asset keeps its true length of 7 and gets no padding.
    EXPECT_EQ(in.getLenght(), 7);
    EXPECT_EQ(in.readShort(), 5);
    in.closeinputStream();
    EXPECT_EQ(in.getLenght(), 0);
    EXPECT_EQ(in.remaining(), 0);
}

/// Makes writes past a few bytes fail as on a full disk, while it lives.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. It is ignored
        // before the limit is lowered, so that the write returns an error instead.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        // Undone in reverse order: the limit goes back up before the signal regains its old
        // effect. Both apply to the whole process, so the object should live only briefly.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

TEST_F(SaveFile, AFailedSaveLeavesTheOldFileAndSaysSo) {
    struct Case {
        const char* name;
        // The defaults do nothing before closing and then close normally, so a case names only the
        // step in which it differs.
        std::function<void(SaveFile&)> prepare = [](SaveFile&) {};
        std::function<void(OutputStream&)> write = [](OutputStream&) {};
        std::function<bool(OutputStream&)> close = [](OutputStream& out) { return out.closeoutputStream(); };
    };
    const Case cases[] = {
        {.name = "the draft's place is taken by a folder",
         .prepare = [](SaveFile& test) { std::filesystem::create_directory(test.pathOf("gameSet.tmp")); }},
        {.name = "the disk fills up on the way",
         .close =
             [](OutputStream& out) {
                 // The limit covers the closing alone, so preparing the old file and reading it
                 // back are not affected.
                 const FullDisk disk(4096);
                 return out.closeoutputStream();
             }},
        {.name = "the stream overflowed",
         .write =
             [](OutputStream& out) {
                 // Four bytes are already in the stream from writeInt, so a full save's worth on
                 // top overflows it.
                 const Bytes tooMuch(SAVE_FILE_SIZE);
                 out.writeArray(tooMuch.data(), SAVE_FILE_SIZE);
             }},
    };
    const Bytes old(SAVE_FILE_SIZE, 0x5A);
    for (const Case& c : cases) {
        // Written anew for each case, so that one case cannot spoil the next.
        writeFile("gameSet", old);
        c.prepare(*this);
        OutputStream out("gameSet");
        out.writeInt(0x01020304);
        c.write(out);
        EXPECT_FALSE(c.close(out)) << c.name;
        EXPECT_EQ(readFile("gameSet"), old) << c.name;
        // The draft may be a folder or a file here, and a leftover would get in the way of the
        // next case.
        std::filesystem::remove_all(pathOf("gameSet.tmp"));
    }
}

TEST_F(SaveFile, ASaveIntoAMissingFolderFails) {
    // This folder is never created, so there is no place for the draft. SetUp sets the writable
    // folder again for the next test.
    platform::setWritableFolder((folder / "gone").string());
    OutputStream out("gameSave1");
    out.writeByte(1);
    EXPECT_FALSE(out.closeoutputStream());
}

TEST_F(SaveFile, FilesOfOneSaveAreReplacedAllOrNone) {
    writeFile("gameSave1", Bytes(SAVE_FILE_SIZE, 1));
    writeFile("gameMapStatus1", Bytes(SAVE_FILE_SIZE, 2));
    // A folder in place of the second draft makes only the second file fail. The first could be
    // saved on its own, and must be held back because of the other.
    std::filesystem::create_directory(pathOf("gameMapStatus1.tmp"));

    std::vector<OutputStream> streams;
    streams.emplace_back("gameSave1");
    streams.emplace_back("gameMapStatus1");
    for (OutputStream& stream : streams) stream.writeByte(9);
    EXPECT_FALSE(OutputStream::closeAll(streams));
    EXPECT_EQ(readFile("gameSave1"), Bytes(SAVE_FILE_SIZE, 1));
    EXPECT_EQ(readFile("gameMapStatus1"), Bytes(SAVE_FILE_SIZE, 2));
    // The draft of the file that was held back is cleaned up too.
    EXPECT_FALSE(std::filesystem::exists(pathOf("gameSave1.tmp")));

    std::filesystem::remove(pathOf("gameMapStatus1.tmp"));
    // The second attempt starts with fresh streams, and with the obstacle gone both files are
    // replaced.
    streams.clear();
    streams.emplace_back("gameSave1");
    streams.emplace_back("gameMapStatus1");
    for (OutputStream& stream : streams) stream.writeByte(9);
    EXPECT_TRUE(OutputStream::closeAll(streams));
    EXPECT_EQ(readFile("gameSave1")[0], 9);
    EXPECT_EQ(readFile("gameMapStatus1")[0], 9);
}

// The match is exact: numbers run from 1 to 3, and "gameset" with a small s is no save.
TEST(SaveFileName, AreTheElevenOfTheWritableFolder) {
    for (const char* name :
         {"gameSet", "gameSave1", "gameSave2", "gameSave3", "gameWarehouse", "gameMapStatus1",
          "gameMapStatus2", "gameMapStatus3", "gameAnimeStatus1", "gameAnimeStatus2", "gameAnimeStatus3"}) {
        EXPECT_TRUE(Ovin::isSaveFileName(name)) << name;
    }
    for (const char* name : {"gameSave4", "gameSave0", "res.bin", "", "gameset"}) {
        EXPECT_FALSE(Ovin::isSaveFileName(name)) << name;
    }
}

}  // namespace
