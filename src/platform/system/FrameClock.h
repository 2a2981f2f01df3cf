#pragma once

namespace platform {

/// Turns real time into whole frames of the director's interval, so that the game runs at its own rate on a
/// monitor of any refresh rate: a host asks it after every vsync how many frames to run.
class FrameClock {
public:
    /// After a stall (a breakpoint, a minimised window) the game skips ahead rather than racing to catch up.
    static constexpr int kMostFramesAtOnce = 4;

    /// The frames due after `seconds` more of real time, at `frameInterval` seconds a frame.
    int advance(double seconds, double frameInterval);

private:
    double owed_ = 0;
};

}  // namespace platform
