#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// The whole of a text file, such as what a host wrote to its standard error; empty when there is none.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
