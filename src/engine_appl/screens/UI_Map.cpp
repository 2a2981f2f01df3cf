#include "engine_appl/screens/UI_Map.h"

#include <array>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/Texts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

/// A place of the world map: its position in node units, and the places that its roads lead to, in the order
/// of `UI_Map::Direction`. A road that leads back to the place is no road; -1 is no place at all.
struct MapNode {
    int16_t x = -1;
    int16_t y = -1;
    std::array<int8_t, 4> next{-1, -1, -1, -1};
};

/// Node n is the place of game map n. Nodes 40 and 41 have no place, and no road leads to them; node 42
/// lies where node 34 does.
constexpr std::array<MapNode, UI_Map::kNodeCount> kNodes{{
    {61, 93, {1, 12, 38, 2}},      // 0
    {61, 105, {5, 1, 0, 3}},       // 1
    {47, 93, {3, 0, 2, 2}},        // 2
    {47, 105, {4, 1, 2, 3}},       // 3
    {47, 117, {4, 5, 3, 6}},       // 4
    {61, 117, {5, 5, 1, 4}},       // 5
    {32, 117, {7, 4, 6, 6}},       // 6
    {32, 128, {10, 7, 6, 7}},      // 7
    {19, 140, {8, 10, 8, 8}},      // 8
    {47, 140, {9, 9, 9, 10}},      // 9
    {32, 151, {11, 9, 7, 8}},      // 10
    {32, 165, {11, 11, 10, 11}},   // 11
    {75, 93, {12, 12, 13, 0}},     // 12
    {75, 69, {12, 23, 13, 14}},    // 13
    {47, 69, {14, 13, 15, 14}},    // 14
    {47, 55, {14, 15, 16, 14}},    // 15
    {47, 44, {15, 16, 17, 16}},    // 16
    {47, 33, {16, 19, 18, 17}},    // 17
    {47, 21, {17, 18, 20, 18}},    // 18
    {61, 33, {19, 19, 19, 17}},    // 19
    {47, 9, {18, 21, 20, 20}},     // 20
    {61, 9, {21, 22, 21, 20}},     // 21
    {75, 9, {22, 22, 22, 21}},     // 22
    {100, 69, {23, 24, 23, 13}},   // 23
    {114, 69, {26, 24, 25, 23}},   // 24
    {114, 55, {24, 36, 25, 35}},   // 25
    {114, 80, {27, 26, 24, 26}},   // 26
    {114, 93, {27, 28, 26, 27}},   // 27
    {128, 93, {29, 30, 28, 27}},   // 28
    {128, 105, {31, 29, 28, 29}},  // 29
    {141, 93, {30, 30, 30, 28}},   // 30
    {128, 117, {31, 31, 29, 32}},  // 31
    {114, 117, {32, 31, 32, 32}},  // 32
    {100, 44, {35, 33, 34, 33}},   // 33
    {100, 33, {33, 34, 34, 34}},   // 34
    {100, 55, {35, 25, 33, 35}},   // 35
    {128, 55, {36, 36, 39, 25}},   // 36
    {128, 33, {39, 37, 37, 37}},   // 37
    {61, 80, {0, 38, 38, 38}},     // 38
    {128, 44, {36, 39, 37, 39}},   // 39
    {},                            // 40
    {},                            // 41
    {100, 33, {33, 34, 34, 34}},   // 42
}};

/// The place of each quest that is marked; later quests have none.
constexpr std::array<int8_t, 23> kQuestNodes{38, 0,  2,  2,  0, 5,  5,  5,  0,  6,  11, 0,
                                             14, 16, 18, 22, 0, 37, 27, 31, 37, 32, 34};

bool hasPlace(int node) {
    return node >= 0 && node < UI_Map::kNodeCount && kNodes[static_cast<size_t>(node)].x >= 0;
}

/// The screen's frame of the menu set, laid at the centre of the screen. The frame of its screen id is the
/// shop's.
constexpr int kMapFrame = 10;
enum Part { kSoftKeyPoint = 1, kWindowTopLeft = 2, kWindowBottomRight = 3, kHeroMark = 4, kQuestMark = 5 };

/// The cursor: the two frames of UI set 1 that it blinks between, four game frames each.
constexpr int kCursorFrame = 11;
constexpr int kCursorBlinkFrames = 4;

/// Node units are laid out five pixels wide and two and two fifths high, so that the graph fills the
/// landscape window; the painting puts node (0, 0) this far from its centre.
constexpr int kNodeWidth = 5;
constexpr int kNodeHeightNumerator = 12;
constexpr int kNodeHeightDenominator = 5;
constexpr Point kNodeOrigin{-410, -209};

/// The painting lies inside the window's border.
constexpr int kClipInset = 3;
constexpr BoxStyle kWindowBox{.colour = 0xFFE9BD, .kind = BoxStyle::Filled, .borderFrame = 0};

/// The arrows lie inside the window's edges and bob outward over three frames.
constexpr int kArrowInset = 16;
constexpr int kArrowSide = 41;
int bob(int frame) {
    return frame / 2 % 3;
}

constexpr int kNameTextSize = 24;
constexpr int kNameAbove = 25;

/// The map belongs with the quest journal among the tabs, which the left and right keys lead to.
constexpr int kOwnTab = SCREEN_TASK;

bool isConfirmKey(int key) {
    return key == KEY_SOFT_LEFT || key == KEY_FIRE || key == KEY_ATTACK;
}

}  // namespace

// ---- The graph ----

int UI_Map::nodeOfMap(int mapId) {
    return hasPlace(mapId) ? mapId : 0;
}

int UI_Map::neighbour(int node, Direction direction) {
    if (!hasPlace(node) || direction < kDown || direction > kLeft) return node;
    const int next = kNodes[static_cast<size_t>(node)].next[static_cast<size_t>(direction)];
    return hasPlace(next) ? next : node;
}

int UI_Map::followDrag(int node, Vekdisp::MapDrag& drag) {
    const auto steps = [&node](int& start, int end, int& distance, Direction forward, Direction backward) {
        distance = end - start;
        while (distance > kDragStep) {
            node = neighbour(node, forward);
            start += kDragStep;
            distance = end - start;
        }
        while (distance < -kDragStep) {
            node = neighbour(node, backward);
            start -= kDragStep;
            distance = end - start;
        }
    };
    steps(drag.newStartX, drag.newEndX, drag.distanceX, kLeft, kRight);
    steps(drag.newStartY, drag.newEndY, drag.distanceY, kUp, kDown);
    return node;
}

std::vector<int> UI_Map::questMarks() const {
    std::vector<int> marks;
    for (size_t quest = 0; quest < kQuestNodes.size(); ++quest) {
        const int8_t state = game->tasks[quest].state;
        if (state == kTaskTaken || state == kTaskDone) marks.push_back(kQuestNodes[quest]);
    }
    return marks;
}

// ---- Life ----

UI_Map::UI_Map(Games* games) : GameUI(games) {
    mapImage = Ovin::Image::createImage("bigmap.png");
    goTo(nodeOfMap(game->mapId));
    const Point centre = window().centre();
    offsetX = static_cast<int16_t>(centre.x + kNodeOrigin.x);
    offsetY = static_cast<int16_t>(centre.y + kNodeOrigin.y);
    memory.nUIStatus = static_cast<int8_t>(game->mapScreenMode);
}

UI_Map::~UI_Map() {
    // The painting is large and seldom shown.
    mapImage.reset();
    Ovin::Image::freeImage("bigmap.png");
}

UI_Map::Window UI_Map::window() const {
    const Layout frame = menuLayout(kMapFrame);
    Window shape{frame.at(kWindowTopLeft), frame.at(kWindowBottomRight), frame.at(kSoftKeyPoint)};
    shape.width = disp->decWidth - 2 * shape.topLeft.x;
    return shape;
}

Point UI_Map::softKeysPoint(const Window& frame) {
    // The confirm key is laid in from the left edge as far as the frame's point is from the right.
    return {disp->decWidth - frame.softKeys.x, frame.softKeys.y};
}

Rect UI_Map::Window::clip() const {
    return {topLeft.x + kClipInset, topLeft.y + kClipInset, bottomRight.x - kClipInset,
            bottomRight.y - kClipInset};
}

Point UI_Map::nodeAt(int node) const {
    const MapNode& place = kNodes[static_cast<size_t>(hasPlace(node) ? node : 0)];
    return {offsetX + place.x * kNodeWidth,
            offsetY + place.y * kNodeHeightNumerator / kNodeHeightDenominator};
}

// ---- Moving ----

void UI_Map::goTo(int node) {
    nMapNode = static_cast<int8_t>(node);
}

void UI_Map::moveMap(int direction) {
    goTo(neighbour(nMapNode, static_cast<Direction>(direction)));
}

void UI_Map::moveXY(int key) {
    switch (directionOf(key)) {
        case KeyDirection::kUp: moveMap(kUp); return;
        case KeyDirection::kLeft: moveMap(kLeft); return;
        case KeyDirection::kRight: moveMap(kRight); return;
        case KeyDirection::kDown: moveMap(kDown); return;
        case KeyDirection::kNone: return;
    }
}

// ---- Input ----

void UI_Map::doKey(int key, int pointer) {
    // While the pet's lesson is shown only the keys count.
    if (game->player && game->player->petGuide) pointer = 0;
    if (pointer != 0) goTo(followDrag(nMapNode, disp->mapDrag));
    GameUI::doKey(key, pointer);
    if (!closed()) game->dirtyFlags |= kDirtyRedraw;
}

void UI_Map::setTouchAreaOfButtons() {
    const Window frame = window();
    const Point keys = softKeysPoint(frame);
    addTouchArea(KEY_SOFT_LEFT, softKeyArea(keys.x, keys.y, kSoftConfirm));
    if (!scriptMode()) addTouchArea(KEY_SOFT_RIGHT, softKeyArea(keys.x, keys.y, kSoftClose));
    if (layer() == 0) {
        addTouchArea(KEY_SOFT_LEFT,
                     Rect{frame.topLeft.x, frame.topLeft.y, frame.bottomRight.x, frame.bottomRight.y});
        return;
    }
    const int nudge = bob(game->frameCount());
    const Point middle = frame.centre();
    const auto arrow = [](Point at) { return Rect::around(at, kArrowSide, kArrowSide); };
    addTouchArea(KEY_JOY_LEFT, arrow({frame.topLeft.x + kArrowInset - nudge, middle.y}));
    addTouchArea(KEY_JOY_RIGHT, arrow({frame.bottomRight.x - kArrowInset + nudge, middle.y}));
    addTouchArea(KEY_JOY_UP, arrow({middle.x, frame.topLeft.y + kArrowInset - nudge}));
    addTouchArea(KEY_JOY_DOWN, arrow({middle.x, frame.bottomRight.y - kArrowInset + nudge}));
}

void UI_Map::onPress(int id) {
    if (id != KEY_NONE) act(id);
}

void UI_Map::onKey(int key) {
    act(key);
}

void UI_Map::act(int key) {
    if (const KeyDirection direction = directionOf(key); direction != KeyDirection::kNone) {
        if (layer() == 1) {
            moveXY(key);
            disp->clearKey();
            return;
        }
        // A map that a script waits for is not left for another menu.
        if (isSideways(key) && !scriptMode()) {
            InterfaceSwitch(key, kOwnTab);
        } else if (direction == KeyDirection::kDown) {
            memory.nUILayer = 1;
        }
        return;
    }
    if (isConfirmKey(key)) {
        confirm();
        return;
    }
    if (key == KEY_SOFT_RIGHT) back();
}

void UI_Map::confirm() {
    if (layer() == 0) {
        memory.nUILayer = 1;
        disp->clearKey();
        return;
    }
    if (!scriptMode()) {
        switchToUI(SCREEN_TASK);
        return;
    }
    // The script that showed the map goes on.
    game->mapScreenMode = kNormalMapScreen;
    memory.nUILayer = 0;
    disp->returnGameStatus = GAME_STATUS_SCRIPT;
    ExitGameUI();
}

void UI_Map::back() {
    if (scriptMode()) return;
    if (layer() == 1) {
        memory.nUILayer = 0;
        return;
    }
    ExitGameUI();
}

// ---- Drawing ----

void UI_Map::drawUI(Ovin::Graphics& gfx) {
    const Window frame = window();
    menuLayout(kMapFrame).draw(gfx, 0);
    drawMap(gfx, frame);
    // The confirm key leads on in either mode; only a map opened from play can be closed.
    const Point keys = softKeysPoint(frame);
    drawButton(gfx, keys.x, keys.y, scriptMode() ? kSoftConfirm : kSoftConfirm | kSoftClose);
    game->dirtyFlags = 0;
}

void UI_Map::drawMap(Ovin::Graphics& gfx, const Window& frame) {
    const Point centre = frame.centre();
    if (mapImage && mapImage->getw() > 0) {
        gfx.drawImage(*mapImage, centre.x - mapImage->getw() / 2, centre.y - mapImage->geth() / 2,
                      Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    }
    // The border goes over the painting's edge; the box's fill lies under everything.
    disp->drawFrame(gfx, frame.topLeft.x, frame.topLeft.y, frame.width, frame.bottomRight.y - frame.topLeft.y,
                    kWindowBox);
    drawPlayer(gfx, frame);
    const Rect clip = frame.clip();
    for (const int node : questMarks()) drawMisson(gfx, node, clip);
    if (layer() == 1) drawArrows(gfx, frame);
}

void UI_Map::drawPlayer(Ovin::Graphics& gfx, const Window& frame) {
    const Rect clip = frame.clip();
    const Point hero = nodeAt(nodeOfMap(game->mapId));
    disp->drawUI(gfx, disp->uiSet4, hero.x, hero.y, kMapFrame, kHeroMark, {.clip = clip});
    if (layer() != 1) return;
    const Point cursor = nodeAt(nMapNode);
    const int blink = game->frameCount() / kCursorBlinkFrames % 2;
    disp->drawUI(gfx, disp->uiSet1, cursor.x, cursor.y, kCursorFrame + blink, kAllParts, {.clip = clip});
    drawName(gfx, frame);
}

void UI_Map::drawName(Ovin::Graphics& gfx, const Window& frame) {
    const std::string name = Vekdisp::getSubString(disp->getString(kTextMapNames), nMapNode);
    if (name.empty()) return;
    const Ovin::TextSizeScope size(gfx, kNameTextSize);
    const int width = gfx.getStringWith(name);
    gfx.drawString(name, disp->decWidth / 2 - width / 2, frame.softKeys.y - kNameAbove, kWhite,
                   Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
}

void UI_Map::drawMisson(Ovin::Graphics& gfx, int node, const Rect& clip) {
    const Point at = nodeAt(node);
    disp->drawUI(gfx, disp->uiSet4, at.x, at.y, kMapFrame, kQuestMark, {.clip = clip});
}

void UI_Map::drawArrows(Ovin::Graphics& gfx, const Window& frame) {
    const int nudge = bob(game->frameCount());
    const Point middle = frame.centre();
    const auto arrow = [&](int part, Point at) {
        disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kMarksFrame, part);
    };
    arrow(kArrowDown, {middle.x, frame.bottomRight.y - kArrowInset + nudge});
    arrow(kArrowUp, {middle.x, frame.topLeft.y + kArrowInset - nudge});
    arrow(kArrowRight, {frame.bottomRight.x - kArrowInset + nudge, middle.y});
    arrow(kArrowLeft, {frame.topLeft.x + kArrowInset - nudge, middle.y});
}
