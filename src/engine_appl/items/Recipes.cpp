// The forge's recipes and what forging does.
#include "engine_appl/items/Recipes.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/resources/columns/MaterialColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

constexpr int kRequirementColumns = 3;  ///< Kind, id, count.
constexpr int kPercent = 100;
// Percentage points added to the chance, not a factor.
constexpr int kDiamondBonus = 10;
/// The forge category of a result type: weapons, the four armour slots, then everything else.
constexpr int kFirstArmourType = 2;
constexpr int kLastArmourType = 5;
/// What the diamond offer asks, as a multiple of the result's diamond value.
constexpr int kEquipmentOfferFactor = 5;
constexpr int kStackOfferFactor = 2;

/// The chance of the forge bonus by quality.
struct QualityChance {
    int quality;
    int chance;
};
// A quality that is not listed, such as 0, has no chance of its own.
constexpr std::array<QualityChance, 6> kBonusChances{{{1, 60}, {2, 60}, {3, 60}, {4, 10}, {5, 5}, {6, 1}}};

XPlayer* heroOrNull() {
    return g ? g->player.get() : nullptr;
}

int recipeCell(int recipe, int column) {
    return disp ? disp->nCompountData.get(recipe, column) : 0;
}

// Null without a hero or for an index outside the list, so a non-null result also proves that the
// hero exists. The pointer leads into the hero's own list.
const RecipeRecord* recipeOf(int recipe) {
    const XPlayer* hero = heroOrNull();
    return hero && hasIndex(hero->combineRecipes, recipe) ? &hero->combineRecipes[static_cast<size_t>(recipe)]
                                                          : nullptr;
}

bool isEquipmentType(int type) {
    return type >= ITEM_SLOT_WEAPON && type < ITEM_HP_POTION;
}

// The quality column is read only for equipment, because the id of a stack is no row of that
// table.
int resultQuality(const ItemRecord& result) {
    return isEquipmentType(result.it_type) && disp
               ? disp->nFurnishmentData.get(result.it_id, EQUIP_COL_QUALITY)
               : 0;
}

// The hero is tested as well as the amount: without one the amount is 0, which would satisfy a
// need with count 0.
bool met(const Requirement& need) {
    if (need.kind == kRecipeNothing) return true;
    return heroOrNull() && ownedAmount(need) >= need.count;
}

/// Whether the bag would take the result.
bool roomFor(const ItemRecord& result) {
    // The hero is not tested here; `checkForge` calls this only after `recipeOf` has found a
    // record, which needs a hero.
    const XPlayer& hero = *heroOrNull();
    if (result.isEquipment()) return equipmentRoom() > 0;
    // A stack already in the bag grows without taking a slot. `checkForge` has ruled out a full
    // stack by then.
    return ownedCount(result) >= 1 || hero.bagSlotsUsed < hero.bagCapacity;
}

/// The first slot whose worn row is the equipment that a recipe consumes, when none lies in the bag.
std::optional<int> wornMaterialSlot(const Requirement& need) {
    const XPlayer& hero = *heroOrNull();
    if (need.kind != kRecipeEquipment) return std::nullopt;
    const bool inBag = std::ranges::any_of(hero.bagItems, [&need](const ItemRecord& item) {
        return item.isEquipment() && item.it_id == need.id;
    });
    // A copy in the bag is used up before a worn one, so the hero keeps what is worn.
    if (inBag) return std::nullopt;
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        const std::optional<ItemRecord> worn = wornItem(slot);
        if (worn && worn->it_id == need.id) return slot;
    }
    return std::nullopt;
}

// Removes one piece, the first in the bag with the required row; does nothing when there is none.
void consumeEquipment(const Requirement& need) {
    XPlayer& hero = *heroOrNull();
    const auto held = std::ranges::find_if(hero.bagItems, [&need](const ItemRecord& item) {
        return item.isEquipment() && item.it_id == need.id;
    });
    // A copy: deleting it erases the record it was taken from.
    if (held != hero.bagItems.end()) deleteItem(ItemRecord{*held}, -1);
}

// Takes materials, goods and souls. Equipment falls to the default case, because a failed forge
// for gold runs this too and must leave the piece alone.
void consumeStacks(const Requirements& needs) {
    XPlayer& hero = *heroOrNull();
    for (const Requirement& need : needs) {
        switch (need.kind) {
            case kRecipeMaterial:
            case kRecipeGoods: deleteItem(need.item, -need.count); break;
            case kRecipeSouls: hero.soulNum = std::max(hero.soulNum - need.count, 0); break;
            default: break;
        }
    }
}

/// The result takes the place of the worn equipment that it is made from. Only a weapon may keep the bonus of
/// the one it replaces.
void forgeIntoSlot(int slot, ItemRecord result, int bonus) {
    // Read before the slot changes, since the bonus of the consumed piece is needed after this
    // point.
    const std::optional<ItemRecord> consumed = wornItem(slot);
    // The roll is made only for slot 0, the weapon.
    const bool keepsBonus = slot == 0 && Games::getRand(kPercent) < bonus;
    result.it_bonus = keepsBonus && consumed ? consumed->it_bonus : int16_t{0};
    rollAffixes(result);
    // Into its own slot the result replaces the consumed piece in one change, so that the hero's health is
    // not cut to a maximum that lacks both pieces. A result for another slot sends what was worn there back
    // to the bag.
    const bool ownSlot = slotOf(result) == slot;
    if (!ownSlot) takeOff(slot);
    const std::optional<ItemRecord> displaced = wear(result);
    // In its own slot `displaced` is the consumed piece itself, and dropping it here is what uses
    // it up. Pushing it to the bag would give the material back.
    if (displaced && !ownSlot) {
        heroOrNull()->bagItems.push_back(*displaced);
        if (g->gamesData) g->gamesData->GoodsCounter(displaced->it_id, displaced->it_type, 1, true);
    }
}

// A forge with diamonds counts double: a recipe worth 10 gives 10 twice, 20 in all.
void gainExperience(int recipe, bool withDiamonds) {
    XPlayer& hero = *heroOrNull();
    const int experience = GetCombineInfo(recipe).experience;
    hero.addCombineExp(experience);
    if (withDiamonds) hero.addCombineExp(experience);
}

void save() {
    if (disp) disp->AutoSave(false);
}

}  // namespace

Requirements NeedItemAmount(int recipe) {
    Requirements needs{};
    for (size_t n = 0; n < needs.size(); ++n) {
        // Each requirement takes three neighbouring columns, so the third starts six after the
        // first. The id and count are found by their distance from the kind in the first group.
        const int first = RECIPE_COL_NEED_KIND + static_cast<int>(n) * kRequirementColumns;
        Requirement& need = needs[n];
        need.kind = recipeCell(recipe, first);
        need.id = recipeCell(recipe, first + RECIPE_COL_NEED_ID - RECIPE_COL_NEED_KIND);
        need.count = recipeCell(recipe, first + RECIPE_COL_NEED_COUNT - RECIPE_COL_NEED_KIND);
        switch (need.kind) {
            case kRecipeEquipment: need.item = itemOfRow(ITEM_CATEGORY_EQUIP, need.id); break;
            case kRecipeMaterial: need.item = itemOfRow(ITEM_CATEGORY_MATERIAL, need.id); break;
            case kRecipeGoods: need.item = itemOfRow(ITEM_CATEGORY_GOODS, need.id); break;
            case kRecipeSouls:
                need.item.it_type = kItemTypeSouls;
                need.item.it_goodsIcon = kIconSouls;
                break;
            // An unknown kind is reset to `kRecipeNothing`, which `met` counts as fulfilled.
            default: need = {}; break;
        }
        // Stacks and souls keep their icon in `it_goodsIcon`; copying it lets a reader of
        // `it_icon` treat all requirements alike.
        if (!need.item.isEquipment()) need.item.it_icon = need.item.it_goodsIcon;
    }
    return needs;
}

// The forge level is added to both chances as points: 95 at level 8 becomes 103. `MadeArming`
// compares the chance with a roll below 100, so such a forge cannot fail. An unknown recipe shows
// forge level 0.
CombineInfo GetCombineInfo(int recipe) {
    const RecipeRecord* record = recipeOf(recipe);
    const int level = g ? g->combineLevel : 0;
    return {.forgeLevel = record ? record->forgeLevel : 0,
            .experience = recipeCell(recipe, RECIPE_COL_EXPERIENCE),
            .goldPrice = recipeCell(recipe, RECIPE_COL_GOLD_PRICE),
            .goldChance = recipeCell(recipe, RECIPE_COL_GOLD_CHANCE) + level,
            .diamondPrice = recipeCell(recipe, RECIPE_COL_DIAMOND_PRICE),
            .diamondChance = recipeCell(recipe, RECIPE_COL_DIAMOND_CHANCE) + level};
}

// The armour types 2 to 5 give categories 1 to 4, and higher types share the last, 5.
int recipeCategory(const RecipeRecord& recipe) {
    if (recipe.type <= ITEM_SLOT_WEAPON) return 0;
    if (recipe.type <= kLastArmourType) return recipe.type - kFirstArmourType + 1;
    return kForgeCategoryCount - 1;
}

// Builds the record that the bag would hold, from the type alone: 16 and above is a material, from
// `ITEM_HP_POTION` up to 15 goods, and below that equipment.
ItemRecord recipeResult(const RecipeRecord& recipe) {
    ItemRecord result;
    if (recipe.type >= kItemTypeMaterial - 1) {
        result.it_category = ITEM_CATEGORY_MATERIAL;
        const int row = disp ? disp->nItemData.get(recipe.resultId, MATERIAL_COL_ID) : 0;
        // Material ids follow those of the goods: with 40 kinds of goods, material 3 gets id 43.
        // `ownedAmount` adds the same offset, so both must change together.
        result.it_id = static_cast<int16_t>((heroOrNull() ? heroOrNull()->goodsKindNum : 0) + row);
    } else {
        result.it_category = recipe.type >= ITEM_HP_POTION ? ITEM_CATEGORY_GOODS : ITEM_CATEGORY_EQUIP;
        result.it_id = recipe.resultId;
    }
    result.it_count = 1;
    result.it_type = recipe.type;
    result.it_icon = recipe.icon;
    if (!result.isEquipment()) result.it_goodsIcon = recipe.icon;
    result.it_classMask = recipe.classMask;
    result.it_needLevel = recipe.needLevel;
    return result;
}

// For materials `need.id` is a bare table row and must be shifted past the goods; equipment and
// goods ids are used as they are.
int ownedAmount(const Requirement& need) {
    const XPlayer* hero = heroOrNull();
    if (!hero) return 0;
    switch (need.kind) {
        case kRecipeEquipment: return g->ItemAmount(need.id, true, true);
        case kRecipeMaterial: return g->ItemAmount(hero->goodsKindNum + need.id, false, false);
        case kRecipeGoods: return g->ItemAmount(need.id, false, false);
        case kRecipeSouls: return hero->soulNum;
        default: return 0;
    }
}

bool hasRequirements(const Requirements& requirements) {
    return std::ranges::all_of(requirements, met);
}

// The first obstacle found is the one reported, so a full stack hides missing materials, and
// missing materials hide a full bag.
ForgeCheck checkForge(int recipe) {
    const RecipeRecord* record = recipeOf(recipe);
    if (!record || record->resultKind == kRecipeNothing) return ForgeCheck::MissingMaterials;
    const ItemRecord result = recipeResult(*record);
    if (!result.isEquipment() && ownedCount(result) >= kMaxStack) return ForgeCheck::StackFull;
    if (!hasRequirements(NeedItemAmount(recipe))) return ForgeCheck::MissingMaterials;
    // A worn material lifts the need for room, since the result is then worn instead of going to
    // the bag. Only the first requirement is looked at, as in `MadeArming`.
    if (!roomFor(result) && !wornMaterialSlot(NeedItemAmount(recipe)[0])) return ForgeCheck::BagFull;
    return ForgeCheck::Ready;
}

// Quality 5 gives 5, or 15 with diamonds; an unlisted quality gives 0 or 10.
int bonusChance(int quality, bool withDiamonds) {
    const auto* row = std::ranges::find(kBonusChances, quality, &QualityChance::quality);
    const int chance = row == kBonusChances.end() ? 0 : row->chance;
    return chance + (withDiamonds ? kDiamondBonus : 0);
}

// Tests neither materials nor room, so `checkForge` has to come first. An unknown or empty recipe
// returns a failed report without a message and changes nothing.
ForgeReport MadeArming(int recipe, bool withDiamonds, int rate) {
    ForgeReport report;
    const RecipeRecord* record = recipeOf(recipe);
    if (!record || record->resultKind == kRecipeNothing) return report;
    ItemRecord result = recipeResult(*record);
    const Requirements needs = NeedItemAmount(recipe);

    // The roll lies below 100, so a rate of 100 or more succeeds each time and 0 never does.
    report.succeeded = Games::getRand(kPercent) < rate;
    const int bonus = bonusChance(resultQuality(result), withDiamonds);
    // Found before anything is consumed, while bag and slots still show what the hero held.
    const std::optional<int> wornSlot = wornMaterialSlot(needs[0]);
    // Only a failure paid in diamonds spares the stacks.
    if (report.succeeded || !withDiamonds) consumeStacks(needs);
    if (report.succeeded) {
        // A worn material passes its place to the result; otherwise the piece is taken from the
        // bag and the result added there. Both happen on success only, which is why a failure
        // never costs equipment.
        if (wornSlot) {
            forgeIntoSlot(*wornSlot, result, bonus);
        } else {
            if (needs[0].kind == kRecipeEquipment) consumeEquipment(needs[0]);
            // Other results skip the roll, whatever their quality.
            if (result.it_type == ITEM_SLOT_WEAPON && Games::getRand(kPercent) < bonus) {
                result.it_bonus = 1;
                report.outstanding = true;
            }
            addItem(result, 1);
        }
    }
    gainExperience(recipe, withDiamonds);
    save();

    if (!report.succeeded) {
        report.message = withDiamonds ? "合成失败" : "合成失败，损失部分材料";
    } else {
        // `outstanding` is set only on the way through the bag, so the message does not mention a
        // bonus kept from a worn weapon.
        report.message =
            "合成成功！获得" + std::string(report.outstanding ? "卓越的" : "") + itemBaseName(result) + "X1";
    }
    return report;
}

int offerPrice(int recipe) {
    const RecipeRecord* record = recipeOf(recipe);
    if (!record || record->resultKind == kRecipeNothing || !disp) return 0;
    const ItemRecord result = recipeResult(*record);
    // The id of a material includes the goods offset, so the table row has to come from `itemRow`.
    const int row = itemRow(result);
    switch (result.it_category) {
        case ITEM_CATEGORY_EQUIP:
            // A diamond value of 30 makes an offer of 150 for equipment, but 60 for goods or
            // materials.
            return disp->nFurnishmentData.get(row, EQUIP_COL_ENHANCE_DIAMOND) * kEquipmentOfferFactor;
        case ITEM_CATEGORY_GOODS:
            return disp->nPotionsData.get(row, GOODS_COL_DIAMOND_VALUE) * kStackOfferFactor;
        case ITEM_CATEGORY_MATERIAL:
            return disp->nItemData.get(row, MATERIAL_COL_DIAMOND_VALUE) * kStackOfferFactor;
        default: return 0;
    }
}

OfferResult buyForged(int recipe) {
    const int price = offerPrice(recipe);
    // A price above 0 also proves that the recipe exists, which the dereference of `recipeOf`
    // below relies on.
    if (!heroOrNull() || price <= 0) return OfferResult::Refused;
    if (g->nDiamonds < price) return OfferResult::ShortOfDiamonds;
    // The item is added before the diamonds are taken, so a refusal by the bag costs nothing.
    if (addItem(recipeResult(*recipeOf(recipe)), 1) != AddResult::Added) return OfferResult::Refused;
    g->nDiamonds -= price;
    // The offer's experience is that of a diamond forge, given in one step.
    heroOrNull()->addCombineExp(2 * GetCombineInfo(recipe).experience);
    ++g->combineBuyCount;
    save();
    return OfferResult::Bought;
}
