// Large pictures are drawn in pieces along their texture's coverage: empty squares are left out and solid
// ones are drawn without blending. A frame drawn so must look exactly as one drawn whole.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Sprite.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;
using namespace test_support;
using Kind = Coverage::Kind;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kSeeThroughGreen{0, 255, 0, 128};
constexpr int kPictureSide = 128;
/// A rectangle is drawn as two triangles.
constexpr size_t kRectangleVertices = 6;

TEST(Coverage, SortsSquaresByWhatShowsCountingTheTexelAround) {
    // Four squares by two: solid red reaches one texel into the second column of squares, and one
    // see-through texel lies in the last square of the top row.
    Bitmap picture = solid(4 * Coverage::kCell, 2 * Coverage::kCell, kClear);
    paint(picture, {0, 0, Coverage::kCell + 1, 2 * Coverage::kCell}, kRed);
    paint(picture, {3.5f * Coverage::kCell, 8, 1, 1}, kSeeThroughGreen);
    const Coverage coverage(picture);
    ASSERT_EQ(coverage.columns, 4);
    ASSERT_EQ(coverage.rows, 2);
    const Kind expected[2][4] = {{Kind::Opaque, Kind::Mixed, Kind::Empty, Kind::Mixed},
                                 {Kind::Opaque, Kind::Mixed, Kind::Empty, Kind::Empty}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(coverage.at(column, row), expected[row][column]) << column << ", " << row;
    }
}

/// A solid red left half, an empty band, a see-through green square and a solid blue one.
Bitmap patchwork() {
    Bitmap picture = solid(kPictureSide, kPictureSide, kClear);
    paint(picture, {0, 0, 48, 128}, kRed);
    paint(picture, {96, 0, 32, 32}, kSeeThroughGreen);
    paint(picture, {96, 96, 32, 32}, kBlue);
    return picture;
}

class LargePictures : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        setSurface({kPictureSide, kPictureSide}, {kPictureSide, kPictureSide});
    }

    /// What the scene records now.
    DrawList recorded() {
        DrawList list;
        renderer().begin(list, {kPictureSide, kPictureSide}, 1);
        scene->visit();
        renderer().end();
        return list;
    }

    /// The scene drawn whole, then recorded and drawn in pieces: the first frame uploads the textures and
    /// learns their coverage, and the next one is cut along it.
    struct Drawn {
        Bitmap whole;
        DrawList cut;
        Bitmap pieces;
    };
    Drawn drawnTwice() {
        Bitmap whole = render();
        DrawList cut = recorded();
        return {std::move(whole), std::move(cut), render()};
    }
};

/// The pixels of two pictures of the test's size that differ by more than one level.
int differingPixels(const Bitmap& a, const Bitmap& b) {
    int differing = 0;
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) differing += !near(pixelAt(a, x, y), pixelAt(b, x, y), 1);
    }
    return differing;
}

double areaOf(const std::vector<Vertex>& triangles) {
    double area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Point a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST_F(LargePictures, DrawnInPiecesLookAsDrawnWhole) {
    struct Case {
        const char* name;
        bool flipX;
        uint8_t opacity;
        /// Rectangles drawn of the picture: the red half's solid and edge columns, the green square and three
        /// of the blue one's corner, whose edge squares show the clear texels around them. A faded picture
        /// is blended all through, so its solid squares join the rest.
        size_t pieces;
        /// A second copy over it, off the squares of the first: its solid half hides part of the first's
        /// see-through square.
        bool covered = false;
    };
    const Case cases[] = {{"as painted", false, 255, 6},
                          {"flipped", true, 255, 6},
                          {"faded", false, 160, 3},
                          {"under a copy of itself", false, 255, 12, true}};
    for (const Case& test : cases) {
        scene->removeAllChildren();
        // A solid picture under it, which its solid half hides and its empty band shows, and something
        // over it, blended in.
        auto under = solidSprite(kYellow, 96, {56, 64});
        auto picture = make<Sprite>(make<Texture>(patchwork()));
        picture->setPosition({kPictureSide / 2, kPictureSide / 2});
        picture->setFlipX(test.flipX);
        picture->setOpacity(test.opacity);
        auto over = solidSprite(kWhite, 24, {64, 100});
        over->setOpacity(96);
        scene->addChild(under);
        scene->addChild(picture);
        if (test.covered) {
            auto copy = make<Sprite>(picture->texture());
            copy->setPosition({kPictureSide / 2 + 109.3f, kPictureSide / 2 - 21.25f});
            scene->addChild(copy);
        }
        scene->addChild(over);

        const auto [whole, cut, pieces] = drawnTwice();
        const auto& batch = cut.batches[1];
        ASSERT_EQ(batch.texture.get(), picture->texture()) << test.name;
        EXPECT_EQ(batch.opaque.empty(), test.opacity != 255) << test.name << ": solid squares go first";
        const int copies = test.covered ? 2 : 1;
        EXPECT_LT(areaOf(batch.opaque) + areaOf(batch.vertices), copies * 0.8 * kPictureSide * kPictureSide)
            << test.name << ": empty squares are left out";
        EXPECT_EQ((batch.opaque.size() + batch.vertices.size()) / kRectangleVertices, test.pieces)
            << test.name << ": a run of squares of one kind grows down the rows that repeat it";
        EXPECT_EQ(differingPixels(pieces, whole), 0) << test.name;
    }
}

TEST_F(LargePictures, ASeeThroughPieceShrinksToTheTexelsThatShow) {
    // A see-through stripe two texels high across seven squares, over a solid picture.
    Bitmap stripe = solid(kPictureSide, kPictureSide, kClear);
    paint(stripe, {8, 60, 100, 2}, kSeeThroughGreen);
    auto under = solidSprite(kYellow, 96, {64, 64});
    auto picture = make<Sprite>(make<Texture>(std::move(stripe)));
    picture->setPosition({kPictureSide / 2, kPictureSide / 2});
    scene->addChild(under);
    scene->addChild(picture);

    const auto [whole, cut, pieces] = drawnTwice();
    const auto& batch = cut.batches[1];
    ASSERT_EQ(batch.texture.get(), picture->texture());
    // The stripe and the texel about it, which smooth drawing tints: 102 by 4 of the squares' 112 by 16.
    EXPECT_EQ(areaOf(batch.vertices), 102 * 4);
    int differing = 0;
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x)
            differing += !near(pixelAt(pieces, x, y), pixelAt(whole, x, y), 1);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
