/*
 * Records what is drawn between `begin` and `end` as a draw list, which `readBack` rasterises
 * afresh on each call.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/Rasteriser.h"

namespace platform {

RenderTexture::RenderTexture(int width, int height) {
    setContentSize({static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))});
    // A new draw list has an opaque black background; this canvas starts out clear instead.
    canvas_.background = {};
}

void RenderTexture::begin(Color clear, uint8_t alpha) {
    canvas_.background = Tint::of(clear, alpha);
    renderer().begin(canvas_, contentSize(), 1);
}

void RenderTexture::end() {
    renderer().end();
}

Bitmap RenderTexture::readBack() const {
    const Size size = contentSize();
    return rasteriseOffScreen(canvas_, size, {0, 0, size.width, size.height});
}

}  // namespace platform
