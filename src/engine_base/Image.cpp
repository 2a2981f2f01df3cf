/*
 * Wraps textures from the director's cache in handles. Synchronous loads go through addImage and
 * report a fault when no texture comes back. Asynchronous ones request the picture and return a
 * handle or null; loadIntoSlot's callback later passes the texture to loadTexture, which tells the
 * game client.
 */
#include "engine_base/Image.h"

#include "engine_base/Assert.h"
#include "engine_base/BaseSence.h"
#include "engine_base/GameClient.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

namespace Ovin {

using platform::director;
using platform::Ref;

namespace {

Ref<Image> handleOf(const Ref<platform::Texture>& texture) {
    if (texture) return platform::make<Image>(texture);
    platform::log("creating error, image is null");
    return nullptr;
}

}  // namespace

Ref<Image> Image::createImage(const std::string& path) {
    auto handle = handleOf(director().textures().addImage(path));
    if (!handle) platform::reportFault("missing picture " + path);
    return handle;
}

Ref<Image> Image::createImagePngJpg(const std::string& baseName) {
    for (const char* extension : {".png", ".jpg"}) {
        const std::string path = baseName + extension;
        platform::log("current temp is %s", path.c_str());
        if (const auto texture = director().textures().addImage(path)) return handleOf(texture);
    }
    platform::log("current temp is NULL");
    platform::reportFault("missing picture " + baseName);
    return nullptr;
}

Ref<Image> Image::loadIntoSlot(const std::string& path, int slot) {
    auto handle = platform::make<Image>();
    // The slot is set before the request because loadTexture hands this handle to the client once
    // the texture arrives. The callback holds its own reference, so the handle lives until then
    // even if the caller drops it.
    handle->index = slot;
    director().textures().addImageAsync(path,
                                        [handle](auto texture) { handle->loadTexture(std::move(texture)); });
    return handle;
}

Ref<Image> Image::createImageAsync(const std::string& path) {
    director().textures().addImageAsync(path, [](const auto&) {});
    // Looks only at what the cache holds now: a picture still loading gives null, and handleOf
    // logs that.
    return handleOf(director().textures().find(path));
}

void Image::loadTexture(Ref<platform::Texture> texture) {
    image = std::move(texture);
    if (GameClient* client = BaseSence::client()) client->imageLoaded(*this);
}

void Image::freeImage(const std::string& path) {
    if (path.empty()) OVIN_ASSERT_FAILED("engine_base/Image");
    platform::log("delete current file %s ", path.c_str());
    director().textures().remove(path);
}

}  // namespace Ovin
