#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/Launch.h"

namespace {

namespace fs = std::filesystem;

struct WindowRun {
    int result = 0;
    std::string log;
};

/// Runs one of the window scripts beside this file on a virtual X server, with the desktop host.
WindowRun runWindowScript(const std::string& name) {
    const fs::path script = fs::path(__FILE__).parent_path() / name;
    const fs::path log = fs::temp_directory_path() / ("window-test-" + std::to_string(getpid()) + ".log");
    const std::string command = "xvfb-run -a -s '-screen 0 800x600x24' '" + script.string() + "' '" +
                                host::programFolder() + "/paperblade' '" + log.string() + "'";
    WindowRun run;
    run.result = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    fs::remove(log);
    run.log = text.str();
    return run;
}

TEST(DesktopWindow, TakesAClickAndTheBackKeyAndClosesCleanly) {
    const auto [result, output] = runWindowScript("window.sh");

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

TEST(DesktopWindow, TheArrowKeysHoldTheJoystickInPlay) {
    const auto [result, output] = runWindowScript("window-play.sh");

    ASSERT_TRUE(WIFEXITED(result));
    ASSERT_EQ(WEXITSTATUS(result), 0) << output;
    // Each arrow key puts a finger on the joystick's centre, at (130, 405) of the 925x520 play layout, and
    // pushes it toward its side.
    const std::regex push("touch (\\d+) began at 130, 405 of 92\\dx520\\s+touch \\1 moved at (\\d+), (\\d+)");
    std::vector<std::pair<int, int>> pushes;
    for (std::sregex_iterator found(output.begin(), output.end(), push), end; found != end; ++found) {
        pushes.emplace_back(std::stoi((*found)[2]), std::stoi((*found)[3]));
    }
    ASSERT_EQ(pushes.size(), 2u) << output;
    EXPECT_EQ(pushes[0].first, 130) << "up";
    EXPECT_LT(pushes[0].second, 405) << "up";
    EXPECT_GT(pushes[1].first, 130) << "right";
    EXPECT_EQ(pushes[1].second, 405) << "right";
    EXPECT_NE(output.find("keyBackClicked"), std::string::npos) << output;
}

}  // namespace
