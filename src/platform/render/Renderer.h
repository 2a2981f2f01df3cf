#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/Geometry.h"
#include "platform/render/Texture.h"

namespace platform {

/// A colour with its alpha multiplied in. With alpha 0 it adds light, so glows need no batch of their own.
struct Tint {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Tint&) const = default;

    static constexpr Tint of(Color color, uint8_t opacity) {
        const auto scaled = [opacity](uint8_t channel) {
            return static_cast<uint8_t>(channel * opacity / 255);
        };
        return {scaled(color.r), scaled(color.g), scaled(color.b), opacity};
    }
};

struct Vertex {
    Point position;
    Point uv;
    Tint tint;
    /// From 1 (far) down: every polygon lies nearer than those drawn before it. It orders a batch's solid
    /// triangles among the rest and tells what the solid ones hide.
    float depth = 1;
};

/// The triangles of one picture, in drawing order, in as few batches as that order allows.
///
/// Large pictures are cut along squares of their texture's coverage: empty squares are left out, and solid
/// ones of a polygon that is not faded go to `opaque`, which is drawn without blending. When the list is
/// finished, what the solid pieces hide is left out of it (`trimHidden`), so that it is never shaded.
struct DrawList {
    /// One draw call of each kind; no texture means plain colour.
    struct Batch {
        Ref<Texture> texture;
        std::optional<Rect> scissor;
        std::vector<Vertex> vertices;
        std::vector<Vertex> opaque;
        bool translucent = false;
    };

    Size size;
    Tint background{0, 0, 0, 255};
    /// Only the first `batchCount` are in use; the others keep their memory for the next frame.
    std::vector<Batch> batches;
    int batchCount = 0;
    /// A coarse grid over the picture, row by row: for each cell the last batch that draws into it.
    std::vector<int> lastBatchOfCell;
    int gridColumns = 0;
    /// Polygons recorded so far, which sets the depth of the next one.
    int polygons = 0;
    /// What leaving out hidden pieces works with when the list is finished, kept for the next frame.
    struct Occlusion {
        /// The solid rectangles, by their depth and lowest and highest corners.
        std::vector<std::pair<float, std::pair<Point, Point>>> solids;
        /// For each column of cells, the stretches that solid rectangles hold so far.
        std::vector<std::vector<std::pair<float, float>>> held;
        /// For each cell, the least depth at which solid rectangles hold it whole.
        std::vector<float> depths;
        /// For each column of cells under the rectangle being trimmed, the rows that may show.
        std::vector<std::pair<int, int>> shown;
        std::vector<Vertex> kept;
    } occlusion;
};

/// Records what nodes draw into the open draw list; with none open, drawing does nothing. It never calls
/// OpenGL.
class Renderer {
public:
    /// Lists nest: `end` finishes the open one, leaving out what its solid pieces hide, and returns to the
    /// one that was open before.
    void begin(DrawList& list, Size size, float pixelsPerUnit);
    void end();

    const Affine& transform() const { return state_.transform; }
    void setTransform(const Affine& transform) { state_.transform = transform; }
    void setScissor(std::optional<Rect> scissor) { state_.scissor = scissor; }
    float pixelsPerUnit() const { return state_.pixelsPerUnit; }

    /// Shows `region` of the texture (pixels from the top left; a negative side flips) in `place`.
    void quad(Texture* texture, Rect place, Rect region, Tint tint);
    /// A convex polygon, or a fan about its first vertex.
    void fan(Texture* texture, std::span<const Vertex> corners);

private:
    struct State {
        DrawList* list = nullptr;
        Affine transform;
        std::optional<Rect> scissor;
        float pixelsPerUnit = 1;
    };
    /// Places `corners` into `placed_` and returns the batch that takes them; null when nothing of them
    /// shows.
    DrawList::Batch* place(Texture* texture, std::span<const Vertex> corners);
    /// The batch that may take a polygon of these bounds: the last one of its texture, unless a later batch
    /// draws where the polygon lies.
    DrawList::Batch& batchFor(Texture* texture, Point low, Point high);
    /// A large quad of a texture whose coverage is known, in pieces that leave out its empty squares.
    void coveredQuad(Texture& texture, Rect place, Rect region, Tint tint);
    /// The next polygon's depth.
    float nextDepth();

    /// Squares of a texture's coverage from `column` to before `end`, of one kind, from `firstRow` down.
    struct Run {
        int column = 0;
        int end = 0;
        int firstRow = 0;
        bool opaque = false;

        /// True when this run, a row below `above`, holds the same squares.
        bool continues(const Run& above) const {
            return column == above.column && end == above.end && opaque == above.opaque;
        }
    };

    State state_;
    std::vector<State> outer_;
    /// What cutting a quad works with, kept for the next.
    std::vector<Run> openRuns_, rowRuns_;
    std::vector<Vertex> placed_;
};

Renderer& renderer();

}  // namespace platform
