#pragma once

#include <gtest/gtest.h>

#include "engine_appl/hero/HeroFixture.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"

namespace items_test {

// Rows of the game's tables.
enum Equipment {
    kBambooSword = 0,
    kClothRobe = 2,
    kIronSword = 4,
    kJadeAmulet = 5,
    kCloudBoots = 6,
    kCloudBelt = 7,
    kJadeRing = 8,
    kBronzeBracer = 9,
    kTalisman = 10,
};
enum Goods { kSmallPotion = 0, kPotion = 1, kRuby = 4 };
enum Gem { kRubyGem = 1, kAmberGem = 3 };
enum Material { kBamboo = 0, kGreenReed = 1, kIronOre = 3, kHerb = 4 };
enum Recipe { kForgeIronSword = 0, kForgePotion = 3, kForgeGreenReed = 4 };

/// A class-0 hero of a new game, with the forge's recipes learnt.
class ItemFixture : public hero_test::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero = &newHero(0);
        // A new hero wears the first pieces of his class; the tests start from none.
        for (int slot = 0; slot < kEquipSlotCount; ++slot) takeOff(slot);
        hero->combineRecipes = {
            {1, kIronSword, 0, 1, 0, 1, 5},   {1, 3, 0, 2, 3, 2, 1},
            {1, kJadeAmulet, 1, 3, 4, 2, 5},  {3, kPotion, 0, 9, 1, 0, 0},
            {2, kGreenReed, 0, 17, 17, 0, 0},
        };
    }

    /// Everything that wearing can change.
    struct Stats {
        std::array<int16_t, kShortCount> shorts{};
        std::array<int, kIntCount> ints{};
        std::array<int16_t, kStatusCount> status{};
        bool operator==(const Stats&) const = default;
    };
    Stats stats() const { return {hero->nShortData, hero->nIntData, hero->nStatusData}; }

    ItemRecord material(int row) const { return itemOfRow(ITEM_CATEGORY_MATERIAL, row); }
    int held(const ItemRecord& stack) const {
        return hero->goodsItems[static_cast<size_t>(stack.it_id)].it_count;
    }

    XPlayer* hero = nullptr;
};

}  // namespace items_test
