#pragma once

#include "engine_appl/texts/GameTexts.h"

/// Entries of the text table (`ResourceStore::getString`).
enum TextEntry {
    kTextLoadingTips = 0,
    kTextHelp = 3,
    kTextNotices = 4,
    kTextQuitQuestion = 6,
    kTextMapNames = 7,
    kTextGame = 8,  ///< The lines of `Games::texts`.
    kTextAbout = 12,
    kTextShopList = 13,
    kTextUiWords = 17,  ///< The words of `getLange`.
    kTextFirstQuest = 18,
};

/// Lines of `kTextNotices`.
enum NoticeLine {
    kNoticeLoadFailed = 2,
    kNoticeSaved = 4,
    kNoticeSaveFailed = 5,
    kAskOverwrite = 6,
    kAskLoad = 8,
    kAskOpenRecords = 9,
    kNoticeSlotEmpty = 10,
};
