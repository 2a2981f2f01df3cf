#include "engine_base/Random.h"

#include <algorithm>
#include <random>

namespace Ovin {
namespace {

// The sequence of lrand48, kept apart from the C library's so that no driver can draw from it.
constexpr uint64_t kSeedLowBits = 0x330E;
/// Where lrand48 starts when nobody seeds it.
constexpr uint64_t kUnseededState = 0x1234ABCD330E;
std::linear_congruential_engine<uint64_t, 0x5DEECE66D, 0xB, uint64_t{1} << 48> generator{kUnseededState};
constexpr int kDroppedBits = 17;

}  // namespace

void seedRandom(uint32_t seed) {
    generator.seed(uint64_t{seed} << 16 | kSeedLowBits);
}

int getRand1() {
    return static_cast<int>(generator() >> kDroppedBits);
}

int getRand2(int a, int b) {
    const int64_t low = std::min(a, b);
    return a == b ? a : static_cast<int>(low + getRand1() % (std::max(a, b) - low));
}

int getRand3(int n) {
    return n > 0 ? getRand1() % n : 0;
}

}  // namespace Ovin
