/*
 * Turns streams into vectors and back for strings and three widths of integer. The overloaded
 * helpers choose the stream call from the element type, so one loop in each template serves all
 * four. `loadData` settles where the count comes from and leaves the reading to `loadBlock`;
 * `writeData` produces the form that `loadData` reads when it is given no count. The templates are
 * defined here and not in the header, so another element type also needs a line at the end.
 */
#include "engine_appl/resources/TypedArrays.h"

#include <limits>
#include <type_traits>

#include "engine_base/Stream.h"
#include "platform/system/Log.h"

namespace {

void read(Ovin::InputStream& in, std::string& value) {
    value = in.readUTF();
}
void read(Ovin::InputStream& in, int32_t& value) {
    value = in.readInt();
}
void read(Ovin::InputStream& in, int16_t& value) {
    value = in.readShort();
}
void read(Ovin::InputStream& in, int8_t& value) {
    value = in.readByte();
}

void write(Ovin::OutputStream& out, const std::string& value) {
    out.writeUTF(value);
}
void write(Ovin::OutputStream& out, int32_t value) {
    out.writeInt(value);
}
void write(Ovin::OutputStream& out, int16_t value) {
    out.writeShort(value);
}
void write(Ovin::OutputStream& out, int8_t value) {
    out.writeByte(value);
}

/// The fewest bytes that an element takes in a stream.
template <class T>
constexpr int kLeastBytes = std::is_same_v<T, std::string> ? 2 : static_cast<int>(sizeof(T));

}  // namespace

template <class T>
std::vector<T> loadBlock(Ovin::InputStream& in, int count) {
    // Checked before allocating, so that a damaged count cannot ask for more memory than the file could fill.
    if (count < 0 || count > in.remaining() / kLeastBytes<T>) in.fail();
    if (in.failed()) return {};
    // With 10 bytes left, an int32_t block may have 10 / 4 = 2 elements; a count of 3 has failed
    // above.
    std::vector<T> elements(count);
    for (T& element : elements) read(in, element);
    // Strings may be longer than their least size, so the stream can still end inside the loop;
    // the partly filled vector is dropped.
    if (in.failed()) return {};
    return elements;
}

template <class T>
std::vector<T> loadData(Ovin::InputStream& in, int count) {
    // A stored count of 0 or less gives an empty array without failing the stream.
    if (count <= 0) count = in.readShort();
    if (count > 0) return loadBlock<T>(in, count);
    platform::log("loadData, nc<=0, return null");
    return {};
}

template <class T>
void writeData(Ovin::OutputStream& out, std::span<const T> elements) {
    // A larger count would not fit the signed 16-bit field.
    if (elements.size() > std::numeric_limits<int16_t>::max()) out.fail();
    out.writeShort(static_cast<int>(elements.size()));
    for (const T& element : elements) write(out, element);
}

#define INSTANTIATE_TYPED_ARRAY(T)                                 \
    template std::vector<T> loadBlock<T>(Ovin::InputStream&, int); \
    template std::vector<T> loadData<T>(Ovin::InputStream&, int);  \
    template void writeData<T>(Ovin::OutputStream&, std::span<const T>)

INSTANTIATE_TYPED_ARRAY(std::string);
INSTANTIATE_TYPED_ARRAY(int32_t);
INSTANTIATE_TYPED_ARRAY(int16_t);
INSTANTIATE_TYPED_ARRAY(int8_t);
