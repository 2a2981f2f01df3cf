/*
 * Drives a touch queue with short scripts and compares the order in which touches come out, with
 * the display steps noted among them. Each script word becomes a push or a step, and the queue's
 * callback writes what it delivers into the same string. A lift is held until a step has come
 * after the press of its finger, and whatever is pushed meanwhile waits behind it.
 */
#include "engine_base/TouchQueue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::Touch;
using platform::TouchPhase;

constexpr std::pair<TouchPhase, const char*> kPhaseWords[] = {
    {TouchPhase::Began, "down"}, {TouchPhase::Moved, "move"}, {TouchPhase::Ended, "up"}};

/// Words such as "down0", "up01" (fingers 0 and 1 at once) and "step": the touches that come, and the display
/// steps between them.
std::string run(const std::string& script) {
    std::string delivered;
    const auto note = [&delivered](const std::string& word) {
        delivered += (delivered.empty() ? "" : " ") + word;
    };
    Ovin::TouchQueue queue([&](TouchPhase phase, std::span<const Touch> touches) {
        std::string word;
        // Turns the phase back into its script word, so input and output read alike.
        for (const auto& [each, name] : kPhaseWords) {
            if (each == phase) word = name;
        }
        for (const Touch& touch : touches) word += std::to_string(touch.id);
        note(word);
    });
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        if (word == "step") {
            // The step is noted before the queue hears of it, so that touches released by the step
            // appear after it.
            note(word);
            queue.stepped();
            continue;
        }
        for (const auto& [phase, name] : kPhaseWords) {
            if (!word.starts_with(name)) continue;
            std::vector<Touch> touches;
            // Each digit is one finger, so ids run from 0 to 9 and "up01" is a single push of two
            // touches.
            for (const char digit : word.substr(std::string(name).size()))
                touches.push_back({digit - '0', {}});
            queue.push(phase, touches);
        }
    }
    return delivered;
}

TEST(TouchQueue, HoldsALiftBackUntilAStepHasSeenTheFingerAndKeepsTheOrder) {
    struct Case {
        const char* name;
        const char* script;
        const char* delivered;
    };
    // In the case of two taps, the first step releases the first lift and the second press. That
    // press is then new itself, so its lift waits for the second step. A lift whose finger was
    // never pressed has nothing to wait for and passes at once.
    const Case cases[] = {
        {"a tap quicker than a step", "down0 up0 step step", "down0 step up0 step"},
        {"a finger that a step has seen", "down0 step move0 up0 step", "down0 step move0 up0 step"},
        {"a slide within one step", "down0 move0 up0 step", "down0 move0 step up0"},
        {"two taps within one step stay two, a step apart", "down0 up0 down0 up0 step step",
         "down0 step up0 down0 step up0"},
        {"what comes after a held lift waits behind it", "down0 step down1 up1 move0 down2 step",
         "down0 step down1 step up1 move0 down2"},
        {"a lift of two fingers waits for the newer one", "down0 step down1 up01 step",
         "down0 step down1 step up01"},
        {"a lift with no press before it", "up0 step", "up0 step"},
    };
    for (const Case& each : cases) EXPECT_EQ(run(each.script), each.delivered) << each.name;
}

}  // namespace
