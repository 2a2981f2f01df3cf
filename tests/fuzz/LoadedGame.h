#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "platform/scene/Node.h"

namespace fuzz {

/// The game on its own content, without a window: a display, its world and a new game in the first town,
/// saving into a folder of its own, which goes with it. Made once a process; a fuzz target puts the world
/// back between inputs.
class LoadedGame {
public:
    /// Opens the display on the assets and plays a new game until the hero can move. Ends the process with
    /// a message when the content cannot be read.
    LoadedGame(const std::filesystem::path& assets, const std::filesystem::path& saveFolder);
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    Games& world() { return *display_->game; }
    RMSMg& saves() { return display_->saveManager(); }
    const std::filesystem::path& savesFolder() const { return saves_; }

    /// One frame of the world with a key held, and then what the frame threw away freed, as the display's
    /// step does.
    void step(int key = 0);
    /// Runs frames until the world plays, at most `most`; false when it never does.
    bool playUntilFree(int most);

private:
    std::filesystem::path saves_;
    std::unique_ptr<Vekdisp> display_;
};

/// Makes a headless OpenGL ES 2 context current and starts the director on an empty scene of the design
/// size, reading assets from `assets` and saving into `saves`. Ends the process when there is no context.
void startHeadless(const std::filesystem::path& assets, const std::filesystem::path& saves);

/// Ends the process with a message on standard error.
[[noreturn]] void giveUp(const std::string& why);

/// The folder of the game's assets that the build made; the environment's `PAPERBLADE_ASSETS` wins.
std::filesystem::path assetFolder();

/// A new empty folder, named for its purpose and the process.
std::filesystem::path freshFolder(const char* purpose);

/// A folder that links to every asset of the build, so that a target can put a file of its own in the place
/// of one of them and let the game read it as it reads its content.
class AssetCopy {
public:
    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;
    const std::filesystem::path& folder() const { return folder_; }
    /// Replaces the asset by these bytes.
    void put(const std::string& name, std::span<const uint8_t> bytes) const;

private:
    std::filesystem::path folder_;
};

/// `startHeadless` on a copy of the assets, saving into a fresh folder, for a target that shows what it
/// reads.
std::unique_ptr<AssetCopy> startOnAssetCopy(const char* purpose);
/// Adds the node to the running scene for `frames` drawn frames, then takes it off again.
void showFor(platform::Ref<platform::Node> node, int frames);

/// Ends the target's objects as the process exits, before the director that they draw with: the call comes
/// after the director's making, so its handler runs first.
void releaseAtExit(void (*release)());

/// Writes the bytes to a file, replacing it.
void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

/// When the environment's `PAPERBLADE_FUZZ_SEEDS` names a folder, writes a first input there: the file's
/// bytes after `prefix`, without the zeros that pad a save file's end.
void keepSeed(const std::string& name, std::span<const uint8_t> prefix, const std::filesystem::path& file);
/// The same for an input made of these bytes.
void keepBytes(const std::string& name, std::span<const uint8_t> bytes);

}  // namespace fuzz
