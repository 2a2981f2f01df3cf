// Script words as a damaged map may hold them, run on the running game: an input's first byte picks a
// townsman of the first town, its further bytes are the words of his script, big-endian. He is touched and
// the world played for a while, confirming whatever asks. A save that the game wrote meanwhile must load;
// then the game saved at the start is loaded again, so that each input starts from the same world.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/script/ScriptWord.h"
#include "fuzz/LoadedGame.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

constexpr int kPlayedFrames = 30;
constexpr int kWordBytes = 4;
constexpr int kByteBits = 8;

std::unique_ptr<fuzz::LoadedGame> game;
/// The game saved at the start. Scripts may autosave over its slot, so it is written back before each load.
std::vector<uint8_t> startingSave;
constexpr const char* kStartingSlot = "gameSave1";

Ints wordsOf(std::span<const uint8_t> bytes) {
    Ints words;
    for (size_t at = 0; at + kWordBytes <= bytes.size(); at += kWordBytes) {
        uint32_t word = 0;
        for (size_t byte = 0; byte < kWordBytes; ++byte) word = word << kByteBits | bytes[at + byte];
        words.push_back(static_cast<int32_t>(word));
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::releaseAtExit([] { game.reset(); });
    game = std::make_unique<fuzz::LoadedGame>(fuzz::assetFolder(), fuzz::freshFolder("fuzz-script-saves"));
    if (!game->saves().saveGame(1)) fuzz::giveUp("the game cannot save");
    startingSave = platform::readFile((game->savesFolder() / kStartingSlot).string()).value_or(startingSave);
    Games& world = game->world();
    if (world.npcs.empty()) fuzz::giveUp("the town has nobody to touch");
    for (size_t index = 0; index < world.npcs.size(); ++index) {
        const int script = world.npcs[index]->nByteData[bd_eventId];
        const std::span<const int32_t> words = world.scriptWords(script);
        std::vector<uint8_t> bytes{static_cast<uint8_t>(index)};
        for (const int32_t word : words) {
            for (int shift = 3 * kByteBits; shift >= 0; shift -= kByteBits)
                bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(word) >> shift));
        }
        if (!words.empty()) fuzz::keepBytes("townsman" + std::to_string(index), bytes);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Games& world = game->world();
    if (!world.npcs.empty()) {
        XObj& townsman = *world.npcs[data[0] % world.npcs.size()];
        const int script = townsman.nByteData[bd_eventId];
        if (script >= 0) {
            if (static_cast<size_t>(script) >= world.scripts.size()) world.scripts.resize(script + 1);
            world.scripts[static_cast<size_t>(script)] = wordsOf(std::span(data + 1, size - 1));
            townsman.runTrigger(EVENT_TOUCH);
        }
        for (int frame = 0; frame < kPlayedFrames && world.player; ++frame)
            game->step(frame % 2 == 0 ? KEY_FIRE : KEY_NONE);
    }
    // Whatever the script made the game save must load.
    const auto saved = platform::readFile((game->savesFolder() / kStartingSlot).string());
    if (saved != startingSave && !game->saves().loadGame(1))
        fuzz::giveUp("a save that the game wrote does not load");
    fuzz::writeFile(game->savesFolder() / kStartingSlot, startingSave);
    if (!game->saves().loadGame(1)) fuzz::giveUp("the saved game cannot be loaded again");
    if (!game->playUntilFree(kPlayedFrames))
        fuzz::giveUp("the saved game does not play, status " + std::to_string(world.gameStatus()));
    world.freeRetired();
    platform::clearFaults();
    return 0;
}
