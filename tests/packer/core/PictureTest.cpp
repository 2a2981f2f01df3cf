/*
 * Draws pictures from one-line YAML keys and inspects the pixels. Each case takes the same path:
 * the text is loaded as YAML, describe resolves the keys against the art library, and drawPicture
 * renders the description to a bitmap at scale 1. Art has to be loaded before describe can resolve
 * a name such as k.box, while pictures of text alone work with an empty library.
 */
#include "packer/art/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// "box" takes its fill from the color key, and "styled" has only a class, so its fill must come
// from css. "frame" is red with a green 6 by 6 middle, which leaves a red border of 2 on each
// side, the same as its data-slice.
constexpr const char* kSheet =
    "<svg xmlns=\"http://www.w3.org/2000/svg\">"
    "<symbol id=\"box\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" "
    "fill=\"currentColor\"/></symbol>"
    "<symbol id=\"styled\" viewBox=\"0 0 10 10\"><rect class=\"c\" width=\"10\" height=\"10\"/></symbol>"
    "<symbol id=\"frame\" viewBox=\"0 0 10 10\" data-slice=\"2\"><rect width=\"10\" height=\"10\" "
    "fill=\"#ff0000\"/>"
    "<rect x=\"2\" y=\"2\" width=\"6\" height=\"6\" fill=\"#00ff00\"/></symbol>"
    "</svg>";

// Full alpha. Premultiplying by it changes nothing, so an expected pixel can be written as this
// value or'ed with a plain RGB colour.
constexpr uint32_t kOpaque = 0xFF000000;

struct Case {
    const char* keys;
    int x, y;
    uint32_t expected;  ///< Premultiplied ARGB.
};

TEST(PictureTest, ColourStyleAndSlicesReachThePixels) {
    packer::ArtLibrary art;
    art.load({{"k.svg", "k", kSheet}});
    const packer::Cache noCache("");
    // With a border of 2 the green of the 40 wide frame spans x 2 to 37, so x 35 is green;
    // stretched evenly it would end at 32 and x 35 would be red. In the last case the layer is
    // placed from the centre: a 4 wide box moved by 3 covers x 6 to 9, which holds x 8.
    const Case cases[] = {
        {"{art: k.box, size: 10, color: \"#ff0000\"}", 5, 5, kOpaque | 0xFF0000},
        {"{art: k.box, size: 10, color: jade}", 5, 5, kOpaque | 0x4F9D7E},
        {"{art: k.styled, size: 10, css: \".c{fill:#0000ff}\"}", 5, 5, kOpaque | 0x0000FF},
        // Stretched to 40 wide, the border stays 2 pixels: evenly it would be 8.
        {"{art: k.frame, size: [40, 10]}", 35, 5, kOpaque | 0x00FF00},
        {"{art: k.frame, size: [40, 10]}", 39, 5, kOpaque | 0xFF0000},
        {"{art: k.frame, size: [40, 10]}", 20, 1, kOpaque | 0xFF0000},
        {"{art: k.box, size: 10, color: white, layers: [{art: k.box, size: 4, color: black, at: [3, 0]}]}", 8,
         5, kOpaque},
    };
    for (const Case& c : cases) {
        const packer::SourceFile source{"p.yaml", "p", c.keys};
        const packer::Yaml keys = packer::Yaml::load(source).front();
        const packer::Bitmap bitmap =
            packer::drawPicture(noCache, keys.where(), packer::describe(art, keys), 1);
        EXPECT_EQ(bitmap.at(c.x, c.y), c.expected) << c.keys << " at " << c.x << "," << c.y;
    }
}

TEST(PictureTest, TextIsDrawnInPaperUnlessInked) {
    packer::ArtLibrary art;
    const packer::Cache noCache("");
    struct Text {
        const char* keys;
        uint32_t ink;
    };
    for (const Text t :
         {Text{"{text: 一二, font: 30}", 0xF8EED6}, {"{text: 一二, font: 30, ink: red}", 0xD8453A}}) {
        const packer::SourceFile source{"p.yaml", "p", t.keys};
        const packer::Yaml keys = packer::Yaml::load(source).front();
        const packer::Bitmap bitmap =
            packer::drawPicture(noCache, keys.where(), packer::describe(art, keys), 1);
        // Glyph edges are blended, so no fixed point is sure to hold pure ink; one pixel of the
        // exact colour anywhere is enough.
        const bool inked =
            std::find(bitmap.pixels.begin(), bitmap.pixels.end(), kOpaque | t.ink) != bitmap.pixels.end();
        EXPECT_TRUE(inked) << t.keys;
    }
}

TEST(PictureTest, AnAlignedCaptionStartsAtItsPointAndIsWhole) {
    packer::ArtLibrary art;
    art.load({{"k.svg", "k", kSheet}});
    const packer::Cache noCache("");
    struct Caption {
        const char* keys;
        int point;  ///< Where the caption's aligned edge lies, from the picture's centre.
        bool left;
    };
    // The point moves with textAt or with the layer's own at. The pictures of size 10 are far
    // narrower than their captions, so the bitmap has to grow to hold the text.
    const Caption captions[] = {
        {"{text: 名字等级, font: 20, align: left}", 0, true},
        {"{text: 名字等级, font: 20, align: right}", 0, false},
        {"{text: 名字等级, font: 20, align: left, textAt: [-10, 0]}", -10, true},
        {"{art: k.box, size: 10, color: white, text: 名字等级, font: 20, ink: red, align: left}", 0, true},
        {"{size: 10, layers: [{text: 名字等级, font: 20, align: right, at: [5, 0]}]}", 5, false},
    };
    // Four characters of 20 pixels: about 80 wide, less the glyphs' own margins.
    constexpr int kLeastWidth = 72;
    constexpr int kMargin = 4;
    for (const Caption& c : captions) {
        const packer::SourceFile source{"p.yaml", "p", c.keys};
        const packer::Yaml keys = packer::Yaml::load(source).front();
        const packer::Bitmap bitmap =
            packer::drawPicture(noCache, keys.where(), packer::describe(art, keys), 1);
        // If no ink is found these values stay, last - first is negative, and the width check
        // below fails.
        int first = bitmap.width, last = -1;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // Ink, not the white box behind it.
                if (bitmap.at(x, y) >> 24 == 0xFF && bitmap.at(x, y) != (kOpaque | 0xFFFFFF)) {
                    first = std::min(first, x - bitmap.width / 2);
                    last = std::max(last, x - bitmap.width / 2);
                }
            }
        }
        // Only the aligned edge has a known place; the other depends on the width of the glyphs.
        const int near = c.left ? first : last;
        EXPECT_NEAR(near, c.point, kMargin) << c.keys;
        EXPECT_GE(last - first, kLeastWidth) << c.keys << ": the caption is cut off";
        // Columns count from the centre, so the first is -width / 2. Staying strictly inside both
        // ends leaves a clear column each side, which shows that no glyph was cut there.
        EXPECT_GT(first, -bitmap.width / 2) << c.keys << ": the caption touches the edge";
        EXPECT_LT(last, bitmap.width / 2 - 1) << c.keys << ": the caption touches the edge";
    }
}

}  // namespace
