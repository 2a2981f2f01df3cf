#pragma once

#include <vector>

#include "packer/art/Bitmap.h"

namespace packer {

/// Where the pictures of one group lie on the sheets that they share.
struct SharedSheets {
    struct Place {
        int sheet = 0;
        Rect rect;
    };
    std::vector<Place> places;  ///< One for each picture, in the order given.
    std::vector<Rect> sheets;   ///< The size of each sheet.
};

/// Lays out pictures of the given sizes on as few sheets of at most `maxSide` a side as hold them, each as
/// small as shelves allow. Every picture keeps clear texels about it, so that filtering reads only its
/// own, and a large one starts on a square of the renderer's coverage and has every square about it to
/// itself, so that its coverage is as on an image of its own.
SharedSheets layOutSharedSheets(const std::vector<Rect>& sizes, int maxSide);

/// Whether a picture of this size fits a sheet of `maxSide` with what it keeps about it.
bool fitsSharedSheet(const Rect& size, int maxSide);

}  // namespace packer
