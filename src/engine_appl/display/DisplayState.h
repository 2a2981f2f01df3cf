#pragma once

#include <cstdint>

enum DisplayState : int8_t {
    STATE_LOGO = 0,
    STATE_OPTION = 1,
    STATE_HELP = 2,
    STATE_ABOUT = 5,
    STATE_TITLE_START = 10,
    STATE_MENU = 100,
    STATE_GAME = 101,
    STATE_PAUSE = 102,
    STATE_RECORD = 103,
    STATE_LOADING = 104,
    STATE_END = 106,
    STATE_BOOT_DONE = 107,
    STATE_WAIT_BACK = 108,
    STATE_SELECT_RECORD = 109,
    STATE_SELECT_PLAYER = 110,
    STATE_CG = 111,
    STATE_LOADING_SCREEN = 112,
    STATE_DAILY_LOGIN = 113,
    STATE_BOOT = 114,
};

/// What `STATE_LOADING` does.
enum LoadingType : int8_t { LOAD_NONE, LOAD_NEW_GAME, LOAD_SAVED_GAME, LOAD_MAP_RELOAD, LOAD_BOOT };

/// The codes of `Vekdisp::doSelect`.
enum TitleAction : int {
    kTitleNothing = -1,
    kTitleStart,
    kTitleOptions,
    kTitleHelp,
    kTitleQuit,
    kTitleUnused,
    kTitleAbout,
    kTitleRecords,
};

/// What the player asked for on the record choice or the hero choice.
enum ChoiceAction : int8_t { kChoiceNone, kChoiceConfirm, kChoiceBack, kChoiceDelete };

/// The rows of the two option pages.
enum OptionRow : int { kOptionMusic, kOptionSound, kOptionAutoHp, kOptionAutoMp };
