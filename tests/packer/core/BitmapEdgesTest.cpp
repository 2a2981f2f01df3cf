#include <gtest/gtest.h>

#include <cstdint>

#include "packer/art/Bitmap.h"

namespace {

constexpr uint32_t kClear = 0;
constexpr uint32_t kRed = 0xFFC8372D;
constexpr uint32_t kBlue = 0xFF3F5A94;
constexpr uint32_t kFaint = 0x80101010;    // half covered, as an edge that fades out
constexpr uint32_t kOutline = 0x401B1720;  // an outline's smoothing, drawn in the margin

// A picture of 7x5 pixels whose box is the middle 3x3, with two pixels of margin left and right and one
// above and below: the left column and the top row are painted up to the box, the right column fades out.
packer::Bitmap picture() {
    packer::Bitmap bitmap(7, 5);
    for (int y = 1; y <= 3; ++y) {
        bitmap.at(2, y) = kRed;
        bitmap.at(3, y) = kBlue;
        bitmap.at(4, y) = kFaint;
    }
    bitmap.at(3, 1) = kRed;
    return bitmap;
}

TEST(BitmapEdges, OpaquePaintAtTheBoxRunsOnToTheBorderAndNothingElseMoves) {
    packer::Bitmap bitmap = picture();
    bitmap.at(0, 2) = kOutline;
    bitmap.extendOpaqueEdges({2, 1, 3, 3});

    // The left column carries outward over clear pixels, and stops at the outline, which stays.
    EXPECT_EQ(bitmap.at(1, 1), kRed);
    EXPECT_EQ(bitmap.at(0, 1), kRed);
    EXPECT_EQ(bitmap.at(1, 2), kRed);
    EXPECT_EQ(bitmap.at(0, 2), kOutline);
    // The fading right column is left to fade into the margin.
    EXPECT_EQ(bitmap.at(5, 2), kClear);
    EXPECT_EQ(bitmap.at(6, 2), kClear);
    // The rows carry up and down, the corners too, from the columns just filled; the faint corner does not.
    EXPECT_EQ(bitmap.at(3, 0), kRed);
    EXPECT_EQ(bitmap.at(0, 0), kRed);
    EXPECT_EQ(bitmap.at(3, 4), kBlue);
    EXPECT_EQ(bitmap.at(1, 4), kRed);
    EXPECT_EQ(bitmap.at(4, 0), kClear);
    EXPECT_EQ(bitmap.at(5, 4), kClear);
    // Inside the box nothing changes.
    EXPECT_EQ(bitmap.at(3, 2), kBlue);
    EXPECT_EQ(bitmap.at(4, 2), kFaint);
}

}  // namespace
