// What the real game costs on this machine, with its real content, at 1280x720: the CPU of a frame before
// OpenGL in the busiest fight and on the fullest screens, a town frame drawn by the software rasteriser,
// every map change, and the memory of a long stretch of play. The game runs in this process, driven through
// the playtest host's commands, so that frames, touches and set-ups are exactly those of the playtest
// program; each scene is its own run of the program (`bench_game SCENE`), so that one scene's memory never
// weighs on another. Every figure is printed with its limit, and the exit status is 1 when one is missed.
#include <GLES2/gl2.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/GlWindow.h"
#include "common/Launch.h"
#include "common/TemporaryFolder.h"
#include "engine_base/Random.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"
#include "playtest/Playtest.h"

namespace {

constexpr platform::Size kSurface{1280, 720};
/// Frames measured in each scene by default: enough for the 99th percentile to stand on a dozen frames or
/// more.
constexpr int kMeasuredFrames = 1500;
/// Frames run first, so that pictures, glyphs and pools are all made before anything is measured.
constexpr int kWarmFrames = 120;
constexpr int kFoes = 30;
constexpr int kSpells = 40;
constexpr int kMapChanges = 200;
constexpr int kTitleReturns = 20;
/// Frames after a map change that are counted to it: the first one decodes and uploads its pictures.
constexpr int kFramesAfterChange = 1;
/// The walkable band of every map holds this cell's row.
constexpr const char* kEntryCell = " 10 12";
/// The object map holds tables only; it is never entered.
constexpr int kObjectMap = 119;
constexpr double kKibibytesInMegabyte = 1024;

/// A new game, from the title to the town square.
const std::vector<std::string> kNewGame = {"frames 300", "tap 703 248", "frames 600"};
/// The first stage, in the middle of its first map, where the crowd has room about the hero.
const std::vector<std::string> kIntoStage = {"travel 6 28 12", "frames 30"};
/// Up through the town's north gate and back, which saves the game into the first record.
const std::vector<std::string> kThroughTheGate = {
    "travel 4 48 12", "frames 10", "down 1 130 355", "frames 50", "up 1", "frames 150",
    "down 1 80 405",  "frames 32", "move 1 130 355", "frames 40", "up 1", "frames 150"};
/// The quit question of the game's menu, answered yes; then the first record, loaded from the title.
const std::vector<std::string> kToTitleAndBack = {"quit",        "frames 5",  "tap 332 246", "frames 30",
                                                  "tap 703 248", "frames 60", "tap 217 233", "frames 120"};
/// The HUD's menu button, then a tab of the status menu: the bag or the forge.
const std::vector<std::string> kOpenBag = {"tap 879 42", "frames 10", "tap 148 36", "frames 10"};
/// The bag's goods slot lists potions, gems and materials, a full page of them.
const std::vector<std::string> kBagGoods = {"tap 262 330", "frames 10"};
const std::vector<std::string> kCloseMenu = {"tap 810 36", "frames 30"};
const std::vector<std::string> kOpenForge = {"tap 879 42", "frames 30", "tap 346 36", "frames 30"};
/// A walk to the right through the town, so that the view scrolls while it is drawn.
const std::vector<std::string> kWalkRight = {"down 1 130 405", "move 1 180 405"};

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// A field of /proc/self/status in megabytes, such as VmRSS (resident now) or VmHWM (the peak).
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) / kKibibytesInMegabyte;
    }
    return 0;
}

double textureMegabytes() {
    return static_cast<double>(platform::Texture::uploadedBytes()) /
           (kKibibytesInMegabyte * kKibibytesInMegabyte);
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

/// What the command line sets: where the content is, and the frames of each series.
struct Options {
    std::string assets;
    int frames = kMeasuredFrames;
};

/// One measured figure, with the most it may be; a limit of 0 marks a figure shown for its information.
struct Figure {
    std::string name;
    double value = 0;
    double limit = 0;
    std::string unit;
};

bool report(const std::vector<Figure>& figures) {
    bool met = true;
    for (const Figure& figure : figures) {
        const bool kept = figure.limit <= 0 || figure.value <= figure.limit;
        met = met && kept;
        std::printf("%-60s %9.3f %-3s", figure.name.c_str(), figure.value, figure.unit.c_str());
        if (figure.limit > 0) std::printf("  at most %-8g %s", figure.limit, kept ? "met" : "MISSED");
        std::printf("\n");
    }
    std::fflush(stdout);
    return met;
}

/// The game in this process, on an off-screen surface, as the playtest program runs it.
class Game {
public:
    explicit Game(const std::string& assets) {
        Ovin::seedRandom(0);
        srand48(0);
        std::string error;
        window_ = host::GlWindow::open("bench", kSurface, host::GlWindow::Kind::OffScreen, error);
        if (!window_) fail(error);
        playtest_ = std::make_unique<host::Playtest>();
        host::HostOptions options;
        options.assets = assets;
        options.saves = saves_.path();
        options.size = kSurface;
        options.hero = 0;
        if (const std::string failure = host::launchGame(options, kSurface); !failure.empty()) fail(failure);
    }
    ~Game() {
        host::shutDownGame();
        playtest_.reset();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// A playtest command, which must succeed.
    host::Playtest::Answer say(const std::string& command) {
        std::optional<host::Playtest::Answer> answer = playtest_->answer(command);
        if (!answer || answer->value("ok", false) != true) {
            fail(command + ": " + (answer ? answer->dump() : std::string("no answer")));
        }
        return *answer;
    }
    /// A playtest command that may be refused; true when it was not.
    bool trySay(const std::string& command) {
        const std::optional<host::Playtest::Answer> answer = playtest_->answer(command);
        return answer && answer->value("ok", false) == true;
    }
    void play(const std::vector<std::string>& commands) {
        for (const std::string& command : commands) say(command);
    }

    /// Whether frames are drawn by OpenGL; each drawn frame is waited for, so that its cost is all counted.
    void setRaster(bool on) {
        say(on ? "raster on" : "raster off");
        raster_ = on;
    }
    struct Cost {
        double cpuMs = 0;
        double wallMs = 0;
    };
    Cost frame() {
        return timed([this] { say("frames 1"); });
    }
    Cost timed(const std::function<void()>& work) const {
        const double cpu = threadCpuMs(), wall = wallMs();
        work();
        if (raster_) glFinish();
        return {threadCpuMs() - cpu, wallMs() - wall};
    }
    int batches() const { return platform::director().drawCalls(); }

    [[noreturn]] static void fail(const std::string& why) {
        std::cerr << "bench_game: " << why << "\n";
        std::exit(2);
    }

private:
    host::TemporaryFolder saves_{"bench-saves"};
    std::unique_ptr<host::GlWindow> window_;
    std::unique_ptr<host::Playtest> playtest_;
    bool raster_ = false;
};

/// Frames of one scene, with what is done before each (untimed), measured one by one.
struct FrameSeries {
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    int mostBatches = 0;
};

FrameSeries measureFrames(Game& game, int frames, const std::function<void()>& beforeEach = {}) {
    FrameSeries series;
    for (int i = 0; i < kWarmFrames + frames; ++i) {
        if (beforeEach) beforeEach();
        const Game::Cost cost = game.frame();
        if (i < kWarmFrames) continue;
        series.cpuMs.push_back(cost.cpuMs);
        series.wallMs.push_back(cost.wallMs);
        series.mostBatches = std::max(series.mostBatches, game.batches());
    }
    return series;
}

/// One frame drawn, so that the textures on show are uploaded and the renderer knows their coverage, as it
/// does in play; the frames after it are stepped and recorded only.
void drawOnce(Game& game) {
    game.setRaster(true);
    game.say("frames 1");
    game.setRaster(false);
}

/// CPU before OpenGL: frames are stepped and recorded, never rasterised.
std::vector<Figure> cpuFigures(const std::string& scene, const FrameSeries& series) {
    return {{scene + ": CPU a frame before OpenGL, median", percentile(series.cpuMs, 0.5), 0, "ms"},
            {scene + ": CPU a frame before OpenGL, 99th percentile", percentile(series.cpuMs, 0.99), 1, "ms"},
            {scene + ": batches, most in a frame", static_cast<double>(series.mostBatches), 40, ""}};
}

bool fight(const Options& options) {
    Game game(options.assets);
    game.play(kNewGame);
    game.play(kIntoStage);
    const std::string crowd = "crowd " + std::to_string(kFoes) + " " + std::to_string(kSpells);
    game.say(crowd);
    drawOnce(game);
    const FrameSeries series = measureFrames(game, options.frames, [&] { game.say(crowd); });
    return report(cpuFigures("fight, 30 foes and 40 arrows", series));
}

/// A bag filled to its last cell: equipment of every row that fits, then goods and materials.
void fillBag(Game& game) {
    constexpr int kRows = 30;
    constexpr int kCategories = 3;
    for (int category = 0; category < kCategories; ++category) {
        for (int row = 0; row < kRows; ++row) {
            while (game.trySay("item " + std::to_string(category) + " " + std::to_string(row))) {
                if (category != 0) break;
            }
        }
    }
}

bool screens(const Options& options) {
    Game game(options.assets);
    game.play(kNewGame);
    fillBag(game);
    game.play(kOpenBag);
    game.play(kBagGoods);
    drawOnce(game);
    std::vector<Figure> figures = cpuFigures("bag, full", measureFrames(game, options.frames));
    game.play(kCloseMenu);
    game.play(kOpenForge);
    drawOnce(game);
    const std::vector<Figure> forge = cpuFigures("forge", measureFrames(game, options.frames));
    figures.insert(figures.end(), forge.begin(), forge.end());
    return report(figures);
}

bool town(const Options& options) {
    Game game(options.assets);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("OpenGL: %s, LP_NUM_THREADS=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                threads ? threads : "(unset)");
    game.play(kNewGame);
    game.setRaster(true);
    const FrameSeries standing = measureFrames(game, options.frames);
    game.play(kWalkRight);
    const FrameSeries walking = measureFrames(game, options.frames);
    game.say("up 1");
    const auto figures = [](const std::string& scene, const FrameSeries& series) {
        return std::vector<Figure>{
            {scene + ": CPU of a drawn frame, median", percentile(series.cpuMs, 0.5), 0, "ms"},
            {scene + ": CPU of a drawn frame, 99th percentile", percentile(series.cpuMs, 0.99), 15, "ms"},
            {scene + ": a drawn frame in all, median", percentile(series.wallMs, 0.5), 0, "ms"},
            {scene + ": batches, most in a frame", static_cast<double>(series.mostBatches), 40, ""}};
    };
    std::vector<Figure> all = figures("town, standing", standing);
    const std::vector<Figure> walked = figures("town, walking", walking);
    all.insert(all.end(), walked.begin(), walked.end());
    return report(all);
}

/// The maps that the content holds, by their packed files, that a hero can enter.
std::vector<int> enterableMaps(Game& game, const std::string& assets) {
    std::vector<int> maps;
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("resmap") || !name.ends_with(".bin")) continue;
        const int map = std::stoi(name.substr(6));
        if (map != kObjectMap) maps.push_back(map);
    }
    std::ranges::sort(maps);
    // Each map entered is shown for a frame, as in play: the world lets the figures of the map left go at
    // the end of a frame, and travels without one between would hold every map's figures at once.
    std::erase_if(maps, [&](int map) {
        if (!game.trySay("travel " + std::to_string(map) + kEntryCell)) return true;
        game.say("frames 1");
        return false;
    });
    game.say("travel 4" + std::string(kEntryCell));
    return maps;
}

/// A change of map, drawn: the travel and the frames that finish it, the way a gate takes the hero.
Game::Cost changeMap(Game& game, int map) {
    Game::Cost total = game.timed([&] { game.say("travel " + std::to_string(map) + kEntryCell); });
    for (int i = 0; i < kFramesAfterChange; ++i) {
        const Game::Cost frame = game.frame();
        total.cpuMs += frame.cpuMs;
        total.wallMs += frame.wallMs;
    }
    return total;
}

bool mapChanges(const Options& options) {
    Game game(options.assets);
    game.play(kNewGame);
    game.setRaster(true);
    const std::vector<int> maps = enterableMaps(game, options.assets);
    // Each map is entered from the town, from the map before it and from itself; the slowest counts.
    Game::Cost slowest;
    int slowestMap = -1;
    for (auto at = maps.begin(); at != maps.end(); ++at) {
        changeMap(game, 4);
        Game::Cost worst;
        for (int from : {4, at == maps.begin() ? maps.back() : *(at - 1), *at}) {
            if (from != 4) changeMap(game, from);
            const Game::Cost change = changeMap(game, *at);
            worst = {std::max(worst.cpuMs, change.cpuMs), std::max(worst.wallMs, change.wallMs)};
        }
        std::printf("  map %3d: %7.2f ms of CPU, %7.2f ms in all\n", *at, worst.cpuMs, worst.wallMs);
        if (worst.cpuMs > slowest.cpuMs) slowest = worst, slowestMap = *at;
    }
    const std::string name = "maps: " + std::to_string(maps.size()) + " maps, the slowest change (map " +
                             std::to_string(slowestMap) + ")";
    return report({{name + ", CPU", slowest.cpuMs, 100, "ms"}, {name + ", in all", slowest.wallMs, 0, "ms"}});
}

bool memory(const Options& options) {
    Game game(options.assets);
    game.play(kNewGame);
    game.setRaster(true);
    game.play(kThroughTheGate);
    const std::vector<int> maps = enterableMaps(game, options.assets);
    double afterFirstRound = 0;
    for (int change = 0; change < kMapChanges; ++change) {
        changeMap(game, maps[static_cast<size_t>(change) % maps.size()]);
        game.say("frames 30");
        if (change + 1 == static_cast<int>(maps.size())) afterFirstRound = statusMegabytes("VmRSS");
    }
    const double afterChanges = statusMegabytes("VmRSS");
    const double texturesAfterChanges = textureMegabytes();
    changeMap(game, 4);
    double afterFirstReturn = 0;
    for (int round = 0; round < kTitleReturns; ++round) {
        game.play(kToTitleAndBack);
        game.say("expect status == 4");
        changeMap(game, maps[static_cast<size_t>(round) % maps.size()]);
        changeMap(game, 4);
        if (round == 0) afterFirstReturn = statusMegabytes("VmRSS");
    }
    const double afterReturns = statusMegabytes("VmRSS");
    const double texturesAfterReturns = textureMegabytes();
    const auto growth = [](double from, double to) { return from > 0 ? (to - from) / from * 100 : 0; };
    return report({
        {"memory: resident after one round of every map", afterFirstRound, 0, "MB"},
        {"memory: resident after 200 map changes", afterChanges, 0, "MB"},
        {"memory: of which textures in OpenGL", texturesAfterChanges, 0, "MB"},
        {"memory: growth over the map changes after the first round", growth(afterFirstRound, afterChanges),
         5, "%"},
        {"memory: resident after 20 returns to the title", afterReturns, 0, "MB"},
        {"memory: of which textures in OpenGL", texturesAfterReturns, 0, "MB"},
        {"memory: growth over the returns after the first", growth(afterFirstReturn, afterReturns), 5, "%"},
        {"memory: peak resident, with the driver", statusMegabytes("VmHWM"), 140, "MB"},
    });
}

struct Scene {
    const char* name;
    bool (*run)(const Options& options);
};
constexpr Scene kScenes[] = {
    {"fight", fight}, {"screens", screens}, {"town", town}, {"maps", mapChanges}, {"memory", memory},
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Measures a scene of the game: fight, screens, town, maps or memory."};
    std::string scene;
    Options options{host::builtAssetFolder()};
    app.add_option("SCENE", scene, "The scene")->required();
    app.add_option("--assets", options.assets, "The compiled content")->capture_default_str();
    app.add_option("--frames", options.frames, "Frames measured in each series")
        ->capture_default_str()
        ->check(CLI::Range(1, 1'000'000));
    CLI11_PARSE(app, argc, argv);
    platform::setLogging(false);
    const auto* found = std::ranges::find(kScenes, scene, &Scene::name);
    if (found == std::end(kScenes)) {
        std::cerr << "bench_game: no scene " << scene
                  << "; there are fight, screens, town, maps and memory\n";
        return 2;
    }
    const bool met = found->run(options);
    const std::vector<std::string> faults = platform::faults();
    for (const std::string& fault : faults) std::cerr << "fault: " << fault << "\n";
    return met && faults.empty() ? 0 : 1;
}
