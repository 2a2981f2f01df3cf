// What a crowded frame of the first stage costs: 30 foes around the hero and 40 arrows in flight among them,
// played in the playtest host without rasterising, so that its frames are all the CPU work before OpenGL. The
// host runs as a program of its own; its CPU time is read from the kernel's schedule statistics around a
// batch of frames, and the crowd is topped up before each frame as foes fall and arrows land.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Launch.h"

namespace {

using nlohmann::json;

constexpr int kFoes = 30;
constexpr int kSpells = 40;
/// Frames measured in one iteration: enough for the kernel's CPU clock to be read exactly.
constexpr int kBatchFrames = 300;
/// A new game carried to the middle of the stage, where the crowd has room around the hero.
constexpr const char* kOpening[] = {"frames 300", "tap 703 248", "frames 600", "travel 6 28 12", "frames 30"};

/// The playtest program on two pipes: a command goes in, its answer comes out.
class Host {
public:
    Host() {
        int toHost[2] = {-1, -1}, fromHost[2] = {-1, -1};
        if (pipe(toHost) != 0 || pipe(fromHost) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toHost[0], STDIN_FILENO);
            dup2(fromHost[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            for (const int end : {toHost[0], toHost[1], fromHost[0], fromHost[1], quiet}) close(end);
            const std::string program = host::programFolder() + "/playtest";
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toHost[0]);
        close(fromHost[1]);
        in_ = fdopen(toHost[1], "w");
        out_ = fdopen(fromHost[0], "r");
    }
    ~Host() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    json say(const std::string& command) {
        if (!in_ || !out_) return json(json::value_t::discarded);
        std::fprintf(in_, "%s\n", command.c_str());
        std::fflush(in_);
        std::string line;
        for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_))
            line += static_cast<char>(c);
        return json::parse(line, nullptr, false);
    }

    /// The host's CPU time so far, in seconds, from the first field of its schedule statistics (nanoseconds).
    double cpuSeconds() const {
        std::ifstream stats("/proc/" + std::to_string(pid_) + "/schedstat");
        long long nanoseconds = 0;
        stats >> nanoseconds;
        return static_cast<double>(nanoseconds) * 1e-9;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

bool ok(const json& answer) {
    return !answer.is_discarded() && answer.value("ok", false);
}

void BM_CrowdedStageBeforeOpenGl(benchmark::State& state) {
    Host host;
    for (const char* command : kOpening) {
        if (!ok(host.say(command))) {
            state.SkipWithError("the playtest host could not reach the stage");
            return;
        }
    }
    const std::string crowd = "crowd " + std::to_string(kFoes) + " " + std::to_string(kSpells);
    double batches = 0, nodes = 0;
    for (auto _ : state) {
        const double before = host.cpuSeconds();
        for (int frame = 0; frame < kBatchFrames; ++frame) {
            if (!ok(host.say(crowd)) || !ok(host.say("frames 1"))) {
                state.SkipWithError("the playtest host refused a frame");
                return;
            }
        }
        state.SetIterationTime((host.cpuSeconds() - before) / kBatchFrames);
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
