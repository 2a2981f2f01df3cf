/*
 * Helpers that record what a drawing call sends to the renderer and measure where its vertices
 * lie. A test records into a draw list, takes the batches in use and asks for their bounds.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <span>

#include "platform/render/Renderer.h"

namespace engine_base_test {

/// Where the vertices of some batches lie.
struct Bounds {
    // The limits start inside out so that the first vertex sets both corners; with no vertices,
    // low stays above high.
    platform::Point low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    platform::Point high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

inline Bounds boundsOf(std::span<const platform::DrawList::Batch> batches) {
    Bounds bounds;
    for (const auto& batch : batches) {
        for (const platform::Vertex& vertex : batch.vertices) {
            bounds.low = {std::min(bounds.low.x, vertex.position.x),
                          std::min(bounds.low.y, vertex.position.y)};
            bounds.high = {std::max(bounds.high.x, vertex.position.x),
                           std::max(bounds.high.y, vertex.position.y)};
        }
    }
    return bounds;
}

/// The batches in use.
inline std::span<const platform::DrawList::Batch> usedBatches(const platform::DrawList& list) {
    return std::span(list.batches).first(static_cast<size_t>(list.batchCount));
}

/// What `draw` records, on a canvas of `size`.
inline platform::DrawList recorded(platform::Size size, const std::function<void()>& draw) {
    platform::DrawList list;
    // Only what is drawn between begin and end goes into the list.
    platform::renderer().begin(list, size, 1);
    draw();
    platform::renderer().end();
    return list;
}

}  // namespace engine_base_test
