#include "StageFighter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

using nlohmann::json;

/// The towns a stage's gate out leads to: 青石镇, and the post town past the snow pass's first stage.
constexpr int kTownMaps[] = {4, 112};
/// The exit's object class, and the classes of foes; the rest of a stage's objects (gathering spots,
/// chests) are not fought.
constexpr int kExitClass = 50;
constexpr int kFirstFoeClass = 2, kLastFoeClass = 44;
/// The stage-clear panel, and its OK button in design pixels; each tap moves it on a page.
constexpr int kStageClearScreen = 24;
constexpr const char* kTapStageClearOk = "tap 461 382";
/// The hero strikes a foe from this far to its side, in map pixels, and stands on its row within the slack.
constexpr int kStrikeDistance = 56;
constexpr int kStrikeSlackX = 28;
constexpr int kStrikeSlackY = 14;
/// A foe this close along the map counts as level with the hero.
constexpr int kLevelSlack = 4;
/// How far from the joystick's centre the steering finger rests, in design pixels.
constexpr int kStickReach = 60;
/// A push of the joystick this far off the vertical turns the hero (beyond its upright eighth).
constexpr double kTurningPush = 0.42;
/// Frames a step lasts, and the frames a button is held.
constexpr int kStepFrames = 6;
constexpr int kPressFrames = 3;
/// Steps without moving while steering before a sidestep, how long the sidestep lasts, and the steps then
/// taken straight along the map, so that a wide obstacle (a pond) is passed before heading for the goal
/// again.
constexpr int kStuckSteps = 5;
constexpr int kSidestepSteps = 6;
constexpr int kAlongRowSteps = 10;
/// Only a goal at least this far along the map, in map pixels, is worth the way round.
constexpr int kAlongRowReach = 240;
/// A foe with more HP than this is the chief: after a few strikes the hero leaves his row while he swings.
constexpr int kChiefHp = 1000;
constexpr int kStrikesAtChief = 5;
constexpr int kStepsOffHisRow = 4;
/// While off the chief's row the hero also drifts away from him, at this share of the push.
constexpr double kDriftAway = 0.5;
/// The middle of the stage's ground band, in map pixels.
constexpr int kGroundMiddleY = 400;
/// A foe's state while it winds up its ring, and the steps the fighter runs from it then.
constexpr int kRingState = 81;
constexpr int kStepsFromRing = 6;
/// Steps away from the foes once the ultimate has played.
constexpr int kStepsAfterUltimate = 6;
/// The hero's states while he casts a skill: the flourish and the cast itself.
constexpr int kFlourishState = 96;
constexpr int kCastState = 93;
/// The skill buttons, tried in this order (the ultimate first), and how long each cools after a cast, in
/// frames (as their covers on the HUD show), with a little to spare. A press that casts nothing, for too
/// little rage, is tried again a second later.
struct SkillButton {
    const char* name;
    int coolFrames;
};
constexpr SkillButton kSkillButtons[] = {
    {"skill3", 30 * 60 + 20}, {"skill1", 3 * 60 + 20}, {"skill2", 3 * 60 + 20}};
constexpr size_t kUltimateSlot = 0;
constexpr int kRetryFrames = 60;
/// Every so many strikes, the second attack button instead of the first.
constexpr int kStrikesASecondAttack = 4;
enum Finger { kStick = 1, kButton = 2 };

const json* nearestFoe(const json& now, int x, int y) {
    const json* nearest = nullptr;
    long best = 0;
    for (const json& npc : now["npcs"]) {
        const int objClass = npc["class"].get<int>();
        if (objClass < kFirstFoeClass || objClass > kLastFoeClass || npc["alive"] != true ||
            npc["hp"].get<int>() <= 0)
            continue;
        const long dx = npc["x"].get<int>() - x, dy = npc["y"].get<int>() - y;
        const long distance = dx * dx + 4 * dy * dy;
        if (!nearest || distance < best) {
            nearest = &npc;
            best = distance;
        }
    }
    return nearest;
}

const json* findExit(const json& now) {
    for (const json& npc : now["npcs"]) {
        if (npc["class"] == kExitClass) return &npc;
    }
    return nullptr;
}

}  // namespace

bool StageFighter::ok(const json& answer, std::string& why) {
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

bool StageFighter::say(const std::string& command, std::string& why) {
    return ok(host_.say(command), why);
}

std::optional<StageFighter::Spot> StageFighter::control(const json& now, const char* name) {
    const auto found = now["hud"].find(name);
    if (found == now["hud"].end()) return std::nullopt;
    return Spot{(*found)[0].get<int>(), (*found)[1].get<int>()};
}

bool StageFighter::playUntil(const std::function<bool(const json&)>& done, int mostSteps, std::string& why) {
    for (int count = 0; count < mostSteps; ++count) {
        const json now = host_.say("state");
        if (!ok(now, why)) return false;
        frame_ = now["frame"].get<int>();
        if (!now["faults"].empty()) {
            why = "faults: " + now["faults"].dump();
            return false;
        }
        if (done(now)) return letGo(why);
        if (now["hero"].is_null() || now["hero"]["hp"].get<int>() <= 0) {
            why = "the hero fell at step " + std::to_string(count) + " on map " + now["map"].dump();
            return false;
        }
        const bool onResult = now["screen"] == kStageClearScreen;
        if (onResult && !onResult_) ++results_;
        onResult_ = onResult;
        if (onResult) {
            if (!letGo(why) || !say(kTapStageClearOk, why)) return false;
            continue;
        }
        if (!step(now, why)) return false;
    }
    why = "not done in " + std::to_string(mostSteps) + " steps";
    return false;
}

bool StageFighter::playMaps(const std::vector<int>& maps, int mostStepsAMap, std::string& why) {
    enterMap();
    size_t index = 0;
    std::string strayed;
    const auto through = [&](const json& now) {
        const bool onLastMap = index + 1 == maps.size();
        const bool inTown = std::ranges::find(kTownMaps, now["map"].get<int>()) != std::end(kTownMaps);
        if (inTown && onLastMap && mapCleared_) return true;
        if (!onLastMap && now["map"] == maps[index + 1] && mapCleared_) {
            // Through the gate on to the stage's next map, which starts with its own foes.
            ++index;
            enterMap();
        }
        if (now["map"] != maps[index]) {
            strayed = "left map " + std::to_string(maps[index]) + " for map " + now["map"].dump();
            return true;
        }
        return false;
    };
    if (!playUntil(through, mostStepsAMap * static_cast<int>(maps.size()), why)) return false;
    why = strayed;
    return strayed.empty();
}

void StageFighter::enterMap() {
    mapCleared_ = false;
    strikesAtChief_ = offHisRow_ = backOff_ = fleeRing_ = 0;
    stuck_ = sidestep_ = alongRow_ = 0;
}

bool StageFighter::letGo(std::string& why) {
    if (!stickDown_) return true;
    stickDown_ = false;
    return say("up " + std::to_string(kStick), why);
}

bool StageFighter::step(const json& now, std::string& why) {
    const Spot hero{now["hero"]["x"].get<int>(), now["hero"]["y"].get<int>()};
    const json* foe = nearestFoe(now, hero.x, hero.y);
    mapCleared_ = !foe;
    const json* exit = findExit(now);
    if (!foe && !exit) {
        why = "the map has neither foes nor an exit";
        return false;
    }
    // Without the HUD (a caption, a cut scene, the ultimate playing) a push lets the game run instead, while
    // the steps of a plan still count down.
    stick_ = control(now, "joystick");
    if (foe) return fight(now, hero, *foe, why);
    return steer(hero, (*exit)["x"].get<int>() - hero.x, (*exit)["y"].get<int>() - hero.y, why);
}

bool StageFighter::fight(const json& now, Spot hero, const json& foe, std::string& why) {
    const Spot at{foe["x"].get<int>(), foe["y"].get<int>()};
    // Off a row, toward the middle of the ground band (never into its edge), and away from the foe.
    const auto leaveRow = [&] {
        return push(hero.x > at.x ? kDriftAway : -kDriftAway, hero.y > kGroundMiddleY ? -1 : 1, why);
    };
    const bool chief = foe["hp"].get<int>() > kChiefHp;
    if (chief && offHisRow_ > 0) {
        --offHisRow_;
        return leaveRow();
    }
    // A foe that winds up its ring is run from, straight along the band toward the side with more room,
    // until the ring has passed.
    if (foe["action"] == kRingState) fleeRing_ = kStepsFromRing;
    if (fleeRing_ > 0) {
        --fleeRing_;
        return push(hero.x >= at.x ? 1 : -1, 0, why);
    }
    // The world stood still through the ultimate while the foes' cooldowns ran out: step back from them.
    if (backOff_ > 0) {
        --backOff_;
        return leaveRow();
    }
    // A foe is struck from its nearer side, the left when level with it.
    const int side = hero.x < at.x - kLevelSlack ? -1 : 1;
    const int dx = at.x + side * kStrikeDistance - hero.x, dy = at.y - hero.y;
    if (std::abs(dx) > kStrikeSlackX || std::abs(dy) > kStrikeSlackY) return steer(hero, dx, dy, why);
    if (chief && ++strikesAtChief_ > kStrikesAtChief) {
        strikesAtChief_ = 0;
        offHisRow_ = kStepsOffHisRow;
    }
    return strike(now, at.x < hero.x ? -1 : 1, why);
}

bool StageFighter::steer(Spot hero, int dx, int dy, std::string& why) {
    if (!stick_) return wait(why);
    stuck_ = (stickDown_ && hero.x == last_.x && hero.y == last_.y) ? stuck_ + 1 : 0;
    last_ = hero;
    if (stuck_ >= kStuckSteps) {
        stuck_ = 0;
        sidestep_ = kSidestepSteps;
        sidestepSign_ = -sidestepSign_;
        alongRow_ = 0;
    }
    if (sidestep_ > 0) {
        // Round an obstacle straight up or down the map, since a blocked diagonal does not slide.
        if (--sidestep_ == 0) alongRow_ = kAlongRowSteps;
        return push(0, sidestepSign_, why);
    }
    if (alongRow_ > 0 && std::abs(dx) > std::max(std::abs(dy), kAlongRowReach)) {
        --alongRow_;
        return push(dx, 0, why);
    }
    return push(dx, dy, why);
}

bool StageFighter::push(double dx, double dy, std::string& why) {
    const double length = std::hypot(dx, dy);
    if (!stick_ || length == 0) return wait(why);
    if (std::abs(dx / length) > kTurningPush) facing_ = dx > 0 ? 1 : -1;
    const int x = stick_->x + static_cast<int>(std::lround(dx / length * kStickReach));
    const int y = stick_->y + static_cast<int>(std::lround(dy / length * kStickReach));
    const std::string where = std::to_string(x) + " " + std::to_string(y);
    if (!say((stickDown_ ? "move 1 " : "down 1 ") + where, why)) return false;
    stickDown_ = true;
    return say("frames " + std::to_string(kStepFrames), why);
}

bool StageFighter::press(Spot button, std::string& why) {
    const std::string finger = std::to_string(kButton);
    return say("down " + finger + " " + std::to_string(button.x) + " " + std::to_string(button.y), why) &&
           say("frames " + std::to_string(kPressFrames), why) && say("up " + finger, why) &&
           say("frames " + std::to_string(kStepFrames - kPressFrames), why);
}

bool StageFighter::strike(const json& now, int facing, std::string& why) {
    if (!letGo(why)) return false;
    if (facing != facing_) {
        // A short push toward the foe turns the hero.
        if (!stick_) return wait(why);
        facing_ = facing;
        const std::string finger = std::to_string(kStick);
        if (!say("down " + finger + " " + std::to_string(stick_->x + facing * kStickReach) + " " +
                     std::to_string(stick_->y),
                 why) ||
            !say("frames 1", why) || !say("up " + finger, why))
            return false;
    }
    ++turn_;
    for (size_t slot = 0; slot < std::size(kSkillButtons); ++slot) {
        const std::optional<Spot> skill = control(now, kSkillButtons[slot].name);
        if (!skill || frame_ < skillReadyAt_[slot]) continue;
        return cast(*skill, slot, why);
    }
    const bool second = turn_ % kStrikesASecondAttack == kStrikesASecondAttack / 2;
    const std::optional<Spot> attack = control(now, second ? "attack2" : "attack");
    if (!attack) return wait(why);
    ++strikes_;
    return press(*attack, why);
}

bool StageFighter::cast(Spot button, size_t slot, std::string& why) {
    static_assert(std::size(kSkillButtons) == kSkillCount, "a time to cast again for each skill button");
    if (!press(button, why)) return false;
    // The hero's state tells whether the press cast (there may be too little rage).
    const json after = host_.say("state");
    if (!ok(after, why)) return false;
    const int action = after["hero"].is_null() ? 0 : after["hero"]["action"].get<int>();
    const bool cast = action == kFlourishState || action == kCastState;
    skillReadyAt_[slot] = frame_ + (cast ? kSkillButtons[slot].coolFrames : kRetryFrames);
    if (!cast) return true;
    ++casts_;
    if (slot == kUltimateSlot) {
        ++ultimates_;
        backOff_ = kStepsAfterUltimate;
    }
    return true;
}

bool StageFighter::wait(std::string& why) {
    return letGo(why) && say("frames " + std::to_string(kStepFrames), why);
}
