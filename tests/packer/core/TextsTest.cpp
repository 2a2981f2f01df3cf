/*
 * Compiles texts spread over two files and checks the joined table and the symbols of named
 * entries.
 */
#include <gtest/gtest.h>

#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace {

TEST(TextsTest, EntriesGatherTheirLinesFromEveryFile) {
    const packer::ContentFolder folder;
    folder.add("texts/a.yaml", "2: 只有一行\n3: [第一行, 第二行]\n4: {name: notices, 1: 乙}\n");
    folder.add("texts/b.yaml", "4: {3: 丁}\n6: {name: tips, lines: [甲]}\n");
    packer::Build build = folder.build();
    packer::compileTexts(build);
    const std::vector<std::string> expected{"", "", "只有一行", "第一行\n第二行", "\n乙\n\n丁", "", "甲"};
    EXPECT_EQ(build.textTable, expected);
    EXPECT_EQ(build.symbols.lookUp({}, "text.notices"), 4);
    EXPECT_EQ(build.symbols.lookUp({}, "text.tips"), 6);
}

}  // namespace
