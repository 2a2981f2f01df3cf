/*
 * Drives the game from one-line text commands and gives a JSON answer to each, on a virtual clock
 * that moves only with the frames it steps. The answer method splits a line, finds the command by
 * its first word, checks the number of arguments and calls the handler; a line with no known
 * command goes to the game's own setUp. Touch commands share fingers_, which holds the last place
 * of each finger that is down. The state command gathers the readable values, and expect and await
 * look up one field of it and compare. A refusal also sets failed_.
 */
#include "playtest/Playtest.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/Native.h"
#include "engine_base/BaseSence.h"
#include "engine_base/Clock.h"
#include "engine_base/GameClient.h"
#include "engine_base/StartFailure.h"
#include "platform/scene/Node.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

using platform::director;

namespace host {
namespace {

using Answer = Playtest::Answer;

// Sixty frames make one second of the virtual clock, however long they really take to run.
constexpr int kFramesASecond = 60;
constexpr int64_t kMillisecondsASecond = 1000;
/// The virtual clock starts at 2026-01-01 00:00 UTC.
constexpr int64_t kClockStart = 1767225600LL * kMillisecondsASecond;
/// More frames than this in one command are a mistake in the script.
constexpr int64_t kMostFrames = 10'000'000;

Answer ok() {
    Answer answer;
    answer["ok"] = true;
    return answer;
}

Answer refused(const std::string& error) {
    Answer answer;
    answer["ok"] = false;
    answer["error"] = error;
    return answer;
}

template <typename Number>
std::optional<Number> parse(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so 12x is refused, and so is 1.5 when an integer is wanted.
    // An empty word or a number out of range fails as well.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The words are views into the line, so its text must outlive them. Runs of spaces make no empty
// words, and the carriage return of a Windows line ending counts as a space.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> words;
    constexpr std::string_view kSpaces = " \t\r";
    for (size_t start = line.find_first_not_of(kSpaces); start != std::string_view::npos;) {
        // The last word has no space after it; the search then gives npos, which min turns into
        // the end of the line.
        const size_t end = std::min(line.find_first_of(kSpaces, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpaces, end);
    }
    return words;
}

std::string joined(std::span<const std::string_view> words) {
    std::string line;
    for (std::string_view word : words) {
        if (!line.empty()) line += ' ';
        line += word;
    }
    return line;
}

std::optional<platform::Point> point(std::string_view x, std::string_view y) {
    const std::optional<float> px = parse<float>(x), py = parse<float>(y);
    // from_chars accepts inf and nan as floats, and neither is a place on the screen.
    if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) return std::nullopt;
    return platform::Point{*px, *py};
}

std::optional<int> fingerId(std::string_view word) {
    const std::optional<int> id = parse<int>(word);
    return id && *id >= 0 ? id : std::nullopt;
}

Answer snapshotAnswer(const Ovin::GameClient::Snapshot& shot) {
    Answer answer;
    answer["display"] = shot.display;
    answer["status"] = shot.status;
    answer["screen"] = shot.screen;
    answer["mapCursor"] = shot.mapCursor;
    answer["map"] = shot.map;
    // Set to null rather than left out, so that a script can check "dialog == null"; guide, hero
    // and pet follow the same rule.
    answer["dialog"] = nullptr;
    if (const auto& dialog = shot.dialog) {
        answer["dialog"] = {{"id", dialog->id}, {"style", dialog->style}, {"text", dialog->text}};
    }
    answer["gold"] = shot.gold;
    answer["diamonds"] = shot.diamonds;
    answer["bag"] = shot.bag;
    answer["warehouse"] = {{"items", shot.warehouse.items}, {"rows", shot.warehouse.rows}};
    answer["worn"] = shot.worn;
    answer["wornLevels"] = shot.wornLevels;
    // Made an array before the loop, so an empty bag reads as [] instead of the field being
    // absent. The other lists built in loops do the same.
    answer["bagPieces"] = Answer::array();
    for (const auto& piece : shot.bagPieces)
        answer["bagPieces"].push_back({{"row", piece.row}, {"type", piece.type}, {"level", piece.level}});
    answer["skillButtons"] = shot.skillButtons;
    answer["stages"] = shot.stages;
    answer["settings"] = {
        {"music", shot.settings.music}, {"sound", shot.settings.sound}, {"autoHp", shot.settings.autoHp}};
    answer["areas"] = Answer::array();
    for (const platform::Rect& area : shot.areas) {
        answer["areas"].push_back(Answer::array(
            {std::lround(area.x), std::lround(area.y), std::lround(area.width), std::lround(area.height)}));
    }
    answer["guide"] = nullptr;
    if (const auto& guide = shot.guide) answer["guide"] = {{"name", guide->name}, {"step", guide->step}};
    answer["hero"] = nullptr;
    if (const auto& hero = shot.hero) {
        answer["hero"] = {{"x", hero->x},           {"y", hero->y},
                          {"hp", hero->hp},         {"maxHp", hero->maxHp},
                          {"level", hero->level},   {"exp", hero->exp},
                          {"action", hero->action}, {"reaction", hero->reaction},
                          {"stun", hero->stun},     {"freeze", hero->freeze},
                          {"burn", hero->burn},     {"slow", hero->slow}};
    }
    answer["pet"] = nullptr;
    if (const auto& pet = shot.pet) {
        answer["pet"] = {{"x", pet->x},
                         {"y", pet->y},
                         {"out", pet->out},
                         {"action", pet->action},
                         {"points", pet->points},
                         {"str", pet->str},
                         {"agi", pet->agi},
                         {"vit", pet->vit},
                         {"wis", pet->wis},
                         {"maxHp", pet->maxHp},
                         {"food", pet->food},
                         {"hunting", pet->hunting},
                         {"facesRight", pet->facesRight}};
    }
    answer["npcs"] = Answer::array();
    for (const auto& npc : shot.npcs) {
        answer["npcs"].push_back({{"x", npc.x},
                                  {"y", npc.y},
                                  {"class", npc.objClass},
                                  {"hp", npc.hp},
                                  {"alive", npc.alive},
                                  {"action", npc.action},
                                  {"mark", npc.mark}});
    }
    answer["quests"] = Answer::array();
    for (const auto& quest : shot.quests)
        answer["quests"].push_back({{"id", quest.id}, {"state", quest.state}, {"count", quest.count}});
    return answer;
}

/// Where the HUD's controls are, in design pixels, by name; a control that is not shown is left out.
Answer hudAnswer(const Ovin::GameClient* game) {
    using Control = Ovin::GameClient::HudControl;
    struct Named {
        const char* name;
        Control control;
    };
    static constexpr Named kControls[] = {
        {"joystick", Control::Joystick}, {"attack", Control::Attack}, {"attack2", Control::Attack2},
        {"skill1", Control::Skill1},     {"skill2", Control::Skill2}, {"skill3", Control::Skill3},
        {"menu", Control::Menu},         {"town", Control::Town},
    };
    Answer hud = Answer::object();
    // With no game the HUD is an empty object, so a path such as hud.menu finds nothing instead of
    // a false position.
    if (!game) return hud;
    for (const Named& named : kControls) {
        if (const std::optional<platform::Point> at = game->hudControl(named.control)) {
            hud[named.name] = {std::lround(at->x), std::lround(at->y)};
        }
    }
    return hud;
}

/// The field of an answer at a path such as "hero.x" or "npcs.3.alive", where "npcs.-1" is the last one; null
/// when there is none.
const Answer* field(const Answer& answer, std::string_view path) {
    // The result points into the given answer, which must outlive it. Each turn takes one key off
    // the path and steps into it; an empty path gives the whole answer. A field that is present
    // but null is found, while a key below it is not: with no hero, "hero" gives null and "hero.x"
    // gives no field.
    const Answer* at = &answer;
    while (!path.empty()) {
        const size_t dot = std::min(path.find('.'), path.size());
        const std::string_view key = path.substr(0, dot);
        path = path.substr(std::min(dot + 1, path.size()));
        if (at->is_object()) {
            const auto found = at->find(key);
            if (found == at->end()) return nullptr;
            at = &*found;
        } else if (const std::optional<int64_t> index = parse<int64_t>(key); at->is_array() && index) {
            const int64_t size = static_cast<int64_t>(at->size());
            // Negative places count from the end: with 4 entries, -1 becomes 3 and -4 becomes 0,
            // while -5 becomes -1 and is rejected below.
            const int64_t place = *index < 0 ? size + *index : *index;
            if (place < 0 || place >= size) return nullptr;
            at = &(*at)[static_cast<size_t>(place)];
        } else {
            return nullptr;
        }
    }
    return at;
}

/// Whether `actual` stands in the relation `op` to the written value: numbers compare in order, other
/// values (JSON such as null, true or [], or a bare text) only for equality.
std::optional<bool> holds(const Answer& actual, std::string_view op, std::string_view written) {
    constexpr std::string_view kOrders[] = {"<", "<=", ">", ">="};
    const bool ordering = std::ranges::find(kOrders, op) != std::end(kOrders);
    // Nothing, as opposed to false, means that the question itself makes no sense: an unknown
    // operator here, or an ordering of values that are not both numbers further down.
    if (!ordering && op != "==" && op != "!=") return std::nullopt;
    if (const std::optional<double> number = parse<double>(written); number && actual.is_number()) {
        const double value = actual.get<double>();
        if (op == "<") return value < *number;
        if (op == "<=") return value <= *number;
        if (op == ">") return value > *number;
        if (op == ">=") return value >= *number;
        // One expression serves both operators: for 5 != 5 the left side is true and the right
        // side false, so the result is false.
        return (value == *number) == (op == "==");
    }
    if (ordering) return std::nullopt;
    // A JSON value (null, true, [], {"a": 1}, "text") stands for itself; anything else is a bare text.
    Answer expected = Answer::parse(written, nullptr, false);
    // A bare word such as idle is not JSON and becomes a text. A field that holds the text 5 must
    // be checked against "5" with its quotes, because a plain 5 parses as a number and never
    // equals a text.
    if (expected.is_discarded()) expected = std::string(written);
    return (actual == expected) == (op == "==");
}

}  // namespace

Playtest::Playtest() : activity_([this] { return milliseconds(); }) {
    // The game reads the same clock as activity_, so both see time pass only as frames run.
    Ovin::setClock([this] { return milliseconds(); });
}

Playtest::~Playtest() {
    // The clock function captures this object, so the engine must let go of it before the object
    // is gone.
    Ovin::setClock({});
}

int64_t Playtest::milliseconds() const {
    // Computed from the total frame count, so rounding does not add up: frames 1, 2 and 3 stand at
    // 16, 33 and 50 milliseconds, and frame 60 at exactly 1000.
    return kClockStart + frame_ * kMillisecondsASecond / kFramesASecond;
}

const std::string& Playtest::startFailure() const {
    return Ovin::startFailure();
}

std::optional<Answer> Playtest::answer(std::string_view line) {
    // The rest of a line after # is a comment, so no argument can contain that sign. Without one,
    // find gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = split(line);
    // A blank line or a bare comment is no command and gets no answer.
    if (words.empty()) return std::nullopt;

    struct Command {
        std::string_view name;
        // Checked before the handler runs, which is why the handlers index their words without
        // looking at the count.
        size_t arguments;
        Answer (Playtest::*run)(Words);
    };
    static constexpr Command kCommands[] = {
        {"frames", 1, &Playtest::frames},
        {"down", 3, &Playtest::down},
        {"move", 3, &Playtest::move},
        {"up", 1, &Playtest::up},
        {"tap", 2, &Playtest::tap},
        {"back", 0, &Playtest::back},
        {"background", 0, &Playtest::background},
        {"foreground", 0, &Playtest::foreground},
        {"raster", 1, &Playtest::raster},
        {"shot", 1, &Playtest::shot},
        {"state", 0, &Playtest::state},
        {"expect", 3, &Playtest::expect},
        {"await", 4, &Playtest::await},
    };

    Answer result;
    const Words arguments = Words(words).subspan(1);
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&](const Command& known) { return known.name == words.front(); });
    if (command == std::end(kCommands)) {
        // An unknown first word is not an error by itself: the whole line, with single spaces
        // between its words, is offered to the game, which may refuse it.
        result = setUp(joined(words));
    } else if (arguments.size() != command->arguments) {
        result = refused(std::string(command->name) + " takes " + std::to_string(command->arguments) +
                         (command->arguments == 1 ? " argument" : " arguments"));
    } else {
        result = (this->*command->run)(arguments);
    }
    // A command that seemed to work is refused if the game has failed to start, while a refusal
    // keeps its own, more exact reason.
    if (!startFailure().empty() && result["ok"] == true) result = refused(startFailure());
    if (result["ok"] == false) failed_ = true;
    return result;
}

void Playtest::runFrames(int64_t count) {
    // Stops early on a start failure, so fewer than count frames may run; frame_ counts only those
    // that did.
    for (int64_t i = 0; i < count && startFailure().empty(); ++i) {
        director().runFrame();
        if (raster_) {
            director().present();
            // The frame ends here as a window's swap ends it, so the driver draws it now rather than
            // gathering frame after frame, with all their commands, until the next wait.
            glFlush();
        }
        // Advanced after the frame, so the first frame runs with the clock still at its start.
        ++frame_;
    }
}

Answer Playtest::framesRun() const {
    Answer answer = ok();
    answer["frame"] = frame_;
    return answer;
}

Answer Playtest::frames(Words words) {
    const std::optional<int64_t> count = parse<int64_t>(words[0]);
    if (!count || *count < 0 || *count > kMostFrames) {
        return refused("frames: expected a count from 0 to " + std::to_string(kMostFrames) + ", not " +
                       std::string(words[0]));
    }
    runFrames(*count);
    return framesRun();
}

void Playtest::press(int finger, platform::Point at) {
    // The place is kept because up names only the finger, and the lift must report where it last
    // was.
    fingers_[finger] = at;
    const platform::Touch touch{finger, at};
    director().dispatchTouches(platform::TouchPhase::Began, {&touch, 1});
}

void Playtest::release(int finger) {
    // The finger must be down, since at throws otherwise; up checks this, and tap lifts only what
    // it pressed. The touch is copied before the entry is erased.
    const platform::Touch touch{finger, fingers_.at(finger)};
    fingers_.erase(finger);
    director().dispatchTouches(platform::TouchPhase::Ended, {&touch, 1});
}

int Playtest::freeFinger() const {
    int finger = 0;
    while (fingers_.contains(finger)) ++finger;
    return finger;
}

Answer Playtest::down(Words words) {
    const std::optional<int> finger = fingerId(words[0]);
    const std::optional<platform::Point> at = point(words[1], words[2]);
    if (!finger || !at) return refused("down: expected a finger id from 0 and a point, as in: down 0 120 80");
    // A second press of a finger that is down is refused, so the game gets one start for each
    // lift.
    if (fingers_.contains(*finger))
        return refused("down: finger " + std::to_string(*finger) + " is already down");
    press(*finger, *at);
    return ok();
}

Answer Playtest::move(Words words) {
    const std::optional<int> finger = fingerId(words[0]);
    const std::optional<platform::Point> at = point(words[1], words[2]);
    if (!finger || !at) return refused("move: expected a finger id from 0 and a point, as in: move 0 120 80");
    if (!fingers_.contains(*finger))
        return refused("move: finger " + std::to_string(*finger) + " is not down");
    // Remembered as well as sent, so that a later up lifts the finger here and not where it was
    // pressed.
    fingers_[*finger] = *at;
    const platform::Touch touch{*finger, *at};
    director().dispatchTouches(platform::TouchPhase::Moved, {&touch, 1});
    return ok();
}

Answer Playtest::up(Words words) {
    const std::optional<int> finger = fingerId(words[0]);
    if (!finger) return refused("up: expected a finger id from 0, not " + std::string(words[0]));
    if (!fingers_.contains(*finger)) return refused("up: finger " + std::to_string(*finger) + " is not down");
    release(*finger);
    return ok();
}

Answer Playtest::tap(Words words) {
    const std::optional<platform::Point> at = point(words[0], words[1]);
    if (!at) return refused("tap: expected a point, as in: tap 120 80");
    // A tap must not disturb fingers that a script holds: with 0 and 1 down it uses 2.
    const int finger = freeFinger();
    press(finger, *at);
    // The game runs some frames with the finger down and as many after the lift, so it can react
    // to both before the answer is given. A tap thus moves the clock by twice kTapFrames.
    runFrames(kTapFrames);
    release(finger);
    runFrames(kTapFrames);
    return framesRun();
}

Answer Playtest::back(Words) {
    director().dispatchBackKey();
    return ok();
}

Answer Playtest::background(Words) {
    paperblade_enter_background();
    return ok();
}

Answer Playtest::foreground(Words) {
    paperblade_enter_foreground();
    return ok();
}

Answer Playtest::raster(Words words) {
    if (words[0] != "on" && words[0] != "off") return refused("raster: expected on or off");
    raster_ = words[0] == "on";
    return ok();
}

Answer Playtest::shot(Words words) {
    // The line is split at spaces, so a file name cannot contain one.
    const std::string file(words[0]);
    const platform::Bitmap picture = director().screenshot();
    if (picture.width <= 0 || picture.height <= 0) return refused("shot: there is no frame to take");
    if (!picture.savePng(file)) return refused("shot: cannot write " + file);
    Answer answer = ok();
    answer["file"] = file;
    answer["size"] = {picture.width, picture.height};
    return answer;
}

Answer Playtest::state(Words) {
    const Ovin::GameClient* game = BaseSence::client();
    const platform::Size design = director().winSize();
    Answer answer = ok();
    answer["frame"] = frame_;
    answer["design"] = {std::lround(design.width), std::lround(design.height)};
    // Without a game an empty snapshot is used, so the answer keeps its usual fields and checks on
    // them still find something.
    answer.update(snapshotAnswer(game ? game->snapshot() : Ovin::GameClient::Snapshot{}));
    answer["hud"] = hudAnswer(game);
    answer["nodes"] = platform::Node::liveCount();
    answer["drawCalls"] = director().drawCalls();
    answer["exited"] = activity_.exitRequested();
    answer["faults"] = platform::faults();
    return answer;
}

Answer Playtest::expect(Words words) {
    const std::string check = joined(words);
    // Must stay a named local: the field found below points into it, and the answer copies the
    // value before it goes.
    const Answer now = state({});
    const Answer* actual = field(now, words[0]);
    // Unlike await, which goes on waiting, a check made once treats a missing field as a failure.
    if (!actual) return refused("expect " + check + ": the state has no " + std::string(words[0]));
    const std::optional<bool> result = holds(*actual, words[1], words[2]);
    if (!result) return refused("expect " + check + ": cannot compare " + actual->dump() + " so");
    if (!*result) return refused("expect " + check + ": it is " + actual->dump());
    Answer answer = ok();
    answer["value"] = *actual;
    return answer;
}

Answer Playtest::await(Words words) {
    const std::optional<int64_t> most = parse<int64_t>(words[3]);
    if (!most || *most < 0 || *most > kMostFrames) {
        return refused("await: expected a check and at most " + std::to_string(kMostFrames) +
                       " frames, as in: await hero.hp < 100 600");
    }
    const std::string check = joined(words.first(3));
    // Checks before it steps, so a condition that already holds takes 0 frames. A limit of 600
    // allows 601 checks with 600 frames between them, and a limit of 0 checks once and runs
    // nothing.
    for (int64_t waited = 0;; ++waited) {
        const Answer now = state({});
        const Answer* actual = field(now, words[0]);
        const std::optional<bool> result =
            actual ? holds(*actual, words[1], words[2]) : std::optional<bool>(false);
        // Waiting longer is pointless for values that cannot be compared. There is a field here,
        // since only holds can give no result.
        if (!result) return refused("await " + check + ": cannot compare " + actual->dump() + " so");
        if (*result) {
            Answer answer = ok();
            answer["value"] = *actual;
            answer["frames"] = waited;
            return answer;
        }
        // After a start failure runFrames no longer steps, so waiting on would only repeat the
        // same check.
        if (waited == *most || !startFailure().empty()) {
            return refused(
                "await " + check + ": not within " + std::to_string(*most) + " frames" +
                (actual ? ", it is " + actual->dump() : ", the state has no " + std::string(words[0])));
        }
        runFrames(1);
    }
}

Answer Playtest::setUp(std::string_view line) {
    Ovin::GameClient* game = BaseSence::client();
    if (!game) return refused("the game is not running, so it cannot set up: " + std::string(line));
    std::string error;
    if (!game->setUp(std::string(line), error)) {
        // The game's own reason is preferred; the line is quoted only when it gave none.
        return refused(error.empty() ? "cannot set up: " + std::string(line) : error);
    }
    return ok();
}

}  // namespace host
