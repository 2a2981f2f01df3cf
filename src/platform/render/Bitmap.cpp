#include "platform/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
/// A chunk's length and type before its data, and its checksum after.
constexpr size_t kChunkHead = 8;
constexpr size_t kChunkTail = 4;
constexpr uint32_t kHeaderLength = 13;
constexpr uint8_t kEightBits = 8;
constexpr uint8_t kColourWithAlpha = 6;
/// Wider rows than this are left to the whole decoder, which knows its own limits.
constexpr uint32_t kWidestStreamedRow = 1 << 16;

enum Filter : uint8_t { None, Sub, Up, Average, Paeth };

uint32_t bigEndian(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}

uint8_t paethPredictor(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left), toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

/// Undoes a row's filter against the row above it (zeros above the first); false for no known filter.
bool unfilter(uint8_t filter, std::span<uint8_t> row, std::span<const uint8_t> above) {
    constexpr size_t kPixel = Bitmap::kChannels;
    const auto add = [&](auto predictor) {
        for (size_t i = 0; i < row.size(); ++i) {
            const int left = i >= kPixel ? row[i - kPixel] : 0;
            const int upLeft = i >= kPixel ? above[i - kPixel] : 0;
            row[i] = static_cast<uint8_t>(row[i] + predictor(left, above[i], upLeft));
        }
    };
    switch (filter) {
        case None: break;
        case Sub: add([](int left, int, int) { return left; }); break;
        case Up: add([](int, int up, int) { return up; }); break;
        case Average: add([](int left, int up, int) { return (left + up) / 2; }); break;
        case Paeth: add(paethPredictor); break;
        default: return false;
    }
    return true;
}

/// A zlib stream, ended with its owner. It stays where it is made, as zlib keeps its address.
struct Inflater {
    z_stream stream{};
    bool open = inflateInit(&stream) == Z_OK;

    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (open) inflateEnd(&stream);
    }
};

/// A PNG of eight-bit RGBA rows, inflated a row at a time from its data chunks.
class PngBands final : public BitmapReader {
public:
    /// Null when the file is not a PNG of that kind.
    static std::unique_ptr<BitmapReader> open(std::vector<uint8_t>& file) {
        const size_t header = kPngSignature.size();
        if (file.size() < header + kChunkHead + kHeaderLength + kChunkTail ||
            !std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin()) ||
            bigEndian(&file[header]) != kHeaderLength || std::memcmp(&file[header + 4], "IHDR", 4) != 0)
            return nullptr;
        const uint8_t* fields = &file[header + kChunkHead];
        const uint32_t width = bigEndian(fields), height = bigEndian(fields + 4);
        const uint8_t depth = fields[8], colour = fields[9], compression = fields[10], filtering = fields[11];
        const uint8_t interlace = fields[12];
        if (width == 0 || height == 0 || width > kWidestStreamedRow || height > kWidestStreamedRow ||
            depth != kEightBits || colour != kColourWithAlpha || compression != 0 || filtering != 0 ||
            interlace != 0)
            return nullptr;
        auto inflater = std::make_unique<Inflater>();
        if (!inflater->open) return nullptr;
        return std::make_unique<PngBands>(static_cast<int>(width), static_cast<int>(height), std::move(file),
                                          std::move(inflater));
    }

    PngBands(int width, int height, std::vector<uint8_t> file, std::unique_ptr<Inflater> inflater)
        : BitmapReader(width, height),
          file_(std::move(file)),
          inflater_(std::move(inflater)),
          row_(1 + static_cast<size_t>(width) * Bitmap::kChannels),
          above_(row_.size() - 1),
          nextChunk_(kPngSignature.size() + kChunkHead + kHeaderLength + kChunkTail) {}

private:
    bool read(Bitmap& band) override {
        for (int y = 0; y < band.height; ++y) {
            if (!inflateRow()) return false;
            const std::span<uint8_t> row = std::span(row_).subspan(1);
            if (!unfilter(row_[0], row, above_)) return false;
            std::copy(row.begin(), row.end(), band.at(0, y));
            std::copy(row.begin(), row.end(), above_.begin());
        }
        return true;
    }

    /// Inflates the next row, its filter byte first, feeding the stream the data chunks as it needs them.
    bool inflateRow() {
        z_stream& stream = inflater_->stream;
        stream.next_out = row_.data();
        stream.avail_out = static_cast<uInt>(row_.size());
        while (stream.avail_out > 0) {
            if (stream.avail_in == 0 && !feedDataChunk()) return false;
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END) return stream.avail_out == 0;
            if (result != Z_OK) return false;
        }
        return true;
    }

    /// Hands the stream the next data chunk, passing over the chunks of other kinds before it. A file cut
    /// short gives what it still holds of its last chunk, so that the rows before the cut can be read.
    bool feedDataChunk() {
        while (nextChunk_ + kChunkHead <= file_.size()) {
            const size_t data = nextChunk_ + kChunkHead;
            const size_t length = std::min<size_t>(bigEndian(&file_[nextChunk_]), file_.size() - data);
            const bool isData = std::memcmp(&file_[nextChunk_ + 4], "IDAT", 4) == 0;
            if (std::memcmp(&file_[nextChunk_ + 4], "IEND", 4) == 0) return false;
            nextChunk_ = std::min(file_.size(), data + length + kChunkTail);
            if (isData && length > 0) {
                inflater_->stream.next_in = &file_[data];
                inflater_->stream.avail_in = static_cast<uInt>(length);
                return true;
            }
        }
        return false;
    }

    std::vector<uint8_t> file_;
    std::unique_ptr<Inflater> inflater_;
    std::vector<uint8_t> row_;    ///< The row being inflated, after its filter byte.
    std::vector<uint8_t> above_;  ///< The row above it, unfiltered.
    size_t nextChunk_ = 0;
};

/// Any other picture: decoded whole at the first band, and its rows handed out from that.
class WholeBands final : public BitmapReader {
public:
    static std::unique_ptr<BitmapReader> open(std::vector<uint8_t> file) {
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels))
            return nullptr;
        return std::make_unique<WholeBands>(width, height, std::move(file));
    }

    WholeBands(int width, int height, std::vector<uint8_t> file)
        : BitmapReader(width, height), file_(std::move(file)) {}

private:
    bool read(Bitmap& band) override {
        if (!decoded_) {
            decoded_ = Bitmap::decode(file_);
            file_ = {};
            if (!decoded_ || decoded_->width != width() || decoded_->height != height()) return false;
        }
        const auto first =
            decoded_->pixels.begin() + static_cast<std::ptrdiff_t>(rowsRead()) * width() * Bitmap::kChannels;
        std::copy_n(first, band.pixels.size(), band.pixels.begin());
        if (rowsRead() + band.height == height()) decoded_.reset();
        return true;
    }

    std::vector<uint8_t> file_;
    std::optional<Bitmap> decoded_;
};

}  // namespace

std::optional<Bitmap> Bitmap::decode(std::span<const uint8_t> file) {
    int width = 0, height = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr,
                              kChannels),
        stbi_image_free);
    if (!decoded) return std::nullopt;
    Bitmap bitmap(width, height);
    std::copy_n(decoded.get(), bitmap.pixels.size(), bitmap.pixels.begin());
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, kChannels, pixels.data(), width * kChannels) != 0;
}

std::unique_ptr<BitmapReader> BitmapReader::open(std::vector<uint8_t> file) {
    if (std::unique_ptr<BitmapReader> streamed = PngBands::open(file)) return streamed;
    return WholeBands::open(std::move(file));
}

std::optional<Bitmap> BitmapReader::next(int rows) {
    if (damaged_) return std::nullopt;
    Bitmap band(width_, std::clamp(rows, 0, height_ - rowsRead_));
    if (band.height > 0 && !read(band)) {
        damaged_ = true;
        return std::nullopt;
    }
    rowsRead_ += band.height;
    return band;
}

}  // namespace platform
