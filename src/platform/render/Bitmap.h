#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Pixels in memory: rows from the top, four bytes a pixel (red, green, blue, straight alpha).
struct Bitmap {
    static constexpr int kChannels = 4;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Bitmap() = default;
    /// Transparent black.
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * kChannels) {}

    /// PNG or JPEG.
    static std::optional<Bitmap> decode(std::span<const uint8_t> file);
    bool savePng(const std::string& path) const;

    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * kChannels]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * kChannels];
    }
};

/// A picture file decoded a band of rows at a time, from the top, so that a large picture never lives whole
/// in memory. A PNG of eight-bit RGBA rows that are not interlaced, as the content is, is inflated as it is
/// read; any other picture is decoded whole at the first band and handed out from that.
class BitmapReader {
public:
    /// Null when the file is no PNG or JPEG.
    static std::unique_ptr<BitmapReader> open(std::vector<uint8_t> file);
    virtual ~BitmapReader() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The rows handed out so far.
    int rowsRead() const { return rowsRead_; }
    /// The next rows, `rows` of them or those left; nothing when the file turns out damaged.
    std::optional<Bitmap> next(int rows);

protected:
    BitmapReader(int width, int height) : width_(width), height_(height) {}
    /// Fills `band`, all of whose rows are still to be read; false when the file is damaged.
    virtual bool read(Bitmap& band) = 0;

private:
    int width_ = 0;
    int height_ = 0;
    int rowsRead_ = 0;
    bool damaged_ = false;
};

}  // namespace platform
