/*
 * Collects pictures by id, packs those of each atlas onto numbered sheets and writes the sheets as
 * PNG files. `add` only stores a draw function; `pack` runs these in parallel, then packs the
 * atlases one after another in name order, so that the same input gives the same numbers. `shelve`
 * works out the places, and `packAtlas` copies the pixels and fills in the regions. An id is an
 * index into `pictures_`, so entries must never be removed or reordered.
 */
#include "packer/model/Images.h"

#include <algorithm>
#include <numeric>

namespace packer {

namespace {

/// Clear pixels between pictures, so that filtering never reaches a neighbour.
constexpr int kPadding = 2;

// The top left corner of a picture. `sheet` counts from 0 within the atlas; `packAtlas` turns it
// into an image number.
struct Placement {
    int sheet = 0;
    int x = 0;
    int y = 0;
};

/// Shelf packing, tallest first: deterministic, and good enough for pictures of similar heights.
std::vector<Placement> shelve(const std::vector<Bitmap*>& bitmaps, std::vector<Rect>& sheetSizes) {
    std::vector<size_t> order(bitmaps.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves the placements in the caller's order, and a stable sort keeps
    // pictures of one height in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return bitmaps[a]->height > bitmaps[b]->height; });
    std::vector<Placement> placements(bitmaps.size());
    int sheet = 0, x = 0, y = 0, shelfHeight = 0;
    sheetSizes.assign(1, {});
    for (size_t index : order) {
        const int width = bitmaps[index]->width + kPadding;
        const int height = bitmaps[index]->height + kPadding;
        // Widths and heights include the padding. Pictures of 100x50 and 80x40 land at x 0 and x
        // 102 of one shelf, which makes the sheet 184x52.
        if (x + width > Images::kMaxSide) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        // Heights only fall along the order, so this can only happen to the first picture of a
        // shelf.
        if (y + height > Images::kMaxSide) {
            ++sheet;
            x = y = shelfHeight = 0;
            sheetSizes.emplace_back();
        }
        placements[index] = {sheet, x, y};
        Rect& size = sheetSizes[sheet];
        size.width = std::max(size.width, x + width);
        size.height = std::max(size.height, y + height);
        x += width;
        shelfHeight = std::max(shelfHeight, height);
    }
    return placements;
}

}  // namespace

PictureId Images::add(const Where& where, const std::string& atlas, const std::string& key,
                      std::function<Bitmap()> draw) {
    Atlas& target = atlases_[atlas];
    // A repeated key gives back the earlier id and drops the new `where` and `draw`, so a key must
    // tell apart everything that changes the drawing.
    if (const auto found = target.byKey.find(key); found != target.byKey.end()) return found->second;
    const PictureId id = static_cast<PictureId>(pictures_.size());
    pictures_.push_back({where, std::move(draw), {}, {}});
    target.byKey.emplace(key, id);
    target.pictures.push_back(id);
    return id;
}

void Images::fixNumber(const std::string& atlas, int image) {
    atlases_[atlas].fixedNumber = image;
}

int Images::addWhole(const Where& where, Bitmap bitmap) {
    if (bitmap.width > kMaxSide || bitmap.height > kMaxSide) {
        refuse(where, "an image of {}x{} is larger than {}x{}", bitmap.width, bitmap.height, kMaxSide,
               kMaxSide);
    }
    const int number = allotNumber(where);
    sheets_.emplace(number, std::move(bitmap));
    return number;
}

PictureId Images::addRegion(const Region& region) {
    const PictureId id = static_cast<PictureId>(pictures_.size());
    pictures_.push_back({{}, {}, {}, region});
    return id;
}

int Images::allotNumber(const Where& where) {
    // The counter only moves forward, past numbers that have a sheet or a loose picture; 1023 is
    // the last it can give.
    while (sheets_.contains(nextNumber_) || taken_.contains(nextNumber_) || nextNumber_ == kMarker)
        ++nextNumber_;
    if (nextNumber_ >= kCount) refuse(where, "the game has no more than {} images", kCount);
    return nextNumber_++;
}

void Images::pack(const Cache& cache, OutputFolder& output) {
    // Each task writes to its own entry alone, and `pictures_` does not grow meanwhile. Entries
    // from `addRegion` have no draw function and keep the region they came with.
    parallelFor(pictures_.size(), [&](size_t i) {
        if (pictures_[i].draw) pictures_[i].bitmap = pictures_[i].draw();
    });
    // Loose pictures named by a number keep it.
    for (int number = kFirstFree; number < kCount; ++number) {
        if (output.has(fmt::format("{}.png", number)) || output.has(fmt::format("{}.jpg", number))) {
            taken_.insert(number);
        }
    }
    for (const auto& [name, atlas] : atlases_) packAtlas(name, atlas);
    // The list gives `parallelFor` an index to work by. Its pointers hold because `sheets_` no
    // longer changes.
    std::vector<std::pair<int, const Bitmap*>> written;
    for (const auto& [number, sheet] : sheets_) written.emplace_back(number, &sheet);
    parallelFor(written.size(), [&](size_t i) {
        const Bitmap& sheet = *written[i].second;
        // Encoding a large image is slow, and most come out the same from one build to the next.
        output.write(fmt::format("{}.png", written[i].first),
                     cache.get("png\n" + sheet.serialised(), [&] { return sheet.toPng(); }));
    });
}

void Images::packAtlas(const std::string& name, const Atlas& atlas) {
    std::vector<Bitmap*> bitmaps;
    for (PictureId id : atlas.pictures) {
        Picture& picture = pictures_[id];
        // With the padding, 2046 is the longest side that fits. `shelve` relies on this, as it
        // places a picture on a new sheet without a further check.
        if (picture.bitmap.width > kMaxSide - kPadding || picture.bitmap.height > kMaxSide - kPadding) {
            refuse(picture.where, "a picture of {}x{} does not fit an image", picture.bitmap.width,
                   picture.bitmap.height);
        }
        bitmaps.push_back(&picture.bitmap);
    }
    std::vector<Rect> sizes;
    const std::vector<Placement> placements = shelve(bitmaps, sizes);
    if (atlas.fixedNumber >= 0 && sizes.size() > 1) {
        refuse(pictures_[atlas.pictures.front()].where, "the atlas {} must fit one image", name);
    }
    std::vector<int> numbers;
    // There is at least one size even without pictures, so an atlas that was only given a number
    // still gets a sheet, of 1x1.
    for (const Rect& size : sizes) {
        const Where& where = atlas.pictures.empty() ? Where{name} : pictures_[atlas.pictures.front()].where;
        const int number = atlas.fixedNumber >= 0 ? atlas.fixedNumber : allotNumber(where);
        if (sheets_.contains(number)) refuse(where, "image {} is given twice", number);
        sheets_.emplace(number, Bitmap(std::max(size.width, 1), std::max(size.height, 1)));
        numbers.push_back(number);
    }
    for (size_t i = 0; i < atlas.pictures.size(); ++i) {
        Picture& picture = pictures_[atlas.pictures[i]];
        const Placement& at = placements[i];
        sheets_[numbers[at.sheet]].paste(picture.bitmap, at.x, at.y);
        picture.region = {numbers[at.sheet], {at.x, at.y, picture.bitmap.width, picture.bitmap.height}};
        // The pixels are on the sheet now, so the picture's own copy can go.
        picture.bitmap = {};
    }
}

}  // namespace packer
