#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/Geometry.h"
#include "platform/render/Bitmap.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

// Headless drawing for tests: an OpenGL ES 2 context without any window (EGL on Mesa, no display server), a
// clean director for each test, and the means to draw a frame and look at its pixels. Link `test_support`
// beside the engine (`platform`, or the game's library).
//
//     class HudDrawing : public test_support::SceneTest {};
//
//     TEST_F(HudDrawing, ShowsTheButton) {
//         scene->addChild(test_support::solidSprite(test_support::kRed, 8, {32, 32}));
//         EXPECT_EQ(test_support::pixelAt(render(), 32, 32), test_support::kRed);
//     }
//
// In sanitized builds the fixture keeps the GL driver loaded to the end, so that its exit leaks stay quiet.
namespace test_support {

/// Makes a headless OpenGL ES 2 context current, once per process, and keeps it. False when there is none.
bool makeGlContextCurrent();

/// One pixel of a picture, straight alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba&) const = default;
    friend std::ostream& operator<<(std::ostream& out, Rgba pixel);
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

/// The pixel at (x, y) of the engine's coordinates: origin at the bottom left of the picture, y upward.
Rgba pixelAt(const platform::Bitmap& picture, int x, int y);
/// True when every channel is within `tolerance` of the expected one.
bool near(Rgba actual, Rgba expected, int tolerance = 2);
/// How many pixels of the rectangle (engine coordinates) differ from `background`.
int inkIn(const platform::Bitmap& picture, platform::Rect area, Rgba background);

/// A fixture with a fresh asset folder (holding the game's font) and a director that runs `scene`.
/// The surface and the design size are both `kSide` square unless a test calls `setSurface`.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kSide = 64;

    void SetUp() override;
    void TearDown() override;

    void setSurface(platform::Size frame, platform::Size design);
    /// Runs one frame and draws it off screen at the surface's size.
    platform::Bitmap render();
    /// Writes a picture into the asset folder; the name's extension chooses PNG or JPEG.
    void writePicture(const std::string& name, const platform::Bitmap& picture) const;
    void writeAsset(const std::string& name, const std::string& content) const;

    std::filesystem::path assets;
    platform::Ref<platform::Node> scene;
};

/// A picture of one colour.
platform::Bitmap solid(int width, int height, Rgba colour);
/// Paints a rectangle of the picture, in its own rows from the top.
void paint(platform::Bitmap& picture, platform::Rect area, Rgba colour);
/// A sprite of a square picture of one colour, at a position.
platform::Ref<platform::Sprite> solidSprite(Rgba colour, int side, platform::Point position);

/// A node whose draw runs the given function, handed the node itself.
class PaintedNode : public platform::Node {
public:
    explicit PaintedNode(std::function<void(platform::Node&)> paint) : paint_(std::move(paint)) {}

protected:
    void draw() override { paint_(*this); }

private:
    std::function<void(platform::Node&)> paint_;
};

}  // namespace test_support
