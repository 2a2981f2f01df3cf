/*
 * Builds paths by joining a name onto one of two process-wide folders, and reads whole files into
 * memory. Both folders start as the working directory, and a path that was already built does not
 * follow a later change of folder.
 */
#include "platform/system/Files.h"

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

std::string assetFolder = ".";
std::string writableFolder = ".";

}  // namespace

void setAssetFolder(const std::string& folder) {
    assetFolder = folder;
}

void setWritableFolder(const std::string& folder) {
    writableFolder = folder;
}

std::string assetPath(const std::string& name) {
    return assetFolder + '/' + name;
}

std::string writablePath(const std::string& name) {
    return writableFolder + '/' + name;
}

bool assetExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(assetPath(name), error);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    // With an error code, a missing file gives false instead of an exception.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    std::ifstream file(path, std::ios::binary);
    // An empty file gives an empty vector, not nothing.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> readAsset(const std::string& name) {
    return readFile(assetPath(name));
}

}  // namespace platform
