#include "Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include "StageFighter.h"
#include "TextFile.h"

namespace {

using nlohmann::json;

constexpr int kTitleDisplay = 100;
constexpr int kGameDisplay = 101;
constexpr int kPlayStatus = 4;
constexpr int kNoScreen = -1;
constexpr int kStageClearScreen = 24;
constexpr int kDeathScreen = 40;
constexpr int kTownMaps[] = {4, 112};

/// A stretch of random play between two runs of the way out.
constexpr int64_t kStretchFrames = 2500;
/// The way out is tried whole this many times before the game counts as stuck: some 30 taps of 32 frames a
/// round on a screen of many areas.
constexpr int kWayOutRounds = 12;
/// Frames that each round of the way out waits first, and that each of its steps is given to take effect.
constexpr int kWayOutWait = 60;
constexpr int kWayOutSettle = 20;
/// A stage is fought through within this many steps of the stage bot.
constexpr int kMostFightSteps = 3000;
/// The talk box is paged on at most this often on the way to a starting point.
constexpr int kMostPages = 10;
/// Commands shown in a failure's report.
constexpr size_t kCommandsShown = 24;

/// When a step of the way out is taken: while a box is open; while a screen is open and one of its areas
/// holds the point, so that the step cannot press something else; on the death panel or the stage-clear
/// panel; in play with nothing open; in a display state other than the title and the game, such as a story
/// picture or the record choice.
enum class When { Box, Screen, Death, StageClear, Play, Elsewhere };

/// Steps of the way out, in order; `hud` names a HUD control to tap, otherwise the tap is at (x, y). The back
/// key quits the game from every state, so the way out is touches alone: a state that they cannot leave is a
/// stuck one.
struct WayOutStep {
    When when;
    int x = 0;
    int y = 0;
    const char* hud = nullptr;
};
constexpr WayOutStep kWayOut[] = {
    // A notice's close, a question's first answer, a talk box's next page.
    {When::Box, 444, 292},
    {When::Box, 315, 236},
    {When::Box, 200, 450},
    // A menu's return button; the pet screen's close, tapped again over the panel that it opens; the lucky
    // draw's return, which the areas' turn below would never reach, for its draws come first and start again.
    {When::Screen, 810, 36},
    {When::Screen, 849, 46},
    {When::Screen, 849, 46},
    {When::Screen, 667, 110},
    // The death panel's revive, or its give-up and the question's answer.
    {When::Death, 392, 340},
    {When::Death, 582, 340},
    {When::Box, 462, 250},
    {When::StageClear, 462, 382},
    // The HUD's way to town and its question's answer; or the menus, their hub, the options, twice the page
    // that quits to the title, and yes.
    {When::Play, 0, 0, "town"},
    {When::Box, 315, 236},
    {When::Play, 0, 0, "menu"},
    {When::Screen, 466, 36},
    {When::Screen, 669, 350},
    {When::Screen, 204, 380},
    {When::Screen, 204, 380},
    {When::Box, 315, 236},
    {When::Elsewhere, 462, 260},
};

/// The kinds of random input and how often each is chosen. The back key, which quits the game, is rare, so
/// that a stretch gets deep into the screens before it.
enum class Input { TapArea, TapHud, TapAnywhere, Hold, Drag, TwoFingers, Walk, Back, AwayAndBack, Wait };
struct Weighted {
    Input input;
    int weight;
};
constexpr Weighted kInputs[] = {
    {Input::TapArea, 34},    {Input::TapHud, 14},    {Input::TapAnywhere, 12}, {Input::Hold, 5},
    {Input::Drag, 9},        {Input::TwoFingers, 6}, {Input::Walk, 10},        {Input::Back, 1},
    {Input::AwayAndBack, 2}, {Input::Wait, 3},
};

/// Whether one of the touch areas of the state `now` holds the point.
bool areaAt(const json& now, int x, int y) {
    return std::ranges::any_of(now["areas"], [&](const json& area) {
        const int left = area[0].get<int>(), top = area[1].get<int>();
        return left <= x && x <= left + area[2].get<int>() && top <= y && y <= top + area[3].get<int>();
    });
}

/// Whether a step of the way out applies to the state `now`.
bool takes(const json& now, const WayOutStep& step) {
    const bool box = !now["dialog"].is_null();
    const int screen = now["screen"].get<int>();
    switch (step.when) {
        case When::Box: return box;
        case When::Screen: return !box && screen != kNoScreen && areaAt(now, step.x, step.y);
        case When::Death: return !box && screen == kDeathScreen;
        case When::StageClear: return !box && screen == kStageClearScreen;
        case When::Elsewhere:
            return !box && now["display"] != kTitleDisplay && now["display"] != kGameDisplay;
        case When::Play:
            return !box && screen == kNoScreen && now["status"] == kPlayStatus &&
                   now["hud"].contains(step.hud);
    }
    return false;
}

bool containsAny(const std::string& text, std::initializer_list<std::string_view> needles) {
    return std::ranges::any_of(needles,
                               [&](std::string_view needle) { return text.find(needle) != text.npos; });
}

}  // namespace

Monkey::Monkey(const Start& start, uint32_t seed, std::filesystem::path folder)
    : start_(start), seed_(seed), chance_(seed), folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    errors_ = folder_ / ("monkey-" + std::string(start_.name) + "-" + std::to_string(seed_) + "-" +
                         std::to_string(getpid()) + ".txt");
}

Monkey::~Monkey() {
    if (host_) host_->finish();
    std::error_code ignored;
    std::filesystem::remove(errors_, ignored);
}

bool Monkey::run(int64_t frames, std::string& why) {
    // A fresh host for each stretch, so that every stretch starts the same way and its leaks are its own.
    while (played_ < frames) {
        if (!startHost(why) || !reach(why)) return false;
        if (!playStretch(std::min(kStretchFrames, frames - played_), why)) return false;
        if (now_.value("exited", false)) {
            ++quits_;
        } else if (!recover(why)) {
            return false;
        }
        if (!finishHost(why)) return false;
        ++stretches_;
    }
    return true;
}

bool Monkey::startHost(std::string& why) {
    commands_.clear();
    host_ = std::make_unique<host::PlaytestProcess>("--seed " + std::to_string(seed_), errors_.string());
    if (host_->pid() <= 0) {
        why = failure("the playtest host does not start");
        return false;
    }
    return look(why);
}

bool Monkey::finishHost(std::string& why) {
    const int status = host_->finish();
    host_.reset();
    const std::string errors = readText(errors_);
    if (status != 0 || containsAny(errors, {"Sanitizer", "runtime error:"})) {
        why = failure("the host ended with status " + std::to_string(status));
        return false;
    }
    return true;
}

bool Monkey::say(const std::string& command, std::string& why) {
    commands_.push_back(command);
    const json answer = host_->say(command);
    if (answer.is_discarded()) {
        why = failure("the host has gone");
        return false;
    }
    if (!answer.value("ok", false)) {
        why = failure("refused: " + answer.dump());
        return false;
    }
    return true;
}

bool Monkey::look(std::string& why) {
    commands_.push_back("state");
    now_ = host_->say("state");
    if (now_.is_discarded()) {
        why = failure("the host has gone");
        return false;
    }
    if (!now_["faults"].empty()) {
        why = failure("faults: " + now_["faults"].dump());
        return false;
    }
    return true;
}

bool Monkey::arrived() const {
    return std::ranges::all_of(start_.arrival,
                               [&](const auto& field) { return now_[field.first] == field.second; });
}

bool Monkey::reach(std::string& why) {
    for (const std::string& command : start_.commands)
        if (!say(command, why)) return false;
    if (!look(why)) return false;
    for (int page = 0; start_.pageOn && !arrived() && page < kMostPages; ++page)
        if (!say("tap 200 450", why) || !say("frames 30", why) || !look(why)) return false;
    if (start_.fightThrough) {
        commands_.push_back("# the stage bot fights the stage through here");
        StageFighter fighter(*host_);
        std::string fought;
        if (!fighter.playUntil([](const json& at) { return at["screen"] == kStageClearScreen; },
                               kMostFightSteps, fought)) {
            if (!look(why)) return false;
            why = failure("cannot fight the stage through: " + fought + ": " + now_.dump());
            return false;
        }
        if (!say("frames 300", why) || !look(why)) return false;
    }
    if (!arrived()) {
        why = failure("cannot reach the starting point: " + now_.dump());
        return false;
    }
    return true;
}

bool Monkey::playStretch(int64_t frames, std::string& why) {
    const int64_t first = now_["frame"].get<int64_t>();
    while (now_["frame"].get<int64_t>() - first < frames) {
        if (!act(why) || !look(why)) return false;
        screensSeen_.insert(now_["screen"].get<int>());
        if (now_.value("exited", false)) break;
    }
    played_ += now_["frame"].get<int64_t>() - first;
    return true;
}

int Monkey::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(chance_);
}

std::string Monkey::pointAnywhere() {
    const int width = now_["design"][0].get<int>(), height = now_["design"][1].get<int>();
    return std::to_string(between(0, width - 1)) + " " + std::to_string(between(0, height - 1));
}

std::string Monkey::pointInArea() {
    const json& areas = now_["areas"];
    if (areas.empty()) return pointAnywhere();
    const json& area = areas[static_cast<size_t>(between(0, static_cast<int>(areas.size()) - 1))];
    const int x = area[0].get<int>(), y = area[1].get<int>();
    return std::to_string(between(x, x + area[2].get<int>())) + " " +
           std::to_string(between(y, y + area[3].get<int>()));
}

std::string Monkey::pointOnHud() {
    const json& hud = now_["hud"];
    if (hud.empty()) return pointInArea();
    auto control = hud.begin();
    std::advance(control, between(0, static_cast<int>(hud.size()) - 1));
    constexpr int kSpread = 12;
    return std::to_string((*control)[0].get<int>() + between(-kSpread, kSpread)) + " " +
           std::to_string((*control)[1].get<int>() + between(-kSpread, kSpread));
}

bool Monkey::act(std::string& why) {
    std::array<int, std::size(kInputs)> weights{};
    std::ranges::transform(kInputs, weights.begin(), &Weighted::weight);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    const auto wait = [&](int low, int high) {
        return say("frames " + std::to_string(between(low, high)), why);
    };
    switch (kInputs[pick(chance_)].input) {
        case Input::TapArea: return say("tap " + pointInArea(), why);
        case Input::TapHud: return say("tap " + pointOnHud(), why);
        case Input::TapAnywhere: return say("tap " + pointAnywhere(), why);
        case Input::Hold:
            return say("down 1 " + pointInArea(), why) && wait(1, 60) && say("up 1", why) && wait(1, 10);
        case Input::Drag: {
            if (!say("down 1 " + (between(0, 1) ? pointInArea() : pointAnywhere()), why)) return false;
            for (int step = between(1, 6); step > 0; --step)
                if (!say("move 1 " + pointAnywhere(), why) || !wait(1, 6)) return false;
            return say("up 1", why) && wait(1, 10);
        }
        case Input::TwoFingers: {
            if (!say("down 1 " + pointOnHud(), why) || !wait(0, 8) || !say("down 2 " + pointInArea(), why) ||
                !wait(1, 20))
                return false;
            if (between(0, 1) &&
                (!say("move " + std::to_string(between(1, 2)) + " " + pointAnywhere(), why) || !wait(1, 10)))
                return false;
            const bool firstUpFirst = between(0, 1) == 0;
            return say(firstUpFirst ? "up 1" : "up 2", why) && wait(0, 8) &&
                   say(firstUpFirst ? "up 2" : "up 1", why) && wait(1, 10);
        }
        case Input::Walk: {
            const json& hud = now_["hud"];
            if (!hud.contains("joystick")) return say("tap " + pointAnywhere(), why);
            constexpr int kReach = 70;
            const int x = hud["joystick"][0].get<int>() + between(-kReach, kReach);
            const int y = hud["joystick"][1].get<int>() + between(-kReach, kReach);
            if (!say("down 1 " + std::to_string(x) + " " + std::to_string(y), why) || !wait(5, 40))
                return false;
            if (between(0, 1) && (!say("tap " + pointOnHud(), why))) return false;
            return wait(0, 40) && say("up 1", why) && wait(1, 10);
        }
        case Input::Back: return say("back", why) && wait(1, 20);
        case Input::AwayAndBack:
            return say("background", why) && wait(1, 60) && say("foreground", why) && wait(1, 20);
        case Input::Wait: return wait(1, 90);
    }
    return true;
}

bool Monkey::inKnownPlace() const {
    if (!now_["dialog"].is_null()) return false;
    if (now_["display"] == kTitleDisplay) return true;
    return now_["display"] == kGameDisplay && now_["status"] == kPlayStatus && now_["screen"] == kNoScreen &&
           std::ranges::find(kTownMaps, now_["map"].get<int>()) != std::end(kTownMaps);
}

bool Monkey::tapOut(const std::string& command, std::string& why) {
    return say(command, why) && say("frames " + std::to_string(kWayOutSettle), why) && look(why);
}

bool Monkey::recover(std::string& why) {
    commands_.push_back("# the way out");
    const int64_t first = now_["frame"].get<int64_t>();
    const auto out = [&] { return inKnownPlace() || now_.value("exited", false); };
    for (int round = 0; round < kWayOutRounds && !out(); ++round) {
        // A map or a game that is loading gets on by itself.
        if (!say("frames " + std::to_string(kWayOutWait), why) || !look(why)) return false;
        for (const WayOutStep& step : kWayOut) {
            if (out()) return true;
            if (!takes(now_, step)) continue;
            const json& at = step.hud ? now_["hud"][step.hud] : json{step.x, step.y};
            if (!tapOut("tap " + std::to_string(at[0].get<int>()) + " " + std::to_string(at[1].get<int>()),
                        why))
                return false;
        }
        // Then every area shown, in order, as the list stands after each tap: a guide's marks one after the
        // other, or a panel's close that the fixed steps miss. Every other round taps the last area instead,
        // so that a close listed after buttons that open something anew is reached as well.
        const bool fromTheEnd = round % 2 == 1;
        for (size_t taken = 0; taken < now_["areas"].size(); ++taken) {
            if (out()) return true;
            const size_t index = fromTheEnd ? now_["areas"].size() - 1 : taken;
            const json area = now_["areas"][index];
            const int x = area[0].get<int>() + area[2].get<int>() / 2,
                      y = area[1].get<int>() + area[3].get<int>() / 2;
            if (!tapOut("tap " + std::to_string(x) + " " + std::to_string(y), why)) return false;
        }
    }
    if (out()) return true;
    why = failure("stuck: the way out has not reached town or the title within " +
                  std::to_string(now_["frame"].get<int64_t>() - first) + " frames: " + now_.dump());
    return false;
}

std::string Monkey::failure(const std::string& reason) {
    const std::filesystem::path replay =
        folder_ / ("monkey-" + std::string(start_.name) + "-" + std::to_string(seed_) + ".play");
    std::ofstream script(replay);
    for (const std::string& command : commands_) script << command << "\n";
    std::ostringstream report;
    report << "monkey from " << start_.name << ", seed " << seed_ << ", after " << played_
           << " frames of earlier stretches: " << reason << "\nthe last commands:\n";
    const size_t from = commands_.size() > kCommandsShown ? commands_.size() - kCommandsShown : 0;
    for (size_t line = from; line < commands_.size(); ++line) report << "  " << commands_[line] << "\n";
    report << "replay: playtest --seed " << seed_ << " " << replay.string() << "\n";
    if (host_) host_->finish();
    report << readText(errors_);
    return report.str();
}
