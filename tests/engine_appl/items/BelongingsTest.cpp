/*
 * Runs the pricing, adding, storing, listing, forging, describing and training functions for items
 * against the game's tables and compares results with worked figures. The functions take no hero
 * or world as an argument: they act on the ones the fixture set up, so a test arranges those
 * fields, makes its calls and reads the same fields back. Steps inside a test build on each other,
 * because bag contents, slot counts and currencies carry over from one check to the next.
 */
#include "ItemFixture.h"
#include "engine_appl/hero/HeroRecords.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemLists.h"
#include "engine_appl/items/ItemTexts.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/items/Training.h"

namespace items_test {
namespace {

using Belongings = ItemFixture;

TEST_F(Belongings, PricesFollowTheTablesAndASaleBringsAFiftieth) {
    struct Case {
        ItemRecord item;
        int price;
    };
    const Case cases[] = {
        {itemOfRow(ITEM_CATEGORY_EQUIP, kIronSword), 400},
        {itemOfRow(ITEM_CATEGORY_GOODS, kPotion), 50},
        {material(kIronOre), 40},
        {itemOfRow(ITEM_CATEGORY_PET, 1), 50},
    };
    for (const Case& c : cases) EXPECT_EQ(loadMoney(c.item), c.price) << c.item.it_id;
    // Bamboo sword is row 0, so an offset of 4 reads the price of row 4, the iron sword, and gives
    // the same 400.
    EXPECT_EQ(loadMoney(itemOfRow(ITEM_CATEGORY_EQUIP, kBambooSword), 4), 400)
        << "the row offset of equipment";

    ASSERT_EQ(addItem(itemOfRow(ITEM_CATEGORY_GOODS, kPotion), 7), AddResult::Added);
    // The sale price covers the whole stack: 7 potions at 50 make 350, and a fiftieth of that is
    // 7. The 10 coins held then become 17.
    EXPECT_EQ(salePrice(itemOfRow(ITEM_CATEGORY_GOODS, kPotion)), 7);
    world->nMoney = 10;
    sellWhole(itemOfRow(ITEM_CATEGORY_GOODS, kPotion));
    EXPECT_EQ(world->nMoney, 17);
    EXPECT_EQ(ownedCount(itemOfRow(ITEM_CATEGORY_GOODS, kPotion)), 0);
}

TEST_F(Belongings, TheBargainTalentLowersEveryPrice) {
    struct Case {
        int8_t level;
        int price;
    };
    const ItemRecord sword = itemOfRow(ITEM_CATEGORY_EQUIP, kIronSword);
    // Each level takes 5 percent of the full 400 off, so the cut grows by 20 a level and is not
    // compounded.
    for (const Case c : {Case{1, 380}, Case{2, 360}, Case{3, 340}, Case{4, 320}}) {
        hero->nTalent[kTalentPrices].level = c.level;
        EXPECT_EQ(loadMoney(sword), c.price) << "at level " << int{c.level};
    }
}

TEST_F(Belongings, ARefusedAddChangesNothing) {
    const ItemRecord potion = itemOfRow(ITEM_CATEGORY_GOODS, kPotion);
    // A goods stack ends at 999, so 997 leaves room for 2. Adding 5 must be refused whole; topping
    // the stack up by 2 would break the count checked below.
    ASSERT_EQ(addItem(potion, 997), AddResult::Added);
    EXPECT_EQ(stackRoom(potion), 2);
    EXPECT_EQ(addItem(potion, 5), AddResult::StackFull);
    EXPECT_EQ(held(potion), 997);

    const ItemRecord bone = itemOfRow(ITEM_CATEGORY_PET, 0);
    // Pet items have a lower limit of 99. That 99 still fit after the refusal of 100 shows that
    // the refused call left nothing behind.
    EXPECT_EQ(addItem(bone, 100), AddResult::StackFull);
    EXPECT_EQ(addItem(bone, 99), AddResult::Added);

    // Setting the capacity to the slots in use makes the bag exactly full, whatever a new hero
    // carries. New equipment and a new kind of material then need a slot that is not there.
    hero->bagCapacity = hero->bagSlotsUsed;
    const auto stacks = hero->goodsItems;
    EXPECT_EQ(addItem(itemOfRow(ITEM_CATEGORY_EQUIP, kIronSword), 1), AddResult::BagFull);
    EXPECT_EQ(addItem(material(kHerb), 1), AddResult::BagFull);
    EXPECT_EQ(addItem(potion, 1), AddResult::Added) << "a kind already held takes no new slot";
    EXPECT_TRUE(hero->bagItems.empty());
    EXPECT_EQ(hero->goodsItems[material(kHerb).it_id], stacks[material(kHerb).it_id]);

    deleteItem(material(kHerb), -3);
    EXPECT_EQ(held(material(kHerb)), 0) << "never below 0";
}

TEST_F(Belongings, TheWarehouseKeepsTheBagSlotCountTrue) {
    ASSERT_EQ(addItem(itemOfRow(ITEM_CATEGORY_EQUIP, kIronSword), 1), AddResult::Added);
    const ItemRecord sword = hero->bagItems[0];
    const int used = hero->bagSlotsUsed;
    ASSERT_TRUE(WareHouseSave(0));
    EXPECT_EQ(hero->bagSlotsUsed, used - 1);
    EXPECT_EQ(world->warehouse, std::vector{sword});
    // Capacity is lowered to the count after the store, so the sword that left has no slot to come
    // back to until the capacity is raised again.
    hero->bagCapacity = hero->bagSlotsUsed;
    EXPECT_FALSE(WareHouseLoad(0)) << "a full bag takes nothing out";
    hero->bagCapacity = 100;
    ASSERT_TRUE(WareHouseLoad(0));
    EXPECT_EQ(hero->bagItems, std::vector{sword});
    EXPECT_EQ(hero->bagSlotsUsed, used);
    // The warehouse is empty again, so index 0 names nothing and the call must report failure.
    EXPECT_FALSE(WareHouseLoad(0));
}

TEST_F(Belongings, ListsShowTheirViewOfTheBagTheShopAndTheForge) {
    addItem(itemOfRow(ITEM_CATEGORY_EQUIP, kIronSword), 1);
    addItem(itemOfRow(ITEM_CATEGORY_EQUIP, kClothRobe), 1);
    addItem(material(kHerb), 4);
    ItemLists lists;
    lists.getSetTempGoods(TEMP_GOODS_BAG, 0);
    ASSERT_EQ(lists.getTotalGoods(), 1);
    EXPECT_EQ(lists.entryAt(0)->it_id, kIronSword);
    // This maps a place in the filtered list back to the record's index in the bag. The robe is
    // filtered out of this view, so the only entry is bag index 0.
    EXPECT_EQ(lists.bagIndexOf, std::vector<int16_t>{0});
    const auto herb = std::ranges::find(lists.tempMaterials, material(kHerb).it_id, &ItemRecord::it_id);
    ASSERT_NE(herb, lists.tempMaterials.end());
    EXPECT_EQ(herb->it_count, 4);
    EXPECT_EQ(herb->it_icon, material(kHerb).it_goodsIcon);
    for (const ItemRecord& owned : lists.tempMaterials) EXPECT_GE(owned.it_count, 1);

    lists.getSetTempGoods(TEMP_GOODS_BAG, kBagViewAll);
    EXPECT_EQ(lists.getTotalGoods(), 2 + static_cast<int>(lists.tempMaterials.size()));
    EXPECT_EQ(lists.getTotalGoods(ItemLists::kBagList), 2);

    lists.getSetTempGoods(TEMP_GOODS_COMBINE, 5);
    // The list holds recipe numbers, in table order, for the chosen view. An entry shown for one
    // of them is the item the recipe makes, not the recipe.
    ASSERT_EQ(lists.combineIds, (std::vector<int16_t>{kForgePotion, kForgeGreenReed}));
    // Goods and materials share one run of ids with the goods first, so a material's id is its row
    // plus the number of goods kinds.
    EXPECT_EQ(lists.entryAt(1)->it_id, hero->goodsKindNum + kGreenReed);
    EXPECT_EQ(lists.entryAt(1)->it_category, ITEM_CATEGORY_MATERIAL);

    world->shopArg = 40;
    lists.getSetTempGoods(TEMP_GOODS_SHOP);
    EXPECT_EQ(lists.getTotalGoods(), 0);
    world->shopArg = 0;
    lists.getSetTempGoods(TEMP_GOODS_SHOP);
    ASSERT_GT(lists.getTotalGoods(), 0);
    EXPECT_EQ(lists.entryAt(0)->it_id, kBambooSword) << "the tables in order, from equipment";
    EXPECT_EQ(lists.tempGoods.back().it_category, ITEM_CATEGORY_PET);
}

TEST_F(Belongings, ForgeOutcomesFollowTheRollAndTheCurrency) {
    struct Case {
        bool diamonds;
        int rate;
        bool succeeded;
        int oreLeft, soulsLeft, swordsInBag, experience;
    };
    // The iron sword takes a bamboo sword, 3 iron ore and 20 souls, and gives 10 experience.
    const Case cases[] = {
        {false, 100, true, 0, 0, 1, 10},
        {false, 0, false, 0, 0, 0, 10},
        {true, 0, false, 3, 20, 0, 20},
        {true, 100, true, 0, 0, 1, 20},
    };
    // The rates of 0 and 100 fix the outcome, so four cases cover both currencies and both
    // results. Gold loses the ore and souls even on failure, while diamonds keep them and double
    // the experience to 20.
    for (const Case& c : cases) {
        hero->bagItems.clear();
        hero->combineExp = 0;
        world->combineLevel = 0;
        addItem(itemOfRow(ITEM_CATEGORY_EQUIP, kBambooSword), 1);
        // A failed diamond forge leaves its 3 ore behind. Removing more than can be there relies
        // on the count stopping at 0, so the next case starts with exactly 3.
        deleteItem(material(kIronOre), -99);
        addItem(material(kIronOre), 3);
        hero->soulNum = 20;
        ASSERT_EQ(checkForge(kForgeIronSword), ForgeCheck::Ready);
        const ForgeReport report = MadeArming(kForgeIronSword, c.diamonds, c.rate);
        EXPECT_EQ(report.succeeded, c.succeeded);
        EXPECT_EQ(held(material(kIronOre)), c.oreLeft);
        EXPECT_EQ(hero->soulNum, c.soulsLeft);
        EXPECT_EQ(world->ItemAmount(kIronSword, true, false), c.swordsInBag);
        EXPECT_EQ(world->ItemAmount(kBambooSword, true, false), c.succeeded ? 0 : 1)
            << "failing keeps the equipment";
        EXPECT_EQ(hero->combineExp, c.experience);
        EXPECT_EQ(report.message.starts_with("合成成功！获得"), c.succeeded) << report.message;
    }
    // The last case succeeded and used up the sword, the ore and the souls, so the same recipe can
    // no longer be started.
    EXPECT_EQ(checkForge(kForgeIronSword), ForgeCheck::MissingMaterials);

    const int potionId = itemOfRow(ITEM_CATEGORY_GOODS, kPotion).it_id;
    // The forge already refuses at 99 potions, well below the 999 that addItem allows.
    hero->goodsItems[static_cast<size_t>(potionId)].it_count = 99;
    EXPECT_EQ(checkForge(kForgePotion), ForgeCheck::StackFull);
}

TEST_F(Belongings, TheBonusChanceAndTheDiamondOffer) {
    struct Chance {
        int quality;
        bool diamonds;
        int chance;
    };
    // Paying with diamonds adds ten points to the chance of the quality: quality 6 goes from 1 to
    // 11, and quality 0 from nothing to 10.
    for (const Chance c : {Chance{6, false, 1}, {6, true, 11}, {0, true, 10}, {3, false, 60}, {4, false, 10}})
        EXPECT_EQ(bonusChance(c.quality, c.diamonds), c.chance) << c.quality;

    // Five times the sword's diamond column, twice that of goods and materials.
    EXPECT_EQ(offerPrice(kForgeIronSword), 15);
    EXPECT_EQ(offerPrice(kForgePotion), 4);
    EXPECT_EQ(offerPrice(kForgeGreenReed), 4);
    // The offer costs 15, so 14 is one short and exactly 15 is enough. Only the completed purchase
    // raises the buy count, and it needs no materials.
    world->nDiamonds = 14;
    EXPECT_EQ(buyForged(kForgeIronSword), OfferResult::ShortOfDiamonds);
    world->nDiamonds = 15;
    EXPECT_EQ(buyForged(kForgeIronSword), OfferResult::Bought);
    EXPECT_EQ(world->nDiamonds, 0);
    EXPECT_EQ(world->combineBuyCount, 1);
    EXPECT_EQ(hero->bagItems.size(), 1u);
}

TEST_F(Belongings, ItemTextsListWhatAPieceGives) {
    ItemRecord sword = itemOfRow(ITEM_CATEGORY_EQUIP, kIronSword);
    sword.it_bonus = 1;
    sword.it_enhance = 2;
    // Attack 12 and a tenth for the bonus, quality 1 x CountAdd(2) x 3; the bonus adds 5 to the crit of 3.
    EXPECT_EQ(getItemProperty(sword), "攻击 + 13 强化: +9攻击\n力量 + 2\n敏捷 + 2\n暴击 + 8%\n");
    // The enhancement level leads the name and the forge bonus adds its word before the plain
    // name, so both fields must be set to see the full form.
    EXPECT_EQ(itemFullName(sword), "+2卓越的铁剑");
    EXPECT_EQ(itemInfo(sword), "剑身淬过寒泉。");

    ItemRecord robe = itemOfRow(ITEM_CATEGORY_EQUIP, kClothRobe);
    robe.it_affixId = {5, 0, 0, 0};
    robe.it_affixValue = {4, 0, 0, 0};
    EXPECT_EQ(getItemProperty(robe), "防御 + 7\n血 + 20\n闪避 + 1%\n");
    // A talisman has no main values, so its text opens with an empty line and puts its two chances
    // side by side.
    EXPECT_EQ(getItemProperty(itemOfRow(ITEM_CATEGORY_EQUIP, kTalisman)), "\n击晕 + 1%     寻宝 + 5%\n");
    EXPECT_EQ(getItemProperty(itemOfRow(ITEM_CATEGORY_GOODS, kPotion)), "");
}

TEST_F(Belongings, TrainingNeverPassesTheCap) {
    const int cap = hero->trainingCap();
    // Base value plus points now equals the cap for all four values, which leaves a roll nothing
    // to give.
    for (size_t r = 0; r < 4; ++r) hero->nStatPoint[r] = cap - hero->nBaseStat[r];
    EXPECT_EQ(rollTraining(true), TrainingRoll{});
    hero->nStatPoint[0] -= 1;
    // One point of room is left in the first value. The roll is random, so it is repeated fifty
    // times to catch a gain above 1.
    for (int i = 0; i < 50; ++i) EXPECT_LE(rollTraining(true)[0], 1);
}

}  // namespace
}  // namespace items_test
