#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace host {

/// A new folder that is removed with everything in it at the end.
class TemporaryFolder {
public:
    /// `prefix` starts the folder's name, in the system's folder for temporary files.
    explicit TemporaryFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Empty when none could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace host
