#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "common/Launch.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopWindow, TakesAClickAndTheBackKeyAndClosesCleanly) {
    const fs::path script = fs::path(__FILE__).parent_path() / "window.sh";
    const fs::path log = fs::temp_directory_path() / ("window-test-" + std::to_string(getpid()) + ".log");
    const std::string command = "xvfb-run -a -s '-screen 0 800x600x24' '" + script.string() + "' '" +
                                host::programFolder() + "/paperblade' '" + log.string() + "'";
    const int result = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    fs::remove(log);
    const std::string output = text.str();

    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 0) << output;
    // The click was a quarter of the way into the window, so it is a quarter of the way into the design.
    for (const char* phase : {"began", "ended"}) {
        std::smatch found;
        const std::regex line(std::string("touch 0 ") + phase + " at (\\d+), (\\d+) of (\\d+)x(\\d+)");
        ASSERT_TRUE(std::regex_search(output, found, line)) << phase << "\n" << output;
        EXPECT_NEAR(std::stof(found[1]), std::stof(found[3]) / 4, 1) << found[0];
        EXPECT_NEAR(std::stof(found[2]), std::stof(found[4]) / 4, 1) << found[0];
    }
    EXPECT_NE(output.find("keyBackClicked"), std::string::npos) << output;
}

}  // namespace
