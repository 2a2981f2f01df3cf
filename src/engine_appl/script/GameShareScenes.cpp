// The frames of a scripted scene, which the world runs while a script waits on them, and travel between maps.

#include <algorithm>
#include <cstdlib>

#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Log.h"

namespace {

/// The guide mark that a map change takes down.
constexpr int kFirstGuideMark = 0;
/// The script counter that counts within one map.
constexpr int kMapCounter = 0;
/// The view looks this many pixels above the camera's centre, where the action is.
constexpr int kViewAbove = 96;
/// The first value of `Vekdisp::loadProgress` at which the loading overlay shows.
constexpr int8_t kLoadingShown = 1;

constexpr int sign(int value) {
    return (value > 0) - (value < 0);
}

/// Whether a pan along one axis, at `stride` pixels a frame, is as near its target as it gets.
constexpr bool axisArrived(int at, int target, int stride) {
    return stride == 0 || std::abs(at - target) < std::abs(stride);
}

bool isWalking(const XObj& obj) {
    return !obj.aiPath.empty() || obj.action() == ACT_MOVE;
}

/// Takes the last map's nodes off the scene and lays out the empty containers that the next one fills.
void clearSceneForTravel(XPlayer* hero) {
    if (platform::Node* anime = Ovin::container(TAG_UI_ANIME)) {
        anime->removeAllChildren();
    } else {
        platform::log("transport: no UI animation container");
    }
    for (int layer = TAG_WORLD_FIRST_LAYER; layer <= TAG_WORLD_LAST_LAYER; ++layer) {
        Ovin::emptyContainer(TAG_WORLD, layer);
    }
    Ovin::emptyContainer(TAG_ABOVE_UI);
    if (platform::Node* map = Ovin::container(TAG_WORLD, TAG_WORLD_MAP)) {
        for (const int slot : {TAG_MAP_BACKDROP, TAG_MAP_GROUND, TAG_MAP_OBJECTS}) {
            Ovin::childContainer(*map, slot, 0);
        }
    }
    Ovin::emptyContainer(TAG_WORLD, TAG_WORLD_EFFECTS);
    // A guide ends with its map, and so does the darkening that the ultimate's guide lays over it.
    if (hero) hero->setDarkCover(0);
}

}  // namespace

void GameShare::runDynamic(bool followCentre, bool heroOnly) {
    XPlayer* hero = games->player.get();
    if (!hero) return;
    hero->comboNum = 0;
    hero->comboTimer = 0;
    // A touch that the hero walks into may take the world elsewhere; the rest of this frame is then gone.
    if (hero->run(0, 0)) return;

    if (!heroOnly) {
        if (hero->petOut && !hero->sceneHide && games->pet) games->pet->run(0, 0);
        if (games->runNPC(0, 0)) return;
        games->runMagic();
    }
    if (followCentre) {
        games->setCenter(games->centerX, games->centerY - kViewAbove);
    } else if (!games->cameraLocked && games->bufferMap) {
        games->bufferMap->PlayerCenter(*hero);
    }

    games->drawList.clear();
    games->insert(*hero);
    for (const auto& npc : games->npcs) games->insert(*npc);
    ++games->status[0];
}

bool GameShare::runMoveScreen(Point from, Point to, int step) {
    if (step <= 0) return true;
    const Point stride{step * sign(to.x - from.x), step * sign(to.y - from.y)};
    const bool xArrived = axisArrived(from.x, to.x, stride.x);
    const bool yArrived = axisArrived(from.y, to.y, stride.y);
    if (xArrived && yArrived) return true;

    // An axis that is nearer than a step snaps to its target while the other still moves.
    games->centerX = xArrived ? to.x : from.x + stride.x;
    games->centerY = yArrived ? to.y : from.y + stride.y;
    runDynamic(true, true);
    return false;
}

bool GameShare::startMove() {
    // A hidden or paused NPC never finishes its walk, so it does not hold the scene.
    const bool npcWalks = std::ranges::any_of(games->npcs, [](const auto& npc) {
        return npc->animTable && !npc->isHidden() && !npc->paused && isWalking(*npc);
    });
    XPlayer* hero = games->player.get();
    if (!npcWalks && !(hero && isWalking(*hero))) return true;
    if (hero) hero->sceneWalking = true;
    runDynamic(false, false);
    return false;
}

bool GameShare::doAction() {
    const XObj* actor = games->actionObj;
    const bool playing = actor && actor->action() == games->actionState && !actor->animCycleDone;
    // The action is given one frame at least, even when it has already given way.
    if (!playing && games->actionStarted) return true;
    games->actionStarted = true;
    runDynamic(true, false);
    return false;
}

bool GameShare::checkPosition(const XObj& obj, int range) const {
    const XPlayer* hero = games->player.get();
    return hero && obj.distanceTo(*hero) <= range;
}

void GameShare::Transport(int map, int x, int y, int dir) {
    platform::log("transport to map:%d", map);
    XPlayer* hero = games->player.get();
    if (disp) disp->animeStatus = false;
    if (hero) hero->setAllGuideToFalse();
    RMSMg::instance().saveAnimeStatus();

    clearSceneForTravel(hero);
    if (hero) {
        hero->forgetWordNodes();
        // The town heals whoever comes in or goes out.
        if (games->mapId == kTownMapId || map == kTownMapId) hero->nIntData[id_hp] = hero->maxHp();
        hero->hideSkillProgressTimer();
        hero->pauseSkillProgressTimer();
        hero->guideMarks[kFirstGuideMark] = false;
    }
    // The runs that wait belong to the map being left, the one that asked for travel too.
    games->clearScripts();

    if (disp) disp->loadProgress = kLoadingShown;
    if (!games->loadMap(map, x, y, dir, false)) return;
    if (games->npcsPaused) games->resumeNpcs(true);

    if (hero) {
        const Point arrival = x < 0 ? hero->cell() : Point{x, y};
        const Point ahead = arrival + directionStep(hero->nByteData[bd_moveDir]);
        const Point centre = games->gridToPos(ahead.x, ahead.y);
        games->centerX = centre.x;
        games->centerY = centre.y;
        games->setCenter(games->centerX, games->centerY - kViewAbove);
    }
    games->drawList.clear();
    if (hero) games->insert(*hero);
    games->dirtyFlags = kDirtyAll;

    games->pendingTransport = {map, x, y, dir};
    games->scriptCounters[kMapCounter] = 0;
    games->passOpen = false;
    games->actionDone = false;
    Ovin::emptyContainer(TAG_UI, TAG_UI_COMBO);
    if (disp) disp->playSound(mapMusic(map));
}
