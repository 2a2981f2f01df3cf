/*
 * Appends numbers, strings and arrays to one growing string, high byte first. The wider calls are
 * built on the narrow ones, down to put, and text and arrays carry a 16-bit count in front.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "packer/core/Error.h"

namespace packer {

/// Builds a big-endian file. A value that does not fit its field is refused in the name of `source`.
class ByteWriter {
public:
    explicit ByteWriter(Where source) : source_(std::move(source)) {}

    // Takes signed and unsigned bytes alike, so -1 and 255 both come out as 0xFF.
    void byte(int value) { put(inRange(source_, "an 8-bit value", value, INT8_MIN, UINT8_MAX), 1); }
    void s16(long long value) { put(inRange(source_, "a 16-bit value", value, INT16_MIN, INT16_MAX), 2); }
    void s32(int32_t value) { put(value, 4); }
    void f32(float value) { s32(std::bit_cast<int32_t>(value)); }
    // Uses the signed 16-bit range, so more than 32767 elements are refused before any are
    // written.
    void count(size_t elements) { s16(static_cast<long long>(elements)); }
    void text(std::string_view value) {
        count(value.size());
        bytes_ += value;
    }

    // Arrays, each with its count in front.
    void shorts(std::span<const int> values) {
        count(values.size());
        for (int value : values) s16(value);
    }
    void ints(std::span<const int32_t> values) {
        count(values.size());
        for (int32_t value : values) s32(value);
    }
    void texts(std::span<const std::string> values) {
        count(values.size());
        for (const std::string& value : values) text(value);
    }

    int32_t offset() const { return static_cast<int32_t>(bytes_.size()); }
    const std::string& bytes() const { return bytes_; }

private:
    void put(int32_t value, int width) {
        // With width 2, 0x1234 is shifted by 8, then 0, giving 0x12, 0x34.
        for (int i = width - 1; i >= 0; --i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
    }

    Where source_;
    std::string bytes_;
};

}  // namespace packer
