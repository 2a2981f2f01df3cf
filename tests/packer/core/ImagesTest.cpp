/*
 * Adds pictures to named atlases, packs them and checks which numbered image and which place each
 * one got. A picture's id from `add` stays the key to its region after packing, and the fixed
 * number and the loose file have to be in place before `pack` hands out numbers.
 */
#include "packer/model/Images.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "packer/media/ContentFolder.h"

namespace {

// The side is captured by value, so the returned painter can be called after this function has
// ended.
std::function<packer::Bitmap()> square(int side) {
    return [side] { return packer::Bitmap(side, side); };
}

TEST(ImagesTest, PicturesShareAnImageTwoPixelsApartAndOverflowIntoMore) {
    const packer::ContentFolder folder;
    packer::Build build = folder.build();
    packer::Images& images = build.images;
    const packer::PictureId small = images.add({"a.yaml", 1}, "ui-0", "small", square(10));
    // The same atlas and name give the same id, though the source line differs.
    const packer::PictureId again = images.add({"a.yaml", 2}, "ui-0", "small", square(10));
    const packer::PictureId next = images.add({"a.yaml", 3}, "ui-0", "next", square(10));
    std::vector<packer::PictureId> large;
    // Two of these side by side would need 1100 + 2 + 1100 = 2202 pixels, more than an image
    // holds, so each takes an image of its own.
    for (int i = 0; i < 3; ++i)
        large.push_back(images.add({"b.yaml", i}, "big", std::to_string(i), square(1100)));
    const packer::PictureId fixed = images.add({"c.yaml", 1}, "font", "glyph", square(4));
    images.fixNumber("font", 311);
    // Takes number 401 before packing, so "big" gets 400, 402 and 403, and "ui-0" follows with
    // 404.
    build.output.write("401.jpg", "a loose picture");
    images.pack(build.cache, build.output);

    EXPECT_EQ(again, small);
    struct Case {
        packer::PictureId picture;
        int image, x, y;
    };
    // Atlases are packed by name: "big" first, tallest pictures first. A loose picture keeps its number.
    for (const Case c : {Case{large[0], 400, 0, 0},
                         {large[1], 402, 0, 0},
                         {large[2], 403, 0, 0},
                         {fixed, 311, 0, 0},
                         {small, 404, 0, 0},
                         {next, 404, 12, 0}}) {
        // `next` starts at x 12: the 10 pixels of `small` and a gap of 2.
        EXPECT_EQ(images.region(c.picture).image, c.image) << c.picture;
        EXPECT_EQ(images.region(c.picture).rect.x, c.x) << c.picture;
        EXPECT_EQ(images.region(c.picture).rect.y, c.y) << c.picture;
    }
    EXPECT_FALSE(folder.output("404.png").empty());
    EXPECT_EQ(folder.output("401.jpg"), "a loose picture");
    EXPECT_FALSE(folder.output("311.png").empty());
}

TEST(ImagesTest, APictureLargerThanAnImageIsRefused) {
    const packer::ContentFolder folder;
    packer::Build build = folder.build();
    // Adding the picture is accepted; the refusal comes from `pack` and names the source given
    // here.
    build.images.add({"a.yaml", 4}, "ui-0", "huge", square(2047));
    EXPECT_THAT([&] { build.images.pack(build.cache, build.output); },
                ::testing::ThrowsMessage<packer::ContentError>(
                    ::testing::HasSubstr("a.yaml:4: a picture of 2047x2047")));
}

}  // namespace
