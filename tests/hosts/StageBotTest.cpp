// A bot plays the first stage by touches alone, through the playtest host, as a player would: it walks to the
// nearest foe on the joystick, strikes and casts each skill as it cools, leaves the chief's row between
// bursts of strikes, and once he has fallen it closes the stage-clear panel and takes the gate out to town.

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "playtest/PlaytestProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStageMap = 6;
constexpr int kTownMap = 4;
/// The exit's object class; every other object of the stage is a foe.
constexpr int kExitClass = 50;
/// The first title entry starts a new game.
constexpr int kNewGameX = 703, kNewGameY = 248;
/// The stage's gate in cells, where the stage select screen would put the hero.
constexpr std::string_view kToStage = "travel 6 3 11";
/// The stage-clear panel, and its OK button in design pixels; each tap moves it on a page.
constexpr int kStageClearScreen = 24;
constexpr std::string_view kTapStageClearOk = "tap 461 460";

enum Finger { kStick = 1, kButton = 2 };

/// The hero strikes a foe from this far to its side, in map pixels, and stands on its row within the slack.
constexpr int kStrikeDistance = 56;
constexpr int kStrikeSlackX = 28;
constexpr int kStrikeSlackY = 14;
/// A foe this close along the map counts as level with the hero.
constexpr int kLevelSlack = 4;
/// How far from the joystick's centre the steering finger rests, in design pixels.
constexpr int kStickReach = 60;
/// A foe with more HP than this is the chief: after a few strikes the hero leaves his row while he swings.
constexpr int kChiefHp = 1000;
constexpr int kStrikesAtChief = 5;
constexpr int kStepsOffHisRow = 4;
/// While off the chief's row the hero also drifts away from him, at this share of the push.
constexpr double kDriftAway = 0.5;
/// The middle of the stage's ground band, in map pixels.
constexpr int kGroundMiddleY = 400;
/// A push of the joystick this far off the vertical turns the hero (beyond its upright eighth).
constexpr double kTurningPush = 0.42;
/// The skill buttons, tried in this order, and how long each cools after a cast, in frames (as their
/// covers on the HUD show), with a little to spare. A press that casts nothing is tried again a second later.
struct SkillButton {
    const char* name;
    int coolFrames;
};
constexpr SkillButton kSkillButtons[] = {
    {"skill3", 30 * 60 + 20}, {"skill1", 3 * 60 + 20}, {"skill2", 3 * 60 + 20}};
constexpr int kRetryFrames = 60;
/// Steps away from the foes once the ultimate has played.
constexpr int kStepsAfterUltimate = 6;
/// The hero's states while he casts a skill: the flourish and the cast itself.
constexpr int kFlourishState = 96;
constexpr int kCastState = 93;
/// Frames a step of the bot lasts, and the frames a button is held.
constexpr int kStepFrames = 6;
constexpr int kPressFrames = 3;
/// The stage is cleared well within this many steps (about five minutes of play).
constexpr int kMostSteps = 3000;
/// Steps without moving, while steering, before the bot sidesteps.
constexpr int kStuckSteps = 5;
constexpr int kSidestepSteps = 6;

using Host = host::PlaytestProcess;

std::string readText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Spot {
    int x = 0;
    int y = 0;
};

/// The bot's choices; what it knows of the game comes from `state` alone.
class Bot {
public:
    explicit Bot(Host& host) : host_(host) {}

    /// Plays from the title to the town beyond the stage; false with the reason in `why` when it cannot.
    bool clearStage(std::string& why) {
        const std::string opening[] = {"frames 300",
                                       "tap " + std::to_string(kNewGameX) + " " + std::to_string(kNewGameY),
                                       "frames 600", std::string(kToStage), "frames 30"};
        for (const std::string& command : opening) {
            if (!ok(host_.say(command), why)) return false;
        }
        for (int step = 0; step < kMostSteps; ++step) {
            const json now = host_.say("state");
            if (!ok(now, why)) return false;
            frame_ = now["frame"].get<int>();
            if (!now["faults"].empty()) {
                why = "faults: " + now["faults"].dump();
                return false;
            }
            if (now["map"] == kTownMap && bossDown_) return true;
            if (now["map"] != kStageMap) {
                why = "left the stage for map " + now["map"].dump();
                return false;
            }
            if (now["hero"].is_null() || now["hero"]["hp"].get<int>() <= 0) {
                why = "the hero fell at step " + std::to_string(step);
                return false;
            }
            if (now["screen"] == kStageClearScreen) {
                if (!releaseStick(why) || !ok(host_.say(std::string(kTapStageClearOk)), why)) return false;
                continue;
            }
            if (!play(now, why)) return false;
        }
        why = "the stage was not cleared in " + std::to_string(kMostSteps) + " steps";
        return false;
    }

    int strikes() const { return strikes_; }
    int casts() const { return casts_; }
    int ultimates() const { return ultimates_; }

private:
    static bool ok(const json& answer, std::string& why) {
        if (answer.is_discarded()) {
            why = "the host has gone";
            return false;
        }
        if (answer["ok"] != true) {
            why = answer.dump();
            return false;
        }
        return true;
    }

    /// One step: walk toward the nearest living foe, or strike it when in reach; the exit once all are down.
    bool play(const json& now, std::string& why) {
        const Spot hero{now["hero"]["x"].get<int>(), now["hero"]["y"].get<int>()};
        const json* foe = nearestFoe(now, hero);
        bossDown_ = !foe;
        const json* exit = findExit(now);
        if (!foe && !exit) {
            why = "the stage has no exit";
            return false;
        }
        const json& target = foe ? *foe : *exit;
        const Spot at{target["x"].get<int>(), target["y"].get<int>()};
        const bool chief = foe && (*foe)["hp"].get<int>() > kChiefHp;
        if (chief && offHisRow_ > 0) {
            --offHisRow_;
            return leaveRow(now, hero, at, why);
        }
        // The world stood still through the ultimate while the foes' cooldowns ran out: step back from them.
        if (foe && backOff_ > 0) {
            --backOff_;
            return leaveRow(now, hero, at, why);
        }
        // A foe is struck from its side (the near one; the left when level with it); the exit is walked into.
        const int side = hero.x < at.x - kLevelSlack ? -1 : 1;
        const Spot stand = foe ? Spot{at.x + side * kStrikeDistance, at.y} : at;
        const int dx = stand.x - hero.x, dy = stand.y - hero.y;
        const bool inReach = foe && std::abs(dx) <= kStrikeSlackX && std::abs(dy) <= kStrikeSlackY;
        if (!inReach) return steer(now, hero, dx, dy, why);
        if (chief && ++strikesAtChief_ > kStrikesAtChief) {
            strikesAtChief_ = 0;
            offHisRow_ = kStepsOffHisRow;
        }
        return strike(now, at.x < hero.x ? -1 : 1, why);
    }

    static const json* nearestFoe(const json& now, Spot hero) {
        const json* nearest = nullptr;
        long best = 0;
        for (const json& npc : now["npcs"]) {
            if (npc["class"] == kExitClass || npc["alive"] != true || npc["hp"].get<int>() <= 0) continue;
            const long ddx = npc["x"].get<int>() - hero.x, ddy = npc["y"].get<int>() - hero.y;
            const long distance = ddx * ddx + 4 * ddy * ddy;
            if (!nearest || distance < best) {
                nearest = &npc;
                best = distance;
            }
        }
        return nearest;
    }

    static const json* findExit(const json& now) {
        for (const json& npc : now["npcs"]) {
            if (npc["class"] == kExitClass) return &npc;
        }
        return nullptr;
    }

    static std::optional<Spot> control(const json& now, const char* name) {
        const auto found = now["hud"].find(name);
        if (found == now["hud"].end()) return std::nullopt;
        return Spot{(*found)[0].get<int>(), (*found)[1].get<int>()};
    }

    bool steer(const json& now, Spot hero, int dx, int dy, std::string& why) {
        const std::optional<Spot> stick = control(now, "joystick");
        if (!stick) return idle(why);
        stuck_ = (hero.x == last_.x && hero.y == last_.y && stickDown_) ? stuck_ + 1 : 0;
        last_ = hero;
        if (stuck_ >= kStuckSteps) {
            sidestep_ = kSidestepSteps;
            sidestepSign_ = -sidestepSign_;
            stuck_ = 0;
        }
        if (sidestep_ > 0) {
            --sidestep_;
            // Round an obstacle: straight up or down the map, since a blocked diagonal does not slide.
            return push(*stick, 0, sidestepSign_, why);
        }
        return push(*stick, dx, dy, why);
    }

    /// Holds the joystick toward (ux, uy) for a step; a push well to one side also turns the hero.
    bool push(Spot stick, double ux, double uy, std::string& why) {
        const double length = std::hypot(ux, uy);
        if (length == 0) return idle(why);
        if (std::abs(ux / length) > kTurningPush) lastFacing_ = ux > 0 ? 1 : -1;
        const int x = stick.x + static_cast<int>(std::lround(ux / length * kStickReach));
        const int y = stick.y + static_cast<int>(std::lround(uy / length * kStickReach));
        const std::string where = std::to_string(x) + " " + std::to_string(y);
        if (!ok(host_.say((stickDown_ ? "move 1 " : "down 1 ") + where), why)) return false;
        stickDown_ = true;
        return ok(host_.say("frames " + std::to_string(kStepFrames)), why);
    }

    bool releaseStick(std::string& why) {
        if (!stickDown_) return true;
        stickDown_ = false;
        return ok(host_.say("up " + std::to_string(kStick)), why);
    }

    bool press(Spot button, std::string& why) {
        const std::string finger = std::to_string(kButton);
        return ok(host_.say("down " + finger + " " + std::to_string(button.x) + " " +
                            std::to_string(button.y)),
                  why) &&
               ok(host_.say("frames " + std::to_string(kPressFrames)), why) &&
               ok(host_.say("up " + finger), why) &&
               ok(host_.say("frames " + std::to_string(kStepFrames - kPressFrames)), why);
    }

    /// Faces the foe with a nudge of the joystick when needed, then casts a skill in turn or strikes.
    bool strike(const json& now, int facing, std::string& why) {
        if (!releaseStick(why)) return false;
        if (facing != lastFacing_) {
            // A short push toward the foe turns the hero.
            const std::optional<Spot> stick = control(now, "joystick");
            if (!stick) return idle(why);
            lastFacing_ = facing;
            if (!ok(host_.say("down 1 " + std::to_string(stick->x + facing * kStickReach) + " " +
                              std::to_string(stick->y)),
                    why) ||
                !ok(host_.say("frames 1"), why) || !ok(host_.say("up 1"), why))
                return false;
        }
        ++turn_;
        for (size_t i = 0; i < std::size(kSkillButtons); ++i) {
            const std::optional<Spot> skill = control(now, kSkillButtons[i].name);
            if (!skill || frame_ < skillReadyAt_[i]) continue;
            return cast(*skill, i, why);
        }
        const std::optional<Spot> attack = control(now, turn_ % 4 == 2 ? "attack2" : "attack");
        if (!attack) return idle(why);
        ++strikes_;
        return press(*attack, why);
    }

    /// Presses a skill button; the hero's state tells whether it cast (there may be too little rage).
    bool cast(Spot button, size_t slot, std::string& why) {
        if (!press(button, why)) return false;
        const json after = host_.say("state");
        if (!ok(after, why)) return false;
        const int action = after["hero"].is_null() ? 0 : after["hero"]["action"].get<int>();
        const bool cast = action == kFlourishState || action == kCastState;
        skillReadyAt_[slot] = frame_ + (cast ? kSkillButtons[slot].coolFrames : kRetryFrames);
        if (cast) {
            ++casts_;
            if (slot == 0) {
                ++ultimates_;
                backOff_ = kStepsAfterUltimate;
            }
        }
        return true;
    }

    /// Out of the chief's row, toward the middle of the ground band (never into its edge), and away from him.
    bool leaveRow(const json& now, Spot hero, Spot chief, std::string& why) {
        const std::optional<Spot> stick = control(now, "joystick");
        if (!stick) return idle(why);
        const double away = hero.x > chief.x ? kDriftAway : -kDriftAway;
        return push(*stick, away, hero.y > kGroundMiddleY ? -1 : 1, why);
    }

    /// The HUD is hidden (a caption or a cut scene): let the game run.
    bool idle(std::string& why) {
        return releaseStick(why) && ok(host_.say("frames " + std::to_string(kStepFrames)), why);
    }

    Host& host_;
    bool stickDown_ = false;
    bool bossDown_ = false;
    Spot last_;
    int stuck_ = 0;
    int sidestep_ = 0;
    int sidestepSign_ = 1;
    int lastFacing_ = 0;
    int turn_ = 0;
    int frame_ = 0;
    int strikesAtChief_ = 0;
    int offHisRow_ = 0;
    std::array<int, std::size(kSkillButtons)> skillReadyAt_{};
    int strikes_ = 0;
    int casts_ = 0;
    int ultimates_ = 0;
    int backOff_ = 0;
};

class StageBot : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("stage-bot-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(StageBot, ClearsTheFirstStageByTouchesAlone) {
    const fs::path errors = folder / "err.txt";
    Host host("--seed " + std::to_string(GetParam()), errors);
    Bot bot(host);
    std::string why;
    const bool cleared = bot.clearStage(why);
    const int status = host.finish();
    EXPECT_TRUE(cleared) << why << "\n" << readText(errors);
    EXPECT_EQ(status, 0) << "the host recorded a failure\n" << readText(errors);
    EXPECT_GT(bot.casts(), 0);
    EXPECT_GT(bot.ultimates(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, StageBot, testing::Values(0, 1, 7));

}  // namespace
