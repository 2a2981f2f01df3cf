#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace engine_base_test {

/// A fresh folder that serves as both the asset and the writable folder of one test. Its name holds the
/// process, so that two runs of the tests at once keep apart.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            std::filesystem::temp_directory_path() / ("paperblade-" + std::string(test->test_suite_name()) +
                                                      "-" + test->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setAssetFolder(folder.string());
        platform::setWritableFolder(folder.string());
        platform::clearFaults();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

public:
    std::filesystem::path pathOf(const std::string& name) const { return folder / name; }

    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(pathOf(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<uint8_t> readFile(const std::string& name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
};

}  // namespace engine_base_test
