/*
 * Answers where an object is and what it can reach, and moves it: overlap and visibility,
 * directions and distances to others, cells for summons, and the triggers of its script. The
 * position is kept both in pixels and in grid cells, and `moveTo` writes the two together;
 * `offsetMove` goes through it once the world has found the way free. A move, a change of
 * visibility and the object's end raise `kDirtyDrawList` in the world's flags. A script's state is
 * looked up in the world by the object's event id.
 */
#include <algorithm>
#include <cstdlib>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Assert.h"
#include "engine_base/Random.h"

namespace {

/// Where `getPos` draws its offsets from, and which of `summonCells` it fills.
struct SummonArea {
    Point first;
    Extent size;
    int firstSlot = 0;
    int slots = 0;
};

SummonArea summonArea(int kind) {
    // Kinds 1 and 2 fill cells 0 to 2, any other kind cells 3 and 4, so the latter does not
    // overwrite a group placed by the former.
    if (kind == 1) return {{-3, -3}, {6, 6}, 0, 3};
    if (kind == 2) return {{-12, 8}, {24, 10}, 0, 3};
    return {{-6, 1}, {13, 7}, 3, 2};
}

// An object with a figure needs a class above `CLASS_SCENERY` as well as an event; one without a
// figure needs the event alone.
bool hasScript(const XObj& obj) {
    return obj.nByteData[bd_eventId] > 0 && (!obj.animTable || obj.objClass > CLASS_SCENERY);
}

bool showsIn(const XObj& obj, const Rect& view) {
    if (!obj.animTable) {
        // A margin of one cell round the visible ones.
        const Rect& cells = obj.games->view.cells;
        return Rect{cells.x1 - 1, cells.y1 - 1, cells.x2, cells.y2}.contains(obj.cell().x, obj.cell().y);
    }
    if (obj.isHidden()) return false;
    const FrameList frames = obj.animation(obj.nByteData[bd_anim]);
    if (frames.empty()) {
        Ovin::assertionFailed("engine_appl/XObj", "isOnScreen", __LINE__);
        return false;
    }
    const Point at = obj.screenPosition();
    // The frame is held at the last one. The check for no frames must come first, as `size() - 1`
    // would wrap round at 0.
    auto bounds = disp->getFrameRect(at.x, at.y, frames[std::min<size_t>(obj.frame(), frames.size() - 1)]);
    return bounds && Vekdisp::isUnionRect(view, *bounds);
}

}  // namespace

bool XObj::hitObj(const Rect& box) const {
    if (animTable && isDead(false)) return false;
    // An object without a figure takes up a tile and 2 pixels more on each side: 14 pixels each
    // way from its centre for a tile of 24.
    const int halfWidth = games->tileWidth / 2 + 2;
    const int halfHeight = games->tileHeight / 2 + 2;
    const Rect offsets = animTable ? defrect : Rect{-halfWidth, -halfHeight, halfWidth, halfHeight};
    Rect own = offsets.movedBy(games->posToGrid(nShortData[sd_x], nShortData[sd_y], false));
    return Vekdisp::isUnionRect(box, own);
}

int XObj::getInsertY(int mode) const {
    return mode <= 1 ? nShortData[sd_y] : cell().y * 100 - cell().x + 100;
}

bool XObj::isOnScreen(const Rect& view) {
    const bool shown = showsIn(*this, view);
    // Compared before `onScreen` is overwritten, so the draw list is marked only when the
    // visibility changes.
    if (shown != onScreen) games->dirtyFlags |= kDirtyDrawList;
    onScreen = shown;
    if (!shown && !isHero()) hideSprite();
    return shown;
}

AutoDir XObj::getAutoDir(Point target) const {
    // Stretched tenfold, a point within the own cell still has a direction.
    const Point offset = target - position();
    const Point far = position() + Point{10 * offset.x, 10 * offset.y};
    const Point cells = games->posToGrid(far.x, far.y) - cell();

    const auto [across, acrossBack] =
        cells.x >= 1 ? std::pair{DIR_RIGHT, DIR_LEFT} : std::pair{DIR_LEFT, DIR_RIGHT};
    const auto [along, alongBack] = cells.y >= 1 ? std::pair{DIR_DOWN, DIR_UP} : std::pair{DIR_UP, DIR_DOWN};
    // The longer way comes first and its opposite last, with the shorter way between. Cells (3,
    // -1) give right, up, down, left; equal distances count as sideways.
    if (std::abs(cells.y) > std::abs(cells.x)) return {{along, across, acrossBack, alongBack}};
    return {{across, along, alongBack, acrossBack}};
}

bool XObj::isOnRange(const XObj& other, int type, int cells) const {
    enum { kAhead = 1, kInLine = 2, kAdjacent = 4, kAround = 5 };
    constexpr int kCell = 24;
    constexpr int kLane = kCell / 2;
    const auto [dx, dy] = other.position() - position();
    // Reaches half a cell beyond the last one: 2 cells give 60 pixels.
    const int reach = kCell * cells + kLane;
    const int distance = std::abs(dx) + std::abs(dy);
    // Distance is the sum of both axes, so the area is a diamond. The second test matters only
    // below 1 cell, where `reach` is shorter than `kCell`.
    if (type == kAdjacent) return distance <= kCell && std::abs(dx) <= reach;
    if (type == kAround) return distance <= reach;
    if (type != kAhead && type != kInLine) return false;

    const int behind = type == kInLine ? reach : 0;
    switch (nByteData[bd_moveDir]) {
        case DIR_DOWN: return Rect{-kLane, -behind, kLane, reach}.contains(dx, dy);
        case DIR_UP: return Rect{-kLane, -reach, kLane, behind}.contains(dx, dy);
        case DIR_RIGHT:
            if (type == kAhead) return Rect{0, -kLane, reach, kLane}.contains(dx, dy);
            [[fallthrough]];
        case DIR_LEFT: return Rect{-reach, -kLane, 0, kLane}.contains(dx, dy);
        default: return true;
    }
}

int XObj::distanceTo(const XObj& other) const {
    const Point apart = other.cell() - cell();
    return std::abs(apart.x) + std::abs(apart.y);
}

void XObj::getPos(int kind) {
    const SummonArea area = summonArea(kind);
    std::vector<Point> offsets;
    // Draws until there are three different offsets, none of them the object's own cell. Three are
    // drawn even if only two are used, and an area with fewer than three such offsets would never
    // end the loop.
    while (offsets.size() < 3) {
        const int dx = Ovin::getRand3(area.size.width);
        const Point offset = area.first + Point{dx, Ovin::getRand3(area.size.height)};
        if (offset != Point{} && std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
            offsets.push_back(offset);
        }
    }
    for (int i = 0; i < area.slots; ++i) {
        summonCells[area.firstSlot + i] = games->view.clampCell(cell() + offsets[i]);
    }
}

void XObj::moveTo(Point pixel) {
    nShortData[sd_x] = static_cast<int16_t>(pixel.x);
    nShortData[sd_y] = static_cast<int16_t>(pixel.y);
    const Point reached = games->posToGrid(pixel.x, pixel.y);
    nByteData[bd_gridX] = static_cast<int8_t>(reached.x);
    nByteData[bd_gridY] = static_cast<int8_t>(reached.y);
    games->dirtyFlags |= kDirtyDrawList;
}

void XObj::offsetMove(int distance, int direction, bool passFighters) {
    const Point next = games->getNewPos(nShortData[sd_x], nShortData[sd_y], distance, direction);
    // A true answer of `passAble` means blocked here: the object moves only on false, and
    // otherwise stays where it is.
    if (!games->passAble(next.x, next.y, this, {.ignoreCombat = passFighters})) moveTo(next);
}

// Moves `current` by `step` along the longer axis and reads the other coordinate off the line
// between `from` and `to`, so rounding does not add up. From (100, 50) to (0, 0) with step 10, x
// 100 becomes 90 and y is 45. The test for `dx == 0` also covers equal points, where `dy` is 0 and
// must not divide.
Point XObj::CalculateXYBySh(Point from, Point to, Point current, int step) {
    const int64_t dx = from.x - to.x;
    const int64_t dy = from.y - to.y;
    if (std::abs(dy) < std::abs(dx)) {
        const int x = current.x + (dx > 0 ? -step : step);
        return {x, static_cast<int>(((x - to.x) * dy * 100 / dx + to.y * 100) / 100)};
    }
    const int y = current.y + (dy > 0 ? -step : step);
    return {dx == 0 ? to.x : static_cast<int>((y - to.y) * dx * 100 / dy / 100 + to.x), y};
}

bool XObj::hasTrigger(int kind) const {
    const int eventId = nByteData[bd_eventId];
    return hasScript(*this) &&
           GameShare::isTrigger(games->scriptWords(eventId), kind, games->objectState(eventId));
}

int XObj::runTrigger(int kind) {
    const int eventId = nByteData[bd_eventId];
    return kind >= 0 && hasScript(*this) &&
           games->share->startRun(eventId, kind, games->objectState(eventId), this);
}

bool XObj::touch(XObj& blocker) {
    // An invisible event object has started its script while it was bumped into.
    if (!blocker.animTable) return true;
    if (!blocker.hasTrigger(EVENT_TOUCH)) return false;
    const int eventId = blocker.nByteData[bd_eventId];
    games->pushScript(eventId, EVENT_TOUCH, games->objectState(eventId), &blocker);
    return true;
}

void XObj::destory() {
    // A script with nothing to say at this death is not run: its run would only hold the world for frames.
    const int eventId = nByteData[bd_eventId];
    const int state = games->objectState(eventId);
    if (eventId > 0 && GameShare::hasWords(games->scriptWords(eventId), EVENT_DESTROYED, state))
        games->pushScript(eventId, EVENT_DESTROYED, state, this);
    enter(ACT_STAND);
    // Set after `enter`, so that the hidden animation is the one that stands.
    nByteData[bd_anim] = kAnimHidden;
    hideSprite();
    games->dirtyFlags |= kDirtyDrawList;
}
