/*
 * Compiles the map files into MapModels on the Build and joins them to the scripts of the same
 * file stem. compileMaps works in passes: it loads the maps and defines their number symbols,
 * assembles the scripts, which may use those symbols, and only then builds the models. For each
 * model readMap fills the object tables first, then the tiles, then the grid, because a cell
 * stores positions in those tables. Names become numbers through build.symbols and
 * build.templates, so the figures must be registered before this step runs.
 */
#include <algorithm>
#include <array>
#include <map>

#include "packer/core/Characters.h"
#include "packer/core/Yaml.h"
#include "packer/maps/FigureRules.h"
#include "packer/maps/ScriptAssembler.h"
#include "packer/steps/Steps.h"

namespace packer {

namespace {

/// The map whose object tables the game keeps for the whole game.
constexpr int kObjectMapNumber = 119;
/// Object table 1 holds the map's actors; table 0 its scenery and effects.
constexpr size_t kFigureTable = 1;
constexpr int kPlainProjection = 0;

/// The five fields of a cell: collision tile, building, figure, event id and a spare one.
struct CellField {
    std::string_view key;
    int shift = 0;
    // Applies to the value before it is shifted, so it is also the largest number that the field
    // accepts.
    int32_t mask = 0;
};
// cellOf goes by position here: entry 0 is looked up among the tiles, entries 1 and 2 in object
// tables 0 and 1, and the rest are evaluated as expressions. Tile 3 with building 1 gives 3 | 1 <<
// 8, which is 259.
constexpr std::array<CellField, 5> kCellFields{{
    {"tile", 0, 0xFF},
    {"building", 8, 0xFF},
    {"figure", 16, 0xFF},
    {"event", 24, 0x7F},
    {"spare", 31, 0x1},
}};

constexpr int kBlockedShift = 0;
// Slides run from -31 to 32 and are stored as 0 to 63, six bits each, so no slide is stored as 31
// and not as 0.
constexpr int kSlideBias = 31;
constexpr int kSlideAShift = 4;
constexpr int kSlideBShift = 10;

int fit(const Yaml& value, std::string_view what, int number, int low, int high) {
    return inRange(value.where(), what, number, low, high);
}

// Returns indexes into build.templates in the order of the list; Build::addTemplate defines the
// figure symbols with these indexes.
std::vector<int> templates(const Build& build, const Yaml& list) {
    std::vector<int> numbers;
    for (const Yaml& item : list.items()) {
        numbers.push_back(build.symbols.evaluate(item.where(), item.text(), {.kind = "figure"}));
    }
    return numbers;
}

/// Tile attributes by name; tile numbers count from 1, since 0 is no tile at all.
std::map<std::string, int> readTiles(const Yaml& tiles, MapModel& map) {
    std::map<std::string, int> numbers;
    for (const auto& [name, keys] : tiles.entries()) {
        keys.allowKeys({"blocked", "slide"});
        const int blocked = fit(keys["blocked"], "blocked quarters", keys["blocked"].integer(0), 0, 15);
        const Yaml::Pair slide = keys["slide"].pair({0, 0});
        const int a = fit(keys["slide"], "a slide", static_cast<int>(slide.x), -kSlideBias, 63 - kSlideBias);
        const int b = fit(keys["slide"], "a slide", static_cast<int>(slide.y), -kSlideBias, 63 - kSlideBias);
        // Each tile has a pair of shorts, of which the game reads the second: tile t is entry 2t - 1.
        map.tileAttrs.push_back(0);
        // Blocked 5 with the slide 2, -1 gives 5 | 33 << 4 | 30 << 10, which is 31253.
        map.tileAttrs.push_back(blocked << kBlockedShift | (a + kSlideBias) << kSlideAShift |
                                (b + kSlideBias) << kSlideBShift);
        // Counted after both pushes: the third tile finds six entries and gets number 3, with its
        // attributes in entry 5.
        numbers.emplace(name, static_cast<int>(map.tileAttrs.size() / 2));
    }
    return numbers;
}

int32_t cellOf(const Build& build, const Yaml& keys, const std::map<std::string, int>& tiles,
               const MapModel& map) {
    keys.allowKeys({"tile", "building", "figure", "event", "spare"});
    int32_t cell = 0;
    for (size_t k = 0; k < kCellFields.size(); ++k) {
        const CellField& field = kCellFields[k];
        const Yaml value = keys[field.key];
        // A key left out keeps its bits at 0, which for tile, building and figure means none.
        if (!value) continue;
        int number = 0;
        if (k == 0) {
            const auto found = tiles.find(value.text());
            if (found == tiles.end()) refuse(value.where(), "unknown tile \"{}\"", value.text());
            number = found->second;
        } else if (k == 1 || k == 2) {
            // One-based into the map's object table.
            const int figure = build.symbols.evaluate(value.where(), value.text(), {.kind = "figure"});
            const std::vector<int>& table = map.objectTables[k - 1];
            const auto found = std::find(table.begin(), table.end(), figure);
            if (found == table.end())
                refuse(value.where(), "\"{}\" is not among the map's {}s", value.text(), field.key);
            // If the table lists a figure twice, the first position counts. A position above 255
            // is refused by the range check below.
            number = static_cast<int>(found - table.begin()) + 1;
        } else {
            number = build.symbols.evaluate(value.where(), value.text());
        }
        // A spare of 1 lands in bit 31, the sign bit, so the value is shifted as unsigned and
        // converted back.
        cell |= static_cast<int32_t>(static_cast<uint32_t>(fit(value, field.key, number, 0, field.mask))
                                     << field.shift);
    }
    return cell;
}

// Cells are appended row by row, so the cell in column c of row r ends up at r * width + c.
void readGrid(const Build& build, const Yaml& source, MapModel& map,
              const std::map<std::string, int>& tiles) {
    std::map<std::string, int32_t> legend;
    for (const auto& [symbol, keys] : source["legend"].entries()) {
        legend.emplace(symbol, cellOf(build, keys, tiles, map));
    }
    const Yaml grid = source["grid"];
    std::vector<std::string> rows;
    const std::string& text = grid.text();
    for (size_t at = 0; at < text.size();) {
        // The last line may lack its line break: end is then the size of the text, and the next
        // position lies past it, which ends the loop. Empty lines give no row.
        const size_t end = std::min(text.find('\n', at), text.size());
        if (end > at) rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    map.height = fit(grid, "the number of rows", static_cast<int>(rows.size()), 1, 255);
    for (size_t row = 0; row < rows.size(); ++row) {
        // The grid's own line: a block scalar starts on the line after the key.
        const Where where{grid.where().file, grid.where().line + 1 + static_cast<int>(row)};
        std::vector<int32_t> cells;
        for (const std::string& symbol : characters(rows[row])) {
            const auto found = legend.find(symbol);
            if (found == legend.end()) refuse(where, "\"{}\" is not in the legend", symbol);
            cells.push_back(found->second);
        }
        // The first row sets the width that the check below holds the other rows to.
        if (row == 0)
            map.width = inRange(where, "the number of columns", static_cast<long long>(cells.size()), 1, 255);
        if (static_cast<int>(cells.size()) != map.width) {
            refuse(where, "the row has {} cells, the first row {}", cells.size(), map.width);
        }
        map.grid.insert(map.grid.end(), cells.begin(), cells.end());
    }
}

MapModel readMap(const Build& build, const Yaml& source) {
    source.allowKeys({"map", "name", "tile", "tiles", "buildings", "figures", "images", "legend", "grid"});
    MapModel map;
    map.where = source.where();
    map.name = source["name"].text("");
    map.number = source["map"].integer();
    // Other maps must be numbered below the object map, from 0 to 118.
    if (map.number != kObjectMapNumber)
        fit(source["map"], "a map number", map.number, 0, kObjectMapNumber - 1);
    const Yaml::Pair tile = source["tile"].pair({64, 64});
    // The upper limit is that of the int8_t header entries that take the sizes.
    const int width = fit(source["tile"], "a tile's width", static_cast<int>(tile.x), 1, INT8_MAX);
    const int height = fit(source["tile"], "a tile's height", static_cast<int>(tile.y), 1, INT8_MAX);
    map.header[0] = kPlainProjection;
    for (size_t k = 0; k < kCellFields.size(); ++k) {
        map.header[1 + k] = static_cast<int8_t>(kCellFields[k].shift);
        map.masks[k] = kCellFields[k].mask;
    }
    // Plain grid: a column is a tile's width along x, a row a tile's height along y.
    map.header[6] = static_cast<int8_t>(width);
    map.header[8] = static_cast<int8_t>(height);
    map.header[10] = static_cast<int8_t>(width);
    map.header[11] = static_cast<int8_t>(height);
    map.objectTables[0] = templates(build, source["buildings"]);
    map.objectTables[1] = templates(build, source["figures"]);
    for (const Template& figure : build.templates) {
        // The position in the vector is the template's number, the same one that
        // Build::addTemplate returned.
        const int number = static_cast<int>(&figure - build.templates.data());
        if (figure.everywhere && std::find(map.objectTables[1].begin(), map.objectTables[1].end(), number) ==
                                     map.objectTables[1].end()) {
            // Appended behind the figures that the map names, so their positions stay as listed.
            map.objectTables[1].push_back(number);
        }
    }
    for (size_t table = 0; table < map.objectTables.size(); ++table) {
        for (const int figure : map.objectTables[table])
            checkFigureRules(build.templates.at(figure), table == kFigureTable);
    }
    for (const Yaml& image : source["images"].items()) {
        map.images.push_back(fit(image, "an image number", image.integer(), 0, Images::kCount - 1));
    }
    const std::map<std::string, int> tiles = readTiles(source["tiles"], map);
    // A map without a grid still has its tables, images and tile attributes read, but its legend
    // is left unread.
    if (source["grid"]) readGrid(build, source, map, tiles);
    return map;
}

}  // namespace

void compileMaps(Build& build) {
    std::vector<std::pair<SourceFile, Yaml>> sources;
    for (const SourceFile& file : build.sources("maps", ".yaml")) {
        for (const Yaml& document : Yaml::load(file)) {
            const Yaml number = document["map"];
            // Defined in a pass of its own, so that a script or a cell can use the number of a map
            // that is loaded later.
            build.symbols.define(document.where(), "map." + file.stem, number.integer());
            sources.emplace_back(file, document);
        }
    }
    struct ScriptFile {
        Where where;
        std::map<int, Script> scripts;
    };
    std::map<std::string, ScriptFile> scripts;
    for (const SourceFile& file : build.sources("scripts", ".script")) {
        // emplace leaves an existing entry alone and reports false, which is how a second file
        // with the same stem is noticed.
        if (!scripts.emplace(file.stem, ScriptFile{file.at(), assembleScripts(file, build.symbols)}).second) {
            refuse(file.at(), "another file holds the scripts of {}", file.stem);
        }
    }
    if (const auto system = scripts.find("system"); system != scripts.end()) {
        std::map<int, Script>& words = system->second.scripts;
        if (words.size() != 1 || !words.contains(0))
            refuse(system->second.where, "the system script is script 0 alone");
        build.systemScript = words[0].words;
        // Taken out so that the check for scripts without a map does not meet it.
        scripts.erase(system);
    }
    std::map<int, MapModel> maps;
    for (const auto& [file, source] : sources) {
        MapModel map = readMap(build, source);
        if (const auto found = scripts.find(file.stem); found != scripts.end()) {
            std::map<int, Script>& byId = found->second.scripts;
            // Scripts are indexed by id: ids 0 and 4 give five entries, of which 1 to 3 stay
            // empty.
            map.scripts.resize(byId.empty() ? 1 : byId.rbegin()->first + 1);
            for (auto& [id, script] : byId) map.scripts[id] = std::move(script);
            scripts.erase(found);
        }
        // A map without a script file still carries an empty script 0.
        if (map.scripts.empty()) map.scripts.resize(1);
        if (map.number == kObjectMapNumber) {
            build.objectMap = std::move(map);
        } else if (!maps.emplace(map.number, map).second) {
            // emplace was given a copy, so map.where is still intact for the message.
            refuse(map.where, "map {} is given twice", map.number);
        }
    }
    // The loop above erased the scripts that found their map, so those left match no map file.
    if (!scripts.empty()) refuse(scripts.begin()->second.where, "there is no map {}", scripts.begin()->first);
    // Numbers may be left free: the game skips a number without a map.
    if (!maps.empty()) build.maps.resize(static_cast<size_t>(maps.rbegin()->first) + 1);
    // Maps 0 and 3 alone give four entries, of which 1 and 2 stay without a value.
    for (auto& [number, map] : maps) build.maps[static_cast<size_t>(number)] = std::move(map);
    if (build.objectMap.width == 0) build.objectMap.scripts.resize(1);
}

}  // namespace packer
