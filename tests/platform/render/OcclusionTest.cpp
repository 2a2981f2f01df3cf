// A finished draw list leaves out what its solid pieces hide: hidden rectangles go, half-hidden ones keep
// the part that may show, with their texture coordinates carried along.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/render/Occlusion.h"

namespace {

using namespace platform;

constexpr Size kPicture{128, 128};
constexpr float kFar = 0.9f, kNear = 0.5f;

struct Box {
    Point low, high;
};

/// A rectangle as a fan of four corners records it, showing the whole texture.
void addRectangle(std::vector<Vertex>& triangles, Box box, float depth) {
    const Vertex a{box.low, {0, 1}, {255, 255, 255, 255}, depth};
    const Vertex b{{box.high.x, box.low.y}, {1, 1}, a.tint, depth};
    const Vertex c{box.high, {1, 0}, a.tint, depth};
    const Vertex d{{box.low.x, box.high.y}, {0, 0}, a.tint, depth};
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

/// One batch far back, whose rectangles are tested, and one in front that holds the solid pieces.
struct Scene {
    DrawList list;

    Scene() {
        list.size = kPicture;
        list.batches.resize(2);
        list.batchCount = 2;
    }
    std::vector<Vertex>& far() { return list.batches[0].vertices; }
    std::vector<Vertex>& solid() { return list.batches[1].opaque; }
};

Box boundsOf(const std::vector<Vertex>& triangles) {
    Box box{triangles.front().position, triangles.front().position};
    for (const Vertex& vertex : triangles) {
        box.low = {std::min(box.low.x, vertex.position.x), std::min(box.low.y, vertex.position.y)};
        box.high = {std::max(box.high.x, vertex.position.x), std::max(box.high.y, vertex.position.y)};
    }
    return box;
}

std::optional<Point> uvAt(const std::vector<Vertex>& triangles, Point position) {
    for (const Vertex& vertex : triangles) {
        if (vertex.position == position) return vertex.uv;
    }
    return std::nullopt;
}

TEST(TrimHidden, KeepsOnlyWhatMayShowOfEachRectangle) {
    struct Case {
        const char* name;
        std::vector<Box> solid;
        /// What is left of the far rectangle from (0, 0) to (128, 64); none when it is gone.
        std::optional<Box> left;
    };
    const Case cases[] = {
        {"nothing over it", {}, Box{{0, 0}, {128, 64}}},
        {"its left half under a solid piece", {{{-10, -10}, {64, 80}}}, Box{{64, 0}, {128, 64}}},
        {"off the cells, only whole cells count", {{{-10, -10}, {61, 80}}}, Box{{56, 0}, {128, 64}}},
        {"wholly under", {{{-1, -1}, {129, 65}}}, std::nullopt},
        // Two rows of one picture meet between cells and hide together what neither hides alone.
        {"under two pieces that meet", {{{-1, -1}, {129, 19.3f}}, {{-1, 19.3f}, {129, 70}}}, std::nullopt},
        {"pieces that leave a gap",
         {{{-1, -1}, {129, 19.3f}}, {{-1, 19.5f}, {129, 70}}},
         Box{{0, 16}, {128, 24}}},
    };
    for (const Case& test : cases) {
        Scene scene;
        addRectangle(scene.far(), {{0, 0}, {128, 64}}, kFar);
        for (const Box& solid : test.solid) addRectangle(scene.solid(), solid, kNear);
        trimHidden(scene.list);

        if (!test.left) {
            EXPECT_TRUE(scene.far().empty()) << test.name;
            continue;
        }
        ASSERT_EQ(scene.far().size(), 6u) << test.name;
        const Box left = boundsOf(scene.far());
        EXPECT_EQ(left.low, test.left->low) << test.name;
        EXPECT_EQ(left.high, test.left->high) << test.name;
        // The texture runs across the whole rectangle from u 0 to 1 and down it from v 1 to 0.
        const std::optional<Point> uv = uvAt(scene.far(), left.low);
        ASSERT_TRUE(uv) << test.name;
        EXPECT_FLOAT_EQ(uv->x, left.low.x / 128) << test.name;
        EXPECT_FLOAT_EQ(uv->y, 1 - left.low.y / 64) << test.name;
        // The solid pieces themselves stay whole.
        EXPECT_EQ(scene.solid().size(), 6 * test.solid.size()) << test.name;
    }
}

TEST(TrimHidden, KeepsTheRunsOfCellsThatShowAroundASolidPiece) {
    Scene scene;
    addRectangle(scene.far(), {{0, 0}, {128, 64}}, kFar);
    // A solid piece in the middle of the bottom half: what shows of the rectangle is left of it, right of
    // it and above it, in a part for each run of columns.
    addRectangle(scene.solid(), {{32, -1}, {96, 32}}, kNear);
    trimHidden(scene.list);

    ASSERT_EQ(scene.far().size(), 18u);
    const std::vector<Vertex> left(scene.far().begin(), scene.far().begin() + 6);
    const std::vector<Vertex> middle(scene.far().begin() + 6, scene.far().begin() + 12);
    const std::vector<Vertex> right(scene.far().begin() + 12, scene.far().end());
    EXPECT_EQ(boundsOf(left).high, (Point{32, 64}));
    EXPECT_EQ(boundsOf(middle).low, (Point{32, 32}));
    EXPECT_EQ(boundsOf(middle).high, (Point{96, 64}));
    EXPECT_EQ(boundsOf(right).low, (Point{96, 0}));
}

TEST(TrimHidden, HidesNothingNearerNorOutsideASolidPieceScissor) {
    Scene scene;
    // Nearer than the solid piece, and a triangle that is no rectangle, both under it.
    addRectangle(scene.far(), {{0, 0}, {64, 64}}, 0.1f);
    scene.far().insert(scene.far().end(), {Vertex{{0, 0}, {}, {}, kFar}, Vertex{{64, 0}, {}, {}, kFar},
                                           Vertex{{0, 64}, {}, {}, kFar}});
    addRectangle(scene.far(), {{0, 64}, {64, 128}}, kFar);
    const std::vector<Vertex> recorded = scene.far();
    // The solid piece covers the whole picture, but only its scissor's bottom half is drawn.
    addRectangle(scene.solid(), {{-1, -1}, {129, 129}}, kNear);
    scene.list.batches[1].scissor = Rect{0, 0, 128, 64};
    trimHidden(scene.list);

    ASSERT_EQ(scene.far().size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(scene.far()[i].position, recorded[i].position) << i;
        EXPECT_EQ(scene.far()[i].uv, recorded[i].uv) << i;
    }
}

}  // namespace
