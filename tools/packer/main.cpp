/*
 * Turns the command line into packer::Options, runs the content steps one after another on a
 * single packer::Build, then tidies the output folder and reports on modules. The steps take no
 * other argument, so what one hands to the next passes through that Build. A failure thrown on the
 * way ends the run with status 1 and a message on stderr.
 */
#include <CLI/CLI.hpp>

#include <cstdio>

#include "packer/model/Modules.h"
#include "packer/steps/Steps.h"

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

    // In this order: later steps read what earlier ones compiled.
    using Step = void (*)(packer::Build&);
    // compileMaps looks figures up in build.templates, so a step that adds templates must stand
    // before it.
    const Step steps[] = {packer::compileAudio, packer::compileFigures, packer::compileArt,
                          packer::compileTexts, packer::compileTables,  packer::compileMaps,
                          packer::writePacks,   packer::compileFont};
    try {
        packer::Build build(options);
        for (const Step step : steps) step(build);
        // Reached only when every step has returned; if one throws, this call is skipped and the
        // older files stay.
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
