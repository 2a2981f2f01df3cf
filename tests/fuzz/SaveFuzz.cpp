// Save files as a player's folder may hold them after any damage. An input's first byte picks the file, the
// rest are its bytes; the game then reads the folder as it does at the start or on loading a slot, and a
// slot that loads is played for a few frames.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "fuzz/LoadedGame.h"
#include "platform/system/Log.h"

namespace {

enum SaveKind : uint8_t { kSettings, kWarehouse, kMapStatus, kAnimeStatus, kSlot, kKindCount };
constexpr std::array<const char*, kKindCount> kFileOf{"gameSet", "gameWarehouse", "gameMapStatus1",
                                                      "gameAnimeStatus1", "gameSave1"};
constexpr int kPlayedFrames = 5;

std::unique_ptr<fuzz::LoadedGame> game;

void clearFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(game->savesFolder()))
        std::filesystem::remove_all(entry.path());
}

void read(SaveKind kind) {
    RMSMg& saves = game->saves();
    game->world().saveSlot = 0;
    switch (kind) {
        case kSettings: saves.loadSetting(); break;
        case kWarehouse: saves.loadWarehouse(); break;
        case kMapStatus: saves.loadMapStatus(); break;
        case kAnimeStatus: saves.loadAnimeStatus(); break;
        case kSlot:
            if (saves.loadGame(1)) {
                for (int frame = 0; frame < kPlayedFrames; ++frame) game->step();
            }
            break;
        case kKindCount: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::releaseAtExit([] { game.reset(); });
    game = std::make_unique<fuzz::LoadedGame>(fuzz::assetFolder(), fuzz::freshFolder("fuzz-saves"));
    RMSMg& saves = game->saves();
    if (!saves.saveGame(1) || !saves.saveMapStatus() || !saves.saveAnimeStatus())
        fuzz::giveUp("the game cannot save");
    for (uint8_t kind = 0; kind < kKindCount; ++kind) {
        const std::array<uint8_t, 1> prefix{kind};
        fuzz::keepSeed(kFileOf[kind], prefix, game->savesFolder() / kFileOf[kind]);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<SaveKind>(data[0] % kKindCount);
    clearFolder();
    fuzz::writeFile(game->savesFolder() / kFileOf[kind], std::span(data + 1, size - 1));
    read(kind);
    game->world().freeRetired();
    platform::clearFaults();
    return 0;
}
