/*
 * Collects key, keypad and finger events into state that is read later by polling. Keys go into a
 * single latch: a press sets it, a release is only noted, and getKey empties it after the key has
 * been handed out. Touches fill two finger slots whose meaning depends on whether the game is in
 * play, and a press packs into one integer in which 0 means none. The touch areas turn a position
 * into a key code, and the cursor functions turn a key code into a new list index.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Assert.h"
#include "platform/system/Log.h"

namespace {

// The area that takes the fiftieth place is still kept, with a log line and an assertion; later
// ones are dropped in silence.
constexpr size_t kMaxTouchAreas = 50;
constexpr int kNoPointer = -1;
/// A lifted finger this close to the other one, on both axes, is taken for it.
constexpr int kSameFingerSlack = 4;
// The dialogue's scroll arrows, either side of the bottom centre.
constexpr int kArrowWidth = 8;
constexpr int kUpArrowHeight = 8;
constexpr int kDownArrowHeight = 16;

// The keypad along the bottom edge: nineteen keys in two rows.
constexpr int kPadHeight = 80;
constexpr int kPadRowHeight = kPadHeight / 2;
constexpr int kPadKeyWidth = 48;
struct PadKey {
    int column = 0;
    int row = 0;
    int key = KEY_NONE;
};
constexpr std::array<PadKey, 19> kPadKeys{{
    {0, 0, KEY_SOFT_LEFT}, {1, 0, KEY_UP},       {2, 0, KEY_SOFT_RIGHT}, {3, 0, KEY_NUM0 + 1},
    {4, 0, KEY_NUM0 + 2},  {5, 0, KEY_NUM0 + 3}, {6, 0, KEY_NUM0 + 4},   {7, 0, KEY_NUM0 + 5},
    {8, 0, KEY_NUM0 + 6},  {9, 0, KEY_CLEAR},    {0, 1, KEY_LEFT},       {1, 1, KEY_FIRE},
    {2, 1, KEY_RIGHT},     {3, 1, KEY_DOWN},     {4, 1, KEY_NUM0 + 7},   {5, 1, KEY_NUM0 + 8},
    {6, 1, KEY_NUM0 + 9},  {7, 1, KEY_STAR},     {8, 1, KEY_NUM0},
}};

/// The keys that step a cursor forward or back, each with the axis that must be enabled for it.
struct CursorKey {
    int key = KEY_NONE;
    int axis = 0;
    int step = 0;          ///< +1 next, -1 previous.
    bool strided = false;  ///< Also known to the strided form.
};
constexpr std::array<CursorKey, 14> kCursorKeys{{
    {KEY_RIGHT, kCursorHorizontal, 1, true},
    {KEY_JOY_RIGHT, kCursorHorizontal, 1, true},
    {KEY_ARROW_NEXT1, kCursorHorizontal, 1, false},
    {KEY_ARROW_NEXT2, kCursorHorizontal, 1, false},
    {KEY_ARROW_NEXT3, kCursorHorizontal, 1, false},
    {KEY_DOWN, kCursorVertical, 1, true},
    {KEY_JOY_DOWN, kCursorVertical, 1, true},
    {KEY_LEFT, kCursorHorizontal, -1, true},
    {KEY_JOY_LEFT, kCursorHorizontal, -1, true},
    {KEY_ARROW_PREV1, kCursorHorizontal, -1, false},
    {KEY_ARROW_PREV2, kCursorHorizontal, -1, false},
    {KEY_ARROW_PREV3, kCursorHorizontal, -1, false},
    {KEY_UP, kCursorVertical, -1, true},
    {KEY_JOY_UP, kCursorVertical, -1, true},
}};

const CursorKey* cursorKey(int key) {
    const auto* found = std::ranges::find(kCursorKeys, key, &CursorKey::key);
    return found == kCursorKeys.end() ? nullptr : found;
}

// Testing x is enough, since clearPointer sets both coordinates to -1 together.
int packed(int16_t x, int16_t y) {
    return x < 0 ? 0 : packPointer(x, y);
}

int16_t narrow(int value) {
    return static_cast<int16_t>(value);
}

}  // namespace

// ---- The key latch ----

void Vekdisp::keyPressed(int key) {
    // The list holds pairs of a key and its replacement. The search stops at the first match, so
    // replacements do not chain: with 1 to 2 and 2 to 3, key 1 becomes 2.
    for (size_t pair = 0; pair + 1 < keyRemap.size(); pair += 2) {
        if (keyRemap[pair] == key) {
            key = keyRemap[pair + 1];
            break;
        }
    }
    if (key != keyLatched) {
        keyLatched = key;
        keyReleasePending = false;
    }
    if (state == STATE_PAUSE) Qor_turnStatus(kResume);
}

void Vekdisp::keyReleased(int key) {
    // Clearing the latch here would lose a tap that begins and ends between two polls. With the
    // release only noted, the next getKey still returns the key and the one after it returns
    // KEY_NONE.
    if (keyLatched != KEY_NONE && keyLatched == key) keyReleasePending = true;
}

bool Vekdisp::boxKey(BoxKey key, bool pressed) {
    if (!dialogOpen()) return false;
    constexpr std::array kCodes{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_FIRE, KEY_SOFT_RIGHT};
    int code = kCodes[static_cast<size_t>(key)];
    // Confirming a list picks its highlighted answer, as a tap on it would.
    const Dialog& box = *game->dialog;
    if (key == BoxKey::Confirm && !box.options.empty()) code = KEY_FIRST_OPTION + box.selectedOption;
    pressed ? keyPressed(code) : keyReleased(code);
    return true;
}

int Vekdisp::getKey() {
    const int key = keyLatched;
    if (keyReleasePending) {
        keyReleasePending = false;
        keyLatched = KEY_NONE;
    }
    return key;
}

void Vekdisp::clearKey() {
    keyLatched = KEY_NONE;
    keyReleasePending = false;
    clearPointer();
}

void Vekdisp::padPressed(int x, int y) {
    // With decHeight 320 the pad starts at 240. A press at (100, 290) falls in column 2, from 96,
    // and row 1, from 280: entry 12, KEY_RIGHT. padReleased goes by the stored entry, so a finger
    // that slid away still releases the key it pressed.
    const int top = decHeight - kPadHeight;
    if (y < top) return;
    for (size_t index = 0; index < kPadKeys.size(); ++index) {
        const PadKey& pad = kPadKeys[index];
        const Rect rect = Rect::sized(pad.column * kPadKeyWidth, top + pad.row * kPadRowHeight,
                                      kPadKeyWidth - 1, kPadRowHeight - 1);
        if (rect.contains(x, y)) {
            padIndex = static_cast<int8_t>(index);
            break;
        }
    }
    if (padIndex != -1) keyPressed(kPadKeys[static_cast<size_t>(padIndex)].key);
}

void Vekdisp::padReleased() {
    if (padIndex != -1) keyReleased(kPadKeys[static_cast<size_t>(padIndex)].key);
    padIndex = -1;
}

// ---- The touch state ----

bool Vekdisp::inPlay() const {
    return game && game->gameStatus() == GAME_STATUS_PLAY;
}

void Vekdisp::pointerPressed(int x, int y) {
    // Until the world exists nothing can take a touch, and none is kept for later.
    if (!game) return;
    resetPointerReleased();
    pointerDraggedX = narrow(x);
    pointerDraggedY = narrow(y);
    mapDrag = {x, y, x, y, 0, 0};
    // In play the first finger keeps the pressed slot and a later one takes the second. Elsewhere
    // the newer press takes the pressed slot and the older is set aside, so getPointer reports the
    // latest touch; a third finger then changes neither slot.
    if (pointerCount == 0) {
        pointerPressedX = narrow(x);
        pointerPressedY = narrow(y);
        pointerCount = 1;
    } else if (inPlay()) {
        pointer2X = narrow(x);
        pointer2Y = narrow(y);
        pointerCount = 2;
    } else if (pointerCount == 1) {
        pointer2X = pointerPressedX;
        pointer2Y = pointerPressedY;
        pointerPressedX = narrow(x);
        pointerPressedY = narrow(y);
        pointerCount = 2;
    }
}

void Vekdisp::pointerDragged(int x, int y) {
    if (!game) return;
    mapDrag.newEndX = x;
    mapDrag.newEndY = y;
    pointerDraggedX = narrow(x);
    pointerDraggedY = narrow(y);
    if (pointerCount <= 0) return;
    if (!inPlay()) {
        pointerPressedX = narrow(x);
        pointerPressedY = narrow(y);
    } else if (pointerCount == 1) {
        // In play the mode becomes 1 once the lone finger moves, and 2 at the first drag with both
        // fingers down, which is credited to the second. Further drags in mode 2 leave both slots
        // alone.
        pointerPressedX = narrow(x);
        pointerPressedY = narrow(y);
        twoFingerMode = 1;
    } else if (pointerCount == 2 && twoFingerMode == 1) {
        pointer2X = narrow(x);
        pointer2Y = narrow(y);
        twoFingerMode = 2;
    }
}

void Vekdisp::pointerReleased(int x, int y) {
    if (!game) return;
    resetPointerDragged();
    mapDrag = {};
    pointerReleasedX = narrow(x);
    pointerReleasedY = narrow(y);
    const auto takeSecondFinger = [this] {
        pointerPressedX = pointer2X;
        pointerPressedY = pointer2Y;
    };
    if (!inPlay()) {
        if (pointerCount == 1) {
            pointerCount = 0;  // the press stays, to be latched once more
        } else if (pointerCount == 2) {
            pointerCount = 1;
            takeSecondFinger();
        }
        return;
    }
    if (pointerCount == 1) {
        pointerPressedX = pointerPressedY = 0;
        pointerCount = 0;
        twoFingerMode = 0;
        return;
    }
    if (pointerCount != 2) return;
    const auto near = [](int a, int b, int slack) { return std::abs(a - b) <= slack; };
    // No finger number comes with a release, so its position decides which one lifted. With the
    // first at (100, 200), the second at (300, 200) and mode 1, a release at (103, 198) is far
    // from the second, so the second moves into the pressed slot and the mode returns to 0. Mode 0
    // compares exactly, without slack.
    switch (twoFingerMode) {
        case 2:
            if (near(x, pointerPressedX, kSameFingerSlack) && near(y, pointerPressedY, kSameFingerSlack)) {
                takeSecondFinger();
            } else {
                twoFingerMode = 0;
            }
            break;
        case 1:
            if (!near(x, pointer2X, kSameFingerSlack) || !near(y, pointer2Y, kSameFingerSlack)) {
                twoFingerMode = 0;
                takeSecondFinger();
            }
            break;
        case 0:
            if (x != pointer2X || y != pointer2Y) takeSecondFinger();
            break;
        default: return;
    }
    pointer2X = pointer2Y = 0;
    pointerCount = 1;
}

void Vekdisp::pointerDragged1(int direction) {
    if (direction == 1) {
        swipeCode = kSwipeDown;
    } else if (direction == 0) {
        swipeCode = kSwipeUp;
    }
}

int Vekdisp::getPointer() {
    const int pointer = packed(pointerPressedX, pointerPressedY);
    // A press whose finger has lifted is read once and then forgotten; while the finger stays
    // down, repeated calls return it.
    if (pointerCount <= 0) clearPointer();
    return pointer;
}

int Vekdisp::getPointer2() {
    const int pointer = packed(pointer2X, pointer2Y);
    if (pointer2X == 0) pointer2X = pointer2Y = 0;
    return pointer;
}

int Vekdisp::getPointerReleased() const {
    if (dialogOpen()) return 0;
    if (pointerReleasedX < 0 || pointerReleasedY < 0) return 0;
    return packPointer(pointerReleasedX, pointerReleasedY);
}

void Vekdisp::clearPointer() {
    pointerPressedX = pointerPressedY = kNoPointer;
    pointerCount = 0;
}

void Vekdisp::latchPointer() {
    pointerPacked = packed(pointerPressedX, pointerPressedY);
    // A press at the origin packs to "none", and is forgotten all the same.
    if (pointerPressedX >= 0 && pointerCount <= 0) clearPointer();
}

// ---- Touch areas ----

void Vekdisp::setPointerRect(bool append, int x, int y, int width, int height, int key) {
    if (!append) pointerRect.clear();
    if (pointerRect.size() >= kMaxTouchAreas) return;
    pointerRect.push_back({key, Rect::sized(x, y, width, height)});
    if (pointerRect.size() == kMaxTouchAreas) {
        platform::log("pointerRect has reached bound");
        OVIN_ASSERT_FAILED("engine_appl/Vekdisp");
    }
}

int Vekdisp::PointerArea(int x, int y) const {
    for (const TouchArea& area : pointerRect) {
        // Areas are tried in the order they were added, so where two overlap the earlier one wins.
        if (area.key != KEY_NONE && area.rect.contains(x, y)) return area.key;
    }
    return KEY_NONE;
}

int Vekdisp::pressedArea(int pointer) const {
    if (pointer == 0) return KEY_NONE;
    const Point at = unpackPointer(pointer);
    return PointerArea(at.x, at.y);
}

int Vekdisp::releasedArea() const {
    return isPointerReleased() ? PointerArea(pointerReleasedX, pointerReleasedY) : KEY_NONE;
}

int Vekdisp::draggedArea() const {
    return isPointerDragging() ? PointerArea(pointerDraggedX, pointerDraggedY) : KEY_NONE;
}

int Vekdisp::getPointerNum(int x, int y, int rows, int cols, int left, int top, int cellWidth, int cellHeight,
                           int offsetX, int offsetY) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Cells are numbered row by row: with 3 columns of 40 by 30 cells starting at (0, 0),
            // the point (90, 40) lies in row 1, column 2, which gives 1 * 3 + 2 = 5.
            const int x1 = left + offsetX + col * cellWidth;
            const int y1 = top + offsetY + row * cellHeight;
            if (Rect{x1, y1, x1 + cellWidth, y1 + cellHeight}.contains(x, y)) return row * cols + col;
        }
    }
    return -1;
}

// ---- Cursors ----

int Vekdisp::runLRUD(int index, int count, int key, int flags) {
    const CursorKey* cursor = cursorKey(key);
    if (!cursor || (flags & cursor->axis) == 0) return index;
    const bool wrap = (flags & kCursorWrap) != 0;
    // Of 5 entries, a step on from 4 goes to 0 with wrapping and stays at 4 without.
    if (cursor->step > 0) return index + 1 < count ? index + 1 : wrap ? 0 : index;
    return index > 0 ? index - 1 : wrap ? count - 1 : index;
}

int Vekdisp::runLRUD(int index, int count, int key, int flags, int step) {
    const CursorKey* cursor = cursorKey(key);
    // The flags decide only the wrapping here; the axis is not tested. A stride past an end lands
    // on the first or last entry, not in the same column: with 10 entries and a stride of 4, 7
    // goes on to 0 and 2 goes back to 9.
    if (!cursor || !cursor->strided) return index;
    const bool wrap = (flags & kCursorWrap) != 0;
    if (cursor->step > 0) return index + step < count ? index + step : wrap ? 0 : index;
    return index >= step ? index - step : wrap ? count - 1 : index;
}

void Vekdisp::pointerMessage(int x, int y) {
    const int centre = decWidth / 2;
    const auto press = [this](int key) {
        keyPressed(key);
        if (keyLatched == key) keyReleasePending = true;
    };
    // With decWidth 240 the up arrow covers x from 112 to 119 and the down arrow 121 to 128;
    // column 120 belongs to neither.
    const bool onUp = centre - kArrowWidth <= x && x < centre && decHeight - kUpArrowHeight <= y;
    const bool onDown = centre < x && x <= centre + kArrowWidth && decHeight - kDownArrowHeight <= y;
    if (y > decHeight) return;
    if (menuSelection >= 1 && onUp) press(KEY_UP);
    if (menuSelection + 1 < scrollRows && onDown) press(KEY_DOWN);
}
