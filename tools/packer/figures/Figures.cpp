#include <algorithm>
#include <cmath>
#include <set>

#include "packer/art/Svg.h"
#include "packer/figures/Puppet.h"
#include "packer/figures/SpriteFile.h"
#include "packer/steps/Steps.h"

namespace packer {
namespace {

constexpr std::string_view kInk = "#1b1720";
constexpr double kOutlineWidth = 1.6;
constexpr double kPadding = 2;  ///< Around a shape's box, in its own pixels, for the outline and smoothing.
constexpr double kBackShade = 0.7;
constexpr int kSheetWidth = 512;
constexpr int kSheetGap = 2;

/// One shape of one figure, as it is drawn.
struct Piece {
    const Shape* shape = nullptr;
    bool back = false;
    Bitmap bitmap{};
    PictureId picture = Part::kGap;
    Region region{};
};

std::string shaded(const std::string& colour) {
    const auto channel = [&](size_t at) {
        const int value = std::stoi(colour.substr(at, 2), nullptr, 16);
        return static_cast<int>(std::lround(value * kBackShade));
    };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(1), channel(3), channel(5));
}

std::string shapeDocument(const Puppet& puppet, const Piece& piece, int width, int height) {
    const auto ink = puppet.palette.find("ink");
    std::string css = fmt::format(
        "*{{stroke:{};stroke-width:{};stroke-linejoin:round;stroke-linecap:round}}.flat{{stroke:none}}"
        ".line{{fill:none}}",
        ink == puppet.palette.end() ? std::string(kInk) : ink->second, kOutlineWidth);
    for (const auto& [name, colour] : puppet.palette) {
        const std::string fill = piece.back && name != "ink" ? shaded(colour) : colour;
        css += fmt::format(".{0}{{fill:{1}}}.{0}-line{{stroke:{1}}}", name, fill);
    }
    const Rect& box = piece.shape->box;
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" width="{}" height="{}" )"
        R"(preserveAspectRatio="none"><style>{}</style>{}</svg>)",
        box.x - kPadding, box.y - kPadding, box.width + 2 * kPadding, box.height + 2 * kPadding, width,
        height, css, piece.shape->svg);
}

/// Lays the pieces out on shelves of one sheet, and returns it.
Bitmap packSheet(std::vector<Piece>& pieces) {
    std::vector<Piece*> order;
    for (Piece& piece : pieces) order.push_back(&piece);
    std::stable_sort(order.begin(), order.end(),
                     [](const Piece* a, const Piece* b) { return a->bitmap.height > b->bitmap.height; });
    int width = kSheetWidth;
    for (const Piece* piece : order) width = std::max(width, piece->bitmap.width + 2 * kSheetGap);
    int x = kSheetGap, y = kSheetGap, shelf = 0;
    for (Piece* piece : order) {
        if (x + piece->bitmap.width + kSheetGap > width) {
            x = kSheetGap;
            y += shelf + kSheetGap;
            shelf = 0;
        }
        piece->region.rect = {x, y, piece->bitmap.width, piece->bitmap.height};
        x += piece->bitmap.width + kSheetGap;
        shelf = std::max(shelf, piece->bitmap.height);
    }
    Bitmap sheet(width, y + shelf + kSheetGap);
    for (const Piece* piece : order) sheet.paste(piece->bitmap, piece->region.rect.x, piece->region.rect.y);
    return sheet;
}

Rect scaled(const Rect& box, double scale) {
    const auto at = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    return {at(box.x), at(box.y), at(box.width), at(box.height)};
}

/// The figure's animations, by number, drawn with its pieces.
std::vector<Animation> animate(const Puppet& puppet, const std::vector<Piece>& pieces) {
    const auto pieceOf = [&](int bone) -> const Piece& {
        const bool back = puppet.poses->rig->bones[bone].back;
        const Shape* shape = puppet.look.at(bone);
        return *std::find_if(pieces.begin(), pieces.end(),
                             [&](const Piece& piece) { return piece.shape == shape && piece.back == back; });
    };
    std::vector<Animation> animations;
    for (int number : puppet.animations) {
        const PoseAnimation& pose = puppet.poses->animations.at(number);
        if (animations.size() <= static_cast<size_t>(number)) animations.resize(number + 1);
        Animation& animation = animations[number];
        const std::vector<std::vector<PlacedShape>> frames = poseFrames(puppet, pose);
        for (size_t f = 0; f < frames.size(); ++f) {
            Frame frame{.where = pose.where,
                        .parts = {},
                        .duration = pose.duration,
                        .defenceBox = {},
                        .attackBoxes = {}};
            for (const PlacedShape& placed : frames[f]) {
                const Piece& piece = pieceOf(placed.bone);
                frame.parts.push_back({.picture = piece.picture,
                                       .x = placed.centre.x,
                                       .y = placed.centre.y,
                                       .scaleX = 1,
                                       .scaleY = 1,
                                       .rotation = placed.rotation,
                                       .alpha = piece.shape->alpha});
            }
            if (pose.defence) frame.defenceBox = scaled(*pose.defence, puppet.scale);
            if (const auto attacks = pose.attacks.find(static_cast<int>(f)); attacks != pose.attacks.end())
                for (const Rect& box : attacks->second)
                    frame.attackBoxes.push_back(scaled(box, puppet.scale));
            animation.push_back(std::move(frame));
        }
    }
    return animations;
}

}  // namespace

void compileFigures(Build& build) {
    PuppetSources sources;
    for (const SourceFile& file : build.sources("figures", ".yaml"))
        for (const Yaml& document : Yaml::load(file)) sources.add(document);
    const std::vector<Puppet> puppets = sources.resolve();

    // Each figure draws each of its shapes once, on the near or the far side.
    std::vector<std::vector<Piece>> pieces(puppets.size());
    std::vector<std::pair<size_t, size_t>> jobs;
    for (size_t p = 0; p < puppets.size(); ++p) {
        std::set<std::pair<const Shape*, bool>> seen;
        for (const auto& [bone, shape] : puppets[p].look) {
            const bool back = puppets[p].poses->rig->bones[bone].back;
            if (!seen.emplace(shape, back).second) continue;
            pieces[p].push_back(
                {.shape = shape, .back = back, .bitmap = {}, .picture = Part::kGap, .region = {}});
            jobs.emplace_back(p, pieces[p].size() - 1);
        }
    }
    parallelFor(jobs.size(), [&](size_t job) {
        const auto [p, i] = jobs[job];
        Piece& piece = pieces[p][i];
        const double scale = puppets[p].scale;
        const int width = static_cast<int>(std::ceil((piece.shape->box.width + 2 * kPadding) * scale));
        const int height = static_cast<int>(std::ceil((piece.shape->box.height + 2 * kPadding) * scale));
        piece.bitmap = renderSvg(build.cache, piece.shape->where,
                                 shapeDocument(puppets[p], piece, width, height), width, height);
    });

    std::set<int> spriteNumbers;
    for (const Puppet& puppet : puppets)
        if (puppet.spriteNumber && !spriteNumbers.insert(*puppet.spriteNumber).second)
            refuse(puppet.where, "the sprite number {} is taken", *puppet.spriteNumber);
    for (size_t p = 0; p < puppets.size(); ++p) {
        const Puppet& puppet = puppets[p];
        const int image = build.images.addWhole(puppet.where, packSheet(pieces[p]));
        std::map<PictureId, Region> regions;
        for (Piece& piece : pieces[p]) {
            piece.region.image = image;
            piece.picture = build.images.addRegion(piece.region);
            regions[piece.picture] = piece.region;
        }

        Template figure{.where = puppet.where,
                        .name = puppet.name,
                        .objectClass = puppet.objectClass,
                        .animations = animate(puppet, pieces[p]),
                        .spriteAnimations = {},
                        .spriteNumber = puppet.spriteNumber,
                        .everywhere = puppet.everywhere};
        figure.spriteAnimations = figure.animations;
        if (!figure.spriteNumber) {
            // Unless fixed, a figure's sprite file has its template's number, or the next free one.
            int number = static_cast<int>(build.templates.size());
            while (spriteNumbers.contains(number)) ++number;
            figure.spriteNumber = number;
            spriteNumbers.insert(number);
        }
        build.output.write(fmt::format("{}.cedS", *figure.spriteNumber),
                           encodeSprite(figure, [&](PictureId picture) { return regions.at(picture); }));
        build.addTemplate(std::move(figure));
    }
}

}  // namespace packer
