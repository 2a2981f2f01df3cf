// The game without a window, driven by a script of commands; each is answered with a line of JSON.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/GlWindow.h"
#include "common/Launch.h"
#include "common/Options.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"
#include "playtest/Playtest.h"

namespace {

constexpr int kFailed = 1;
constexpr int kCannotStart = 2;

/// A new folder that is removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "playtest-saves-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Empty when none could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int cannotStart(const std::string& why) {
    std::cerr << "playtest: " << why << "\n";
    return kCannotStart;
}

void showBox(const std::string& text, const std::string& title) {
    std::cerr << title << ": " << text << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Plays the game without a window. Reads one command a line from SCRIPT or standard input and "
        "answers each with one line of JSON."};
    app.name("playtest");
    host::HostOptions options;
    options.assets = host::builtAssetFolder();
    uint32_t seed = 0;
    std::string script;
    host::addHostOptions(app, options);
    app.add_option("--seed", seed, "Seeds the game's chance")->capture_default_str();
    app.footer(
        "Commands: frames N; down ID X Y; move ID X Y; up ID; tap X Y; back; background; foreground; "
        "raster on|off; shot FILE.png; state. Any other line is a set-up command for the game.");
    app.add_option("SCRIPT", script, "The commands; standard input when left out")->check(CLI::ExistingFile);
    if (const std::optional<int> status = host::parseCommandLine(app, argc, argv)) return *status;

    platform::setLogging(options.verbose);
    platform::setMessageBoxHandler(showBox);
    if (!std::filesystem::is_directory(options.assets)) return cannotStart("no assets in " + options.assets);
    TemporaryFolder temporarySaves;
    if (options.saves.empty()) options.saves = temporarySaves.path();
    if (options.saves.empty()) return cannotStart("cannot make a folder for the saves");

    std::ifstream scriptFile;
    if (!script.empty()) scriptFile.open(script);
    std::istream& commands = script.empty() ? std::cin : scriptFile;
    if (!commands) return cannotStart("cannot read " + script);

    Ovin::seedRandom(seed);
    srand48(seed);
    std::string error;
    const std::unique_ptr<host::GlWindow> window =
        host::GlWindow::open("playtest", options.size, host::GlWindow::Kind::OffScreen, error);
    if (!window) return cannotStart(error);

    host::Playtest playtest;
    if (const std::string failure = host::launchGame(options, options.size); !failure.empty()) {
        host::shutDownGame();
        return cannotStart(failure);
    }
    for (std::string line; std::getline(commands, line);) {
        const std::optional<host::Playtest::Answer> answer = playtest.answer(line);
        if (!answer) continue;
        std::cout << answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        if (!playtest.startFailure().empty()) {
            const std::string failure = playtest.startFailure();
            host::shutDownGame();
            return cannotStart(failure);
        }
    }
    const bool faulted = !platform::faults().empty();
    host::shutDownGame();
    return playtest.failed() || faulted ? kFailed : EXIT_SUCCESS;
}
