/*
 * Puts small sets of tables, figures and maps into a content folder, runs the packer's steps over
 * them and compares the outcome word for word with the expected refusal or with "accepted". The
 * builders `attack`, `foes` and `figures` write the content, taking the parts under test as
 * parameters, and `compiled` leads from a case to its outcome for tables and figures alike. As one
 * refusal is reported per build, a case should break a single rule, or another refusal may hide
 * the one it is meant for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

// The packer refuses content that breaks what the game's code counts on: the links between the foes' rows and
// their attacks, the rows that the code reads by number, and the animations that a map's actors must have.
namespace {

constexpr int kCharacters = 1;

/// An attack: a strike on animation 8, with its follow-up.
std::string attack(const std::string& id, int followUp, int animation = 8) {
    // The numbers are split by % and counted from 0: the animation is number 2 and the follow-up
    // number 17, after five leading numbers and twelve zeros.
    std::string fields =
        "1%2%" + std::to_string(animation) + "%1%10%0%0%0%0%0%0%0%0%0%0%0%0%" + std::to_string(followUp);
    // Zeros fill numbers 18 to 30, which makes 31 in all; a number added above would have to move
    // this start too.
    for (int field = 18; field <= 30; ++field) fields += "%0";
    return id + ", " + fields + "\n";
}

// Without an @row column the two lines take rows 0 and 1, the heroes. `drop@14` ties a column to
// number 14 and the names after it count on, so value is 15 and chance 16. The lines stop after hp
// and leave the rest blank, the skill list included, which a hero may not have.
constexpr const char* kHeroes =
    "@id, name:text, hp, drop@14, value, chance, drop2@17, value2, chance2, drop3@20, value3, chance3, "
    "drop4@23,"
    " value4, chance4, attacks@40:text\n"
    "sword, 剑姬, 300\n"
    "staff, 玄术师, 240\n";

/// A foe with its drops and skill list, then the summon in row 57.
std::string foes(const std::string& drops, const std::string& skills) {
    return "@row, name:text, drop@14, value, chance, drop2@17, value2, chance2, drop3@20, value3, chance3, "
           "drop4@23, value4, chance4, attacks@40:text\n"
           "2, 山贼, " +
           drops + ", \"" + skills +
           "\"\n"
           "57, 纸人, 9, , , 9, , , 9, , , 9, , , \"0%2%0%80%2\"\n";
}

// Four drops of kind, value and chance, twelve values for columns 14 to 25: the first is of kind 3
// with value 0 and chance 20, the other three are unused, so of kind 9 with blanks.
constexpr const char* kFairDrops = "3, 0, 20, 9, , , 9, , , 9, ,";

struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;
    const char* message;  ///< After the content folder's path; "" when the content is accepted.
};

// Gives the refusal with the content folder's path cut off its front, so that expected messages
// can start at "tables/" or "figures/"; content that passes gives "accepted".
std::string compiled(const Case& c) {
    const packer::ContentFolder folder;
    for (const auto& [name, text] : c.files) folder.add(name, text);
    packer::Build build = folder.build();
    const std::string refusal = packer::refusal([&] {
        // Tables come first, then figures, then maps, so a refused table keeps the later steps
        // from being judged.
        packer::compileTables(build);
        packer::compileFigures(build);
        packer::compileMaps(build);
    });
    const std::string prefix = folder.content() + "/";
    return refusal.starts_with(prefix) ? refusal.substr(prefix.size()) : refusal;
}

TEST(GameRules, RefuseFoesWhoseAttacksTheGameCannotPlay) {
    // `strike` is attack row 0 and has no follow-up. `combo` is row 1, and its follow-up 1 is a
    // place in the foe's own list, counted from 0: a list of 0/1 has a place 1, but a list of just
    // 1 ends at place 0 and is refused.
    const std::string attacks = "@id, numbers:text\n" + attack("strike", -1) + attack("combo", 1);
    const auto table =
        [&](const std::string& drops, const std::string& skills,
            const std::string& attackRows) -> std::vector<std::pair<const char*, std::string>> {
        return {{"tables/character.csv", kHeroes},
                {"tables/character.valley.csv", foes(drops, skills)},
                {"tables/attack.csv", attackRows}};
    };
    // A skill list has five groups split by %, each with one value per attack split by /. In
    // 0/1%2/3%0/0%70/30%2/1 the foe has attack rows 0 and 1, and the last group gives their
    // priorities, 2 and 1.
    const std::vector<Case> cases = {
        {"a foe that keeps every rule", table(kFairDrops, "0/1%2/3%0/0%70/30%2/1", attacks), ""},
        {"a priority of 0, which is never chosen", table(kFairDrops, "0/1%2/3%0/0%70/30%2/0", attacks),
         "tables/character.valley.csv:2: attack 1 has priority 0; below 1 it is never chosen"},
        {"a follow-up beyond the list", table(kFairDrops, "1%2%0%70%2", attacks),
         "tables/character.valley.csv:2: attack 1 is followed by attack 1 of a list of 1"},
        {"a list short of a group", table(kFairDrops, "0/1%2/3%0/0%70/30", attacks),
         "tables/character.valley.csv:2: the skill list has 4 groups, not 5"},
        {"an attack row that holds nothing", table(kFairDrops, "5%2%0%70%2", attacks),
         "tables/character.valley.csv:2: attack row 5 holds no attack"},
        {"an unused drop that is not of kind 9", table("3, 0, 20, 0, , , 9, , , 9, ,", "0%2%0%70%2", attacks),
         "tables/character.valley.csv:2: drop 2 never drops: an unused drop is of kind 9"},
        {"no follow-up written as 0 in place of -1",
         table(kFairDrops, "0%2%0%70%2", "@id, numbers:text\n" + attack("strike", -2)),
         "tables/attack.csv:2: the follow-up -2 is neither -1 (none) nor an attack of the list"},
        {"an attack with an animation that no foe has",
         table(kFairDrops, "0%2%0%70%2", "@id, numbers:text\n" + attack("strike", -1, 3)),
         "tables/attack.csv:2: animation 3 is none that a foe attacks with"},
        {"no summon in row 57",
         {{"tables/character.csv", kHeroes}, {"tables/attack.csv", attacks}},
         "tables/character.csv: character row 57 must be the summoned foe, with a skill list"},
        {"a hero with a skill list",
         {{"tables/character.csv",
           "@id, name:text, attacks@40:text\nsword, 剑姬,\nstaff, 玄术师, 0%2%0%70%2\n"},
          {"tables/attack.csv", attacks}},
         "tables/character.csv:3: character row 1 is a hero, who takes no skill list"},
    };
    // An empty message stands for "accepted". A mismatch doesn't end the loop, so one run shows
    // every case that fails.
    for (const Case& c : cases) EXPECT_EQ(compiled(c), c.message[0] ? c.message : "accepted") << c.what;
}

TEST(GameRules, FurtherFilesNameColumnsOfTheFirstByNumber) {
    const std::string heroes =
        "@id, name:text, weapon@14, attacks@40:text\nsword, 剑姬, 3\nstaff, 玄术师, 4\n";
    const std::string attacks = "@id, numbers:text\n" + attack("strike", -1);
    // The number decides which column is meant, not the name: 14 is weapon for the heroes and drop
    // for the foe. `attacks` has no number and must find column 40 by its name, or row 57 would
    // lack its skill list.
    const Case named{"",
                     {{"tables/character.csv", heroes},
                      {"tables/character.b.csv",
                       "@row, name:text, drop@14, value@15, drop2@17, drop3@20, drop4@23, attacks:text\n"
                       "57, 纸人, 9, 4, 9, 9, 9, 0%2%0%70%2\n"},
                      {"tables/attack.csv", attacks}},
                     ""};
    EXPECT_EQ(compiled(named), "accepted");
    const Case mistyped{
        "",
        {{"tables/character.csv", heroes}, {"tables/character.b.csv", "@row, drop@14:text\n57, x\n"}},
        ""};
    EXPECT_EQ(compiled(mistyped),
              "tables/character.b.csv:1: column 14 (weapon) is a number in the first file");
}

TEST(GameRules, GoodsRowsZeroToThreeAreHpPotions) {
    const Case potion{"", {{"tables/goods.csv", "name:text, type\n小还丹, 9\n清心露, 1\n"}}, ""};
    EXPECT_EQ(compiled(potion), "tables/goods.csv:3: goods row 1 is drunk for HP, so its type must be 9");
}

// A rig of one body, a foe's pose set whose knock-up is short, and one whose strike hits on its first frame.
constexpr const char* kFigures = R"(rig: blob
bones:
  - {name: body, at: [0, -10]}
---
shapes:
  lump: {box: [-5, -10, 10, 10], svg: '<rect class="skin" x="-5" y="-10" width="10" height="10"/>'}
---
poses: foe
rig: blob
animations:
  0: &still {frames: 2, defence: [-8, -4, 16, 8], keys: {0: {body: 0}}}
  1: *still
  2: *still
  4: *still
  5: {frames: KNOCKUP, keys: {0: {body: 0}}}
  6: *still
  7: {frames: 9, keys: {0: {body: 0}}}
  8: {frames: 4, attack: {HIT: [0, -30, 40, 60]}, keys: {0: {body: 0}}}
---
figure: lump
class: CLASS
poses: foe
look: {body: lump}
palette: {skin: "#c8372d", ink: "#1b1720"}
)";

std::string figures(int knockUp, int hitFrame, int objectClass) {
    std::string text = kFigures;
    text.replace(text.find("KNOCKUP"), 7, std::to_string(knockUp));
    text.replace(text.find("HIT"), 3, std::to_string(hitFrame));
    text.replace(text.find("CLASS"), 5, std::to_string(objectClass));
    return text;
}

TEST(GameRules, RefuseActorsWithoutTheFramesTheGamePlays) {
    constexpr const char* kMap = "map: 0\nfigures: [lump]\n";
    // The same figure listed as a building isn't held to the rules for actors: a knock-up of 2
    // frames passes here, while 13 are refused under `figures`.
    constexpr const char* kSceneryMap = "map: 0\nbuildings: [lump]\n";
    // The fair figure has a knock-up of 14 frames, the fewest allowed, a hit on frame 2 and class
    // 2. The poses have no animation 3, which class 2 can do without and class 52 can't.
    const std::vector<Case> cases = {
        {"a foe that keeps every rule", {{"figures/f.yaml", figures(14, 2, 2)}, {"maps/m.yaml", kMap}}, ""},
        {"a short knock-up",
         {{"figures/f.yaml", figures(13, 2, 2)}, {"maps/m.yaml", kMap}},
         "figures/f.yaml:20: animation 5 of 'lump' has 13 frames; the game plays at least 14"},
        {"a hit on the first frame",
         {{"figures/f.yaml", figures(14, 0, 2)}, {"maps/m.yaml", kMap}},
         "figures/f.yaml:20: animation 8 of 'lump' hits on its first frame, which is never tested for hits"},
        {"emotes short of one",
         {{"figures/f.yaml", figures(14, 2, 52)}, {"maps/m.yaml", kMap}},
         "figures/f.yaml:20: 'lump' of class 52 has no animation 3"},
        {"scenery of a class that foes also have",
         {{"figures/f.yaml", figures(2, 2, 2)}, {"maps/m.yaml", kSceneryMap}},
         ""},
    };
    for (const Case& c : cases) EXPECT_EQ(compiled(c), c.message[0] ? c.message : "accepted") << c.what;
}

}  // namespace
