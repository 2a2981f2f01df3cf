/*
 * Takes over a loaded map and converts between its cells and its pixels by linear steps read from
 * the map header. setMap comes first: it fills the header, masks, grid and view size that the
 * conversions read, then derives the tile size. Cell fields are packed into 32-bit words, found by
 * a shift in the header and a mask in layerMasks. gridToPos and posToGrid are two directions of
 * one mapping; setCenter uses the first to scroll the view, and getNewPos uses the same steps to
 * turn a direction into a pixel move.
 */
#include <algorithm>
#include <cmath>

#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

// Bytes of `Games::mapHeader`.
enum HeaderByte : int {
    kProjection = 0,
    kFirstShift = 1,  ///< Of cell field 0; the other four follow.
    kStepXByColumn = 6,
    kStepYByColumn = 7,  ///< Taken away: the columns climb.
    kStepYByRow = 8,
    kStepXByRow = 9,
    kTileWidth = 10,
    kTileHeight = 11,
};

enum Projection : int { kDiamondWide = 2, kDiamondMid = 3, kDiamondTall = 4, kShiftedGrid = 5 };
constexpr int kCellFields = 5;
constexpr int kWordBits = 32;

/// A projection's square tile, scaled from the tile width of its header.
struct TileScale {
    int projection = 0;
    int numerator = 1;
    int denominator = 1;
};
constexpr TileScale kTileScales[] = {
    {kDiamondWide, 24, 44}, {kDiamondMid, 24, 42}, {kDiamondTall, 24, 33}, {kShiftedGrid, 1, 1}};

// Null tells setTileSize to use the header's own width and height.
const TileScale* tileScale(int projection) {
    const auto found = std::ranges::find(kTileScales, projection, &TileScale::projection);
    return found == std::end(kTileScales) ? nullptr : &*found;
}

/// Half of a signed header byte, rounded down as a shift rounds.
constexpr int half(int value) {
    // An odd negative shows the difference from division: -3 >> 1 is -2, while -3 / 2 is -1.
    return value >> 1;
}

}  // namespace

void Games::setMap(MapData data) {
    mapName = std::move(data.name);
    mapImageIds = std::move(data.imageIds);
    mapFrameIds = std::move(data.frameIds);
    mapHeader = data.header;
    layerMasks = data.layerMasks;
    // A map without a tile table goes on with the last one.
    if (!data.tileAttrs.empty()) tileAttrs = std::move(data.tileAttrs);
    mapObjectTables = std::move(data.objectTables);
    scriptTexts = std::move(data.scriptTexts);
    scripts = std::move(data.scripts);
    layerGrid = std::move(data.layerGrid);

    // Columns and rows both add to each side of the box: 10 columns and 20 rows with x steps of 24
    // each make it 720 wide. The scroll offset and the visible cells are left to setCenter.
    const auto& h = mapHeader;
    view.columns = data.width;
    view.rows = data.height;
    view.width = data.width * h[kStepXByColumn] + data.height * h[kStepXByRow];
    view.height = data.height * h[kStepYByRow] + data.width * h[kStepYByColumn];

    setTileSize();
}

void Games::setTileSize() {
    const auto& h = mapHeader;
    if (const TileScale* scale = tileScale(h[kProjection])) {
        // Multiplying first keeps the fraction: 44 * 24 / 44 is 24, whereas 24 / 44 alone would
        // already be 0.
        tileWidth = h[kTileWidth] * scale->numerator / scale->denominator;
        tileHeight = tileWidth;
    } else {
        tileWidth = h[kTileWidth];
        tileHeight = h[kTileHeight];
    }
    // Every pixel lies on some tile: a tile is never empty.
    tileWidth = std::max(tileWidth, 1);
    tileHeight = std::max(tileHeight, 1);
}

// A map of -1 means the current one. Reading returns the state; writing returns 0 and keeps only
// the low 8 bits, so 200 is stored as -56.
int Games::getSetNPCStatus(int map, int index, int value, bool set) {
    const int id = map == -1 ? mapId : map;
    if (id < 0 || id >= static_cast<int>(mapObjStates.size())) return kObjectStateMissing;
    Bytes& states = mapObjStates[static_cast<size_t>(id)];
    if (index < 0 || index >= static_cast<int>(states.size())) return kObjectStateMissing;
    int8_t& state = states[static_cast<size_t>(index)];
    if (!set) return state;
    state = static_cast<int8_t>(value);
    return 0;
}

// Returns 0 for a field or cell that does not exist, which a caller cannot tell from a stored 0.
// With shift 4 and mask 15, the word 0x2A3 reads as 10.
int Games::getLayerData(int col, int row, int field) const {
    if (field < 0 || field >= kCellFields || layerMasks[field] == 0) return 0;
    if (row < 0 || row >= static_cast<int>(layerGrid.size())) return 0;
    const Ints& cells = layerGrid[static_cast<size_t>(row)];
    if (col < 0 || col >= static_cast<int>(cells.size())) return 0;
    const int shift = mapHeader[kFirstShift + field];
    if (shift < 0) return 0;
    const auto cell = static_cast<uint32_t>(cells[static_cast<size_t>(col)]);
    // The shift stops at 31 because shifting a 32-bit word by 32 or more is undefined. The
    // unsigned type brings in zeros instead of copies of the sign bit.
    return static_cast<int>((cell >> std::min(shift, kWordBits - 1)) &
                            static_cast<uint32_t>(layerMasks[field]));
}

// False means that the field or cell does not exist. Bits of the value beyond the mask are
// dropped, so they cannot spill into a neighbouring field.
bool Games::setLayerData(int col, int row, int field, int value) {
    if (field < 0 || field >= kCellFields || layerMasks[field] == 0) return false;
    if (row < 0 || row >= static_cast<int>(layerGrid.size())) return false;
    Ints& cells = layerGrid[static_cast<size_t>(row)];
    if (col < 0 || col >= static_cast<int>(cells.size())) return false;
    const int shift = mapHeader[kFirstShift + field];
    // A field shifted out of the word takes nothing.
    if (shift < 0 || shift >= kWordBits) return true;
    const auto mask = static_cast<uint32_t>(layerMasks[field]) << shift;
    auto cell = static_cast<uint32_t>(cells[static_cast<size_t>(col)]);
    // Clears the field, then fills it: with shift 4 and mask 15, writing 5 turns 0x2A3 into 0x253.
    cell = (cell & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
    cells[static_cast<size_t>(col)] = static_cast<int32_t>(cell);
    return true;
}

int Games::tileAttribute(int col, int row) const {
    // Outside the map there is no tile either: the layer reads 0.
    const int tile = getLayerData(col, row, kCellTile);
    if (tile == 0) return kTileBlocked;
    // A tile has a pair of words; the second holds its collision.
    const size_t entry = 2 * static_cast<size_t>(tile) - 1;
    // Tile numbers start at 1, so tile 1 reads entry 1 and tile 3 reads entry 5. A tile beyond the
    // table has no collision bits.
    return entry < tileAttrs.size() ? static_cast<uint16_t>(tileAttrs[entry]) : 0;
}

// Gives the pixel at the middle of the cell, without a bounds check. The last column has no
// vertical offset; each column before it lies one kStepYByColumn lower.
Point Games::gridToPos(int col, int row) const {
    const auto& h = mapHeader;
    const int shift = h[kProjection] == kShiftedGrid ? half(h[kTileWidth]) : 0;
    return {col * h[kStepXByColumn] + row * h[kStepXByRow] + half(h[kTileWidth]) + shift,
            row * h[kStepYByRow] - h[kStepYByColumn] * (col - view.columns + 1) + half(h[kTileHeight])};
}

// Solves the two step equations for column and row. With `cells` it returns the cell, -1 marking a
// place before the first one, but it does not check the far edges. Otherwise it returns a position
// on the square tile grid, tileWidth by tileHeight per cell.
Point Games::posToGrid(int x, int y, bool cells) const {
    const auto& h = mapHeader;
    const int a = h[kStepXByColumn];
    const int b = h[kStepYByColumn];
    const int down = h[kStepYByRow];
    const int across = h[kStepXByRow];
    const int denominator = across * b + down * a;
    // The steps of columns and rows run parallel here, so no single cell answers to a pixel.
    if (denominator == 0) return cells ? Point{-1, -1} : Point{};

    // The column cancels out, leaving the row times the denominator. With steps a = 24, b = 12,
    // down = 12, across = 24 and 10 columns, pixel (120, 132) gives 1728, and 1728 / 576 is row 3.
    const int along = x * b + y * a - a * b * view.columns;
    if (h[kProjection] == kShiftedGrid) x -= half(h[kTileWidth]);
    // Here the row cancels out instead: the same pixel gives 1152, and 1152 / 576 is column 2.
    const int side = x * down + across * b * view.columns - y * across;
    if (!cells) return {side * tileWidth / denominator, along * tileHeight / denominator};
    // The sign is tested before dividing, since division rounds toward zero and would put -1 / 576
    // into cell 0.
    return {side < 0 ? -1 : side / denominator, along < 0 ? -1 : along / denominator};
}

// Distance is measured against the tile height: a `dist` equal to it moves one whole column step
// for a direction of (1, 0). With `heroDir` the index is ignored, and without a player the place
// stays the same. Collision is not looked at.
Point Games::getNewPos(int x, int y, int dist, int dirIndex, bool heroDir) const {
    const auto& h = mapHeader;
    if (h[kTileHeight] == 0) return {x, y};
    float dx = 0;
    float dy = 0;
    if (heroDir) {
        if (player) {
            dx = player->moveVector[0];
            dy = player->moveVector[1];
        }
    } else {
        const Point step = directionStep(dirIndex);
        dx = static_cast<float>(step.x);
        dy = static_cast<float>(step.y);
    }
    const auto d = static_cast<float>(dist);
    const auto per = static_cast<float>(h[kTileHeight]);
    const auto term = [&](float along, int coefficient) {
        return d * along * static_cast<float>(coefficient) / per;
    };
    const float moveX = term(dx, h[kStepXByColumn]) + term(dy, h[kStepXByRow]);
    const float moveY = term(dy, h[kStepYByRow]) - term(dx, h[kStepYByColumn]);
    return {x + static_cast<int>(std::trunc(moveX)), y + static_cast<int>(std::trunc(moveY))};
}

// The offset is what is added to a map pixel to get its screen pixel. Returns false when nothing
// moved, unless forced.
bool Games::setCenter(int x, int y, bool isCell, bool force) {
    const Point at = isCell ? gridToPos(x, y) : Point{x, y};
    // The lower bound is applied last and wins, so a map narrower than the screen sits against its
    // right edge. On a screen from 0 to 400 with a map 1000 wide, centring on 950 asks for -750
    // and gets -600.
    const Point offset{std::max(std::min((screenRect.x1 + screenRect.x2) / 2 - at.x, screenRect.x1),
                                screenRect.x2 - view.width),
                       std::max(std::min((screenRect.y1 + screenRect.y2) / 2 - at.y, screenRect.y1),
                                screenRect.y2 - view.height)};
    if (!force && offset == view.offset) return false;
    view.offset = offset;

    const int cellWidth = mapHeader[kTileWidth];
    const int cellHeight = mapHeader[kTileHeight];
    const Rect whole{0, 0, view.columns, view.rows};
    if (mapHeader[kProjection] > 1 || cellWidth <= 0 || cellHeight <= 0) {
        view.cells = whole;
    } else {
        // The first cell is rounded down and the end is rounded up, so cells cut by the screen
        // edge are included. The end itself is one past the last cell.
        view.cells = {std::max((screenRect.x1 - offset.x) / cellWidth, 0),
                      std::max((screenRect.y1 - offset.y) / cellHeight, 0),
                      std::min((screenRect.x2 + cellWidth - offset.x - 1) / cellWidth, view.columns),
                      std::min((screenRect.y2 + cellHeight - offset.y - 1) / cellHeight, view.rows)};
    }
    dirtyFlags |= kDirtyRedraw;
    return true;
}
