#pragma once

// Plays the game at random through the playtest host, as a child let loose on it would: taps anywhere, and
// more often on the touch areas and HUD controls that are shown, so that it gets deep into the screens;
// drags; two fingers at once; the joystick held; the back key; the game sent away and brought back. The play
// is cut into stretches, each in a fresh host from the same starting point. A stretch ends when the game
// quits (the back key quits it from every state) or when its frames are played; then a way out by touches
// alone (the answers of an open box, the return and close buttons, the death panel's buttons, the HUD's and
// the menus' ways to town and the title, then every touch area shown) must bring the game to town or to the
// title within a bounded number of frames.
//
// It stops at the first crash, sanitizer report, leak found at the host's exit, recorded fault, refused
// command or stuck state, and says why with the seed and the last commands. The commands since the host
// started are written to a script beside the errors, which the playtest host replays with the same seed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playtest/PlaytestProcess.h"

class Monkey {
public:
    /// Where each stretch of random play begins, reached from a fresh host.
    struct Start {
        const char* name = "";
        /// Set-up commands and touches.
        std::vector<std::string> commands;
        /// Fields of the state and the values they hold once there, as {"screen", 31}.
        std::vector<std::pair<const char*, int>> arrival;
        /// Then the talk box is paged on until the arrival holds.
        bool pageOn = false;
        /// Then the stage is fought through until the stage-clear panel opens.
        bool fightThrough = false;

        friend void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }
    };

    /// Leaves its replay scripts and the host's errors in `folder`.
    Monkey(const Start& start, uint32_t seed, std::filesystem::path folder);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Plays at least `frames` frames of random input; false with the reason in `why` at the first failure.
    bool run(int64_t frames, std::string& why);

    /// Frames of random play so far, and the stretches played out.
    int64_t framesPlayed() const { return played_; }
    int stretches() const { return stretches_; }
    /// Stretches that ended with the game quitting, by the back key or its own menus.
    int quits() const { return quits_; }
    /// The screens that random play has had open, -1 for none.
    const std::set<int>& screensSeen() const { return screensSeen_; }

private:
    bool startHost(std::string& why);
    /// Closes the host's commands: it must exit by itself, with status 0 and no sanitizer report.
    bool finishHost(std::string& why);
    /// One command, which must be answered ok.
    bool say(const std::string& command, std::string& why);
    /// The state into `now_`: it must record no fault.
    bool look(std::string& why);
    bool reach(std::string& why);
    bool arrived() const;
    /// Random play for `frames` frames; the host may quit the game on its own, which ends the stretch.
    bool playStretch(int64_t frames, std::string& why);
    bool act(std::string& why);
    /// Brings the game to town or the title: rounds of the fixed way out, each followed by a tap on one of
    /// the areas shown.
    bool recover(std::string& why);
    /// One step of the way out, and the state after it has settled.
    bool tapOut(const std::string& command, std::string& why);
    bool inKnownPlace() const;
    /// A report with the seed, the last commands and where the replay is; appends the host's errors.
    std::string failure(const std::string& reason);

    int between(int low, int high);
    std::string pointAnywhere();
    std::string pointInArea();
    std::string pointOnHud();

    Start start_;
    uint32_t seed_;
    std::mt19937 chance_;
    std::filesystem::path folder_;
    std::filesystem::path errors_;
    std::unique_ptr<host::PlaytestProcess> host_;
    /// Every command since the host started.
    std::vector<std::string> commands_;
    nlohmann::json now_;
    int64_t played_ = 0;
    int stretches_ = 0;
    int quits_ = 0;
    std::set<int> screensSeen_;
};
