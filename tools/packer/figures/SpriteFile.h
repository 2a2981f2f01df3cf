#pragma once

#include <functional>
#include <string>

#include "packer/model/Frames.h"

namespace packer {

/// The ".cedS" file of a template: its sprite animations as a patch table and actions of placed patches.
/// `regionOf` tells where each picture lies.
std::string encodeSprite(const Template& figure, const std::function<Region(PictureId)>& regionOf);

}  // namespace packer
