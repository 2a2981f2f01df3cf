#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

/// How many batches a polygon may slip under to join an earlier one of its texture.
constexpr int kLookBack = 16;
/// The side of a cell of the overlap grid, in units of the picture: smaller than most sprites.
constexpr float kCell = 16;

int cellsAlong(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / kCell)));
}

Point lowest(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Point highest(Point a, Point b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

Renderer& renderer() {
    static Renderer instance;
    return instance;
}

void Renderer::begin(DrawList& list, Size size, float pixelsPerUnit) {
    for (DrawList::Batch& batch : list.batches) {
        batch.texture.reset();
        batch.vertices.clear();
    }
    list.batchCount = 0;
    list.size = size;
    list.gridColumns = cellsAlong(size.width);
    list.lastBatchOfCell.assign(static_cast<size_t>(list.gridColumns) * cellsAlong(size.height), -1);
    outer_.push_back(std::exchange(state_, {&list, {}, std::nullopt, pixelsPerUnit}));
}

void Renderer::end() {
    if (outer_.empty()) return;
    state_ = outer_.back();
    outer_.pop_back();
}

void Renderer::quad(Texture* texture, Rect place, Rect region, Tint tint) {
    const Point texel = texture ? Point{1.0f / texture->width(), 1.0f / texture->height()} : Point{};
    const float left = region.x * texel.x, right = (region.x + region.width) * texel.x;
    const float top = region.y * texel.y, bottom = (region.y + region.height) * texel.y;
    const std::array<Vertex, 4> corners{
        {{{place.x, place.y}, {left, bottom}, tint},
         {{place.x + place.width, place.y}, {right, bottom}, tint},
         {{place.x + place.width, place.y + place.height}, {right, top}, tint},
         {{place.x, place.y + place.height}, {left, top}, tint}}};
    fan(texture, corners);
}

void Renderer::fan(Texture* texture, std::span<const Vertex> corners) {
    if (!state_.list || corners.size() < 3) return;
    const Tint tint = corners.front().tint;
    if ((tint.r | tint.g | tint.b | tint.a) == 0) return;

    placed_.assign(corners.begin(), corners.end());
    Point low = state_.transform(corners.front().position), high = low;
    for (Vertex& vertex : placed_) {
        vertex.position = state_.transform(vertex.position);
        low = lowest(low, vertex.position);
        high = highest(high, vertex.position);
    }
    const Size size = state_.list->size;
    const bool inside = high.x > 0 && high.y > 0 && low.x < size.width && low.y < size.height;
    if (!inside || low.x == high.x || low.y == high.y) return;

    DrawList::Batch& batch = batchFor(texture, low, high);
    batch.translucent |= tint.a != 255;
    for (size_t i = 2; i < placed_.size(); ++i) {
        batch.vertices.push_back(placed_[0]);
        batch.vertices.push_back(placed_[i - 1]);
        batch.vertices.push_back(placed_[i]);
    }
}

DrawList::Batch& Renderer::batchFor(Texture* texture, Point low, Point high) {
    DrawList& list = *state_.list;
    // The cells under the polygon's bounds, clamped to the grid; the polygon lies inside the picture.
    const int rows = static_cast<int>(list.lastBatchOfCell.size()) / list.gridColumns;
    const auto cell = [](float at, int count) {
        return std::clamp(static_cast<int>(at / kCell), 0, count - 1);
    };
    const int left = cell(low.x, list.gridColumns), right = cell(high.x, list.gridColumns);
    const int bottom = cell(low.y, rows), top = cell(high.y, rows);
    const auto cellsUnder = [&](auto visit) {
        for (int row = bottom; row <= top; ++row) {
            for (int column = left; column <= right; ++column)
                visit(list.lastBatchOfCell[row * list.gridColumns + column]);
        }
    };

    int below = -1;
    cellsUnder([&below](int last) { below = std::max(below, last); });
    int chosen = -1;
    for (int i = list.batchCount - 1; i >= std::max({below, list.batchCount - kLookBack, 0}); --i) {
        const DrawList::Batch& batch = list.batches[i];
        if (batch.texture.get() == texture && batch.scissor == state_.scissor) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        if (list.batchCount == std::ssize(list.batches)) list.batches.emplace_back();
        chosen = list.batchCount++;
        DrawList::Batch& batch = list.batches[chosen];
        batch.texture = texture;
        batch.scissor = state_.scissor;
        batch.translucent = false;
    }
    // Every batch under the polygon is at most `chosen`, so the cells now end there.
    cellsUnder([chosen](int& last) { last = chosen; });
    return list.batches[chosen];
}

}  // namespace platform
