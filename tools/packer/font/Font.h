#pragma once

#include <map>
#include <string>
#include <vector>

#include "packer/core/Files.h"

namespace packer {

/// The characters that the game may show, each with the first place that uses it.
using CharacterUses = std::map<char32_t, Where>;

/// Every character of a content file, which must be UTF-8.
void collectCharacters(const SourceFile& file, CharacterUses& uses);
/// The characters inside the string literals of a C++ source.
void collectLiterals(const SourceFile& file, CharacterUses& uses);

/// The font cut down to the characters, as a TrueType file, through the cache.
std::string subsetFont(const Cache& cache, const std::string& fontPath, const CharacterUses& uses);
/// The characters that the font has no glyph for, through the cache.
std::vector<char32_t> missingCharacters(const Cache& cache, const std::string& font,
                                        const CharacterUses& uses);

}  // namespace packer
