/*
 * Checks how frames are measured and drawn: part positions, bounding boxes, clipping, mirroring,
 * window borders and numbers in a picture font. The fixture builds small frames out of modules,
 * the tests call Vekdisp with them, and the drawing calls add sprites to a bare node, whose
 * children the helpers read back. Since sprites pile up in that node, a test that draws in rounds
 * has to empty it between them. The record of faults and the director are shared by the whole
 * process, so the fixture clears the first and the border test ends the second after each round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_base/Graphics.h"
#include "engine_base/Image.h"
#include "engine_base/SceneTags.h"
#include "platform/render/Texture.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

namespace {

constexpr int kPicture = 1;
constexpr int kGlyphWidth = 10;

ImageModule module(int sourceX, int sourceY, int width, int height) {
    return {.image = kPicture, .sourceX = sourceX, .sourceY = sourceY, .width = width, .height = height};
}

/// A display with one picture, a font of glyphs 0 to 12 in frame 0 of UI set 2, and a small layout in set 4.
class FrameDrawingTest : public testing::Test {
protected:
    FrameDrawingTest() {
        // The fault record outlives a fixture; without this the counts checked below would include
        // faults of earlier tests.
        platform::clearFaults();
        display.decWidth = 800;
        display.decHeight = 480;
        // Pictures are looked up by number, so the list needs an entry 0 although only picture 1
        // is filled.
        display.drawImg.resize(kPicture + 1);
        display.drawImg[kPicture] =
            platform::make<Ovin::Image>(platform::make<platform::Texture>(platform::Bitmap(256, 128)));

        // Modules 0 to 12: the glyphs, side by side along the top of the picture.
        Frame font;
        // Glyph n is both module n and part n of the font frame, and begins at x = 10n in the
        // picture. This lets a sprite's region tell which glyph it shows.
        for (int glyph = 0; glyph <= 12; ++glyph) {
            display.nDrawPos.push_back(module(glyph * kGlyphWidth, 0, kGlyphWidth, 12));
            font.parts.push_back({.offset = {0, 0}, .module = glyph});
        }
        // Module 13: a 40 x 20 panel; module 14: the marker picture.
        display.nDrawPos.push_back(module(0, 40, 40, 20));
        display.nDrawPos.push_back({.image = kMarkerImage, .width = 8, .height = 8});

        Frame layout;
        layout.parts = {{.offset = {0, 0}, .module = 13},
                        {.offset = {10, -6}, .marker = true},
                        {.offset = {}, .module = -1, .marker = true},  // a gap
                        {.offset = {-30, 12}, .module = 13}};
        Frame boxed;
        boxed.parts = {{.offset = {0, 0}, .module = 13},
                       {.offset = {-4, -4}, .module = 14},
                       {.offset = {6, 8}, .module = 14}};

        // The order fixes the frame numbers: 0 is the font, 1 the layout and 2 the boxed frame.
        // Set 4 alternates between 1 and 2, so that a wrapped index can be told from a wrong one.
        display.frames = {font, layout, boxed};
        display.uiSet2.id = 2;
        display.uiSet2.frameList = {0};
        display.uiSet4.id = 4;
        display.uiSet4.frameList = {1, 2, 1, 2, 1};

        target = platform::make<platform::Node>();
        gfx.target = target.get();
    }

    // The pointers are borrowed from the target and become invalid when its children are removed.
    // A child that is not a sprite would come back as null.
    std::vector<platform::Sprite*> sprites() const {
        std::vector<platform::Sprite*> drawn;
        for (const auto& child : target->children())
            drawn.push_back(dynamic_cast<platform::Sprite*>(child.get()));
        return drawn;
    }
    /// Which glyph each sprite shows, from its region of the picture.
    std::vector<int> glyphsDrawn() const {
        std::vector<int> glyphs;
        for (platform::Sprite* sprite : sprites()) {
            glyphs.push_back(static_cast<int>(sprite->textureRect().x) / kGlyphWidth);
        }
        return glyphs;
    }
    /// Where each sprite begins on the screen; a flipped one hangs to the left of its position.
    std::vector<int> leftEdges() const {
        std::vector<int> edges;
        for (platform::Sprite* sprite : sprites()) {
            const float x = sprite->position().x;
            // A mirrored sprite has a negative horizontal scale, so its other edge is the left
            // one. A 40 wide panel centred on 130 and flipped sits at x 150, and min(150, 150 -
            // 40) gives 110.
            edges.push_back(
                static_cast<int>(std::min(x, x + sprite->textureRect().width * sprite->scaleX())));
        }
        return edges;
    }

    Vekdisp display;
    Ovin::Graphics gfx;
    platform::Ref<platform::Node> target;
};

TEST_F(FrameDrawingTest, QorGetFrameGivesThePartsPositionAndNothingForAMissingPart) {
    // The result is the origin plus the part's offset: (100 - 30, 50 + 12) = (70, 62).
    EXPECT_EQ(display.Qor_getFrame(display.uiSet4, 100, 50, 0, 3), (Point{70, 62}));
    EXPECT_EQ(display.Qor_getFrame(display.uiSet4, 100, 50, 0, 1), (Point{110, 44}))
        << "an anchor has a place";
    EXPECT_TRUE(platform::faults().empty());

    EXPECT_EQ(display.Qor_getFrame(display.uiSet4, 100, 50, 0, 2), std::nullopt) << "a gap";
    EXPECT_EQ(display.Qor_getFrame(display.uiSet4, 100, 50, 0, 9), std::nullopt);
    EXPECT_EQ(platform::faults().size(), 2u);
    // Asking again for the same part must leave the count at 2, or a layout drawn on every paint
    // would flood the record.
    EXPECT_EQ(display.Qor_getFrame(display.uiSet4, 100, 50, 0, 9), std::nullopt);
    EXPECT_EQ(platform::faults().size(), 2u) << "each fault is recorded once";
}

TEST_F(FrameDrawingTest, FrameIndicesWrapAroundTheList) {
    // Index 7 of a list of 5 is entry 2, the layout frame; index 6 is entry 1, the boxed one.
    const FrameList list = display.uiSet4.frameList;
    EXPECT_EQ(display.Qor_getFrame(list, 0, 0, 7, 3), (Point{-30, 12}));
    EXPECT_EQ(display.Qor_getFrame(list, 0, 0, 6, 2), (Point{6, 8}));
    EXPECT_TRUE(platform::faults().empty());
    // Going through the UI set still yields the wrapped frame's part, but records a fault, unlike
    // the plain list above.
    EXPECT_TRUE(display.Qor_getFrame(display.uiSet4, 0, 0, 7, 3));
    EXPECT_EQ(platform::faults().size(), 1u) << "a UI set's layout names its frames exactly";
}

TEST_F(FrameDrawingTest, ExistenceAndSizeQueries) {
    // These queries may be asked about a part that is not there: a gap or an index past the end
    // gives false and records no fault, where Qor_getFrame would record one.
    EXPECT_TRUE(display.Qor_getFrame_Auto(display.uiSet4, 0, 3));
    EXPECT_FALSE(display.Qor_getFrame_Auto(display.uiSet4, 0, 2));
    EXPECT_FALSE(display.Qor_getFrame_Auto(display.uiSet4, 0, 4));
    EXPECT_TRUE(platform::faults().empty());

    EXPECT_EQ(display.Qor_getFrameWH(display.uiSet4, 0, 0), (Extent{40, 20}));
    EXPECT_EQ(display.Qor_getFrameWH(display.uiSet4, 0, kAllParts), (Extent{40, 20}));
    EXPECT_EQ(display.Qor_getFrameWH(display.uiSet4, 0, 1), std::nullopt) << "an anchor has no picture";

    const Layout layout(display.uiSet4, 0, {100, 50});
    // The box is centred on the part: part 3 lies at (70, 62), and half of 20 x 10 to each side
    // gives 60 to 80 across and 57 to 67 down.
    EXPECT_EQ(layout.around(3, 20, 10), (Rect{60, 57, 80, 67}));
    EXPECT_TRUE(layout.has(0));
}

TEST_F(FrameDrawingTest, BoundingBoxesCentreEachModuleAndLeaveOutMarkers) {
    // A 40 x 20 module at offset (0, 0) of a frame laid at (100, 50).
    EXPECT_EQ(display.getFrameRect(100, 50, 1, 0), (Rect{80, 40, 120, 60}));
    // Without a part index the box covers all the pictures of the frame. Part 0 spans (80, 40) to
    // (120, 60) and part 3, centred on (70, 62), spans (50, 52) to (90, 72); the anchor adds
    // nothing.
    EXPECT_EQ(display.getFrameRect(100, 50, 1), (Rect{50, 40, 120, 72}));
    EXPECT_EQ(display.getFrameRect(100, 50, 9), std::nullopt);

    // Entry 1 of the list is the boxed frame, which holds two marker pictures; entry 0 is the
    // layout, which has none.
    EXPECT_TRUE(display.checkFrameRect(display.uiSet4.frameList, 1));
    EXPECT_FALSE(display.checkFrameRect(display.uiSet4.frameList, 0));
    // The skill box runs between the centres of the two marker pictures, (100 - 4, 50 - 4) and
    // (100 + 6, 50 + 8). Their own 8 x 8 size does not widen it.
    EXPECT_EQ(display.getFrameRectSkill(100, 50, display.uiSet4.frameList, 1), (Rect{96, 46, 106, 58}));
}

// The second rectangle is both input and output: the shared part is written over it. Edges that
// only touch do not overlap, so the result can have no width or height. When the x ranges already
// fail, the y sides stay as they came in.
TEST_F(FrameDrawingTest, UnionRectKeepsWhatBothShare) {
    struct Case {
        Rect a, b;
        bool overlap;
        Rect result;
    };
    const std::vector<Case> cases{
        {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {2, 2, 4, 4}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {10, 0, 10, 10}},
        {{0, 0, 10, 10}, {20, 30, 40, 50}, false, {20, 30, 10, 50}},  // y is not looked at
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 10, 10, 10}},
    };
    // Each case is copied because the call overwrites its second rectangle and the table is const.
    for (Case each : cases) {
        EXPECT_EQ(Vekdisp::isUnionRect(each.a, each.b), each.overlap);
        EXPECT_EQ(each.b, each.result);
    }
}

TEST_F(FrameDrawingTest, PartsAreCentredAndMirroredAboutTheOrigin) {
    display.drawUI(gfx, display.uiSet4, 100, 50, 0, 0);
    // Mirroring negates the part's offset as well as flipping its picture: the centre is 100 + 30
    // = 130, and half of the 40 wide panel leaves its left edge at 110.
    display.drawFrame(gfx, display.uiSet4.frameList, 100, 50, 0, 3, {.mirrored = true});
    const std::vector<platform::Sprite*> drawn = sprites();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(leftEdges()[0], 80);
    EXPECT_EQ(leftEdges()[1], 110) << "x offset -30 lands right of the origin";
    EXPECT_LT(drawn[1]->scaleX(), 0);
}

TEST_F(FrameDrawingTest, ClipsCutTheRegionAndHideWhatLiesOutside) {
    // The panel spans y 40 to 60; a clip from y 50 keeps its lower half.
    display.drawUI(gfx, display.uiSet4, 100, 50, 0, 0, {.clip = Rect{-1, 50, -1, -1}});
    ASSERT_EQ(sprites().size(), 1u);
    EXPECT_EQ(sprites()[0]->textureRect(), (platform::Rect{0, 50, 40, 10}));

    display.drawUI(gfx, display.uiSet4, -20, 50, 0, 0);  // right edge at 0
    // The clip ends at x 50 and the panel begins at 80. Neither this call nor the one before adds
    // a sprite, so the count stays at 1.
    display.drawUI(gfx, display.uiSet4, 100, 50, 0, 0, {.clip = Rect{0, 0, 50, 50}});
    EXPECT_EQ(sprites().size(), 1u);
}

// The tag of the container decides how a piece appears. In a lasting one it starts at opacity 100
// with one running action; in one emptied at every paint an action could never finish, so the
// piece is given 250 at once and no action.
TEST_F(FrameDrawingTest, WindowBoxPiecesFadeInWhereTheyLastAndShowFadedWhereTheyAreDrawnAnew) {
    // Frame 3: the eight border pieces, corners then edges.
    Frame border;
    for (int piece = 0; piece < 8; ++piece) border.parts.push_back({.offset = {}, .module = 13});
    display.frames.push_back(border);
    display.uiSet1.id = 1;
    display.uiSet1.frameList = {3};

    struct Case {
        const char* name;
        int containerTag;
        int opacity;
        int actions;
    };
    const Case cases[] = {{"LastingContainer", TAG_UI, 100, 1},
                          {"EmptiedEveryPaint", TAG_HOST_LAYER, 250, 0}};
    for (const Case& each : cases) {
        const auto scene = platform::make<platform::Node>();
        // The target has to hang in the running scene before drawing, because its container's tag
        // is what the two cases differ in.
        scene->addChild(target, 0, each.containerTag);
        platform::director().runWithScene(scene);
        target->removeAllChildren();
        display.drawFrame(gfx, 200, 100, 100, 60, {.stepX = 40, .stepY = 40, .kind = BoxStyle::Filled});
        // Four corners and one piece in the middle of the top and of the bottom; the sides are too short.
        ASSERT_EQ(sprites().size(), 6u) << each.name;
        for (platform::Sprite* piece : sprites()) {
            EXPECT_EQ(piece->opacity(), each.opacity) << each.name;
            EXPECT_EQ(piece->runningActionCount(), each.actions) << each.name;
        }
        // A node can have only one parent, so the target leaves this scene before the next round
        // adds it to another. The fixture's reference keeps it alive meanwhile.
        target->removeFromParent();
        platform::director().end();
    }
}

TEST_F(FrameDrawingTest, ImageFontNumbersStepBySpacing) {
    struct Case {
        const char* name;
        // A member pointer lets one table run both drawers, which differ in how they treat
        // characters that the font lacks.
        void (Vekdisp::*drawer)(Ovin::Graphics&, int, int, std::string_view, int, int, const DrawOptions&);
        std::string digits;
        bool centred;
        std::vector<int> glyphs;
        std::vector<int> lefts;
    };
    // Glyph left edges lie half a glyph left of their points.
    const std::vector<Case> cases{
        {"GapForAMark", &Vekdisp::drawString, "12$5", false, {1, 2, 5}, {195, 203, 219}},
        {"StopsAtAMark", &Vekdisp::drawString1, "12$5", false, {1, 2}, {195, 203}},
        {"Centred", &Vekdisp::drawString, "123", true, {1, 2, 3}, {183, 191, 199}},
        {"Signs",
         &Vekdisp::drawString,
         "-5%+/:",
         false,
         {11, 5, 10, 12, 11, 11},
         {195, 203, 211, 219, 227, 235}},
        {"AtSignIsPercent", &Vekdisp::drawString, "@", false, {10}, {195}},
        {"AtSignIsDashForDrawString1", &Vekdisp::drawString1, "@", false, {11}, {195}},
    };
    for (const Case& each : cases) {
        target->removeAllChildren();
        (display.*each.drawer)(gfx, 200, 100, each.digits, 0, 8, {.centred = each.centred});
        EXPECT_EQ(glyphsDrawn(), each.glyphs) << each.name;
        EXPECT_EQ(leftEdges(), each.lefts) << each.name;
    }
    EXPECT_TRUE(platform::faults().empty());
}

TEST_F(FrameDrawingTest, FloatingNumbersPlaceEachDigitByItsPartAndCentreOnThePoint) {
    // Frame index 11 of set 2 is the font that a part whose module shows picture 2 asks for.
    display.uiSet2.frameList.assign(14, 0);
    // Taken before the push, the size is the index that the new module will get.
    const int module = static_cast<int>(display.nDrawPos.size());
    display.nDrawPos.push_back({.image = 2, .width = 16, .height = 8});
    Frame number;
    number.parts = {{.offset = {15, 20}, .module = module}, {.offset = {31, 20}, .module = module}};
    display.frames.push_back(number);
    display.uiSet5.id = 5;
    display.uiSet5.frameList = {static_cast<int16_t>(display.frames.size() - 1)};

    // The number moves left by half its length in digits of width 16, and 7 more; its third digit has no part
    // and is not drawn.
    display.Qor_GetXY(gfx, display.uiSet5, 200, 100, 0, "123");
    EXPECT_EQ(glyphsDrawn(), (std::vector<int>{1, 2}));
    // For "123" the shift is 3 * 16 / 2 + 7 = 31, and the last 5 is half a glyph. The digits
    // therefore begin at 179 and 195.
    EXPECT_EQ(leftEdges(), (std::vector<int>{200 + 15 - 31 - 5, 200 + 31 - 31 - 5}));
    EXPECT_TRUE(platform::faults().empty());
}

}  // namespace
