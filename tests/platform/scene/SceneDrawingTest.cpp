/*
 * Draws small scenes and compares the pixels read back with the expected picture: stacking,
 * anchors, flips, tint, timers, letterboxing, scissors, primitives, render textures, grey copies
 * and batching. Most tests fill the fixture's scene, call render() and probe points well inside
 * the expected shapes, or count the pixels that differ from the black background. Tests that loop
 * over cases in one scene empty it before each case, so that earlier nodes cannot show through.
 * Scene coordinates count up from the bottom left, while bitmaps are painted from the top left.
 * The draw call counts belong to the frame rendered last, so they are read after render().
 */
#include <functional>

#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Layer.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;
using namespace test_support;

// Even, so that a block centred on 32 covers whole pixels from 24 up to 40.
constexpr int kBlockSide = 16;
constexpr Point kCentre{32, 32};

Ref<Sprite> block(Rgba colour, int side = kBlockSide) {
    return solidSprite(colour, side, {});
}

/// Red, green, blue and yellow quarters: top left, top right, bottom left, bottom right.
Ref<Sprite> quarters() {
    constexpr float kHalf = kBlockSide / 2;
    Bitmap picture(kBlockSide, kBlockSide);
    // Row 0 is the top of the bitmap, so the red quarter ends up at the higher y on screen, around
    // 28, 36.
    paint(picture, {0, 0, kHalf, kHalf}, kRed);
    paint(picture, {kHalf, 0, kHalf, kHalf}, kGreen);
    paint(picture, {0, kHalf, kHalf, kHalf}, kBlue);
    paint(picture, {kHalf, kHalf, kHalf, kHalf}, kYellow);
    auto sprite = make<Sprite>(make<Texture>(std::move(picture)));
    sprite->setPosition(kCentre);
    return sprite;
}

class SceneDrawing : public SceneTest {};

TEST_F(SceneDrawing, ChildrenStackByZOrderThenByOrderOfAddition) {
    struct Child {
        Rgba colour;
        int zOrder;
    };
    struct Case {
        const char* name;
        std::vector<Child> children;
        Rgba top;
    };
    // In the third case green is added last but has the lowest z, so it lies at the bottom, and
    // blue covers red because it came later at the same z.
    const Case cases[] = {
        {"higher z on top", {{kRed, 2}, {kBlue, 1}}, kRed},
        {"equal z, later on top", {{kRed, 0}, {kBlue, 0}, {kGreen, 0}}, kGreen},
        {"equal z among others", {{kRed, 1}, {kBlue, 1}, {kGreen, 0}}, kBlue},
        {"negative below", {{kRed, -1}, {kBlue, -2}}, kRed},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        for (const Child& child : test.children) {
            auto sprite = block(child.colour);
            sprite->setPosition(kCentre);
            scene->addChild(sprite, child.zOrder);
        }
        EXPECT_EQ(pixelAt(render(), 32, 32), test.top) << test.name;
    }
}

TEST_F(SceneDrawing, ParentDrawsAboveNegativeChildrenAndBelowTheOthers) {
    struct Case {
        int childZ;
        Rgba top;
    };
    for (const Case test : {Case{-1, kGreen}, Case{0, kRed}, Case{3, kRed}}) {
        scene->removeAllChildren();
        auto parent = block(kGreen);
        parent->setPosition(kCentre);
        auto child = block(kRed);
        // A child's position is measured from its parent's lower left corner. That corner is at 32
        // - 8 = 24, so the child's centre lands at 24 + 8 = 32 and covers the parent exactly.
        child->setPosition(kBlockSide / 2, kBlockSide / 2);
        parent->addChild(child, test.childZ);
        scene->addChild(parent);
        EXPECT_EQ(pixelAt(render(), 32, 32), test.top) << "child z " << test.childZ;
    }
}

TEST_F(SceneDrawing, ChangingZOrderRestacksOnTheNextFrame) {
    auto red = block(kRed), blue = block(kBlue);
    red->setPosition(kCentre);
    blue->setPosition(kCentre);
    scene->addChild(red, 1);
    scene->addChild(blue, 2);
    // This first frame settles the old order, so the next one shows whether a change made after
    // drawing is noticed.
    ASSERT_EQ(pixelAt(render(), 32, 32), kBlue);
    red->setZOrder(3);
    EXPECT_EQ(pixelAt(render(), 32, 32), kRed);
}

TEST_F(SceneDrawing, AnchorPointLiesAtThePosition) {
    struct Case {
        Point anchor;
        Rect covered;
    };
    // The anchor is a fraction of the sprite's size, counted from its lower left. With {0, 1} the
    // top left corner lies at 32, 32, so the block spans x from 32 to 48 and y from 16 to 32.
    const Case cases[] = {
        {{0.5f, 0.5f}, {24, 24, 16, 16}},
        {{0, 0}, {32, 32, 16, 16}},
        {{1, 1}, {16, 16, 16, 16}},
        {{0, 1}, {32, 16, 16, 16}},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        auto sprite = block(kWhite);
        sprite->setPosition(kCentre);
        sprite->setAnchorPoint(test.anchor);
        scene->addChild(sprite);
        const Bitmap frame = render();
        const Rect& box = test.covered;
        // The first count shows that the box is completely filled, all 256 pixels of it; the
        // second, over the whole frame, shows that nothing lies outside it.
        EXPECT_EQ(inkIn(frame, box, kBlack), kBlockSide * kBlockSide)
            << test.anchor.x << ", " << test.anchor.y;
        EXPECT_EQ(inkIn(frame, {0, 0, kSide, kSide}, kBlack), kBlockSide * kBlockSide);
    }
}

TEST_F(SceneDrawing, FlipsAndTurnsMoveTheQuarters) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> change;
        Rgba topLeft, topRight, bottomLeft;
    };
    // Flips and quarter turns only rearrange the four colours, so three probes settle the fourth.
    // In the clockwise turn the bottom left blue moves to the top left, the red there to the top
    // right, and the yellow from the bottom right to the bottom left.
    const Case cases[] = {
        {"as drawn", [](Sprite&) {}, kRed, kGreen, kBlue},
        {"flip x", [](Sprite& s) { s.setFlipX(true); }, kGreen, kRed, kYellow},
        {"flip y", [](Sprite& s) { s.setFlipY(true); }, kBlue, kYellow, kRed},
        {"flip both", [](Sprite& s) { s.setFlipX(true), s.setFlipY(true); }, kYellow, kBlue, kGreen},
        {"rotation about y", [](Sprite& s) { s.setRotationY(180); }, kGreen, kRed, kYellow},
        {"clockwise quarter turn", [](Sprite& s) { s.setRotation(90); }, kBlue, kRed, kYellow},
        {"negative scale x", [](Sprite& s) { s.setScaleX(-1); }, kGreen, kRed, kYellow},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        auto sprite = quarters();
        test.change(*sprite);
        scene->addChild(sprite);
        const Bitmap frame = render();
        // The probes lie 4 pixels from the centre on each axis, the middle of each 8 pixel
        // quarter.
        EXPECT_EQ(pixelAt(frame, 28, 36), test.topLeft) << test.name;
        EXPECT_EQ(pixelAt(frame, 36, 36), test.topRight) << test.name;
        EXPECT_EQ(pixelAt(frame, 28, 28), test.bottomLeft) << test.name;
    }
}

TEST_F(SceneDrawing, ColourAndOpacityTintTheNodeAlone) {
    struct Case {
        Color colour;
        uint8_t opacity;
        Rgba seen;
    };
    // The colour multiplies the white texture and the opacity blends the result over black, so
    // green at opacity 128 gives 255 * 128 / 255 = 128.
    const Case cases[] = {
        {Color::fromRgb(0xFFFFFF), 255, kWhite},
        {Color::fromRgb(0xFF0000), 255, kRed},
        {Color::fromRgb(0x00FF00), 128, {0, 128, 0, 255}},
        {Color::fromRgb(0xFFFFFF), 64, {64, 64, 64, 255}},
        {Color::fromRgb(0xFFFFFF), 0, kBlack},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        auto sprite = block(kWhite);
        sprite->setPosition(kCentre);
        sprite->setColor(test.colour);
        sprite->setOpacity(test.opacity);
        // Left at position 0, 0, the small child is centred on its parent's corner at 24, 24 and
        // covers 22 to 26. The probe at 25, 25 therefore hits the child, and the one at 36, 36 the
        // parent alone.
        auto child = block(kWhite, 4);
        sprite->addChild(child);
        scene->addChild(sprite);
        const Bitmap frame = render();
        // The plus sign in the message turns the uint8_t into an int, which prints as a number and
        // not as a character.
        EXPECT_TRUE(near(pixelAt(frame, 36, 36), test.seen))
            << pixelAt(frame, 36, 36) << " for opacity " << +test.opacity;
        EXPECT_EQ(pixelAt(frame, 25, 25), kWhite) << "the child keeps its own look";
    }
}

TEST_F(SceneDrawing, HiddenNodesDrawNothingBelowThem) {
    auto sprite = block(kWhite);
    sprite->setPosition(kCentre);
    // Centred on the parent's corner, the child reaches beyond the parent, so any drawing of it
    // would leave ink. Hiding passes down to children, whereas tint and opacity do not.
    sprite->addChild(block(kRed));
    sprite->setVisible(false);
    scene->addChild(sprite);
    EXPECT_EQ(inkIn(render(), {0, 0, kSide, kSide}, kBlack), 0);
}

TEST_F(SceneDrawing, RadialTimerSweepsClockwiseFromTwelve) {
    // Probes in the middle of each eighth of the circle, clockwise from twelve o'clock.
    constexpr Point kEighths[] = {{36, 52}, {52, 36}, {52, 28}, {36, 12},
                                  {28, 12}, {12, 28}, {12, 36}, {28, 52}};
    struct Case {
        float percentage;
        bool reverse;
        int shownEighths;
    };
    // Each eighth is worth 12.5 percent, so 75 percent shows six of them. A value of 150 must look
    // like 100.
    const Case cases[] = {{0, false, 0},  {12.5f, false, 1}, {25, false, 2}, {50, false, 4},
                          {75, false, 6}, {100, false, 8},   {25, true, 2},  {150, false, 8}};
    for (const Case& test : cases) {
        scene->removeAllChildren();
        auto timer = make<ProgressTimer>(block(kWhite, 48));
        timer->setPosition(kCentre);
        timer->setReverseDirection(test.reverse);
        timer->setPercentage(test.percentage);
        scene->addChild(timer);
        const Bitmap frame = render();
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The reverse sweep runs anticlockwise, so it meets the eighths in mirror order.
            const int sweptAt = test.reverse ? 7 - eighth : eighth;
            // For 25 percent in reverse, the swept numbers 0 and 1 belong to eighths 7 and 6, the
            // two just to the left of twelve o'clock.
            const Rgba expected = sweptAt < test.shownEighths ? kWhite : kBlack;
            EXPECT_EQ(pixelAt(frame, kEighths[eighth].x, kEighths[eighth].y), expected)
                << test.percentage << "% reverse " << test.reverse << ", eighth " << eighth;
        }
    }
}

TEST_F(SceneDrawing, RadialTimerShowsItsSpritesRegionAndTint) {
    Bitmap picture(32, 16);
    paint(picture, {0, 0, 16, 16}, kRed);
    paint(picture, {16, 0, 16, 16}, kWhite);
    // The region picks the white half. Had the red half been drawn, the blue tint would have
    // turned it black: red keeps 255 * 0 and blue 0 * 255.
    auto sprite = make<Sprite>(make<Texture>(std::move(picture)), Rect{16, 0, 16, 16});
    sprite->setScale(2);
    sprite->setColor(Color::fromRgb(0x0000FF));
    auto timer = make<ProgressTimer>(sprite);
    timer->setPosition(kCentre);
    timer->setPercentage(100);
    scene->addChild(timer);
    const Bitmap frame = render();
    EXPECT_EQ(pixelAt(frame, 26, 38), kBlue);
    EXPECT_EQ(pixelAt(frame, 38, 26), kBlue);
    // The 16 pixel region at scale 2 gives a timer 32 pixels on each side.
    EXPECT_EQ(inkIn(frame, {0, 0, kSide, kSide}, kBlack), 32 * 32) << "the sprite's scale sizes the timer";
}

TEST_F(SceneDrawing, ShowAllLetterboxesAnotherAspect) {
    struct Case {
        Size frame;
        Rect picture;
    };
    // The smaller of the two side ratios sets the scale and the rest is split into two bars. For
    // 96 by 48 the ratios are 1.5 and 0.75, so the picture is 64 * 0.75 = 48 on each side, with
    // bars of (96 - 48) / 2 = 24.
    const Case cases[] = {
        {{64, 64}, {0, 0, 64, 64}},
        {{128, 64}, {32, 0, 64, 64}},
        {{64, 128}, {0, 32, 64, 64}},
        {{96, 48}, {24, 0, 48, 48}},
    };
    for (const Case& test : cases) {
        setSurface(test.frame, {kSide, kSide});
        scene->removeAllChildren();
        auto layer = make<ColorLayer>();
        layer->setContentSize({kSide, kSide});
        scene->addChild(layer);
        const Bitmap frame = render();
        // The size is settled before pixels are counted, because the areas below are given in
        // pixels of the expected frame.
        ASSERT_EQ(frame.width, test.frame.width);
        ASSERT_EQ(frame.height, test.frame.height);
        const int area = static_cast<int>(test.picture.width * test.picture.height);
        EXPECT_EQ(inkIn(frame, test.picture, kBlack), area) << test.frame.width;
        EXPECT_EQ(inkIn(frame, {0, 0, test.frame.width, test.frame.height}, kBlack), area)
            << "the bars stay black";
    }
}

TEST_F(SceneDrawing, TouchesAreMappedIntoTheDesignPicture) {
    setSurface({128, 64}, {kSide, kSide});
    // Here the scale is 1 and each side bar is 32 wide, so x 96 maps to 96 - 32 = 64.
    EXPECT_EQ(director().surfaceToDesign({32, 0}), (Point{0, 0}));
    EXPECT_EQ(director().surfaceToDesign({96, 64}), (Point{64, 64}));
    setSurface({128, 256}, {kSide, kSide});
    // Now the scale is 2 and the bars above and below are (256 - 128) / 2 = 64 high: y becomes
    // (128 - 64) / 2 = 32 and x becomes 64 / 2 = 32.
    EXPECT_EQ(director().surfaceToDesign({64, 128}), (Point{32, 32}));
}

TEST_F(SceneDrawing, PositionsFromTheTopFlipAgainstTheCurrentDesignHeight) {
    auto node = make<Node>();
    struct Case {
        Size design;
        Point expected;
    };
    // The y given counts down from the top: 64 - 20 = 44, 100 - 20 = 80 and 20 - 20 = 0. The
    // height is the one in force when the position is set, so the surface has to be set first.
    for (const Case test : {Case{{64, 64}, {10, 44}}, Case{{64, 100}, {10, 80}}, Case{{200, 20}, {10, 0}}}) {
        setSurface({kSide, kSide}, test.design);
        node->setPositionCED(10, 20);
        EXPECT_EQ(node->position(), test.expected) << test.design.height;
    }
}

TEST_F(SceneDrawing, ScissorLimitsWhatIsDrawn) {
    scene->addChild(make<PaintedNode>([](Node&) {
        setScissor({8, 16, 20, 10});
        fillRect({0, 0, kSide, kSide}, Color::fromRgb(0xFFFFFF), 255);
        disableScissor();
        // This square lies wholly outside the scissor, so its 4 * 4 = 16 pixels show up only if
        // the scissor has been lifted.
        fillRect({48, 48, 4, 4}, Color::fromRgb(0xFF0000), 255);
    }));
    const Bitmap frame = render();
    EXPECT_EQ(inkIn(frame, {8, 16, 20, 10}, kBlack), 200);
    EXPECT_EQ(inkIn(frame, {0, 0, kSide, kSide}, kBlack), 200 + 16);
}

TEST_F(SceneDrawing, ScissorFollowsTheLetterbox) {
    setSurface({128, 64}, {kSide, kSide});
    scene->addChild(make<PaintedNode>([](Node&) {
        // Given in design units, the scissor has to move with the picture: its left edge at 0
        // appears at x 32 on the surface, past the left bar.
        setScissor({0, 0, 16, 16});
        fillRect({0, 0, kSide, kSide}, Color::fromRgb(0xFFFFFF), 255);
        disableScissor();
    }));
    const Bitmap frame = render();
    EXPECT_EQ(inkIn(frame, {32, 0, 16, 16}, kBlack), 256);
    EXPECT_EQ(inkIn(frame, {0, 0, 128, 64}, kBlack), 256);
}

TEST_F(SceneDrawing, LinesAndCirclesDrawWhereTheyRun) {
    scene->addChild(make<PaintedNode>([](Node&) {
        // With a width of 2 the line covers y 7 to 9, so the probe at y 12 must miss it.
        drawLine({4, 8}, {60, 8}, {Color::fromRgb(0xFF0000), 255, 2});
        // The rim passes through 40 + 16 = 56 at the top and 32 - 16 = 16 on the left. The line to
        // the centre starts at the right of the rim, x 48, so 40, 40 lies halfway along it.
        drawCircle({32, 40}, 16, 0, 32, true, {Color::fromRgb(0x00FF00), 255, 2});
    }));
    const Bitmap frame = render();
    EXPECT_EQ(pixelAt(frame, 30, 8), kRed);
    EXPECT_EQ(pixelAt(frame, 30, 12), kBlack);
    EXPECT_EQ(pixelAt(frame, 32, 56), kGreen) << "top of the rim";
    EXPECT_EQ(pixelAt(frame, 16, 40), kGreen) << "left of the rim";
    EXPECT_EQ(pixelAt(frame, 40, 40), kGreen) << "the line to the centre";
    EXPECT_EQ(pixelAt(frame, 32, 30), kBlack) << "inside is empty";
}

TEST_F(SceneDrawing, RenderTextureReadsBackWhatWasVisitedIntoIt) {
    // Sides of different length would reveal width and height being swapped.
    auto canvas = make<RenderTexture>(32, 16);
    auto sprite = block(kRed, 8);
    sprite->setPosition(4, 4);
    canvas->begin(Color::fromRgb(0x0000FF), 255);
    // The sprite is in no scene; visiting it between begin() and end() sends its drawing to the
    // canvas.
    sprite->visit();
    canvas->end();
    const Bitmap read = canvas->readBack();
    ASSERT_EQ(read.width, 32);
    ASSERT_EQ(read.height, 16);
    EXPECT_EQ(pixelAt(read, 2, 2), kRed);
    EXPECT_EQ(pixelAt(read, 20, 10), kBlue);

    // Beginning without a colour clears the canvas to transparent, so the red and blue of the
    // first pass must be gone.
    canvas->begin();
    canvas->end();
    EXPECT_EQ(pixelAt(canvas->readBack(), 2, 2), (Rgba{0, 0, 0, 0})) << "a fresh canvas is transparent";
}

TEST_F(SceneDrawing, ADrawMayRenderIntoATextureAndGoOn) {
    auto canvas = make<RenderTexture>(8, 8);
    Bitmap read;
    auto painter = make<PaintedNode>([&](Node&) {
        // Switching targets in the middle of a frame must put aside the painter's offset of 20,
        // 20, or the red square would miss the 8 pixel canvas.
        canvas->begin();
        solidSprite(kRed, 8, {4, 4})->visit();
        canvas->end();
        read = canvas->readBack();
        // Back in the frame, the offset applies again: the square covers 20 to 24 on both axes,
        // which is why 22, 22 is green.
        fillRect({0, 0, 4, 4}, Color::fromRgb(0x00FF00), 255);
    });
    painter->setPosition(20, 20);
    scene->addChild(painter);
    const Bitmap frame = render();
    // Filled by the painter's callback, so it holds pixels only after render() has run.
    EXPECT_EQ(pixelAt(read, 4, 4), kRed);
    EXPECT_EQ(pixelAt(frame, 22, 22), kGreen) << "the frame keeps its own transform";
    EXPECT_EQ(pixelAt(frame, 4, 4), kBlack);
}

TEST_F(SceneDrawing, RenderTextureKeepsTranslucencyStraight) {
    auto canvas = make<RenderTexture>(8, 8);
    auto sprite = block({255, 0, 0, 128}, 8);
    sprite->setPosition(4, 4);
    canvas->begin();
    sprite->visit();
    canvas->end();
    // Straight means that red is not multiplied by alpha: 255 with alpha 128 is expected, where a
    // premultiplied result would hold 128 in both.
    EXPECT_TRUE(near(pixelAt(canvas->readBack(), 4, 4), {255, 0, 0, 128}))
        << pixelAt(canvas->readBack(), 4, 4);
}

TEST_F(SceneDrawing, GreyCopiesShowTheTruncatedGreyOfARegion) {
    struct Case {
        Rgba colour;
        uint8_t grey;
    };
    // 0.3 red + 0.59 green + 0.11 blue, truncated.
    for (const Case test : {Case{{200, 100, 50, 255}, 124}, Case{{0, 0, 255, 255}, 28}, Case{kWhite, 255}}) {
        scene->removeAllChildren();
        Bitmap picture = solid(16, 16, kBlack);
        paint(picture, {4, 4, 8, 8}, test.colour);
        const Ref<Texture> texture = make<Texture>(std::move(picture));
        // The region leaves out the black border, and asking again for the same region must return
        // the same texture.
        const Ref<Texture> grey = texture->greyCopy({4, 4, 8, 8});
        ASSERT_TRUE(grey);
        EXPECT_EQ(texture->greyCopy({4, 4, 8, 8}), grey) << "made once";
        auto sprite = make<Sprite>(grey);
        sprite->setPosition(kCentre);
        scene->addChild(sprite);
        EXPECT_EQ(pixelAt(render(), 32, 32), (Rgba{test.grey, test.grey, test.grey, 255}));
    }
}

TEST_F(SceneDrawing, GreyCopiesShareOneDecodingAndKeepItOnlyWhileOneIsUnpainted) {
    int decodings = 0;
    // Given a size and a function, the texture can hand out copies without decoding; the counter
    // tells how often the function really runs.
    const auto texture = make<Texture>(16, 16, [&] {
        ++decodings;
        return solid(16, 16, kWhite);
    });
    const Ref<Texture> first = texture->greyCopy({0, 0, 4, 4});
    const Ref<Texture> second = texture->greyCopy({4, 4, 4, 4});
    EXPECT_EQ(decodings, 0) << "decoded when first painted";
    // The second copy is still unpainted at this point, so the decoding is kept and the next line
    // can use it without another run.
    EXPECT_EQ(pixelAt(first->pixels(), 1, 1), kWhite);
    EXPECT_EQ(pixelAt(second->pixels(), 1, 1), kWhite);
    EXPECT_EQ(decodings, 1);
    // Every copy made so far is painted, so the decoding is gone: a later copy, or a copy painted again,
    // decodes anew.
    EXPECT_EQ(pixelAt(texture->greyCopy({8, 8, 4, 4})->pixels(), 1, 1), kWhite);
    EXPECT_EQ(decodings, 2);
    // The first copy was painted before, but asking for its pixels again runs the decoder once
    // more.
    first->pixels();
    EXPECT_EQ(decodings, 3);
}

TEST_F(SceneDrawing, AntiAliasingBlendsNeighbouringTexels) {
    Bitmap picture(2, 1);
    paint(picture, {0, 0, 1, 1}, kRed);
    paint(picture, {1, 0, 1, 1}, kBlue);
    const Ref<Texture> texture = make<Texture>(std::move(picture));
    auto sprite = make<Sprite>(texture);
    // Two texels at scale 16 cover x 16 to 48 and meet at 32. Pixel 31 lies just left of the seam,
    // so smoothing mixes both colours there, while without it the pixel is pure red.
    sprite->setScale(16);
    sprite->setPosition(kCentre);
    scene->addChild(sprite);
    // Changed back and forth on a texture that has already been drawn.
    for (const bool smooth : {true, false, true}) {
        texture->setAntiAlias(smooth);
        const Rgba middle = pixelAt(render(), 31, 32);
        EXPECT_EQ(middle.b > 0 && middle.r > 0, smooth) << middle;
    }
}

TEST_F(SceneDrawing, SpritesOfOneTextureShareABatch) {
    const Ref<Texture> shared = make<Texture>(solid(4, 4, kWhite));
    for (int i = 0; i < 20; ++i) {
        auto sprite = make<Sprite>(shared);
        // Neighbours overlap, being 4 wide but 2 apart, yet one batch is enough because sprites of
        // the same texture keep their order inside it.
        sprite->setPosition(4 + i * 2, 4 + i * 2);
        scene->addChild(sprite);
    }
    render();
    EXPECT_EQ(director().drawCalls(), 1);
}

TEST_F(SceneDrawing, InterleavedTexturesBatchUnlessTheyOverlap) {
    // Two rows of sprites from alternating textures: apart they need a batch a texture, stacked on one
    // spot they need one each to keep their order.
    const Ref<Texture> red = make<Texture>(solid(4, 4, kRed));
    const Ref<Texture> blue = make<Texture>(solid(4, 4, kBlue));
    struct Case {
        const char* name;
        float step;
        int batches;
    };
    // The default surface is too small for the spread-out case, whose last column stands at 4 + 7
    // * 24 = 172.
    setSurface({256, 256}, {256, 256});
    for (const Case test : {Case{"apart", 24, 2}, Case{"stacked", 0, 40}}) {
        scene->removeAllChildren();
        for (int i = 0; i < 40; ++i) {
            auto sprite = make<Sprite>(i % 2 ? blue : red);
            // The column is the remainder of i by 8 and the row the whole quotient. A step of 24
            // keeps the 4 pixel sprites apart; a step of 0 puts all forty on one spot.
            sprite->setPosition(4 + (i % 8) * test.step, 4 + (i / 8) * test.step);
            scene->addChild(sprite);
        }
        const Bitmap frame = render();
        EXPECT_EQ(director().drawCalls(), test.batches) << test.name;
        // Apart, sprite 0 stands alone at 4, 4 and is red; stacked, sprite 39 is drawn last and is
        // blue.
        EXPECT_EQ(pixelAt(frame, 4, 4), test.step == 0 ? kBlue : kRed) << test.name;
    }
}

TEST_F(SceneDrawing, OverlapKeepsTheOrderOfTexturesAcrossBatches) {
    const Ref<Texture> red = make<Texture>(solid(16, 16, kRed));
    const Ref<Texture> blue = make<Texture>(solid(16, 16, kBlue));
    // If the last red sprite joined the batch of the first, blue would end up on top, so three
    // batches are needed.
    for (const Ref<Texture>& texture : {red, blue, red}) {
        auto sprite = make<Sprite>(texture);
        sprite->setPosition(kCentre);
        scene->addChild(sprite);
    }
    const Bitmap frame = render();
    EXPECT_EQ(pixelAt(frame, 32, 32), kRed);
    EXPECT_EQ(director().drawCalls(), 3);
}

}  // namespace
