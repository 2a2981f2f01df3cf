#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/MapData.h"
#include "engine_appl/world/Games.h"

namespace {

/// Map loads progress from here while a loading screen can show them.
constexpr int8_t kMapLoadingProgress = 10;
constexpr int8_t kNoProgress = -1;
constexpr int kLoadingTips = 8;

}  // namespace

bool Vekdisp::resLoadMap(int mapId, Games& world, bool loadPictures) {
    freeMap(world);
    loadProgress = kNoProgress;
    if (!hasMap(mapId)) return false;
    if (state >= STATE_TITLE_START) {
        loadProgress = kMapLoadingProgress;
        loadingTip = static_cast<uint8_t>(Games::getRand(kLoadingTips));
    }
    std::optional<MapData> map = readMapFile(mapId);
    if (!map) {
        loadProgress = kNoProgress;
        failBoot(packError);
        return false;
    }

    MapTables pictures;
    pictures.imageIds = map->imageIds;
    pictures.frameIds = map->frameIds;
    world.setMap(std::move(*map));

    const bool sound = Qor_LoadData();
    holdMapPictures(pictures, loadPictures);
    loadProgress = kNoProgress;
    if (!sound) failBoot(packError);
    return sound;
}

bool Vekdisp::resLoadObjMap(Games& world) {
    std::optional<MapTables> tables = readObjectMap();
    if (!tables) return false;
    world.objMap = std::move(*tables);
    return true;
}

bool Vekdisp::resLoadTri() {
    if (!game || mapCount() == 0) return true;
    std::vector<Bytes> states = freshMapStates();
    if (states.empty()) {
        failBoot(packError);
        return false;
    }
    Games& world = *game;
    if (world.mapObjStates.size() < states.size()) world.mapObjStates.resize(states.size());
    // Map 0 keeps what it has.
    for (size_t map = 1; map < states.size(); ++map) world.mapObjStates[map] = std::move(states[map]);
    return true;
}

void Vekdisp::freeMap(Games& world) {
    // The buildings and the NPCs are the world's to retire as it enters the next map: one of them may be
    // running the very script that leaves this one.
    world.drawList.clear();
    releaseMapPictures();
    world.mapName.clear();
}

void Vekdisp::freeImg() {
    if (game) resetLooks(game->heroClass);
}
