#include "platform/system/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

/// Vsync times jitter; a frame that is this close to due is run now rather than one vsync late.
constexpr double kJitterShare = 0.05;

}  // namespace

int FrameClock::advance(double seconds, double frameInterval) {
    if (frameInterval <= 0) return 1;
    owed_ += std::max(seconds, 0.0) / frameInterval;
    const int due = static_cast<int>(std::floor(owed_ + kJitterShare));
    owed_ -= due;
    if (due <= kMostFramesAtOnce) return due;
    owed_ = 0;
    return kMostFramesAtOnce;
}

}  // namespace platform
