#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>

namespace packer {

/// A place in the sources. Line 0 stands for the file as a whole.
struct Where {
    std::string file;
    int line = 0;

    std::string text() const { return line > 0 ? fmt::format("{}:{}", file, line) : file; }
};

/// Bad content. The message reads "file:line: reason".
class ContentError : public std::runtime_error {
public:
    ContentError(const Where& where, const std::string& reason)
        : runtime_error(where.text() + ": " + reason) {}
};

template <typename... Args>
[[noreturn]] void refuse(const Where& where, fmt::format_string<Args...> reason, Args&&... args) {
    throw ContentError(where, fmt::format(reason, std::forward<Args>(args)...));
}

/// Returns `value`, or refuses it when it lies outside `low`..`high`.
inline int inRange(const Where& where, std::string_view what, long long value, int low, int high) {
    if (value < low || value > high) refuse(where, "{} is {}, outside {}..{}", what, value, low, high);
    return static_cast<int>(value);
}

}  // namespace packer
