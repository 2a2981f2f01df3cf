/*
 * Starts from one set of item tables that passes, swaps a single table for a faulty one and
 * compares the packer's refusal word for word. `fairTables` supplies the set, `compiled` turns a
 * set into "accepted" or its refusal, and each case names the table it replaces. The tables refer
 * to each other, recipes to equipment and materials by id, so a replacement has to keep what the
 * others use unless its own fault is found sooner.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

// The packer refuses item tables that the forge, the bag and the lucky draw would read wrongly: needs the
// forge cannot take, numbers that do not lead back to their rows, and pools of the draw that hold the wrong
// pieces.
namespace {

using Files = std::map<std::string, std::string>;

/// Small tables that keep every rule: a sword and two robes, the lucky draw's 160 rows, four potions and a
/// gem, one material, two affixes, and the two armour recipes of the forge's tutorial.
Files fairTables() {
    // Rows without a number follow on, so sword, robe and gown are equipment rows 0 to 2. The
    // draw's 120 tiers fill rows 352 to 471 and the shared 40 fill 472 to 511, 160 in all. In the
    // class formula the part after ^ is 0 for t from 0 to 5, 1 from 6 to 11 and 0 again from 12,
    // so the class changes every six rows. The potions are goods rows 0 to 3, which puts the ruby,
    // gem 1, in row 4, where its number leads.
    return {
        {"tables/equipment.csv",
         "@id, @row, @tiers, name:text, type, class@36\n"
         "sword, 0, , 剑, 1, 1\n"
         "robe, , , 布衣, 2, 1\n"
         "gown, , , 道袍, 2, 2\n"
         "draw-{t}, 352, 120, 签{t}, 1, 2 ^ ((t - t % 6) / 6 % 2)\n"
         "shared-{t}, 472, 40, 签{t}, 3, 3\n"},
        {"tables/goods.csv",
         "@id, @tiers, name:text, type, number\n"
         "potion-{t}, 4, 丹{t}, 9, 0\n"
         "ruby, , 赤玉, 11, 1\n"
         "bone, , 骨头, 16, 0\n"},
        {"tables/material.csv", "@id, name:text, id, type\nore, 铁矿, {row}, 17\n"},
        {"tables/affix.csv", "@id, name:text, kind, low, high\nnone, 无, 0, 0, 0\nstrength, 力量, 5, 1, 5\n"},
        {"tables/recipe.csv",
         "@id, result-kind, result, level, need-kind, need, count, need2-kind, need2, count2\n"
         "robe, 1, equipment.robe, 0, 1, equipment.sword, 1, 2, material.ore, 2\n"
         "gown, 1, equipment.gown, 0, 2, material.ore, 3, 4, 0, 20\n"},
    };
}

// Runs the step for tables alone, as no figure or map is involved, and cuts the content folder's
// path off the refusal.
std::string compiled(const Files& files) {
    const packer::ContentFolder folder;
    for (const auto& [name, text] : files) folder.add(name, text);
    packer::Build build = folder.build();
    const std::string refusal = packer::refusal([&] { packer::compileTables(build); });
    const std::string prefix = folder.content() + "/";
    return refusal.starts_with(prefix) ? refusal.substr(prefix.size()) : refusal;
}

TEST(ItemTables, RefuseWhatTheItemScreensWouldReadWrongly) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* message;
    };
    // Has a third need, which the fair recipes lack; rows that end sooner leave its columns blank.
    const std::string recipeHeading =
        "@id, result-kind, result, level, need-kind, need, count, need2-kind, need2, count2, need3-kind, "
        "need3, "
        "count3\n";
    const std::string robe = "robe, 1, equipment.robe, 0, 2, material.ore, 2\n";
    const std::string gown = "gown, 1, equipment.gown, 0, 2, material.ore, 3\n";
    const std::string fairDraw =
        "@id, @row, @tiers, name:text, type, class@36, affixes@38:text\nsword, 0, , 剑, 1, 1, 1\n"
        "robe, , , 布衣, 2, 1\n"
        "gown, , , 道袍, 2, 2\ndraw-{t}, 352, 120, 签{t}, 1, 2 ^ ((t - t % 6) / 6 % 2)\n";
    // The goods cases turn on numbers that lead back to rows: gem 1 leads to row 4 and gem 2 to
    // row 5, so a gem 2 in row 4 is refused. Enchant scroll 1 leads to row 44 and can't stand in
    // row 4 either.
    const Case cases[] = {
        {"equipment as a later need", "tables/recipe.csv",
         recipeHeading + robe + "gown, 1, equipment.gown, 0, 2, material.ore, 1, 1, equipment.sword, 1\n",
         "tables/recipe.csv:3: need 2 is equipment, which only the first need may be"},
        {"two pieces of equipment as the first need", "tables/recipe.csv",
         recipeHeading + "robe, 1, equipment.robe, 0, 1, equipment.sword, 2\n" + gown,
         "tables/recipe.csv:2: the first need is 2 pieces of equipment; the forge takes one"},
        {"a pet item as a need", "tables/recipe.csv",
         recipeHeading + robe + "gown, 1, equipment.gown, 0, 2, material.ore, 1, 0, 0, 0, 3, goods.bone, 1\n",
         "tables/recipe.csv:3: need 3 is a pet item, which the forge cannot take"},
        {"a need of a row that holds nothing", "tables/recipe.csv",
         recipeHeading + robe + "gown, 1, equipment.gown, 0, 3, 9, 1\n",
         "tables/recipe.csv:3: goods row 9 holds nothing"},
        {"a result of no kind", "tables/recipe.csv", recipeHeading + robe + gown + "odd, 5, 0\n",
         "tables/recipe.csv:4: the result is of kind 5, none of 0..3"},
        {"the tutorial's armour in the wrong order", "tables/recipe.csv", recipeHeading + gown + robe,
         "tables/recipe.csv:2: the forge's tutorial shows hero class 0 this recipe, which is not for it"},
        {"one armour recipe only", "tables/recipe.csv", recipeHeading + robe,
         "tables/recipe.csv: the forge's tutorial needs two recipes of armour, one for each hero class"},
        {"a material whose number is not its row", "tables/material.csv",
         "@id, name:text, id, type\nore, 铁矿, 3, 17\n",
         "tables/material.csv:2: column 1 holds 3, not its row 0"},
        {"a material of another type", "tables/material.csv",
         "@id, name:text, id, type\nore, 铁矿, {row}, 16\n",
         "tables/material.csv:2: a material's type is 16, which the game does not take"},
        {"an affix that raises the damage of a hit", "tables/affix.csv",
         "@id, name:text, kind, low, high\nnone, 无, 0, 0, 0\nfury, 狂怒, 2, 1, 5\n",
         "tables/affix.csv:3: an affix's kind is 2, which the game does not take"},
        {"an affix that raises loot", "tables/affix.csv",
         "@id, name:text, kind\nnone, 无, 0\nluck, 福缘, 17\n",
         "tables/affix.csv:3: an affix's kind is 17, which the game does not take"},
        {"a gem whose number leads to another row", "tables/goods.csv",
         "@id, @tiers, name:text, type, number\npotion-{t}, 4, 丹{t}, 9, 0\nruby, , 赤玉, 11, 2\n",
         "tables/goods.csv:3: goods row 4 is gem 2, which leads to row 5"},
        {"a scroll before row 44", "tables/goods.csv",
         "@id, @tiers, name:text, type, number\npotion-{t}, 4, 丹{t}, 9, 0\nfrost, , 寒冰卷, 12, 1\n",
         "tables/goods.csv:3: goods row 4 is enchant scroll 1, which leads to row 44"},
        {"the draw's pools end early", "tables/equipment.csv", fairDraw,
         "tables/equipment.csv: equipment row 472 is drawn by the lucky draw but holds nothing"},
        {"a shared piece of the draw for one class", "tables/equipment.csv",
         fairDraw + "shared-{t}, 472, 40, 签{t}, 3, 1\n",
         "tables/equipment.csv:6: equipment row 472 is drawn for class mask 3, which it does not fit"},
        {"an affix list naming none", "tables/equipment.csv",
         fairDraw + "shared-{t}, 472, 40, 签{t}, 3, 3\nlast, , , 末, 1, 1, 1/0\n",
         "tables/equipment.csv:7: affix 0 is no row of the affix table after row 0"},
        {"an affix list naming a row past the table", "tables/equipment.csv",
         fairDraw + "shared-{t}, 472, 40, 签{t}, 3, 3\nlast, , , 末, 1, 1, 1/2\n",
         "tables/equipment.csv:7: affix 2 is no row of the affix table after row 0"},
        {"equipment with a goods icon", "tables/equipment.csv",
         "@id, @row, @tiers, name:text, type, icon@22\nsword, 0, , 剑, 1, 4\n",
         "tables/equipment.csv:2: an equipment's icon is 4, which the game does not take"},
        {"equipment of no slot", "tables/equipment.csv", fairDraw + "shared-{t}, 472, 40, 签{t}, 9, 3\n",
         "tables/equipment.csv:6: an equipment's type is 9, which the game does not take"},
    };
    // The unchanged set has to pass first; otherwise a refusal below could come from the shared
    // tables and not from the case's own.
    EXPECT_EQ(compiled(fairTables()), "accepted");
    for (const Case& c : cases) {
        // A fresh set for each case, so that no table replaced by one case is left for the next.
        Files files = fairTables();
        // The key is one of the set's own file names, so this replaces a table; a mistyped name
        // would add a further file and leave the fair table in place.
        files[c.file] = c.text;
        EXPECT_EQ(compiled(files), c.message) << c.what;
    }
}

}  // namespace
