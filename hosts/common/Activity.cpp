/*
 * Answers the game's calls to its host by matching each method against known name and signature
 * pairs. Construction registers the object through setHostActivity and destruction registers null.
 * A quit request only sets a flag, and the call returns 0 like any unmatched one.
 */
#include "common/Activity.h"

#include <string_view>

#include "platform/system/Log.h"

namespace host {
namespace {

using Ovin::HostActivity;

constexpr int64_t kMillisecondsADay = 24 * 60 * 60 * 1000;

// Compares text, not pointers, as equal C strings may lie at different addresses.
bool same(const HostActivity::Method& a, const HostActivity::Method& b) {
    return std::string_view(a.name) == b.name && std::string_view(a.signature) == b.signature;
}

// has() answers from this list alone, so a method newly handled in call() must be added here too.
constexpr HostActivity::Method kMethods[] = {
    HostActivity::kExitGame,     HostActivity::kGetGameTime, HostActivity::kDirectCall,
    HostActivity::kViewMoreGame, HostActivity::kIsOpenMusic, HostActivity::kStageStatistics,
};

}  // namespace

Activity::Activity(std::function<int64_t()> milliseconds) : milliseconds_(std::move(milliseconds)) {
    Ovin::setHostActivity(this);
}

Activity::~Activity() {
    Ovin::setHostActivity(nullptr);
}

bool Activity::has(const Method& method) {
    for (const Method& known : kMethods) {
        if (same(known, method)) return true;
    }
    return false;
}

int Activity::call(const Method& method, std::span<const int> arguments) {
    platform::log("host: %s", method.name);
    if (same(method, kExitGame)) {
        exitRequested_ = true;
    } else if (same(method, kGetGameTime)) {
        // Whole days, fraction dropped: 172,799,999 ms gives 1, 172,800,000 gives 2.
        return static_cast<int>(milliseconds_() / kMillisecondsADay);
    } else if (same(method, kIsOpenMusic)) {
        return 1;
    } else if (same(method, kStageStatistics) && arguments.size() == 3) {
        // A span's index is unchecked, hence the count test before these reads.
        platform::log("stage %d, difficulty %d, method %d", arguments[0], arguments[1], arguments[2]);
    }
    // The service page and the other games belong to a store; there are none to open here.
    return 0;
}

}  // namespace host
