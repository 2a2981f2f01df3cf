/*
 * Builds test input by chaining calls that append to one public byte vector, which tests may
 * afterwards cut short. The list writers put a 16-bit count before their items, and everything
 * ends up in put().
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace resources_test {

/// Big-endian bytes written out by hand, field by field, as the format tables give them.
class PackBytes {
public:
    PackBytes& s8(int value) { return put(value, 1); }
    PackBytes& s16(int value) { return put(value, 2); }
    PackBytes& s32(int64_t value) { return put(value, 4); }
    // The length before the text counts bytes, not characters, so a character outside ASCII adds
    // more than 1 to it.
    PackBytes& utf(std::string_view text) {
        s16(static_cast<int>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    PackBytes& shorts(std::initializer_list<int> values) {
        s16(static_cast<int>(values.size()));
        for (int value : values) s16(value);
        return *this;
    }
    PackBytes& ints(std::initializer_list<int64_t> values) {
        s16(static_cast<int>(values.size()));
        for (int64_t value : values) s32(value);
        return *this;
    }
    PackBytes& texts(std::initializer_list<std::string_view> values) {
        s16(static_cast<int>(values.size()));
        for (std::string_view value : values) utf(value);
        return *this;
    }
    int size() const { return static_cast<int>(bytes.size()); }
    std::string text() const { return {bytes.begin(), bytes.end()}; }

    std::vector<uint8_t> bytes;

private:
    // Writes the highest byte first and drops bits above the width: put(0x0102, 2) appends 01 02,
    // and -1 appends FF FF.
    PackBytes& put(int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
};

}  // namespace resources_test
