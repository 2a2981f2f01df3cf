#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace platform {

/// An off-screen canvas: what is visited between `begin` and `end` is drawn into it, one pixel to a unit.
/// Only reading it back needs an OpenGL context.
class RenderTexture : public Node {
public:
    RenderTexture(int width, int height);

    /// Starts on a canvas of this colour; the default is transparent.
    void begin(Color clear = {}, uint8_t alpha = 0);
    void end();
    Bitmap readBack() const;

private:
    DrawList canvas_;
};

}  // namespace platform
