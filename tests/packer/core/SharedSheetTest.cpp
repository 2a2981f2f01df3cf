/*
 * Checks the layout of pictures on shared sheets by its properties instead of by exact positions,
 * so the packing may change as long as the rules hold. The first test passes mixed groups of sizes
 * through layOutSharedSheets to expectSound, which compares each placed picture with its sheet and
 * its neighbours. The others bound the number and area of the sheets and ask fitsSharedSheet about
 * sizes just inside and just outside the limit.
 */
#include "packer/model/SharedSheet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace packer {
namespace {

constexpr int kMaxSide = 2048;
constexpr int kSquare = 16;
constexpr int kGap = 2;

Rect sized(int width, int height) {
    return {0, 0, width, height};
}

// Edges that only touch do not count: a rectangle from 0 to 10 and one starting at 10 lie apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect grown(const Rect& rect, int by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

/// What the renderer's coverage reads for a picture cut along it: its squares and the texel about them.
Rect coverageRead(const Rect& place) {
    // Rounds a length up to whole squares: 64 stays 64, while 65 becomes 80.
    const auto squares = [](int length) { return (length + kSquare - 1) / kSquare * kSquare; };
    return grown({place.x, place.y, squares(place.width), squares(place.height)}, 1);
}

// Both sides must reach 64, so 64x64 is cut, but 63x200 and 300x20 are not and may lie off the
// squares.
bool isCut(const Rect& size) {
    return size.width >= 4 * kSquare && size.height >= 4 * kSquare;
}

void expectSound(const std::vector<Rect>& sizes, const SharedSheets& layout) {
    // The asserts come before the indexing they protect; a failed one leaves this function, and
    // the caller goes on with its next group.
    ASSERT_EQ(layout.places.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const SharedSheets::Place& place = layout.places[i];
        ASSERT_GE(place.sheet, 0);
        ASSERT_LT(place.sheet, static_cast<int>(layout.sheets.size()));
        const Rect& sheet = layout.sheets[static_cast<size_t>(place.sheet)];
        EXPECT_LE(sheet.width, kMaxSide);
        EXPECT_LE(sheet.height, kMaxSide);
        EXPECT_EQ(place.rect.width, sizes[i].width);
        EXPECT_EQ(place.rect.height, sizes[i].height);
        // Clear texels all round, the sheet's edges too, so that filtering reads as on an image of its own.
        const Rect reach = grown(place.rect, kGap);
        EXPECT_GE(reach.x, 0) << i;
        EXPECT_GE(reach.y, 0) << i;
        EXPECT_LE(reach.x + reach.width, sheet.width) << i;
        EXPECT_LE(reach.y + reach.height, sheet.height) << i;
        if (isCut(sizes[i])) {
            EXPECT_EQ(place.rect.x % kSquare, 0) << i;
            EXPECT_EQ(place.rect.y % kSquare, 0) << i;
        }
        // Every ordered pair is visited because both checks are one-sided: a cut picture's squares
        // must miss a neighbour that is not cut itself. Only one of the two is grown, so two
        // pictures may share the gap of 2 between them.
        for (size_t j = 0; j < sizes.size(); ++j) {
            const SharedSheets::Place& other = layout.places[j];
            if (j == i || other.sheet != place.sheet) continue;
            EXPECT_FALSE(overlap(reach, other.rect)) << i << " and " << j;
            if (isCut(sizes[i])) {
                EXPECT_FALSE(overlap(coverageRead(place.rect), other.rect)) << i << " and " << j;
            }
        }
    }
}

TEST(SharedSheets, KeepPicturesApartAndLargeOnesOnCoverageSquaresOfTheirOwn) {
    const std::vector<std::vector<Rect>> groups = {
        // Backdrop strips, one nearly as wide as a sheet.
        {sized(1408, 354), sized(2008, 198), sized(968, 242)},
        // Houses, props and small parts of figures, mixed.
        {sized(310, 236), sized(64, 64), sized(63, 200), sized(12, 9), sized(65, 65), sized(300, 20),
         sized(129, 130), sized(40, 90), sized(1, 1), sized(80, 64)},
        // More than a sheet holds.
        {sized(1100, 1100), sized(1100, 1100), sized(1100, 1100), sized(30, 30)},
    };
    for (const std::vector<Rect>& sizes : groups) expectSound(sizes, layOutSharedSheets(sizes, kMaxSide));
}

TEST(SharedSheets, TakeTheFewestSheetsAndFewTexels) {
    std::vector<Rect> small(60, sized(50, 70));
    const SharedSheets layout = layOutSharedSheets(small, kMaxSide);
    ASSERT_EQ(layout.sheets.size(), 1u);
    const Rect& sheet = layout.sheets[0];
    // Sixty small pictures lie in rows of a square-ish sheet, not along one strip.
    EXPECT_LT(static_cast<double>(sheet.width) * sheet.height, 1.5 * 60 * 54 * 74);
    // The area bound above counts each 50x70 picture as 54x74, with its gap on both sides, and
    // allows half as much again: 1.5 * 239760 = 359640 texels.
    EXPECT_LT(sheet.width, 4 * sheet.height);

    // Two of these need 2200 texels side by side or stacked, more than 2048, so each takes a
    // sheet.
    const std::vector<Rect> large(3, sized(1100, 1100));
    EXPECT_EQ(layOutSharedSheets(large, kMaxSide).sheets.size(), 3u);
    EXPECT_TRUE(layOutSharedSheets({}, kMaxSide).sheets.empty());
}

TEST(SharedSheets, SayWhichPicturesFit) {
    // Uncut pictures need their size plus 4: 2044 just fits and 2045 does not. A cut one starts at
    // 16 at the earliest, the first multiple that leaves the gap. From there 2008 takes squares up
    // to 2032, while 2030 takes them up to 2048 and leaves no texel about them.
    const struct {
        Rect size;
        bool fits;
    } cases[] = {
        {sized(2008, 198), true}, {sized(2030, 198), false}, {sized(2040, 20), true},
        {sized(2045, 20), false}, {sized(20, 2044), true},   {sized(64, 2030), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitsSharedSheet(c.size, kMaxSide), c.fits) << c.size.width << "x" << c.size.height;
}

}  // namespace
}  // namespace packer
