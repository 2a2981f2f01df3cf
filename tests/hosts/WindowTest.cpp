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
    // Both clicks were a quarter of the way into the window, once before and once after it was resized.
    for (const char* phase : {"began", "ended"}) {
        const std::regex line(std::string("touch 0 ") + phase + " at (\\d+), (\\d+) of (\\d+)x(\\d+)");
        int clicks = 0;
        for (std::sregex_iterator found(output.begin(), output.end(), line), end; found != end;
             ++found, ++clicks) {
            const std::smatch& touch = *found;
            EXPECT_NEAR(std::stof(touch[1]), std::stof(touch[3]) / 4, 1) << touch[0];
            EXPECT_NEAR(std::stof(touch[2]), std::stof(touch[4]) / 4, 1) << touch[0];
        }
        EXPECT_EQ(clicks, 2) << phase << "\n" << output;
    }
    EXPECT_NE(output.find("keyBackClicked"), std::string::npos) << output;
}

}  // namespace
