#pragma once

#include "platform/render/Renderer.h"

// Hands draw lists to OpenGL ES 2. Everything here needs a current context.
namespace platform {

/// Clears the bound framebuffer to the list's background and draws the list into `viewport` (device pixels).
void rasterise(const DrawList& list, Rect viewport);
/// The same into a new picture of the given size.
Bitmap rasteriseOffScreen(const DrawList& list, Size size, Rect viewport);
/// Frees what `rasterise` made; it does nothing, and needs no context, when nothing was rasterised.
void releaseRasteriser();

}  // namespace platform
