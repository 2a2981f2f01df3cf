// The slot files "gameSave1" to "gameSave3": the whole running game. Their fields are walked by the
// templates below, once to write and once to read; between them the reader rebuilds the world in the order
// that the fields need: fresh object states before the map states, the hero before his block, the saved map
// before the blocks of its objects.

#include <algorithm>
#include <string>

#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/save/RecordIo.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/PlatformHooks.h"
#include "platform/system/Log.h"

namespace {

constexpr int kHeroClasses = 2;
constexpr int kDifficulties = 3;
constexpr int kMostObjects = 4000;
/// A map's state bytes are stored behind an unsigned byte.
constexpr size_t kMostMapStates = 255;
constexpr size_t kMostVillages = 64;
/// The loading step that reports a saved map that cannot be loaded.
constexpr uint8_t kMapLoadFailed = 100;
constexpr int kCameraLift = 96;

std::string slotFileName(int record) {
    return "gameSave" + std::to_string(record);
}

/// Items 1 to 3.
template <class Io>
void headFields(Io& io, Games& world) {
    io.s32(world.heroClass);
    io.s32(world.saveSlot);
    io.fittingInts(world.status);
}

/// Items 4 and 5: each map's state bytes, none for a map that has no array.
void writeMapStates(RecordWriter& io, const std::vector<Bytes>& states) {
    io.s16(states.size());
    for (const Bytes& map : states) {
        if (map.size() > kMostMapStates) return io.reject();
        io.stream().writeUByte(static_cast<unsigned>(map.size()));
        io.bytes(map);
    }
}

void readMapStates(RecordReader& io, std::vector<Bytes>& states) {
    Ovin::InputStream& in = io.stream();
    platform::log("ced map len %d\n", static_cast<int>(states.size()));
    const int count = in.readShort();
    platform::log("current len %d\n", count);
    if (count < 0 || count > in.remaining()) return io.reject();
    for (int map = 0; map < count && !io.damaged(); ++map) {
        const int length = in.readUByte();
        const std::span<const uint8_t> stored = in.readBytes(length);
        // A map of another content than this one is read and dropped.
        if (map >= static_cast<int>(states.size())) continue;
        Bytes& fresh = states[static_cast<size_t>(map)];
        if (length == 0) {
            fresh.clear();
            continue;
        }
        if (fresh.size() < stored.size()) fresh.resize(stored.size());
        std::ranges::copy(stored, fresh.begin());
    }
}

/// Items 6 and 7.
template <class Io>
void taskFields(Io& io, Games& world) {
    int count = kTaskCount;
    io.s8(count);
    if (count < 0 || count > kTaskCount) return io.reject();
    // The quests of a file are the only ones: those it does not hold are not taken.
    if constexpr (Io::reading) world.tasks = {};
    for (int index = 0; index < count; ++index) {
        TaskRecord& task = world.tasks[static_cast<size_t>(index)];
        io.s8(task.state);
        io.s8(task.type);
        io.s8(task.item);
        io.s8(task.needed);
        io.s8(task.current);
    }
}

/// Item 35: the three red-dot switches as bits.
template <class Io>
void menuBits(Io& io, XPlayer& hero) {
    int bits = 0;
    for (size_t bit = 0; bit < hero.menuOpen.size(); ++bit) bits |= hero.menuOpen[bit] ? 1 << bit : 0;
    io.s8(bits);
    for (size_t bit = 0; bit < hero.menuOpen.size(); ++bit) hero.menuOpen[bit] = (bits >> bit & 1) != 0;
}

/// Item 37.
template <class Io>
void villageFields(Io& io, XPlayer& hero) {
    int count = static_cast<int>(hero.villages.size());
    io.s8(count);
    if (count < 0 || static_cast<size_t>(count) > kMostVillages) return io.reject();
    if constexpr (Io::reading) hero.villages.assign(static_cast<size_t>(count), VillageRecord{});
    for (VillageRecord& village : hero.villages) {
        io.s8(village.mapId);
        io.s8(village.column);
        io.s8(village.row);
        io.s8(village.visited);
    }
}

/// Item 49: three records of eight bytes.
template <class Io>
void skillGroupFields(Io& io, XPlayer& hero) {
    for (SkillGroupChoice& group : hero.skillGroups) {
        io.s32(group.slot);
        io.s8(group.reserved);
        io.flag(group.variantA);
        io.flag(group.variantB);
        io.reservedFlag();
    }
}

/// Items 15 to 64, with `mapId` the map that the hero and the object blocks are on.
template <class Io>
void tailFields(Io& io, Games& world, XPlayer& hero, Vekdisp& display, int& worldStatus, int16_t& mapId) {
    hero.belongingsFields(io);
    io.countedBytes(world.visitedMaps);
    io.countedBytes(world.keptBytes);
    io.s16(world.storyValue);
    io.s16(world.hpPotionUses);
    io.s16(world.mpPotionUses);
    io.s16(world.combineBuyCount);
    io.s16(world.keptValues[0]);
    io.s16(world.keptValues[1]);
    io.s16(hero.bagCapacity);
    io.s8(hero.spareByte);
    io.s32(world.nMoney);
    io.s32(hero.soulNum);
    menuBits(io, hero);
    io.s16(mapId);
    villageFields(io, hero);
    io.s8(hero.villageIndex);
    io.s8(display.musicIndex);
    io.s8(display.keptByteA);
    io.flag(display.scriptMarkB);
    io.countedBytes(display.keptBytes);
    io.s32(worldStatus);
    io.s8(display.returnGameStatus);
    io.flag(world.gamesData->bFlyCrossMap);
    io.s16(hero.TryFlyTime);
    io.countedBytes(world.scriptCounters);
    io.s32(world.frameCountdown);
    io.flag(world.countdownShown);
    io.s32(world.scriptMark);
    skillGroupFields(io, hero);
    io.s8(world.selectMapId);
    io.s32(world.difficulty);
    // The stage clock is kept in whole seconds; a save leaves the running clock as it is.
    int clock = static_cast<int>(world.stageClearTime);
    io.s32(clock);
    if constexpr (Io::reading) world.stageClearTime = static_cast<float>(clock);
    io.bytes(world.stageDifficulty);
    io.bytes(world.stageState);
    io.bytes(world.stageOpen);
    io.bytes(world.stageOpenShown);
    io.flag(display.animeStatus);
    io.flag(display.scriptMarkA);
    io.s32(hero.combineExp);
    io.s32(hero.combineExpNeed);
    io.s8(world.combineLevel);
    io.s32(hero.uiFlags);
    io.flag(hero.skillRowLock);
    io.reservedFlag();
    io.flag(world.passOpen);
    io.flag(hero.bossPowerMode);
}

/// Item 11 to 14: the blocks of a map's list. A block beyond the objects that the map has made stands for an
/// object that a script or a summon made: `make` makes it again from its block.
template <class List, class Make>
bool readObjectBlocks(Ovin::InputStream& in, List& objects, Make make) {
    const int count = in.readShort();
    if (count < 0 || count > kMostObjects) return false;
    for (int index = 0; index < count; ++index) {
        if (index < static_cast<int>(objects.size())) {
            if (!objects[static_cast<size_t>(index)]->loadGame(in)) return false;
            continue;
        }
        const int start = in.getIndex();
        XObj stored(nullptr);
        if (!stored.loadGame(in)) return false;
        XObj* made = make(stored);
        if (!made) continue;
        in.seek(start);
        if (!made->loadGame(in)) return false;
    }
    return !in.failed();
}

template <class List>
void writeObjectBlocks(Ovin::OutputStream& out, const List& objects) {
    out.writeShort(static_cast<int>(objects.size()));
    for (const auto& obj : objects) obj->saveGame(out);
}

/// What a slot file also sets that the settings keep, to be put back when the file turns out damaged.
struct SharedValues {
    int gold = 0;
    int8_t returnStatus = 0;
    int musicIndex = -1;
    bool animeStatus = false;
    bool scriptMarkA = false;
    bool scriptMarkB = false;
    int8_t keptByteA = 0;
    std::array<int8_t, 2> keptBytes{};
    int heroClass = 0;
    int saveSlot = 0;

    static SharedValues of(const Games& world, const Vekdisp& display) {
        return {world.nMoney,        display.returnGameStatus, display.musicIndex,
                display.animeStatus, display.scriptMarkA,      display.scriptMarkB,
                display.keptByteA,   display.keptBytes,        world.heroClass,
                world.saveSlot};
    }
    void restore(Games& world, Vekdisp& display) const {
        world.nMoney = gold;
        display.returnGameStatus = returnStatus;
        display.musicIndex = musicIndex;
        display.animeStatus = animeStatus;
        display.scriptMarkA = scriptMarkA;
        display.scriptMarkB = scriptMarkB;
        display.keptByteA = keptByteA;
        display.keptBytes = keptBytes;
        world.heroClass = heroClass;
        world.saveSlot = saveSlot;
    }
};

}  // namespace

bool RMSMg::saveGame(int record) {
    Games& world = *game;
    if (record < 1 || record > kSaveSlots || !world.player || !world.pet || !world.gamesData || !disp)
        return false;
    XPlayer& hero = *world.player;

    // The settings go with the slot file; the slot's new summary reaches them with the next settings save.
    std::array<Ovin::OutputStream, 3> files{Ovin::OutputStream(kSettingsFile),
                                            Ovin::OutputStream(kWarehouseFile),
                                            Ovin::OutputStream(slotFileName(record))};
    writeSettingsFiles(files[0], files[1]);

    Ovin::OutputStream& out = files[2];
    RecordWriter io(out);
    headFields(io, world);
    writeMapStates(io, world.mapObjStates);
    taskFields(io, world);
    hero.saveGame(out);
    world.pet->saveGame(out);
    io.flag(hero.petOut);
    io.flag(hero.hasPet);
    writeObjectBlocks(out, world.npcs);
    writeObjectBlocks(out, world.buildings);
    int worldStatus = world.getSetStatus(STATUS_GAME, 0, false);
    // A script may have chosen the next map and not entered it yet: the file keeps the map that the hero and
    // the blocks above are on, which is the one a load can rebuild.
    auto enteredMap = static_cast<int16_t>(world.getSetStatus(STATUS_MAP_ID, 0, false));
    tailFields(io, world, hero, *disp, worldStatus, enteredMap);

    const auto index = static_cast<size_t>(record - 1);
    const SlotSummary before = summary(index);
    world.slotLevel[index] = hero.nShortData[sd_level];
    world.slotMap[index] = enteredMap;
    world.slotClass[index] = static_cast<int8_t>(world.heroClass);
    world.slotAttack[index] = static_cast<int16_t>(world.CalculationFormula(FORMULA_ATTACK, hero));
    world.slotDefence[index] = static_cast<int16_t>(world.CalculationFormula(FORMULA_DEFENCE, hero));

    if (Ovin::OutputStream::closeAll(files)) return true;
    platform::log("%s failed", slotFileName(record).c_str());
    restoreSummary(index, before);
    return false;
}

bool RMSMg::loadGame(int record) {
    Games& world = *game;
    if (record < 1 || record > kSaveSlots || !disp) return false;
    Ovin::InputStream& in = stream;
    const std::string name = slotFileName(record);
    if (!Ovin::saveFileExists(name) || !in.openinputStream(name) || in.getLenght() < SAVE_FILE_SIZE) {
        platform::log("%s is missing or short", name.c_str());
        in.closeinputStream();
        return false;
    }
    const SharedValues shared = SharedValues::of(world, *disp);
    const bool loaded = readSlot(in);
    in.closeinputStream();
    if (loaded) {
        // The game saves on into the slot it came from, though the record screen may have put it there from a
        // game of another slot, whose number the file holds.
        world.saveSlot = record - 1;
        return true;
    }
    platform::log("%s cannot be read", name.c_str());
    // Nothing of the half-read game stays.
    world.endGame();
    shared.restore(world, *disp);
    return false;
}

bool RMSMg::readSlot(Ovin::InputStream& in) {
    Games& world = *game;
    world.endGame();
    world.Qor_AllRest();
    world.drawSuspended = false;
    world.noWorld = false;

    RecordReader io(in);
    headFields(io, world);
    if (io.damaged() || world.heroClass < 0 || world.heroClass >= kHeroClasses) return false;
    disp->resLoadTri();
    readMapStates(io, world.mapObjStates);
    taskFields(io, world);
    if (io.damaged()) return false;

    world.player = std::make_unique<XPlayer>(&world);
    if (!world.player->loadGame(in)) return false;
    world.pet = std::make_unique<XPet>(&world);
    if (!world.pet->loadGame(in)) return false;
    XPlayer& hero = *world.player;
    io.flag(hero.petOut);
    io.flag(hero.hasPet);

    const int map = world.getSetStatus(STATUS_MAP_ID, 0, false);
    if (io.damaged() || !disp->hasMap(map)) return false;
    mapLoaded = world.loadMap(map, -1, -1, 0, false);
    if (!mapLoaded) {
        disp->loadingStep = kMapLoadFailed;
        return false;
    }
    const bool objectsRead =
        readObjectBlocks(in, world.npcs,
                         [&world](const XObj& stored) {
                             return &world.addNpc(stored.cedId, stored.cell(), stored.nByteData[bd_eventId]);
                         }) &&
        readObjectBlocks(in, world.buildings, [](const XObj&) -> XObj* { return nullptr; });
    if (!objectsRead) return false;

    int worldStatus = 0;
    tailFields(io, world, hero, *disp, worldStatus, world.mapId);
    if (io.damaged() || world.mapId != map) return false;
    world.difficulty = std::clamp(world.difficulty, 0, kDifficulties - 1);
    if (!hasIndex(hero.villages, hero.villageIndex)) hero.villageIndex = 0;

    disp->playSound(Music{disp->musicIndex});
    const Point ahead = hero.cell() + directionStep(hero.nByteData[bd_moveDir]);
    const Point centre = world.gridToPos(ahead.x, ahead.y);
    world.centerX = centre.x;
    world.centerY = centre.y;
    world.setCenter(world.centerX, world.centerY - kCameraLift, false, true);
    world.drawList.clear();
    world.insert(hero);
    for (const auto& npc : world.npcs) world.insert(*npc);
    world.getSetStatus(STATUS_GAME, worldStatus, true);
    hero.afterSlotLoad();

    if (getFlag(kInterstitialFlag) == 1) {
        adInstLoad();
        disp->adCountdown = 0;
        disp->adInstEnabled = true;
    }
    if (getFlag(kOfferWallFlag) == 1) {
        adWallLoad();
        disp->offerWallOn = true;
    }
    return true;
}

RMSMg::SlotSummary RMSMg::summary(size_t index) const {
    return {game->slotLevel[index], game->slotMap[index], game->slotClass[index], game->slotAttack[index],
            game->slotDefence[index]};
}

void RMSMg::restoreSummary(size_t index, const SlotSummary& kept) {
    game->slotLevel[index] = kept.level;
    game->slotMap[index] = kept.map;
    game->slotClass[index] = kept.heroClass;
    game->slotAttack[index] = kept.attack;
    game->slotDefence[index] = kept.defence;
}
