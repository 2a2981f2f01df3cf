/*
 * Brings the game up without a window for the fuzz targets and gives them temporary folders, asset
 * copies and seed files. The platform starts first, with its context, folders and an empty scene;
 * the display, its world and a new game are then built on top. The director is shared by the whole
 * process, so what draws with it has to be released before it ends.
 */
#include "fuzz/LoadedGame.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "support/SceneTest.h"

namespace fuzz {
namespace {

constexpr platform::Size kDesign{800, 480};
constexpr int kStartFrames = 400;

}  // namespace

void giveUp(const std::string& why) {
    // std::exit still runs the handlers registered at exit, but does not destroy the local objects
    // of the calling functions.
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(2);
}

void startHeadless(const std::filesystem::path& assets, const std::filesystem::path& saves) {
    if (!test_support::makeGlContextCurrent()) giveUp("no headless OpenGL ES 2 context");
    // The game's log, to see what a finding did.
    platform::setLogging(std::getenv("PAPERBLADE_LOG") != nullptr);
    platform::setAssetFolder(assets.string());
    platform::setWritableFolder(saves.string());
    platform::director().setFrameSize(kDesign);
    platform::director().setDesignResolutionSize(kDesign);
    platform::director().runWithScene(platform::make<platform::Node>());
}

std::filesystem::path assetFolder() {
    // Any set value wins, even an empty one; only an unset variable falls back to the path
    // compiled in.
    if (const char* chosen = std::getenv("PAPERBLADE_ASSETS")) return chosen;
    return PAPERBLADE_ASSETS;
}

std::filesystem::path freshFolder(const char* purpose) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("paperblade-" + std::string(purpose) + "-" + std::to_string(getpid()));
    // The same purpose in the same process names the same folder, so a second call empties the
    // first one's. This also clears what an earlier process with the same id left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

AssetCopy::AssetCopy() : folder_(freshFolder("assets")) {
    for (const auto& entry : std::filesystem::directory_iterator(assetFolder())) {
        // The target is made absolute because a relative link would be resolved from the new
        // folder, not from the working directory.
        std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                        folder_ / entry.path().filename());
    }
}

AssetCopy::~AssetCopy() {
    std::error_code ignored;
    // Removes the links without following them, so the real assets stay. The error code keeps the
    // destructor from throwing.
    std::filesystem::remove_all(folder_, ignored);
}

void AssetCopy::put(const std::string& name, std::span<const uint8_t> bytes) const {
    // The link has to go first: opening it for writing would follow it and overwrite the real
    // asset. A name that is not there yet is no error.
    std::filesystem::remove(folder_ / name);
    writeFile(folder_ / name, bytes);
}

std::unique_ptr<AssetCopy> startOnAssetCopy(const char* purpose) {
    auto assets = std::make_unique<AssetCopy>();
    // The caller has to keep the returned copy for as long as assets are read, since its
    // destructor deletes the folder set here.
    startHeadless(assets->folder(), freshFolder(purpose));
    return assets;
}

void showFor(platform::Ref<platform::Node> node, int frames) {
    platform::director().runningScene()->addChild(node);
    for (int frame = 0; frame < frames; ++frame) platform::director().runFrame();
    node->removeFromParent();
}

void releaseAtExit(void (*release)()) {
    // The result is unused, but without this call the director might be made after the handler is
    // registered and so be destroyed before it runs.
    platform::director();
    std::atexit(release);
}

void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

void keepBytes(const std::string& name, std::span<const uint8_t> bytes) {
    const char* seeds = std::getenv("PAPERBLADE_FUZZ_SEEDS");
    if (!seeds) return;
    std::filesystem::create_directories(seeds);
    writeFile(std::filesystem::path(seeds) / name, bytes);
}

void keepSeed(const std::string& name, std::span<const uint8_t> prefix, const std::filesystem::path& file) {
    std::vector<uint8_t> bytes(prefix.begin(), prefix.end());
    if (const auto content = platform::readFile(file.string())) {
        // Searches from the end for the last byte that is not zero; base() is then the place just
        // after it. Content 5 0 7 0 0 keeps 5 0 7, and content of zeros alone adds nothing. An
        // unreadable file leaves just the prefix.
        const auto end =
            std::find_if(content->rbegin(), content->rend(), [](uint8_t byte) { return byte != 0; });
        bytes.insert(bytes.end(), content->begin(), end.base());
    }
    keepBytes(name, bytes);
}

LoadedGame::LoadedGame(const std::filesystem::path& assets, const std::filesystem::path& saveFolder)
    : saves_(saveFolder) {
    startHeadless(assets, saveFolder);
    // Has to be set before world() or saves() is used, as both go through it.
    display_ = std::make_unique<Vekdisp>();
    Vekdisp& shown = *display_;
    // The index is loaded before the data, and the map count that sizes the world is asked for
    // only after both.
    if (!shown.loadIndex() || !shown.Qor_LoadData()) giveUp(shown.packError);
    shown.decWidth = static_cast<int16_t>(kDesign.width);
    shown.decHeight = static_cast<int16_t>(kDesign.height);
    shown.game = makeWorld(shown.mapCount());
    if (!shown.resLoadObjMap(*shown.game)) giveUp(shown.packError);
    shown.state = STATE_GAME;
    saves().Qor_init();
    if (!world().newGame() || !playUntilFree(kStartFrames)) giveUp("the new game never plays");
}

LoadedGame::~LoadedGame() {
    // The display, and the world reached through it, goes while the director still runs; the save
    // folder goes last.
    display_.reset();
    platform::director().end();
    std::error_code ignored;
    std::filesystem::remove_all(saves_, ignored);
}

void LoadedGame::step(int key) {
    world().run(key, 0);
    world().freeRetired();
}

bool LoadedGame::playUntilFree(int most) {
    // The status is checked before each frame, so a world already in play runs none. The check
    // after the loop also counts a world that gets there on the last frame allowed.
    for (int frame = 0; frame < most && world().gameStatus() != GAME_STATUS_PLAY; ++frame) step();
    return world().gameStatus() == GAME_STATUS_PLAY;
}

}  // namespace fuzz
