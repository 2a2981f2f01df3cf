/*
 * Maps asset names to shared textures, reading just the picture's header on request and leaving
 * the decoding for later. Each texture made here carries a reader that opens the asset anew
 * whenever pixels are needed. That reader wraps the decoder, so a damaged file still yields bands
 * of the promised size.
 */
#include "platform/render/TextureCache.h"

#include <stb_image.h>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

constexpr int kLargestSide = 4096;

/// An asset's picture in bands. A picture found damaged is reported once, and the rows it cannot give are
/// left clear.
class AssetBands final : public BitmapReader {
public:
    AssetBands(std::string name, int width, int height, std::unique_ptr<BitmapReader> file)
        : BitmapReader(width, height), name_(std::move(name)), file_(std::move(file)) {
        // The size was promised from the header, so a file that cannot be opened now, or has
        // another size, counts as damaged.
        if (!file_ || file_->width() != width || file_->height() != height) damaged();
    }

private:
    bool read(Bitmap& band) override {
        std::optional<Bitmap> rows = file_ ? file_->next(band.height) : std::nullopt;
        if (rows && rows->height == band.height) {
            band = std::move(*rows);
        } else if (file_) {
            damaged();
        }
        // True even after a failure, so that reading goes on; with file_ reset, later bands skip
        // both the decoder and the report.
        return true;
    }

    void damaged() {
        file_.reset();
        reportFault("damaged picture " + name_);
    }

    std::string name_;
    std::unique_ptr<BitmapReader> file_;
};

}  // namespace

Ref<Texture> TextureCache::addImage(const std::string& name) {
    if (Ref<Texture> known = find(name)) return known;
    // Only the header is read here; the pixels are decoded when they are first shown.
    int width = 0, height = 0;
    if (!stbi_info(assetPath(name).c_str(), &width, &height, nullptr)) return nullptr;
    // A side of 4096 passes and 4097 gives null. Refusals are not remembered, so asking again
    // reads the header again.
    if (width > kLargestSide || height > kLargestSide) return nullptr;
    const Texture::Reader reader = [name, width, height]() -> std::unique_ptr<BitmapReader> {
        std::optional<std::vector<uint8_t>> file = readAsset(name);
        return std::make_unique<AssetBands>(name, width, height,
                                            file ? BitmapReader::open(std::move(*file)) : nullptr);
    };
    return textures_[name] = make<Texture>(width, height, reader);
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
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::completePendingLoads() {
    // The queue is taken out first, so a request made inside a completion waits for the next call.
    for (const auto& [name, completion] : std::exchange(pending_, {})) {
        Ref<Texture> texture = addImage(name);
        if (completion) completion(std::move(texture));
    }
}

}  // namespace platform
