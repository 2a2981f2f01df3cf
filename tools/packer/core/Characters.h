#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace packer {

/// The characters of a UTF-8 text, each as its bytes.
inline std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> result;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        result.emplace_back(text.substr(at, length));
        at += length;
    }
    return result;
}

}  // namespace packer
