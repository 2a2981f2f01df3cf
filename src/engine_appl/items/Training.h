#pragma once

#include <array>
#include <cstdint>

/// What one training adds to STR, AGI, WIS and VIT.
using TrainingRoll = std::array<int8_t, 4>;

/// Rolls a training paid for in gold or in diamonds. No attribute's count leaves the range 0 to the cap.
TrainingRoll rollTraining(bool withDiamonds);
