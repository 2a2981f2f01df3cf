/*
 * Feeds broken content to the compile steps and checks that each fault is refused with a
 * ContentError naming the file, the line where there is one, and the reason. The cases are rows of
 * a table: a few small files and the start of the expected message. One loop writes each row's
 * files to a folder of its own, builds it and runs the four steps until one throws. Packs are not
 * written, so a fault has to be caught while compiling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace {

constexpr const char* kTown =
    "map: 0\n"
    "tiles: {floor: {}, wall: {blocked: 15}}\n"
    "legend:\n"
    "  '.': {tile: floor}\n"
    "  '#': {tile: wall}\n"
    "grid: |\n"
    "  ###\n";

// Gives the cases a valid kit.dot, so that the key or the colour beside it is the only fault.
constexpr const char* kKit =
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><symbol id=\"dot\" viewBox=\"0 0 8 8\"><circle "
    "r=\"3\"/></symbol></svg>";

std::string layout(const std::string& part) {
    return "set: 0\nframes:\n  0:\n    parts:\n      - " + part + "\n";
}

struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;
    const char* message;  ///< After the content folder's path.
};

TEST(RefusalsTest, BadContentIsRefusedWithFileLineAndReason) {
    const Case cases[] = {
        {"dangling reference",
         {{"tables/goods.csv", "@id,next:goods\na,b\n"}},
         "tables/goods.csv:2: unknown name \"goods.b\""},
        {"unknown table",
         {{"tables/weapons.csv", "a\n1\n"}},
         "tables/weapons.csv: there is no table \"weapons\""},
        {"more cells than headings",
         {{"tables/goods.csv", "price\n1,2\n"}},
         "tables/goods.csv:2: 2 cells under 1"},
        {"unknown column in a further file",
         {{"tables/goods.csv", "price\n1\n"}, {"tables/goods.x.csv", "cost\n2\n"}},
         "tables/goods.x.csv:1: unknown column \"cost\""},
        {"a number too large",
         {{"tables/goods.csv", "price\n2 ^ 40\n"}},
         "tables/goods.csv:2: \"2 ^ 40\" is too large"},
        {"a rule of the code",
         {{"tables/skill.csv", "name:text,value\n斩,0\n"}},
         "tables/skill.csv: skill has 1 rows, not a multiple of 18"},
        {"too many stages",
         {{"tables/stage.csv", "@tiers,level\n17,{t}\n"}},
         "tables/stage.csv: stage has 17 rows, more than 16"},
        {"text line twice",
         {{"texts/a.yaml", "3: [甲]\n"}, {"texts/b.yaml", "3: {0: 乙}\n"}},
         "texts/b.yaml:1: line 0 is given twice"},
        {"operand too wide",
         {{"maps/town.yaml", kTown}, {"scripts/town.script", "script 0\non enter\ngive count=300\n"}},
         "scripts/town.script:3: count of give is 300, which does not fit its 8 bits"},
        {"unknown command",
         {{"maps/town.yaml", kTown}, {"scripts/town.script", "script 0\non enter\nfly x=1\n"}},
         "scripts/town.script:3: unknown command \"fly\""},
        {"operand twice",
         {{"maps/town.yaml", kTown}, {"scripts/town.script", "script 0\non enter\ncaption \"甲\" text=1\n"}},
         "scripts/town.script:3: text of caption is given twice"},
        {"unknown event",
         {{"maps/town.yaml", kTown}, {"scripts/town.script", "script 0\non sunrise\n"}},
         "scripts/town.script:2: unknown event \"sunrise\""},
        {"scripts of no map",
         {{"scripts/castle.script", "script 0\n"}},
         "scripts/castle.script: there is no map castle"},
        {"character not in the legend",
         {{"maps/town.yaml", std::string(kTown) + "  #x#\n"}},
         "maps/town.yaml:8: \"x\" is not in the legend"},
        {"rows of different lengths",
         {{"maps/town.yaml", std::string(kTown) + "  ##\n"}},
         "maps/town.yaml:8: the row has 2 cells, the first row 3"},
        {"unknown figure",
         {{"maps/town.yaml", std::string(kTown) + "figures: [bandit]\n"}},
         "maps/town.yaml:8: unknown name \"figure.bandit\""},
        {"unknown art",
         {{"ui/a.yaml", layout("{art: kit.nothing}")}},
         "ui/a.yaml:5: unknown art \"kit.nothing\""},
        {"unknown key",
         {{"art/kit.svg", kKit}, {"ui/a.yaml", layout("{art: kit.dot, colour: red}")}},
         "ui/a.yaml:5: unknown key \"colour\""},
        {"unknown style", {{"ui/a.yaml", layout("{style: big}")}}, "ui/a.yaml:5: unknown style \"big\""},
        {"a part beyond reach",
         {{"ui/a.yaml", layout("{at: [600, 0]}")}},
         "ui/a.yaml:5: a part's x is 600, outside -512..511"},
        {"not a colour",
         {{"art/kit.svg", kKit}, {"ui/a.yaml", layout("{art: kit.dot, color: teal}")}},
         "ui/a.yaml:5: \"teal\" is not a colour"},
        {"dangling texture",
         {{"particles/p.yaml", "maxParticles: 4\ntextureFileName: spark.png\n"}},
         "particles/p.yaml:2: there is no loose picture spark.png"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's files from causing another's error.
        const packer::ContentFolder folder;
        for (const auto& [name, text] : c.files) folder.add(name, text);
        packer::Build build = folder.build();
        try {
            // Which step refuses depends on the case; the first throw skips the rest, and the
            // failure below is reached only if all four accept the content.
            packer::compileArt(build);
            packer::compileTexts(build);
            packer::compileTables(build);
            packer::compileMaps(build);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const packer::ContentError& error) {
            // Only the start is compared, so a message may go on after the reason. The folder's
            // path differs from run to run and is put in front here.
            EXPECT_THAT(error.what(), ::testing::StartsWith(folder.content() + "/" + c.message)) << c.what;
        }
    }
}

}  // namespace
