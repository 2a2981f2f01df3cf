#pragma once

/// Columns of `nChar`. Rows 0 and 1 are the heroes; the pet borrows row 1.
enum CharacterColumn {
    CHAR_COL_NAME = 0,
    CHAR_COL_TRAITS = 1,  ///< Four decimal digits: movement type, aggression, rank, resistance.
    CHAR_COL_HP = 2,
    CHAR_COL_MP = 3,  ///< Of an enemy, also the souls it may give.
    CHAR_COL_STR = 4,
    CHAR_COL_AGI = 5,
    CHAR_COL_VIT = 6,
    CHAR_COL_WIS = 7,
    CHAR_COL_MIN_DAMAGE = 8,
    CHAR_COL_MAX_DAMAGE = 9,
    CHAR_COL_DEFENCE = 10,
    CHAR_COL_SIGHT = 11,
    CHAR_COL_FRAME_TIME = 12,
    CHAR_COL_SPEED = 13,
    CHAR_COL_EQUIPMENT = 14,  ///< A hero's eight slots: equipment row + 1.
    CHAR_COL_DROPS = 14,      ///< An enemy's four drops: kind, value and chance each.
    CHAR_COL_EXP = 38,
    CHAR_COL_CRIT = 39,
    CHAR_COL_ATTACKS = 40,  ///< "rows%ranges%line flags%chances%priorities", each a list such as "3/4".
    CHAR_COL_GOLD = 42,
    CHAR_COL_STRONG_HURT_RESIST = 44,
};

/// The one column of `nAttackData`: the kind and the 30 parameters of an `AiSkill`, separated by '%'.
enum AttackColumn { ATTACK_COL_NUMBERS = 0 };
