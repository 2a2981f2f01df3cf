#pragma once

#include "packer/model/Frames.h"

namespace packer {

/// Refuses a figure of a map's tables that lacks what the game plays of it: a hit on the first frame is never
/// tested; an actor (`isActor`) must have the animations that its class is asked for by number, and a foe
/// the frames that its knock-up and death jump to.
void checkFigureRules(const Template& figure, bool isActor);

}  // namespace packer
