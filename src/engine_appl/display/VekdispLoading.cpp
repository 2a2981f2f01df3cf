#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/MapData.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/PlatformHooks.h"
#include "engine_base/StartFailure.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

namespace {

constexpr std::array<const char*, 4> kBootPictures{"346.jpg", "339.png", "226.png", "351.png"};

constexpr int kHelpText = 3;
constexpr int kGameHelpWidth = 320;
constexpr size_t kMaxPageLines = 256;
constexpr int kForgeDataSet = 4;
constexpr int kNewGameLoadingFrames = 100;
constexpr int kBootMusicOption = 4;
constexpr int8_t kDefaultThreshold = 50;
constexpr int kStartingDiamonds = 100;
constexpr int kAfterTitleRow = 107;
/// Line 3 of display text 4 says that a new game cannot start.
constexpr int kNoticeText = 4;
constexpr int kNewGameFailedLine = 3;

// The steps of the boot's loading pass; the step counter rises by 2 a frame.
enum BootStep : uint8_t { kBootThresholds = 4, kBootTexts = 8, kBootMusic = 10 };
/// Marks a load as done: with the frame's +2 the counter stands at 1.
constexpr uint8_t kLoadDone = 255;
constexpr uint8_t kLoadingStepIncrement = 2;

/// The UI sets of the title, the record choice and the hero choice, in the order the boot loads them.
struct TitleSet {
    int id = 0;
    UiSet Vekdisp::*set = nullptr;
    bool pictures = true;
    bool needed = true;  ///< Data without it cannot show the title.
};
constexpr std::array<TitleSet, 8> kTitleSets{{
    {1, &Vekdisp::uiSet1, false},
    {0, &Vekdisp::uiSet0, true},
    {8, &Vekdisp::uiSet8, true},
    {3, &Vekdisp::uiStartMenuA, true},
    {11, &Vekdisp::uiSet11, true},
    {10, &Vekdisp::uiSet10, true},
    {12, &Vekdisp::uiSet12, true, false},
    {2, &Vekdisp::uiSet2, true},
}};

/// Ends the start: the host shows the message and quits.
void unusable(const std::string& file) {
    Ovin::failStart("The game's data cannot be read: " + file + " is missing or damaged.");
}

}  // namespace

// ---- The boot ----

void Vekdisp::runBoot() {
    if (!Ovin::startFailure().empty()) return;
    if (bootPreload >= 0) {
        qor_LoadSoundInAndroid(bootPreload--);
        return;
    }
    bootPreload = kBootPreloadStart;
    constructDisp();
}

void Vekdisp::resetDisplayData() {
    fontSize = 30;
    musicOn = true;
    musicOption = 2;
    menuMusicOption = 1;
    musicIndex = -1;
    soundOn = true;
    playerChoice = 2;
    frameCounter = 0;
    titleHold = false;
    paused = false;
    bConfirm = false;
    loadingTip = 0;
    clearKey();
    if (getFlag(kInterstitialFlag) == 1) {
        adInstLoad();
        adInstEnabled = true;
    }
    if (getFlag(kOfferWallFlag) == 1) adWallLoad();
}

void Vekdisp::constructDisp() {
    resetDisplayData();
    if (!loadIndex()) return failBoot(packError);
    loadUiWords();
    const platform::Size window = platform::director().winSize();
    decWidth = static_cast<int16_t>(window.width);
    decHeight = static_cast<int16_t>(window.height);
    titleResolution = window;
    platform::log("%s, screen size w %d, h %d", "constructDisp", decWidth, decHeight);

    Ovin::emptyContainer(TAG_BOOT_SCREEN);
    for (const char* picture : kBootPictures) platform::director().textures().remove(picture);

    frameCounter = 0;
    state = STATE_TITLE_START;
    titleHold = true;
    loadTitleSets();
    if (!resLoadData(kForgeDataSet, nCompountData) || !packError.empty()) return failBoot(packError);
    clearKey();
    state = STATE_BOOT_DONE;

    game = makeWorld(mapCount());
    game->nDiamonds = kStartingDiamonds;
    rmsMg = std::make_unique<RMSMg>(*game);
    rmsMg->Qor_init();
    rmsMg->loadSetting();
    rmsMg->loadWarehouse();

    menuSelection = musicOption;
    firstBoot = true;
    clearPointer();
    adWallLoad();
    adInstLoad();

    if (!resLoadObjMap(*game)) return failBoot(packError);
    playSound(Music::Title);
}

void Vekdisp::failBoot(const std::string& file) {
    unusable(file);
    // The boot stays where it is: nothing runs on unusable data.
    state = STATE_BOOT;
}

void Vekdisp::loadTitleSets() {
    for (const TitleSet& title : kTitleSets) {
        UiSet& set = this->*title.set;
        if (set.loaded()) continue;
        if (uiSetInData(title.id)) {
            resLoadUI(title.id, set, title.pictures);
        } else if (title.needed) {
            damaged(kUiPack);
        }
    }
}

void Vekdisp::runBootDone() {
    if (!bConfirm) return;
    if (firstBoot) {
        titleHold = false;
        splitPageTexts(false);
    }
    if (musicAtStart != 0) {
        musicOn = true;
        musicOption = static_cast<int8_t>(menuSelection);
        menuMusicOption = menuSelection;
        playSound(Music::Title);
    } else {
        musicOn = false;
        musicOption = 0;
        menuMusicOption = 0;
        playSound(Music::None);
    }
    platform::log("init uiAnimation???????");
    menuSelection = firstBoot ? 0 : kAfterTitleRow;
    bConfirm = false;
    firstBoot = false;
}

void Vekdisp::splitPageTexts(bool withGameHelp) {
    // The title's help and about pages wrap their own texts when they first show.
    helpLines.clear();
    aboutLines.clear();
    if (!withGameHelp) return;
    helpInfo = splitString(getString(kHelpText), kGameHelpWidth, {});
    if (helpInfo.size() > kMaxPageLines) helpInfo.resize(kMaxPageLines);
}

// ---- Loading ----

void Vekdisp::runLoading() {
    switch (loadingType) {
        case LOAD_NEW_GAME: runNewGameLoading(); break;
        case LOAD_SAVED_GAME: runSavedGameLoading(); break;
        case LOAD_BOOT: runBootLoading(); break;
        default: break;
    }
    loadingStep = static_cast<uint8_t>(loadingStep + kLoadingStepIncrement);
}

void Vekdisp::finishLoading(DisplayState next) {
    state = next;
    loadingStep = kLoadDone;
    loadingType = LOAD_NONE;
}

void Vekdisp::runBootLoading() {
    switch (loadingStep) {
        case kBootThresholds:
            if (firstBoot) {
                // Saved thresholds stand; the defaults are for a player without settings.
                if (!firstRunDone && rmsMg && !rmsMg->settingsRead && game) {
                    game->AutoDrink = {kDefaultThreshold, kDefaultThreshold};
                }
                firstRunDone = true;
                // The save manager stays: it holds the slots' labels, which a fresh one would save empty.
            }
            break;
        case kBootTexts:
            if (firstBoot) {
                titleHold = false;
                splitPageTexts(true);
            }
            break;
        case kBootMusic:
            if (musicOn) {
                musicOption = kBootMusicOption;
                menuMusicOption = kBootMusicOption;
                playSound(Music::Title);
            } else {
                musicOption = 0;
                menuMusicOption = 0;
            }
            menuSelection = firstBoot ? -1 : kAfterTitleRow;
            bConfirm = false;
            firstBoot = false;
            finishLoading(STATE_TITLE_START);
            break;
        default: break;
    }
}

void Vekdisp::runNewGameLoading() {
    leaveTitleSets();
    bLoadingGame = true;
    if (newGameFrames < kNewGameLoadingFrames) {
        drawLoading();
        ++newGameFrames;
        return;
    }
    newGameFrames = 0;
    if (!game || !game->newGame()) {
        // Data that leads to no map fails the same way every time: the title takes over, and tells why.
        platform::log("newGame failed");
        bLoadingGame = false;
        finishLoading(STATE_MENU);
        returnToTitle();
        Dialog::getInstance().alert(getString(kNoticeText, kNewGameFailedLine), DIALOG_STYLE_LOW);
        return;
    }
    platform::log("newGame success");
    playSound(mapMusic(game->mapId));
    RMSMg& saves = saveManager();
    saves.loadWarehouse();
    saves.loadSetting();
    finishLoading(STATE_GAME);
}

void Vekdisp::startSavedGame(int slot) {
    RMSMg& saves = saveManager();
    saves.slot = slot;
    loadRms = &saves;
    recordLoaded = false;
    state = STATE_LOADING;
    loadingType = LOAD_SAVED_GAME;
    loadingStep = 0;
}
