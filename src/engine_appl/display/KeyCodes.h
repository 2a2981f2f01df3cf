#pragma once

#include "engine_appl/resources/Geometry.h"

/// All input becomes the key codes of a phone keypad. Screens add codes of their own for their touch areas.
enum KeyCode : int {
    KEY_NONE = 0,
    KEY_UP = -1,
    KEY_DOWN = -2,
    KEY_LEFT = -3,
    KEY_RIGHT = -4,
    KEY_FIRE = -5,
    KEY_SOFT_LEFT = -6,   ///< Confirm.
    KEY_SOFT_RIGHT = -7,  ///< Back.
    KEY_CLEAR = -8,
    KEY_MENU = -9,
    // The joystick's diagonals.
    KEY_UP_RIGHT = -10,
    KEY_UP_LEFT = -11,
    KEY_DOWN_LEFT = -12,
    KEY_DOWN_RIGHT = -13,

    KEY_STAR = 10,
    KEY_HASH = 11,
    KEY_NUM0 = 100,  ///< The digits follow in order.

    // The HUD's buttons.
    KEY_SKILL5 = 10,
    KEY_GOD_ANGRY = 11,
    KEY_SAVE = 12,
    KEY_FLY = 100,
    KEY_SKILL1 = 101,
    KEY_JOY_UP = 102,
    KEY_SKILL2 = 103,
    KEY_JOY_LEFT = 104,
    KEY_ATTACK = 105,
    KEY_JOY_RIGHT = 106,
    KEY_SKILL3 = 107,
    KEY_JOY_DOWN = 108,
    KEY_SKILL4 = 109,
    KEY_TOWN = 110,
    KEY_ATTACK2 = 111,
    KEY_SELECT_MAP = 201,
    KEY_LUCKY_DRAW = 204,
    KEY_MENU_STATUS = 301,
    KEY_MENU_GOODS = 302,
    KEY_MENU_SKILL = 303,
    KEY_MENU_COMBINE = 304,
    KEY_MENU_TASK = 305,
    KEY_MENU_SYSTEM = 306,
    KEY_MENU_CLOSE = 307,
    // The attribute screen's own keys: a row, a roll for gold or diamonds, keeping or dropping it.
    KEY_STATUS_STR = 401,
    KEY_STATUS_AGI = 402,
    KEY_STATUS_VIT = 403,
    KEY_STATUS_WIS = 404,
    KEY_STATUS_TRAIN_GOLD = 405,
    KEY_STATUS_TRAIN_DIAMOND = 406,
    KEY_STATUS_CONFIRM = 407,
    KEY_STATUS_CANCEL = 408,

    // Touch areas that several screens share.
    KEY_UI_RETURN = 90,
    KEY_SERVICE = 209,
    KEY_MUSIC_PREV = 533,
    KEY_MUSIC_NEXT = 534,
    KEY_SOUND_PREV = 535,
    KEY_SOUND_NEXT = 536,
    KEY_ARROW_PREV1 = 537,
    KEY_ARROW_NEXT1 = 538,
    KEY_ARROW_PREV2 = 539,
    KEY_ARROW_NEXT2 = 540,
    KEY_ARROW_NEXT3 = 578,
    KEY_ARROW_PREV3 = 579,
};

/// Flags of `Vekdisp::runLRUD`.
enum CursorFlag : int { kCursorHorizontal = 1, kCursorVertical = 2, kCursorWrap = 4 };

/// A touch travels as one int: x in the high half, y in the low half, 0 for none.
constexpr int packPointer(int x, int y) {
    return static_cast<int>(static_cast<unsigned>(x) << 16 | (static_cast<unsigned>(y) & 0xFFFF));
}
constexpr Point unpackPointer(int packed) {
    return {packed >> 16, packed & 0xFFFF};
}

/// A rectangle that turns a touch into a key code.
struct TouchArea {
    int key = KEY_NONE;
    Rect rect;
};
