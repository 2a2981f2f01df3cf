/*
 * Advances scripted events by keeping the waiting runs on a stack where only the top one is
 * stepped. A step either lets the top run execute or, if it has a wait code, polls the matching
 * condition and resumes the run once that holds. Branches are stacked above the run that asked for
 * them, so they finish first. Runs taken off the stack move to retired_, which keeps references to
 * them valid for the rest of the step. Quest counts are also kept here, because some waits end by
 * recounting a quest.
 */
#include <algorithm>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

/// Pixels a frame that a scripted camera pan covers.
constexpr int kPanStep = 16;
constexpr int8_t kQuestNoticeTicks = 9;

/// The event kind of the branch that each of the first five wait codes stacks.
constexpr int branchKind(int waitCode) {
    switch (waitCode) {
        case kWaitThen: return EVENT_THEN;
        case kWaitElse: return EVENT_ELSE;
        case kWaitNotEnough: return EVENT_NOT_ENOUGH;
        case kWaitAlt: return EVENT_ALT;
        case kWaitChoice: return EVENT_CHOICE;
        default: return -1;
    }
}

}  // namespace

// ---- The stack of waiting runs ----

void Games::pushScript(int scriptId, int eventKind, int condition, XObj* owner) {
    pushScript(std::make_unique<GameShare>(scriptId, eventKind, condition, owner));
}

// Sets the status that runScript puts back once the stack is empty, then switches to script status
// so that the new run gets stepped.
void Games::pushScript(std::unique_ptr<GameShare> scriptRun) {
    eventStack.push_back(std::move(scriptRun));
    if (disp) disp->returnGameStatus = GAME_STATUS_PLAY;
    setGameStatus(GAME_STATUS_SCRIPT);
}

// Finds the run by its address, so a run that is no longer stacked is ignored.
void Games::removeScript(const GameShare& scriptRun) {
    const auto found =
        std::ranges::find_if(eventStack, [&](const auto& stacked) { return stacked.get() == &scriptRun; });
    if (found == eventStack.end()) return;
    // The run may be the one that is executing: it lives on until the display step ends.
    Dialog::getInstance().forgetRun(scriptRun);
    // Ownership has to move out before the erase, which would otherwise destroy the run.
    retired_.push_back(std::shared_ptr<GameShare>(std::move(*found)));
    eventStack.erase(found);
    if (currentShare == &scriptRun) currentShare = nullptr;
}

// Leaves the game status alone: the next runScript finds the stack empty and restores it.
void Games::clearScripts() {
    for (auto& stacked : eventStack) {
        if (stacked) Dialog::getInstance().forgetRun(*stacked);
        retired_.push_back(std::shared_ptr<GameShare>(std::move(stacked)));
    }
    eventStack.clear();
    currentShare = nullptr;
}

// Lifts the top run's wait from outside, without polling its condition as runScript does.
void Games::continueTrigger() {
    if (eventStack.empty() || !eventStack.back()) return;
    eventStack.back()->resume();
    setGameStatus(GAME_STATUS_SCRIPT);
}

// The result is a view into the script table, not a copy; an id out of range gives an empty one.
std::span<const int32_t> Games::scriptWords(int scriptId) const {
    if (scriptId < 0 || scriptId >= static_cast<int>(scripts.size())) return {};
    return scripts[static_cast<size_t>(scriptId)];
}

const std::string& Games::scriptText(int scriptId, int index) const {
    // Static, so that a reference to it can be returned for a bad id or index.
    static const std::string none;
    if (scriptId < 0 || scriptId >= static_cast<int>(scriptTexts.size())) return none;
    const Strings& lines = scriptTexts[static_cast<size_t>(scriptId)];
    return index >= 0 && index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : none;
}

// ---- Quests ----

void Games::Qor_GameTask(int index) {
    if (index < 0 || index >= kTaskCount) return;
    TaskRecord& task = tasks[static_cast<size_t>(index)];
    // Only a taken quest can become done, so this happens once per taking. With 5 needed, a count
    // of 4 changes nothing and 5 completes it.
    if (task.state != kTaskTaken || task.current < task.needed) return;
    task.state = kTaskDone;
    if (questNotice == 0) questNotice = kQuestNoticeTicks;
}

void Games::refreshTask(int index) {
    if (index < 0 || index >= kTaskCount) return;
    TaskRecord& task = tasks[static_cast<size_t>(index)];
    if (task.state != kTaskTaken) return;
    int count = 0;
    if (task.type == kGoalEquipment) {
        count = ItemAmount(task.item, true, true);
    } else if (task.type == kGoalMaterial && player) {
        // Materials are counted from goodsKindNum on: with 20 kinds, item 3 is slot 23. A negative
        // sum turns into a huge size_t and fails the bounds check.
        const size_t slot = static_cast<size_t>(player->goodsKindNum + task.item);
        if (slot < player->goodsItems.size()) count = player->goodsItems[slot].it_count;
    }
    // The count must be stored first, since Qor_GameTask compares it with the goal. A count of 200
    // is stored as 127.
    task.current = taskCount(count);
    Qor_GameTask(index);
}

// ---- Resuming the top run ----

void Games::runScript(int key, int pointer) {
    if (eventStack.empty() || !eventStack.back()) {
        currentShare = nullptr;
        if (disp) setGameStatus(disp->returnGameStatus);
        return;
    }
    GameShare& top = *eventStack.back();
    currentShare = &top;
    if (top.waitCode == kWaitNone) {
        // May take the run off the stack, so the code after it looks at the stack again and not at
        // top.
        share->trigger(top);
        // The last run has ended: the world goes on at its next step, not a step later.
        if (eventStack.empty() && gameStatus() == GAME_STATUS_SCRIPT && disp)
            setGameStatus(disp->returnGameStatus);
        return;
    }
    if (disp) disp->pauseAllSoundEffect();
    // A branch pushed by runWait may reallocate the vector, but top stays valid because the stack
    // holds pointers. The run resumed here is the one that waited, not the new branch.
    if (runWait(top, key, pointer)) top.resume();
}

// Returns true when the wait is over and the caller should resume the run. An unknown code keeps
// the run waiting.
bool Games::runWait(GameShare& scriptRun, int key, int pointer) {
    switch (scriptRun.waitCode) {
        case kWaitThen:
        case kWaitElse:
        case kWaitNotEnough:
        case kWaitAlt:
        case kWaitChoice: return startBranch(scriptRun);
        case kWaitLetterbox: dirtyFlags |= kDirtyRedraw; return !bufferMap || bufferMap->letterboxSettled();
        case kWaitPan: return panEnded();
        case kWaitMessage:
            // The message resumes the run itself once its last line has been read.
            runMessage(scriptRun);
            return false;
        case kWaitWorldRun: return worldRunEnded();
        case kWaitWalks: return walksEnded();
        case kWaitAction: return scriptActionEnded();
        case kWaitTaskOffer: return taskOfferEnded();
        case kWaitWorldMap: return worldMapClosed(key, pointer);
        case kWaitUiAnime: return uiAnimeEnded();
        default: return false;
    }
}

// Goes around pushScript, so the status to return to is kept. Returning true clears the wait at
// once, yet the run stays below its branch and is not stepped until that is gone.
bool Games::startBranch(const GameShare& scriptRun) {
    // The branch runs first; the waiting run goes on after it.
    eventStack.push_back(std::make_unique<GameShare>(scriptRun.scriptId, branchKind(scriptRun.waitCode),
                                                     scriptRun.condition, scriptRun.owner));
    return true;
}

bool Games::panEnded() {
    if (!share->runMoveScreen({centerX, centerY}, {panTargetX, panTargetY}, kPanStep)) return false;
    sceneMoving = false;
    return true;
}

// Runs one world step a call and reports the end in the same call as the last step. With
// dynamicSteps at 3, the third call returns true; with 0, the first does so without a step.
bool Games::worldRunEnded() {
    if (dynamicStep < dynamicSteps) {
        ++dynamicStep;
        share->runDynamic(true, true);
        if (dynamicMagic) runMagic();
        runDownGoods();
    }
    return dynamicStep >= dynamicSteps;
}

bool Games::walksEnded() {
    // The camera and walking flags must hold until all the walking has ended, so nothing is reset
    // before that.
    if (!share->startMove()) return false;
    for (const auto& npc : npcs) {
        if (npc->animTable) npc->cameraFocus = false;
    }
    if (player) {
        player->sceneWalking = false;
        player->flyWalk = false;
        player->cameraFocus = false;
    }
    dirtyFlags |= kDirtyDrawList;
    cameraLocked = false;
    sceneMoving = false;
    return true;
}

bool Games::scriptActionEnded() {
    if (!share->doAction()) return false;
    actionDone = false;
    sceneMoving = false;
    if (actionObj) actionObj->animCycleDone = false;
    return true;
}

// Needs two calls when there is an offer: refreshTask skips quests that are not taken, so the
// state has to change first. An id from 70 to 254 marks no quest but still uses up the first call.
bool Games::taskOfferEnded() {
    screenMemory.isJieRenWu = true;
    if (offerTaskId != kNoTask) {
        // The offer is taken on this frame and counted on the next.
        if (offerTaskId < kTaskCount) tasks[offerTaskId].state = kTaskTaken;
        offerTaskId = kNoTask;
        return false;
    }
    refreshTask(taskIndex);
    if (disp) disp->returnGameStatus = GAME_STATUS_PLAY;
    return true;
}

bool Games::worldMapClosed(int key, int pointer) {
    if (mapScreenMode != kNormalMapScreen) {
        // The world map that the script opened takes the input meanwhile.
        screenMemory.nDrawClass = SCREEN_MAP;
        setGameStatus(GAME_STATUS_UI_MAP);
        uiScreens.run(key, pointer);
        // Script status returns only if the map screen left the status alone; a change it made
        // itself is kept.
        if (gameStatus() == GAME_STATUS_UI_MAP) setGameStatus(GAME_STATUS_SCRIPT);
        return false;
    }
    refreshTask(taskIndex);
    if (disp) disp->returnGameStatus = GAME_STATUS_PLAY;
    screenMemory.isJieRenWu = false;
    return true;
}

bool Games::uiAnimeEnded() {
    if (!disp || !disp->uiAnimeShown) return true;
    disp->drawUiAnime(*Ovin::Graphics::getInstanceGraphics(), true, disp->decWidth / 2, disp->decHeight / 2);
    // Checked again after drawing, so the wait can end in the call that draws the last frame.
    return !disp->uiAnimeShown;
}
