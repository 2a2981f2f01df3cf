// Plain colour is drawn by a shader of its own, pictures by another. Batches of both kinds, solid and
// see-through, must keep their order and their colours when they alternate within one frame.
#include <gtest/gtest.h>

#include "platform/render/Primitives.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;
using namespace test_support;

class Rasterising : public SceneTest {};

TEST_F(Rasterising, PlainColourAndPicturesAlternateInTheirOrder) {
    // From the bottom: a yellow picture on the left half, a see-through red band across the middle, a blue
    // picture over the band's right end, and a solid green square over the yellow.
    scene->addChild(solidSprite(kYellow, 32, {16, 32}));
    scene->addChild(make<PaintedNode>([](Node&) {
        fillRect({0, 24, kSide, 16}, Color::fromRgb(0xFF0000), 128);
    }));
    scene->addChild(solidSprite(kBlue, 16, {56, 32}));
    scene->addChild(make<PaintedNode>([](Node&) { fillRect({4, 4, 8, 8}, Color::fromRgb(0x00FF00), 255); }));
    const Bitmap frame = render();

    struct Expected {
        const char* what;
        int x, y;
        Rgba colour;
    };
    const Expected expected[] = {
        {"the yellow picture alone", 16, 44, kYellow},
        {"the red band over yellow", 16, 32, {255, 127, 0, 255}},
        {"the red band over the background", 40, 32, {128, 0, 0, 255}},
        {"the blue picture over the band", 56, 32, kBlue},
        {"the solid green square", 8, 8, kGreen},
        {"nothing", 40, 56, kBlack},
    };
    for (const Expected& at : expected)
        EXPECT_TRUE(near(pixelAt(frame, at.x, at.y), at.colour, 1))
            << at.what << ": " << pixelAt(frame, at.x, at.y);
}

}  // namespace
