/*
 * Banks elapsed time, capped at mostBehind_ frames, pays out whole frames and keeps the rest.
 */
#include "desktop/FramePacer.h"

#include <algorithm>

namespace host {

int FramePacer::advance(Duration elapsed) {
    behind_ = std::min(behind_ + elapsed, frame_ * mostBehind_);
    const auto due = static_cast<int>(behind_ / frame_);
    behind_ -= frame_ * due;
    return due;
}

}  // namespace host
