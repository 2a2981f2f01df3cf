#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

#include "packer/model/Modules.h"
#include "packer/steps/Steps.h"

// A step whose source is not in the build yet is left out, and the driver says so.
namespace packer {
[[gnu::weak]] void compileAudio(Build& build);
[[gnu::weak]] void compileFigures(Build& build);
[[gnu::weak]] void compileFont(Build& build);
}  // namespace packer

namespace {
/// Past this share of the table, every run says how crowded it is, before the content is refused.
constexpr int kCrowdedModules = packer::ModuleTable::kMaxModules / 10 * 9;
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles the game's content into its asset folder."};
    packer::Options options;
    app.add_option("content", options.content, "the content folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("output", options.output, "the asset folder to write")->required();
    app.add_option("--cache", options.cache, "a folder for the results of slow tools");
    app.add_option("--code", options.code, "the game's sources, whose texts the font must cover");
    app.add_flag("--modules", options.reportModules,
                 "print how many modules the frames take, and who uses them");
    CLI11_PARSE(app, argc, argv);

    using Step = std::pair<const char*, void (*)(packer::Build&)>;
    const Step steps[] = {
        {"audio", packer::compileAudio}, {"figures", packer::compileFigures}, {"art", packer::compileArt},
        {"texts", packer::compileTexts}, {"tables", packer::compileTables},   {"maps", packer::compileMaps},
        {"packs", packer::writePacks},   {"font", packer::compileFont},
    };
    try {
        packer::Build build(options);
        for (const auto& [name, step] : steps) {
            if (!step) {
                std::fprintf(stderr, "packer: the %s step is not built yet, so its content is left out\n",
                             name);
                continue;
            }
            step(build);
        }
        build.output.removeStaleFiles();
        if (options.reportModules) std::fputs(build.moduleReport.c_str(), stdout);
        if (build.moduleCount >= kCrowdedModules) {
            std::fprintf(stderr, "packer: the frames take %d of %d modules; --modules says who uses them\n",
                         build.moduleCount, packer::ModuleTable::kMaxModules);
        }
    } catch (const packer::ContentError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "packer: %s\n", error.what());
        return 1;
    }
    return 0;
}
