#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Every save file has exactly this many bytes.
inline constexpr int SAVE_FILE_SIZE = 204800;

namespace Ovin {

/// Whether the name is one of the eleven files kept in the writable directory.
bool isSaveFileName(std::string_view name);
bool saveFileExists(std::string_view name);
/// Renames a damaged save file to a name nobody uses yet, so that no later save overwrites it.
bool setSaveFileAside(std::string_view name);

/// `size` zero bytes.
std::vector<uint8_t> splash_MALLOC_Ex(size_t size);

/// Reads big-endian values from a file held whole in memory. A read past the end fails the stream: it and all
/// later reads give zero, so a reader may check `failed` once after a whole record.
class InputStream {
public:
    InputStream();
    explicit InputStream(std::vector<uint8_t> bytes);
    explicit InputStream(std::span<const uint8_t> bytes);

    /// Opens a save file or, for any other name, an asset. A missing asset raises the assertion box; a
    /// missing save does not. A short save reads as if padded with zeros; `getLenght` tells its real size.
    bool openinputStream(std::string_view name);
    void closeinputStream();

    int8_t readByte() { return static_cast<int8_t>(readUByte()); }
    uint8_t readUByte() { return static_cast<uint8_t>(readBigEndian(1)); }
    bool readBoolean() { return readUByte() != 0; }
    int16_t readShort() { return static_cast<int16_t>(readUShort()); }
    uint16_t readUShort() { return static_cast<uint16_t>(readBigEndian(2)); }
    int32_t readInt() { return static_cast<int32_t>(readUInt()); }
    uint32_t readUInt() { return readBigEndian(4); }
    float readFloat();

    /// The next `count` bytes, valid while the stream is open; empty when they are not all there.
    std::span<const uint8_t> readBytes(int count);
    /// Fills `destination` with the next `count` bytes, or with zeros when they are not all there.
    void readArray(void* destination, int count);
    /// A 16-bit byte count, then that many bytes of UTF-8. A count of 0 gives the empty text, which stands
    /// for a missing one: no reader tells the two apart.
    std::string readUTF();
    std::string readUTFChar() { return readUTF(); }
    std::string readString() { return readUTF(); }

    void skipinputStream(int count) { readBytes(count); }
    void skipString() { skipinputStream(readShort()); }
    /// Moves to an offset from the start; one outside the data fails the stream.
    void seek(int offset);

    bool failed() const { return hasFailed; }
    /// For readers that meet a value which makes no sense.
    void fail() { hasFailed = true; }
    int remaining() const { return hasFailed ? 0 : static_cast<int>(data.size()) - index; }

    std::span<const uint8_t> getData() const { return data; }
    int getLenght() const { return lenght; }
    int getIndex() const { return index; }

private:
    uint32_t readBigEndian(int size);

    std::vector<uint8_t> data;
    int lenght = 0;
    int index = 0;
    bool hasFailed = false;
};

/// Builds a save file of big-endian values in memory. A write past `SAVE_FILE_SIZE` fails the stream, and a
/// failed stream never reaches the disk. A stream that was not opened just collects bytes.
class OutputStream {
public:
    OutputStream() = default;
    explicit OutputStream(std::string_view name) { openoutputStream(name); }

    /// Starts the named file of the writable directory afresh; the disk is not touched before closing.
    bool openoutputStream(std::string_view name);
    /// Replaces the file in one step. On failure the old file stays as it was.
    [[nodiscard]] bool closeoutputStream();
    /// Closes the files of one save: none is replaced unless all of them were written out and flushed.
    [[nodiscard]] static bool closeAll(std::span<OutputStream> streams);

    void writeByte(int value) { writeBigEndian(static_cast<uint32_t>(value), 1); }
    void writeUByte(unsigned value) { writeBigEndian(value, 1); }
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    void writeShort(int value) { writeBigEndian(static_cast<uint32_t>(value), 2); }
    void writeUShort(unsigned value) { writeBigEndian(value, 2); }
    void writeInt(int32_t value) { writeBigEndian(static_cast<uint32_t>(value), 4); }
    void writeUInt(uint32_t value) { writeBigEndian(value, 4); }
    void writeUTF(std::string_view text);
    void writeArray(const void* source, int count);

    bool failed() const { return hasFailed; }
    void fail() { hasFailed = true; }

    /// The bytes written so far, without the padding that the file gets.
    std::span<const uint8_t> getData() const { return data; }
    const std::string& getFileName() const { return path; }
    int getIndex() const { return static_cast<int>(data.size()); }

private:
    void writeBigEndian(uint32_t value, int size);

    std::vector<uint8_t> data;
    std::string path;
    bool hasFailed = false;
};

}  // namespace Ovin
