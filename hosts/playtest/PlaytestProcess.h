#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

/// The playtest program run as a process of its own on two pipes: a command goes in, its answer comes out.
/// For the tests and benchmarks that play a whole game through it, as an outside tool would.
class PlaytestProcess {
public:
    /// Starts `playtest OPTIONS` from the folder of the running program; its standard error goes to
    /// `errorFile`, or nowhere when that is empty.
    explicit PlaytestProcess(const std::string& options = {}, const std::string& errorFile = {});
    ~PlaytestProcess();
    PlaytestProcess(const PlaytestProcess&) = delete;
    PlaytestProcess& operator=(const PlaytestProcess&) = delete;

    /// The answer to one command; a discarded value when the host has gone.
    nlohmann::json say(const std::string& command);
    /// Closes the commands and waits: the host's exit status, -1 when it did not exit by itself.
    int finish();
    /// The process, while it runs; -1 otherwise.
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

}  // namespace host
