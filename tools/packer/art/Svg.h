#pragma once

#include <string>

#include "packer/art/Bitmap.h"
#include "packer/core/Files.h"

namespace packer {

/// Draws a whole SVG document into a bitmap of the given size, through the cache. Safe on any thread.
Bitmap renderSvg(const Cache& cache, const Where& where, const std::string& document, int width, int height);

}  // namespace packer
