#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

void setAssetFolder(const std::string& folder);
void setWritableFolder(const std::string& folder);
std::string assetPath(const std::string& name);
std::string writablePath(const std::string& name = {});

bool assetExists(const std::string& name);
/// The whole file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path);
std::optional<std::vector<uint8_t>> readAsset(const std::string& name);

}  // namespace platform
