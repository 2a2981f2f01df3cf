#pragma once

#include <cstddef>
#include <vector>

/// Where an item of `key` goes in a list kept from back to front by `keyOf`: before an equal first, after an
/// equal last, and after an equal one that the halving search meets on its way.
template <class T, class KeyOf>
size_t drawPosition(const std::vector<T>& list, int key, KeyOf keyOf) {
    if (list.empty() || key <= keyOf(list.front())) return 0;
    if (key >= keyOf(list.back())) return list.size();
    size_t lo = 0;
    size_t hi = list.size() - 1;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        const int midKey = keyOf(list[mid]);
        if (midKey == key) return mid + 1;
        (midKey >= key ? hi : lo) = mid;
    }
    return lo + 1;
}
