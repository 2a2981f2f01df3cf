#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

/// The pictures of the assets by file name, PNG or JPEG. Reached through `director().textures()`.
class TextureCache {
public:
    using Completion = std::function<void(Ref<Texture>)>;

    /// Null, with no fault reported, when the file is missing or no picture: callers may try another name.
    Ref<Texture> addImage(const std::string& name);
    /// Loads at the start of a later frame and hands over the texture, or null.
    void addImageAsync(std::string name, Completion completion);
    Ref<Texture> find(const std::string& name) const;
    /// Sprites that show the texture keep it alive.
    void remove(const std::string& name);
    /// Drops the textures that only the cache still holds.
    void removeUnused();

    void completePendingLoads();

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::vector<std::pair<std::string, Completion>> pending_;
};

}  // namespace platform
