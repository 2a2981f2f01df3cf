#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packer/core/Error.h"

namespace packer {

/// One event script: its words and the texts they show.
struct Script {
    std::vector<std::string> texts{};
    std::vector<int32_t> words{};
};

/// A map as its file holds it, but for the pictures and frames, which are known once the art is packed.
struct MapModel {
    Where where{};
    std::string name{};
    int number = 0;
    std::array<int8_t, 12> header{};
    std::array<int32_t, 5> masks{};
    std::vector<int> tileAttrs{};  ///< A pair of shorts a tile, its attribute second.
    /// Buildings, then the map's figures; as template numbers.
    std::array<std::vector<int>, 2> objectTables{};
    std::vector<int> images{};      ///< Loose pictures that the map needs besides those of its figures.
    std::vector<Script> scripts{};  ///< By script id; script 0 is the map's own.
    int width = 0;
    int height = 0;
    std::vector<int32_t> grid{};  ///< Row by row.
};

}  // namespace packer
