/*
 * Gives a test its own directory, named after its suite and name, and points the platform layer's
 * asset and writable folders at it, so that files put there with write() are the ones the tested
 * code finds.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace resources_test {

/// A fresh asset folder for one test.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-resources-" + std::string(test->test_suite_name()) + "-" + test->name());
        // Clears what an interrupted earlier run may have left under the same name, since its
        // TearDown() would not have run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::setAssetFolder(folder.string());
        platform::setWritableFolder(folder.string());
        platform::clearFaults();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
};

}  // namespace resources_test
