/*
 * Forks a child whose standard input and output are two pipes, then talks to it in strict turns:
 * one command line is written, one answer line is read back and parsed. Closing the command pipe
 * tells the child that the script is over, and waiting for it afterwards yields its exit status.
 */
#include "playtest/PlaytestProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/Launch.h"

namespace host {

PlaytestProcess::PlaytestProcess(const std::string& options, const std::string& errorFile) {
    int toHost[2] = {-1, -1}, fromHost[2] = {-1, -1};
    if (pipe(toHost) != 0 || pipe(fromHost) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toHost[0], STDIN_FILENO);
        dup2(fromHost[1], STDOUT_FILENO);
        const int errors = errorFile.empty() ? open("/dev/null", O_WRONLY)
                                             : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, STDERR_FILENO);
        for (const int end : {toHost[0], toHost[1], fromHost[0], fromHost[1], errors}) close(end);
        // The shell's `exec` replaces the shell itself, so `pid_` is the host's own process and
        // `waitpid` reports the host's own status.
        const std::string command = "exec '" + programFolder() + "/playtest' " + options;
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toHost[0]);
    // With this copy left open, `say` would never see end of file after the host exits.
    close(fromHost[1]);
    in_ = fdopen(toHost[1], "w");
    out_ = fdopen(fromHost[0], "r");
}

PlaytestProcess::~PlaytestProcess() {
    finish();
}

nlohmann::json PlaytestProcess::say(const std::string& command) {
    if (!in_ || !out_) return nlohmann::json(nlohmann::json::value_t::discarded);
    std::fprintf(in_, "%s\n", command.c_str());
    // Unflushed, the command could stay in the buffer while both sides wait for each other. A
    // blank line or a comment gets no answer, so it must not be sent here.
    std::fflush(in_);
    std::string line;
    for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_)) line += static_cast<char>(c);
    return nlohmann::json::parse(line, nullptr, false);
}

// A second call finds null streams and `pid_` at -1 and returns -1, so the destructor may follow
// an explicit call.
int PlaytestProcess::finish() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = out_ = nullptr;
    int status = -1;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return -1;
}

}  // namespace host
