/*
 * Reads the YAML documents about figures into rigs, shapes, pose sets and puppets, and works out
 * where each shape of a puppet lies in every frame. `add` sorts the documents by kind; `resolve`
 * then reads them in order of need, since pose sets point at rigs and puppets point at pose sets
 * and shapes. `lookRows` checks its rows against the puppets that `resolve` returned. Those
 * pointers lead into maps that `PuppetSources` holds, so it must outlive its puppets. `poseFrames`
 * needs just a resolved puppet and one of its animations. The checks made while reading are what
 * later code leans on, and code after a `refuse` counts on it not returning.
 */
#include "packer/figures/Puppet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace packer {
namespace {

constexpr int kMaxAnimation = 127;
constexpr int kMaxFrames = 255;
constexpr int kMaxDuration = 15;
// Two full turns. Angles are mixed as plain numbers, so a key may ask for a spin: from 0 to 720 a
// bone goes round twice.
constexpr int kMaxAngle = 720;
// How many steps of `like` or `from` are followed before the chain is refused as a circle.
constexpr int kLikeDepth = 8;
constexpr int kOpaque = 255;
constexpr int kMaxClass = 63;
constexpr int kMaxSpriteNumber = 32767;
constexpr int kMaxLookRow = 63;
constexpr double kMaxScale = 4;
/// A defence box is a footprint: it must fit the frame format's narrow fields.
constexpr int kFootprintLow = -128;
constexpr int kFootprintHigh = 127;
constexpr int kBoxLow = -512;
constexpr int kBoxHigh = 511;
/// A shape may be as wide as a picture; the frame format bounds only where its centre comes to lie.
constexpr int kShapeLow = -1024;
constexpr int kShapeHigh = 1024;

// Reads a box whose far edges must lie in low..high as well as its near ones. For a defence box, x
// -128 with width 255 ends at 127 and passes, while width 256 ends at 128 and is refused.
Rect readRect(const Yaml& value, int low, int high) {
    const std::vector<Yaml> items = value.items();
    if (items.size() != 4) refuse(value.where(), "a box is [x, y, width, height]");
    const Rect box{items[0].integer(), items[1].integer(), items[2].integer(), items[3].integer()};
    if (box.width <= 0 || box.height <= 0) refuse(value.where(), "a box needs a width and a height");
    inRange(value.where(), "the box's left", box.x, low, high);
    inRange(value.where(), "the box's top", box.y, low, high);
    inRange(value.where(), "the box's right", box.x + box.width, low, high);
    inRange(value.where(), "the box's bottom", box.y + box.height, low, high);
    return box;
}

Point readPoint(const Yaml& value) {
    const Yaml::Pair pair = value.pair();
    return {pair.x, pair.y};
}

int readNumber(const Where& where, const std::string& key, std::string_view what, int low, int high) {
    size_t used = 0;
    int number = 0;
    try {
        number = std::stoi(key, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // `used` counts the characters that `stoi` took, and must cover the whole key. "12a" gives 2
    // of 3 and is refused; "abc" and an empty key throw, which leaves 0.
    if (used == 0 || used != key.size()) refuse(where, "'{}' is not {}", key, what);
    return inRange(where, what, number, low, high);
}

Rig readRig(const Yaml& document) {
    document.allowKeys({"rig", "bones"});
    Rig rig{.where = document.where(), .name = document["rig"].text(), .bones = {}};
    const std::vector<Yaml> items = document["bones"].items();
    for (const Yaml& item : items) {
        item.allowKeys({"name", "parent", "at", "back", "ground", "hidden"});
        Bone bone{.where = item.where(),
                  .name = item["name"].text(),
                  .parent = -1,
                  .joint = item["at"] ? readPoint(item["at"]) : Point{},
                  .back = item["back"].flag(),
                  .ground = item["ground"].flag(),
                  .hidden = item["hidden"].flag()};
        // Searched before the bone is added, or each bone would find itself. Later lookups stop at
        // the first bone of a name, so a second one could never be reached.
        if (rig.find(bone.name)) refuse(item.where(), "the bone '{}' is named twice", bone.name);
        rig.bones.push_back(std::move(bone));
    }
    if (rig.bones.empty()) refuse(document.where(), "the rig '{}' has no bones", rig.name);
    // Parents are looked up in a second pass, once every bone has its index, so a bone may name a
    // parent that is listed after it.
    for (size_t i = 0; i < items.size(); ++i) {
        const Yaml parent = items[i]["parent"];
        if (!parent) continue;
        const std::optional<int> found = rig.find(parent.text());
        if (!found) refuse(parent.where(), "the rig '{}' has no bone '{}'", rig.name, parent.text());
        rig.bones[i].parent = *found;
    }
    // A bone may not hang from itself, however far round.
    for (const Bone& bone : rig.bones) {
        // Without a circle a bone has fewer ancestors than the rig has bones: in a rig of three,
        // at most two. More steps than bones therefore prove a circle, whether the bone is part of
        // it or hangs below it. `FrameJoints` climbs the same parents by recursion and would not
        // end on one.
        int steps = 0;
        for (int at = bone.parent; at >= 0; at = rig.bones[at].parent)
            if (++steps > static_cast<int>(rig.bones.size()))
                refuse(bone.where, "the bone '{}' hangs from itself", bone.name);
    }
    return rig;
}

KeyPose readKey(const Rig& rig, const std::string& frameKey, const Yaml& entry, int frames) {
    KeyPose key{.where = entry.where(),
                .frame = readNumber(entry.where(), frameKey, "a frame of the animation", 0, frames - 1),
                .angles = {},
                .alphas = {},
                .offset = {},
                .pose = true};
    bool moves = false;
    for (const auto& [name, value] : entry.entries()) {
        // "offset" and "alpha" are taken before bones are looked up, so a bone with either name
        // cannot be given an angle by a key.
        if (name == "offset") {
            key.offset = readPoint(value);
            moves = true;
            continue;
        }
        if (name == "alpha") {
            for (const auto& [boneName, alpha] : value.entries()) {
                const std::optional<int> bone = rig.find(boneName);
                if (!bone) refuse(alpha.where(), "the rig '{}' has no bone '{}'", rig.name, boneName);
                key.alphas[*bone] = inRange(alpha.where(), "alpha", alpha.integer(), 0, kOpaque);
            }
            continue;
        }
        const std::optional<int> bone = rig.find(name);
        if (!bone) refuse(value.where(), "the rig '{}' has no bone '{}'", rig.name, name);
        const double angle = value.number();
        if (std::abs(angle) > kMaxAngle)
            refuse(value.where(), "the angle {} lies outside ±{}", angle, kMaxAngle);
        key.angles[*bone] = angle;
        moves = true;
    }
    // A key that gives nothing but alphas is no pose, and `poseKeys` passes over it, so a part can
    // show or hide in the middle of a movement without stopping it. An entry without alphas is a
    // pose even if it names no bone: it holds the angles of the pose before it.
    key.pose = moves || !entry["alpha"];
    return key;
}

PoseAnimation readAnimation(const Rig& rig, const std::string& numberKey, const Yaml& entry) {
    const Where& where = entry.where();
    entry.allowKeys({"name", "frames", "duration", "loop", "ease", "defence", "attack", "keys"});
    PoseAnimation animation;
    animation.where = where;
    animation.number = readNumber(where, numberKey, "an animation number", 0, kMaxAnimation);
    // Read ahead of the attacks and keys, whose frame numbers are checked against it.
    animation.frames = inRange(where, "the frame count", entry["frames"].integer(), 1, kMaxFrames);
    animation.duration = inRange(where, "the frame time", entry["duration"].integer(1), 1, kMaxDuration);
    animation.loop = entry["loop"].flag();
    const std::string ease = entry["ease"].text("smooth");
    if (ease != "smooth" && ease != "linear")
        refuse(entry["ease"].where(), "ease is smooth or linear, not '{}'", ease);
    animation.smooth = ease == "smooth";
    if (entry["defence"]) animation.defence = readRect(entry["defence"], kFootprintLow, kFootprintHigh);
    for (const auto& [frameKey, boxes] : entry["attack"].entries()) {
        const int frame =
            readNumber(boxes.where(), frameKey, "a frame of the animation", 0, animation.frames - 1);
        // One box, or a list of them.
        const bool single = boxes.isList() && !boxes.items().empty() && boxes.items().front().isScalar();
        // The first item tells the forms apart: [0, 0, 10, 10] starts with a number and is one
        // box, [[0, 0, 10, 10]] starts with a list and is a list of one. Wrapping the single box
        // in a vector lets one loop serve both.
        for (const Yaml& box : single ? std::vector<Yaml>{boxes} : boxes.items())
            animation.attacks[frame].push_back(readRect(box, kBoxLow, kBoxHigh));
    }
    for (const auto& [frameKey, key] : entry["keys"].entries())
        animation.keys.push_back(readKey(rig, frameKey, key, animation.frames));
    // `keysAbout` reads the first pose without asking whether there is one, so an animation with
    // only alpha keys must stop here.
    if (std::ranges::none_of(animation.keys, &KeyPose::pose))
        refuse(where, "animation {} has no key poses", animation.number);
    // `keysAbout` and `poseFrames` both walk the keys forwards and rely on rising frames, whatever
    // order the document lists them in.
    std::sort(animation.keys.begin(), animation.keys.end(),
              [](const KeyPose& a, const KeyPose& b) { return a.frame < b.frame; });
    // Once sorted, equal frames are neighbours. Keys that differ as text can still meet here: "3"
    // and "03" are both frame 3. Alpha keys count too, so the angles and alphas of one frame
    // belong in one entry.
    for (size_t i = 1; i < animation.keys.size(); ++i)
        if (animation.keys[i].frame == animation.keys[i - 1].frame)
            refuse(animation.keys[i].where, "frame {} has two key poses", animation.keys[i].frame);
    return animation;
}

Shape readShape(const std::string& name, const Yaml& entry) {
    entry.allowKeys({"box", "svg", "alpha"});
    return {.where = entry.where(),
            .name = name,
            .box = readRect(entry["box"], kShapeLow, kShapeHigh),
            .svg = entry["svg"].text(),
            .alpha = inRange(entry.where(), "alpha", entry["alpha"].integer(255), 0, 255)};
}

// Only the long form will do, with exactly six digits: `shaded` in Figures.cpp cuts the channels
// out at positions 1, 3 and 5.
bool isColour(std::string_view text) {
    return text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
               // `isxdigit` is undefined for negative values, which a plain char can have for text
               // beyond ASCII.
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

const std::string& readColour(const Yaml& colour) {
    if (!isColour(colour.text())) refuse(colour.where(), "'{}' is not a colour \"#rrggbb\"", colour.text());
    return colour.text();
}

// The smooth curve starts and ends at rest and is steepest in the middle: 0.25 becomes 0.15625,
// 0.5 stays 0.5, and 0.75 becomes 0.84375.
double eased(double t, bool smooth) {
    return smooth ? t * t * (3 - 2 * t) : t;
}

}  // namespace

// The index returned is the bone's number, by which angles, alphas, looks and turns are keyed.
// Reordering the bones after any of those are read would attach them to other bones.
std::optional<int> Rig::find(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return std::nullopt;
}

void PuppetSources::add(const Yaml& document) {
    if (!document.isMap()) refuse(document.where(), "a figure document is a map");
    // Kinds share keys, so the tests exclude each other: a pose set also names its rig, and a
    // figure also names its pose set. Without the second half of this test, pose sets would be
    // filed as rigs.
    if (document["rig"] && !document["poses"]) {
        rigDocuments_.push_back(document);
    } else if (document["shapes"]) {
        shapeDocuments_.push_back(document);
    } else if (document["poses"] && !document["figure"]) {
        poseDocuments_.push_back(document);
    } else if (document["figure"]) {
        figures_.push_back(document);
    } else if (document["looks"]) {
        lookDocuments_.push_back(document);
    } else {
        refuse(document.where(), "a figure document starts with rig, shapes, poses, figure or looks");
    }
}

// Rigs come before pose sets, and pose sets must be complete before puppets list their animations.
// Each call of `takeAnimations` in the loop either removes at least the entry it was given or
// refuses, so the loop ends.
std::vector<Puppet> PuppetSources::resolve() {
    readRigs();
    readShapes();
    std::map<std::string, const Yaml*> bases = readPoseSets();
    while (!bases.empty()) takeAnimations(bases, bases.begin()->first, 0);
    return readPuppets();
}

void PuppetSources::readRigs() {
    for (const Yaml& document : rigDocuments_) {
        Rig rig = readRig(document);
        // Copied because `emplace` may consume the rig even when the name is already there, and
        // the message still needs the name.
        const std::string name = rig.name;
        if (const auto [earlier, added] = rigs_.emplace(name, std::move(rig)); !added)
            refuse(document.where(), "the rig '{}' is defined at {} already", name,
                   earlier->second.where.text());
    }
}

void PuppetSources::readShapes() {
    for (const Yaml& document : shapeDocuments_) {
        document.allowKeys({"shapes"});
        for (const auto& [name, entry] : document["shapes"].entries()) {
            if (const auto [earlier, added] = shapes_.emplace(name, readShape(name, entry)); !added)
                refuse(entry.where(), "the shape '{}' is defined at {} already", name,
                       earlier->second.where.text());
        }
    }
}

// Stores each pose set with its own animations only, and returns the documents that have a `from`,
// by pose set name, for `takeAnimations` to complete. The pointers lead into `poseDocuments_`, so
// no document may be added until that is done.
std::map<std::string, const Yaml*> PuppetSources::readPoseSets() {
    std::map<std::string, const Yaml*> bases;
    for (const Yaml& document : poseDocuments_) {
        document.allowKeys({"poses", "rig", "from", "take", "animations"});
        const auto rig = rigs_.find(document["rig"].text());
        if (rig == rigs_.end())
            refuse(document["rig"].where(), "there is no rig '{}'", document["rig"].text());
        PoseSet poses{.where = document.where(),
                      .name = document["poses"].text(),
                      .rig = &rig->second,
                      .animations = {}};
        for (const auto& [number, entry] : document["animations"].entries()) {
            PoseAnimation animation = readAnimation(*poses.rig, number, entry);
            const int key = animation.number;
            if (!poses.animations.emplace(key, std::move(animation)).second)
                refuse(entry.where(), "animation {} is given twice", key);
        }
        const std::string name = poses.name;
        if (const auto [earlier, added] = poseSets_.emplace(name, std::move(poses)); !added)
            refuse(document.where(), "the pose set '{}' is defined at {} already", name,
                   earlier->second.where.text());
        if (document["from"]) {
            bases.emplace(name, &document);
        } else if (document["take"]) {
            refuse(document["take"].where(), "take names animations of the pose set given by from");
        }
    }
    return bases;
}

// Completes one pose set from its base, completing the base first. A name that is absent from
// `bases` has nothing left to take, either because it is finished or because it has no `from`, and
// that ends the recursion.
void PuppetSources::takeAnimations(std::map<std::string, const Yaml*>& bases, const std::string& name,
                                   int depth) {
    const auto based = bases.find(name);
    if (based == bases.end()) return;
    const Yaml& document = *based->second;
    const Yaml from = document["from"];
    // In a circle no entry is ever erased, so the recursion reaches this depth and stops. The same
    // test limits a straight chain to eight sets that are still waiting for their animations.
    if (depth >= kLikeDepth) refuse(from.where(), "pose sets take from each other in a circle");
    const auto base = poseSets_.find(from.text());
    if (base == poseSets_.end()) refuse(from.where(), "there is no pose set '{}'", from.text());
    PoseSet& poses = poseSets_.at(name);
    // Animations refer to bones by index, which means nothing in another rig.
    if (base->second.rig != poses.rig)
        refuse(from.where(), "the pose set '{}' moves the rig '{}', not '{}'", from.text(),
               base->second.rig->name, poses.rig->name);
    // Must precede any look at the base's animations: `take` may name one that the base itself
    // takes from another set.
    takeAnimations(bases, from.text(), depth + 1);
    std::vector<int> numbers;
    if (document["take"]) {
        for (const Yaml& number : document["take"].items()) {
            if (!base->second.animations.contains(number.integer()))
                refuse(number.where(), "the pose set '{}' has no animation {}", from.text(),
                       number.integer());
            numbers.push_back(number.integer());
        }
    } else {
        for (const auto& [number, animation] : base->second.animations) numbers.push_back(number);
    }
    // `emplace` leaves an existing entry alone, so a set's own animation wins over the base's. If
    // both have number 3, the set keeps its own.
    for (int number : numbers) poses.animations.emplace(number, base->second.animations.at(number));
    // Marks the set as finished. `name` may refer to the key inside this very entry, as it does
    // when `resolve` calls, so it must not be used after this.
    bases.erase(name);
}

std::vector<Puppet> PuppetSources::readPuppets() const {
    // Names are checked before any `like` is followed, since `withLikes` takes the first figure
    // with a matching name.
    std::set<std::string> names;
    for (const Yaml& figure : figures_)
        if (!names.insert(figure["figure"].text()).second)
            refuse(figure.where(), "the figure '{}' is defined twice", figure["figure"].text());
    std::vector<Puppet> puppets;
    for (const Yaml& figure : figures_) puppets.push_back(readPuppet(withLikes(figure, 0)));
    return puppets;
}

Yaml PuppetSources::withLikes(const Yaml& figure, int depth) const {
    const Yaml like = figure["like"];
    if (!like) return figure;
    // Up to eight steps of `like` are followed; a ninth is refused, which is also how a circle
    // ends.
    if (depth >= kLikeDepth) refuse(like.where(), "figures are like each other in a circle");
    const auto base = std::find_if(figures_.begin(), figures_.end(),
                                   [&](const Yaml& other) { return other["figure"].text() == like.text(); });
    if (base == figures_.end()) refuse(like.where(), "there is no figure '{}'", like.text());
    // What the base leaves open comes from the figures it is like in turn.
    return withLikes(*base, depth + 1).with(figure);
}

// Expects a figure already merged by `withLikes`, which is why `like` is among the allowed keys
// though nothing here reads it.
Puppet PuppetSources::readPuppet(const Yaml& figure) const {
    figure.allowKeys({"figure", "like", "class", "everywhere", "sprite", "scale", "poses", "animations",
                      "look", "turn", "palette"});
    Puppet puppet;
    puppet.where = figure.where();
    puppet.name = figure["figure"].text();
    puppet.objectClass =
        inRange(figure.where(), "the object class", figure["class"].integer(0), 0, kMaxClass);
    puppet.everywhere = figure["everywhere"].flag();
    if (figure["sprite"])
        puppet.spriteNumber = inRange(figure["sprite"].where(), "the sprite number",
                                      figure["sprite"].integer(), 0, kMaxSpriteNumber);
    puppet.scale = figure["scale"].number(1);
    // Zero is excluded because the scale multiplies every size and distance of the figure, and its
    // pictures would have no width or height.
    if (puppet.scale <= 0 || puppet.scale > kMaxScale)
        refuse(figure["scale"].where(), "the scale {} lies outside 0..{}", puppet.scale, kMaxScale);

    const auto poses = poseSets_.find(figure["poses"].text());
    if (poses == poseSets_.end())
        refuse(figure["poses"].where(), "there is no pose set '{}'", figure["poses"].text());
    puppet.poses = &poses->second;
    if (figure["animations"]) {
        for (const Yaml& number : figure["animations"].items()) {
            if (!puppet.poses->animations.contains(number.integer()))
                refuse(number.where(), "the pose set '{}' has no animation {}", poses->first,
                       number.integer());
            puppet.animations.push_back(number.integer());
        }
    } else {
        for (const auto& [number, animation] : puppet.poses->animations) puppet.animations.push_back(number);
    }

    const Rig& rig = *puppet.poses->rig;
    // A bone needs no shape. One without is not drawn, but its joint still carries the bones that
    // hang from it.
    for (const auto& [boneName, shapeName] : figure["look"].entries()) {
        const std::optional<int> bone = rig.find(boneName);
        if (!bone) refuse(shapeName.where(), "the rig '{}' has no bone '{}'", rig.name, boneName);
        const auto shape = shapes_.find(shapeName.text());
        if (shape == shapes_.end()) refuse(shapeName.where(), "there is no shape '{}'", shapeName.text());
        puppet.look[*bone] = &shape->second;
    }
    if (puppet.look.empty()) refuse(figure.where(), "the figure '{}' has no look", puppet.name);
    // A turn is a fixed angle that `FrameJoints` adds to the bone in every frame of every
    // animation, and through the bone to all that hangs from it.
    for (const auto& [boneName, angle] : figure["turn"].entries()) {
        const std::optional<int> bone = rig.find(boneName);
        if (!bone) refuse(angle.where(), "the rig '{}' has no bone '{}'", rig.name, boneName);
        if (std::abs(angle.number()) > kMaxAngle)
            refuse(angle.where(), "the angle {} lies outside ±{}", angle.number(), kMaxAngle);
        puppet.turns[*bone] = angle.number();
    }
    for (const auto& [name, colour] : figure["palette"].entries()) puppet.palette[name] = readColour(colour);
    return puppet;
}

std::vector<LookRow> PuppetSources::lookRows(const std::vector<Puppet>& puppets) const {
    std::map<int, LookRow> rows;
    for (const Yaml& document : lookDocuments_) {
        document.allowKeys({"looks"});
        for (const auto& [numberKey, entry] : document["looks"].entries()) {
            entry.allowKeys({"name", "bones", "figures", "columns"});
            LookRow row{.where = entry.where(),
                        .number = readNumber(entry.where(), numberKey, "a look row", 0, kMaxLookRow),
                        .name = entry["name"].text(""),
                        .bones = {},
                        .figures = {},
                        .columns = {}};
            for (const Yaml& column : entry["columns"].items()) {
                LookColumn look{.where = column.where(), .palette = {}, .same = {}};
                if (column["same"]) {
                    column.allowKeys({"same"});
                    // `columns` does not hold this column yet, so a copy can name only an earlier
                    // one. For the first column the range is 0..-1, which nothing meets, so column
                    // 0 is never a copy. `drawLookRow` relies on both: it lays out the row by
                    // column 0 and looks up the image of a copied column while still adding
                    // images.
                    look.same = inRange(column.where(), "the column", column["same"].integer(), 0,
                                        static_cast<int>(row.columns.size()) - 1);
                }
                for (const auto& [name, colour] : column.entries())
                    if (name != "same") look.palette[name] = readColour(colour);
                row.columns.push_back(std::move(look));
            }
            if (row.columns.empty()) refuse(row.where, "look row {} has no columns", row.number);
            for (const auto& [figure, column] : entry["figures"].entries()) {
                const auto puppet = std::find_if(puppets.begin(), puppets.end(),
                                                 [&](const Puppet& p) { return p.name == figure; });
                if (puppet == puppets.end()) refuse(column.where(), "there is no figure '{}'", figure);
                const int own = inRange(column.where(), "the column", column.integer(), 0,
                                        static_cast<int>(row.columns.size()) - 1);
                if (row.columns[own].same) refuse(column.where(), "column {} is only a copy", own);
                row.figures[figure] = own;
                // Figures in one row may have different rigs, so the row's bones must exist in the
                // rig of each of them.
                for (const Yaml& bone : entry["bones"].items())
                    if (!puppet->poses->rig->find(bone.text()))
                        refuse(bone.where(), "the rig '{}' has no bone '{}'", puppet->poses->rig->name,
                               bone.text());
            }
            for (const Yaml& bone : entry["bones"].items()) row.bones.push_back(bone.text());
            const int number = row.number;
            if (const auto [earlier, added] = rows.emplace(number, std::move(row)); !added)
                refuse(entry.where(), "look row {} is given at {} already", number,
                       earlier->second.where.text());
        }
    }
    // A row's number must equal its index, because `compileFigures` uses it as one. The map yields
    // rising numbers, so a gap shows at the next row: with rows 0, 1 and 3, row 3 meets a size of
    // 2 and row 2 is reported as missing.
    std::vector<LookRow> dense;
    for (auto& [number, row] : rows) {
        if (number != static_cast<int>(dense.size()))
            refuse(row.where, "look row {} is missing", dense.size());
        dense.push_back(std::move(row));
    }
    return dense;
}

namespace {

/// A key pose that moves the body, with the angle of every bone.
struct PoseKey {
    // Points into the animation's own keys, so the animation must outlive this.
    const KeyPose* key = nullptr;
    std::vector<double> angles{};
};

/// The key poses that move the body, a bone that a key leaves unnamed keeping its angle of the key before.
std::vector<PoseKey> poseKeys(size_t boneCount, const PoseAnimation& animation) {
    std::vector<PoseKey> keys;
    std::vector<double> current(boneCount, 0);
    for (const KeyPose& key : animation.keys) {
        if (!key.pose) continue;
        // `current` carries over from key to key: if one key sets an arm to 30 and the next names
        // only a leg, the arm is still at 30 in the second. Offsets are not carried; a pose
        // without one has no offset.
        for (const auto& [bone, angle] : key.angles) current[bone] = angle;
        keys.push_back({.key = &key, .angles = current});
    }
    return keys;
}

/// Each bone's opacity before the first key: a hidden bone is left out until a key shows it.
std::vector<int> startingAlphas(const Rig& rig) {
    std::vector<int> alphas(rig.bones.size(), kOpaque);
    for (size_t bone = 0; bone < rig.bones.size(); ++bone)
        if (rig.bones[bone].hidden) alphas[bone] = 0;
    return alphas;
}

/// The two key poses about a frame, and how far the frame has come from the first towards the second.
struct Between {
    const PoseKey* from = nullptr;
    const PoseKey* to = nullptr;
    double fraction = 0;

    // Angles are mixed as numbers, not the short way round: halfway from 350 to 10 lies 180, not
    // 0. To pass through zero, a key has to say 370.
    double mix(double a, double b) const { return a + (b - a) * fraction; }
};

/// The keys on either side of `frame`, the next wrapping round to the first when the animation loops.
Between keysAbout(const std::vector<PoseKey>& keys, const PoseAnimation& animation, int frame) {
    size_t from = 0;
    while (from + 1 < keys.size() && keys[from + 1].key->frame <= frame) ++from;
    size_t to = from + 1;
    int toFrame = 0;
    if (to < keys.size()) {
        toFrame = keys[to].key->frame;
    } else if (animation.loop) {
        to = 0;
        // The first key is met again one whole run later. With keys at 0 and 6 in a loop of 10
        // frames, frame 8 lies between 6 and 10, so it is halfway back to the first pose.
        toFrame = keys[0].key->frame + animation.frames;
    } else {
        // Past the last key of an animation that does not loop, both sides are that key, and its
        // pose is held to the end.
        to = from;
        toFrame = keys[from].key->frame;
    }
    const int fromFrame = keys[from].key->frame;
    // Both frames are equal when the last pose is held, and the division would then be by zero.
    const double fraction = toFrame > fromFrame
                                ? eased(double(frame - fromFrame) / (toFrame - fromFrame), animation.smooth)
                                : 0.0;
    return {.from = &keys[from], .to = &keys[to], .fraction = fraction};
}

/// `origin` and then `offset` turned clockwise by whole degrees.
Point turnedFrom(Point origin, Point offset, int degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    // With y growing downwards, this is clockwise: the offset (10, 0) turned by 90 degrees becomes
    // (0, 10), from the right to below.
    return {origin.x + offset.x * std::cos(radians) - offset.y * std::sin(radians),
            origin.y + offset.x * std::sin(radians) + offset.y * std::cos(radians)};
}

/// Where a joint lies in one frame, relative to the feet, and the angle of its bone.
struct Joint {
    Point at{};
    // The sum of the bone's own angle and those of all its ancestors, so it may pass 360.
    int angle = 0;
};

/// The joints of one frame, each placed once when first asked for, parent first. Angles are whole degrees,
/// as the frame formats keep them.
class FrameJoints {
public:
    // Made anew for each frame. It keeps references to the puppet and the `Between`, so both must
    // outlive it.
    FrameJoints(const Puppet& puppet, const Between& between)
        : puppet_(puppet),
          between_(between),
          lift_{between.mix(between.from->key->offset.x, between.to->key->offset.x),
                between.mix(between.from->key->offset.y, between.to->key->offset.y)},
          placed_(puppet.poses->rig->bones.size()) {}

    // `of` and `place` call each other up the chain of parents until they reach a placed joint or
    // a bone without a parent. They end because `readRig` refuses circles.
    Joint of(int bone) {
        if (!placed_[bone]) placed_[bone] = place(bone);
        return *placed_[bone];
    }

private:
    Joint place(int bone) {
        const Bone& b = puppet_.poses->rig->bones[bone];
        const auto turn = puppet_.turns.find(bone);
        const double held = turn == puppet_.turns.end() ? 0 : turn->second;
        // The turn is added before rounding, so a bone's angle is rounded once: 10.4 with a turn
        // of 0.3 makes 11, where rounding each alone would make 10.
        const int own = static_cast<int>(
            std::lround(between_.mix(between_.from->angles[bone], between_.to->angles[bone]) + held));
        const double scale = puppet_.scale;
        if (b.parent < 0) {
            // The key's offset is applied only to bones without a parent, and the rest follow
            // through theirs. A ground bone stays where it is while the body moves, and so does
            // all that hangs from it. The flag has no effect here on a bone that has a parent.
            const Point lift = b.ground ? Point{} : lift_;
            return {{(b.joint.x + lift.x) * scale, (b.joint.y + lift.y) * scale}, own};
        }
        const Joint parent = of(b.parent);
        // A joint is swung by its parent's angle, not by its own, which turns only what lies
        // beyond it. Under a parent at 30 degrees, a bone of 15 has its joint turned by 30 and its
        // shape by 45.
        return {turnedFrom(parent.at, {b.joint.x * scale, b.joint.y * scale}, parent.angle),
                parent.angle + own};
    }

    const Puppet& puppet_;
    const Between& between_;
    Point lift_;
    std::vector<std::optional<Joint>> placed_;
};

/// The shape of a bone placed about its joint: its box's centre turned with the bone.
PlacedShape placeShape(const Puppet& puppet, int bone, const Shape& shape, Joint joint, int alpha) {
    const Rect& box = shape.box;
    // Halved as a double so that odd sizes keep their half pixel: a box from -5 with width 11 is
    // centred on 0.5. `drawPiece` pads the box equally on all sides, so this is the picture's
    // centre too.
    const Point centre{(box.x + box.width / 2.0) * puppet.scale, (box.y + box.height / 2.0) * puppet.scale};
    return {.bone = bone,
            .centre = turnedFrom(joint.at, centre, joint.angle),
            .rotation = joint.angle,
            .alpha = alpha};
}

}  // namespace

// Shapes come out in the order of the rig's bones, which `animate` keeps for the parts of a frame.
std::vector<std::vector<PlacedShape>> poseFrames(const Puppet& puppet, const PoseAnimation& animation) {
    const size_t boneCount = puppet.poses->rig->bones.size();
    const std::vector<PoseKey> keys = poseKeys(boneCount, animation);
    // Opacities are held from key to key, as a part shows or hides at once.
    std::vector<int> alphas = startingAlphas(*puppet.poses->rig);
    // Runs over all keys, those with only alphas included, and never goes back, so each key is
    // applied once and its alphas last until another key changes them. Frame 0 starts from the
    // rig's opacities, so a looping animation returns to those and not to the ones it ended with.
    auto nextAlphas = animation.keys.begin();

    std::vector<std::vector<PlacedShape>> frames;
    for (int frame = 0; frame < animation.frames; ++frame) {
        for (; nextAlphas != animation.keys.end() && nextAlphas->frame <= frame; ++nextAlphas)
            for (const auto& [bone, alpha] : nextAlphas->alphas) alphas[bone] = alpha;
        const Between between = keysAbout(keys, animation, frame);
        FrameJoints joints(puppet, between);
        std::vector<PlacedShape> shapes;
        for (size_t bone = 0; bone < boneCount; ++bone) {
            const auto look = puppet.look.find(static_cast<int>(bone));
            if (look == puppet.look.end() || alphas[bone] == 0) continue;
            const int number = static_cast<int>(bone);
            // Asking for a joint also places its ancestors, even those that are hidden or have no
            // shape, so leaving out a bone does not move the ones that hang from it.
            shapes.push_back(placeShape(puppet, number, *look->second, joints.of(number), alphas[bone]));
        }
        frames.push_back(std::move(shapes));
    }
    return frames;
}

}  // namespace packer
