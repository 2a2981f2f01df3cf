#pragma once

#include <chrono>

namespace host {

/// Turns the real time that passes into whole frames of the game, whatever the screen's refresh rate: the
/// game's timers count frames, so it runs at the same speed on every monitor.
class FramePacer {
public:
    using Duration = std::chrono::steady_clock::duration;

    /// After a stall the game slows down rather than race through more than `mostBehind` missed frames.
    FramePacer(Duration frame, int mostBehind) : frame_(frame), mostBehind_(mostBehind) {}

    /// The frames that are due once `elapsed` more time has passed.
    int advance(Duration elapsed);
    /// Forgets the time that has not yet made a frame.
    void reset() { behind_ = {}; }

private:
    Duration frame_;
    int mostBehind_ = 0;
    Duration behind_{};
};

}  // namespace host
