/*
 * Describes the hosts' shared options to CLI11 and turns the outcome of parsing into an exit
 * status. The values that HostOptions holds on entry are the defaults, and addHostOptions writes
 * them into the help text, so they must be set before it is called. The option callbacks keep a
 * reference to that object, which must therefore live until parseCommandLine has returned.
 */
#include "common/Options.h"

#include <charconv>
#include <iostream>

namespace host {
namespace {

constexpr int kLargestSide = 16384;
constexpr int kBadCommandLine = 2;

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so 12a fails because parsing stops before its end, and an
    // empty text fails too.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kLargestSide) {
        return std::nullopt;
    }
    return value;
}

std::string orDefault(const std::string& folder) {
    return folder.empty() ? "by default a new temporary folder" : "by default " + folder;
}

}  // namespace

std::optional<platform::Size> parseSize(const std::string& text) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    const std::string_view whole(text);
    const std::optional<int> width = parseSide(whole.substr(0, cross));
    // Everything after the first x is the height, so 1280x720 passes while 1x2x3 fails on 2x3.
    const std::optional<int> height = parseSide(whole.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return platform::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

void addHostOptions(CLI::App& app, HostOptions& options) {
    app.add_option("--assets", options.assets,
                   "The folder of the game's assets; " + orDefault(options.assets))
        ->check(CLI::ExistingDirectory);
    app.add_option("--saves", options.saves,
                   "The folder for the save files, made when missing; " + orDefault(options.saves));
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               const std::optional<platform::Size> size = parseSize(text);
               // Thrown inside app.parse, so parseCommandLine prints it and returns 2;
               // options.size is left as it was.
               if (!size) throw CLI::ValidationError("--size", "expected WxH, such as 1280x720, not " + text);
               options.size = *size;
           },
           "The surface in pixels, WxH")
        ->type_name("WxH")
        ->default_str(std::to_string(static_cast<int>(options.size.width)) + "x" +
                      std::to_string(static_cast<int>(options.size.height)));
    app.add_option_function<int>(
           "--hero", [&options](int hero) { options.hero = hero; }, "The hero class of a new game, 0 or 1")
        ->check(CLI::IsMember({0, 1}));
    app.add_flag("--verbose,-v", options.verbose, "Log to standard error");
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        // CLI11 reports a request for help as an exception derived from ParseError, so it must be
        // caught first or help would count as an error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << error.what() << "\n"
                  << "Run with --help for the options.\n";
        return kBadCommandLine;
    }
    return std::nullopt;
}

}  // namespace host
