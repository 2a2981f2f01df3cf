#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packer/core/Files.h"

namespace packer {

/// A looping tune written as ABC notation, in a file named "N-name.abc".
struct Tune {
    static constexpr int kCount = 5;

    Where where{};
    int number = 0;
    std::string name{};
    std::string notation{};
};

/// The tunes 0 to 4, each once, by number.
std::vector<Tune> readTunes(const std::vector<SourceFile>& files, const Where& folder);

/// Plays the tune through the sound font and cuts it to a seamless loop, as Ogg, through the cache.
std::string renderTune(const Cache& cache, const Tune& tune, const std::string& soundFont);

/// How long a Standard MIDI File plays, in seconds: to the end of its longest track, rounded to the nearest
/// bar when it gives a time signature.
double midiSeconds(const Where& where, std::string_view midi);

}  // namespace packer
