// What an answered box does, by its id. Each action reads the key of the step and the box's result, and
// decides for itself whether it acts, closes the box or leaves it open.

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

/// The world's text that labels an empty slot.
constexpr int kEmptySlotText = 81;
/// Chosen options arrive as keys from `KEY_FIRST_OPTION`; the script counts them from 1.
constexpr int kScriptOptions = 3;

constexpr float kTitleWidth = 854;
constexpr float kTitleHeight = 480;
constexpr int kNoMap = -1;

/// Which keys act, and what the others do.
enum class Gate : int8_t {
    ConfirmCloses,  ///< Confirm keys act, -7 closes, others leave the box open.
    AnyCloses,      ///< Confirm keys act, any other key closes.
};

enum class Answer : int8_t { Act, Close, Stay };

Answer gate(Gate kind, int key) {
    if (Dialog::isConfirmKey(key)) return Answer::Act;
    if (kind == Gate::AnyCloses || key == KEY_SOFT_RIGHT) return Answer::Close;
    return Answer::Stay;
}

}  // namespace

void Dialog::close() {
    resetDialog();
    disp->clearKey();
}

void Dialog::runAction(int key) {
    switch (dialogId) {
        case DLG_OPEN_RECORDS: openRecords(key); break;
        case DLG_LOAD_SLOT: loadSlot(); break;
        case DLG_SCRIPT_ASK: answerScript(isConfirmKey(key) ? kWaitThen : kWaitElse); break;
        case DLG_SELECT_RECORD: deleteRecord(key); break;
        case DLG_RUN_NOTICE: readMessageLine(); break;
        case DLG_SAVE_NOTICE:
            disp->bConfirm = true;
            close();
            break;
        case DLG_QUIT_GAME: quitToTitle(key); break;
        case DLG_NOTICE:
            if (isConfirmKey(key)) close();
            break;
        case DLG_SCRIPT_SELECT: chooseForScript(key); break;
        default: close(); break;
    }
}

void Dialog::openRecords(int key) {
    platform::log("enter save game 1 ");
    switch (gate(Gate::ConfirmCloses, key)) {
        case Answer::Act:
            disp->rmsMg = std::make_unique<RMSMg>(*game);
            disp->prevState = disp->state;
            disp->state = STATE_RECORD;
            disp->recordSaveMode = true;
            close();
            break;
        case Answer::Close: close(); break;
        case Answer::Stay: break;
    }
}

void Dialog::loadSlot() {
    if ((result & 0xFF) != kDialogYes) {
        close();
        return;
    }
    disp->loadingType = LOAD_SAVED_GAME;
    disp->state = STATE_LOADING;
    disp->loadingStep = 0;
    disp->recordLoaded = false;
    disp->loadRms = &disp->saveManager();
    disp->clearKey();
    disp->clearPointer();
    disp->bConfirm = true;
    game->dirtyFlags = kDirtyAll;
    close();
}

void Dialog::answerScript(int waitCode) {
    game->setGameStatus(GAME_STATUS_SCRIPT);
    if (args.run) args.run->waitCode = waitCode;
    close();
}

void Dialog::deleteRecord(int key) {
    const Answer answer = gate(Gate::ConfirmCloses, key);
    if (answer == Answer::Stay) return;
    disp->recordAction = kChoiceNone;
    if (answer == Answer::Act) {
        disp->clearKey();
        // The display's own manager holds every slot's label, so saving it keeps the other slots.
        RMSMg& saves = disp->saveManager();
        const auto slot = static_cast<size_t>(disp->recordSelected);
        if (slot < saves.nStrSave.size()) saves.nStrSave[slot] = game->text(kEmptySlotText);
        saves.saveSetting();
    }
    close();
}

void Dialog::readMessageLine() {
    // Rolling texts, captions and pictures end in their own steps.
    constexpr std::array kSelfEnding{DIALOG_STYLE_SCROLL, DIALOG_STYLE_SCROLL_HALF, DIALOG_STYLE_CAPTION,
                                     DIALOG_STYLE_AUTO};
    if (std::ranges::find(kSelfEnding, style) != kSelfEnding.end()) return;
    GameShare* waiting = args.run;
    const bool finished = finishMessageLine();
    close();
    if (finished) {
        dialogScroll = 0;
        if (waiting) waiting->resume();
    }
}

void Dialog::quitToTitle(int key) {
    if (gate(Gate::AnyCloses, key) == Answer::Act) {
        disp->returnToTitle();
        game->difficulty = 0;
        game->mapId = kNoMap;
        disp->menuSelection = -1;
        disp->changeResolutionSize(kTitleWidth, kTitleHeight);
    }
    close();
}

void Dialog::chooseForScript(int key) {
    const int option = key - KEY_FIRST_OPTION;
    if (option < 0 || option >= kScriptOptions) {
        result = kDialogOpen;
        return;
    }
    disp->playEffect(sfx::kDialog);
    if (args.run) {
        args.run->condition = option + 1;
        args.run->waitCode = kWaitChoice;
    }
    game->setGameStatus(GAME_STATUS_SCRIPT);
    close();
}
