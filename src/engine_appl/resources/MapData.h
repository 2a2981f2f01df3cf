#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine_appl/resources/TypedArrays.h"

/// The front of a map file: all that the object map keeps.
struct MapTables {
    Shorts imageIds;
    Shorts frameIds;
    std::array<int8_t, 12> header{};      ///< Projection, the cell fields' shifts, tile size.
    std::array<int32_t, 5> layerMasks{};  ///< The cell fields' masks.
    Shorts tileAttrs;
    std::array<Shorts, 2> objectTables;
};

/// A whole map file.
struct MapData : MapTables {
    std::string name;
    std::vector<Strings> scriptTexts;  ///< By script id.
    std::vector<Ints> scripts;         ///< By script id.
    std::vector<Ints> layerGrid;       ///< `height` rows of `width` cells.
    int width = 0;
    int height = 0;
};

/// The map whose object tables serve the whole game.
constexpr int kObjectMapId = 119;

std::string mapFileName(int mapId);

// Each answers nothing when the bytes are not a sound map.
std::optional<MapData> readMap(Ovin::InputStream& in);
std::optional<MapTables> readMapTables(Ovin::InputStream& in);
/// The number of scripts, script 0 included.
std::optional<int> readMapScriptCount(Ovin::InputStream& in);
