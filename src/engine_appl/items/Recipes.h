#pragma once

#include <array>

#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/resources/columns/RecipeColumns.h"

constexpr int kForgeCategoryCount = 6;

/// One of the three things that a recipe needs.
struct Requirement {
    int kind = kRecipeNothing;
    int id = 0;  ///< The row in the table of its kind.
    int count = 0;
    ItemRecord item;  ///< Souls have only a type and an icon.
};
using Requirements = std::array<Requirement, 3>;

/// The figures of a recipe at the hero's forge level. Chances are in per cent and may exceed 100.
struct CombineInfo {
    int forgeLevel = 0;
    int experience = 0;
    int goldPrice = 0;
    int goldChance = 0;
    int diamondPrice = 0;
    int diamondChance = 0;
};

Requirements NeedItemAmount(int recipe);
CombineInfo GetCombineInfo(int recipe);
int recipeCategory(const RecipeRecord& recipe);
ItemRecord recipeResult(const RecipeRecord& recipe);
