/*
 * Handles the packer's files, outside programs, cached results and threads. Writing goes through a
 * temporary file and a rename, which the output folder and the cache both rely on when several
 * threads work at once. The output folder remembers the names written in this run, and that record
 * decides which files on disk are stale. Failures are thrown as ContentError, and the parallel
 * loop carries them from its workers back to the caller.
 */
#include "packer/core/Files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace packer {

Where SourceFile::atOffset(size_t offset) const {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    return {path, 1 + static_cast<int>(std::count(text.begin(), end, '\n'))};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError({path}, "cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // Unique to this process and thread, so that threads and builds writing one file never share a temporary.
    const size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    // The temporary lies beside the target, because a rename can replace a file in one step only
    // within one file system.
    const std::string temporary = fmt::format("{}.{}-{:x}.part", path, ::getpid(), thread);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out a write error that the stream's destructor would swallow. The
        // block then closes the file before it is renamed.
        if (!out.flush()) throw ContentError({path}, "cannot be written");
    }
    fs::rename(temporary, target);
}

std::vector<SourceFile> readSources(const std::string& folder, std::string_view extension) {
    std::vector<SourceFile> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != extension) continue;
        files.push_back({path.string(), path.stem().string(), {}});
    }
    // Directory iteration has no fixed order, so sorting keeps results the same from one machine
    // to the next.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    for (SourceFile& file : files) file.text = readFile(file.path);
    return files;
}

OutputFolder::OutputFolder(std::string path) : path_(std::move(path)) {}

void OutputFolder::write(const std::string& name, std::string_view bytes) {
    {
        // The lock covers only the set of names, so threads can do their disk work side by side.
        // Claiming the name first means a second write of it fails before touching the file.
        const std::lock_guard lock(mutex_);
        if (!written_.insert(name).second) throw ContentError({name}, "is written twice");
    }
    const std::string path = fmt::format("{}/{}", path_, name);
    std::error_code missing;
    // Comparing sizes first avoids reading a file that must differ anyway.
    if (fs::file_size(path, missing) == bytes.size() && !missing && readFile(path) == bytes) return;
    writeFile(path, bytes);
}

bool OutputFolder::has(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return written_.contains(name);
}

// Call this after the last write, since a file not yet written in this run counts as stale. Names
// are compared as paths relative to the folder, so "./a" passed to write would not match "a" here.
void OutputFolder::removeStaleFiles() const {
    if (!fs::is_directory(path_)) return;
    const std::lock_guard lock(mutex_);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), path_).string();
        if (!written_.contains(name)) fs::remove(entry.path());
    }
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "packer-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the path is taken from the pattern only
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw ContentError({pattern}, "cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    fs::remove_all(path_, ignored);
}

// The command goes through a shell, so each word is quoted on its own and reaches the program as
// one argument. The list must hold at least the program's name.
std::string ScratchFolder::run(const Where& where, const std::vector<std::string>& command) const {
    std::string line = fmt::format("cd '{}' &&", path_);
    for (const std::string& word : command) {
        std::string quoted;
        // A quote cannot be escaped inside single quotes, so the string is closed, an escaped
        // quote added, and the string reopened: it's becomes 'it'\''s'.
        for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += fmt::format(" '{}'", quoted);
    }
    // Error output joins the normal output, so it appears in the refusal below and also in the
    // returned text.
    line += " 2>&1";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) refuse(where, "cannot run {}", command.front());
    std::string printed;
    std::array<char, 4096> buffer{};
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        printed.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        refuse(where, "{} failed: {}", command.front(), printed);
    return printed;
}

Cache::Cache(std::string path) : path_(std::move(path)) {}

// If make throws, nothing is stored and the next call tries again. Two threads that miss the same
// key both run make, and the later rename wins, so make must give an equally good result each
// time.
std::string Cache::get(std::string_view inputs, const std::function<std::string()>& make) const {
    if (path_.empty()) return make();
    const std::string key = digest(inputs);
    // The first two digits of the key name a subfolder, which keeps single folders small.
    const std::string file = fmt::format("{}/{}/{}", path_, key.substr(0, 2), key);
    if (fs::exists(file)) return readFile(file);
    std::string made = make();
    writeFile(file, made);
    return made;
}

std::string digest(std::string_view bytes) {
    // Two 64-bit FNV-1a hashes with different offsets, which is plenty to tell cached results apart.
    constexpr uint64_t kPrime = 0x100000001b3ULL;
    uint64_t first = 0xcbf29ce484222325ULL;
    uint64_t second = 0x84222325cbf29ce4ULL;
    // The unsigned type keeps bytes above 0x7F from being sign-extended. The second hash also
    // takes in the upper half of the first, already updated for this byte. Changing any of this
    // orphans every cached result.
    for (unsigned char c : bytes) {
        first = (first ^ c) * kPrime;
        second = (second ^ c ^ (first >> 32)) * kPrime;
    }
    return fmt::format("{:016x}{:016x}", first, second);
}

void parallelFor(size_t count, const std::function<void(size_t)>& job) {
    // hardware_concurrency may return 0, hence the minimum of one. A count of 0 starts no threads.
    const size_t workers = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next = 0;
    std::vector<std::exception_ptr> errors(count);
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // The shared counter hands each index to exactly one worker, so a slow job does not
            // hold up the others.
            for (size_t i; (i = next++) < count;) {
                try {
                    job(i);
                } catch (...) {
                    // An exception leaving a thread would end the program. Each index has its own
                    // slot, so no lock is needed, and the remaining jobs still run.
                    errors[i] = std::current_exception();
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // The lowest index wins, not the earliest failure: if jobs 5 and 2 both fail, the error of 2
    // is thrown.
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace packer
