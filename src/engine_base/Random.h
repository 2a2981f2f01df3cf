#pragma once

#include <cstdint>

/// The one source of chance. The host seeds it, so a run can be repeated.
namespace Ovin {

void seedRandom(uint32_t seed);

/// 0 to 2^31 - 1.
int getRand1();
/// From the smaller bound up to, not including, the larger; equal bounds give that bound.
int getRand2(int a, int b);
/// 0 to n - 1; 0 when n is not positive.
int getRand3(int n);

}  // namespace Ovin
