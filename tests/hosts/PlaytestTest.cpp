/*
 * Runs the playtest program as a child process and judges it from outside, by its exit status, its
 * error output and the JSON it prints. Each test builds a script of commands and hands it to the
 * fixture's `play`, which goes through files in a temporary folder and returns what came back. The
 * program prints one line of JSON for each command it answers, so the tests find an answer by the
 * command's position in the script. That makes the count of answers the first thing to check,
 * since a missing one would shift or overrun every index after it.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TextFile.h"
#include "common/Launch.h"
#include "platform/render/Bitmap.h"
#include "platform/system/Files.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Exit statuses: 1 when the program ran but a command was refused or a check did not hold, 2 when
// it could not start, be it for its options or its assets.
constexpr int kFailed = 1;
constexpr int kCannotStart = 2;

struct Played {
    // Stays -1 when the command did not exit normally, so it cannot be mistaken for an exit
    // status.
    int status = -1;
    std::vector<json> answers;
    std::string errors;
};

/// A folder of its own for each test, removed at its end.
class Playtest : public testing::Test {
protected:
    void SetUp() override {
        // The process ID keeps test processes that run side by side apart. Tests within one
        // process follow each other and reuse the name, which is why `TearDown` has to clear it.
        folder = fs::temp_directory_path() / ("playtest-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    /// Runs the program on the script, given on standard input.
    Played play(const std::string& options, const std::string& script) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the shell opens it for reading.
        std::ofstream(folder / "script.txt") << script;
        // The options stand outside the quotes so that the shell splits them into words; a caller
        // that passes a path among them quotes it itself.
        const std::string command =
            "'" + host::programFolder() + "/playtest' " + options + " <'" + (folder / "script.txt").string() +
            "' >'" + (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
        const int result = std::system(command.c_str());
        Played run;
        // `std::system` gives a wait status, not an exit code, and `WEXITSTATUS` means something
        // only once `WIFEXITED` holds.
        run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        std::ifstream out(folder / "out.txt");
        for (std::string line; std::getline(out, line);) {
            // With exceptions off, a line that is not JSON becomes a discarded value and still
            // takes its place, so stray output shows up in the count of answers.
            run.answers.push_back(json::parse(line, nullptr, false));
        }
        run.errors = readText(folder / "err.txt");
        return run;
    }

    fs::path folder;
};

struct OptionCase {
    const char* name;
    const char* options;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const OptionCase& tested, std::ostream* out) {
    *out << tested.name;
}

class PlaytestOptions : public Playtest, public testing::WithParamInterface<OptionCase> {};

TEST_P(PlaytestOptions, AreRefusedBeforeTheGameStarts) {
    // The script would get an answer from a program that had started, so an empty list of answers
    // shows that no command ran.
    const Played run = play(GetParam().options, "state\n");
    EXPECT_EQ(run.status, kCannotStart) << run.errors;
    EXPECT_TRUE(run.answers.empty());
    EXPECT_FALSE(run.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PlaytestOptions,
                         testing::Values(OptionCase{"SizeWithoutHeight", "--size 800"},
                                         OptionCase{"SizeOfZero", "--size 0x480"},
                                         OptionCase{"SizeWithJunk", "--size 800x480px"},
                                         OptionCase{"HeroOutOfRange", "--hero 2"},
                                         OptionCase{"SeedNotANumber", "--seed seven"},
                                         OptionCase{"MissingAssetFolder", "--assets /nonexistent/assets"},
                                         OptionCase{"MissingScript", "/nonexistent/script.txt"},
                                         OptionCase{"UnknownOption", "--fullscreen"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Playtest, UnusableAssetsEndTheStartWithOneMessage) {
    fs::create_directories(folder / "empty");
    // The boot reads the packs within its first seconds; the script ends with the command that found out.
    const Played run = play("--assets '" + (folder / "empty").string() + "'", "frames 600\nstate\n");
    EXPECT_EQ(run.status, kCannotStart);
    ASSERT_EQ(run.answers.size(), 1u) << run.errors;
    // The answer belongs to `frames 600`; `state` gets none, because the run ends at the command
    // that failed.
    EXPECT_EQ(run.answers[0]["ok"], false);
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    // The one line on standard error must contain the same text as the answer's error.
    EXPECT_NE(run.errors.find(run.answers[0]["error"].get<std::string>()), std::string::npos) << run.errors;
}

TEST_F(Playtest, BadCommandsAreAnsweredAndTheRunFails) {
    const std::vector<std::string> bad{
        "frames -1",
        "frames many",
        "frames 1 2",
        "down 0 10",
        "down -1 10 10",
        "move 3 10 10",
        "up 4",
        "tap 10",
        "raster sideways",
        "state now",
        "shot /nonexistent/folder/x.png",
        "no-such-command 1",
    };
    std::string script = "# a comment, and a blank line, get no answer\n\n";
    for (const std::string& line : bad) script += line + "\n";
    // Three more answers follow the 12 bad ones: index 12 accepts finger 0, 13 refuses it a second
    // time, 14 is the state. Index 12 also shows that the refused `down 0 10` left the finger up.
    script += "down 0 10 10   # finger 0 is down from here on\ndown 0 20 20\nstate\n";

    const Played run = play("", script);
    EXPECT_EQ(run.status, kFailed) << run.errors;
    ASSERT_EQ(run.answers.size(), bad.size() + 3);
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(run.answers[i]["ok"], false) << bad[i];
        // The type is tested first because `get<std::string>` throws on a value that is not a
        // string.
        EXPECT_TRUE(run.answers[i]["error"].is_string() &&
                    !run.answers[i]["error"].get<std::string>().empty())
            << bad[i];
    }
    EXPECT_EQ(run.answers[bad.size()]["ok"], true);
    EXPECT_EQ(run.answers[bad.size() + 1]["ok"], false) << "a finger that is down cannot go down again";
    EXPECT_EQ(run.answers[bad.size() + 2]["ok"], true);
}

// Each set-up command sets what it names and nothing else, and takes only the numbers it is given whole.
TEST_F(Playtest, SetUpCommandsSetWhatTheyNameFromWholeNumbers) {
    struct Line {
        const char* command;
        bool accepted;
    };
    // A refused value comes after an accepted one for gold, diamonds and level, so the final state
    // shows whether the refusal left the earlier value alone: gold must still be 500 after `gold
    // 12x`.
    const Line lines[] = {
        {"gold 500", true},  {"gold 12x", false},    {"diamonds 7", true}, {"diamonds -1", false},
        {"level 5", true},   {"level 100", false},   {"hp 0", false},      {"exp 1 2", false},
        {"quit now", false}, {"travel 4 36", false}, {"wear", false},      {"no-such-thing", false},
    };
    std::string script = "frames 300\ntap 703 248\nframes 600\n";
    for (const Line& line : lines) script += std::string(line.command) + "\n";
    script += "state\n";
    const Played run = play("", script);
    // The opening's two `frames` and one `tap` take answers 0 to 2, so the first line's answer is
    // at 3 and, after 12 lines, the state's is at 15.
    constexpr size_t kOpening = 3;
    ASSERT_EQ(run.answers.size(), kOpening + std::size(lines) + 1) << run.errors;
    for (size_t i = 0; i < std::size(lines); ++i) {
        const json& answer = run.answers[kOpening + i];
        EXPECT_EQ(answer["ok"], lines[i].accepted) << lines[i].command << ": " << answer.dump();
        EXPECT_EQ(answer.contains("error"), !lines[i].accepted) << lines[i].command;
    }
    const json& state = run.answers.back();
    EXPECT_EQ(state["gold"], 500);
    EXPECT_EQ(state["diamonds"], 7);
    EXPECT_EQ(state["hero"]["level"], 5);
    EXPECT_EQ(state["map"], 4);
}

TEST_F(Playtest, ExpectChecksAFieldOfTheStateAndFailsTheRunWhenItDoesNotHold) {
    struct Case {
        const char* check;
        bool holds;
    };
    // The checks run no frames, so all of them see frame 30. A negative index counts from the end:
    // of the two entries of `design`, -1 is the last and -3 lies before the first.
    const Case cases[] = {
        {"expect frame == 30", true},     {"expect frame >= 30", true},     {"expect frame < 30", false},
        {"expect frame != 30", false},    {"expect design.0 > 100", true},  {"expect hero == null", true},
        {"expect exited == false", true}, {"expect exited == true", false}, {"expect hero.x > 0", false},
        {"expect exited > 1", false},     {"expect frame ~ 30", false},     {"expect design.9 == 1", false},
        {"expect design.-1 > 100", true}, {"expect design.-3 > 0", false},
    };
    std::string script = "frames 30\n";
    for (const Case& c : cases) script += std::string(c.check) + "\n";
    const Played run = play("", script);
    EXPECT_EQ(run.status, kFailed);
    ASSERT_EQ(run.answers.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(run.answers[i + 1]["ok"], cases[i].holds) << cases[i].check;
    }

    // The counterpart to the run above: with no failing check in the script, the status must be 0.
    EXPECT_EQ(play("", "frames 30\nexpect frame == 30\n").status, 0) << "a check that holds fails nothing";
}

TEST_F(Playtest, AwaitRunsFramesUntilItsCheckHoldsOrItsFramesRunOut) {
    struct Case {
        const char* line;
        bool holds;
        int frames;  ///< The frame that the run has reached after the line.
    };
    // The frame carries over from line to line: 0 + 10 = 10, then 10 + 20 = 30, then 30 + 3 = 33.
    // The last check would hold at 33, so it is the count of -1 that gets it refused.
    const Case cases[] = {
        {"await frame >= 10 20", true, 10},   // ten frames run, one at a time
        {"await frame == 10 5", true, 10},    // holds at once: no frame runs
        {"await frame > 100 20", false, 30},  // all twenty run, and it still does not hold
        {"await hero.hp < 5 3", false, 33},   // a field that the state does not have never holds
        {"await frame ~ 1 5", false, 33},     // nor does a relation that does not exist, which runs nothing
        {"await frame > 1 -1", false, 33},
    };
    std::string script;
    // Each `await` is followed by a `state`, so case i has its own answer at 2i and the frame it
    // reached at 2i + 1.
    for (const Case& c : cases) script += std::string(c.line) + "\nstate\n";
    const Played run = play("", script);
    EXPECT_EQ(run.status, kFailed);
    ASSERT_EQ(run.answers.size(), 2 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(run.answers[2 * i]["ok"], cases[i].holds) << cases[i].line;
        EXPECT_EQ(run.answers[2 * i + 1]["frame"], cases[i].frames) << cases[i].line;
    }
    EXPECT_EQ(run.answers[0]["frames"], 10);
}

TEST_F(Playtest, TheSameScriptGivesTheSameAnswers) {
    const std::string script =
        "frames 400\nstate\ntap 703 248\nstate\ndown 1 100 300\nmove 1 140 300\nframes 10\nup 1\n"
        "back\nbackground\nframes 5\nforeground\nframes 5\nstate\n";
    const Played first = play("--seed 7", script);
    const Played second = play("--seed 7", script);
    // `raster on` adds an answer of its own at the front, hence 15 answers instead of 14 and the
    // comparison from the second one on.
    const Played rasterised = play("--seed 7", "raster on\n" + script);
    ASSERT_EQ(first.answers.size(), 14u) << first.errors;
    EXPECT_EQ(first.answers, second.answers);
    ASSERT_EQ(rasterised.answers.size(), 15u);
    EXPECT_EQ(std::vector<json>(rasterised.answers.begin() + 1, rasterised.answers.end()), first.answers)
        << "drawing on the GPU changes nothing the game can tell";

    const json& last = first.answers.back();
    // The `frames` commands make up 420 of the 432, those given in the background included; the
    // other two lots of six are run by other commands of the script.
    EXPECT_EQ(last["frame"], 400 + 2 * 6 + 10 + 5 + 5);
    for (const char* field : {"design", "display", "status", "screen", "map", "dialog", "gold", "diamonds",
                              "hero", "npcs", "nodes", "drawCalls", "exited", "faults"}) {
        EXPECT_TRUE(last.contains(field)) << field;
    }
}

TEST_F(Playtest, TheBackKeyOnTheTitleAsksTheHostToQuit) {
    const Played run = play("", "frames 600\nstate\nback\nstate\n");
    ASSERT_EQ(run.answers.size(), 4u) << run.errors;
    EXPECT_EQ(run.answers[1]["exited"], false);
    EXPECT_EQ(run.answers[3]["exited"], true) << run.answers[3].dump();
}

// The size is given twice, as the option's text and as the numbers expected of the picture:
// "800x480" must give 800 by 480.
struct ShotCase {
    const char* name;
    const char* size;
    int width;
    int height;
};

void PrintTo(const ShotCase& tested, std::ostream* out) {
    *out << tested.name;
}

class PlaytestShot : public Playtest, public testing::WithParamInterface<ShotCase> {};

TEST_P(PlaytestShot, WritesAPictureOfTheSizeAsked) {
    const fs::path picture = folder / "shot.png";
    const Played run =
        play(std::string("--size ") + GetParam().size, "frames 30\nshot " + picture.string() + "\n");
    ASSERT_EQ(run.answers.size(), 2u) << run.errors;
    EXPECT_EQ(run.answers[1]["ok"], true) << run.answers[1].dump();
    const std::optional<std::vector<uint8_t>> file = platform::readFile(picture.string());
    // The assertions stop the test before an empty optional is dereferenced, whether the file
    // could not be read or not be decoded.
    ASSERT_TRUE(file);
    const std::optional<platform::Bitmap> bitmap = platform::Bitmap::decode(*file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, GetParam().width);
    EXPECT_EQ(bitmap->height, GetParam().height);
    // A blank picture would pass the checks of size, so some pixel must differ from the top left
    // one in at least one channel. Both loops end at the first that does.
    bool drawn = false;
    for (int y = 0; y < bitmap->height && !drawn; ++y) {
        for (int x = 0; x < bitmap->width && !drawn; ++x) {
            drawn = !std::equal(bitmap->at(x, y), bitmap->at(x, y) + platform::Bitmap::kChannels,
                                bitmap->at(0, 0));
        }
    }
    EXPECT_TRUE(drawn) << "the picture is of one colour";
}

INSTANTIATE_TEST_SUITE_P(Hosts, PlaytestShot,
                         testing::Values(ShotCase{"Phone", "800x480", 800, 480},
                                         ShotCase{"Wide", "1184x720", 1184, 720},
                                         ShotCase{"Small", "320x240", 320, 240}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
