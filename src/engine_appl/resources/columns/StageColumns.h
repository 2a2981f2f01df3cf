#pragma once

/// Columns of `nStageData`, one row a stage.
enum StageColumn {
    STAGE_COL_NAME = 0,  ///< Text.
    STAGE_COL_MAP = 1,
    STAGE_COL_X = 2,  ///< The cell the hero enters at.
    STAGE_COL_Y = 3,
    STAGE_COL_DESCRIPTION = 4,   ///< Text.
    STAGE_COL_WEAPON = 5,        ///< The stage weapon of hero class 0; classes 1 and 2 follow.
    STAGE_COL_WEAPON_PRICE = 8,  ///< In diamonds.
    STAGE_COL_EXP = 9,
    STAGE_COL_GOLD = 10,
    STAGE_COL_SOUL = 11,
    STAGE_COL_POTIONS = 12,  ///< Potions given with the weapon.
};
