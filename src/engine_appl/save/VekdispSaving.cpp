// The display's part in saving: the autosave of the current slot, and the loading of a saved game.

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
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
}

void Vekdisp::finishRecordLoad() {
    if (!rmsMg || rmsMg->getResult() != RMSMg::kResultLoaded || !game) return;
    leaveTitleSets();
    state = STATE_GAME;
    recordLoaded = false;
    if (returnGameStatus == 0) return;
    game->setGameStatus(returnGameStatus);
    game->uiScreens.clear();
    game->screenMemory.nDrawClass = SCREEN_NONE;
    clearKey();
}
