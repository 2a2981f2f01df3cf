#pragma once

/// Columns of `nFurnishmentData`.
enum EquipmentColumn {
    EQUIP_COL_TEXT = 0,  ///< Name / description / description with the forge bonus.
    EQUIP_COL_TYPE = 1,
    EQUIP_COL_HP = 2,
    EQUIP_COL_MP = 3,
    EQUIP_COL_STR = 4,
    EQUIP_COL_AGI = 5,
    EQUIP_COL_VIT = 6,
    EQUIP_COL_WIS = 7,
    EQUIP_COL_ATTACK = 8,
    EQUIP_COL_DEFENCE = 9,
    EQUIP_COL_STATUS = 10,  ///< The first of nine chances in per cent, from critical hit to treasure.
    EQUIP_COL_PRICE = 19,
    EQUIP_COL_SHOP = 20,  ///< Bit n: on sale in shop n.
    EQUIP_COL_QUALITY = 21,
    EQUIP_COL_ICON = 22,
    EQUIP_COL_LOOK = 23,
    EQUIP_COL_SET_SIZE = 24,
    EQUIP_COL_SET = 25,
    EQUIP_COL_SET_STATUS = 26,  ///< The same nine chances, given while the set is complete.
    EQUIP_COL_SOCKETS = 35,
    EQUIP_COL_CLASS_MASK = 36,
    EQUIP_COL_LEVEL = 37,
    EQUIP_COL_AFFIX = 38,  ///< The affixes it may roll, separated by '/'.
    EQUIP_COL_ENHANCE_GOLD = 39,
    EQUIP_COL_ENHANCE_DIAMOND = 40,
};
