#pragma once

#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "platform/scene/Layer.h"
#include "platform/system/Director.h"

namespace Ovin {

/// Passes touches on to the game, holding a finger's lift back until the game's step has seen that finger
/// down. The game reads its touches once a step, so a press lifted before the next step (a tap of a trackpad,
/// a quick click) would otherwise never be seen; held back, it reads as a touch held for one step, which is
/// how every button already takes a tap. Touches that last a step or more pass at once, as they come.
class TouchQueue {
public:
    using Deliver = std::function<void(platform::TouchPhase, std::span<const platform::Touch>)>;

    explicit TouchQueue(Deliver deliver) : deliver_(std::move(deliver)) {}

    /// Delivers the touches now, or after the next step: while one lift waits, everything after it waits
    /// too, so that the game hears the touches in the order they came.
    void push(platform::TouchPhase phase, std::span<const platform::Touch> touches);
    /// The game's step has run and seen every finger that is down: what waited is delivered, up to the next
    /// lift of a finger pressed in it.
    void stepped();

private:
    struct Event {
        platform::TouchPhase phase = platform::TouchPhase::Began;
        std::vector<platform::Touch> touches;
    };

    bool liftsAnUnseenFinger(platform::TouchPhase phase, std::span<const platform::Touch> touches) const;

    Deliver deliver_;
    std::deque<Event> held_;
    std::vector<int> unseen_;  ///< Fingers pressed since the last step.
};

}  // namespace Ovin
