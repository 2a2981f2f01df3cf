/*
 * Wears, swaps and removes equipment and checks that the hero's values move by exactly what the
 * pieces are worth. A test takes a snapshot of the values with stats(), changes the outfit through
 * wear, takeOff, equipFromBag or the forge, and compares the result with the sums that the
 * attribute functions give for the same records. Since wear returns the record it replaced, a test
 * can also check which exact piece came off. The last test turns to the pictures of the hero's own
 * pieces.
 */
#include "ItemFixture.h"
#include "engine_appl/items/Attributes.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemComparison.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"

namespace items_test {
namespace {

class Wearing : public ItemFixture {
protected:
    /// A piece with everything that adds to the hero: affixes, both gems, a level and the forge bonus.
    ItemRecord loaded(int row) const {
        ItemRecord item = itemOfRow(ITEM_CATEGORY_EQUIP, row);
        item.it_affixId = {1, 4, 3, 0};
        item.it_affixValue = {3, 5, 2, 0};
        item.it_gem = {kRubyGem, kAmberGem, kRubyGem};  // the third socket never counts
        item.it_enhance = 2;
        item.it_bonus = 1;
        return item;
    }
};

TEST_F(Wearing, EverySlotRoundTripsThroughEnhancingGemsAndForging) {
    const Stats bare = stats();
    // The rows stand in slot order, so rows[slot] is the piece worn in that slot. The later loops
    // depend on this.
    const std::array rows{kBambooSword, kClothRobe, kJadeAmulet,   kCloudBoots,
                          kCloudBelt,   kJadeRing,  kBronzeBracer, kTalisman};
    Attributes expected;
    for (const int row : rows) {
        const ItemRecord item = loaded(row);
        EXPECT_FALSE(wear(item)) << row;
        expected += baseAttributes(row) + ownAttributes(item);
    }
    // Set attributes depend on which pieces are worn together, so they are added once, after the
    // whole outfit is on.
    expected += setAttributes(wornOutfit());
    // Without a complete set the sum would add zeros and the comparison below would prove nothing
    // about sets.
    EXPECT_GT(setAttributes(wornOutfit())[kAttrCrit], 0) << "the boots and the belt make a set";
    EXPECT_EQ(hero->maxHp(), bare.ints[id_maxHp] + expected.maxHp());
    EXPECT_EQ(hero->nShortData[sd_maxMp], bare.shorts[sd_maxMp] + expected.maxMp());
    EXPECT_EQ(hero->nShortData[sd_attack], bare.shorts[sd_attack] + expected[kAttrAttack]);
    EXPECT_EQ(hero->nShortData[sd_defence], bare.shorts[sd_defence] + expected[kAttrDefence]);
    EXPECT_EQ(hero->nStatusData[st_crit], bare.status[st_crit] + expected[kAttrCrit]);

    // Enhancing and setting a gem wear the altered copy.
    for (const int slot : {0, 3}) {
        ItemRecord altered = *wornItem(slot);
        altered.it_enhance = 7;
        altered.it_gem[1] = kRubyGem;
        // Wearing the altered copy hands back the piece as it was before the change, which shows
        // that the old values were the ones taken off.
        ASSERT_EQ(wear(altered), loaded(rows[slot]));
    }
    // Forging consumes the worn bamboo sword and puts the iron one in its place.
    hero->soulNum = 20;
    ASSERT_EQ(addItem(material(kIronOre), 3), AddResult::Added);
    // The bamboo sword is worn and not in the bag, so the forge has to find its ingredient on the
    // hero. A rate of 100 makes success certain.
    const ForgeReport forged = MadeArming(kForgeIronSword, true, 100);
    EXPECT_TRUE(forged.succeeded);
    EXPECT_EQ(wornItem(0)->it_id, kIronSword);
    EXPECT_TRUE(hero->bagItems.empty()) << "the consumed sword is gone";
    EXPECT_EQ(hero->soulNum, 0);

    for (int slot = 0; slot < kEquipSlotCount; ++slot) EXPECT_TRUE(takeOff(slot)) << slot;
    // The snapshot covers all shorts, ints and status values, so a piece that took off a different
    // amount than it put on would leave a difference here.
    EXPECT_EQ(stats(), bare);
    EXPECT_FALSE(takeOff(0)) << "an empty slot gives nothing";
    EXPECT_EQ(stats(), bare);
}

TEST_F(Wearing, TheForgeBonusAddsATenthOfTheAttackAndFiveToEachChanceOfAnyPiece) {
    const auto chanceColumn = [](int status) { return EQUIP_COL_STATUS + status; };
    for (const int row : {kBambooSword, kClothRobe}) {
        // A tenth of 125 is 12.5 and is cut to 12. The row is given a crit of 0 and a dodge of 3,
        // so the bonus must raise dodge by 5 and leave crit alone.
        display->nFurnishmentData.set(row, EQUIP_COL_ATTACK, 125);
        display->nFurnishmentData.set(row, chanceColumn(st_crit), 0);
        display->nFurnishmentData.set(row, chanceColumn(st_dodge), 3);
        ItemRecord item = itemOfRow(ITEM_CATEGORY_EQUIP, row);
        wear(item);
        const Stats plain = stats();
        item.it_bonus = 1;
        // Wearing the item again replaces the plain copy, so the difference from the snapshot is
        // the bonus alone.
        wear(item);
        EXPECT_EQ(hero->nShortData[sd_attack], plain.shorts[sd_attack] + 12) << row;
        EXPECT_EQ(hero->nStatusData[st_dodge], plain.status[st_dodge] + 5) << row;
        EXPECT_EQ(hero->nStatusData[st_crit], plain.status[st_crit])
            << "a chance the row lacks stays " << row;
    }
}

TEST_F(Wearing, ASmallerMaximumTakesHpAndMpDown) {
    const Stats bare = stats();
    wear(loaded(kJadeRing));
    // HP and MP are filled to the raised maximum first; otherwise taking the ring off would have
    // nothing to cut.
    hero->nIntData[id_hp] = hero->maxHp();
    hero->nShortData[sd_mp] = hero->nShortData[sd_maxMp];
    takeOff(5);
    EXPECT_EQ(hero->hp(), bare.ints[id_maxHp]);
    EXPECT_EQ(hero->nShortData[sd_mp], bare.shorts[sd_maxMp]);
}

TEST_F(Wearing, EquippingFromTheBagSwapsExactlyThatRecord) {
    ItemRecord first = loaded(kIronSword);
    ItemRecord twin = first;
    twin.it_affixValue[0] = 1;  // the same row and affixes, another value
    hero->bagItems = {first, twin};
    hero->bagSlotsUsed = 2;
    wear(loaded(kBambooSword));

    ASSERT_TRUE(equipFromBag(1));
    EXPECT_EQ(wornItem(0), twin);
    // The twin leaves index 1 and the sword it replaces goes to the end of the bag. One record out
    // and one in keeps the slot count at 2.
    EXPECT_EQ(hero->bagItems, (std::vector{first, loaded(kBambooSword)}));
    EXPECT_EQ(hero->bagSlotsUsed, 2);
    EXPECT_FALSE(equipFromBag(5));

    deleteItem(loaded(kBambooSword), -1);
    EXPECT_EQ(hero->bagItems, std::vector{first});
    // The record left in the bag differs from the twin in one affix value only. Deleting by row
    // alone would remove the wrong piece.
    deleteItem(twin, -1);  // worn, not in the bag
    EXPECT_EQ(hero->bagItems, std::vector{first});
    EXPECT_EQ(hero->bagSlotsUsed, 1);
}

TEST_F(Wearing, TheWornRecordComparesEqualAndAnEmptySlotGainsTheWholeItem) {
    const ItemRecord robe = loaded(kClothRobe);
    EXPECT_EQ(compareWithWorn(robe)[kCompareMaxHp],
              baseAttributes(kClothRobe).maxHp() + ownAttributes(robe).maxHp());
    wear(robe);
    EXPECT_EQ(compareWithWorn(robe), Comparison{});
    // Goods are not worn, so there is nothing to compare and all differences stay zero.
    EXPECT_EQ(compareWithWorn(itemOfRow(ITEM_CATEGORY_GOODS, kRuby)), Comparison{});
}

TEST_F(Wearing, APieceWithoutALookLeavesTheMysticHisOwn) {
    world->heroClass = 1;
    display->resetLooks(1);
    constexpr int kPeachStaff = 1;
    constexpr int kTaoistRobe = 3;
    const int ownStaff = display->nReplace[0][11];
    const int ownRobe = display->nReplace[1][3];
    // The reference counts are read before anything is worn, so the checks at the end can tell
    // whether wearing released or added a picture.
    const int refsOfStaff = display->imageRefs[static_cast<size_t>(ownStaff)];
    const int refsOfRobe = display->imageRefs[static_cast<size_t>(ownRobe)];
    for (const int row : {kPeachStaff, kTaoistRobe}) {
        // A look of 0 means that the row brings no picture of its own. The test has a meaning only
        // for such rows, so it stops if the table says otherwise.
        ASSERT_EQ(display->nFurnishmentData.get(row, EQUIP_COL_LOOK), 0) << row;
        wear(itemOfRow(ITEM_CATEGORY_EQUIP, row));
    }
    // His own pieces stay in force and counted, so their pictures are kept for the figure that draws them.
    EXPECT_EQ(display->nReplaceCol[0], 11);
    EXPECT_EQ(display->nReplaceCol[1], 3);
    EXPECT_EQ(display->imageRefs[static_cast<size_t>(ownStaff)], refsOfStaff);
    EXPECT_EQ(display->imageRefs[static_cast<size_t>(ownRobe)], refsOfRobe);
    EXPECT_EQ(display->substitute(ownStaff, 1), ownStaff);
}

}  // namespace
}  // namespace items_test
