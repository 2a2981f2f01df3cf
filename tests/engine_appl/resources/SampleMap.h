#pragma once

#include "PackBytes.h"

namespace resources_test {

/// Plain projection; the cell fields' shifts; a column 64 across and 5 down, a row 48 down and 3 across.
constexpr int kSampleHeader[] = {0, 0, 8, 16, 24, 31, 64, 5, 48, 3, 64, 48};

/// A map of `width` x 1 cells with three scripts after script 0; tile attribute k is k + 1.
inline PackBytes sampleMap(int width, int tileCount = 1, std::initializer_list<int> images = {400, 401},
                           std::initializer_list<int> frames = {7}) {
    PackBytes bytes;
    bytes.utf("竹林").shorts(images).shorts(frames).texts({"你好"}).ints({0x10F00000});
    for (int value : kSampleHeader) bytes.s8(value);
    for (int64_t mask : {0xFF, 0xFF, 0xFF, 0x7F, 0x1}) bytes.s32(mask);
    bytes.s16(tileCount);
    for (int i = 1; i <= 2 * tileCount; ++i) bytes.s16(i);
    bytes.shorts({}).shorts({2, 3});
    bytes.s16(3);
    for (int script = 1; script <= 3; ++script) bytes.texts({}).ints({script});
    bytes.s8(width).s8(1);
    for (int cell = 0; cell < width; ++cell) bytes.s32(cell);
    return bytes;
}

}  // namespace resources_test
