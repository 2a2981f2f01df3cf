#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packer/core/Files.h"
#include "packer/core/Symbols.h"
#include "packer/model/Frames.h"
#include "packer/model/Map.h"

namespace packer {

struct Options {
    std::string content{};
    std::string output{};
    std::string cache{};
    std::string code{};  ///< The game's sources, whose string literals the font must cover.
    std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    bool reportModules = false;  ///< Prints the module table's count and who uses how many.
};

/// The game reads data sets 0 to 11.
constexpr int kDataSetCount = 12;

struct UiSet {
    std::map<int, Frame> frames;
    std::vector<int> looseImages;
};

/// One run of the compiler: what its steps read from, and what they hand on to the writers of the packs.
struct Build {
    explicit Build(Options chosen)
        : options(std::move(chosen)), cache(options.cache), output(options.output) {}

    /// The files with the extension below a folder of the content.
    std::vector<SourceFile> sources(std::string_view folder, std::string_view extension) const {
        return readSources(fmt::format("{}/{}", options.content, folder), extension);
    }

    /// Returns the template's number, which is also the value of "figure.NAME".
    int addTemplate(Template added) {
        const int number = static_cast<int>(templates.size());
        symbols.define(added.where, "figure." + added.name, number);
        symbols.define(added.where, "class." + added.name, added.objectClass);
        templates.push_back(std::move(added));
        return number;
    }

    Options options;
    Cache cache;
    OutputFolder output;
    Symbols symbols;
    Images images;

    std::vector<Template> templates;
    /// For each row of the hero's look, the image number (from `Images::addWhole`) of each column.
    std::vector<std::vector<int>> substitutions;
    std::map<int, UiSet> uiSets;
    std::vector<std::string> textTable;
    /// The twelve data sets, each as the bytes it takes in its pack.
    std::vector<std::string> dataSets = std::vector<std::string>(kDataSetCount);
    /// The words of the script that the game runs as script 0 of every map.
    std::vector<int32_t> systemScript;
    /// By map number; a number that no map takes is empty.
    std::vector<std::optional<MapModel>> maps;
    /// The map whose object tables serve the whole game.
    MapModel objectMap;
    /// How many modules the packs wrote, and by which sources and maps, once they are written.
    int moduleCount = 0;
    std::string moduleReport;
};

}  // namespace packer
