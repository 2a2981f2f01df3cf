#pragma once

#include <cstdint>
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

}  // namespace platform
