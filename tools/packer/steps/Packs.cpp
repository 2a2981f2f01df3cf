/*
 * Turns the finished build into the binary packs: one for UI sets, one for frames, one for data
 * sets, an index over them all and one file a map. Control runs through `writePacks`, which packs
 * the images, settles the rounding of turns over all frames and then adds the frames of UI sets
 * and templates to one shared table. A frame's place in that table is the number by which sets,
 * templates and maps name it. Each pack builder records its byte offsets in the shared `Index`, so
 * the index pack is built after them. Map files come last, when frames and index are only read.
 */
#include <cmath>
#include <map>
#include <set>
#include <span>

#include "packer/core/ByteWriter.h"
#include "packer/model/Modules.h"
#include "packer/steps/Steps.h"
#include "packer/tables/Table.h"

namespace packer {

namespace {

// The numbers of the index, as the game reads them.
constexpr int kOffsetTables = 7;
constexpr int kDataSetTable = 1;
constexpr int kFileTable = 2;
constexpr int kImageTable = 3;
constexpr int kUiSetTable = 4;
constexpr int kMapTable = 5;
/// The map table's entry for a number: a map, or none.
constexpr int kMapPresent = 0;
constexpr int kNoMap = -1;
constexpr int kFrameTable = 6;
constexpr int kTableCountShift = 24;

// Added to signed offsets so that -512..511 becomes 0..1023, which fits ten bits without a sign.
constexpr int kOffsetBias = 512;
constexpr int kSourceBias = 1024;
constexpr int kSourceRange = 2048;
constexpr int kMarkerTag = 0xFF;

// Stands in a key word's defence field where a frame has no such box, while `kNoAttackBoxes` does
// so in the attack field.
constexpr int kNoDefenceBox = 255;
constexpr int kNoAttackBoxes = 2047;
constexpr int kBoxByteBias = 128;
// The largest count that fits the five bits above bit 26 of a first corner word.
constexpr int kMaxAttackBoxes = 31;
constexpr int kFrameSpeed = 1;
constexpr int kObjectMapNumber = 119;

/// The frames and modules of the game, shared by the UI sets and the templates.
class FrameTable {
public:
    // Keeps a reference, so the images must outlive the table.
    explicit FrameTable(const Images& images) : images_(images) {}

    /// Notes the turns of the frames' parts, which must all be noted before the first frame is added.
    void note(const Frame& frame) {
        for (const Part& part : frame.parts)
            if (part.picture != Part::kGap) turns_.note(moduleOf(part), part.drift);
    }
    void settleTurns() { turns_.settle(); }

    /// Adds the frame for `source`, which the module report names.
    int add(const Frame& frame, const std::string& source, std::vector<int32_t> extra = {}) {
        std::vector<int32_t> words;
        for (const Part& part : frame.parts) {
            const int x =
                inRange(frame.where, "a part's x", std::lround(part.x), -kOffsetBias, kOffsetBias - 1);
            const int y =
                inRange(frame.where, "a part's y", std::lround(part.y), -kOffsetBias, kOffsetBias - 1);
            // For example, x = -3 and y = 20 give 509 << 10 | 532 = 521748.
            const int position = (x + kOffsetBias) << 10 | (y + kOffsetBias);
            if (part.picture == Part::kGap) {
                // A gap keeps its position under the tag in the top byte, and its -1 in place of a
                // module number lets `modulesOf` skip it.
                words.push_back(kMarkerTag << 24 | position);
                words.push_back(-1);
                continue;
            }
            words.push_back(position);
            // The module must be built just as in `note`, so that the rounding settled there is
            // looked up for the same module and drift.
            words.push_back(modules_.number(frame.where, source, turns_.rounded(moduleOf(part), part.drift)));
        }
        words.insert(words.end(), extra.begin(), extra.end());
        frames_.push_back(std::move(words));
        return static_cast<int>(frames_.size()) - 1;
    }

    const std::vector<std::vector<int32_t>>& frames() const { return frames_; }
    const std::vector<Module>& modules() const { return modules_.modules(); }
    const ModuleTable& moduleTable() const { return modules_; }

    /// Adds the images that the modules of a frame show, but not the marker.
    void addImages(int frame, std::set<int>& images) const {
        for (int module : modulesOf(frame)) {
            if (modules()[module].image != Images::kMarker) images.insert(modules()[module].image);
        }
    }

    /// Counts the modules of the frames as drawn by `user`.
    void noteUse(const std::string& user, std::span<const int> frames) {
        for (int frame : frames)
            for (int module : modulesOf(frame)) modules_.noteUse(user, module);
    }

private:
    // An anchor has no picture to look up, so it gets the marker image with an empty rectangle.
    // Scales become whole hundredths: 1.25 is kept as 125.
    Module moduleOf(const Part& part) const {
        const Region region =
            part.picture == Part::kAnchor ? Region{Images::kMarker, {}} : images_.region(part.picture);
        return {.image = region.image,
                .x = region.rect.x,
                .y = region.rect.y,
                .width = region.rect.width,
                .height = region.rect.height,
                .rotation = part.rotation,
                .alpha = part.alpha,
                .scaleX = static_cast<int>(std::lround(part.scaleX * 100)),
                .scaleY = static_cast<int>(std::lround(part.scaleY * 100))};
    }

    std::vector<int> modulesOf(int frame) const {
        std::vector<int> numbers;
        const std::vector<int32_t>& words = frames_[frame];
        // Steps over the pairs and reads the second word of each. The bound also leaves out a
        // template frame's single key word: two parts and a key make five words, and the loop ends
        // at w = 4.
        for (size_t w = 0; w + 1 < words.size(); w += 2)
            if (words[w + 1] >= 0) numbers.push_back(words[w + 1]);
        return numbers;
    }

    const Images& images_;
    TurnRounding turns_;
    ModuleTable modules_;
    std::vector<std::vector<int32_t>> frames_;
};

/// The area words of the figures' boxes, which the frames' key words index. Word 0 stands for none.
class AreaTable {
public:
    // Appends the frame's boxes to the area words and returns one word that points to them: the
    // defence index from bit 0, the index of the first attack word from bit 14 and the duration in
    // the top four bits. Defence 1, attack 2 and duration 3 give 1 | 32768 | 805306368 =
    // 805339137.
    int32_t keyWord(const Frame& frame) {
        int defence = kNoDefenceBox;
        if (frame.defenceBox) {
            const Rect& box = *frame.defenceBox;
            uint32_t word = 0;
            // Packs left, top, right and bottom into a byte each, left in the highest. A box at
            // -10, -40 that is 20 wide and 40 high has the edges -10, -40, 10, 0, stored as 118,
            // 88, 138, 128.
            for (int edge : {box.x, box.y, box.x + box.width, box.y + box.height}) {
                word = word << 8 | static_cast<uint8_t>(inRange(frame.where, "a box edge", edge, -128, 127) +
                                                        kBoxByteBias);
            }
            defence = add(static_cast<int32_t>(word));
        }
        int attack = kNoAttackBoxes;
        if (!frame.attackBoxes.empty()) {
            const int count = inRange(frame.where, "the number of attack boxes",
                                      static_cast<long long>(frame.attackBoxes.size()), 1, kMaxAttackBoxes);
            // Taken before the boxes are added, so it is the index of the first one's first word.
            // The rest follow without a gap, two words a box.
            attack = static_cast<int>(words_.size());
            for (const Rect& box : frame.attackBoxes) {
                // The first word of the run alone carries the number of boxes, in bits 27 to 31. A
                // corner fills no bit above 25, so the two don't mix.
                add(corner(frame.where, box.x, box.y) |
                    (&box == &frame.attackBoxes.front() ? count << 27 : 0));
                add(corner(frame.where, box.x + box.width, box.y + box.height));
            }
        }
        const int duration = inRange(frame.where, "a frame time", frame.duration, 0, 15);
        return defence | attack << 14 | duration << 28;
    }

    const std::vector<int32_t>& words() const { return words_; }

private:
    // Puts x in bits 16 to 25 and y in bits 0 to 9, both biased to be non-negative.
    static int32_t corner(const Where& where, int x, int y) {
        return (inRange(where, "a box corner", x, -kOffsetBias, kOffsetBias - 1) + kOffsetBias) << 16 |
               (inRange(where, "a box corner", y, -kOffsetBias, kOffsetBias - 1) + kOffsetBias);
    }
    int add(int32_t word) {
        words_.push_back(word);
        return static_cast<int>(words_.size()) - 1;
    }

    std::vector<int32_t> words_{0};
};

// What the pack builders gather for the index. `templateWords` and `templateActions` run in
// parallel, one element a template, and the latter holds frame numbers by template, then
// animation.
struct Index {
    std::vector<std::vector<int32_t>> tables = std::vector<std::vector<int32_t>>(kOffsetTables);
    std::vector<int32_t> templateWords;
    std::vector<std::vector<std::vector<int>>> templateActions;
};

// The check for a negative number must come first, since the cast would turn it into a huge index.
bool hasTemplate(const Index& index, int figure) {
    return figure >= 0 && static_cast<size_t>(figure) < index.templateActions.size();
}

std::string uiPack(const Build& build, FrameTable& frames, Index& index) {
    ByteWriter out({"resUI.bin"});
    // The map is sorted by number, so its last key gives the size: sets 0 and 2 make three
    // entries, of which entry 1 stays -1.
    const int setCount = build.uiSets.empty() ? 0 : build.uiSets.rbegin()->first + 1;
    index.tables[kUiSetTable].assign(setCount, -1);  // A set that nobody made cannot be loaded.
    for (const auto& [number, set] : build.uiSets) {
        // The offset is read before anything of the set is written, so it marks the set's first
        // byte.
        index.tables[kUiSetTable][number] = out.offset();
        std::vector<int> frameList;
        std::set<int> images(set.looseImages.begin(), set.looseImages.end());
        const int count = set.frames.empty() ? 0 : set.frames.rbegin()->first + 1;
        // Walks every number up to the highest instead of the map's own entries. A number left out
        // gets an empty frame, so that frame k stays at place k of the list.
        for (int k = 0; k < count; ++k) {
            const auto found = set.frames.find(k);
            frameList.push_back(frames.add(found == set.frames.end() ? Frame{} : found->second,
                                           fmt::format("UI set {}", number)));
            frames.addImages(frameList.back(), images);
        }
        const std::vector<int> imageList(images.begin(), images.end());
        out.shorts(imageList);
        out.shorts(frameList);
        out.shorts(frameList);
    }
    return out.bytes();
}

/// A source file as the content folder names it.
std::string contentFile(const Build& build, const Where& where) {
    // The slash belongs to the prefix, so a folder whose name merely begins like the content
    // folder is not cut. A file elsewhere keeps its whole path.
    const std::string folder = build.options.content + "/";
    return where.file.starts_with(folder) ? where.file.substr(folder.size()) : where.file;
}

// Adds the frames of each figure in order and keeps their numbers by animation. A figure's place
// in `build.templates` thus becomes the number by which maps name it.
void addTemplates(const Build& build, FrameTable& frames, AreaTable& areas, Index& index) {
    for (const Template& figure : build.templates) {
        index.templateWords.push_back(figure.objectClass << 4 | kFrameSpeed);
        std::vector<std::vector<int>>& actions = index.templateActions.emplace_back();
        const std::string source = contentFile(build, figure.where);
        for (const Animation& animation : figure.animations) {
            std::vector<int>& numbers = actions.emplace_back();
            // The key word goes in as the frame's extra word, after its parts.
            for (const Frame& frame : animation)
                numbers.push_back(frames.add(frame, source, {areas.keyWord(frame)}));
        }
        // `indexPack` writes this count as a single byte.
        inRange(figure.where, "the number of animations", static_cast<long long>(actions.size()), 0,
                INT8_MAX);
    }
    if (index.templateWords.empty()) {
        // A count of 0 would be read as 256.
        index.templateWords.push_back(0);
        index.templateActions.emplace_back();
    }
}

// Must run after the last frame is added, since a frame added later would have neither bytes nor
// an offset. Offsets are pushed in frame order, so entry n belongs to frame n.
std::string framePack(const FrameTable& frames, Index& index) {
    ByteWriter out({"resFrame.bin"});
    for (const std::vector<int32_t>& words : frames.frames()) {
        index.tables[kFrameTable].push_back(out.offset());
        out.ints(words);
    }
    return out.bytes();
}

std::string dataSetPack(const Build& build, Index& index) {
    std::string bytes;
    for (const std::string& set : build.dataSets) {
        // The length so far is where this set starts: sets of 10 and 6 bytes get the offsets 0 and
        // 10.
        index.tables[kDataSetTable].push_back(static_cast<int32_t>(bytes.size()));
        // A set that no step filled is an empty table, which the game can still read.
        bytes += set.empty() ? encodeTable(Table{}) : set;
    }
    return bytes;
}

// Needs the offset tables, area words, modules and templates complete, as it copies them out in a
// fixed order. A change to that order or to a width changes the format for the reader.
std::string indexPack(const Build& build, const FrameTable& frames, const AreaTable& areas,
                      const Index& index) {
    ByteWriter out({"res.bin"});
    out.s32(kOffsetTables << kTableCountShift);
    for (const std::vector<int32_t>& table : index.tables) out.ints(table);
    out.text("");
    out.texts(build.textTable);
    out.ints(build.systemScript);
    out.ints(areas.words());
    out.count(0);
    out.count(frames.modules().size());
    for (const Module& module : frames.modules()) {
        // The image number sits above two 11-bit fields, x and then y. Coordinates from 1024 up
        // wrap round: 5 is stored as 1029, 1500 as 2524 % 2048 = 476.
        out.s32(module.image << 22 | ((module.x + kSourceBias) % kSourceRange) << 11 |
                ((module.y + kSourceBias) % kSourceRange));
        out.s32(module.width << 12 | module.height);
        // The mask keeps a negative low half from setting the bits of the high half; the same
        // holds for the scales below, where -100 becomes 65436.
        out.s32(module.rotation << 16 | (module.alpha & 0xFFFF));
        out.s32(module.scaleX << 16 | (module.scaleY & 0xFFFF));
    }
    out.count(index.templateWords.size());
    for (size_t t = 0; t < index.templateWords.size(); ++t) {
        out.s32(index.templateWords[t]);
        out.byte(static_cast<int>(index.templateActions[t].size()));
        for (const std::vector<int>& action : index.templateActions[t]) out.shorts(action);
    }
    out.count(build.substitutions.size());
    for (const std::vector<int>& row : build.substitutions) out.shorts(row);
    return out.bytes();
}

/// The frames of the templates that a map names, and the images that they and the map need.
std::pair<std::vector<int>, std::vector<int>> mapPictures(const MapModel& map, const FrameTable& frames,
                                                          const Index& index) {
    // Sets drop the frames that several figures or animations share, and give both lists in rising
    // order.
    std::set<int> frameNumbers;
    std::set<int> images(map.images.begin(), map.images.end());
    for (const std::vector<int>& table : map.objectTables) {
        for (int figure : table) {
            // Checked before the number is used as an index below.
            if (!hasTemplate(index, figure)) refuse(map.where, "there is no figure {}", figure);
            for (const std::vector<int>& action : index.templateActions[figure]) {
                frameNumbers.insert(action.begin(), action.end());
            }
        }
    }
    for (int frame : frameNumbers) frames.addImages(frame, images);
    return {{frameNumbers.begin(), frameNumbers.end()}, {images.begin(), images.end()}};
}

void writeScript(ByteWriter& out, const Script& script) {
    out.texts(script.texts);
    out.ints(script.words);
}

// The first script stands near the front of the file, and the others follow later under a count of
// their own. A map without scripts gets an empty first one.
std::string mapFile(const MapModel& map, const FrameTable& frames, const Index& index) {
    ByteWriter out(map.where);
    const auto [frameNumbers, images] = mapPictures(map, frames, index);
    out.text(map.name);
    out.shorts(images);
    out.shorts(frameNumbers);
    writeScript(out, map.scripts.empty() ? Script{} : map.scripts.front());
    for (int8_t value : map.header) out.byte(value);
    for (int32_t mask : map.masks) out.s32(mask);
    // Counts pairs, although the loop writes each value by itself.
    out.count(map.tileAttrs.size() / 2);
    for (int attr : map.tileAttrs) out.s16(static_cast<int16_t>(attr));
    for (const std::vector<int>& table : map.objectTables) out.shorts(table);
    // The test for an empty list keeps the unsigned size from wrapping below 0.
    out.count(map.scripts.empty() ? 0 : map.scripts.size() - 1);
    for (size_t id = 1; id < map.scripts.size(); ++id) writeScript(out, map.scripts[id]);
    out.byte(map.width);
    out.byte(map.height);
    for (int32_t cell : map.grid) out.s32(cell);
    return out.bytes();
}

}  // namespace

void writePacks(Build& build) {
    // Comes before the notes, which already look up each picture's image and rectangle.
    build.images.pack(build.cache, build.output);
    FrameTable frames(build.images);
    for (const auto& [number, set] : build.uiSets)
        for (const auto& [k, frame] : set.frames) frames.note(frame);
    for (const Template& figure : build.templates)
        for (const Animation& animation : figure.animations)
            for (const Frame& frame : animation) frames.note(frame);
    frames.settleTurns();
    AreaTable areas;
    Index index;
    const std::string ui = uiPack(build, frames, index);
    addTemplates(build, frames, areas, index);
    const std::string frameBytes = framePack(frames, index);
    const std::string dataSets = dataSetPack(build, index);
    // The index has an entry for each image, all 0 here.
    index.tables[kImageTable].assign(Images::kCount, 0);
    index.tables[kMapTable].clear();
    for (const auto& map : build.maps) index.tables[kMapTable].push_back(map ? kMapPresent : kNoMap);
    index.tables[kFileTable].clear();
    build.output.write("resUI.bin", ui);
    build.output.write("resFrame.bin", frameBytes);
    build.output.write("resDataSets.bin", dataSets);
    build.output.write("resFiles.bin", "");
    build.output.write("res.bin", indexPack(build, frames, areas, index));
    for (const auto& map : build.maps) {
        if (!map) continue;
        // Uses are noted before the report is made, and outside the parallel loop because they
        // change the shared module table.
        frames.noteUse(fmt::format("map {} {}", map->number, map->name),
                       mapPictures(*map, frames, index).first);
    }
    build.moduleCount = static_cast<int>(frames.modules().size());
    build.moduleReport = frames.moduleTable().report();
    // The maps are written in parallel, so the work here may only read `frames` and `index`.
    parallelFor(build.maps.size(), [&](size_t number) {
        if (!build.maps[number]) return;
        build.output.write(fmt::format("resmap{}.bin", number), mapFile(*build.maps[number], frames, index));
    });
    build.output.write(fmt::format("resmap{}.bin", kObjectMapNumber),
                       mapFile(build.objectMap, frames, index));
}

}  // namespace packer
