// What a crowded frame of the first stage costs: 30 foes around the hero and 40 arrows in flight among them,
// played in the playtest host without rasterising, so that its frames are all the CPU work before OpenGL. The
// host runs as a program of its own; its CPU time is read from the kernel's schedule statistics around a
// batch of frames, and the crowd is topped up before each frame as foes fall and arrows land.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "playtest/PlaytestProcess.h"

namespace {

using nlohmann::json;

constexpr int kFoes = 30;
constexpr int kSpells = 40;
/// Frames measured in one iteration: enough for the kernel's CPU clock to be read exactly.
constexpr int kBatchFrames = 300;
/// A new game carried to the middle of the stage, where the crowd has room around the hero.
constexpr const char* kOpening[] = {"frames 300", "tap 703 248", "frames 600", "travel 6 28 12", "frames 30"};

/// The host's CPU time so far, in seconds, from the first field of its schedule statistics (nanoseconds).
double cpuSeconds(const host::PlaytestProcess& host) {
    std::ifstream stats("/proc/" + std::to_string(host.pid()) + "/schedstat");
    long long nanoseconds = 0;
    stats >> nanoseconds;
    return static_cast<double>(nanoseconds) * 1e-9;
}

bool ok(const json& answer) {
    return !answer.is_discarded() && answer.value("ok", false);
}

void BM_CrowdedStageBeforeOpenGl(benchmark::State& state) {
    host::PlaytestProcess host;
    for (const char* command : kOpening) {
        if (!ok(host.say(command))) {
            state.SkipWithError("the playtest host could not reach the stage");
            return;
        }
    }
    const std::string crowd = "crowd " + std::to_string(kFoes) + " " + std::to_string(kSpells);
    double batches = 0, nodes = 0;
    for (auto _ : state) {
        const double before = cpuSeconds(host);
        for (int frame = 0; frame < kBatchFrames; ++frame) {
            if (!ok(host.say(crowd)) || !ok(host.say("frames 1"))) {
                state.SkipWithError("the playtest host refused a frame");
                return;
            }
        }
        state.SetIterationTime((cpuSeconds(host) - before) / kBatchFrames);
        const json now = host.say("state");
        batches = now.value("drawCalls", 0);
        nodes = now.value("nodes", 0);
    }
    state.counters["batches"] = batches;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_CrowdedStageBeforeOpenGl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
