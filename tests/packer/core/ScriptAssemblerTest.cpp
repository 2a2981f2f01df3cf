/*
 * Assembles a short script text and checks the 32-bit words it becomes. An "on" line sets the
 * event and state that go into the word of each command after it, until the next "on"; names among
 * the operands are looked up in the symbols, which must be defined beforehand.
 */
#include "packer/maps/ScriptAssembler.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptAssemblerTest, PacksEventStateCommandAndOperandsIntoEachWord) {
    packer::Symbols symbols;
    symbols.define({}, "goods.potion", 7);
    const packer::SourceFile file{"town.script", "town",
                                  "script 0\n"
                                  "on enter            # the map is entered\n"
                                  "caption \"你好\\n旅人\" kind=1 time=40\n"
                                  "on touch when 3\n"
                                  "give type=2 id=goods.potion count=5\n"
                                  "give count=-100\n"
                                  "give type=1\n"
                                  "script 2\n"
                                  "on then\n"
                                  "none\n"};
    const std::map<int, packer::Script> scripts = packer::assembleScripts(file, symbols);
    ASSERT_EQ(scripts.size(), 2u);
    const packer::Script& first = scripts.at(0);
    // The script holds a backslash and an n, which the assembler turns into a real line break.
    EXPECT_EQ(first.texts, (std::vector<std::string>{"你好\n旅人"}));
    // Bits 31-28 event, 27-24 state, 23-20 command, then the operands; a count is stored plus 100.
    // A count left out is 0, stored as 100.
    const std::vector<int32_t> words{0x10000000 | 1 << 10 | 40 << 4, 0x43600000 | 2 << 18 | 7 << 8 | 105,
                                     0x43600000, 0x43600000 | 1 << 18 | 100};
    // count=-100 is stored as 0, the lowest value the field can hold.
    EXPECT_EQ(first.words, words);
    // The top bit is set, so the literal is unsigned and needs the cast to stand in a braced list
    // of int32_t.
    EXPECT_EQ(scripts.at(2).words, (std::vector<int32_t>{static_cast<int32_t>(0x90F00000)}));
}

}  // namespace
