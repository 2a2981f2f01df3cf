#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "packer/core/Files.h"
#include "packer/model/Build.h"

namespace packer {

/// A throw-away content folder and output folder, and a build over them without a cache.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "media-test-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ + "/content");
        std::filesystem::create_directories(root_ + "/out");
    }
    ~ContentFolder() { std::filesystem::remove_all(root_); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    /// Writes a file below the content folder and returns its path.
    std::string add(const std::string& name, std::string_view text) const {
        const std::string path = content() + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeFile(path, text);
        return path;
    }
    std::string content() const { return root_ + "/content"; }
    std::string output(const std::string& name) const { return readFile(root_ + "/out/" + name); }
    bool hasOutput(const std::string& name) const { return std::filesystem::exists(root_ + "/out/" + name); }

    Build build(Options options = {}) const {
        options.content = content();
        options.output = root_ + "/out";
        return Build(std::move(options));
    }

private:
    std::string root_;
};

/// What a step says when it refuses the content, or "accepted".
inline std::string refusal(const std::function<void()>& step) {
    try {
        step();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "accepted";
}

}  // namespace packer
