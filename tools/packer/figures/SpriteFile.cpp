/*
 * Encodes a figure's sprite animations as bytes in two passes. The first walks the actions, frames
 * and parts, gathering distinct patches and noting the patch index of each drawn part. The second
 * writes the patch table, then the actions, whose placements name a patch by index and add a
 * position. The table comes first in the output and needs its count up front, so no action can be
 * written until the first pass is over.
 */
#include "packer/figures/SpriteFile.h"

#include <map>
#include <tuple>

#include "packer/core/ByteWriter.h"

namespace packer {
namespace {

/// Every action runs at this speed; a frame's own duration scales it.
constexpr int kSpeed = 1;

/// A patch record: a picture region with its own turn, scale and opacity.
struct Patch {
    Region region{};
    int rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    int opacity = 255;

    // Built from the values that are written out, with the scales already narrowed to float, so
    // two parts share a record exactly when their table entries would be equal.
    auto key() const {
        return std::tuple(region.image, region.rect.x, region.rect.y, region.rect.width, region.rect.height,
                          rotation, scaleX, scaleY, opacity);
    }
};

// The count goes first, in one byte, so an empty list is a single 0 and each box adds four 16-bit
// values.
void writeBoxes(ByteWriter& out, std::span<const Rect> boxes) {
    out.byte(static_cast<int>(boxes.size()));
    for (const Rect& box : boxes) {
        out.s16(box.x);
        out.s16(box.y);
        out.s16(box.width);
        out.s16(box.height);
    }
}

}  // namespace

std::string encodeSprite(const Template& figure, const std::function<Region(PictureId)>& regionOf) {
    // The patch table holds each distinct record once; placements refer to it by index.
    std::vector<Patch> patches;
    std::map<decltype(Patch{}.key()), int> patchIndex;
    const auto indexOf = [&](const Part& part) {
        const Patch patch{.region = regionOf(part.picture),
                          .rotation = part.rotation,
                          .scaleX = static_cast<float>(part.scaleX),
                          .scaleY = static_cast<float>(part.scaleY),
                          .opacity = part.alpha};
        // The size before the push is the new patch's index; for a known key emplace changes
        // nothing and yields the older index. Parts with patches A, B, A thus get 0, 1, 0 and the
        // table holds two records.
        const auto [found, added] = patchIndex.emplace(patch.key(), static_cast<int>(patches.size()));
        if (added) patches.push_back(patch);
        return found->second;
    };
    std::vector<std::vector<std::vector<int>>> placements;  // by action, frame and part
    for (const Animation& action : figure.spriteAnimations) {
        auto& frames = placements.emplace_back();
        for (const Frame& frame : action) {
            auto& indices = frames.emplace_back();
            for (const Part& part : frame.parts)
                if (part.picture >= 0) indices.push_back(indexOf(part));
        }
    }

    ByteWriter out(figure.where);
    out.count(patches.size());
    for (const Patch& patch : patches) {
        out.s16(patch.region.image);
        out.s16(patch.region.rect.x);
        out.s16(patch.region.rect.y);
        out.s16(patch.region.rect.width);
        out.s16(patch.region.rect.height);
        out.s16(patch.rotation);
        out.f32(patch.scaleX);
        out.f32(patch.scaleY);
        out.s16(patch.opacity);
    }
    out.text(figure.name);
    out.s16(0);
    out.s16(0);
    out.byte(kSpeed);
    out.count(figure.spriteAnimations.size());
    for (size_t a = 0; a < figure.spriteAnimations.size(); ++a) {
        const Animation& action = figure.spriteAnimations[a];
        out.text(fmt::format("{}", a));
        out.count(action.size());
        for (size_t f = 0; f < action.size(); ++f) {
            const Frame& frame = action[f];
            out.byte(frame.duration);
            // The optional box is written as a list of none or one, in the same layout as the
            // attack boxes.
            writeBoxes(out, frame.defenceBox ? std::span<const Rect>(&*frame.defenceBox, 1)
                                             : std::span<const Rect>());
            writeBoxes(out, frame.attackBoxes);
            // This must pass over the same parts as the first pass, those with a negative picture,
            // because p indexes both this list and the frame's placements.
            std::vector<const Part*> drawn;
            for (const Part& part : frame.parts)
                if (part.picture >= 0) drawn.push_back(&part);
            out.count(drawn.size());
            for (size_t p = 0; p < drawn.size(); ++p) {
                out.s16(placements[a][f][p]);
                out.f32(static_cast<float>(drawn[p]->x));
                out.f32(static_cast<float>(drawn[p]->y));
            }
        }
    }
    return out.bytes();
}

}  // namespace packer
