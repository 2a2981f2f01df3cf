/*
 * Draws a region of a texture as a quad, anchored at its centre by default. Texture, region and
 * content size change together in setTexture, which the constructors and copyLookOf use.
 */
#include "platform/scene/Sprite.h"

#include "platform/system/Director.h"
#include "platform/system/Log.h"

namespace platform {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::Sprite(const Ref<Texture>& texture) : Sprite(texture, texture ? texture->bounds() : Rect{}) {}

Sprite::Sprite(Ref<Texture> texture, Rect region) : Sprite() {
    setTexture(std::move(texture), region);
}

Ref<Sprite> Sprite::fromFile(const std::string& name) {
    Ref<Texture> texture = director().textures().addImage(name);
    if (!texture) reportFault("missing picture " + name);
    // Made even without a texture: such a sprite has size zero and draws nothing.
    return make<Sprite>(std::move(texture));
}

void Sprite::setTexture(Ref<Texture> texture, Rect region) {
    texture_ = std::move(texture);
    region_ = region;
    setContentSize({region.width, region.height});
}

// Position, z-order, children and actions stay this sprite's own.
void Sprite::copyLookOf(const Sprite& other) {
    setTexture(other.texture_, other.region_);
    flipX_ = other.flipX_;
    flipY_ = other.flipY_;
    setAnchorPoint(other.anchorPoint());
    setScaleX(other.scaleX());
    setScaleY(other.scaleY());
    setRotation(other.rotation());
    setColor(other.color());
    setOpacity(other.opacity());
}

void Sprite::draw() {
    if (!texture_) return;
    Rect shown = region_;
    // A negative width reads the region backwards: x 10 and width 30 become x 40 and width -30,
    // while the quad stays in place.
    if (flipX_) {
        shown.x += shown.width;
        shown.width = -shown.width;
    }
    if (flipY_) {
        shown.y += shown.height;
        shown.height = -shown.height;
    }
    // The quad takes the region's size, so a content size set afterwards does not stretch the
    // picture.
    renderer().quad(texture_.get(), {0, 0, region_.width, region_.height}, shown,
                    Tint::of(color(), opacity()));
}

}  // namespace platform
