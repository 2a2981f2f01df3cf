// The display's part in saving: the autosave of the current slot, and the loading of a saved game.

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

/// Line 2 of display text 4 says that the saved game cannot be loaded.
constexpr int kSlotTexts = 4;
constexpr int kLoadFailedLine = 2;
constexpr uint8_t kLoadDone = 255;

}  // namespace

bool Vekdisp::AutoSave(bool onlySettings) {
    if (!game) return false;
    RMSMg& saves = saveManager();
    if (!onlySettings) {
        const int slot = game->saveSlot;
        if (!saves.saveGame(slot + 1)) return false;
        saves.markUsed(slot);
    }
    return saves.saveSetting();
}

void Vekdisp::runSavedGameLoading() {
    RMSMg& saves = loadRms ? *loadRms : saveManager();
    // The record screen asks for the load as it is left; the loading answers for it.
    const bool fromRecords = bConfirm;
    bConfirm = false;
    // The title's pictures go with the map's first count, whichever way the load was asked for; a load that
    // fails goes back to the title, which loads them again.
    leaveTitleSets();
    if (saves.loadGame(saves.slot + 1)) {
        saves.result = RMSMg::kResultLoaded;
        RMSMg& settings = saveManager();
        settings.loadWarehouse();
        settings.loadSetting();
    } else {
        // Nothing of the slot is shown: the title takes over, and tells why.
        saves.result = RMSMg::kResultSaved;
        saves.slot = recordCursor;
        recordLoaded = true;
        loadingStep = kLoadDone;
        loadingType = LOAD_NONE;
        returnToTitle();
        Dialog::getInstance().alert(getString(kSlotTexts, kLoadFailedLine), DIALOG_STYLE_LOW);
        return;
    }
    bImagesReady = false;
    bLoadingGame = false;
    saves.slot = recordCursor;
    recordLoaded = true;
    state = STATE_GAME;
    loadingStep = kLoadDone;
    game->setGameStatus(GAME_STATUS_PLAY);
    loadingType = LOAD_NONE;
    usePlayResolution();
    if (fromRecords) finishRecordLoad();
}

void Vekdisp::finishRecordLoad() {
    if (!rmsMg || !game) return;
    switch (rmsMg->getResult()) {
        case RMSMg::kResultLoaded:
            leaveTitleSets();
            state = STATE_GAME;
            recordLoaded = false;
            if (returnGameStatus == 0) return;
            game->setGameStatus(returnGameStatus);
            game->uiScreens.clear();
            game->screenMemory.nDrawClass = SCREEN_NONE;
            game->screenMemory.nUIOldStatus = 0;
            game->screenMemory.nUILayer = 0;
            clearKey();
            if (game->player) game->player->GetsetGameTimer(false);
            break;
        case RMSMg::kResultSaved:
            // A new game instead of a saved one.
            leaveTitleSets();
            if (!game->newGame()) {
                loadTitleSets();
                return;
            }
            state = STATE_GAME;
            usePlayResolution();
            break;
        default: break;
    }
}
