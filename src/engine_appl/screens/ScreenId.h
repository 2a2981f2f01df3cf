#pragma once

#include <cstdint>

/// The screens that open over play. The first eight are the character menus, in the order of their tabs.
enum ScreenId : int8_t {
    SCREEN_NONE = -1,
    SCREEN_STATUS = 0,
    SCREEN_GOODS = 1,
    SCREEN_SKILL = 2,
    SCREEN_TALENT = 3,
    SCREEN_COMBINING = 4,
    SCREEN_TASK = 5,
    SCREEN_TITLE = 6,
    SCREEN_SYSTEM = 7,
    SCREEN_WAREHOUSE = 8,
    SCREEN_MAP = 12,
    SCREEN_PET = 13,
    SCREEN_STAGECLEAR = 24,
    SCREEN_SELECTMAP = 26,
    SCREEN_SHOPPING = 31,
    SCREEN_LUCKYDRAW = 38,
    SCREEN_DEATH = 40,
};

/// The touch ids of the tab row: tab t is screen t and id t + 1.
enum TabKey : int {
    KEY_TAB_STATUS = 1,
    KEY_TAB_GOODS,
    KEY_TAB_SKILL,
    KEY_TAB_TALENT,
    KEY_TAB_COMBINING,
    KEY_TAB_TASK,
    KEY_TAB_TITLE,
    KEY_TAB_SYSTEM,
};

constexpr int kMenuTabCount = 8;
