#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include "packer/art/Svg.h"
#include "packer/figures/Puppet.h"
#include "packer/figures/SpriteFile.h"
#include "packer/model/Modules.h"
#include "packer/model/SharedSheet.h"
#include "packer/steps/Steps.h"

namespace packer {
namespace {

constexpr std::string_view kInk = "#1b1720";
constexpr double kOutlineWidth = 1.6;
constexpr double kPadding = 2;  ///< Around a shape's box, in its own pixels, for the outline and smoothing.
constexpr double kBackShade = 0.7;
constexpr int kSheetWidth = 512;
constexpr int kSheetGap = 2;
constexpr int kOpaque = 255;  ///< A part's alpha where a key pose leaves it as its shape has it.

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

/// The size of a piece as `drawPiece` draws it.
Rect pieceSize(const Puppet& puppet, const Piece& piece) {
    const Rect& box = piece.shape->box;
    return {0, 0, static_cast<int>(std::ceil((box.width + 2 * kPadding) * puppet.scale)),
            static_cast<int>(std::ceil((box.height + 2 * kPadding) * puppet.scale))};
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
    const Rect size = pieceSize(puppet, piece);
    const int width = size.width, height = size.height;
    const std::string document =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" width="{}" height="{}" )"
                    R"(preserveAspectRatio="none"><style>{}</style>{}</svg>)",
                    box.x - kPadding, box.y - kPadding, box.width + 2 * kPadding, box.height + 2 * kPadding,
                    width, height, css, piece.shape->svg);
    Bitmap bitmap = renderSvg(cache, piece.shape->where, document, width, height);
    // Paint that runs up to the box, as a strip of scenery does where the next one joins it, runs on to the
    // picture's border, so that the joins show no seam.
    const int margin = static_cast<int>(std::lround(kPadding * puppet.scale));
    bitmap.extendOpaqueEdges({margin, margin, width - 2 * margin, height - 2 * margin});
    return bitmap;
}

/// Shelves of pictures in one image: where each goes, and the image's size.
struct SheetLayout {
    std::vector<Rect> places;
    int width = 0;
    int height = 0;
};

SheetLayout layOut(const std::vector<Rect>& sizes) {
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
    SheetLayout layout{.places = std::vector<Rect>(sizes.size()), .width = kSheetWidth, .height = 0};
    for (const Rect& size : sizes) layout.width = std::max(layout.width, size.width + 2 * kSheetGap);
    int x = kSheetGap, y = kSheetGap, shelf = 0;
    for (size_t i : order) {
        const Rect& size = sizes[i];
        if (x + size.width + kSheetGap > layout.width) {
            x = kSheetGap;
            y += shelf + kSheetGap;
            shelf = 0;
        }
        layout.places[i] = {x, y, size.width, size.height};
        x += size.width + kSheetGap;
        shelf = std::max(shelf, size.height);
    }
    layout.height = y + shelf + kSheetGap;
    return layout;
}

SheetLayout layOut(const std::vector<const Bitmap*>& bitmaps) {
    std::vector<Rect> sizes;
    for (const Bitmap* bitmap : bitmaps) sizes.push_back({0, 0, bitmap->width, bitmap->height});
    return layOut(sizes);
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
                                       .alpha = piece.shape->alpha * placed.alpha / kOpaque,
                                       .drift = kMovingDrift});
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

/// The look row that draws a figure's bone, or -1 for the figure's own image.
int rowOf(const std::vector<LookRow>& rows, const Puppet& puppet, int bone) {
    const std::string& name = puppet.poses->rig->bones[bone].name;
    for (const LookRow& row : rows)
        if (row.figures.contains(puppet.name) && std::ranges::find(row.bones, name) != row.bones.end())
            return row.number;
    return -1;
}

/// Each figure draws each of its shapes once, on the near or the far side, on its own image or a row's.
std::vector<Piece> piecesOf(const std::vector<LookRow>& rows, const Puppet& puppet) {
    std::vector<Piece> pieces;
    std::set<std::tuple<const Shape*, bool, int>> seen;
    for (const auto& [bone, shape] : puppet.look) {
        const bool back = puppet.poses->rig->bones[bone].back;
        const int row = rowOf(rows, puppet, bone);
        if (seen.emplace(shape, back, row).second)
            pieces.push_back({.shape = shape,
                              .back = back,
                              .row = row,
                              .bitmap = {},
                              .picture = Part::kGap,
                              .region = {}});
    }
    return pieces;
}

/// A piece of a look row: the figure and its piece.
struct RowPiece {
    size_t puppet = 0;
    size_t piece = 0;
};

/// Draws the row's pieces in every column, one image a column in one layout, and places the pieces on the
/// image of their figure's own column. Returns the row's image numbers, by column.
std::vector<int> drawLookRow(Build& build, const LookRow& row, const std::vector<Puppet>& puppets,
                             std::vector<std::vector<Piece>>& pieces, const std::vector<RowPiece>& members) {
    if (members.empty()) refuse(row.where, "look row {} draws no part of any figure", row.number);
    std::vector<std::vector<Bitmap>> bitmaps(row.columns.size(), std::vector<Bitmap>(members.size()));
    std::vector<std::pair<size_t, size_t>> jobs;
    for (size_t c = 0; c < row.columns.size(); ++c)
        for (size_t i = 0; !row.columns[c].same && i < members.size(); ++i) jobs.emplace_back(c, i);
    parallelFor(jobs.size(), [&](size_t job) {
        const auto [c, i] = jobs[job];
        const Puppet& puppet = puppets[members[i].puppet];
        bitmaps[c][i] = drawPiece(build.cache, puppet, pieces[members[i].puppet][members[i].piece],
                                  overlaid(puppet.palette, row.columns[c].palette));
    });

    const auto pointers = [](const std::vector<Bitmap>& column) {
        std::vector<const Bitmap*> result;
        for (const Bitmap& bitmap : column) result.push_back(&bitmap);
        return result;
    };
    const SheetLayout layout = layOut(pointers(bitmaps[0]));
    std::vector<int> images;
    for (size_t c = 0; c < row.columns.size(); ++c) {
        const LookColumn& column = row.columns[c];
        images.push_back(column.same
                             ? images[static_cast<size_t>(*column.same)]
                             : build.images.addWhole(column.where, drawSheet(layout, pointers(bitmaps[c]))));
    }
    for (size_t i = 0; i < members.size(); ++i) {
        const int own = row.figures.at(puppets[members[i].puppet].name);
        pieces[members[i].puppet][members[i].piece].region = {images[static_cast<size_t>(own)],
                                                              layout.places[i]};
    }
    return images;
}

/// Puts the pieces that are not in a look row on an image of the figure's own.
void drawOwnImage(Build& build, const Puppet& puppet, std::vector<Piece>& pieces) {
    std::vector<Piece*> own;
    for (Piece& piece : pieces)
        if (piece.row < 0) own.push_back(&piece);
    if (own.empty()) return;
    parallelFor(own.size(),
                [&](size_t i) { own[i]->bitmap = drawPiece(build.cache, puppet, *own[i], puppet.palette); });
    std::vector<const Bitmap*> bitmaps;
    for (const Piece* piece : own) bitmaps.push_back(&piece->bitmap);
    const SheetLayout layout = layOut(bitmaps);
    const int image = build.images.addWhole(puppet.where, drawSheet(layout, bitmaps));
    for (size_t i = 0; i < own.size(); ++i) own[i]->region = {image, layout.places[i]};
}

/// The maps that list each figure among their buildings or figures, by its name.
std::map<std::string, std::set<int>> mapsListing(const Build& build) {
    std::map<std::string, std::set<int>> listing;
    for (const SourceFile& file : build.sources("maps", ".yaml")) {
        for (const Yaml& document : Yaml::load(file)) {
            if (!document["map"]) continue;
            const int map = document["map"].integer();
            for (const char* list : {"buildings", "figures"})
                for (const Yaml& item : document[list].items()) listing[item.text()].insert(map);
        }
    }
    return listing;
}

/// The sizes of the pieces that a figure draws on an image of its own, not in a look row.
std::vector<Rect> ownPieceSizes(const Puppet& puppet, const std::vector<Piece>& pieces) {
    std::vector<Rect> sizes;
    for (const Piece& piece : pieces)
        if (piece.row < 0) sizes.push_back(pieceSize(puppet, piece));
    return sizes;
}

int64_t texels(const SheetLayout& layout) {
    return static_cast<int64_t>(layout.width) * layout.height;
}

int64_t texels(const SharedSheets& layout) {
    int64_t total = 0;
    for (const Rect& sheet : layout.sheets) total += static_cast<int64_t>(sheet.width) * sheet.height;
    return total;
}

/// Whether the figures' shared sheets take no more texels than their images of their own would.
bool sharingPays(const std::vector<Puppet>& puppets, const std::vector<std::vector<Piece>>& pieces,
                 const std::vector<size_t>& members) {
    int64_t apart = 0;
    std::vector<Rect> together;
    for (const size_t p : members) {
        const std::vector<Rect> sizes = ownPieceSizes(puppets[p], pieces[p]);
        apart += texels(layOut(sizes));
        together.insert(together.end(), sizes.begin(), sizes.end());
    }
    return texels(layOutSharedSheets(together, Images::kMaxSide)) <= apart;
}

/// Figures that the same maps list share sheets, so that drawn together they can share batches. A figure
/// that is everywhere is shown by what happens, not by the map, and a group is made smaller, its largest
/// figures first, until sharing costs no texels. Returns each figure's group, or -1 for an image of its own.
std::vector<int> sheetGroups(const Build& build, const std::vector<Puppet>& puppets,
                             const std::vector<std::vector<Piece>>& pieces) {
    const std::map<std::string, std::set<int>> listing = mapsListing(build);
    std::map<std::set<int>, std::vector<size_t>> byMaps;
    for (size_t p = 0; p < puppets.size(); ++p) {
        const auto found = listing.find(puppets[p].name);
        if (puppets[p].everywhere || found == listing.end()) continue;
        const std::vector<Rect> sizes = ownPieceSizes(puppets[p], pieces[p]);
        const bool fits = std::ranges::all_of(
            sizes, [](const Rect& size) { return fitsSharedSheet(size, Images::kMaxSide); });
        if (fits && !sizes.empty()) byMaps[found->second].push_back(p);
    }
    std::vector<int> groups(puppets.size(), -1);
    int next = 0;
    for (auto& [maps, members] : byMaps) {
        const auto ownTexels = [&](size_t p) { return texels(layOut(ownPieceSizes(puppets[p], pieces[p]))); };
        std::stable_sort(members.begin(), members.end(),
                         [&](size_t a, size_t b) { return ownTexels(a) < ownTexels(b); });
        while (members.size() >= 2 && !sharingPays(puppets, pieces, members)) members.pop_back();
        if (members.size() < 2) continue;
        for (const size_t p : members) groups[p] = next;
        ++next;
    }
    return groups;
}

/// Puts the pieces of a group's figures that are not in a look row on sheets that they share.
void drawSharedSheets(Build& build, const std::vector<Puppet>& puppets,
                      std::vector<std::vector<Piece>>& pieces, const std::vector<size_t>& members) {
    struct Own {
        const Puppet* puppet = nullptr;
        Piece* piece = nullptr;
    };
    std::vector<Own> own;
    for (const size_t p : members)
        for (Piece& piece : pieces[p])
            if (piece.row < 0) own.push_back({&puppets[p], &piece});
    parallelFor(own.size(), [&](size_t i) {
        own[i].piece->bitmap = drawPiece(build.cache, *own[i].puppet, *own[i].piece, own[i].puppet->palette);
    });
    std::vector<Rect> sizes;
    for (const Own& each : own) sizes.push_back({0, 0, each.piece->bitmap.width, each.piece->bitmap.height});
    const SharedSheets layout = layOutSharedSheets(sizes, Images::kMaxSide);
    std::vector<Bitmap> sheets;
    for (const Rect& size : layout.sheets) sheets.emplace_back(size.width, size.height);
    for (size_t i = 0; i < own.size(); ++i) {
        const SharedSheets::Place& place = layout.places[i];
        sheets[static_cast<size_t>(place.sheet)].paste(own[i].piece->bitmap, place.rect.x, place.rect.y);
        own[i].piece->bitmap = {};
    }
    std::vector<int> images;
    for (Bitmap& sheet : sheets)
        images.push_back(build.images.addWhole(own.front().puppet->where, std::move(sheet)));
    for (size_t i = 0; i < own.size(); ++i) {
        const SharedSheets::Place& place = layout.places[i];
        own[i].piece->region = {images[static_cast<size_t>(place.sheet)], place.rect};
    }
}

/// Adds the figure's template and writes its sprite file, whose number is taken from `spriteNumbers` unless
/// fixed.
void addFigure(Build& build, const Puppet& puppet, std::vector<Piece>& pieces,
               const std::vector<LookRow>& rows, std::set<int>& spriteNumbers) {
    std::map<PictureId, Region> regions;
    for (Piece& piece : pieces) {
        piece.picture = build.images.addRegion(piece.region);
        regions[piece.picture] = piece.region;
    }
    Template figure{
        .where = puppet.where,
        .name = puppet.name,
        .objectClass = puppet.objectClass,
        .animations = animate(puppet, pieces, [&](int bone) { return rowOf(rows, puppet, bone); }),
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

}  // namespace

void compileFigures(Build& build) {
    PuppetSources sources;
    for (const SourceFile& file : build.sources("figures", ".yaml"))
        for (const Yaml& document : Yaml::load(file)) sources.add(document);
    const std::vector<Puppet> puppets = sources.resolve();
    const std::vector<LookRow> rows = sources.lookRows(puppets);

    std::vector<std::vector<Piece>> pieces;
    for (const Puppet& puppet : puppets) pieces.push_back(piecesOf(rows, puppet));
    std::vector<std::vector<RowPiece>> members(rows.size());
    for (size_t p = 0; p < puppets.size(); ++p)
        for (size_t i = 0; i < pieces[p].size(); ++i)
            if (pieces[p][i].row >= 0) members[static_cast<size_t>(pieces[p][i].row)].push_back({p, i});
    build.substitutions.clear();
    for (size_t r = 0; r < rows.size(); ++r)
        build.substitutions.push_back(drawLookRow(build, rows[r], puppets, pieces, members[r]));

    std::set<int> spriteNumbers;
    for (const Puppet& puppet : puppets)
        if (puppet.spriteNumber && !spriteNumbers.insert(*puppet.spriteNumber).second)
            refuse(puppet.where, "the sprite number {} is taken", *puppet.spriteNumber);
    const std::vector<int> groups = sheetGroups(build, puppets, pieces);
    std::set<int> drawnGroups;
    for (size_t p = 0; p < puppets.size(); ++p) {
        const int group = groups[p];
        if (group < 0) {
            drawOwnImage(build, puppets[p], pieces[p]);
        } else if (drawnGroups.insert(group).second) {
            std::vector<size_t> members;
            for (size_t other = p; other < puppets.size(); ++other)
                if (groups[other] == group) members.push_back(other);
            drawSharedSheets(build, puppets, pieces, members);
        }
        addFigure(build, puppets[p], pieces[p], rows, spriteNumbers);
    }
}

}  // namespace packer
