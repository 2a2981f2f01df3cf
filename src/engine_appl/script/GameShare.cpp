#include "engine_appl/script/GameShare.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"

namespace {

using namespace operand;

/// A run in this state is switched off and ends at once.
constexpr int kConditionDisabled = 16;
constexpr int kMaxCondition = 15;
constexpr size_t kMaxLines = 256;

/// What a `target of kind` field names.
constexpr int kTargetNone = 0;
constexpr int kTargetHero = 1;

enum TransferType : int { kTransferSetMap = 0, kTransferHere = 1 };

enum SystemSub : int {
    kSysCountdown = 0,
    kSysShop = 1,
    kSysCode = 2,
    kSysFlyAndReset = 3,
    kSysStateAdd = 4,
    kSysCounter = 5,
    kSysCounterTest = 6,
    kSysProgress = 7,
};

enum CountdownOp : int { kCountdownSet = 1, kCountdownShow = 2, kCountdownTest = 3, kCountdownClear = 4 };
/// Frames of play in one unit of `kCountdownSet`: twenty seconds.
constexpr int kCountdownUnit = 600;
/// `kSystemV` values, as stored.
constexpr int kStoredZero = kSignedBias;
constexpr int kStoredOne = kSignedBias + 1;

/// `kSystemB` of the shop command that opens one of the two other screens.
constexpr int kOtherScreens = 7;

enum ProgressOp : int {
    kProgressHealAndRecords = 0,
    kProgressTitle = 1,
    kProgressStoryTest = 2,
    kProgressUnlockSkill = 3,
    kProgressClassChoice = 4,
    kProgressOpenStage = 6,
    kProgressStageClear = 7,
    kProgressUiAnime = 8,
};
constexpr int kRecordsQuestion[] = {4, 9};  ///< Entry and line of the text table.
constexpr int kFirstUiAnime = 9;

enum CounterMode : int { kCounterSet = 0, kCounterAdd = 1 };
enum CounterTest : int { kCounterBelow = 0, kCounterAtLeast = 1 };
constexpr int kLatchTest = 0;
constexpr int kCounterCount = 31;
/// The counter that the stage's exit watches.
constexpr int kExitCounter = 1;

/// Codes of `kSysCode`.
enum SystemCode : int {
    kCodeThen = 1,
    kCodeChest = 3,
    kCodeScriptFlag = 12,
    kCodeScriptMark = 13,
    kCodePetGift = 14,
    kCodeMarkA = 15,
    kCodeSelectMap = 17,
    kCodeMarkB = 18,
    kCodeRating = 20,
};
constexpr int kChestPrice = 20;
constexpr int kPetGiftCount = 10;

/// A tutorial that a code raises: a guide record of the hero, or else one of his guide marks.
struct Guide {
    int code = 0;
    GuideRecord XPlayer::*record = nullptr;
    int mark = -1;
    int anime = 0;
    bool waits = false;  ///< The run stays on the word until the guided screen resumes it.
};
constexpr std::array kGuides{
    Guide{4, &XPlayer::combineGuide, -1, 14},       Guide{6, nullptr, kMarkSkills, 13},
    Guide{7, &XPlayer::goodsGuide, -1, 14, true},   Guide{9, &XPlayer::statusGuide, -1, 14},
    Guide{21, nullptr, kMarkJoystick, 15},          Guide{22, nullptr, kMarkAttack, 14},
    Guide{23, nullptr, kMarkAttack2, 14},           Guide{24, &XPlayer::skillGuide, -1, 14, true},
    Guide{25, &XPlayer::talentGuide, -1, 14},       Guide{26, &XPlayer::hudGuide, -1, 14},
    Guide{27, &XPlayer::skillGuide2, -1, 14, true}, Guide{28, &XPlayer::ultimateGuide, -1, 13},
};
enum GuideCode : int { kGuideSkill = 24, kGuideTalent = 25, kGuideSkillRow = 27, kGuideUltimate = 28 };
/// Indices of `XPlayer::menuOpen` that the skill and talent guides raise.
constexpr int kSkillMenuSeen = 1;
constexpr int kTalentMenuSeen = 2;
/// The ultimate guide dims the world under the hero.
constexpr int kGuideCoverOpacity = 100;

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
constexpr int kLongShake = 30000;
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
constexpr int kEffectsPerBank = 102;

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

enum PlaceMode : int { kPlaceHero = 0, kPlaceNew = 1, kPlaceTarget = 2, kPlaceLevel = 3 };

/// The grant of each `kGiveType`.
constexpr std::array<int, 4> kGrantTypes{OBJ_MONEY, OBJ_EQUIP, OBJ_GOODS, OBJ_MATERIAL};
constexpr int kGoldUnit = 100;

bool isTaken(const TaskRecord& task) {
    return task.state == kTaskTaken || task.state == kTaskDone;
}

}  // namespace

// ---- Starting runs ----

bool GameShare::isTrigger(std::span<const int32_t> words, int kind, int state) {
    if (words.empty() || state > kMaxCondition) return false;
    if (kind != EVENT_ENTER_MAP && kind != EVENT_TOUCH && kind != EVENT_SPARE) return false;
    return std::ranges::any_of(
        words, [&](int32_t bits) { return ScriptWord{static_cast<uint32_t>(bits)}.matches(kind, state); });
}

bool GameShare::startRun(int script, int kind, int state, XObj* object) {
    auto scriptRun = std::make_unique<GameShare>(script, kind, state, object);
    const bool consumed = trigger(*scriptRun);
    const auto words = games->scriptWords(script);
    if (!scriptRun->ended && scriptRun->pc < static_cast<int>(words.size()))
        games->pushScript(std::move(scriptRun));
    return consumed;
}

void GameShare::triggerSystem(int kind, bool fromMap) {
    const int state = games->getSetStatus(STATUS_SYSTEM_COND, 0, false);
    if (fromMap) {
        if (games->scripts.empty()) return;
    } else if (disp) {
        games->scripts = {disp->systemScript};
        games->scriptTexts.clear();
    }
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
        if (!word.matches(run.eventKind, run.condition)) {
            ++run.pc;
            continue;
        }
        if (word.eventKind() == EVENT_TOUCH) {
            stopHeroForTouch();
            consumed = true;
        }
        const bool playsSound = word.command() == SCRIPT_CMD_SYSTEM &&
                                (word[kSystemSub] == kSysCounter || word[kSystemSub] == kSysCounterTest);
        if (!playsSound && disp) disp->pauseAllSoundEffect();
        const Flow flow = execute(run, word);
        if (flow == Flow::Next) {
            ++run.pc;
            continue;
        }
        if (flow == Flow::Leave) return false;
        if (flow == Flow::LeaveConsumed) return true;
        break;
    }
    if (run.pc >= static_cast<int>(games->scriptWords(run.scriptId).size()) && !games->eventStack.empty()) {
        games->removeScript(run);
    }
    return consumed;
}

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

GameShare::Flow GameShare::branch(GameShare& run, bool taken) {
    run.eventKind = taken ? EVENT_THEN : EVENT_ELSE;
    // Past the test, so that a test inside a branch of the same kind is not met again.
    ++run.pc;
    return Flow::Stop;
}

XObj* GameShare::targetOfKind(int kind) const {
    if (kind == kTargetNone) return nullptr;
    if (kind == kTargetHero) return games->player.get();
    for (const auto& npc : games->npcs) {
        if (npc->animTable && npc->nByteData[bd_kind] == kind) return npc.get();
    }
    return nullptr;
}

int GameShare::mapOperand(int field) const {
    return field == 0 ? games->mapId : field - 1;
}

namespace {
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
        if (games->mapId >= 1 && disp) disp->AutoSave(false);
        games->mapId = static_cast<int16_t>(x == 0 ? games->mapId + 1 : x - 1);
    }
    return Flow::Next;
}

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
    const int type = kGrantTypes[static_cast<size_t>(word[kGiveType])];
    const int count = word[kGiveCount] - kCountBias;
    const int id = type == OBJ_MONEY ? count * kGoldUnit : word[kGiveId];
    if (!hero->addObj(id, type, count, true, false) && games->gamesData) {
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
    switch (word[kRewardSub]) {
        case kExp: hero->addExp(value); break;
        case kSkillPoints: add(hero->skillPoints); break;
        case kAttributes:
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
    if (const int value = word[kStateValue]; value != 0)
        states[static_cast<size_t>(object)] = static_cast<int8_t>(value);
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
    const bool onGrid = column < games->view.columns && row < games->view.rows;
    switch (word[kPlaceMode]) {
        case kPlaceHero:
            if (XPlayer* hero = games->player.get(); hero && onGrid) {
                hero->nByteData[bd_gridX] = static_cast<int8_t>(column);
                hero->nByteData[bd_gridY] = static_cast<int8_t>(row);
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
    const int dir = hero->getAutoDir(run.owner->position()).facing();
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
    if (sub == kTaskExpression || sub > kTaskEmote) {
        if (games->gamesData) games->gamesData->EventTask(sub != kTaskExpression, quest, col);
        return Flow::Next;
    }
    if (quest >= kTaskCount) return Flow::Next;
    TaskRecord& record = games->tasks[static_cast<size_t>(quest)];
    switch (sub) {
        case kTaskSetState:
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
        case kTaskTestState: return branch(run, col == kTaskOffer ? isTaken(record) : record.state == col);
        case kTaskAddCount:
            if (isTaken(record)) {
                record.current = taskCount(record.current + col);
                games->Qor_GameTask(quest);
            }
            return Flow::Next;
        case kTaskTestDone: {
            if (record.type != kGoalMaterial && record.type != kGoalEquipment) {
                return branch(run, record.current >= record.needed);
            }
            const XPlayer* hero = games->player.get();
            return branch(run, hero && hero->CheckObj(word[kTaskLow], col, record.needed));
        }
        default: return Flow::Next;
    }
}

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

// ---- Sub-operations of the system command ----

GameShare::Flow GameShare::system(GameShare& run, ScriptWord word) {
    switch (word[kSystemSub]) {
        case kSysCountdown: return countdown(run, word);
        case kSysShop: return openShop(word);
        case kSysCode: return systemCode(run, word);
        case kSysFlyAndReset:
            if (word[kSystemA] == 1 && games->gamesData) games->gamesData->bFlyCrossMap = false;
            if (word[kSystemA] == 0 && games->player) games->player->resetOnMapLoad = true;
            return Flow::Next;
        case kSysStateAdd: {
            const int map = word[kSystemA];
            const int object = word[kSystemB];
            if (map < static_cast<int>(games->mapObjStates.size())) {
                Bytes& states = games->mapObjStates[static_cast<size_t>(map)];
                if (object < static_cast<int>(states.size())) {
                    int8_t& state = states[static_cast<size_t>(object)];
                    state = static_cast<int8_t>(state + word[kSystemV] - kSignedBias);
                }
            }
            return Flow::Next;
        }
        case kSysCounter: return counters(word);
        case kSysCounterTest: return testCounter(run, word);
        case kSysProgress: return progress(run, word);
        default: return Flow::Next;
    }
}

GameShare::Flow GameShare::countdown(GameShare& run, ScriptWord word) {
    const int a = word[kSystemA];
    switch (word[kSystemB]) {
        case kCountdownSet: games->frameCountdown = kCountdownUnit * a; break;
        case kCountdownShow:
            if (a == 0) games->countdownShown = true;
            if (a == 1) games->countdownShown = false;
            break;
        case kCountdownTest: return branch(run, games->frameCountdown > 0);
        case kCountdownClear:
            if (word[kSystemV] == kStoredOne) games->stageClearTime = 0;
            if (word[kSystemV] == kStoredZero) games->frameCountdown = 0;
            break;
        default: break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::openShop(ScriptWord word) {
    const int b = word[kSystemB];
    int screen = GAME_STATUS_UI_SHOPPING;
    if (b != kOtherScreens) {
        games->shopType = static_cast<int8_t>(b);
        games->shopArg = static_cast<int8_t>(word[kSystemA]);
    } else if (word[kSystemV] == kStoredZero || word[kSystemV] == kStoredOne) {
        screen = word[kSystemV] == kStoredZero ? GAME_STATUS_UI_WAREHOUSE : GAME_STATUS_UI_LUCKYDRAW;
        if (disp) disp->clearPointer();
    } else {
        return Flow::Next;
    }
    games->openScreen(screen);
    return Flow::Next;
}

GameShare::Flow GameShare::systemCode(GameShare& run, ScriptWord word) {
    const int code = word[kSystemA];
    XPlayer* hero = games->player.get();
    if (std::ranges::any_of(kGuides, [code](const Guide& guide) { return guide.code == code; })) {
        return hero ? showGuide(code) : Flow::Next;
    }
    switch (code) {
        case kCodeThen: run.eventKind = EVENT_THEN; break;
        case kCodeChest: {
            Dialog& box = Dialog::getInstance();
            box.setDialogInfo(DLG_SCRIPT_CHEST, {.run = &run, .ints = {kChestPrice}});
            box.ask("是否消耗20钻石开启宝箱？");
            return Flow::Leave;
        }
        case kCodeScriptFlag:
            if (hero) hero->scriptFlag = true;
            break;
        case kCodeScriptMark: games->scriptMark = 1; break;
        case kCodePetGift:
            if (!hero) break;
            // The pet comes with its first food, and follows the hero from here on.
            if (!hero->hasPet && games->pet) {
                hero->hasPet = true;
                hero->petOut = true;
                // Its figure first: an object without one takes no level.
                games->placePet();
                games->pet->reset();
            }
            hero->addObj(0, OBJ_PETITEM, kPetGiftCount, false, false);
            games->openScreen(GAME_STATUS_UI_PET);
            hero->GetsetGameTimer(true);
            hero->petGuide = true;
            break;
        case kCodeMarkA:
            if (disp) disp->scriptMarkA = true;
            break;
        case kCodeSelectMap:
            games->openScreen(GAME_STATUS_UI_SELECTMAP);
            if (hero) hero->GetsetGameTimer(true);
            break;
        case kCodeMarkB:
            if (disp) disp->scriptMarkB = true;
            break;
        case kCodeRating: break;  // No rating service on this platform.
        default:
            // Every other code leads to the world map. With a mode in B the script shows it, and waits until
            // it is confirmed.
            if (word[kSystemB] != 0) {
                games->mapScreenMode = static_cast<uint8_t>(word[kSystemB]);
                run.waitCode = kWaitWorldMap;
                if (hero) hero->GetsetGameTimer(true);
                return Flow::Stop;
            }
            games->openScreen(GAME_STATUS_UI_MAP);
            if (hero) hero->GetsetGameTimer(true);
            break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::showGuide(int code) {
    XPlayer& hero = *games->player;
    const Guide& guide = *std::ranges::find(kGuides, code, &Guide::code);
    if (guide.waits && guide.record && (hero.*guide.record).shown) {
        // Shown already: the game plays on while the guided screen has not resumed the run.
        if (disp) games->setGameStatus(disp->returnGameStatus);
        return Flow::Stop;
    }
    hero.setAllGuideToFalse();
    if (guide.record) {
        GuideRecord& record = hero.*guide.record;
        record.shown = true;
        if (code != kGuideUltimate) record.step = 0;
    } else {
        hero.guideMarks[static_cast<size_t>(guide.mark)] = true;
    }
    if (code == kGuideSkill) hero.menuOpen[kSkillMenuSeen] = true;
    if (code == kGuideTalent) hero.menuOpen[kTalentMenuSeen] = true;
    if (code == kGuideSkillRow) hero.skillRowLock = false;
    if (disp) disp->loadUiAnime(guide.anime);
    if (code == kGuideUltimate) {
        hero.setDarkCover(kGuideCoverOpacity);
        games->pauseNpcs(false);
    }
    if (!guide.waits) return Flow::Next;
    if (disp) games->setGameStatus(disp->returnGameStatus);
    return Flow::Stop;
}

GameShare::Flow GameShare::counters(ScriptWord word) {
    const int mode = word[kSystemA];
    const int counter = word[kSystemB];
    const int value = word[kSystemV] - kSignedBias;
    if (counter >= 1 && counter <= kCounterCount) {
        int8_t& slot = games->scriptCounters[static_cast<size_t>(counter - 1)];
        if (mode == kCounterAdd) slot = static_cast<int8_t>(slot + value);
        if (mode == kCounterSet) slot = static_cast<int8_t>(value);
    }
    // One frame of the world without input, so that the change shows at once.
    XPlayer* hero = games->player.get();
    if (!hero || hero->run(0, 0)) return Flow::Next;
    games->runNPC(0, 0);
    games->runMagic();
    if (!games->cameraLocked && games->bufferMap) games->bufferMap->PlayerCenter(*hero);
    return Flow::Next;
}

GameShare::Flow GameShare::testCounter(GameShare& run, ScriptWord word) {
    const int counter = word[kSystemA];
    if (counter == kLatchTest) {
        const bool taken = !games->counterFlag;
        games->counterFlag = false;
        return branch(run, taken);
    }
    if (counter > kCounterCount) return Flow::Next;
    const int value = word[kSystemV] - kSignedBias;
    const auto counterValue = [this](int n) { return games->scriptCounters[static_cast<size_t>(n - 1)]; };
    switch (word[kSystemB]) {
        case kCounterAtLeast:
            if (counterValue(counter) >= value) games->counterFlag = true;
            break;
        case kCounterBelow:
            if (counterValue(counter) < value) {
                games->counterFlag = true;
            } else if (counterValue(kExitCounter) >= value) {
                // The stage's exit opens for good.
                if (disp) disp->animeStatus = true;
                games->passOpen = true;
                RMSMg::instance().saveMapStatus();
            }
            break;
        default: break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::progress(GameShare& run, ScriptWord word) {
    const int a = word[kSystemA];
    XPlayer* hero = games->player.get();
    switch (word[kSystemB]) {
        case kProgressHealAndRecords: {
            if (hero) {
                hero->nIntData[id_hp] = hero->nIntData[id_maxHp];
                hero->nShortData[sd_mp] = hero->nShortData[sd_maxMp];
            }
            Dialog& box = Dialog::getInstance();
            box.setDialogInfo(DLG_OPEN_RECORDS);
            box.ask(disp ? disp->getString(kRecordsQuestion[0], kRecordsQuestion[1]) : std::string());
            return Flow::Next;
        }
        case kProgressTitle: games->CheckTitleLevel(a, true); return Flow::Next;
        case kProgressStoryTest: return branch(run, games->storyValue >= a);
        case kProgressUnlockSkill:
            if (hero && a < kSkillSlotCount) hero->skillSlots[static_cast<size_t>(a)].unlocked = 1;
            return Flow::Next;
        case kProgressClassChoice:
            run.condition = games->heroClass + 1;
            games->setGameStatus(GAME_STATUS_SCRIPT);
            run.waitCode = kWaitChoice;
            return Flow::Stop;
        case kProgressOpenStage: {
            const int stage = a == 0 ? 0 : a - 1;
            games->stageOpen[static_cast<size_t>(std::min(stage, kStageCount - 1))] = 1;
            // Opening a stage clears the one before it.
            if (stage >= 1 && stage <= kStageCount) {
                games->stageState[static_cast<size_t>(stage - 1)] = STAGE_STATE_CLEARED;
            }
            RMSMg::instance().saveMapStatus();
            return Flow::Next;
        }
        case kProgressStageClear:
            if (disp) disp->clearPointer();
            games->openScreen(GAME_STATUS_UI_STAGECLEAR);
            if (hero) hero->GetsetGameTimer(true);
            return Flow::Next;
        case kProgressUiAnime:
            if (disp) {
                disp->uiAnimeShown = true;
                disp->uiAnimeId = std::max(a, kFirstUiAnime);
                disp->uiAnimeParam = word[kSystemV] - kSignedBias;
                disp->loadUiAnime(disp->uiAnimeId);
            }
            run.waitCode = kWaitUiAnime;
            return Flow::Stop;
        default: return Flow::Next;
    }
}

// ---- Sub-operations of the NPC command ----

GameShare::Flow GameShare::npc(GameShare& run, ScriptWord word) {
    const int sub = word[kNpcSub];
    const int kind = word[kNpcKind];
    const int b = word[kNpcB];
    const int a = word[kNpcA];
    XObj* target = targetOfKind(kind);
    switch (sub) {
        case kNpcWalk:
            if (!target) return Flow::Next;
            if (target == games->player.get() && target->action() == ACT_FLY) target->flyWalk = true;
            games->sceneMoving = true;
            aiAutoMove(*target, b, a);
            return Flow::Next;
        case kNpcWaitWalks:
            if (!target) return Flow::Next;
            games->sceneMoving = true;
            if (kind > kTargetHero) {
                games->cameraLocked = true;
                target->cameraFocus = true;
            }
            run.waitCode = kWaitWalks;
            return Flow::Stop;
        case kNpcAnimateAndWait:
            if (!target) return Flow::Next;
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
            if (kind == kSoundMusic) disp->playSound(static_cast<Music>(b - 1));
            return Flow::Next;
        default: return Flow::Next;
    }
}

GameShare::Flow GameShare::playAnimation(XObj& target, ScriptWord word, bool wait) {
    const int b = word[kNpcB];
    const int a = word[kNpcA];
    // The exit of a stage opens as its gate swings.
    if (target.objClass == CLASS_EXIT && b == 1 && word[kNpcKind] == 2) games->passOpen = true;
    if (!wait) {
        target.setAction(a, b, ACT_STAND, true);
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
            if (hero && b < kEquipSlotCount) {
                ItemRecord& worn = hero->equipItems[static_cast<size_t>(b)];
                worn.it_id = static_cast<int16_t>(a);
                worn.it_icon =
                    static_cast<int16_t>(disp ? disp->nFurnishmentData.get(a - 1, EQUIP_COL_ICON) : 0);
                hero->nShortData[static_cast<size_t>(sd_equip + b)] = static_cast<int16_t>(a);
            }
            return Flow::Next;
        case kViewPauseNpcs:
            if (a == 1) games->resumeNpcs(b == 1);
            if (a == 0) games->pauseNpcs(b == 1);
            return Flow::Next;
        default: return Flow::Next;
    }
}
