// Coverage for the fuzzing engine from code that GCC instruments with -fsanitize-coverage=trace-pc: each
// call names the block entered, and the pair of it and the block before is counted in an array that the
// engine reads after every input as counters of its own. Built without that instrumentation itself, and
// reached through the linker's --wrap, since the engine's runtime brings a definition that no longer counts.

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kEdgeCount = size_t{1} << 18;

thread_local uintptr_t previousBlock = 0;

}  // namespace

/// The engine finds the counters by the section's name.
__attribute__((section("__libfuzzer_extra_counters"), used)) uint8_t fuzzEdgeCounters[kEdgeCount];

extern "C" __attribute__((no_sanitize("address", "undefined"))) void __wrap___sanitizer_cov_trace_pc() {
    const auto block = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    ++fuzzEdgeCounters[(block ^ previousBlock) % kEdgeCount];
    previousBlock = block >> 1;
}

// GCC also reports comparisons of floating-point values, which the engine has no use for.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
