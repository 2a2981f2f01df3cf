/*
 * Numbers the fields in a row of the pet item table; 4 and 5 have no name.
 */
#pragma once

/// Columns of `nPetData`.
enum PetItemColumn {
    PET_ITEM_COL_TEXT = 0,  ///< Name / description.
    PET_ITEM_COL_TYPE = 1,
    PET_ITEM_COL_PRICE = 2,
    PET_ITEM_COL_SHOP = 3,
    PET_ITEM_COL_STR = 6,
    PET_ITEM_COL_AGI = 7,
    PET_ITEM_COL_VIT = 8,
    PET_ITEM_COL_WIS = 9,
    PET_ITEM_COL_ICON = 10,
};
