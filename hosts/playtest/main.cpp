// The game without a window, driven by a script of commands; each is answered with a line of JSON.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/GlWindow.h"
#include "common/Launch.h"
#include "common/Options.h"
#include "common/TemporaryFolder.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"
#include "playtest/Playtest.h"

namespace {

// The script was played to its end, but a command failed or the platform recorded a fault.
constexpr int kFailed = 1;
// The game could not be played: assets, saves folder, script or window were not to be had, or the
// game reported a start failure, even one found in the middle of a script.
constexpr int kCannotStart = 2;

constexpr const char* kCommandHelp = R"(Commands (text after # is left out):
  frames N                 runs N frames of 1/60 s
  down ID X Y, move ID X Y, up ID
                           puts finger ID down, moves it, lifts it (design pixels)
  tap X Y                  a finger down and up again, a few frames apart
  back, background, foreground
                           the back key; the game sent away and brought back
  raster on|off            draws each frame, so that shots show the frame
  shot FILE.png            saves the last frame
  state                    answers with the state below
  expect FIELD OP VALUE    fails unless the state's FIELD (as hero.x or npcs.-1.alive) stands so to
                           VALUE; OP is one of == != < <= > >=
  await FIELD OP VALUE N   runs up to N frames until it does

Any other line is a set-up command for the game:
  hero 0|1|choose          the class that every new game takes, or the hero choice again
  display STATE_NAME       enters a display state, as display STATE_SELECT_PLAYER
  travel MAP X Y           the hero enters the map at that cell
  crowd FOES SPELLS        tops the map up to FOES foes about the hero and SPELLS spells in flight
  spawn ROW [COLS ROWS [PERCENT]]
                           a foe of that character row, 4 0 cells from the hero unless given, with
                           PERCENT of its health
  gold N, diamonds N       fills the purse
  hudflags N               the HUD's features shown so far, as bits
  hp N, rage N             the hero's hit points (at most his maximum) and rage
  level N                  the hero's level alone; exp N grants experience as a kill would
  skill ROW BUTTON         learns the skill of that row and holds it on button 0 to 2
  give KIND ROW COUNT      an item as loot grants it: KIND 0 equipment, 5 material, 6 goods
  item CATEGORY ROW [COUNT]
                           into the bag: CATEGORY 0 equipment, 1 goods, 2 materials
  wear ROW                 a new piece of equipment of that row, put on
  bosspower on|off         the strong opening mode
  objstate MAP EVENT STATE the state of the object of that event on that map, shown at its next entry
  quit                     asks the game menu's question to quit to the title

The state: ok; frame; design [w, h]; display (state); status (game status, -1 without a world); screen
  (open screen, -1 none); mapCursor (world map's node, -1 closed); map; dialog {id, style, text} or null;
  gold; diamonds; bag (equipment pieces); bagPieces [{row, type, level}] (row, slot + 1, level
  needed); warehouse {items, rows}; worn (row + 1 a slot, 0 empty); wornLevels (level needed a slot);
  skillButtons (skill rows, -1 empty); stages (highest difficulty open a stage, -1 closed); settings
  {music, sound, autoHp}; guide {name, step} or null; hero {x, y, hp, maxHp, level, exp, action,
  reaction, stun, freeze, burn, slow} or null; pet {x, y, out, action, points, str, agi, vit, wis, maxHp,
  food, hunting, facesRight} or null; npcs [{x, y, class, hp, alive, action, mark}] (mark: the expression
  over its head, 0 "!", 1 gold "?", 2 pale "?", -1 none); quests [{id, state, count}]; hud {control: [x, y]}
  for joystick, attack, attack2, skill1-3, menu, town as shown; areas [[x, y, w, h]] (the touch areas shown,
  in design pixels); nodes; drawCalls; exited; faults.)";

int cannotStart(const std::string& why) {
    std::cerr << "playtest: " << why << "\n";
    return kCannotStart;
}

// Nobody is there to dismiss a box, so its text becomes a line on standard error; standard output
// stays one JSON object a line.
void showBox(const std::string& text, const std::string& title) {
    std::cerr << title << ": " << text << "\n";
}

}  // namespace

// The plain checks of files and folders come first, then the window, then the game. From the
// launch onwards every return passes through `shutDownGame` first, which thus runs while the
// window, the `Playtest` and the saves folder still exist: locals are destroyed only on return, in
// reverse order.
int main(int argc, char** argv) {
    CLI::App app{
        "Plays the game without a window. Reads one command a line from SCRIPT or standard input and "
        "answers each with one line of JSON."};
    app.name("playtest");
    host::HostOptions options;
    options.assets = host::builtAssetFolder();
    // Scripts start their new games without the hero choice; "hero choose" brings it back.
    options.hero = 0;
    // A fixed default, so that runs without `--seed` also share one sequence of chance.
    uint32_t seed = 0;
    std::string script;
    host::addHostOptions(app, options);
    app.add_option("--seed", seed, "Seeds the game's chance")->capture_default_str();
    app.footer(kCommandHelp);
    app.add_option("SCRIPT", script, "The commands; standard input when left out")->check(CLI::ExistingFile);
    // A value here ends the program with that status; without one the run goes on.
    if (const std::optional<int> status = host::parseCommandLine(app, argc, argv)) return *status;

    platform::setLogging(options.verbose);
    platform::setMessageBoxHandler(showBox);
    if (!std::filesystem::is_directory(options.assets)) return cannotStart("no assets in " + options.assets);
    // Declared at this level, not inside the condition below, so that the object lasts as long as
    // the game that saves into its folder. An empty path after the next line means that no folder
    // was given and none could be made.
    host::TemporaryFolder temporarySaves("playtest-saves");
    if (options.saves.empty()) options.saves = temporarySaves.path();
    if (options.saves.empty()) return cannotStart("cannot make a folder for the saves");

    std::ifstream scriptFile;
    if (!script.empty()) scriptFile.open(script);
    std::istream& commands = script.empty() ? std::cin : scriptFile;
    // The option check only proves that the file exists; this one also catches a file that cannot
    // be opened for reading.
    if (!commands) return cannotStart("cannot read " + script);

    // Two separate generators are seeded, this one and the C library's `drand48` family, and both
    // before the launch, so that numbers drawn while the game starts repeat as well.
    Ovin::seedRandom(seed);
    srand48(seed);
    std::string error;
    const std::unique_ptr<host::GlWindow> window =
        host::GlWindow::open("playtest", options.size, host::GlWindow::Kind::OffScreen, error);
    if (!window) return cannotStart(error);

    // Must come before the launch: its constructor takes over the clock and the host activity, so
    // the game starts on the virtual clock already.
    host::Playtest playtest;
    if (const std::string failure = host::launchGame(options, options.size); !failure.empty()) {
        host::shutDownGame();
        return cannotStart(failure);
    }
    // Ends at end of input, which for a host run on a pipe is the moment the other side closes it.
    // A failed command does not end the loop; later ones still run and are answered.
    for (std::string line; std::getline(commands, line);) {
        const std::optional<host::Playtest::Answer> answer = playtest.answer(line);
        // Answers therefore match commands, not script lines: a comment, a blank line and `frames
        // 10` give one line of output.
        if (!answer) continue;
        // The indent of -1 keeps the object on one line, which the reader relies on. `replace`
        // substitutes bytes that are not valid UTF-8, where the default would throw. `std::endl`
        // flushes, so that a caller on a pipe gets this answer before it has to send its next
        // command.
        std::cout << answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        // Looked at after the answer is out, so the command that ran into the failure is still
        // answered.
        if (!playtest.startFailure().empty()) {
            // A copy, because the accessor returns a reference and the text is needed after the
            // shutdown.
            const std::string failure = playtest.startFailure();
            host::shutDownGame();
            return cannotStart(failure);
        }
    }
    // Read before the shutdown, so only faults recorded up to the end of the script count.
    const bool faulted = !platform::faults().empty();
    host::shutDownGame();
    return playtest.failed() || faulted ? kFailed : EXIT_SUCCESS;
}
