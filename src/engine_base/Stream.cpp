/*
 * Reads and writes big-endian records held in memory. An input stream loads a whole file on
 * opening, and its typed reads all pass through readBytes, which checks the bounds. An output
 * stream collects bytes through writeArray, and closing turns them into files in two stages: a
 * draft beside each target, then a rename over it. Failure is sticky in both classes until the
 * stream is closed or opened again.
 */
#include "engine_base/Stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine_base/Assert.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace Ovin {
namespace {

constexpr std::string_view kSaveFileNames[] = {
    "gameSet",          "gameSave1",        "gameSave2",        "gameSave3",
    "gameWarehouse",    "gameMapStatus1",   "gameMapStatus2",   "gameMapStatus3",
    "gameAnimeStatus1", "gameAnimeStatus2", "gameAnimeStatus3",
};
constexpr int kByteBits = 8;

std::string savePath(std::string_view name) {
    return platform::writablePath(std::string(name));
}

std::string draftPath(const OutputStream& stream) {
    return stream.getFileName() + ".tmp";
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

/// Writes the whole file beside its place and waits until it is on the disk.
bool writeDraft(const OutputStream& stream) {
    if (stream.failed() || stream.getFileName().empty()) return false;
    std::vector<uint8_t> bytes(stream.getData().begin(), stream.getData().end());
    // Pads with zeros to the fixed size. Nothing is cut off, because writeArray refuses bytes
    // beyond that size.
    bytes.resize(SAVE_FILE_SIZE);
    std::FILE* file = std::fopen(draftPath(stream).c_str(), "wb");
    if (!file) return false;
    // fflush empties the C library's buffer into the system, and only then can fsync push
    // everything to the disk.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // fclose stands first so that the file is closed even after a failed write; its own failure
    // counts as well.
    return std::fclose(file) == 0 && written;
}

/// Puts the draft in the file's place, and waits until the folder has recorded that.
bool promoteDraft(const OutputStream& stream) {
    if (std::rename(draftPath(stream).c_str(), stream.getFileName().c_str()) != 0) return false;
    const int folder = open(std::filesystem::path(stream.getFileName()).parent_path().c_str(), O_RDONLY);
    // The rename has already succeeded here, so a folder that cannot be opened does not make the
    // save a failure.
    if (folder < 0) return true;
    fsync(folder);
    close(folder);
    return true;
}

}  // namespace

bool isSaveFileName(std::string_view name) {
    return std::ranges::find(kSaveFileNames, name) != std::end(kSaveFileNames);
}

bool saveFileExists(std::string_view name) {
    return exists(savePath(name));
}

bool setSaveFileAside(std::string_view name) {
    const std::string path = savePath(name);
    std::string aside = path + ".damaged";
    for (int copy = 2; exists(aside); ++copy) aside = path + ".damaged" + std::to_string(copy);
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

std::vector<uint8_t> splash_MALLOC_Ex(size_t size) {
    return std::vector<uint8_t>(size);
}

InputStream::InputStream() {
    platform::log("inputstream");
}

InputStream::InputStream(std::vector<uint8_t> bytes)
    : data(std::move(bytes)), lenght(static_cast<int>(data.size())) {}

InputStream::InputStream(std::span<const uint8_t> bytes)
    : InputStream(std::vector(bytes.begin(), bytes.end())) {}

bool InputStream::openinputStream(std::string_view name) {
    closeinputStream();
    if (isSaveFileName(name)) {
        platform::log("path name %s ", platform::writablePath().c_str());
        auto bytes = platform::readFile(savePath(name));
        if (!bytes) return false;
        *this = InputStream(std::move(*bytes));
        // Padding comes after the constructor has stored the real size, so a file of 100 bytes
        // keeps lenght 100 while its data grows to the full size.
        data.resize(SAVE_FILE_SIZE);
        return true;
    }

    auto bytes = platform::readAsset(std::string(name));
    if (!bytes || bytes->empty()) {
        platform::reportFault("missing asset " + std::string(name));
        OVIN_ASSERT_FAILED("engine_base/Stream");
        return false;
    }
    *this = InputStream(std::move(*bytes));
    return true;
}

void InputStream::closeinputStream() {
    data = {};
    lenght = 0;
    index = 0;
    hasFailed = false;
}

std::span<const uint8_t> InputStream::readBytes(int count) {
    // With 4 bytes of data and index 3, asking for 2 fails the stream and leaves the index at 3.
    // Comparing with what remains avoids the overflow that index + count could cause.
    if (count < 0 || count > remaining()) fail();
    if (hasFailed) return {};
    index += count;
    return getData().subspan(index - count, count);
}

uint32_t InputStream::readBigEndian(int size) {
    uint32_t value = 0;
    for (const uint8_t byte : readBytes(size)) value = value << kByteBits | byte;
    return value;
}

float InputStream::readFloat() {
    return std::bit_cast<float>(readUInt());
}

void InputStream::readArray(void* destination, int count) {
    auto* bytes = static_cast<uint8_t*>(destination);
    std::ranges::copy(readBytes(count), bytes);
    // A failed read copied nothing, so the destination still has to be cleared.
    if (hasFailed) std::fill_n(bytes, count, 0);
}

std::string InputStream::readUTF() {
    const auto bytes = readBytes(readUShort());
    return {bytes.begin(), bytes.end()};
}

void InputStream::seek(int offset) {
    // The offset just past the last byte is allowed. A valid seek does not clear an earlier
    // failure.
    if (offset < 0 || offset > std::ssize(data)) return fail();
    index = offset;
}

bool OutputStream::openoutputStream(std::string_view name) {
    *this = OutputStream();
    path = savePath(name);
    return true;
}

bool OutputStream::closeoutputStream() {
    return closeAll({this, 1});
}

bool OutputStream::closeAll(std::span<OutputStream> streams) {
    // all_of stops at the first failure, and the second pass starts only if every draft was
    // written. One failed or unopened stream in the group therefore leaves all the old files in
    // place.
    const bool saved = std::ranges::all_of(streams, writeDraft) && std::ranges::all_of(streams, promoteDraft);
    for (OutputStream& stream : streams) {
        // Removes leftover drafts. For one that was never created or is already renamed, unlink
        // merely fails, and that is ignored.
        if (!saved && !stream.path.empty()) unlink(draftPath(stream).c_str());
        stream = OutputStream();
    }
    return saved;
}

void OutputStream::writeBigEndian(uint32_t value, int size) {
    const uint8_t bytes[] = {static_cast<uint8_t>(value >> 3 * kByteBits),
                             static_cast<uint8_t>(value >> 2 * kByteBits),
                             static_cast<uint8_t>(value >> kByteBits), static_cast<uint8_t>(value)};
    // Takes the last size bytes of the four: 0x1234 with size 2 gives 12 34, and higher bits are
    // dropped.
    writeArray(std::end(bytes) - size, size);
}

void OutputStream::writeUTF(std::string_view text) {
    // Fails before the count is written, since 65535 is the longest text that a 16-bit count can
    // describe.
    if (text.size() > std::numeric_limits<uint16_t>::max()) return fail();
    writeUShort(static_cast<unsigned>(text.size()));
    writeArray(text.data(), static_cast<int>(text.size()));
}

void OutputStream::writeArray(const void* source, int count) {
    if (count < 0 || count > SAVE_FILE_SIZE - getIndex()) fail();
    if (hasFailed) return;
    const auto* bytes = static_cast<const uint8_t*>(source);
    data.insert(data.end(), bytes, bytes + count);
}

}  // namespace Ovin
