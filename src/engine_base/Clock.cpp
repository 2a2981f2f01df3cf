/*
 * Gives the time of day from the host's function when one is set, otherwise from the system clock,
 * and processor time separately from `std::clock`.
 */
#include "engine_base/Clock.h"

#include <chrono>
#include <ctime>

namespace Ovin {
namespace {

std::function<int64_t()> hostClock;

}  // namespace

void setClock(std::function<int64_t()> milliseconds) {
    hostClock = std::move(milliseconds);
}

int64_t milliSecondNow() {
    using namespace std::chrono;
    return hostClock ? hostClock()
                     : duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t getCurrentTimeMillis() {
    return std::clock();
}

}  // namespace Ovin
