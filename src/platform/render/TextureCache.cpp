#include "platform/render/TextureCache.h"

#include <stb_image.h>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

constexpr int kLargestSide = 4096;

Bitmap decodeAsset(const std::string& name) {
    const auto file = readAsset(name);
    if (auto bitmap = file ? Bitmap::decode(*file) : std::nullopt) return std::move(*bitmap);
    reportFault("damaged picture " + name);
    return {1, 1};
}

}  // namespace

Ref<Texture> TextureCache::addImage(const std::string& name) {
    if (Ref<Texture> known = find(name)) return known;
    // Only the header is read here; the pixels are decoded when they are first shown.
    int width = 0, height = 0;
    if (!stbi_info(assetPath(name).c_str(), &width, &height, nullptr)) return nullptr;
    if (width > kLargestSide || height > kLargestSide) return nullptr;
    return textures_[name] = make<Texture>(width, height, [name] { return decodeAsset(name); });
}

void TextureCache::addImageAsync(std::string name, Completion completion) {
    pending_.emplace_back(std::move(name), std::move(completion));
}

Ref<Texture> TextureCache::find(const std::string& name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::remove(const std::string& name) {
    textures_.erase(name);
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::completePendingLoads() {
    for (const auto& [name, completion] : std::exchange(pending_, {})) {
        Ref<Texture> texture = addImage(name);
        if (completion) completion(std::move(texture));
    }
}

}  // namespace platform
