/*
 * Compares a pet after reset with a plain object of the same figure set to level 1, so the
 * expected attributes come from the game's content and not from fixed numbers.
 */
#include <gtest/gtest.h>

#include <array>

#include "HeroFixture.h"
#include "engine_appl/hero/XPet.h"

namespace hero_test {
namespace {

// Ends the search for a pet figure; reaching it means that none was found.
constexpr int kMostFigures = 1000;

std::array<int, 6> attributesOf(const XObj& obj) {
    return {obj.nShortData[sd_level], obj.nShortData[sd_str], obj.nShortData[sd_agi],
            obj.nShortData[sd_vit],   obj.nShortData[sd_wis], obj.maxHp()};
}

TEST_F(HeroFixture, AResetPetStartsOverAtLevelOneOfItsRowWhateverWasSpentOnIt) {
    XPlayer& hero = newHero(0);
    // The pet's figure is among those that the maps place.
    int figure = 0;
    while (figure < kMostFigures && display->templateKind(figure) != CLASS_PET) ++figure;
    ASSERT_LT(figure, kMostFigures);

    // What level 1 of the pet's row gives an object of the same figure.
    XObj plain(world.get());
    plain.init(true);
    plain.bindTemplate(figure);
    plain.setLevel(1, 1);
    const std::array<int, 6> levelOne = attributesOf(plain);
    // Guards against a row of zeros, which would prove little.
    ASSERT_GT(levelOne[1] + levelOne[2] + levelOne[3] + levelOne[4], 0) << "row 1 gives the pet attributes";

    XPet pet(world.get());
    pet.bindTemplate(figure);
    // Values unlike those of level 1, so that an attribute reset leaves alone shows up in the
    // comparison.
    pet.nShortData[sd_level] = 9;
    pet.nShortData[sd_str] = 60;
    pet.nShortData[sd_agi] = 61;
    pet.nShortData[sd_vit] = 62;
    pet.nShortData[sd_wis] = 63;
    pet.nIntData[id_maxHp] = 900;
    hero.petKind = 3;

    pet.reset();
    EXPECT_EQ(attributesOf(pet), levelOne);
    EXPECT_EQ(pet.nByteData[bd_kind], 3) << "the pet takes the hero's pet kind";
}

}  // namespace
}  // namespace hero_test
