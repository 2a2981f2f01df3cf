/*
 * Draws labels into the fixture's 64 by 64 scene and judges them by their pixels: how much ink a
 * rectangle holds, where the ink begins and ends, and what colour it has. Most tests place a label
 * at the centre, render a frame and compare it with the black background. Measuring and wrapping
 * are checked from the label's sizes alone, without drawing. The fixture clears the fault list
 * beforehand, so an empty list at the end speaks for the test itself.
 */
#include "platform/text/Label.h"

#include "platform/system/Director.h"
#include "platform/system/Log.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;
using test_support::Rgba;

using test_support::kBlack;
// A Chinese glyph is about as wide as the font size, so two of them take 40 of the scene's 64
// units.
constexpr float kFontSize = 20;

/// The rows and columns of the picture that hold any ink.
Rect inkBounds(const Bitmap& picture) {
    // The bounds start inside out, so the first ink pixel sets all four, and `right` still at -1
    // means there was none.
    int left = picture.width, right = -1, bottom = picture.height, top = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (test_support::near(test_support::pixelAt(picture, x, y), kBlack)) continue;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    }
    if (right < 0) return {};
    // Both ends are inclusive, hence the + 1: ink in columns 22 to 41 is 20 wide.
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left + 1),
            static_cast<float>(top - bottom + 1)};
}

class LabelTest : public test_support::SceneTest {
protected:
    // The scene holds the label too, so a test may drop the returned reference and still see it
    // drawn.
    Ref<Label> place(const std::string& text) {
        auto label = make<Label>(text, kFontSize);
        label->setPosition(kSide / 2, kSide / 2);
        scene->addChild(label);
        return label;
    }
};

TEST_F(LabelTest, ChineseTextDrawsInkWhereItsGlyphsAre) {
    const Ref<Label> label = place("中文");
    const Size size = label->contentSize();
    EXPECT_NEAR(size.width, 2 * kFontSize, 1);
    const Bitmap frame = render();
    // The label's position is its centre. With a width of 40 the box runs from 12 to 52 and the
    // glyphs meet at 32.
    const Rect box{kSide / 2 - size.width / 2, kSide / 2 - size.height / 2, size.width, size.height};
    const Rect leftGlyph{box.x, box.y, box.width / 2, box.height};
    const Rect rightGlyph{box.x + box.width / 2, box.y, box.width / 2, box.height};
    constexpr int kSomeInk = 30;
    EXPECT_GT(test_support::inkIn(frame, leftGlyph, kBlack), kSomeInk);
    EXPECT_GT(test_support::inkIn(frame, rightGlyph, kBlack), kSomeInk);
    // Both halves cut at the same middle edge, so no column is counted twice or left out, and the
    // sum can equal the whole picture's ink.
    EXPECT_EQ(test_support::inkIn(frame, {0, 0, kSide, kSide}, kBlack),
              test_support::inkIn(frame, leftGlyph, kBlack) + test_support::inkIn(frame, rightGlyph, kBlack))
        << "no ink outside the label";
    EXPECT_TRUE(faults().empty());
}

TEST_F(LabelTest, TextTakesTheLabelsColour) {
    place("中")->setColor(Color::fromRgb(0xFF0000));
    const Bitmap frame = render();
    int red = 0, other = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgba pixel = test_support::pixelAt(frame, x, y);
            // The comparison is exact, so faint edge pixels are judged as well: (7, 0, 0) counts
            // as red, while a trace of green or blue counts as other.
            if (pixel == kBlack) continue;
            (pixel.g == 0 && pixel.b == 0 ? red : other) += 1;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_EQ(other, 0);
}

TEST_F(LabelTest, GlyphsAreRasterisedAtTheSurfacesResolution) {
    place("文");
    const Rect single = inkBounds(render());
    // The design size stays the same while the surface doubles, so each unit covers two pixels and
    // the ink must come out twice as large.
    setSurface({kSide * 2, kSide * 2}, {kSide, kSide});
    const Rect doubled = inkBounds(render());
    EXPECT_NEAR(doubled.width, single.width * 2, 2);
    EXPECT_NEAR(doubled.height, single.height * 2, 2);
    // Without this, two empty pictures would pass the checks above as 0 against 0.
    EXPECT_GT(single.height, kFontSize / 2);
}

TEST_F(LabelTest, AlignmentPlacesTheLineInItsBox) {
    struct Case {
        TextAlignment alignment;
        float inkCentre;
    };
    // A box of the whole width with a text of one glyph in it.
    for (const Case test : {Case{TextAlignment::Left, kFontSize / 2}, Case{TextAlignment::Center, kSide / 2},
                            Case{TextAlignment::Right, kSide - kFontSize / 2}}) {
        // The cases share one scene, so the label of the case before must go or its ink would
        // widen the bounds.
        scene->removeAllChildren();
        const Ref<Label> label = place("中");
        // A height of 0 leaves the height to the text. The box spans 0 to 64, so the ink should
        // centre near 10, 32 and 54.
        label->setDimensions({kSide, 0});
        label->setAlignment(test.alignment);
        const Rect ink = inkBounds(render());
        EXPECT_NEAR(ink.x + ink.width / 2, test.inkCentre, 2) << static_cast<int>(test.alignment);
    }
}

TEST_F(LabelTest, MeasuringFollowsLinesAndWrapping) {
    const Size one = Label::measure("中文", kFontSize);
    const Size two = Label::measure("中文\n中", kFontSize);
    // The widest line sets the width, and the shorter second line adds only height.
    EXPECT_EQ(two.width, one.width);
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);
    // Empty text has no size at all, not the height of one line.
    EXPECT_EQ(Label::measure("", kFontSize), (Size{}));
    EXPECT_LT(Label::measure("LV.5~8", kFontSize).width, 6 * kFontSize);

    Label wrapped("中文中文", kFontSize);
    // 50 units hold two glyphs of 20 but not three, so four glyphs wrap into two lines. The width
    // reported is that of the box, not the 40 of the text.
    wrapped.setDimensions({kFontSize * 2.5f, 0});
    EXPECT_FLOAT_EQ(wrapped.contentSize().height, 2 * one.height);
    EXPECT_FLOAT_EQ(wrapped.contentSize().width, kFontSize * 2.5f);
}

TEST_F(LabelTest, AFullGlyphAtlasMakesWayForANewOne) {
    // More large glyphs than one atlas holds, then a small text that needs room after them.
    std::u32string many;
    for (char32_t code = U'\u4E00'; code < U'\u4E00' + 200; ++code) many += code;
    std::string utf8;
    for (const char32_t code : many) {
        // The three-byte form of UTF-8, which suits this range: U+4E00 becomes E4 B8 80.
        utf8 += static_cast<char>(0xE0 | code >> 12);
        utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    auto crowd = make<Label>(utf8, 100);
    // 200 glyphs of 100 make a line some 20000 wide. Centred here it ends about at the left edge
    // of the view, so it uses up atlas room without adding ink to the count.
    crowd->setPosition(-10000, 0);
    scene->addChild(crowd);
    place("中文");
    // The second frame draws the same labels again once the first has filled the atlas.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_GT(test_support::inkIn(render(), {0, 0, kSide, kSide}, kBlack), 60) << "frame " << frame;
    }
    EXPECT_TRUE(faults().empty());
}

TEST_F(LabelTest, WithoutTheFontTextIsAFaultAndDrawsNothing) {
    // This removes the link the fixture made in the asset folder, not the font it points to.
    std::filesystem::remove(assets / "font.ttf");
    place("中文");
    EXPECT_EQ(test_support::inkIn(render(), {0, 0, kSide, kSide}, kBlack), 0);
    EXPECT_EQ(faults(), std::vector<std::string>{"missing font font.ttf"});
}

TEST_F(LabelTest, MalformedTextIsDrawnWithoutFault) {
    // The first two bytes begin a three-byte character that never ends, and 0xFF occurs nowhere in
    // UTF-8. The literals stay apart because "a" is a hex digit and would be read as part of the
    // escape before it.
    place(std::string("\xE4\xB8", 2) + "a\xFF");
    render();
    EXPECT_TRUE(faults().empty());
}

}  // namespace
