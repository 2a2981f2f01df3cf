#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/GameStatus.h"
#include "engine_appl/world/Games.h"

namespace {

/// Maps where a fall costs nothing: the hero stands up again on the spot.
constexpr std::array<int, 2> kFreeReviveMaps{117, 118};
/// Ticks after a revive in which nothing can hit the hero.
constexpr int16_t kReviveImmuneTicks = 200;
/// The death screen opens on its revive panel.
constexpr int8_t kRevivePanel = 1;

bool revivesForFree(int mapId) {
    for (const int map : kFreeReviveMaps) {
        if (map == mapId) return true;
    }
    return false;
}

}  // namespace

void XPlayer::destory() {
    if (revivesForFree(games->mapId)) {
        restartWithoutMoney();
        return;
    }
    games->openScreen(GAME_STATUS_UI_DEATH);
    games->screenMemory.nDrawClass = SCREEN_DEATH;
    games->screenMemory.nUILayer = kRevivePanel;
}

/// What both revives share, up to the point where they save.
void XPlayer::revive() {
    if (disp) disp->scriptScreenFlag = false;
    enter(ACT_STAND);
    games->cameraLocked = false;
    hurtImmuneTime = kReviveImmuneTicks;
    hitNumbers.clear();
    clearStatusTimers();
    nByteData[bd_hitFxFrames] = 0;
    restorePace();
    nIntData[id_hp] = maxHp();
    nShortData[sd_mp] = nShortData[sd_maxMp];
}

void XPlayer::restart() {
    revive();
    if (disp) disp->AutoSave(false);
}

void XPlayer::restartWithoutMoney() {
    revive();
    reservedFlag1 = reservedFlag2 = false;
    reservedByte1 = 0;
    reservedShort = 0;
    if (disp) disp->saveManager().saveSetting();
}

void XPlayer::dead() {
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_DEATH_TO_TOWN);
    box.alert("你已经死亡，将自动传送至城镇", DIALOG_STYLE_CENTRED);
}
