#pragma once

/// Columns of `nCompountData`.
enum RecipeColumn {
    RECIPE_COL_RESULT_KIND = 0,
    RECIPE_COL_RESULT_ID = 1,
    RECIPE_COL_FORGE_LEVEL = 2,
    // The first of three requirements; the others follow.
    RECIPE_COL_NEED_KIND = 3,
    RECIPE_COL_NEED_ID = 4,
    RECIPE_COL_NEED_COUNT = 5,
    RECIPE_COL_EXPERIENCE = 12,
    RECIPE_COL_GOLD_PRICE = 13,
    RECIPE_COL_GOLD_CHANCE = 14,
    RECIPE_COL_DIAMOND_PRICE = 15,
    RECIPE_COL_DIAMOND_CHANCE = 16,
};

/// What a recipe makes or needs.
enum RecipeKind { kRecipeNothing, kRecipeEquipment, kRecipeMaterial, kRecipeGoods, kRecipeSouls };
