#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packer {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Pixels as cairo keeps them: 0xAARRGGBB with premultiplied alpha, row by row.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    /// The smallest rectangle that holds every visible pixel; empty when there is none.
    Rect visibleBounds() const;
    Bitmap cropped(const Rect& area) const;
    /// Without as much of the empty margin as can go while the centre stays where it is.
    Bitmap trimmedAboutCentre() const;
    void paste(const Bitmap& source, int x, int y);
    /// Carries each opaque pixel on the edge of an area outward across the clear pixels beyond it, so that a
    /// picture whose paint runs up to that edge stays opaque to its own border, where filtering would
    /// otherwise blend it with nothing.
    void extendOpaqueEdges(const Rect& area);

    /// With straight alpha. Clear pixels beside visible ones take their colour, so filtering leaves no dark
    /// fringe.
    std::string toPng() const;
    std::string toJpeg() const;

    /// The form in which bitmaps are cached.
    std::string serialised() const;
    static Bitmap deserialise(const std::string& bytes);
};

}  // namespace packer
