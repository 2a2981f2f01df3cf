#pragma once

#include <initializer_list>
#include <string_view>

#include "engine_appl/resources/MapData.h"
#include "engine_appl/world/WorldRecords.h"

namespace map_fixture {

constexpr int kTile = 16;

enum Tile : int { kNoTile, kOpen, kWall, kCorner };

/// Blocks the top-left quarter, and slides a walker on: odd ways turn one further, even ways keep theirs.
constexpr int kCornerAttribute = (32 << 10) | (31 << 4) | 1;

/// A plain map of 16-pixel tiles drawn as text: '.' open, '#' wall, 'q' a tile with a blocked corner, ' ' no
/// tile. Each tile's first word is a decoy that says the opposite of its collision word.
inline MapData plainMap(std::initializer_list<std::string_view> rows) {
    MapData map;
    map.header = {0, 0, 8, 16, 24, 31, kTile, 0, kTile, 0, kTile, kTile};
    map.layerMasks = {0xFF, 0xFF, 0xFF, 0x7F, 1};
    map.tileAttrs = {kTileBlocked, 0, 0, kTileBlocked, 0, static_cast<int16_t>(kCornerAttribute)};
    for (const std::string_view text : rows) {
        Ints& cells = map.layerGrid.emplace_back();
        for (const char c : text) {
            cells.push_back(c == '.' ? kOpen : c == '#' ? kWall : c == 'q' ? kCorner : kNoTile);
        }
    }
    map.height = static_cast<int>(map.layerGrid.size());
    map.width = map.height > 0 ? static_cast<int>(map.layerGrid[0].size()) : 0;
    return map;
}

}  // namespace map_fixture
