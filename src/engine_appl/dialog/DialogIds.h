#pragma once

#include <cstdint>

/// Names the action that the box carries out when it is answered.
enum DialogId : int {
    DLG_NONE = 0,  ///< Any key closes the box.
    DLG_DISCARD_ITEM = 1,
    DLG_OPEN_RECORDS = 2,
    DLG_SAVE_DONE = 3,
    DLG_SAVE_OVERWRITE = 4,
    DLG_LOAD_SLOT = 5,
    DLG_REVIVE = 6,
    DLG_SCRIPT_ASK = 7,
    DLG_STATUS_LAYER = 8,
    DLG_SKILL_LAYER = 9,
    DLG_PET_LAYER = 10,
    DLG_SCRIPT_PAY = 11,
    DLG_SCRIPT_CHEST = 12,
    DLG_COMBINE_BUY = 13,
    DLG_FLY_UNLOCK = 14,
    DLG_SELECT_RECORD = 15,
    DLG_RETURN_TOWN = 16,
    DLG_RUN_NOTICE = 17,
    DLG_GUIDE = 18,  ///< The first of nine.
    DLG_GUIDE_LAST = 26,
    DLG_SAVE_NOTICE = 27,
    DLG_QUIT_GAME = 28,
    DLG_NOTICE = 29,
    DLG_SCRIPT_SELECT = 31,
    DLG_WAREHOUSE_EXPAND = 32,
    DLG_SELL_ITEM = 34,
    DLG_BUY_STAGE_WEAPON = 36,
    DLG_LEARN_SKILL_GOLD = 37,
    DLG_LEARN_SKILL_ROW = 38,
    DLG_TO_TITLE = 40,
    DLG_DEATH_TO_TOWN = 42,
};

enum DialogStyle : int8_t {
    DIALOG_STYLE_BOX = 0,          ///< Framed, in the middle, with buttons or options.
    DIALOG_STYLE_TALK = 1,         ///< Across the bottom, with a portrait and pages.
    DIALOG_STYLE_CENTRED = 2,      ///< A notice.
    DIALOG_STYLE_LOW = 3,          ///< One bare line, low on the screen.
    DIALOG_STYLE_SCROLL = 4,       ///< Text rolling up a black screen.
    DIALOG_STYLE_SCROLL_HALF = 5,  ///< The same above an animated figure.
    DIALOG_STYLE_CAPTION = 6,      ///< Timed lines that fade in and out.
    DIALOG_STYLE_NONE = 7,         ///< Opens nothing.
    DIALOG_STYLE_AUTO = 8,         ///< A picture that closes by itself.
};

/// The low byte of `Dialog::result`; the selected option lies above it.
enum DialogResult : int { kDialogOpen = 0, kDialogYes = 1, kDialogNo = 2, kDialogClosed = 4 };

/// Bits of `Dialog::buttons`.
enum DialogButton : int {
    kButtonYes = 1,
    kButtonNo = 2,
    kButtonClose = 4,
    kButtonRedraw = 8,
    kAnyButton = 7
};

/// A touch on option i arrives as this key + i.
constexpr int KEY_FIRST_OPTION = 600;
