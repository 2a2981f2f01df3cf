#include "platform/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

namespace platform {

std::optional<Bitmap> Bitmap::decode(std::span<const uint8_t> file) {
    int width = 0, height = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr,
                              kChannels),
        stbi_image_free);
    if (!decoded) return std::nullopt;
    Bitmap bitmap(width, height);
    std::copy_n(decoded.get(), bitmap.pixels.size(), bitmap.pixels.begin());
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, kChannels, pixels.data(), width * kChannels) != 0;
}

}  // namespace platform
