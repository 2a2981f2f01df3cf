#pragma once

#include <cstdint>
#include <functional>

namespace Ovin {

/// Lets the host supply the time in milliseconds; an empty function restores the system's clock.
void setClock(std::function<int64_t()> milliseconds);

/// The time of day in milliseconds. Keep and compare it in 64 bits.
int64_t milliSecondNow();
/// Processor time, in the ticks of `std::clock`.
int64_t getCurrentTimeMillis();

/// Memory probes; no platform here reports anything.
inline void availableMemory() {}
inline void usedMemory() {}

}  // namespace Ovin
