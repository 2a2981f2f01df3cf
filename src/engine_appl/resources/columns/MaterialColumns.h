#pragma once

/// Columns of `nItemData`.
enum MaterialColumn {
    MATERIAL_COL_TEXT = 0,  ///< Name / description.
    MATERIAL_COL_ID = 1,    ///< Equal to the row.
    MATERIAL_COL_TYPE = 2,
    MATERIAL_COL_PRICE = 3,
    MATERIAL_COL_GROUP =
        4,  ///< For gathering and gift boxes: the family in the tens, the grade in the units.
    MATERIAL_COL_SHOP = 5,
    MATERIAL_COL_ICON = 6,
    MATERIAL_COL_DIAMOND_VALUE = 7,
};
