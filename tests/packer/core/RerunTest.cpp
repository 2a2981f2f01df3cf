/*
 * Checks that compiling unchanged content again leaves the output folder as it was, and that a
 * file the run did not produce is removed. A full compile runs twice over one content folder, with
 * write times and bytes recorded in between. Each run makes a new Build, so what the second knows
 * of the first has to come from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace {

namespace fs = std::filesystem;

void compile(const packer::ContentFolder& folder) {
    packer::Build build = folder.build();
    // Art goes first because it defines the names of layout parts, and the goods table below reads
    // title.anchor. Stale files go last, once the run has put out its own.
    packer::compileArt(build);
    packer::compileTexts(build);
    packer::compileTables(build);
    packer::compileMaps(build);
    packer::writePacks(build);
    build.output.removeStaleFiles();
}

std::map<std::string, fs::file_time_type> stamps(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> times;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        times[entry.path().filename().string()] = entry.last_write_time();
    }
    return times;
}

TEST(RerunTest, ASecondRunWritesNothingNewAndAStaleFileGoes) {
    const packer::ContentFolder folder;
    folder.add("art/kit.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\">"
               "<symbol id=\"dot\" viewBox=\"0 0 8 8\"><circle cx=\"4\" cy=\"4\" r=\"3\" "
               "fill=\"currentColor\"/></symbol>"
               "</svg>");
    folder.add(
        "ui/title.yaml",
        "set: 0\nframes:\n  0:\n    name: title\n    parts:\n"
        "      - {name: dot, art: kit.dot, color: red, at: [10, -4]}\n      - {name: anchor, at: [0, 30]}\n");
    folder.add("texts/title.yaml", "0: {name: tips, lines: [一, 二]}\n");
    // The anchor is part 1 of its frame, so the price comes to 1 + 5 = 6.
    folder.add("tables/goods.csv", "@id,price\npotion,{title.anchor + 5}\n");
    folder.add("maps/town.yaml", "map: 0\ntiles: {floor: {}}\nlegend: {'.': {tile: floor}}\ngrid: |\n  ..\n");
    compile(folder);
    const fs::path out = fs::path(folder.content()).parent_path() / "out";
    const auto first = stamps(out);
    std::map<std::string, std::string> bytes;
    for (const auto& [name, time] : first) bytes[name] = folder.output(name);
    for (const char* name :
         {"res.bin", "resUI.bin", "resFrame.bin", "resDataSets.bin", "resmap0.bin", "resmap119.bin"}) {
        EXPECT_TRUE(first.contains(name)) << name;
    }
    // Written after the first stamps were taken, so the old file is not in them and equal stamps
    // also require it to be gone.
    packer::writeFile((out / "old.bin").string(), "stale");

    compile(folder);
    auto second = stamps(out);
    EXPECT_FALSE(second.contains("old.bin"));
    // Comparing whole maps catches a file that was added, lost or rewritten, even when rewritten
    // with the same bytes.
    EXPECT_EQ(second, first);
    for (const auto& [name, time] : first) EXPECT_EQ(folder.output(name), bytes[name]) << name;
}

}  // namespace
