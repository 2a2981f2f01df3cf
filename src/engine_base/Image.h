#pragma once

#include <string>

#include "platform/render/Texture.h"

namespace Ovin {

/// A handle on one loaded picture. The texture stays in the engine's cache until `freeImage`.
class Image : public platform::RefCounted {
public:
    explicit Image(platform::Ref<platform::Texture> texture = nullptr) : image(std::move(texture)) {}

    /// These two give null, and report a fault, when there is no such picture.
    static platform::Ref<Image> createImage(const std::string& path);
    /// Tries the base name with ".png", then with ".jpg".
    static platform::Ref<Image> createImagePngJpg(const std::string& baseName);

    /// A handle without a texture yet. When that arrives, the game is told to keep the handle in the slot.
    static platform::Ref<Image> loadIntoSlot(const std::string& path, int slot);
    /// Starts loading; gives a handle only when the picture is in the cache already.
    static platform::Ref<Image> createImageAsync(const std::string& path);
    void loadTexture(platform::Ref<platform::Texture> texture);

    static void freeImage(const std::string& path);

    int getw() const { return image ? image->width() : 0; }
    int geth() const { return image ? image->height() : 0; }

    int index = 0;
    platform::Ref<platform::Texture> image;
};

}  // namespace Ovin
