#pragma once

// Fights a stage by touches alone through the playtest host, as a player would: it walks to the nearest
// living foe on the joystick, turns to face it, strikes, and casts each skill button as it cools; it leaves a
// chief's row between bursts of strikes, runs from a foe that winds up its ring, and steps back from the foes
// once the ultimate has played. With every foe of a map down it walks into the map's exit, and it closes the
// stage-clear panel whenever that opens. Everything it knows comes from the host's `state` answers.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playtest/PlaytestProcess.h"

class StageFighter {
public:
    explicit StageFighter(host::PlaytestProcess& host) : host_(host) {}

    /// Whether an answer of the host is ok; false with the reason in `why` otherwise.
    static bool ok(const nlohmann::json& answer, std::string& why);
    /// One command, which must be answered ok; false with the answer in `why` otherwise.
    bool say(const std::string& command, std::string& why);
    /// Plays step by step until `done` holds for a `state` answer, at most `mostSteps` steps; false with
    /// the reason in `why` when the host fails, records a fault, the hero falls or the steps run out.
    bool playUntil(const std::function<bool(const nlohmann::json&)>& done, int mostSteps, std::string& why);
    /// Plays through a stage's `maps` in order, each map's gate taken once its foes are down, into town
    /// beyond the last; false with the reason when it strays onto another map or a map is not cleared within
    /// `mostStepsAMap` steps.
    bool playMaps(const std::vector<int>& maps, int mostStepsAMap, std::string& why);
    /// Lifts the steering finger, if it is down.
    bool letGo(std::string& why);

    int strikes() const { return strikes_; }
    /// Skills that cast, the ultimate among them.
    int casts() const { return casts_; }
    int ultimates() const { return ultimates_; }
    /// How often the stage-clear panel has opened.
    int results() const { return results_; }

private:
    struct Spot {
        int x = 0;
        int y = 0;
    };
    /// The skill buttons the fighter casts, in the order it tries them.
    static constexpr size_t kSkillCount = 3;

    static std::optional<Spot> control(const nlohmann::json& now, const char* name);
    /// A fresh map: its own foes, none of them fought yet.
    void enterMap();
    bool step(const nlohmann::json& now, std::string& why);
    bool fight(const nlohmann::json& now, Spot hero, const nlohmann::json& foe, std::string& why);
    bool steer(Spot hero, int dx, int dy, std::string& why);
    /// Holds the joystick toward (dx, dy) for a step; a push well to one side also turns the hero.
    bool push(double dx, double dy, std::string& why);
    bool press(Spot button, std::string& why);
    /// Faces the foe with a nudge of the joystick when needed, then casts a skill that has cooled or strikes.
    bool strike(const nlohmann::json& now, int facing, std::string& why);
    bool cast(Spot button, size_t slot, std::string& why);
    bool wait(std::string& why);

    host::PlaytestProcess& host_;
    int frame_ = 0;
    /// The joystick's centre, while the HUD shows it.
    std::optional<Spot> stick_;
    bool stickDown_ = false;
    bool mapCleared_ = false;
    bool onResult_ = false;
    int facing_ = 0;  ///< -1 left, 1 right, 0 not yet known.
    Spot last_;
    int stuck_ = 0;
    int sidestep_ = 0;
    int sidestepSign_ = 1;
    int alongRow_ = 0;  ///< Steps straight along the map after a sidestep, past what blocked the way.
    int turn_ = 0;
    int strikesAtChief_ = 0;
    int offHisRow_ = 0;
    int fleeRing_ = 0;
    int backOff_ = 0;
    std::array<int, kSkillCount> skillReadyAt_{};
    int strikes_ = 0;
    int casts_ = 0;
    int ultimates_ = 0;
    int results_ = 0;
};
