#pragma once

#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace platform {

/// A region of a texture, anchored at its centre. Without a texture it draws nothing.
class Sprite : public Node {
public:
    Sprite();
    explicit Sprite(const Ref<Texture>& texture);
    /// The region is in texture pixels, from the top left.
    Sprite(Ref<Texture> texture, Rect region);

    /// A whole picture of the assets. A missing one is reported as a fault and gives an empty sprite.
    static Ref<Sprite> fromFile(const std::string& name);

    Texture* texture() const { return texture_.get(); }
    Rect textureRect() const { return region_; }
    void setTexture(Ref<Texture> texture, Rect region);
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    /// Takes over the other sprite's picture, flips, anchor, scale, rotation, colour and opacity.
    void copyLookOf(const Sprite& other);

protected:
    void draw() override;

private:
    Ref<Texture> texture_;
    Rect region_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace platform
