#pragma once

#include <array>
#include <string>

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

// ---- Forging ----

/// Whether a recipe may be forged now.
enum class ForgeCheck {
    Ready,
    StackFull,         ///< The hero holds as many of the result as a stack takes.
    BagFull,           ///< The result would find no room.
    MissingMaterials,  ///< Only the diamond offer can make it.
};
ForgeCheck checkForge(int recipe);
/// Whether the hero holds every requirement.
bool hasRequirements(const Requirements& requirements);
/// How much the hero holds of a requirement: pieces, a stack's count or soul points.
int ownedAmount(const Requirement& need);

/// The chance in per cent that a forged result of this quality is outstanding.
int bonusChance(int quality, bool withDiamonds);

/// What a forge came to, with the message that tells the player.
struct ForgeReport {
    bool succeeded = false;
    bool outstanding = false;  ///< The result went into the bag with the forge bonus.
    std::string message;
};

/// Forges a recipe whose price is paid, with a success chance in per cent. A success consumes the
/// requirements; a failure for gold loses all but the equipment, one for diamonds nothing. The forge gains
/// its experience either way, and the game is saved.
ForgeReport MadeArming(int recipe, bool withDiamonds, int rate);

/// The diamonds that make a recipe's result without its materials; 0 where there is no such offer.
int offerPrice(int recipe);
enum class OfferResult { Bought, ShortOfDiamonds, Refused };
/// Makes the result for `offerPrice` diamonds, whatever the hero holds, and saves.
OfferResult buyForged(int recipe);
