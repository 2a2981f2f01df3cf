// A foe of any character row, set down beside the hero, so that a test can watch it fight on any map.

#include <cstdint>
#include <sstream>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/CharacterColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/WorldRecords.h"

namespace {

/// A foe's row may name the figure that shows it; rows without one are shown by the map's own figures.
constexpr int kFigureColumn = 45;
constexpr int kFoeKind = 3;
constexpr int kBossKind = 4;
constexpr int kBossRank = 3;
/// A foe comes in facing left, toward a hero on its left.
constexpr int kFacingLeft = 3;
constexpr int kDefaultColumns = 4;
constexpr int kFullHealth = 100;

}  // namespace

bool Vekdisp::spawn(std::string_view arguments, std::string& error) {
    int row = -1;
    int columns = kDefaultColumns;
    int rows = 0;
    int percent = kFullHealth;
    std::istringstream in{std::string(arguments)};
    in >> row;
    const bool read = static_cast<bool>(in);
    if (in >> columns && in >> rows) in >> percent;
    std::string rest;
    in.clear();
    if (!read || (in >> rest) || row < 0 || row >= nChar.rows() || percent < 1 || percent > kFullHealth) {
        error =
            "spawn takes a character row, the cells from the hero and the share of health in per cent: "
            "spawn ROW [COLUMNS ROWS [PERCENT]]";
        return false;
    }
    if (state != STATE_GAME || !game || game->noWorld || !game->player) {
        error = "spawn needs a game in play";
        return false;
    }
    const int figure = nChar.get(row, kFigureColumn);
    const int kind = templateKind(figure);
    if (figure <= 0 || kind < CLASS_FIRST_ENEMY || kind > CLASS_LAST_ENEMY) {
        error = "character row " + std::to_string(row) + " names no foe's figure";
        return false;
    }
    const Point cell = game->player->cell() + Point{columns, rows};
    const auto& grid = game->layerGrid;
    const bool inside = cell.y >= 0 && cell.y < static_cast<int>(grid.size()) && cell.x >= 0 &&
                        cell.x < static_cast<int>(grid[static_cast<size_t>(cell.y)].size());
    if (!inside || (game->tileAttribute(cell.x, cell.y) & kTileBlocked) != 0) {
        error = "spawn: the cell is outside the walkable ground";
        return false;
    }
    XObj& foe = game->addNpc(figure, cell, 0);
    foe.setData(cell.x, cell.y, figure, 0, true);
    if (!foe.nObjData) {
        error = "spawn: the figure is not a fighter";
        return false;
    }
    const bool boss = nChar.get(row, CHAR_COL_TRAITS) / 10 % 10 == kBossRank;
    foe.nByteData[bd_kind] = static_cast<int8_t>(boss ? kBossKind : kFoeKind);
    foe.setLevel(0, row);
    foe.nIntData[id_hp] = static_cast<int>(int64_t{foe.maxHp()} * percent / kFullHealth);
    foe.setAction(kFacingLeft, kFacingLeft, ACT_STAND);
    // Seen at once, so that it fights even while nothing else on the map moves.
    game->rebuildDrawList();
    game->dirtyFlags |= kDirtyRedraw;
    return true;
}
