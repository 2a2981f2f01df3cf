/*
 * Checks how characters are gathered from code and content, and how the font built from them turns
 * out. The gathering tests pass a small file to the collectors and look into the CharacterUses map
 * they fill. The font tests lay out a temporary folder, run compileFont on a Build of it, and read
 * font.ttf back through the hb-shape tool or as bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "packer/font/Font.h"
#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace packer {
namespace {

using ::testing::HasSubstr;

// The characters come in the order of the map, which is why the caller sorts what it expects.
// Dropping ASCII spares the cases from listing the plain letters of their literals.
std::u32string nonAscii(const CharacterUses& uses) {
    std::u32string found;
    for (const auto& [code, where] : uses)
        if (code > 0x7f) found += code;
    return found;
}

TEST(CollectLiterals, TakesOnlyWhatStringLiteralsHold) {
    // Each case has quotes or comments that could lead a scanner astray. In 1'000, for example, an
    // apostrophe taken for the start of a character literal would swallow the string behind it,
    // and 千 would be lost.
    const struct {
        std::string code;
        std::u32string found;
    } cases[] = {
        {R"(alert("装备成功！");)", U"备成功装！"},
        {"// 注释\nint x = 1; /* 块\n注释 */ f(\"确定\");", U"定确"},
        {R"(f("a\"引号", '"', "后");)", U"号后引"},
        {"auto s = R\"x(原始\"字符)x\"; g(\"尾\");", U"原始字符尾"},
        {"int n = 1'000; h(\"千\");", U"千"},
        {"char c = '\\''; k(\"撇\");", U"撇"},
    };
    for (const auto& c : cases) {
        CharacterUses uses;
        collectLiterals({"a.cpp", "a", c.code}, uses);
        std::u32string expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(nonAscii(uses), expected) << c.code;
    }
}

TEST(CollectCharacters, RemembersTheFirstLineOfEachAndRefusesBadBytes) {
    CharacterUses uses;
    collectCharacters({"t.yaml", "t", "1: 甲\n2: 乙甲\n"}, uses);
    EXPECT_EQ(uses.at(U'甲').text(), "t.yaml:1");
    EXPECT_EQ(uses.at(U'乙').text(), "t.yaml:2");
    const std::string broken[] = {"ok\n\xff", "ok\nok\n\xe4\xb8", "\xc0\x80"};
    const int lines[] = {2, 3, 1};
    for (size_t i = 0; i < std::size(broken); ++i)
        EXPECT_EQ(refusal([&] {
                      collectCharacters({"t.yaml", "t", broken[i]}, uses);
                  }),
                  fmt::format("t.yaml:{}: is not UTF-8", lines[i]));
}

/// The glyph of each character in the font, 0 where it has none.
std::vector<std::string> glyphs(const std::string& fontPath, std::string_view text) {
    const ScratchFolder scratch;
    writeFile(scratch.file("text.txt"), text);
    // The tool prints one bracketed line per line of text. With positions, clusters and names off,
    // a lone character leaves just its glyph number, and [0] means that the font lacks it.
    const std::string shaped = scratch.run({}, {"hb-shape", "--no-positions", "--no-clusters",
                                                "--no-glyph-names", "--text-file=text.txt", fontPath});
    std::vector<std::string> lines;
    std::istringstream stream(shaped);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(CompileFont, HoldsTheCharactersOfContentCodeAndTextsAndNoOthers) {
    const ContentFolder folder;
    folder.add("texts/a.yaml", "2: 开始游戏\n");
    folder.add("figures/README.md", "猫\n");  // not shown in the game
    const ContentFolder code;
    code.add("Menu.cpp", "// 狗\nshow(\"设置\");\n");
    Options options;
    options.code = code.content();
    Build build = folder.build(options);
    // 帮 and 助 stand in no file here, so only the text table can bring them into the font.
    build.textTable = {"", "", "", "帮助"};
    compileFont(build);

    const std::string font = folder.add("font.ttf", folder.output("font.ttf"));
    // A and ~ occur in none of the sources, yet the font must hold them.
    const std::vector<std::string> asked = glyphs(font, "开\n始\n游\n戏\n设\n置\n帮\n助\nA\n~\n");
    for (const std::string& glyph : asked) EXPECT_NE(glyph, "[0]");
    EXPECT_THAT(glyphs(font, "猫\n狗\n一\n"), ::testing::Each(std::string("[0]")));
}

TEST(CompileFont, AnUnchangedBuildRunsNoTool) {
    const ContentFolder folder;
    const ContentFolder cache;
    folder.add("texts/a.yaml", "2: 开始游戏\n");
    Options options;
    options.cache = cache.content();
    Build first = folder.build(options);
    compileFont(first);
    const std::string font = folder.output("font.ttf");

    // With no program to be found, only the cache can give the font and its check.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", "/nonexistent", 1);
    // A new Build over the same folder and cache, so nothing held in memory by the first can help
    // it.
    Build second = folder.build(options);
    // The outcome is kept as text and judged only once PATH is back in place.
    const std::string message = refusal([&] { compileFont(second); });
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(message, "accepted");
    EXPECT_EQ(folder.output("font.ttf"), font);
}

TEST(CompileFont, RefusesACharacterThatTheFontLacks) {
    const ContentFolder folder;
    const std::string path = folder.add("texts/a.yaml", "2: 好\n3: 笑\U0001F600\U0001F601\n");
    Build build = folder.build();
    // Two of the characters are lacking: the first is named with its line, and the count covers
    // the rest, 2 - 1 = 1.
    EXPECT_EQ(refusal([&] { compileFont(build); }),
              path + ":2: the font has no '\U0001F600' (U+1F600), nor 1 other characters");
    EXPECT_FALSE(folder.hasOutput("font.ttf"));
}

}  // namespace
}  // namespace packer
