#include "packer/model/SharedSheet.h"

#include <algorithm>
#include <numeric>

namespace packer {

namespace {

/// Clear texels between pictures and at the edges of a sheet, as every picture has on an image of its own.
constexpr int kGap = 2;
/// The side of the renderer's coverage squares, and the least side of a picture that it cuts along them.
constexpr int kCoverageSquare = 16;
constexpr int kCutSide = 4 * kCoverageSquare;
/// Sheet widths that are tried, in steps of a square.
constexpr int kWidthStep = kCoverageSquare;

int roundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

bool isCut(const Rect& size) {
    return size.width >= kCutSide && size.height >= kCutSide;
}

/// The texels that a picture claims from where it starts: a cut picture all of its squares, whose border
/// texel (which coverage reads too) then lies in the gap.
Rect claimed(const Rect& size) {
    if (!isCut(size)) return size;
    return {0, 0, roundUp(size.width, kCoverageSquare), roundUp(size.height, kCoverageSquare)};
}

/// Where a picture may start at or after `at`.
int startAt(const Rect& size, int at) {
    return isCut(size) ? roundUp(at, kCoverageSquare) : at;
}

/// Shelves of pictures, tallest first, on sheets `width` wide; a sheet is full at `maxSide`.
SharedSheets shelve(const std::vector<Rect>& sizes, const std::vector<size_t>& order, int width,
                    int maxSide) {
    SharedSheets layout{.places = std::vector<SharedSheets::Place>(sizes.size()), .sheets = {{}}};
    // `shelf` counts the rows that the shelf at `y` takes, with the gap below it.
    int x = kGap, y = kGap, shelf = 0;
    for (const size_t index : order) {
        const Rect& size = sizes[index];
        const Rect claim = claimed(size);
        if (startAt(size, x) + claim.width + kGap > width) {
            x = kGap;
            y += shelf;
            shelf = 0;
        }
        if (startAt(size, y) + claim.height + kGap > maxSide) {
            layout.sheets.emplace_back();
            x = y = kGap;
            shelf = 0;
        }
        const int left = startAt(size, x), top = startAt(size, y);
        layout.places[index] = {static_cast<int>(layout.sheets.size()) - 1,
                                {left, top, size.width, size.height}};
        Rect& extent = layout.sheets.back();
        extent.width = std::max(extent.width, left + claim.width + kGap);
        extent.height = std::max(extent.height, top + claim.height + kGap);
        x = left + claim.width + kGap;
        shelf = std::max(shelf, top - y + claim.height + kGap);
    }
    return layout;
}

int64_t area(const SharedSheets& layout) {
    int64_t total = 0;
    for (const Rect& sheet : layout.sheets) total += static_cast<int64_t>(sheet.width) * sheet.height;
    return total;
}

}  // namespace

bool fitsSharedSheet(const Rect& size, int maxSide) {
    const Rect claim = claimed(size);
    const int start = startAt(size, kGap);
    return start + claim.width + kGap <= maxSide && start + claim.height + kGap <= maxSide;
}

SharedSheets layOutSharedSheets(const std::vector<Rect>& sizes, int maxSide) {
    if (sizes.empty()) return {};
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return claimed(sizes[a]).height > claimed(sizes[b]).height; });
    int narrowest = 0;
    for (const Rect& size : sizes)
        narrowest = std::max(narrowest, startAt(size, kGap) + claimed(size).width + kGap);
    // The fewest sheets first, then the fewest texels.
    SharedSheets best;
    for (int width = narrowest; width <= maxSide; width = roundUp(width + 1, kWidthStep)) {
        SharedSheets tried = shelve(sizes, order, width, maxSide);
        if (best.sheets.empty() || tried.sheets.size() < best.sheets.size() ||
            (tried.sheets.size() == best.sheets.size() && area(tried) < area(best))) {
            best = std::move(tried);
        }
    }
    return best;
}

}  // namespace packer
