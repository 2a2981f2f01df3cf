#pragma once

#include "platform/scene/Sprite.h"

namespace platform {

/// Shows a sector of a sprite, swept clockwise from twelve o'clock (anticlockwise when reversed). It is
/// anchored at its centre and drawn in the sprite's scale and colour.
class ProgressTimer : public Node {
public:
    explicit ProgressTimer(Ref<Sprite> sprite);

    float percentage() const { return percentage_; }
    void setPercentage(float percentage);
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

protected:
    void draw() override;

private:
    Ref<Sprite> sprite_;
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace platform
