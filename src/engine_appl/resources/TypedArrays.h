#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ovin {
class InputStream;
class OutputStream;
}  // namespace Ovin

// The one serialisation of arrays in packs and save files: a 16-bit count, then the elements, big-endian.
// T is std::string, int32_t, int16_t or int8_t.

using Strings = std::vector<std::string>;
using Ints = std::vector<int32_t>;
using Shorts = std::vector<int16_t>;
using Bytes = std::vector<int8_t>;

/// Reads `count` elements that have no count in front or, when `count` is not positive, a counted array.
/// The result is empty when the stream ends early.
template <class T>
std::vector<T> loadData(Ovin::InputStream& in, int count = 0);

/// Reads exactly `count` elements, which may be none. A negative count fails the stream.
template <class T>
std::vector<T> loadBlock(Ovin::InputStream& in, int count);

/// Writes a counted array.
template <class T>
void writeData(Ovin::OutputStream& out, std::span<const T> elements);

/// Whether `index` names an element.
template <class Container>
constexpr bool hasIndex(const Container& elements, int index) {
    return index >= 0 && static_cast<size_t>(index) < elements.size();
}
