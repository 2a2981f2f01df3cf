/*
 * Checks how drawing calls given in coordinates with y downward end up as nodes or vertices with y
 * upward. Strings and regions become children of the target node, where the tests read their
 * position, anchor, flip and turn; filled rectangles are recorded as vertices from the renderer.
 * The current window height turns y over, so it has to be set before drawing. Other tests cover
 * the anchor arithmetic, the text size and the label cache.
 */
#include "engine_base/Graphics.h"

#include <gtest/gtest.h>

#include "Drawn.h"
#include "engine_base/Image.h"
#include "platform/render/Renderer.h"
#include "platform/system/Director.h"

namespace {

using engine_base_test::Bounds;
using engine_base_test::boundsOf;
using engine_base_test::recorded;
using engine_base_test::usedBatches;
using G = Ovin::Graphics;
using platform::Point;

struct PointCase {
    const char* name;
    int anchor;
    int transform;
    float scale;
    Point corner;
};

// The result is the upper left corner: a right anchor takes off the width, 100 - 40 = 60, a bottom
// anchor adds the height, 300 + 20 = 320, and a centre takes half of each. Scaling by 2 with a top
// left anchor moves the corner out by half the growth, 20 left and 10 up.
TEST(GetMyPoint, PlacesTheCornerByAnchorAndTransform) {
    // A 40 x 20 picture at (100, 300), y upward.
    const PointCase cases[] = {
        {"top left", G::TOP | G::LEFT, 0, 1, {100, 300}},
        {"top left scaled keeps its centre", G::TOP | G::LEFT, 0, 2, {80, 310}},
        {"left bottom", G::LEFT | G::BOTTOM, 0, 1, {100, 320}},
        {"top right", G::TOP | G::RIGHT, 0, 1, {60, 300}},
        {"bottom right", G::BOTTOM | G::RIGHT, 0, 1, {60, 320}},
        {"top centre", G::TOP | G::HCENTER, 0, 1, {80, 300}},
        {"bottom centre", G::BOTTOM | G::HCENTER, 0, 1, {80, 320}},
        {"left middle", G::LEFT | G::VCENTER, 0, 1, {100, 310}},
        {"right middle", G::RIGHT | G::VCENTER, 0, 1, {60, 310}},
        {"centre", G::HCENTER | G::VCENTER, 0, 1, {80, 310}},
        {"no anchor", 0, 0, 1, {100, 300}},
        {"unknown anchor", G::BOTTOM, 0, 1, {100, 300}},
        {"other anchors ignore the scale", G::BOTTOM | G::RIGHT, 0, 2, {60, 320}},
        {"turned a quarter: sides swap, x moves", G::HCENTER | G::VCENTER, G::TRANS_ROT90, 1, {110, 320}},
        {"turned half: x and y move", G::TOP | G::LEFT, G::TRANS_ROT180, 1, {140, 280}},
        {"turned three quarters: y moves", G::TOP | G::LEFT, G::TRANS_ROT270, 1, {100, 260}},
        {"mirrored: unmoved", G::TOP | G::RIGHT, G::TRANS_MIRROR, 1, {60, 300}},
        {"mirrored and turned a quarter", G::TOP | G::LEFT, G::TRANS_MIRROR_ROT90, 1, {120, 300}},
        {"flipped upside down: unmoved", G::TOP | G::LEFT, G::TRANS_MIRROR_ROT180, 1, {100, 300}},
        {"mirrored and turned three quarters", G::TOP | G::LEFT, G::TRANS_MIRROR_ROT270, 1, {100, 260}},
    };
    // A quarter turn makes the sides 20 by 40. Centred, the corner is first 100 - 10 = 90 and 300
    // + 20 = 320, then x moves by the new width to 110. A half turn adds 40 to x and takes 20 from
    // y, and three quarters take the new height of 40 from y.
    for (const PointCase& c : cases) {
        const Point corner = G::getMyPoint(c.anchor, 100, 300, 40, 20, c.transform, c.scale, c.scale);
        EXPECT_EQ(corner.x, c.corner.x) << c.name;
        EXPECT_EQ(corner.y, c.corner.y) << c.name;
    }
}

// 41 / 2 is 20 and 21 / 2 is 10; the odd pixel is dropped.
TEST(GetMyPoint, HalvesAreIntegerHalves) {
    const Point corner = G::getMyPoint(G::HCENTER | G::VCENTER, 100, 300, 41, 21);
    EXPECT_EQ(corner.x, 80);
    EXPECT_EQ(corner.y, 310);
}

// Fractions of the size with y upward, so TOP gives 1. A code that is not exactly one of the known
// pairs, such as TOP alone or three flags together, gets the value of bottom right, {1, 0}.
TEST(GetMyAnchorPoint, MapsTheAnchorCodes) {
    struct Case {
        int anchor;
        Point point;
    };
    const Case cases[] = {
        {G::TOP | G::LEFT, {0, 1}},
        {G::LEFT | G::BOTTOM, {0, 0}},
        {G::TOP | G::RIGHT, {1, 1}},
        {G::TOP | G::HCENTER, {0.5f, 1}},
        {G::BOTTOM | G::HCENTER, {0.5f, 0}},
        {G::LEFT | G::VCENTER, {0, 0.5f}},
        {G::RIGHT | G::VCENTER, {1, 0.5f}},
        {G::HCENTER | G::VCENTER, {0.5f, 0.5f}},
        {G::BOTTOM | G::RIGHT, {1, 0}},
        {0, {1, 0}},
        {G::TOP, {1, 0}},
        {G::TOP | G::LEFT | G::HCENTER, {1, 0}},
    };
    for (const Case& c : cases) {
        const Point point = Ovin::Tools::getMyAnchorPoint(c.anchor);
        EXPECT_EQ(point.x, c.point.x) << std::hex << c.anchor;
        EXPECT_EQ(point.y, c.point.y) << std::hex << c.anchor;
    }
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::director().setDesignResolutionSize({800, 480});
        gfx.target = target.get();
        picture.image = platform::make<platform::Texture>(64, 32, [] { return platform::Bitmap(64, 32); });
    }
    void TearDown() override { platform::director().end(); }

    // For tests that draw one region; the cast relies on that child being a sprite.
    platform::Sprite& onlySprite() {
        EXPECT_EQ(target->children().size(), 1u);
        return static_cast<platform::Sprite&>(*target->children().back());
    }

    G gfx;
    platform::Ref<platform::Node> target = platform::make<platform::Node>();
    Ovin::Image picture;
};

TEST_F(GraphicsTest, DrawStringAddsALabelFlippedAgainstTheWindowHeight) {
    platform::Label* label = gfx.drawString("甲", 10, 30, 0x102030, G::TOP | G::LEFT);
    ASSERT_EQ(target->children().size(), 1u);
    EXPECT_EQ(target->children().front().get(), label);
    EXPECT_EQ(label->position().x, 10);
    EXPECT_EQ(label->position().y, 450);
    EXPECT_EQ(label->anchorPoint().y, 1);
    EXPECT_EQ(label->color(), (platform::Color{0x10, 0x20, 0x30}));
    EXPECT_EQ(label->fontSize(), 20);

    // A new window height shows that it is read on each draw: 600 - 30 = 570.
    platform::director().setDesignResolutionSize({800, 600});
    const Ovin::TextSizeScope size(gfx, 30);
    platform::Label* later = gfx.drawString("乙", 10, 30, 0, 0);
    EXPECT_EQ(later->position().y, 570);
    // An anchor of 0 is no known pair, so it falls back to {1, 0}.
    EXPECT_EQ(later->anchorPoint().x, 1);
    EXPECT_EQ(later->fontSize(), 30);
}

TEST_F(GraphicsTest, TextSizeScopeRestoresTheSize) {
    {
        const Ovin::TextSizeScope size(gfx, 14);
        EXPECT_EQ(gfx.gsize, 14);
        EXPECT_EQ(gfx.getFontSize(), 14);
    }
    EXPECT_EQ(gfx.gsize, 20);
    // This goes to 24, not to the 20 a new object starts with.
    gfx.resetGsize();
    EXPECT_EQ(gfx.gsize, 24);
}

// A rotation puts the anchor in the middle, so the given one is ignored and the point is (100, 480
// - 80).
TEST_F(GraphicsTest, ARotatedRegionIsCentredOnItsPointWhateverTheAnchor) {
    gfx.drawRegion(picture, 100, 80, {0, 0, 40, 20}, {.anchor = G::BOTTOM, .rotation = 45});
    const platform::Sprite& sprite = onlySprite();
    EXPECT_EQ(sprite.anchorPoint(), (Point{0.5f, 0.5f}));
    EXPECT_EQ(sprite.position(), (Point{100, 400}));
    EXPECT_EQ(sprite.rotation(), 45);
}

TEST_F(GraphicsTest, TransformsFlipAndMoveARegionWithoutTurningIt) {
    struct Case {
        int transform;
        bool flipX;
        bool flipY;
    };
    const Case cases[] = {
        {G::TRANS_NONE, false, false},         {G::TRANS_ROT90, false, false},
        {G::TRANS_ROT180, false, false},       {G::TRANS_ROT270, false, false},
        {G::TRANS_MIRROR, true, false},        {G::TRANS_MIRROR_ROT90, true, false},
        {G::TRANS_MIRROR_ROT180, false, true}, {G::TRANS_MIRROR_ROT270, true, false},
    };
    for (const Case& c : cases) {
        // onlySprite expects a single child, so the sprite of the previous case has to go first.
        target->removeAllChildren();
        gfx.drawRegion(picture, 100, 80, {0, 0, 40, 20},
                       {.transform = c.transform, .anchor = G::TOP | G::LEFT, .opacity = 0x1FF, .tag = 9});
        const platform::Sprite& sprite = onlySprite();
        EXPECT_EQ(sprite.isFlipX(), c.flipX) << c.transform;
        EXPECT_EQ(sprite.isFlipY(), c.flipY) << c.transform;
        EXPECT_EQ(sprite.rotation(), 0) << c.transform;
        EXPECT_EQ(sprite.anchorPoint(), (Point{0, 1})) << c.transform;
        // y is turned over before the corner is worked out: a half turn starts from (100, 400) and
        // ends at (140, 380).
        EXPECT_EQ(sprite.position(), G::getMyPoint(G::TOP | G::LEFT, 100, 400, 40, 20, c.transform))
            << c.transform;
        EXPECT_EQ(sprite.opacity(), 0xFF) << c.transform;
        EXPECT_EQ(sprite.tag(), 9) << c.transform;
    }
}

// Unlike the form with a rectangle, this one does turn the sprite, and it shows all 64 columns.
// TRANS_MIRROR_ROT180 is done as a vertical flip with no turn.
TEST_F(GraphicsTest, TheShortFormTurnsTheWholePicture) {
    struct Case {
        int transform;
        float degrees;
        bool flipX;
        bool flipY;
    };
    const Case cases[] = {
        {G::TRANS_ROT90, 90, false, false},         {G::TRANS_ROT180, 180, false, false},
        {G::TRANS_ROT270, 270, false, false},       {G::TRANS_MIRROR, 0, true, false},
        {G::TRANS_MIRROR_ROT90, 90, true, false},   {G::TRANS_MIRROR_ROT180, 0, false, true},
        {G::TRANS_MIRROR_ROT270, 270, true, false},
    };
    for (const Case& c : cases) {
        target->removeAllChildren();
        gfx.drawRegion(picture, 10, 10, c.transform, G::TOP | G::LEFT);
        const platform::Sprite& sprite = onlySprite();
        EXPECT_EQ(sprite.rotation(), c.degrees) << c.transform;
        EXPECT_EQ(sprite.isFlipX(), c.flipX) << c.transform;
        EXPECT_EQ(sprite.isFlipY(), c.flipY) << c.transform;
        EXPECT_EQ(sprite.textureRect().width, 64) << c.transform;
    }
}

TEST_F(GraphicsTest, AGivenSpriteKeepsItsPicture) {
    const auto kept = platform::make<platform::Sprite>(picture.image, platform::Rect{8, 8, 16, 16});
    platform::Sprite* shown =
        gfx.drawRegion(picture, 0, 0, {0, 0, 40, 20}, {.colour = 0xFF0000, .sprite = kept.get()});
    EXPECT_EQ(shown, kept.get());
    // The rectangle passed in does not replace the sprite's own, but the colour and the parent are
    // set.
    EXPECT_EQ(kept->textureRect().x, 8);
    EXPECT_EQ(kept->color(), (platform::Color{255, 0, 0}));
    EXPECT_EQ(kept->parent(), target.get());
}

TEST_F(GraphicsTest, ImmediateDrawsFlipAgainstTheCurrentWindowHeight) {
    for (const float height : {480.0f, 600.0f}) {
        platform::director().setDesignResolutionSize({800, height});
        // With y = 0 and a height of 10, the rectangle covers 470 to 480 in the first window and
        // 590 to 600 in the second.
        const auto list = recorded({800, height}, [&] { gfx.fillrect(20, 0, 100, 10, 0x00FF00); });
        ASSERT_EQ(list.batchCount, 1) << height;
        // Ten rows at the top of the window.
        const Bounds bounds = boundsOf(usedBatches(list));
        EXPECT_EQ(bounds.low, (Point{20, height - 10})) << height;
        EXPECT_EQ(bounds.high, (Point{120, height})) << height;
    }
}

TEST_F(GraphicsTest, ClipCutsNothing) {
    const auto list = recorded({800, 480}, [&] {
        gfx.setClip(0, 0, 10, 10);
        // Lies wholly outside the 10 by 10 clip, yet is recorded without a scissor and reaches 100
        // + 50 = 150.
        gfx.fillrect(100, 100, 50, 50, 0xFFFFFF);
        gfx.resetClip();
    });
    ASSERT_EQ(list.batchCount, 1);
    EXPECT_FALSE(list.batches.front().scissor.has_value());
    EXPECT_EQ(boundsOf(usedBatches(list)).high.x, 150);
}

TEST_F(GraphicsTest, LabelCacheReusesByTextAndEmptiesPastThirty) {
    platform::Label* first = gfx.getLabel("甲");
    EXPECT_EQ(gfx.getLabel("甲"), first);
    EXPECT_EQ(gfx.getLabel1("乙")->fontSize(), 24);
    for (int i = 0; i < 29; ++i) gfx.getLabel(std::to_string(i));
    // 31 labels are held now; the next look-up starts afresh.
    const platform::Ref<platform::Label> held = first;
    EXPECT_NE(gfx.getLabel("甲"), first);
}

TEST_F(GraphicsTest, LabelCacheGivesTheNewestLabelOfAText) {
    platform::Label* renamed = gfx.getLabel("甲");
    platform::Label* newest = gfx.getLabel("乙");
    // Two cached labels now have the same text, and the look-up returns the one added later.
    renamed->setText("乙");
    EXPECT_EQ(gfx.getLabel("乙"), newest);
}

}  // namespace
