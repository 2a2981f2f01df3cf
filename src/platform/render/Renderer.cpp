#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

/// How many batches a polygon may slip under to join an earlier one of its texture.
constexpr int kLookBack = 12;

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
    batch.low = lowest(batch.low, low);
    batch.high = highest(batch.high, high);
    batch.translucent |= tint.a != 255;
    for (size_t i = 2; i < placed_.size(); ++i) {
        batch.vertices.push_back(placed_[0]);
        batch.vertices.push_back(placed_[i - 1]);
        batch.vertices.push_back(placed_[i]);
    }
}

DrawList::Batch& Renderer::batchFor(Texture* texture, Point low, Point high) {
    DrawList& list = *state_.list;
    for (int i = list.batchCount - 1; i >= std::max(0, list.batchCount - kLookBack); --i) {
        DrawList::Batch& batch = list.batches[i];
        if (batch.texture.get() == texture && batch.scissor == state_.scissor) return batch;
        if (low.x < batch.high.x && high.x > batch.low.x && low.y < batch.high.y && high.y > batch.low.y)
            break;
    }
    if (list.batchCount == std::ssize(list.batches)) list.batches.emplace_back();
    DrawList::Batch& batch = list.batches[list.batchCount++];
    batch.texture = texture;
    batch.scissor = state_.scissor;
    batch.low = low;
    batch.high = high;
    batch.translucent = false;
    return batch;
}

}  // namespace platform
