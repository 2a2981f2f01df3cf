#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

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

using Palette = std::map<std::string, std::string>;

/// One shape of one figure, as it is drawn: on the figure's own image, or on the images of a look row.
struct Piece {
    const Shape* shape = nullptr;
    bool back = false;
    int row = -1;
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

Palette overlaid(Palette palette, const Palette& over) {
    for (const auto& [name, colour] : over) palette[name] = colour;
    return palette;
}

/// Draws a piece at the figure's scale, through the cache.
Bitmap drawPiece(const Cache& cache, const Puppet& puppet, const Piece& piece, const Palette& palette) {
    const auto ink = palette.find("ink");
    std::string css = fmt::format(
        "*{{stroke:{};stroke-width:{};stroke-linejoin:round;stroke-linecap:round}}.flat{{stroke:none}}"
        ".line{{fill:none}}",
        ink == palette.end() ? std::string(kInk) : ink->second, kOutlineWidth);
    for (const auto& [name, colour] : palette) {
        const std::string fill = piece.back && name != "ink" ? shaded(colour) : colour;
        css += fmt::format(".{0}{{fill:{1}}}.{0}-line{{stroke:{1}}}", name, fill);
    }
    const Rect& box = piece.shape->box;
    const int width = static_cast<int>(std::ceil((box.width + 2 * kPadding) * puppet.scale));
    const int height = static_cast<int>(std::ceil((box.height + 2 * kPadding) * puppet.scale));
    const std::string document =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" width="{}" height="{}" )"
                    R"(preserveAspectRatio="none"><style>{}</style>{}</svg>)",
                    box.x - kPadding, box.y - kPadding, box.width + 2 * kPadding, box.height + 2 * kPadding,
                    width, height, css, piece.shape->svg);
    return renderSvg(cache, piece.shape->where, document, width, height);
}

/// Shelves of pictures in one image: where each goes, and the image's size.
struct SheetLayout {
    std::vector<Rect> places;
    int width = 0;
    int height = 0;
};

SheetLayout layOut(const std::vector<const Bitmap*>& bitmaps) {
    std::vector<size_t> order(bitmaps.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return bitmaps[a]->height > bitmaps[b]->height; });
    SheetLayout layout{.places = std::vector<Rect>(bitmaps.size()), .width = kSheetWidth, .height = 0};
    for (const Bitmap* bitmap : bitmaps) layout.width = std::max(layout.width, bitmap->width + 2 * kSheetGap);
    int x = kSheetGap, y = kSheetGap, shelf = 0;
    for (size_t i : order) {
        const Bitmap& bitmap = *bitmaps[i];
        if (x + bitmap.width + kSheetGap > layout.width) {
            x = kSheetGap;
            y += shelf + kSheetGap;
            shelf = 0;
        }
        layout.places[i] = {x, y, bitmap.width, bitmap.height};
        x += bitmap.width + kSheetGap;
        shelf = std::max(shelf, bitmap.height);
    }
    layout.height = y + shelf + kSheetGap;
    return layout;
}

Bitmap drawSheet(const SheetLayout& layout, const std::vector<const Bitmap*>& bitmaps) {
    Bitmap sheet(layout.width, layout.height);
    for (size_t i = 0; i < bitmaps.size(); ++i)
        sheet.paste(*bitmaps[i], layout.places[i].x, layout.places[i].y);
    return sheet;
}

Rect scaled(const Rect& box, double scale) {
    const auto at = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    return {at(box.x), at(box.y), at(box.width), at(box.height)};
}

/// The figure's animations, by number, drawn with its pieces.
std::vector<Animation> animate(const Puppet& puppet, const std::vector<Piece>& pieces,
                               const std::function<int(int)>& rowOf) {
    const auto pieceOf = [&](int bone) -> const Piece& {
        const bool back = puppet.poses->rig->bones[bone].back;
        const Shape* shape = puppet.look.at(bone);
        const int row = rowOf(bone);
        return *std::find_if(pieces.begin(), pieces.end(), [&](const Piece& piece) {
            return piece.shape == shape && piece.back == back && piece.row == row;
        });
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
    const std::vector<LookRow> rows = sources.lookRows(puppets);

    // The look row that draws a figure's bone, or -1 for the figure's own image.
    const auto rowOf = [&](const Puppet& puppet, int bone) {
        const std::string& name = puppet.poses->rig->bones[bone].name;
        for (const LookRow& row : rows)
            if (row.figures.contains(puppet.name) && std::ranges::find(row.bones, name) != row.bones.end())
                return row.number;
        return -1;
    };

    // Each figure draws each of its shapes once, on the near or the far side, on its own image or a row's.
    std::vector<std::vector<Piece>> pieces(puppets.size());
    for (size_t p = 0; p < puppets.size(); ++p) {
        std::set<std::tuple<const Shape*, bool, int>> seen;
        for (const auto& [bone, shape] : puppets[p].look) {
            const bool back = puppets[p].poses->rig->bones[bone].back;
            const int row = rowOf(puppets[p], bone);
            if (seen.emplace(shape, back, row).second)
                pieces[p].push_back({.shape = shape,
                                     .back = back,
                                     .row = row,
                                     .bitmap = {},
                                     .picture = Part::kGap,
                                     .region = {}});
        }
    }

    // A row's pieces are drawn again for each of its columns, in that column's colours.
    struct RowPiece {
        size_t puppet;
        size_t piece;
    };
    std::vector<std::vector<RowPiece>> rowPieces(rows.size());
    std::vector<std::pair<size_t, size_t>> ownJobs;
    for (size_t p = 0; p < puppets.size(); ++p)
        for (size_t i = 0; i < pieces[p].size(); ++i) {
            if (pieces[p][i].row < 0) {
                ownJobs.emplace_back(p, i);
            } else {
                rowPieces[static_cast<size_t>(pieces[p][i].row)].push_back({p, i});
            }
        }
    std::vector<std::vector<std::vector<Bitmap>>> rowBitmaps(rows.size());  // by row, column and piece
    std::vector<std::tuple<size_t, size_t, size_t>> rowJobs;
    for (size_t r = 0; r < rows.size(); ++r) {
        rowBitmaps[r].resize(rows[r].columns.size());
        for (size_t c = 0; c < rows[r].columns.size(); ++c) {
            if (rows[r].columns[c].same) continue;
            rowBitmaps[r][c].resize(rowPieces[r].size());
            for (size_t i = 0; i < rowPieces[r].size(); ++i) rowJobs.emplace_back(r, c, i);
        }
    }
    parallelFor(ownJobs.size() + rowJobs.size(), [&](size_t job) {
        if (job < ownJobs.size()) {
            const auto [p, i] = ownJobs[job];
            pieces[p][i].bitmap = drawPiece(build.cache, puppets[p], pieces[p][i], puppets[p].palette);
        } else {
            const auto [r, c, i] = rowJobs[job - ownJobs.size()];
            const auto [p, piece] = rowPieces[r][i];
            const Palette palette = overlaid(puppets[p].palette, rows[r].columns[c].palette);
            rowBitmaps[r][c][i] = drawPiece(build.cache, puppets[p], pieces[p][piece], palette);
        }
    });

    // Every column of a row has the same layout, so that the game can swap one image for another.
    build.substitutions.assign(rows.size(), {});
    for (size_t r = 0; r < rows.size(); ++r) {
        const LookRow& row = rows[r];
        if (rowPieces[r].empty()) refuse(row.where, "look row {} draws no part of any figure", row.number);
        std::vector<const Bitmap*> first;
        for (const Bitmap& bitmap : rowBitmaps[r][0]) first.push_back(&bitmap);
        const SheetLayout layout = layOut(first);
        for (size_t c = 0; c < row.columns.size(); ++c) {
            if (row.columns[c].same) {
                build.substitutions[r].push_back(
                    build.substitutions[r][static_cast<size_t>(*row.columns[c].same)]);
                continue;
            }
            std::vector<const Bitmap*> bitmaps;
            for (const Bitmap& bitmap : rowBitmaps[r][c]) bitmaps.push_back(&bitmap);
            build.substitutions[r].push_back(
                build.images.addWhole(row.columns[c].where, drawSheet(layout, bitmaps)));
        }
        for (size_t i = 0; i < rowPieces[r].size(); ++i) {
            const auto [p, piece] = rowPieces[r][i];
            const int own = row.figures.at(puppets[p].name);
            pieces[p][piece].region = {build.substitutions[r][static_cast<size_t>(own)], layout.places[i]};
        }
    }

    std::set<int> spriteNumbers;
    for (const Puppet& puppet : puppets)
        if (puppet.spriteNumber && !spriteNumbers.insert(*puppet.spriteNumber).second)
            refuse(puppet.where, "the sprite number {} is taken", *puppet.spriteNumber);
    for (size_t p = 0; p < puppets.size(); ++p) {
        const Puppet& puppet = puppets[p];
        std::vector<const Bitmap*> own;
        std::vector<Piece*> ownPieces;
        for (Piece& piece : pieces[p])
            if (piece.row < 0) {
                own.push_back(&piece.bitmap);
                ownPieces.push_back(&piece);
            }
        if (!own.empty()) {
            const SheetLayout layout = layOut(own);
            const int image = build.images.addWhole(puppet.where, drawSheet(layout, own));
            for (size_t i = 0; i < ownPieces.size(); ++i) ownPieces[i]->region = {image, layout.places[i]};
        }
        std::map<PictureId, Region> regions;
        for (Piece& piece : pieces[p]) {
            piece.picture = build.images.addRegion(piece.region);
            regions[piece.picture] = piece.region;
        }

        Template figure{
            .where = puppet.where,
            .name = puppet.name,
            .objectClass = puppet.objectClass,
            .animations = animate(puppet, pieces[p], [&](int bone) { return rowOf(puppet, bone); }),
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
