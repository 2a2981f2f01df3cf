/*
 * Touch events pass straight through push until one lifts a finger listed in unseen_; that one and
 * its successors go into held_. stepped empties the list and replays the queue.
 */
#include "engine_base/TouchQueue.h"

#include <algorithm>
#include <utility>

namespace Ovin {

using platform::Touch;
using platform::TouchPhase;

bool TouchQueue::liftsAnUnseenFinger(TouchPhase phase, std::span<const Touch> touches) const {
    return phase == TouchPhase::Ended && std::ranges::any_of(touches, [this](const Touch& touch) {
               return std::ranges::find(unseen_, touch.id) != unseen_.end();
           });
}

void TouchQueue::push(TouchPhase phase, std::span<const Touch> touches) {
    if (!held_.empty() || liftsAnUnseenFinger(phase, touches)) {
        held_.push_back({phase, {touches.begin(), touches.end()}});
        return;
    }
    if (phase == TouchPhase::Began) {
        for (const Touch& touch : touches) unseen_.push_back(touch.id);
    }
    deliver_(phase, touches);
}

void TouchQueue::stepped() {
    unseen_.clear();
    // The queue is taken out first, since push holds everything while held_ is filled. A waiting
    // lift, press, lift of one finger delivers two and holds the last again.
    const std::deque<Event> waited = std::exchange(held_, {});
    for (const Event& event : waited) push(event.phase, event.touches);
}

}  // namespace Ovin
