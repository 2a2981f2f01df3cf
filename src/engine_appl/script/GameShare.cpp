/*
 * Runs event scripts, which are tables of packed 32-bit words. A run holds a script id, an event
 * kind, a condition and a position, and trigger walks the table from that position, executing the
 * words that match both kind and condition. The Flow that a command returns decides whether the
 * walk goes on, stops with the run's position kept, or leaves at once. A command that has to wait
 * sets the run's waitCode or opens a dialog before it stops, while a test moves the run into its
 * then or else branch. Effects land mostly in the shared Games state, in the hero and in the
 * objects of the map.
 */
#include "engine_appl/script/GameShare.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"

namespace {

using namespace operand;

/// A run in this state is switched off and ends at once.
constexpr int kConditionDisabled = 16;
// The highest condition that isTrigger lets start a run; the disabled state lies just above it.
constexpr int kMaxCondition = 15;
// Counts the title too, so a choice offers at most 255 options.
constexpr size_t kMaxLines = 256;

/// What a `target of kind` field names.
constexpr int kTargetNone = 0;
// Kinds above this one are compared with bd_kind of the map's objects.
constexpr int kTargetHero = 1;

// Setting the map only changes the map id and lets the script go on, while a transfer within the
// map ends the run.
enum TransferType : int { kTransferSetMap = 0, kTransferHere = 1 };

// The meaning of the A, B and kind fields changes with the sub-operation: a cell for walks and
// spells, a pose for animations, switches for the view and the world.
enum NpcSub : int {
    kNpcWalk = 0,
    kNpcWaitWalks = 1,
    kNpcAnimateAndWait = 2,
    kNpcSpell = 3,
    kNpcAnimate = 4,
    kNpcViewEffect = 5,
    kNpcWorld = 6,
    kNpcSound = 7,
};
// Selected by kNpcKind when the sub-operation is kNpcViewEffect, so the kind names no object
// there.
enum ViewEffect : int {
    kViewShake = 0,
    kViewBlack = 1,
    kViewLetterbox = 2,
    kViewWorldRun = 3,
    kViewHideWorld = 4,
    kViewPan = 5,
    kViewLongShake = 6,
    kViewEquip = 7,
    kViewPauseNpcs = 8,
};
// The shake time that stands for a shake switched on; switching it off writes 0.
constexpr int kLongShake = 30000;
// Steps for each unit of the script's field, so a field of 3 runs the world for 30 steps.
constexpr int kWorldRunUnit = 10;
/// The animation that lifts the hero into the air.
constexpr int kFlyAnimation = 11;
/// Of the spell that `kNpcSpell` makes.
constexpr int kScriptSpellType = 80;
/// `kNpcKind` of `kNpcWorld` and `kNpcSound`.
constexpr int kWorldScene = 0;
constexpr int kWorldStop = 1;
constexpr int kSoundMusic = 0;
constexpr int kSoundEffect = 2;
// Effect files are numbered through all banks: bank 2, effect 7 is 102 * 2 + 7, which plays
// 211.mp3.
constexpr int kEffectsPerBank = 102;

// Sub-operations above the last one listed are passed to EventTask together with kTaskExpression.
enum TaskSub : int {
    kTaskExpression = 0,
    kTaskSetState = 1,
    kTaskTestState = 2,
    kTaskAddCount = 3,
    kTaskTestDone = 4,
    kTaskEmote = 5,
};
/// `kTaskCol` of `kTaskSetState` that offers the quest, and of `kTaskTestState` that asks whether it runs.
constexpr int kTaskOffer = 1;

// The mode also decides what the column and row fields mean: a cell for the hero or a target, a
// kind and an event for a new object, a direction and a level argument for kPlaceLevel.
enum PlaceMode : int { kPlaceHero = 0, kPlaceNew = 1, kPlaceTarget = 2, kPlaceLevel = 3 };

/// The grant of each `kGiveType`.
constexpr std::array<int, 4> kGrantTypes{OBJ_MONEY, OBJ_EQUIP, OBJ_GOODS, OBJ_MATERIAL};
// Scripts count money in hundreds: a count of 5 grants 500, and one of -2 takes the amount -200 to
// addObj.
constexpr int kGoldUnit = 100;

// A finished quest still counts as taken, so its counter goes on rising and the test for a running
// quest still succeeds.
bool isTaken(const TaskRecord& task) {
    return task.state == kTaskTaken || task.state == kTaskDone;
}

}  // namespace

// ---- Starting runs ----

bool GameShare::isTrigger(std::span<const int32_t> words, int kind, int state) {
    // Only these three kinds are started through this check. Branch kinds such as EVENT_THEN are
    // refused, since a run reaches them from a test inside it.
    if (kind != EVENT_ENTER_MAP && kind != EVENT_TOUCH && kind != EVENT_SPARE) return false;
    return state <= kMaxCondition && hasWords(words, kind, state);
}

// Tells whether at least one word would match, without executing anything; an empty table gives
// false.
bool GameShare::hasWords(std::span<const int32_t> words, int kind, int state) {
    if (state == kConditionDisabled) return false;
    return std::ranges::any_of(
        words, [&](int32_t bits) { return ScriptWord{static_cast<uint32_t>(bits)}.matches(kind, state); });
}

// The first pass happens right here, before the run is handed to games. Only a run that has not
// ended and still has words ahead is kept, which covers those stopped by a wait or a dialog. A run
// that got through its table in one pass is destroyed on return.
bool GameShare::startRun(int script, int kind, int state, XObj* object) {
    // The run lives on the heap, so the address that check and select give to the dialog stays the
    // same when the pointer is moved into pushScript.
    auto scriptRun = std::make_unique<GameShare>(script, kind, state, object);
    const bool consumed = trigger(*scriptRun);
    const auto words = games->scriptWords(script);
    if (!scriptRun->ended && scriptRun->pc < static_cast<int>(words.size()))
        games->pushScript(std::move(scriptRun));
    return consumed;
}

// Runs the system script, always as script 0 and without an owner, under the condition kept in
// STATUS_SYSTEM_COND. From a map it uses the table already loaded and does nothing if there is
// none; otherwise the system script becomes the whole table and the old texts are dropped.
void GameShare::triggerSystem(int kind, bool fromMap) {
    const int state = games->getSetStatus(STATUS_SYSTEM_COND, 0, false);
    if (fromMap) {
        if (games->scripts.empty()) return;
    } else if (disp) {
        games->scripts = {disp->systemScript};
        games->scriptTexts.clear();
    }
    // Kept in its own member instead of going through pushScript, and replaced by the next call.
    systemRun_ = std::make_unique<GameShare>(0, kind, state, nullptr);
    games->setGameStatus(GAME_STATUS_SCRIPT);
    trigger(*systemRun_);
}

// ---- The run loop ----

bool GameShare::trigger(GameShare& run) {
    auto words = games->scriptWords(run.scriptId);
    if (words.empty() || run.condition == kConditionDisabled) {
        games->removeScript(run);
        return false;
    }
    // A command that leaves the map replaces the script table under the run, which then ends.
    const int32_t* table = words.data();
    bool consumed = false;
    while (true) {
        words = games->scriptWords(run.scriptId);
        if (words.data() != table) {
            run.ended = true;
            return consumed;
        }
        if (run.pc < 0 || run.pc >= static_cast<int>(words.size())) break;
        const ScriptWord word{static_cast<uint32_t>(words[static_cast<size_t>(run.pc)])};
        // Words of other kinds or conditions are stepped over, not treated as the end. This is how
        // branches work: after a test has set the kind to EVENT_THEN, the else words and the words
        // of the starting event no longer match.
        if (!word.matches(run.eventKind, run.condition)) {
            ++run.pc;
            continue;
        }
        // One matching touch word is enough to report the touch as consumed, even if later words
        // are of another sort.
        if (word.eventKind() == EVENT_TOUCH) {
            stopHeroForTouch();
            consumed = true;
        }
        // The two counter commands leave running sound effects alone. For the rest the pause comes
        // before execute, so an effect that the command itself starts is not cut off by it.
        const bool playsSound = word.command() == SCRIPT_CMD_SYSTEM &&
                                (word[kSystemSub] == kSysCounter || word[kSystemSub] == kSysCounterTest);
        if (!playsSound && disp) disp->pauseAllSoundEffect();
        const Flow flow = execute(run, word);
        if (flow == Flow::Next) {
            ++run.pc;
            continue;
        }
        // Leave reports false even when a touch word was met, and LeaveConsumed reports true even
        // when none was. Both skip the clean-up below, because the command has already dealt with
        // the waiting runs.
        if (flow == Flow::Leave) return false;
        if (flow == Flow::LeaveConsumed) return true;
        break;
    }
    // A stopped run normally still has its position inside the table and is left alone here; only
    // one that has reached the end is removed, and only while events are stacked.
    if (run.pc >= static_cast<int>(games->scriptWords(run.scriptId).size()) && !games->eventStack.empty()) {
        games->removeScript(run);
    }
    return consumed;
}

// Puts the hero at rest before a touched object's script acts. A hero on an automatic path or busy
// collecting is not interrupted, and in flight the flying action is kept instead of standing. The
// black screen and pending input are cleared in every case, so old keys do not carry over into the
// script.
void GameShare::stopHeroForTouch() {
    if (XPlayer* hero = games->player.get(); hero && hero->aiPath.empty() && hero->action() != ACT_COLLECT) {
        auto& bytes = hero->nByteData;
        if (games->gamesData && games->gamesData->bFlyCrossMap) {
            hero->setAction(bytes[bd_moveDir], bytes[bd_face], ACT_FLY);
        } else {
            bytes[bd_frameTime] = bytes[bd_baseFrameTime];
            bytes[bd_speed] = bytes[bd_baseSpeed];
            hero->setAction(bytes[bd_moveDir], bytes[bd_face], ACT_STAND);
        }
    }
    if (games->bufferMap) games->bufferMap->blackScreen = false;
    if (disp) {
        disp->clearKey();
        disp->clearPointer();
    }
}

// A command code without a case counts as done, so the run moves on to the next word.
GameShare::Flow GameShare::execute(GameShare& run, ScriptWord word) {
    switch (word.command()) {
        case SCRIPT_CMD_CAPTION: return caption(run, word);
        case SCRIPT_CMD_TRANSFER: return transfer(run, word);
        case SCRIPT_CMD_SET_VALUE: return setValue(run, word);
        case SCRIPT_CMD_OBJ_STATE: return objectState(run, word);
        case SCRIPT_CMD_SYSTEM: return system(run, word);
        case SCRIPT_CMD_OWNER: return ownerLook(run, word);
        case SCRIPT_CMD_GIVE: return give(word);
        case SCRIPT_CMD_REWARD: return reward(word);
        case SCRIPT_CMD_MAP_OBJ: return mapObject(run, word);
        case SCRIPT_CMD_NPC: return npc(run, word);
        case SCRIPT_CMD_TASK: return task(run, word);
        case SCRIPT_CMD_CHECK: return check(run, word);
        case SCRIPT_CMD_SELECT: return select(run, word);
        case SCRIPT_CMD_PLACE: return place(word);
        case SCRIPT_CMD_COLLECT: return collect(run, word);
        default: return Flow::Next;
    }
}

// Stops the current pass with the run already turned to its branch; the words of that branch
// follow in the same table.
GameShare::Flow GameShare::branch(GameShare& run, bool taken) {
    run.eventKind = taken ? EVENT_THEN : EVENT_ELSE;
    // Past the test, so that a test inside a branch of the same kind is not met again.
    ++run.pc;
    return Flow::Stop;
}

// The first object in list order wins when several share a kind. Objects without an animation
// table are passed over, and null means that nothing on this map fits.
XObj* GameShare::targetOfKind(int kind) const {
    if (kind == kTargetNone) return nullptr;
    if (kind == kTargetHero) return games->player.get();
    for (const auto& npc : games->npcs) {
        if (npc->animTable && npc->nByteData[bd_kind] == kind) return npc.get();
    }
    return nullptr;
}

// A field of 0 means the current map and other values are one too high: 1 is map 0 and 5 is map 4.
int GameShare::mapOperand(int field) const {
    return field == 0 ? games->mapId : field - 1;
}

namespace {
// Coded like the map field, with 0 standing for the object whose id equals the run's script id.
int objectOperand(const GameShare& run, int field) {
    return field == 0 ? run.scriptId : field - 1;
}
}  // namespace

// ---- The commands ----

GameShare::Flow GameShare::caption(GameShare& run, ScriptWord word) {
    games->messageText = word[kCaptionText];
    games->messageKind = word[kCaptionKind];
    games->messageLine = 0;
    games->captionTime = word[kCaptionTime];
    games->messageParam = word[kCaptionParam];
    run.waitCode = kWaitMessage;
    return Flow::Stop;
}

GameShare::Flow GameShare::transfer(GameShare& run, ScriptWord word) {
    const int type = word[kTransferType];
    // The column is stored one too high, unlike the row: a field of 12 means column 11.
    const int x = word[kTransferX];
    const int y = word[kTransferY];
    const int dir = word[kTransferDir];
    platform::log("iType = %d", type);
    platform::log("iPosX = %d", x - 1);
    platform::log("iPosY = %d", y);
    platform::log("iDir = %d", dir);
    if (type == kTransferHere) {
        // Travel drops every waiting run; this one ends with it.
        run.ended = true;
        Transport(games->mapId, x - 1, y, dir);
        return Flow::LeaveConsumed;
    }
    if (type == kTransferSetMap) {
        // The save has to come before mapId changes, so that it is made while the old map is still
        // the current one. On map 7 a field of 0 then leads to map 8, and a field of 4 to map 3.
        if (games->mapId >= 1 && disp) disp->AutoSave(false);
        games->mapId = static_cast<int16_t>(x == 0 ? games->mapId + 1 : x - 1);
    }
    return Flow::Next;
}

// The destination depends on who runs the script: the owner's reset time if there is one, else the
// system value for script 0 and the script value for the others.
GameShare::Flow GameShare::setValue(GameShare& run, ScriptWord word) {
    const int value = word[kValue] & 0xFFFF;
    if (run.owner) {
        run.owner->nShortData[sd_resetTime] = static_cast<int16_t>(value);
    } else {
        games->getSetStatus(run.scriptId == 0 ? STATUS_SYSTEM_VALUE : STATUS_SCRIPT_VALUE, value, true);
    }
    return Flow::Next;
}

GameShare::Flow GameShare::objectState(GameShare& run, ScriptWord word) {
    games->getSetNPCStatus(mapOperand(word[kStateMap]), objectOperand(run, word[kStateObject]),
                           word[kStateValue], true);
    return Flow::Next;
}

// Without an owner, as in the system script, the word has no effect. One direction field serves as
// both the moving and the facing direction.
GameShare::Flow GameShare::ownerLook(GameShare& run, ScriptWord word) {
    if (XObj* owner = run.owner) {
        owner->nByteData[bd_kind] = static_cast<int8_t>(word[kOwnerKind]);
        owner->setLevel(word[kOwnerLevel], word[kOwnerRow]);
        owner->setAction(word[kOwnerDir], word[kOwnerDir], ACT_STAND);
    }
    return Flow::Next;
}

GameShare::Flow GameShare::give(ScriptWord word) {
    XPlayer* hero = games->player.get();
    if (!hero) return Flow::Next;
    // The field indexes the grant table directly, so it has to stay within 0 to 3.
    const int type = kGrantTypes[static_cast<size_t>(word[kGiveType])];
    // Counts are stored with a bias so that the field can also express negative amounts. For money
    // the amount travels in the id.
    const int count = word[kGiveCount] - kCountBias;
    const int id = type == OBJ_MONEY ? count * kGoldUnit : word[kGiveId];
    // An item that its table does not know is given to no one: nothing could ever pick it up.
    if (!hero->addObj(id, type, count, true, false) && hero->knowsObj(id, type) && games->gamesData) {
        // No room: the grant waits on the ground under the hero.
        const Point at = games->gridToPos(hero->cell().x, hero->cell().y);
        games->gamesData->downGoods.push_back({id, at.x, at.y, type, count});
    }
    return Flow::Next;
}

GameShare::Flow GameShare::reward(ScriptWord word) {
    enum RewardSub : int { kExp = 0, kSkillPoints = 1, kAttributes = 2, kHudFeatures = 4 };
    XPlayer* hero = games->player.get();
    if (!hero) return Flow::Next;
    const int value = word[kRewardValue];
    const auto add = [value](int16_t& to) { to = static_cast<int16_t>(to + value); };
    // Experience goes through addExp, while skill points and attributes are added straight to
    // their fields. The HUD features are different: the value replaces all flags, so a script must
    // name the old ones again to keep them.
    switch (word[kRewardSub]) {
        case kExp: hero->addExp(value); break;
        case kSkillPoints: add(hero->skillPoints); break;
        case kAttributes:
            // Each of the four attributes gets the full value; a reward of 2 adds 8 points in all.
            for (const int stat : {sd_str, sd_agi, sd_wis, sd_vit})
                add(hero->nShortData[static_cast<size_t>(stat)]);
            break;
        case kHudFeatures: hero->uiFlags = static_cast<uint32_t>(value); break;
        default: break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::mapObject(GameShare& run, ScriptWord word) {
    const int map = mapOperand(word[kStateMap]);
    const int object = objectOperand(run, word[kStateObject]);
    if (map < 0 || map >= static_cast<int>(games->mapObjStates.size())) return Flow::Next;
    Bytes& states = games->mapObjStates[static_cast<size_t>(map)];
    if (object >= static_cast<int>(states.size())) return Flow::Next;
    // A value of 0 leaves the stored state as it is, yet the objects are still hidden below.
    if (const int value = word[kStateValue]; value != 0)
        states[static_cast<size_t>(object)] = static_cast<int8_t>(value);
    // Live objects exist for the current map only; for another map the stored state is all that
    // changes. The draw list is marked stale so that the hidden objects drop out of it.
    if (map == games->getSetStatus(STATUS_MAP_ID, 0, false)) {
        for (const auto& npc : games->npcs) {
            if (npc->nByteData[bd_eventId] == object) npc->nByteData[bd_anim] = kAnimHidden;
        }
        games->dirtyFlags |= kDirtyDrawList;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::check(GameShare& run, ScriptWord word) {
    const int count = word[kCheckCount];
    const XPlayer* hero = games->player.get();
    // A count of 0 skips the test and goes straight to the question. If something is lacking, no
    // question is asked and the run waits with kWaitNotEnough.
    if (count > 0 && !(hero && hero->CheckObj(word[kCheckKind], word[kCheckItem], count))) {
        games->setGameStatus(GAME_STATUS_SCRIPT);
        run.waitCode = kWaitNotEnough;
        return Flow::Stop;
    }
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_SCRIPT_ASK, {.run = &run});
    box.ask(games->scriptText(run.scriptId, word[kCheckText]));
    return Flow::Stop;
}

// The first line of the text is the title and the others are the options: three lines make a title
// with two choices.
GameShare::Flow GameShare::select(GameShare& run, ScriptWord word) {
    Strings lines = Vekdisp::splitString(games->scriptText(run.scriptId, word[kSelectText]), '\n');
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    if (lines.size() < 2) {
        // Nothing to choose: the branch of the state the run has.
        games->setGameStatus(GAME_STATUS_SCRIPT);
        run.waitCode = kWaitChoice;
        return Flow::Stop;
    }
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_SCRIPT_SELECT, {.run = &run});
    const std::string title = lines.front();
    box.select(title, Strings(lines.begin() + 1, lines.end()), word[kSelectFlag] != 0);
    return Flow::Stop;
}

GameShare::Flow GameShare::place(ScriptWord word) {
    const int kind = word[kPlaceKind];
    const int column = word[kPlaceColumn];
    const int row = word[kPlaceRow];
    // Checks against the size of the current view; a cell outside it leaves the object where it
    // was.
    const bool onGrid = column < games->view.columns && row < games->view.rows;
    switch (word[kPlaceMode]) {
        case kPlaceHero:
            if (XPlayer* hero = games->player.get(); hero && onGrid) {
                hero->nByteData[bd_gridX] = static_cast<int8_t>(column);
                hero->nByteData[bd_gridY] = static_cast<int8_t>(row);
                // The pixel position must follow the cell, since the two are stored separately.
                const Point at = games->gridToPos(column, row);
                hero->nShortData[sd_x] = static_cast<int16_t>(at.x);
                hero->nShortData[sd_y] = static_cast<int16_t>(at.y);
                games->dirtyFlags |= kDirtyDrawList;
            }
            break;
        case kPlaceNew: {
            // The new object's cell comes later, from a script of its own: the fields name its event and
            // kind. Its figure is an entry of the map's table of actors.
            const Shorts& actors = games->mapObjectTables[kActorTable];
            if (kind >= static_cast<int>(actors.size())) break;
            XObj& obj = games->addNpc(actors[static_cast<size_t>(kind)], {0, 0}, row);
            obj.nByteData[bd_kind] = static_cast<int8_t>(column);
            break;
        }
        case kPlaceTarget:
            if (XObj* target = targetOfKind(kind); target && onGrid) {
                auto& bytes = target->nByteData;
                // The home cell moves along with the object, so its home is the new place and not
                // the one it was created at.
                bytes[bd_gridX] = bytes[bd_homeX] = static_cast<int8_t>(column);
                bytes[bd_gridY] = bytes[bd_homeY] = static_cast<int8_t>(row);
                const Point at = games->gridToPos(column, row);
                target->nShortData[sd_x] = static_cast<int16_t>(at.x);
                target->nShortData[sd_y] = static_cast<int16_t>(at.y);
                games->dirtyFlags |= kDirtyDrawList;
            }
            break;
        case kPlaceLevel:
            if (XObj* target = targetOfKind(kind)) {
                // In this mode the row is the second argument of setLevel and the column is the
                // direction.
                target->setLevel(1, row);
                target->setAction(column, column, ACT_STAND);
            }
            break;
        default: break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::collect(GameShare& run, ScriptWord word) {
    XPlayer* hero = games->player.get();
    if (!hero || !run.owner) return Flow::Next;
    // The hero is turned towards the object that owns the script before collecting starts, so the
    // word does nothing without an owner.
    const int dir = hero->getAutoDir(run.owner->position()).facing();
    // A group of 0 draws the count at random; another value is the count itself.
    const int group = word[kCollectGroup];
    hero->gatherCount = static_cast<int8_t>(group == 0 ? 1 + Ovin::getRand3(3) : group);
    hero->gatherCode = static_cast<int16_t>(word[kCollectValue]);
    hero->gatherTime = static_cast<int8_t>(word[kCollectParam]);
    hero->gatherSource = run.owner;
    hero->setAction(dir, dir, ACT_COLLECT);
    return Flow::Next;
}

// ---- Quests ----

GameShare::Flow GameShare::task(GameShare& run, ScriptWord word) {
    const int sub = word[kTaskSub];
    const int quest = word[kTaskQuest];
    const int col = word[kTaskCol];
    // The emotes name an object by its event, not a quest.
    if (sub == kTaskEmote) return emote(quest, col);
    // Handled before the range check below because EventTask takes these numbers as they are and
    // no quest record is indexed.
    if (sub == kTaskExpression || sub > kTaskEmote) {
        if (games->gamesData) games->gamesData->EventTask(sub != kTaskExpression, quest, col);
        return Flow::Next;
    }
    if (quest >= kTaskCount) return Flow::Next;
    TaskRecord& record = games->tasks[static_cast<size_t>(quest)];
    switch (sub) {
        case kTaskSetState:
            // Offering does not write a state. It notes the quest, closes the map screen to its
            // normal mode, and leaves the run waiting for the answer; the other values are stored
            // directly.
            if (col != kTaskOffer) {
                record.state = static_cast<int8_t>(col);
                return Flow::Next;
            }
            games->offerTaskId = static_cast<uint8_t>(quest);
            games->mapScreenMode = kNormalMapScreen;
            if (disp) disp->returnGameStatus = GAME_STATUS_SCRIPT;
            games->taskIndex = quest;
            run.waitCode = kWaitTaskOffer;
            return Flow::Stop;
        // Asking for kTaskOffer accepts both a taken and a finished quest, while other values need
        // the exact state.
        case kTaskTestState: return branch(run, col == kTaskOffer ? isTaken(record) : record.state == col);
        case kTaskAddCount:
            if (isTaken(record)) {
                record.current = taskCount(record.current + col);
                games->Qor_GameTask(quest);
            }
            return Flow::Next;
        case kTaskTestDone: {
            // Most goals compare the quest's own counter. Material and equipment goals look at
            // what the hero holds at this moment, with kTaskLow as the kind and the column as the
            // item, so using the items up makes the test fail again.
            if (record.type != kGoalMaterial && record.type != kGoalEquipment) {
                return branch(run, record.current >= record.needed);
            }
            const XPlayer* hero = games->player.get();
            return branch(run, hero && hero->CheckObj(word[kTaskLow], col, record.needed));
        }
        default: return Flow::Next;
    }
}

// Event 1 means the hero, other numbers the first animated object with that event id. An emote of
// 0 changes nothing, so it cannot be used to clear one.
GameShare::Flow GameShare::emote(int eventId, int emoteId) {
    XObj* target = nullptr;
    if (eventId == kTargetHero) {
        target = games->player.get();
    } else {
        const auto found = std::ranges::find_if(games->npcs, [eventId](const auto& npc) {
            return npc->animTable && npc->nByteData[bd_eventId] == eventId;
        });
        if (found != games->npcs.end()) target = found->get();
    }
    if (target && emoteId != 0) target->emoteId = static_cast<int8_t>(emoteId);
    return Flow::Next;
}

// ---- Sub-operations of the NPC command ----

GameShare::Flow GameShare::npc(GameShare& run, ScriptWord word) {
    const int sub = word[kNpcSub];
    const int kind = word[kNpcKind];
    const int b = word[kNpcB];
    const int a = word[kNpcA];
    XObj* target = targetOfKind(kind);
    switch (sub) {
        // Starts the walk and goes straight on to the next word. Several walks followed by one
        // kNpcWaitWalks therefore run side by side, and the script pauses only at the wait.
        case kNpcWalk:
            if (!target) return Flow::Next;
            if (target == games->player.get() && target->action() == ACT_FLY) target->flyWalk = true;
            games->sceneMoving = true;
            aiAutoMove(*target, b, a);
            return Flow::Next;
        case kNpcWaitWalks:
            if (!target) return Flow::Next;
            games->sceneMoving = true;
            // For a target other than the hero the camera is locked and that target becomes its
            // focus.
            if (kind > kTargetHero) {
                games->cameraLocked = true;
                target->cameraFocus = true;
            }
            run.waitCode = kWaitWalks;
            return Flow::Stop;
        case kNpcAnimateAndWait:
            if (!target) return Flow::Next;
            // Set before the call because playAnimation does not know the run and only returns the
            // stop.
            run.waitCode = kWaitAction;
            return playAnimation(*target, word, true);
        case kNpcSpell:
            if (games->gamesData) {
                const Point at = games->gridToPos(b, a);
                games->gamesData->Qor_CreatMagic(at.x, at.y, 0, kind, kScriptSpellType, nullptr, nullptr);
            }
            return Flow::Next;
        case kNpcAnimate: return target ? playAnimation(*target, word, false) : Flow::Next;
        case kNpcViewEffect: return viewEffect(run, word);
        case kNpcWorld:
            if (kind == kWorldStop) {
                games->noWorld = true;
                // Marked as ended before the waiting runs are cleared, so startRun does not push
                // this one back afterwards.
                run.ended = true;
                games->clearScripts();
                return Flow::Leave;
            }
            if (kind == kWorldScene && games->player) {
                games->player->sceneHide = b == 1;
                games->player->hudHidden = a == 1;
            }
            return Flow::Next;
        case kNpcSound:
            if (!disp) return Flow::Next;
            if (kind == kSoundEffect) disp->playEffect(std::to_string(kEffectsPerBank * b + a) + ".mp3");
            // The music field is one too high: 1 selects the entry with value 0.
            if (kind == kSoundMusic) disp->playSound(static_cast<Music>(b - 1));
            return Flow::Next;
        default: return Flow::Next;
    }
}

// Shared by the waiting and the non-waiting sub-operation. Without waiting the animation starts
// and the script goes on; with it the target is also registered in games as the object whose
// action is being watched, and the run stops.
GameShare::Flow GameShare::playAnimation(XObj& target, ScriptWord word, bool wait) {
    const int b = word[kNpcB];
    const int a = word[kNpcA];
    // The exit of a stage opens as its gate swings.
    if (target.objClass == CLASS_EXIT && b == 1 && word[kNpcKind] == 2) games->passOpen = true;
    if (!wait) {
        target.setAction(a, b, ACT_STAND, true);
        // Flight is remembered globally, and stopHeroForTouch reads it to keep the hero in the air
        // when a touch script begins.
        if (a == kFlyAnimation && games->gamesData) games->gamesData->bFlyCrossMap = true;
        target.animCycleDone = false;
        return Flow::Next;
    }
    games->sceneMoving = true;
    games->actionDone = true;
    target.animCycleDone = false;
    target.setAction(a, b, ACT_STAND, true);
    games->actionObj = &target;
    games->actionStarted = false;
    games->actionState = ACT_STAND;
    return Flow::Stop;
}

GameShare::Flow GameShare::viewEffect(GameShare& run, ScriptWord word) {
    const int b = word[kNpcB];
    const int a = word[kNpcA];
    BufferMap* view = games->bufferMap.get();
    XPlayer* hero = games->player.get();
    switch (word[kNpcKind]) {
        case kViewShake:
            if (view) {
                view->shakeTime = static_cast<int16_t>(b);
                view->shakeLock = static_cast<int8_t>(a);
            }
            return Flow::Next;
        case kViewBlack:
            if (view) view->blackScreen = b == 1;
            return Flow::Next;
        // Switching the bars on or off both make the run wait. The HUD is hidden while they are
        // on, and the height restarts from 0 so that they open afresh each time.
        case kViewLetterbox:
            if (b == 1) {
                if (hero) {
                    hero->nByteData[bd_frameTime] = hero->nByteData[bd_baseFrameTime];
                    hero->hudHidden = true;
                }
                if (view) {
                    view->letterboxHeight = 0;
                    view->letterboxHold = false;
                    view->letterboxOn = true;
                }
            } else {
                if (hero) hero->hudHidden = false;
                if (view) view->letterboxOn = false;
            }
            run.waitCode = kWaitLetterbox;
            return Flow::Stop;
        case kViewWorldRun:
            games->dynamicStep = 0;
            games->dynamicSteps = kWorldRunUnit * b;
            games->dynamicMagic = a == 1;
            run.waitCode = kWaitWorldRun;
            return Flow::Stop;
        case kViewHideWorld:
            if (disp) disp->scriptScreenFlag = b == 1;
            return Flow::Next;
        case kViewPan: {
            // The script names a cell, while the pan target is kept in pixels.
            const Point at = games->gridToPos(b, a);
            games->panTargetX = at.x;
            games->panTargetY = at.y;
            games->sceneMoving = true;
            run.waitCode = kWaitPan;
            return Flow::Stop;
        }
        case kViewLongShake:
            if (view) {
                view->shakeTime = static_cast<int16_t>(b == 1 ? kLongShake : 0);
                view->shakeLock = static_cast<int8_t>(a);
            }
            return Flow::Next;
        case kViewEquip:
            // Changes the worn item in two places that must agree, the slot's record and the
            // hero's short data. Item ids count from 1 and table rows from 0, so item 5 takes its
            // icon from row 4.
            if (hero && b < kEquipSlotCount) {
                ItemRecord& worn = hero->equipItems[static_cast<size_t>(b)];
                worn.it_id = static_cast<int16_t>(a);
                worn.it_icon =
                    static_cast<int16_t>(disp ? disp->nFurnishmentData.get(a - 1, EQUIP_COL_ICON) : 0);
                hero->nShortData[static_cast<size_t>(sd_equip + b)] = static_cast<int16_t>(a);
            }
            return Flow::Next;
        case kViewPauseNpcs:
            // An A of 1 resumes the objects and 0 pauses them; other values do nothing. B is
            // handed on as a flag in both cases.
            if (a == 1) games->resumeNpcs(b == 1);
            if (a == 0) games->pauseNpcs(b == 1);
            return Flow::Next;
        default: return Flow::Next;
    }
}
