#pragma once

#include <string>
#include <vector>

#include "packer/core/Files.h"

namespace packer {

/// A sound effect: sox chains that are synthesised, mixed, treated and levelled.
struct Effect {
    static constexpr int kFirst = 21;
    static constexpr int kLast = 112;
    static constexpr double kDefaultLevel = -6;

    Where where{};
    int number = 0;
    std::string name{};
    double level = kDefaultLevel;  ///< Peak level in dB.
    std::vector<std::string> chains{};
    std::string then{};  ///< Applied to the mix.
};

/// Every effect of the files, which must hold each number from 21 to 112 once, by number.
std::vector<Effect> readEffects(const std::vector<SourceFile>& files, const Where& folder);

/// The effect as Ogg, through the cache. A chain that sox refuses is blamed on the effect's line.
std::string synthesise(const Cache& cache, const Effect& effect);

/// Splits a sox command line into its words.
std::vector<std::string> soxWords(std::string_view chain);

}  // namespace packer
