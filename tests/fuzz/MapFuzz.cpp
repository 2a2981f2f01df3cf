// Map files as a damaged install may hold them: read by the map readers, then entered by the hero of a
// running game in the place of the map north of the first town, a few frames played, and left for the town.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine_appl/resources/MapData.h"
#include "engine_base/Stream.h"
#include "fuzz/LoadedGame.h"
#include "platform/system/Log.h"

namespace {

constexpr int kTown = 4;
constexpr int kReplacedMap = 5;
constexpr int kTownColumn = 48;
constexpr int kTownRow = 12;
constexpr int kPlayedFrames = 8;

std::unique_ptr<fuzz::AssetCopy> assets;
std::unique_ptr<fuzz::LoadedGame> game;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::releaseAtExit([] {
        game.reset();
        assets.reset();
    });
    assets = std::make_unique<fuzz::AssetCopy>();
    game = std::make_unique<fuzz::LoadedGame>(assets->folder(), fuzz::freshFolder("fuzz-maps-saves"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span bytes(data, size);
    for (const auto reader : {+[](Ovin::InputStream& in) { (void)readMap(in); },
                              +[](Ovin::InputStream& in) { (void)readMapTables(in); },
                              +[](Ovin::InputStream& in) { (void)readMapScriptCount(in); }}) {
        Ovin::InputStream in(bytes);
        reader(in);
    }

    assets->put(mapFileName(kReplacedMap), bytes);
    Games& world = game->world();
    if (world.loadMap(kReplacedMap, 1, 1, 0)) {
        for (int frame = 0; frame < kPlayedFrames; ++frame) game->step();
    }
    if (!world.loadMap(kTown, kTownColumn, kTownRow, 0)) fuzz::giveUp("the town cannot be entered again");
    world.freeRetired();
    platform::clearFaults();
    return 0;
}
