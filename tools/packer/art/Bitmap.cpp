/*
 * Measures, cuts and joins pictures with premultiplied alpha, and turns them into PNG, JPEG or the
 * raw bytes of the cache. Both encoders first go through straightRgba, which undoes the
 * premultiplication and orders the channels as stb expects, and then collect stb's output in a
 * string through append. Cropping and pasting check no coordinates, so callers must keep areas
 * inside the bitmap.
 */
#include "packer/art/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace packer {

namespace {

constexpr int kJpegQuality = 90;
constexpr uint32_t kAlphaShift = 24;

uint8_t alphaOf(uint32_t pixel) {
    return static_cast<uint8_t>(pixel >> kAlphaShift);
}

/// Straight-alpha RGBA bytes. A clear pixel takes the colour of a visible neighbour.
std::vector<uint8_t> straightRgba(const Bitmap& bitmap) {
    std::vector<uint8_t> bytes(bitmap.pixels.size() * 4);
    // Divides the alpha out again, rounding to nearest: value 64 at alpha 128 gives (64 * 255 +
    // 64) / 128 = 128. Alpha 0 is caught before the division, and the cap holds a value larger
    // than its alpha at 255.
    const auto colour = [](uint32_t pixel, int shift) {
        const unsigned alpha = alphaOf(pixel);
        const unsigned value = pixel >> shift & 0xFF;
        return static_cast<uint8_t>(alpha == 0 ? 0 : std::min(255u, (value * 255 + alpha / 2) / alpha));
    };
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            uint32_t source = bitmap.at(x, y);
            if (alphaOf(source) == 0) {
                // Tries left, right, above and below, and the first visible one wins. Neighbours
                // are read from the bitmap and not from the bytes already written, so colour
                // spreads by one pixel and no further.
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= bitmap.width || ny >= bitmap.height) continue;
                    if (alphaOf(bitmap.at(nx, ny)) != 0) {
                        source = bitmap.at(nx, ny);
                        break;
                    }
                }
            }
            uint8_t* out = &bytes[(static_cast<size_t>(y) * bitmap.width + x) * 4];
            out[0] = colour(source, 16);
            out[1] = colour(source, 8);
            out[2] = colour(source, 0);
            // Alpha comes from the pixel itself and not from `source`, so a pixel with a borrowed
            // colour stays clear.
            out[3] = alphaOf(bitmap.at(x, y));
        }
    }
    return bytes;
}

void append(void* context, void* data, int size) {
    // stb may deliver its output in several pieces, so each is added to the string that `context`
    // points to.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

Rect Bitmap::visibleBounds() const {
    // The bounds start inside out, and `right` still at -1 afterwards means nothing is visible.
    // Any alpha above 0 counts as visible.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (alphaOf(at(x, y)) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // Both ends are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

Bitmap Bitmap::cropped(const Rect& area) const {
    Bitmap result(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) result.at(x, y) = at(area.x + x, area.y + y);
    }
    return result;
}

Bitmap Bitmap::trimmedAboutCentre() const {
    const Rect visible = visibleBounds();
    // A wholly clear picture shrinks to a single clear pixel, or keeps a side of 0 where it had
    // one.
    if (visible.width == 0) return Bitmap(std::min(width, 1), std::min(height, 1));
    // The smaller margin comes off both sides. At width 100 with paint from 10 to 70 the margins
    // are 10 and 30, so 10 goes from each side, 80 remain and the centre is still at 50.
    const int marginX = std::min(visible.x, width - visible.x - visible.width);
    const int marginY = std::min(visible.y, height - visible.y - visible.height);
    return cropped({marginX, marginY, width - 2 * marginX, height - 2 * marginY});
}

void Bitmap::paste(const Bitmap& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        // Whole rows are copied, so clear source pixels replace what was there and nothing is
        // blended.
        std::copy_n(&source.pixels[static_cast<size_t>(row) * source.width], source.width, &at(x, y + row));
    }
}

void Bitmap::extendOpaqueEdges(const Rect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    constexpr uint8_t kOpaque = 255;
    // From (x, y) outward by (dx, dy) while the pixels are clear, when (x, y) is opaque.
    const auto carry = [this](int x, int y, int dx, int dy) {
        const uint32_t edge = at(x, y);
        if (alphaOf(edge) != kOpaque) return;
        // The walk stops at the first pixel that is not clear or at the border, so existing paint
        // is never overwritten.
        for (x += dx, y += dy; x >= 0 && x < width && y >= 0 && y < height && alphaOf(at(x, y)) == 0;
             x += dx, y += dy)
            at(x, y) = edge;
    };
    const int right = area.x + area.width - 1;
    const int bottom = area.y + area.height - 1;
    // In a 10 by 10 picture with the area {2, 2, 6, 6}, this fills columns 0, 1, 8 and 9 of rows 2
    // to 7. The loop after it then takes all ten columns into rows 0, 1, 8 and 9, so the two can't
    // change places.
    for (int y = area.y; y <= bottom; ++y) {
        carry(area.x, y, -1, 0);
        carry(right, y, 1, 0);
    }
    // The rows carry the corners too, from the columns just filled.
    for (int x = 0; x < width; ++x) {
        carry(x, area.y, 0, -1);
        carry(x, bottom, 0, 1);
    }
}

std::string Bitmap::toPng() const {
    const std::vector<uint8_t> rgba = straightRgba(*this);
    std::string png;
    stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

std::string Bitmap::toJpeg() const {
    const std::vector<uint8_t> rgba = straightRgba(*this);
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    // Colour 128 at alpha 128 becomes 128 * 128 / 255 = 64. A clear pixel turns black here
    // whatever colour it borrowed from a neighbour.
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Over black, as a picture without alpha is shown.
        for (int c = 0; c < 3; ++c)
            rgb.push_back(static_cast<uint8_t>(rgba[i * 4 + c] * rgba[i * 4 + 3] / 255));
    }
    std::string jpeg;
    stbi_write_jpg_to_func(append, &jpeg, width, height, 3, rgb.data(), kJpegQuality);
    return jpeg;
}

std::string Bitmap::serialised() const {
    // Width and height take four bytes each and the pixels follow, so a 2 by 3 bitmap makes 32
    // bytes. Numbers are copied in the machine's own byte order, so the bytes suit machines that
    // share it.
    std::string bytes(8 + pixels.size() * 4, '\0');
    std::memcpy(bytes.data(), &width, 4);
    std::memcpy(bytes.data() + 4, &height, 4);
    std::memcpy(bytes.data() + 8, pixels.data(), pixels.size() * 4);
    return bytes;
}

Bitmap Bitmap::deserialise(const std::string& bytes) {
    int width = 0, height = 0;
    // The header must be there before it is read, as a shorter string has no full width and
    // height.
    if (bytes.size() < 8) throw std::runtime_error("damaged cached bitmap");
    std::memcpy(&width, bytes.data(), 4);
    std::memcpy(&height, bytes.data() + 4, 4);
    Bitmap bitmap(width, height);
    // The length must match the stated size exactly, since the copy below takes its byte count
    // from the bitmap and not from the string.
    if (bytes.size() != 8 + bitmap.pixels.size() * 4) throw std::runtime_error("damaged cached bitmap");
    std::memcpy(bitmap.pixels.data(), bytes.data() + 8, bitmap.pixels.size() * 4);
    return bitmap;
}

}  // namespace packer
