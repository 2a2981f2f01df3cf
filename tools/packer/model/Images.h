#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "packer/art/Bitmap.h"
#include "packer/core/Files.h"

namespace packer {

using PictureId = int;

/// Where a picture ended up.
struct Region {
    int image = 0;
    Rect rect;
};

/// The numbered images of the game, and the pictures packed into them.
class Images {
public:
    static constexpr int kCount = 1024;
    static constexpr int kMaxSide = 2048;
    /// The game never draws this image, so its regions serve as invisible boxes.
    static constexpr int kMarker = 62;
    /// Lower numbers are left to those that the code fixes.
    static constexpr int kFirstFree = 400;

    /// Adds a picture to the named atlas, once for each `key`. `draw` is called later, on any thread. The
    /// pictures of an atlas are loaded together.
    PictureId add(const Where& where, const std::string& atlas, const std::string& key,
                  std::function<Bitmap()> draw);
    /// Gives an atlas, which must then fit one image, a fixed image number.
    void fixNumber(const std::string& atlas, int image);

    /// Adds an image that is laid out already, and returns its number.
    int addWhole(const Where& where, Bitmap bitmap);
    /// A picture that is a known region of an image.
    PictureId addRegion(const Region& region);

    /// Draws and packs all pictures, and writes the images.
    void pack(const Cache& cache, OutputFolder& output);
    /// Known once `pack` has run.
    const Region& region(PictureId picture) const { return pictures_[picture].region; }

private:
    struct Picture {
        Where where{};
        std::function<Bitmap()> draw{};
        Bitmap bitmap{};
        Region region{};
    };
    struct Atlas {
        std::map<std::string, PictureId> byKey;
        std::vector<PictureId> pictures;
        int fixedNumber = -1;
    };

    int allotNumber(const Where& where);
    void packAtlas(const std::string& name, const Atlas& atlas);

    std::vector<Picture> pictures_;
    std::map<std::string, Atlas> atlases_;
    std::map<int, Bitmap> sheets_;
    std::set<int> taken_;  ///< Numbers of loose pictures.
    int nextNumber_ = kFirstFree;
};

}  // namespace packer
