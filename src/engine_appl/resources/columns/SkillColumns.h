#pragma once

/// Columns of `nSkillData`, 18 rows a hero class: row = class x 18 + skill number.
enum SkillColumn {
    SKILL_COL_NAME = 0,
    SKILL_COL_RECORD_VALUE = 1,  ///< Kept in a learnt skill's record byte 3; equals the row.
    SKILL_COL_LEVEL = 2,         ///< The hero level it needs.
    SKILL_COL_COST = 3,          ///< Rage.
    SKILL_COL_COOLDOWN = 4,      ///< Seconds.
    SKILL_COL_NEIGHBOURS = 6,    ///< The rows below, right, above and left, separated by "/".
    SKILL_COL_DESCRIPTION = 7,
    SKILL_COL_MAX_LEVEL = 9,
    SKILL_COL_FIRST_PARAMETER = 14,  ///< Columns 14 to 51 are copied into the current-skill bytes.
    SKILL_COL_POWER = 30,
    SKILL_COL_POWER_INCREMENT = 50,  ///< Power a level adds.
    SKILL_COL_PASS_FLAG = 51,
};
