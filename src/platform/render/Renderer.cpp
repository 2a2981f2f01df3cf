#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Occlusion.h"

namespace platform {
namespace {

/// How many batches a polygon may slip under to join an earlier one of its texture.
constexpr int kLookBack = 16;
/// The side of a cell of the overlap grid, in units of the picture: smaller than most sprites.
constexpr float kCell = 16;
/// Quads of at least this many texels each way are cut along their texture's coverage.
constexpr float kCutSide = 4 * Coverage::kCell;
/// Polygons step by one of this many levels of depth, more than any frame records; those past the last level
/// share it.
constexpr int kDepthLevels = 65535;

int cellsAlong(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / kCell)));
}

Point lowest(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Point highest(Point a, Point b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// The corners of `region` of the texture shown in `place`, between fractions of each: `x` from the region's
/// left edge, `y` from its top. Pieces that share an edge compute it alike, so they meet without a seam.
std::array<Vertex, 4> quadCorners(const Texture* texture, Rect place, Rect region, Tint tint,
                                  Point low = {0, 0}, Point high = {1, 1}) {
    const Point texel = texture ? Point{1.0f / texture->width(), 1.0f / texture->height()} : Point{};
    const auto corner = [&](float x, float y) {
        return Vertex{{place.x + x * place.width, place.y + (1 - y) * place.height},
                      {(region.x + x * region.width) * texel.x, (region.y + y * region.height) * texel.y},
                      tint};
    };
    return {corner(low.x, high.y), corner(high.x, high.y), corner(high.x, low.y), corner(low.x, low.y)};
}

/// The lowest and highest texel corners of a region, which may be flipped.
std::pair<Point, Point> texelsOf(Rect region) {
    const Point far{region.x + region.width, region.y + region.height};
    return {lowest({region.x, region.y}, far), highest({region.x, region.y}, far)};
}

void appendFan(std::vector<Vertex>& triangles, std::span<const Vertex> fan, float depth) {
    for (size_t i = 2; i < fan.size(); ++i) {
        for (const Vertex& corner : {fan[0], fan[i - 1], fan[i]}) {
            triangles.push_back(corner);
            triangles.back().depth = depth;
        }
    }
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
        batch.opaque.clear();
    }
    list.batchCount = 0;
    list.polygons = 0;
    list.size = size;
    list.gridColumns = cellsAlong(size.width);
    list.lastBatchOfCell.assign(static_cast<size_t>(list.gridColumns) * cellsAlong(size.height), -1);
    outer_.push_back(std::exchange(state_, {&list, {}, std::nullopt, pixelsPerUnit}));
}

void Renderer::end() {
    if (outer_.empty()) return;
    trimHidden(*state_.list);
    state_ = outer_.back();
    outer_.pop_back();
}

void Renderer::quad(Texture* texture, Rect place, Rect region, Tint tint) {
    if (texture && texture->coverage()) {
        const auto [low, high] = texelsOf(region);
        const bool large = high.x - low.x >= kCutSide && high.y - low.y >= kCutSide;
        const bool inside =
            low.x >= 0 && low.y >= 0 && high.x <= texture->width() && high.y <= texture->height();
        if (large && inside) return coveredQuad(*texture, place, region, tint);
    }
    fan(texture, quadCorners(texture, place, region, tint));
}

void Renderer::fan(Texture* texture, std::span<const Vertex> corners) {
    DrawList::Batch* batch = place(texture, corners);
    if (!batch) return;
    batch->translucent |= corners.front().tint.a != 255;
    appendFan(batch->vertices, placed_, nextDepth());
}

void Renderer::coveredQuad(Texture& texture, Rect place, Rect region, Tint tint) {
    DrawList::Batch* batch = this->place(&texture, quadCorners(&texture, place, region, tint));
    if (!batch) return;
    const float depth = nextDepth();
    const bool faded = tint.a != 255;
    const Coverage& coverage = *texture.coverage();
    constexpr float kSide = Coverage::kCell;
    // The texels of the region, and a texel's fraction of it, which runs backwards when the region is
    // flipped.
    const auto texels = texelsOf(region);
    const Point low = texels.first, high = texels.second;
    const auto fraction = [&](float texel, float start, float length) { return (texel - start) / length; };
    const auto piece = [&](Point from, Point to, bool opaque) {
        const float x0 = fraction(from.x, region.x, region.width),
                    x1 = fraction(to.x, region.x, region.width);
        const float y0 = fraction(from.y, region.y, region.height),
                    y1 = fraction(to.y, region.y, region.height);
        std::array<Vertex, 4> corners =
            quadCorners(&texture, place, region, tint, {std::min(x0, x1), std::min(y0, y1)},
                        {std::max(x0, x1), std::max(y0, y1)});
        for (Vertex& corner : corners) corner.position = state_.transform(corner.position);
        appendFan(opaque ? batch->opaque : batch->vertices, corners, depth);
    };
    const int firstColumn = static_cast<int>(low.x / kSide);
    const int lastColumn = std::min(coverage.columns, static_cast<int>(std::ceil(high.x / kSide))) - 1;
    const int firstRow = static_cast<int>(low.y / kSide);
    const int lastRow = std::min(coverage.rows, static_cast<int>(std::ceil(high.y / kSide))) - 1;
    const auto emit = [&](const Run& run, int lastRunRow) {
        const Coverage::Bounds squares{run.column, run.firstRow, run.end, lastRunRow + 1};
        // A see-through piece shrinks to the texels of its squares that show.
        const Coverage::Bounds shown =
            run.opaque ? Coverage::Bounds{squares.left * Coverage::kCell, squares.top * Coverage::kCell,
                                          squares.right * Coverage::kCell, squares.bottom * Coverage::kCell}
                       : coverage.shownIn(squares);
        const Point from = highest(low, {static_cast<float>(shown.left), static_cast<float>(shown.top)});
        const Point to = lowest(high, {static_cast<float>(shown.right), static_cast<float>(shown.bottom)});
        if (from.x < to.x && from.y < to.y) piece(from, to, run.opaque);
    };
    // A run of squares of one kind along a row is one piece, and grows down while the rows below it hold
    // the same run: fewer, larger pieces cost the rasteriser less than many strips.
    bool blended = false;
    std::vector<Run>& open = openRuns_;
    std::vector<Run>& row = rowRuns_;
    open.clear();
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto shownAs = [&](int column) {
            const Coverage::Kind kind = coverage.at(column, y);
            // A faded piece is blended all through, so its solid squares go with the rest.
            return faded && kind == Coverage::Kind::Opaque ? Coverage::Kind::Mixed : kind;
        };
        row.clear();
        for (int column = firstColumn, end = column; column <= lastColumn; column = end) {
            const Coverage::Kind kind = shownAs(column);
            while (end <= lastColumn && shownAs(end) == kind) ++end;
            if (kind == Coverage::Kind::Empty) continue;
            Run run{column, end, y, kind == Coverage::Kind::Opaque};
            blended |= !run.opaque;
            const auto above =
                std::ranges::find_if(open, [&](const Run& other) { return run.continues(other); });
            if (above != open.end()) run.firstRow = above->firstRow;
            row.push_back(run);
        }
        for (const Run& run : open) {
            const bool carried =
                std::ranges::any_of(row, [&](const Run& next) { return next.continues(run); });
            if (!carried) emit(run, y - 1);
        }
        open.swap(row);
    }
    for (const Run& run : open) emit(run, lastRow);
    batch->translucent |= faded && blended;
}

DrawList::Batch* Renderer::place(Texture* texture, std::span<const Vertex> corners) {
    if (!state_.list || corners.size() < 3) return nullptr;
    const Tint tint = corners.front().tint;
    if ((tint.r | tint.g | tint.b | tint.a) == 0) return nullptr;

    placed_.assign(corners.begin(), corners.end());
    Point low = state_.transform(corners.front().position), high = low;
    for (Vertex& vertex : placed_) {
        vertex.position = state_.transform(vertex.position);
        low = lowest(low, vertex.position);
        high = highest(high, vertex.position);
    }
    const Size size = state_.list->size;
    const bool inside = high.x > 0 && high.y > 0 && low.x < size.width && low.y < size.height;
    if (!inside || low.x == high.x || low.y == high.y) return nullptr;
    return &batchFor(texture, low, high);
}

float Renderer::nextDepth() {
    const int polygon = std::min(state_.list->polygons++, kDepthLevels - 2);
    return 1 - 2.0f * static_cast<float>(polygon + 1) / kDepthLevels;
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
