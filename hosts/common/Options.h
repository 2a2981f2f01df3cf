#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/Geometry.h"

namespace host {

/// What both hosts are told on their command line.
struct HostOptions {
    std::string assets;
    std::string saves;
    platform::Size size{1280, 720};
    /// The hero class for a new game; nothing leaves the game's own choice.
    std::optional<int> hero;
    bool verbose = false;
};

/// Adds --assets, --saves, --size, --hero and --verbose.
void addHostOptions(CLI::App& app, HostOptions& options);

/// Parses the command line. Nothing when the program may go on; otherwise the status to exit with, after
/// the help (0) or the error (2) has been printed.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);

/// "WxH" with both sides from 1 to 16384, or nothing.
std::optional<platform::Size> parseSize(const std::string& text);

}  // namespace host
