#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Named timers, counted in whole frames so that they keep step with each other: an interval is rounded to
/// the nearest number of frames, and 0 means every frame. Timers fire in the order they were first scheduled,
/// and may be added, changed or removed from inside a callback.
class Scheduler {
public:
    /// Scheduling a name again replaces its timer and starts its interval anew.
    void schedule(std::string_view name, float interval, std::function<void()> callback);
    void unschedule(std::string_view name);
    void unscheduleAll();

    void runFrame(float frameInterval);

private:
    struct Timer {
        std::string name;
        float interval = 0;
        std::function<void()> callback;
        int framesWaited = 0;
    };
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace platform
