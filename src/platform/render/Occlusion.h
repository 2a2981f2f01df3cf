#pragma once

#include "platform/render/Renderer.h"

namespace platform {

/// Leaves out of a finished draw list what its solid pieces hide, so that the rasteriser never meets it: a
/// rectangle that lies wholly under nearer solid pieces is dropped, and one that lies partly under them keeps
/// only the runs of cells where something of it may show. The picture stays exactly as it was.
///
/// The cells are squares of `kOcclusionCell` units of the picture. A cell counts as covered at the depth of
/// the nearest solid rectangle that holds it whole, inside its batch's scissor. Only rectangles (two
/// triangles of one depth along the axes) are trimmed or cover anything; other triangles stay as they are.
void trimHidden(DrawList& list);

inline constexpr float kOcclusionCell = 8;

}  // namespace platform
