#include <algorithm>
#include <iterator>

#include "engine_appl/world/Games.h"

namespace {

/// A quarter of a tile is tested a little inside its edges, so that a walker can brush past it.
constexpr int kQuarterInset = 2;
/// Each slide value of a collision word is six bits, stored plus this.
constexpr int kSlideBias = 31;
constexpr int kSlideMask = 63;
constexpr int kOddSlideShift = 10;
constexpr int kEvenSlideShift = 4;
constexpr int kWays = 4;

constexpr bool overlaps(const Rect& a, const Rect& b) {
    return std::max(a.x1, b.x1) < std::min(a.x2, b.x2) && std::max(a.y1, b.y1) < std::min(a.y2, b.y2);
}

/// The first of the two tiles along one axis that a point can touch: its own, or the one before when it lies
/// in the first half of its own.
constexpr int firstTile(int at, int size) {
    const int tile = at / size;
    return at - tile * size - size / 2 <= 0 ? tile - 1 : tile;
}

}  // namespace

bool Games::tilesBlock(Point at, const Rect& box, int* quarterAttribute) const {
    const int halfWidth = tileWidth / 2;
    const int halfHeight = tileHeight / 2;
    // Clockwise from the top left, as the bits of the collision word.
    const Point quarters[] = {{0, 0}, {halfWidth, 0}, {halfWidth, halfHeight}, {0, halfHeight}};

    const Point first{firstTile(at.x, tileWidth), firstTile(at.y, tileHeight)};
    for (int row = first.y; row <= first.y + 1; ++row) {
        for (int col = first.x; col <= first.x + 1; ++col) {
            const bool inside = row >= 0 && row < static_cast<int>(layerGrid.size()) && col >= 0 &&
                                col < static_cast<int>(layerGrid[static_cast<size_t>(row)].size());
            const Rect tile = Rect::sized(col * tileWidth, row * tileHeight, tileWidth, tileHeight);
            if (!inside || !overlaps(tile, box)) continue;
            const int attribute = tileAttribute(col, row);
            const int blocked = attribute & kTileBlocked;
            if (blocked == kTileBlocked) return true;
            for (size_t bit = 0; bit < std::size(quarters); ++bit) {
                if (!(blocked & (1 << bit))) continue;
                const Point corner{tile.x1 + quarters[bit].x, tile.y1 + quarters[bit].y};
                const Rect quarter{corner.x + kQuarterInset, corner.y + kQuarterInset,
                                   corner.x + halfWidth - kQuarterInset,
                                   corner.y + halfHeight - kQuarterInset};
                if (!overlaps(quarter, box)) continue;
                if (quarterAttribute) *quarterAttribute = attribute;
                return true;
            }
        }
    }
    return false;
}

bool Games::outsideMap(const Rect& box) const {
    return box.x1 < 0 || box.y1 < 0 || box.x2 >= tileWidth * view.columns || box.y2 >= tileHeight * view.rows;
}

int Games::slideDirection(int attribute, int moveDir) {
    const int odd = ((attribute >> kOddSlideShift) & kSlideMask) - kSlideBias;
    const int even = ((attribute >> kEvenSlideShift) & kSlideMask) - kSlideBias;
    if (odd == 0 && even == 0) return -1;
    const int way = (moveDir + (moveDir % 2 != 0 ? odd : even)) % kWays;
    return way < 0 ? kWays - 1 : way;
}
