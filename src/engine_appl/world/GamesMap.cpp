// Entering a map and building its objects, the drawing order, and what stops a mover.

#include <algorithm>
#include <iterator>

#include "engine_appl/actors/Magic.h"
#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/ScriptWord.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/DrawOrder.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Containers.h"
#include "engine_base/ScreenSize.h"

namespace {

/// A map that is only a backdrop: it has no view of its own.
constexpr int kBackdropMapId = 136;
/// The display text that names the maps, one a line.
constexpr int kMapNameText = 7;
/// Objects are built at a slightly smaller design size than play uses.
constexpr float kBuildScale = 1.2f;
/// Half the side of the square around a piece of loot that the hero picks it up in.
constexpr int kLootReach = 7;
constexpr int kSkillArmorByte = bd_skillArmor;
// The byte of a trigger that `startTouch` sets back to 0 at each touch.
constexpr int kTouchedByte = bd_loopCount;
constexpr int kUntouchableArmor = 1;
/// A hero who stands, walks or does one of these touches a hidden trigger; in any other action he bumps into
/// it.
constexpr int kWalkingActions = ACT_MOVE;
// These count in addition to the actions up to ACT_MOVE. Spinning touches the triggers among the
// NPCs but not those among the buildings.
constexpr ActionState kNpcTouchingActions[] = {ACT_FLY_MOVE, ACT_FLY, ACT_SPIN};
constexpr ActionState kBuildingTouchingActions[] = {ACT_FLY_MOVE, ACT_FLY};

// Tests a closed range, so it depends on the order of the class values: whatever lies from the
// first enemy up to and including the pet counts as a fighter.
bool isFighterClass(int objClass) {
    return objClass >= CLASS_FIRST_ENEMY && objClass <= CLASS_PET;
}

/// An object that takes part: one that shows, or a trigger that never shows.
bool isActive(const XObj& obj) {
    // A hidden object that has a figure is out of play; a hidden one without a figure is a trigger
    // and still counts.
    return !obj.isHidden() || !obj.animTable;
}

/// Whether a hidden trigger starts its script when the hero, in this action, walks into it.
template <size_t N>
bool touches(int action, const ActionState (&touching)[N]) {
    // Compares by value, so any action numbered up to ACT_MOVE passes without being listed.
    return action <= kWalkingActions || std::ranges::find(touching, action) != std::end(touching);
}

}  // namespace

// Enters a map. The order matters: resources first, since the figure tables and the layer grid are
// read by all that follows, then the hero, the pet, the objects, and last the view and the path
// finder. With `keep` the present objects and the game status are left alone. False means that the
// resources did not load.
bool Games::loadMap(int map, int x, int y, int dir, bool keep) {
    if (player) {
        if (player->resetOnMapLoad) {
            player->resetOnMapLoad = false;
            player->reset();
        }
        player->restorePace();
        player->forgetWordNodes();
    }
    // A new map starts with the hero standing: a finger still on the joystick must move to steer him again,
    // so that walking into an exit does not walk him straight back through the one he arrives at.
    if (disp) disp->releaseJoystick();
    messages.clear();
    screenMessages.clear();
    prompts.clear();

    mapId = static_cast<int16_t>(map);
    // Must come before `placeHero`, which reads the flag to choose between flying and standing.
    if (gamesData && disp && disp->cannotFly()) gamesData->bFlyCrossMap = false;
    // A failure leaves here before the hero is moved or the old objects are cleared, with
    // `noWorld` set.
    if (!disp || !disp->resLoadMap(map, *this)) {
        Dialog::getInstance().alert("地图加载失败", 0);
        noWorld = true;
        return false;
    }
    ++mapLoads_;
    getSetStatus(STATUS_MAP_ID, map, true);
    status[2] = 0;
    // The hero goes first because the pet takes its cell and its facing from him.
    placeHero(x, y, dir);
    placePet();

    if (!keep) {
        clearObjects();
        // An empty list of states means that the map has not been entered before. A map id outside
        // the table has no list and is treated as new at each entry.
        const bool counted = map >= 0 && map < static_cast<int>(mapObjStates.size());
        const bool known = counted && !mapObjStates[static_cast<size_t>(map)].empty();
        if (counted && !known) {
            // One entry more than there are scripts: 12 scripts give the indexes 0 to 12, so an id
            // equal to the number of scripts still has its slot.
            mapObjStates[static_cast<size_t>(map)].assign(scripts.size() + 1, kObjectStateInitial);
        }
        setGameStatus(known ? GAME_STATUS_ENTER_MAP : GAME_STATUS_ENTER_NEW_MAP);

        // The objects are built under the loading state, and the state from before is put back
        // afterwards.
        const DisplayState shown = disp->state;
        disp->state = STATE_LOADING_SCREEN;
        buildObjects();
        disp->state = shown;
        // Dividing makes the design size smaller: a width of 1200 becomes 1000.
        disp->changeResolutionSize(screenSize.scaledSize.width / kBuildScale,
                                   screenSize.scaledSize.height / kBuildScale);
        Ovin::emptyContainer(TAG_LOADING);
    }
    // A backdrop counts as loaded, but the steps below are skipped, so the open screen, the loot
    // and the path finder are not touched for it.
    if (map == kBackdropMapId) return true;

    if (!bufferMap) bufferMap = std::make_unique<BufferMap>(*this);
    bufferMap->init();

    uiScreens.clear();
    // `draw` looks at this value to decide whether a screen is open, so it is reset along with the
    // list of screens.
    screenMemory.nDrawClass = SCREEN_NONE;
    if (player) {
        player->showBossBar = false;
        player->bossBar = {};
        player->setVillage(map);
    }
    cameraLocked = sceneMoving = false;
    questNotice = 0;

    if (gamesData) gamesData->resetForMap();

    messagesHidden = false;
    if (disp && kMapNameText < static_cast<int>(disp->textTable.size())) {
        addWord(Vekdisp::getSubString(disp->textTable[kMapNameText], map));
    }
    if (map >= 0 && map < static_cast<int>(visitedMaps.size())) visitedMaps[static_cast<size_t>(map)] = 1;

    // The width is read from the first row. An empty grid has none, hence the check before
    // indexing.
    const int columns = layerGrid.empty() ? 0 : static_cast<int>(layerGrid[0].size());
    findRound = std::make_unique<FindRound>(columns, static_cast<int>(layerGrid.size()));
    findRound->setMapInit(*this);
    return true;
}

// Puts the pet on the hero's cell. Nothing happens unless the hero has a pet and the map's actor
// table holds a figure of the pet class.
void Games::placePet() {
    if (!pet || !player || !player->hasPet) return;
    const int figure = findTemplate(CLASS_PET);
    if (figure == kNoTemplate) return;
    const Point cell = player->cell();
    pet->setData(cell.x, cell.y, figure, 0, true);
    pet->nByteData[bd_kind] = player->petKind;
    // It arrives at rest and facing the hero's way: nothing of a walk begun on the last map goes on here.
    pet->aiPath.clear();
    pet->nByteData[bd_moving] = 0;
    pet->setAction(player->nByteData[bd_moveDir], player->nByteData[bd_face], ACT_STAND);
    pet->flip = player->flip;
}

// Gives the hero the figure of his class on this map and puts him on his cell. `heroClass` is a
// direct index into the actor table; outside it he gets `kNoTemplate`.
void Games::placeHero(int x, int y, int dir) {
    const Shorts& actors = mapObjectTables[kActorTable];
    if (!player || actors.empty()) return;
    const int figure = heroClass >= 0 && heroClass < static_cast<int>(actors.size())
                           ? actors[static_cast<size_t>(heroClass)]
                           : kNoTemplate;
    // A negative x means no new place: only the figure is bound again, and position and action
    // stay.
    if (x < 0) {
        player->bindTemplate(figure);
        return;
    }
    player->setData(x, y, figure, 0);
    // A flight across maps goes on in the air on the new map.
    const bool flying = gamesData && gamesData->bFlyCrossMap;
    player->setAction(dir, 0, flying ? ACT_FLY : ACT_STAND);
}

// Empties the map without destroying its objects. The drawing list holds bare pointers to them and
// is cleared first; the objects move to `retired_`, which keeps them alive for pointers still held
// elsewhere.
void Games::clearObjects() {
    drawList.clear();
    for (auto& building : buildings) retired_.push_back(std::shared_ptr<XObj>(std::move(building)));
    for (auto& npc : npcs) retired_.push_back(std::shared_ptr<XObj>(std::move(npc)));
    buildings.clear();
    npcs.clear();
}

// Walks the layer grid and makes at most one object per cell. A building takes precedence, so an
// actor in the same cell is not created.
void Games::buildObjects() {
    // Entries in the grid count from 1, and 0 stands for nothing: entry 1 is `figures[0]`. An
    // entry past the end of the table gives `kNoTemplate`.
    const auto figureOf = [this](ObjectTable table, int entry) {
        const Shorts& figures = mapObjectTables[table];
        return entry >= 1 && entry <= static_cast<int>(figures.size())
                   ? figures[static_cast<size_t>(entry - 1)]
                   : kNoTemplate;
    };
    for (int row = 0; row < static_cast<int>(layerGrid.size()); ++row) {
        for (int col = 0; col < static_cast<int>(layerGrid[static_cast<size_t>(row)].size()); ++col) {
            const int building = getLayerData(col, row, kCellBuilding);
            const int actor = getLayerData(col, row, kCellNpc);
            const int eventId = getLayerData(col, row, kCellEvent);
            if (building == 0 && actor == 0 && eventId == 0) continue;
            if (building >= 1) {
                const int figure = figureOf(kBuildingTable, building);
                auto scenery = std::make_unique<XBuilding>(this);
                scenery->init(XObj::isExtendedTemplate(figure));
                scenery->setData(col, row, figure, eventId);
                scenery->nByteData[bd_anim] = 0;
                buildings.push_back(std::move(scenery));
                continue;
            }
            // Without a figure the object is an invisible trigger of its event.
            const int figure = actor >= 1 ? figureOf(kActorTable, actor) : kNoTemplate;
            auto npc = std::make_unique<XObj>(this);
            npc->init(XObj::isExtendedTemplate(figure));
            npc->bindTemplate(figure);
            // The figure is bound beforehand so that its class can be tested here. A hero figure
            // in the grid is dropped, because the hero is placed by `placeHero`.
            if (npc->animTable && npc->objClass == CLASS_PLAYER) continue;
            npc->setData(col, row, figure, eventId);
            npcs.push_back(std::move(npc));
        }
    }
}

// The reference is to the object itself, not to its slot in the vector, so it survives later
// growth of `npcs`.
XObj& Games::addNpc(int objectTemplate, Point cell, int eventId) {
    auto npc = std::make_unique<XObj>(this);
    npc->init(XObj::isExtendedTemplate(objectTemplate));
    npc->setData(cell.x, cell.y, objectTemplate, eventId);
    npcs.push_back(std::move(npc));
    return *npcs.back();
}

// Searches the map's actor table from the front, so the first figure of a class wins. Gives
// `kNoTemplate` when there is none.
int Games::findTemplate(int objectClass) const {
    if (!disp) return kNoTemplate;
    const Shorts& table = mapObjectTables[kActorTable];
    const auto found = std::ranges::find_if(
        table, [objectClass](int16_t figure) { return disp->templateKind(figure) == objectClass; });
    return found == table.end() ? kNoTemplate : *found;
}

// Falls back to the first figure of the table, so `kNoTemplate` comes back only when the table is
// empty.
int Games::templateOrFirst(int objectClass) const {
    const int found = findTemplate(objectClass);
    const Shorts& table = mapObjectTables[kActorTable];
    return found != kNoTemplate || table.empty() ? found : table.front();
}

// Puts an object in its place by its drawing key. The key depends on the map's mode, which must be
// the same for all entries or their order would mean nothing. False for an object that is off the
// screen or has no figure.
bool Games::insert(XObj& obj) {
    if (!obj.isOnScreen(screenRect) || !obj.animTable) return false;
    const int mode = mapHeader[0];
    const auto keyOf = [mode](const XObj* actor) { return actor->getInsertY(mode); };
    const size_t at = drawPosition(drawList, keyOf(&obj), keyOf);
    drawList.insert(drawList.begin() + static_cast<std::ptrdiff_t>(at), &obj);
    return true;
}

// Buildings are not entered here. `spellMeets` searches this same list, so an NPC that is not in
// it cannot be hit by a spell.
void Games::rebuildDrawList() {
    drawList.clear();
    if (player) insert(*player);
    if (pet && player && player->petOut && !player->sceneHide) insert(*pet);
    for (const auto& npc : npcs) insert(*npc);
}

// Collects the loot whose square meets the box. With a reach of 7, loot at (100, 50) covers 93 to
// 107 across and 43 to 57 down.
void Games::pickUpGoods(const Rect& box, int reach) {
    if (!player || !gamesData) return;
    auto& goods = gamesData->downGoods;
    for (auto it = goods.begin(); it != goods.end();) {
        Rect around{it->x - reach, it->y - reach, it->x + reach, it->y + reach};
        const bool near = Vekdisp::isUnionRect(box, around);
        // `addObj` changes the bag, so it may run only for loot that is near. If it refuses, the
        // piece stays on the ground.
        if (near && player->addObj(it->id, it->type, it->count, true, false)) {
            disp->playEffect(sfx::kPickUp);
            // `erase` returns the piece after the removed one, which is why only the other branch
            // advances.
            it = goods.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells what stops `obj` at a place. Null means the way is free; `obj` itself stands for a tile or
// the edge of the map; anything else is the object met. It is more than a test: on the way it can
// end a spell, start a script or pick up loot.
XObj* Games::passAble(int x, int y, XObj* obj, const PassOptions& options) {
    if (!obj) return nullptr;
    Magic* spell = options.magic;
    const bool isPet = obj->objClass == CLASS_PET;
    // A spell is tested with its own box, not that of `obj`, and a pet with an empty one.
    const Rect box = (spell ? spell->defrect : isPet ? Rect{} : obj->defrect).movedBy({x, y});
    // During a landing test a flying hero is treated as if he were on the ground, so tiles and
    // objects count again.
    const bool flying = obj->isFlying() && !landingTest;

    if (options.tiles && !flying && !isPet && tilesStop({x, y}, box, *obj, spell)) return obj;
    if (spell) return spellMeets(*spell, box, *obj);
    if (outsideMap(box)) return obj;
    if (!options.objects) return nullptr;
    if (!obj->isHero()) return whoStops(box, *obj);
    return whatTheHeroMeets(box, *obj, options, flying);
}

// Tests the tiles under the box. For a hero on foot it also leaves the direction of a slide in
// `slideDir`.
bool Games::tilesStop(Point at, const Rect& box, const XObj& obj, const Magic* spell) {
    int attribute = -1;
    if (!tilesBlock(at, box, &attribute)) return false;
    // A hero who walks into a slanted corner slides along it.
    if (!spell && obj.isHero() && player && attribute >= 0) {
        const int way = slideDirection(attribute, obj.nByteData[bd_moveDir]);
        // A negative answer means that this corner offers no slide, and the earlier direction is
        // kept.
        if (way >= 0) player->slideDir = static_cast<int8_t>(way);
    }
    return true;
}

// Finds whom a spell hits. Leaving the map ends the spell and reports `obj`.
XObj* Games::spellMeets(Magic& spell, const Rect& box, XObj& obj) {
    if (outsideMap(box)) {
        spell.end();
        return &obj;
    }
    // Such a spell can meet the hero alone, and passes through him during his ultimate while the
    // armor byte is 1.
    if (!spell.hitsNpcs()) {
        if (!player) return nullptr;
        const bool untouchable =
            player->action() == ACT_ULTIMATE && player->nByteData[kSkillArmorByte] == kUntouchableArmor;
        return !untouchable && player->hitObj(box) ? player.get() : nullptr;
    }
    // When several actors overlap the box, the first in drawing order is hit.
    const auto hit = std::ranges::find_if(drawList, [&](XObj* actor) {
        // The hero's side is the hero and his pet.
        const bool friendly = actor == player.get() || actor == pet.get();
        return !friendly && !actor->isBystander() && isActive(*actor) && actor->animTable &&
               actor->hitObj(box);
    });
    return hit == drawList.end() ? nullptr : *hit;
}

// Checks movers other than the hero. Among the NPCs only obstacles block, while fighters and
// others let each other through.
XObj* Games::whoStops(const Rect& box, const XObj& mover) {
    // The hero answers for whatever stands in the way.
    XObj* hero = player.get();
    if (hero && hero != &mover && hero->hitObj(box)) return hero;
    for (const auto& npc : npcs) {
        if (npc.get() != &mover && npc->objClass == CLASS_OBSTACLE && isActive(*npc) && npc->hitObj(box)) {
            return hero ? hero : npc.get();
        }
    }
    for (const auto& building : buildings) {
        // Unlike the NPCs, buildings block even when they are hidden.
        if (building.get() != &mover && building->hitObj(box)) return hero ? hero : building.get();
    }
    return nullptr;
}

// The first object that settles the matter ends the search, also when the answer is null. NPCs are
// asked before buildings, and loot is reached only if neither has answered.
XObj* Games::whatTheHeroMeets(const Rect& box, const XObj& hero, const PassOptions& options, bool flying) {
    const int action = hero.action();
    for (const auto& npc : npcs) {
        if (npc.get() == &hero || !isActive(*npc) || !npc->hitObj(box)) continue;
        if (npc->animTable || !options.fireTriggers) {
            if (flying) return nullptr;
            if (options.ignoreCombat && isFighterClass(npc->objClass)) return nullptr;
            // An exit stops the hero only while `passOpen` is set; otherwise he walks through it.
            return passOpen || npc->objClass != CLASS_EXIT ? npc.get() : nullptr;
        }
        // A trigger is returned both when the hero bumps into it and when its script starts. One
        // without a touch script is ignored and the search goes on.
        if (!touches(action, kNpcTouchingActions) || startTouch(*npc)) return npc.get();
    }
    for (const auto& building : buildings) {
        if (!building->hitObj(box)) continue;
        if (building->animTable || !options.fireTriggers) {
            // A flying hero passes over buildings, except for exits.
            return flying && building->objClass != CLASS_EXIT ? nullptr : building.get();
        }
        if (!touches(action, kBuildingTouchingActions) || startTouch(*building)) return building.get();
    }
    if (!flying) pickUpGoods(box, kLootReach);
    return nullptr;
}

// Queues the touch script of a trigger, chosen by its event id and that event's present state.
// False when it has none, though its touched byte has been cleared by then.
bool Games::startTouch(XObj& trigger) {
    if (trigger.nObjData) trigger.nByteData[kTouchedByte] = 0;
    if (!trigger.hasTrigger(EVENT_TOUCH)) return false;
    const int eventId = trigger.nByteData[bd_eventId];
    pushScript(eventId, EVENT_TOUCH, objectState(eventId), &trigger);
    return true;
}
