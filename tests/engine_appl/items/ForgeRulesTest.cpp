#include "ItemFixture.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/RecipeColumns.h"

namespace items_test {
namespace {

/// The recipe that turns the swordswoman's worn cloth robe and two iron ore into armour.
constexpr int kForgeArmour = 1;

class ForgeRules : public ItemFixture {
protected:
    /// The hero's record of a recipe of the table, as a new game learns it.
    void learn(int recipe) {
        const int result = display->nCompountData.get(recipe, RECIPE_COL_RESULT_ID);
        const auto column = [&](int col) {
            return static_cast<int16_t>(display->nFurnishmentData.get(result, col));
        };
        hero->combineRecipes[static_cast<size_t>(recipe)] = {
            kRecipeEquipment,       static_cast<int16_t>(result), 0,
            column(EQUIP_COL_TYPE), column(EQUIP_COL_ICON),       column(EQUIP_COL_CLASS_MASK),
            column(EQUIP_COL_LEVEL)};
    }
};

TEST_F(ForgeRules, ForgingTheWornPieceIntoABetterOneCostsTheHeroNoHealth) {
    learn(kForgeArmour);
    const int result = display->nCompountData.get(kForgeArmour, RECIPE_COL_RESULT_ID);
    wear(itemOfRow(ITEM_CATEGORY_EQUIP, kClothRobe));
    hero->nIntData[id_hp] = hero->maxHp();
    const int fullBefore = hero->hp();
    ASSERT_EQ(addItem(material(kIronOre), 2), AddResult::Added);

    const ForgeReport report = MadeArming(kForgeArmour, true, 100);
    ASSERT_TRUE(report.succeeded);
    ASSERT_EQ(wornItem(1)->it_id, result);
    ASSERT_GE(hero->maxHp(), fullBefore) << "the armour is worth at least the robe";
    EXPECT_EQ(hero->hp(), fullBefore) << "the robe's health is not cut before the armour's comes";
    EXPECT_TRUE(hero->bagItems.empty()) << "the robe is consumed, not returned";
}

TEST_F(ForgeRules, TheDiamondOfferGivesItsDoubleExperienceInOneStep) {
    // Experience worth a level and more: one step raises the forge by one level and keeps the surplus.
    constexpr int kExperience = 150;
    display->nCompountData.set(kForgeIronSword, RECIPE_COL_EXPERIENCE, kExperience);
    world->combineLevel = 0;
    hero->combineExp = 0;
    hero->combineExpNeed = 50;
    world->nDiamonds = offerPrice(kForgeIronSword);

    ASSERT_EQ(buyForged(kForgeIronSword), OfferResult::Bought);
    EXPECT_EQ(world->combineLevel, 1);
    EXPECT_EQ(hero->combineExp, 2 * kExperience - 50);
}

}  // namespace
}  // namespace items_test
