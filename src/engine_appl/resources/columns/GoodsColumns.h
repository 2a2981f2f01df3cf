#pragma once

/// Columns of `nPotionsData`. What columns 2 to 10 mean depends on the type.
enum GoodsColumn {
    GOODS_COL_TEXT = 0,  ///< Name / description.
    GOODS_COL_TYPE = 1,
    GOODS_COL_PRICE = 11,
    GOODS_COL_SHOP = 12,
    GOODS_COL_QUALITY = 13,
    GOODS_COL_ICON = 14,
    GOODS_COL_DIAMOND_VALUE = 15,

    POTION_COL_STRENGTH = 3,  ///< In tens of points.

    GEM_COL_NUMBER = 2,
    GEM_COL_STR = 3,
    GEM_COL_AGI = 4,
    GEM_COL_VIT = 5,
    GEM_COL_CRIT = 6,
    GEM_COL_WIS = 7,
    GEM_COL_ARMOR_BREAK = 8,

    ENCHANT_COL_NUMBER = 2,
    ENCHANT_COL_DAMAGE = 4,
    ENCHANT_COL_FREEZE = 5,
    ENCHANT_COL_CRIT = 6,
    ENCHANT_COL_ARMOR_BREAK = 7,
    ENCHANT_COL_DOT = 8,
    ENCHANT_COL_DODGE = 9,

    RETURN_COL_MAP = 2,
    RETURN_COL_COLUMN = 3,
    RETURN_COL_ROW = 4,
    RETURN_COL_DIRECTION = 5,

    // The first of a gift box's three outcomes; the others follow.
    GIFT_COL_KIND = 2,
    GIFT_COL_VALUE = 3,
    GIFT_COL_CHANCE = 4,
};
