#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "packer/core/Error.h"

namespace packer {

/// A source that has been read.
struct SourceFile {
    std::string path;
    std::string stem;  ///< The file name without folder and extension.
    std::string text;

    Where at(int line = 0) const { return {path, line}; }
    /// The line that holds the byte at `offset`.
    Where atOffset(size_t offset) const;
};

std::string readFile(const std::string& path);
/// Replaces the file in one step, so that no reader sees half of it.
void writeFile(const std::string& path, std::string_view bytes);
/// Every file with the extension below `folder`, in the order of their paths. A missing folder has none.
std::vector<SourceFile> readSources(const std::string& folder, std::string_view extension);

/// The folder of compiled files. Safe to write from several threads.
class OutputFolder {
public:
    explicit OutputFolder(std::string path);

    /// Leaves a file that is already right untouched.
    void write(const std::string& name, std::string_view bytes);
    bool has(const std::string& name) const;
    /// Deletes what earlier runs wrote and this one did not.
    void removeStaleFiles() const;

private:
    std::string path_;
    mutable std::mutex mutex_;
    std::set<std::string> written_;
};

/// A temporary folder for the files of outside tools, removed with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(std::string_view name) const { return fmt::format("{}/{}", path_, name); }
    /// Runs a program inside the folder and returns what it printed. A failure is blamed on `where`.
    std::string run(const Where& where, const std::vector<std::string>& command) const;

private:
    std::string path_;
};

/// Results of slow steps, filed under a hash of everything they depend on. Threads and builds may share one.
class Cache {
public:
    /// With an empty path nothing is kept.
    explicit Cache(std::string path);

    std::string get(std::string_view inputs, const std::function<std::string()>& make) const;

private:
    std::string path_;
};

/// A 128-bit hash as hexadecimal digits.
std::string digest(std::string_view bytes);

/// Runs `job(0)` to `job(count - 1)` on all cores, and rethrows the error of the first that failed.
void parallelFor(size_t count, const std::function<void(size_t)>& job);

}  // namespace packer
