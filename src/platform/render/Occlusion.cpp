#include "platform/render/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace platform {
namespace {

/// A rectangle is two triangles, `a b c` and `a c d`, as a fan of four corners records it.
constexpr size_t kRectangleVertices = 6;
constexpr size_t kFirstAgain = 3, kThirdAgain = 4, kFourth = 5;

struct Box {
    Point low, high;
};

Point lowest(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Point highest(Point a, Point b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool sameCorner(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.tint == b.tint && a.depth == b.depth;
}

/// The box of the rectangle whose six vertices start at `at`, when they make one along the axes, of one
/// depth and one tint.
std::optional<Box> rectangleAt(const std::vector<Vertex>& triangles, size_t at) {
    if (at + kRectangleVertices > triangles.size()) return std::nullopt;
    const Vertex* v = &triangles[at];
    if (!sameCorner(v[0], v[kFirstAgain]) || !sameCorner(v[2], v[kThirdAgain])) return std::nullopt;
    for (const Vertex* corner : {&v[1], &v[kFourth]}) {
        if (corner->depth != v[0].depth || corner->tint != v[0].tint) return std::nullopt;
    }
    const Point a = v[0].position, b = v[1].position, c = v[2].position, d = v[kFourth].position;
    const Box box{lowest(lowest(a, b), lowest(c, d)), highest(highest(a, b), highest(c, d))};
    const auto atCorner = [&box](Point p) {
        return (p.x == box.low.x || p.x == box.high.x) && (p.y == box.low.y || p.y == box.high.y);
    };
    const auto opposite = [](Point p, Point q) { return p.x != q.x && p.y != q.y; };
    const bool rectangle = atCorner(a) && atCorner(b) && atCorner(c) && atCorner(d) && opposite(a, c) &&
                           opposite(b, d) && b != a && b != c;
    if (!rectangle) return std::nullopt;
    return box;
}

/// For each cell of the picture, the least depth at which solid rectangles hold it whole between them.
class CoverGrid {
public:
    CoverGrid(DrawList::Occlusion& kept, Size size)
        : columns_(cellsAlong(size.width)), rows_(cellsAlong(size.height)), kept_(kept) {
        kept_.depths.assign(static_cast<size_t>(columns_) * rows_, std::numeric_limits<float>::infinity());
        kept_.held.resize(static_cast<size_t>(columns_));
        for (auto& stretches : kept_.held) stretches.clear();
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }

    /// Adds a solid rectangle nearer than none added before, in each column of cells that it spans whole.
    /// Stretches that meet are joined (rows of one picture, pictures side by side), so that what they hold
    /// together counts; a cell takes the depth of the rectangle that completes the stretch holding it.
    void cover(Box box, float depth) {
        const int left = std::max(0, static_cast<int>(std::ceil(box.low.x / kOcclusionCell)));
        const int right = std::min(columns_, static_cast<int>(std::floor(box.high.x / kOcclusionCell)));
        for (int column = left; column < right; ++column) {
            std::vector<std::pair<float, float>>& held = kept_.held[static_cast<size_t>(column)];
            float low = box.low.y, high = box.high.y;
            std::erase_if(held, [&](const std::pair<float, float>& stretch) {
                if (stretch.second < low || stretch.first > high) return false;
                low = std::min(low, stretch.first);
                high = std::max(high, stretch.second);
                return true;
            });
            held.emplace_back(low, high);
            // A cell that the rectangle does not reach lay whole in one of the stretches joined, and was
            // covered then.
            const int bottom = std::max(0, static_cast<int>(std::floor(box.low.y / kOcclusionCell)));
            const int top = std::min(rows_, static_cast<int>(std::ceil(box.high.y / kOcclusionCell)));
            const int first = std::max(bottom, static_cast<int>(std::ceil(low / kOcclusionCell)));
            const int last = std::min(top, static_cast<int>(std::floor(high / kOcclusionCell)));
            for (int row = first; row < last; ++row) {
                float& nearest = kept_.depths[static_cast<size_t>(row) * columns_ + column];
                nearest = std::min(nearest, depth);
            }
        }
    }
    /// True when something nearer than `depth` holds the cell whole.
    bool hidden(int column, int row, float depth) const {
        return kept_.depths[static_cast<size_t>(row) * columns_ + column] < depth;
    }
    /// The first and last cell along an axis that `low` to `high` touches, within the grid.
    static std::pair<int, int> span(float low, float high, int count) {
        const auto clamp = [count](float cell) { return std::clamp(static_cast<int>(cell), 0, count - 1); };
        return {clamp(std::floor(low / kOcclusionCell)), clamp(std::ceil(high / kOcclusionCell) - 1)};
    }

private:
    static int cellsAlong(float length) {
        return std::max(1, static_cast<int>(std::ceil(length / kOcclusionCell)));
    }

    int columns_ = 0;
    int rows_ = 0;
    DrawList::Occlusion& kept_;
};

/// What of `box` a scissor lets through for certain: its edges are rounded to whole pixels when drawn, so
/// they are taken this much inside.
constexpr float kScissorMargin = 2;

std::optional<Box> within(Box box, const std::optional<Rect>& scissor) {
    if (!scissor) return box;
    const Point low{scissor->x + kScissorMargin, scissor->y + kScissorMargin};
    const Point high{scissor->x + scissor->width - kScissorMargin,
                     scissor->y + scissor->height - kScissorMargin};
    const Box clipped{highest(box.low, low), lowest(box.high, high)};
    if (clipped.low.x >= clipped.high.x || clipped.low.y >= clipped.high.y) return std::nullopt;
    return clipped;
}

/// Appends the part of the rectangle at `from` that lies in `part`, its texture coordinates carried along.
void appendPart(const Vertex* from, Box box, Box part, std::vector<Vertex>& out) {
    // Texture coordinates run straight along a rectangle, so three of its corners give all of them.
    const auto uvAt = [&](Point corner) {
        for (size_t i = 0; i < kRectangleVertices; ++i) {
            if (from[i].position == corner) return from[i].uv;
        }
        return Point{};
    };
    const Point origin = uvAt(box.low), alongX = uvAt({box.high.x, box.low.y}) - origin,
                alongY = uvAt({box.low.x, box.high.y}) - origin;
    const Point extent = box.high - box.low;
    for (size_t i = 0; i < kRectangleVertices; ++i) {
        Vertex corner = from[i];
        const Point moved = highest(part.low, lowest(part.high, corner.position));
        if (moved != corner.position) {
            corner.position = moved;
            corner.uv = origin + alongX * ((moved.x - box.low.x) / extent.x) +
                        alongY * ((moved.y - box.low.y) / extent.y);
        }
        out.push_back(corner);
    }
}

/// Appends what may show of the rectangle at `from`: all of it when no cell it touches is hidden, else
/// one part for each run of columns that show the same rows, from the lowest to the highest of them.
void appendVisible(const Vertex* from, Box box, const CoverGrid& grid,
                   std::vector<std::pair<int, int>>& shown, std::vector<Vertex>& out) {
    const float depth = from[0].depth;
    const auto [left, right] = CoverGrid::span(box.low.x, box.high.x, grid.columns());
    const auto [bottom, top] = CoverGrid::span(box.low.y, box.high.y, grid.rows());
    // For each column, the lowest and highest row that shows; none when the lowest is above the highest.
    shown.clear();
    bool anyHidden = false;
    for (int column = left; column <= right; ++column) {
        std::pair<int, int> rows{top + 1, bottom - 1};
        for (int row = bottom; row <= top; ++row) {
            if (grid.hidden(column, row, depth)) {
                anyHidden = true;
                continue;
            }
            rows = {std::min(rows.first, row), row};
        }
        shown.push_back(rows);
    }
    if (!anyHidden) {
        out.insert(out.end(), from, from + kRectangleVertices);
        return;
    }
    // The outermost cells reach to the rectangle's own edges, which may lie beyond the picture.
    const auto edge = [](int cell, int outermost, float own) {
        return cell == outermost ? own : static_cast<float>(cell) * kOcclusionCell;
    };
    const auto rowsOf = [&](int column) { return shown[static_cast<size_t>(column - left)]; };
    for (int column = left; column <= right;) {
        const auto [low, high] = rowsOf(column);
        if (low > high) {
            ++column;
            continue;
        }
        int end = column + 1;
        while (end <= right && rowsOf(end) == std::pair(low, high)) ++end;
        const Box part{{edge(column, left, box.low.x), edge(low, bottom, box.low.y)},
                       {edge(end, right + 1, box.high.x), edge(high + 1, top + 1, box.high.y)}};
        appendPart(from, box, part, out);
        column = end;
    }
}

void trim(std::vector<Vertex>& triangles, const CoverGrid& grid, DrawList::Occlusion& scratch) {
    std::vector<Vertex>& kept = scratch.kept;
    kept.clear();
    for (size_t at = 0; at < triangles.size();) {
        if (const std::optional<Box> box = rectangleAt(triangles, at)) {
            appendVisible(&triangles[at], *box, grid, scratch.shown, kept);
            at += kRectangleVertices;
        } else {
            const size_t end = std::min(triangles.size(), at + 3);
            kept.insert(kept.end(), triangles.begin() + static_cast<std::ptrdiff_t>(at),
                        triangles.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
        }
    }
    triangles.swap(kept);
}

}  // namespace

void trimHidden(DrawList& list) {
    const std::span batches = std::span(list.batches).first(list.batchCount);
    DrawList::Occlusion& kept = list.occlusion;
    kept.solids.clear();
    for (const DrawList::Batch& batch : batches) {
        for (size_t at = 0; at < batch.opaque.size(); at += kRectangleVertices) {
            const std::optional<Box> box = rectangleAt(batch.opaque, at);
            const std::optional<Box> shown = box ? within(*box, batch.scissor) : std::nullopt;
            if (shown) kept.solids.push_back({batch.opaque[at].depth, {shown->low, shown->high}});
        }
    }
    if (kept.solids.empty()) return;
    std::ranges::sort(kept.solids, {}, &std::pair<float, std::pair<Point, Point>>::first);
    CoverGrid grid(kept, list.size);
    for (const auto& [depth, corners] : kept.solids) grid.cover({corners.first, corners.second}, depth);
    for (DrawList::Batch& batch : batches) {
        trim(batch.opaque, grid, kept);
        trim(batch.vertices, grid, kept);
    }
}

}  // namespace platform
