#include "engine_appl/world/Games.h"

#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/GamesData.h"

Games* g = nullptr;

Games::Games(int mapCount) : mapObjStates(static_cast<size_t>(mapCount > 0 ? mapCount : 0)) {
    g = this;
}

Games::~Games() {
    if (g == this) g = nullptr;
}

std::unique_ptr<Games, void (*)(Games*)> makeWorld(int mapCount) {
    return {std::make_unique<Games>(mapCount).release(),
            [](Games* world) { std::default_delete<Games>{}(world); }};
}
