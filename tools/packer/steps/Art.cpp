/*
 * Turns the art sources of a build into UI frames, loose pictures and particle files. For layouts,
 * each written part is merged with its styles, expanded into single parts, posed for each frame
 * and stored in the build's UI sets; its picture is only registered with `Images`, which draws it
 * later. Loose pictures are drawn and written at once, and particle settings are rewritten as
 * property lists. `compileArt` fixes the order of these steps.
 */
#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <sstream>

#include "packer/art/Picture.h"
#include "packer/core/Characters.h"
#include "packer/model/Modules.h"
#include "packer/steps/Steps.h"

namespace packer {

namespace {

/// Pictures that are not drawn one texel a pixel are drawn this much finer, unless that makes them large.
constexpr double kFineTexels = 1.43;
// Compared with the longer side after enlarging: 489 pixels make about 699 texels and are drawn
// finer, while 490 make about 701 and are drawn one to one.
constexpr double kLargeSide = 700;
// Positions run from -512 to 511, as the upper end is exclusive.
constexpr int kPartReach = 512;

// Keys that a part, a style or a frame's defaults may have besides those that describe the
// picture. A new key has to be added here and the array's size raised with it.
constexpr std::array<std::string_view, 16> kPartKeys{"part",  "name",   "at",    "style", "scale",  "rotate",
                                                     "alpha", "repeat", "grid",  "each",  "glyphs", "step",
                                                     "exact", "image",  "atlas", "keys"};

using Styles = std::map<std::string, Yaml>;

// Lays the named styles over each other in the order listed, each with its own styles resolved
// first, and then the given keys over them all. The result has no `style` key left.
Yaml withStyles(const Styles& styles, const Yaml& keys, int depth = 0) {
    if (!keys["style"]) return keys;
    // In a circle no style is without the `style` key, so only the depth ends the recursion. A
    // straight chain may be nine styles long.
    if (depth > 8) refuse(keys.where(), "styles refer to each other in a circle");
    Yaml merged;
    for (const Yaml& name : keys["style"].items()) {
        const auto found = styles.find(name.text());
        if (found == styles.end()) refuse(name.where(), "unknown style \"{}\"", name.text());
        found->second.allowKeys(kPictureKeys, kPartKeys);
        merged = merged.with(withStyles(styles, found->second, depth + 1));
    }
    return merged.with(keys).with("style", Yaml());
}

// References that hold only while `compileLayouts` runs. Draw functions are called after that, so
// they must not capture this.
struct Layout {
    Build& build;
    const ArtLibrary& art;
    const Styles& styles;
};

// Maps 0..1 onto 0..1 with both ends kept. Halfway, "in" gives 0.25 and "out" 0.75; "both" gives
// 0.125 at a quarter and 0.875 at three quarters.
double ease(double fraction, const std::string& kind, const Where& where) {
    if (kind == "in") return fraction * fraction;
    if (kind == "out") return 1 - (1 - fraction) * (1 - fraction);
    if (kind == "both")
        return fraction < 0.5 ? 2 * fraction * fraction : 1 - 2 * (1 - fraction) * (1 - fraction);
    if (kind.empty() || kind == "none") return fraction;
    refuse(where, "\"{}\" is not an ease", kind);
}

/// The picture of a part, added to the set's atlas.
PictureId pictureOf(const Layout& layout, const Yaml& keys, const std::string& atlas, double& texelScale) {
    const bool exact = keys["exact"].flag() || keys["image"];
    // A part that draws nothing is either a bare anchor or, if it has a size, an invisible box: a
    // region of the marker image, which needs no atlas.
    if (!drawsSomething(keys)) {
        texelScale = 1;
        if (!keys["size"]) return Part::kAnchor;
        const Yaml::Pair size = keys["size"].pair();
        return layout.build.images.addRegion(
            {Images::kMarker,
             {0, 0, static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))}});
    }
    // Only the picture keys go into the description, so parts that differ just in place, scale,
    // turn or opacity share one picture.
    Yaml picture;
    for (std::string_view key : kPictureKeys) {
        if (keys[key]) picture = picture.with(std::string(key), keys[key]);
    }
    const PictureSource source = describe(layout.art, picture);
    double texels =
        exact || std::max(source.width, source.height) * kFineTexels > kLargeSide ? 1 : kFineTexels;
    // Undoes the finer drawing when the part is shown: 1.43 texels a pixel give a scale of about
    // 0.7.
    texelScale = 1 / texels;
    const Cache& cache = layout.build.cache;
    const Where& where = keys.where();
    // The key holds all that changes the bitmap. The "x" is needed because a large picture and an
    // exact one can both have one texel a pixel, yet only the exact one stays untrimmed.
    return layout.build.images.add(where, atlas,
                                   fmt::format("{}@{}{}", source.document, texels, exact ? "x" : ""),
                                   [&cache, where, source, texels, exact] {
                                       // Runs later and on any thread, so it holds copies of all
                                       // but the cache, which has to outlive it.
                                       Bitmap drawn = drawPicture(cache, where, source, texels);
                                       return exact ? drawn : drawn.trimmedAboutCentre();
                                   });
}

// `at` is the final position, with any offset from repeats and tweens added already. The turn and
// opacity set here are the written ones; `addFrame` puts those of the pose in their place.
Part placePart(const Layout& layout, const Yaml& keys, const std::string& atlas, Yaml::Pair at) {
    double texelScale = 1;
    Part part;
    part.picture = pictureOf(layout, keys, atlas, texelScale);
    const Yaml::Pair scale = keys["scale"].pair({1, 1});
    // Frames hold positions in 10 bits.
    part.x = inRange(keys.where(), "a part's x", std::lround(at.x), -kPartReach, kPartReach - 1);
    part.y = inRange(keys.where(), "a part's y", std::lround(at.y), -kPartReach, kPartReach - 1);
    part.scaleX = scale.x * texelScale;
    part.scaleY = scale.y * texelScale;
    part.rotation = static_cast<int>(std::lround(keys["rotate"].number(0)));
    part.alpha = inRange(keys["alpha"].where(), "alpha", keys["alpha"].integer(255), 0, 255);
    return part;
}

/// One written part, which may stand for several.
struct Expanded {
    Yaml keys;
    Yaml::Pair at;
    std::string name;
};

// Turns one written part into the run it stands for. The count comes from `grid`, else from
// `repeat`, else from the number of items in `each` and `glyphs`, else it is one.
std::vector<Expanded> expand(const Yaml& keys) {
    const Yaml::Pair at = keys["at"].pair({0, 0});
    const Yaml::Pair step = keys["step"].pair({0, 0});
    const std::string name = keys["name"].text("");
    std::vector<Yaml> each = keys["each"].items();
    // Each character becomes one more item with its own `text`, so a string is laid out by the
    // same steps as `each`.
    if (const Yaml glyphs = keys["glyphs"]; glyphs) {
        for (const std::string& glyph : characters(glyphs.text())) {
            each.push_back(Yaml().with("text", Yaml::scalar(glyph, glyphs.where())));
        }
    }
    // A grid steps by `step.x` along a row and by `step.y` from row to row; any other run of parts takes the
    // whole step from one part to the next.
    int columns = 1, rows = 1;
    const bool grid = static_cast<bool>(keys["grid"]);
    if (grid) {
        const Yaml::Pair size = keys["grid"].pair();
        columns = static_cast<int>(size.x);
        rows = static_cast<int>(size.y);
    } else if (keys["repeat"]) {
        columns = keys["repeat"].integer();
    } else if (!each.empty()) {
        columns = static_cast<int>(each.size());
    }
    if (columns < 1 || rows < 1) refuse(keys.where(), "a part is repeated {}x{} times", columns, rows);
    const int count = columns * rows;
    // Items never wrap around or run out: a grid of 3x2 needs exactly six.
    if (!each.empty() && static_cast<int>(each.size()) != count) {
        refuse(keys.where(), "{} items in each for {} parts", each.size(), count);
    }
    // These keys have done their work by now. What remains, tween keys included, is common to all
    // parts of the run, and an item's own keys go on top.
    Yaml base = keys;
    for (std::string_view key : {"each", "glyphs", "grid", "repeat", "step", "at", "name", "part"}) {
        base = base.with(std::string(key), Yaml());
    }
    std::vector<Expanded> parts;
    for (int i = 0; i < count; ++i) {
        const Yaml own = each.empty() ? base : base.with(each[i]);
        // With a step of 10, 20, part 4 of a grid three wide is in column 1 of row 1 and moves by
        // 10, 20; in a plain run it moves by 40, 80.
        const Yaml::Pair offset =
            grid ? Yaml::Pair{at.x + (i % columns) * step.x, at.y + (i / columns) * step.y}
                 : Yaml::Pair{at.x + i * step.x, at.y + i * step.y};
        // An item's own `at` replaces the computed place and is not added to it.
        const Yaml::Pair placed = each.empty() || !each[i]["at"] ? offset : each[i]["at"].pair();
        parts.push_back({own.with("at", Yaml()), placed,
                         count == 1 || name.empty() ? name : fmt::format("{}-{}", name, i)});
    }
    return parts;
}

/// How a tweened part stands in one frame: moved from its place, scaled by its own scale, turned and faded.
struct Pose {
    // `move` is added to the part's place and `scale` multiplies its scale, while `rotate` and
    // `alpha` replace the written values.
    Yaml::Pair move{0, 0};
    Yaml::Pair scale{1, 1};
    double rotate = 0;
    int alpha = 255;
};

/// The pose at frame `index` between the keys around it; without keys the part stands as written.
Pose poseAt(const Yaml& keys, int index) {
    Pose pose{.rotate = keys["rotate"].number(0), .alpha = keys["alpha"].integer(255)};
    const std::vector<Yaml::Entry> frames = keys["keys"].entries();
    if (frames.empty()) return pose;
    // These point into `frames`, which stays unchanged until the pose is done.
    const Yaml* before = nullptr;
    const Yaml* after = nullptr;
    int beforeAt = 0, afterAt = 0;
    for (const auto& [written, values] : frames) {
        values.allowKeys({"at", "scale", "rotate", "alpha", "ease"});
        const int number = Yaml::scalar(written, values.where()).integer();
        // Finds the nearest key on each side whatever order they are written in. A frame that has
        // a key of its own gets it on both sides.
        if (number <= index && (!before || number >= beforeAt)) {
            before = &values;
            beforeAt = number;
        }
        if (number >= index && (!after || number < afterAt)) {
            after = &values;
            afterAt = number;
        }
    }
    // Before the first key and after the last, the nearest key holds. With both sides equal, the
    // fraction below is 0, which also avoids a division by zero.
    if (!before) before = after, beforeAt = afterAt;
    if (!after) after = before, afterAt = beforeAt;
    const double linear =
        afterAt == beforeAt ? 0 : static_cast<double>(index - beforeAt) / (afterAt - beforeAt);
    // The ease belongs to the key being approached. Between keys 0 and 10, frame 5 is halfway, and
    // "in" on key 10 makes that a quarter of the way.
    const double fraction = ease(linear, (*after)["ease"].text(""), after->where());
    // A value that a key leaves out falls back to `held`, the part's resting value, and not to
    // what an earlier key said.
    const auto mix = [&](const char* key, Yaml::Pair held) {
        const Yaml::Pair a = (*before)[key].pair(held);
        const Yaml::Pair b = (*after)[key].pair(held);
        return Yaml::Pair{a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction};
    };
    pose.move = mix("at", {0, 0});
    pose.scale = mix("scale", {1, 1});
    // The turn is mixed as a plain number, so 350 to 370 goes on through the full turn, while 350
    // to 10 goes back almost all the way round.
    pose.rotate = mix("rotate", {pose.rotate, pose.rotate}).x;
    pose.alpha = static_cast<int>(std::lround(mix("alpha", {1.0 * pose.alpha, 1.0 * pose.alpha}).x));
    return pose;
}

// Adds the parts of one entry to `count` frames in a row from `number` on. The parts are expanded
// once, then posed and placed anew for each frame.
void addFrame(const Layout& layout, UiSet& set, int setNumber, int number, const Yaml& entry) {
    entry.allowKeys({"name", "parts", "defaults", "count", "keys"});
    const int count = entry["count"].integer(1);
    if (count < 1) refuse(entry["count"].where(), "a frame count of {}", count);
    const std::string frameName = entry["name"].text("");
    // Several files may add to one frame, each under its name.
    const std::string frameSymbol = "frame." + frameName;
    // Defined only if the name does not stand for this number yet, so that a second entry for the
    // same frame can repeat it.
    if (!frameName.empty() && layout.build.symbols.find(frameSymbol) != number) {
        layout.build.symbols.define(entry.where(), frameSymbol, number);
    }
    const Yaml defaults = entry["defaults"];
    defaults.allowKeys(kPictureKeys, kPartKeys);
    std::vector<std::pair<int, Expanded>> parts;
    int next = 0;
    for (const Yaml& written : entry["parts"].items()) {
        written.allowKeys(kPictureKeys, kPartKeys);
        // Defaults join the part before its styles are resolved, so they win over a style, and a
        // part that names a style replaces the one in the defaults.
        const Yaml keys = withStyles(layout.styles, defaults ? defaults.with(written) : written);
        // Numbers go on from the last part, expanded ones included: a run of three that starts at
        // 5 leaves the next part at 8 unless that gives its own.
        if (keys["part"]) next = keys["part"].integer();
        for (Expanded& part : expand(keys)) {
            if (!frameName.empty() && !part.name.empty()) {
                layout.build.symbols.define(written.where(), frameName + "." + part.name, next);
            }
            parts.emplace_back(next++, std::move(part));
        }
    }
    for (int f = 0; f < count; ++f) {
        // Finds the frame if an earlier entry made it, so its parts gather from several entries.
        const auto [frame, added] = set.frames.try_emplace(number + f, Frame{entry.where(), {}});
        std::vector<Part>& drawn = frame->second.parts;
        for (const auto& [partNumber, part] : parts) {
            // An image number goes before a named atlas, and the set's own atlas is the fallback.
            // Parts with the same image number share one atlas, even across sets.
            const std::string atlas = part.keys["image"]
                                          ? fmt::format("image-{}", part.keys["image"].integer())
                                      : part.keys["atlas"] ? part.keys["atlas"].text()
                                                           : fmt::format("ui-{}", setNumber);
            if (part.keys["image"]) layout.build.images.fixNumber(atlas, part.keys["image"].integer());
            const Pose pose = poseAt(part.keys, f);
            // Repeating this for each frame adds no drawings, since `Images::add` knows the key
            // from the first time.
            Part placed =
                placePart(layout, part.keys, atlas, {part.at.x + pose.move.x, part.at.y + pose.move.y});
            placed.scaleX *= pose.scale.x;
            placed.scaleY *= pose.scale.y;
            // The pose started from the part's own turn and opacity, so these are assigned, where
            // the scales are multiplied.
            placed.rotation = static_cast<int>(std::lround(pose.rotate));
            placed.alpha = inRange(part.keys.where(), "alpha", pose.alpha, 0, 255);
            // Only parts that move over several frames may have their turns rounded to share
            // modules.
            if (count > 1 && part.keys["keys"]) placed.drift = kMovingDrift;
            // Part numbers may come in any order. Growing the list leaves gaps that a later part
            // may fill, which relies on a default `Part` having the `kGap` picture.
            if (partNumber < static_cast<int>(drawn.size()) && drawn[partNumber].picture != Part::kGap) {
                refuse(part.keys.where(), "part {} of frame {} is given twice", partNumber, number + f);
            }
            if (partNumber >= static_cast<int>(drawn.size())) drawn.resize(partNumber + 1);
            drawn[partNumber] = placed;
        }
    }
}

void compileLayouts(Build& build, const ArtLibrary& art) {
    const std::vector<SourceFile> files = build.sources("ui", ".yaml");
    std::vector<Yaml> documents;
    for (const SourceFile& file : files) {
        for (Yaml& document : Yaml::load(file)) documents.push_back(std::move(document));
    }
    // Styles are gathered from all documents before any frame is read, so a part can use a style
    // from whichever file comes later.
    Styles styles;
    for (const Yaml& document : documents) {
        for (const auto& [name, style] : document["styles"].entries()) {
            if (!styles.emplace(name, style).second)
                refuse(style.where(), "the style {} is given twice", name);
        }
    }
    const Layout layout{build, art, styles};
    for (const Yaml& document : documents) {
        document.allowKeys({"set", "styles", "frames", "images"});
        const int setNumber = document["set"].integer();
        if (setNumber < 0 || setNumber > INT16_MAX)
            refuse(document["set"].where(), "there is no UI set {}", setNumber);
        // Several documents may name the same set; their frames and loose images add up.
        UiSet& set = build.uiSets[setNumber];
        for (const Yaml& image : document["images"].items()) set.looseImages.push_back(image.integer());
        for (const auto& [key, entry] : document["frames"].entries()) {
            addFrame(layout, set, setNumber, build.symbols.evaluate(entry.where(), key), entry);
        }
    }
}

// Draws pictures that stay files of their own, outside any atlas. They are listed first because
// `parallelFor` works by index.
void compilePictures(Build& build, const ArtLibrary& art) {
    std::vector<std::pair<std::string, Yaml>> pictures;
    for (const SourceFile& file : build.sources("pictures", ".yaml")) {
        for (const Yaml& document : Yaml::load(file)) {
            for (const auto& [name, keys] : document.entries()) pictures.emplace_back(name, keys);
        }
    }
    parallelFor(pictures.size(), [&](size_t i) {
        const auto& [name, keys] = pictures[i];
        keys.allowKeys(kPictureKeys);
        const bool jpeg = name.ends_with(".jpg");
        if (!jpeg && !name.ends_with(".png"))
            refuse(keys.where(), "\"{}\" is neither a PNG nor a JPEG", name);
        // One texel a pixel, so the file has the size that the description gives.
        const Bitmap drawn = drawPicture(build.cache, keys.where(), describe(art, keys), 1);
        build.output.write(name, jpeg ? drawn.toJpeg() : drawn.toPng());
    });
}

// Writes one property list for each source file; all documents in the file fill the same
// dictionary, in the order written.
void compileParticles(Build& build) {
    for (const SourceFile& file : build.sources("particles", ".yaml")) {
        pugi::xml_document plist;
        pugi::xml_node root = plist.append_child("plist");
        root.append_attribute("version") = "1.0";
        pugi::xml_node dict = root.append_child("dict");
        for (const Yaml& document : Yaml::load(file)) {
            for (const auto& [key, value] : document.entries()) {
                if (key == "textureFileName" && !build.output.has(value.text())) {
                    refuse(value.where(), "there is no loose picture {}", value.text());
                }
                dict.append_child("key").text() = key.c_str();
                const std::string& text = value.text();
                // Tells the type by its characters: "12" is an integer, "0.5" and "1e3" are reals,
                // and "a1" is a string.
                const bool isNumber = text.find_first_not_of("0123456789.-+eE") == std::string::npos;
                const char* kind = !isNumber                                        ? "string"
                                   : text.find_first_of(".eE") == std::string::npos ? "integer"
                                                                                    : "real";
                // The characters alone would let "1-2" through, so the text is read as a number as
                // well. The result is not kept, because the list gets the text as written.
                if (isNumber) value.number();
                dict.append_child(kind).text() = text.c_str();
            }
        }
        std::ostringstream out;
        plist.save(out, "  ");
        build.output.write(file.stem + ".plist", out.str());
    }
}

}  // namespace

// The SVG library is loaded before the layouts and pictures that draw from it. Particles come
// last, as they ask the output for their texture, which `compilePictures` may have just written.
void compileArt(Build& build) {
    ArtLibrary art;
    art.load(build.sources("art", ".svg"));
    compileLayouts(build, art);
    compilePictures(build, art);
    compileParticles(build);
}

}  // namespace packer
