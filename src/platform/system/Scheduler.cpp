/*
 * Keeps timers in a list and counts each one's frames, calling back when its interval is reached.
 */
#include "platform/system/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Scheduler::schedule(std::string_view name, float interval, std::function<void()> callback) {
    auto timer = std::make_shared<Timer>(Timer{std::string(name), interval, std::move(callback)});
    // Replacing in place keeps the timer's position in the firing order.
    const auto same = std::ranges::find(timers_, name, &Timer::name);
    (same == timers_.end() ? timers_.emplace_back() : *same) = std::move(timer);
}

void Scheduler::unschedule(std::string_view name) {
    std::erase_if(timers_, [name](const auto& timer) { return timer->name == name; });
}

void Scheduler::unscheduleAll() {
    timers_.clear();
}

void Scheduler::runFrame(float frameInterval) {
    // The copy keeps a timer alive while its own callback removes it; timers added meanwhile wait
    // for the next frame.
    for (const std::shared_ptr<Timer>& timer : std::vector(timers_)) {
        if (std::ranges::find(timers_, timer) == timers_.end()) continue;
        // At 1/60 s a frame, 0.5 s fires on every 30th call.
        if (++timer->framesWaited < std::lround(timer->interval / frameInterval)) continue;
        timer->framesWaited = 0;
        timer->callback();
    }
}

}  // namespace platform
