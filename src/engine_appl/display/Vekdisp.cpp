/*
 * Drives the game through one variable, `state`: each `run` first hands the step's key and touch
 * to the handler of the current state, then does that state's work, while `paint` draws it
 * separately. Handlers can leave a wish in `bConfirm`, which the work half of the step picks up
 * and turns into a change of state. The world in `game` may be absent. A pause keeps the state it
 * interrupted apart from `prevState`, and the design size switches between that of the title and
 * that of play.
 */
#include "engine_appl/display/Vekdisp.h"

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/screens/UI_Map.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_base/BaseMusic.h"
#include "engine_base/Clock.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Image.h"
#include "engine_base/PlatformHooks.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

Vekdisp* disp = nullptr;

namespace {

constexpr int kAdvertFrames = 50;
constexpr int kOverlayFrames = 20;
// Ticks 0 to 999 are 1000 paints, or 25 whole loops of 20 frames at two paints each, so the wrap
// to 0 causes no jump in the animation.
constexpr int kOverlayTickLimit = 999;
constexpr int kOverlayBottomGap = 70;
constexpr int kOverlayFrameRepeat = 2;
constexpr int kHelpTextSize = 24;
constexpr int kHelpFrame = 4;
constexpr int kHelpBackPart = 21;
constexpr int kPauseFrame = 19;
constexpr int kPauseTextPart = 0;
constexpr const char* kPauseText = "点击屏幕继续游戏";
constexpr const char* kPauseCover = "blackcover.png";
constexpr const char* kTitleBackground = "346";
constexpr const char* kEndPicture = "last.png";
constexpr int kRecordReturnRow = 6;  ///< The title's row of the record screen.
constexpr int kRedrawAll = 127;
constexpr int kRebuildDrawList = 2;
/// The view looks this far above the camera's centre.
constexpr int kCameraLift = 96;
/// Play is drawn at the scaled screen size divided by this.
constexpr double kPlayShrink = 1.2;

// `STATE_WAIT_BACK`: four picture sets, each frame shown for three paints, then only the back area.
constexpr int kWaitBackPhases = 4;
constexpr int kWaitBackPaintsPerFrame = 3;
constexpr int kWaitBackAreaWidth = 75;
constexpr int kWaitBackAreaHeight = 50;
// Measured from the right edge to the area's left side: on a width of 800 the area runs from x =
// 700 to 775, and its height of 50 ends at the bottom edge.
constexpr int kWaitBackAreaRight = 100;
/// No content gives these picture sets any frames.
constexpr std::array<int, kWaitBackPhases> kWaitBackFrameCounts{};

struct NamedState {
    std::string_view name;
    DisplayState state;
};
// The size has to match the list. An entry left without a value would have an empty name and the
// value 0, so that an empty name would find `STATE_LOGO`.
constexpr std::array<NamedState, 19> kStateNames{{
    {"STATE_LOGO", STATE_LOGO},
    {"STATE_OPTION", STATE_OPTION},
    {"STATE_HELP", STATE_HELP},
    {"STATE_ABOUT", STATE_ABOUT},
    {"STATE_TITLE_START", STATE_TITLE_START},
    {"STATE_MENU", STATE_MENU},
    {"STATE_GAME", STATE_GAME},
    {"STATE_PAUSE", STATE_PAUSE},
    {"STATE_RECORD", STATE_RECORD},
    {"STATE_LOADING", STATE_LOADING},
    {"STATE_END", STATE_END},
    {"STATE_BOOT_DONE", STATE_BOOT_DONE},
    {"STATE_WAIT_BACK", STATE_WAIT_BACK},
    {"STATE_SELECT_RECORD", STATE_SELECT_RECORD},
    {"STATE_SELECT_PLAYER", STATE_SELECT_PLAYER},
    {"STATE_CG", STATE_CG},
    {"STATE_LOADING_SCREEN", STATE_LOADING_SCREEN},
    {"STATE_DAILY_LOGIN", STATE_DAILY_LOGIN},
    {"STATE_BOOT", STATE_BOOT},
}};

}  // namespace

// `disp` is set only after the base classes and the member initialisers have run, so none of those
// can reach this object through it.
Vekdisp::Vekdisp() {
    disp = this;
    BaseMusic::Instance();
    platform::log("android 123123");
    platform::log("android constructDisp no logo");
}

// The save manager was built from `*game`, so it goes before the world. `disp` still points here
// while both are destroyed, and is cleared only if no other display has taken its place.
Vekdisp::~Vekdisp() {
    rmsMg.reset();
    game.reset();
    if (BaseMusic* music = BaseMusic::Instance()) music->SoundFreeAll();
    BaseMusic::Free();
    if (disp == this) disp = nullptr;
}

std::unique_ptr<Ovin::GameClient> createDisplay() {
    return std::make_unique<Vekdisp>();
}

std::optional<DisplayState> Vekdisp::stateNamed(std::string_view name) {
    const auto* found = std::ranges::find(kStateNames, name, &NamedState::name);
    if (found == kStateNames.end()) return std::nullopt;
    return found->state;
}

// A world with a `Dialog` object is not enough: the dialogue counts as open while its `strInfo`
// holds a value.
bool Vekdisp::dialogOpen() const {
    return game && game->dialog && game->dialog->strInfo.has_value();
}

// ---- The step ----

void Vekdisp::run() {
    ++frameCounter;
    updateKeyStates();
    updateWorld();
    // What the step threw away, while it was still executing, goes now.
    if (game) game->freeRetired();
}

// A state changed here is worked on in the same step, because `updateWorld` follows:
// `STATE_BOOT_DONE` becomes `STATE_LOADING`, and `runLoading` runs at once.
void Vekdisp::updateKeyStates() {
    latchPointer();
    keyCode = getKey();
    // An open dialogue takes the input, outside the pause.
    if (dialogOpen() && state != STATE_PAUSE) {
        // The early return keeps the same key and touch from reaching the state underneath as
        // well. The pause is exempt, since the tap that ends it would otherwise go to the
        // dialogue.
        game->dialog->doKey(keyCode, pointerPacked);
        return;
    }
    switch (state) {
        case STATE_OPTION: runOption(keyCode, pointerPacked); break;
        case STATE_HELP: runLoop(pageRows(static_cast<int>(helpLines.size())), keyCode); break;
        case STATE_ABOUT: runLoop(pageRows(static_cast<int>(aboutLines.size())), keyCode); break;
        case STATE_MENU:
            menuSelection = getMenu(pointerPacked);
            // Cleared at once, so that a press counts for a single step instead of being reported
            // until its release.
            clearKey();
            break;
        case STATE_GAME: runPlayInput(); break;
        case STATE_PAUSE:
            if (isPointerReleased()) Qor_turnStatus(kResume);
            break;
        case STATE_END: runEndInput(); break;
        case STATE_BOOT_DONE:
            state = STATE_LOADING;
            loadingStep = 0;
            loadingType = LOAD_BOOT;
            bConfirm = true;
            break;
        case STATE_WAIT_BACK: runWaitBackInput(); break;
        case STATE_SELECT_RECORD: runSelectRecord(keyCode, pointerPacked); break;
        case STATE_RECORD:
            if (rmsMg) rmsMg->runkey(recordSaveMode, keyCode, pointerPacked);
            break;
        case STATE_SELECT_PLAYER: runSelectPlayer(keyCode, pointerPacked); break;
        case STATE_CG: runCGTouchLogic(pointerPacked); break;
        case STATE_DAILY_LOGIN: runDailyLogin(pointerPacked); break;
        default: break;
    }
}

// `Games::run` sees the input first, and a true result ends play. Keys other than the two menu
// keys are not cleared here, so one that is held down is reported again on the next step.
void Vekdisp::runPlayInput() {
    runGuide();
    // A world without a game asks to be left for the title.
    if (!game || game->run(keyCode, pointerPacked)) {
        returnToTitle();
        return;
    }
    const bool menuKey = keyCode == KEY_SOFT_LEFT || keyCode == KEY_MENU;
    if (keyCode == 0 || game->isMenuHide() || !menuKey) return;
    // `keyCode` is only this step's copy. If the latch was emptied while the world ran, the key
    // has been used and the menu stays shut.
    if (keyLatched != 0) openCharacterMenu();
    clearKey();
}

void Vekdisp::openCharacterMenu() {
    game->setGameStatus(GAME_STATUS_UI_TITLE);
    game->uiScreens.clear();
    returnGameStatus = GAME_STATUS_PLAY;
    if (game->player) game->player->GetsetGameTimer(true);
}

// In phase 0 the left key brings up the end picture, while the right key leads to the title, where
// a `menuMusicOption` below 1 leaves the music off.
void Vekdisp::runEndInput() {
    if (keyCode != KEY_SOFT_LEFT && keyCode != KEY_SOFT_RIGHT) return;
    if (endPhase == 0 && keyCode == KEY_SOFT_LEFT) {
        endPicture = Ovin::Image::createImage(kEndPicture);
        endPhase = 1;
    } else if (endPhase == 0) {
        state = STATE_MENU;
        musicOn = menuMusicOption >= 1;
        if (musicOn) {
            musicOption = static_cast<int8_t>(menuMusicOption);
            playSound(Music::Title);
        }
    }
    clearKey();
}

// A confirm set here is consumed by `updateWorld` in the same step, which enters `STATE_MENU`. The
// back area replaces all others on each step, before the release is looked up in it.
void Vekdisp::runWaitBackInput() {
    if (waitBackPhase >= kWaitBackPhases) bConfirm = true;
    setPointerRect(false, decWidth - kWaitBackAreaRight, decHeight - kWaitBackAreaHeight, kWaitBackAreaWidth,
                   kWaitBackAreaHeight, KEY_SOFT_RIGHT);
    if (keyCode == KEY_SOFT_RIGHT || releasedArea() == KEY_SOFT_RIGHT) {
        bConfirm = true;
        clearKey();
        resetPointerReleased();
    }
}

void Vekdisp::updateWorld() {
    if (state != STATE_LOADING) Ovin::emptyContainer(TAG_LOADING);
    // Whatever way led back to the title, the title and the choices after it find their sets and its size.
    if (state == STATE_MENU && lastWorkState != STATE_MENU) {
        // Both calls cost little when `returnToTitle` has just made them: an equal size returns
        // early, and only sets that are not loaded get loaded.
        useTitleResolution();
        loadTitleSets();
    }
    // Recorded before the switch, so that a change to `STATE_MENU` made by one of the cases below
    // is noticed on the next step.
    lastWorkState = state;
    switch (state) {
        case STATE_LOGO:
            // `run` has just added 1, so the net effect is a countdown by one: 5 becomes 6 and
            // then 4, and the boot starts once 0 is reached.
            frameCounter -= 2;
            if (frameCounter <= 0) {
                state = STATE_BOOT;
                frameCounter = 0;
            }
            break;
        case STATE_OPTION:
        case STATE_HELP:
        case STATE_ABOUT:
            hideBanner();
            if (bConfirm) {
                bConfirm = false;
                state = STATE_MENU;
            }
            break;
        case STATE_MENU: runMenuWork(); break;
        case STATE_RECORD: runRecordWork(); break;
        case STATE_LOADING: runLoading(); break;
        case STATE_BOOT_DONE: runBootDone(); break;
        case STATE_WAIT_BACK:
            if (bConfirm) {
                bConfirm = false;
                state = STATE_MENU;
            }
            break;
        case STATE_SELECT_RECORD: handleSelectRecord(); break;
        case STATE_SELECT_PLAYER: handleSelectPlayer(); break;
        case STATE_BOOT: runBoot(); break;
        default: break;
    }
}

// A confirm given while the advert countdown runs is not lost: `bConfirm` stays set until the
// count is 0, and `doSelect` then takes the selection of that step.
void Vekdisp::runMenuWork() {
    if (!adShown && adInstEnabled) {
        adInstLoadOne();
        adShown = true;
        adCountdown = kAdvertFrames;
    }
    if (adCountdown > 0) --adCountdown;
    if (bConfirm && adCountdown == 0) {
        doSelect(menuSelection);
        // Cleared after `doSelect`, so that whatever state it enters does not begin with a confirm
        // pending.
        bConfirm = false;
    }
}

// `prevState` is put back before `finishRecordLoad` runs, so that a load can still lead to a
// different state.
void Vekdisp::runRecordWork() {
    hideBanner();
    if (!bConfirm) return;
    bConfirm = false;
    state = prevState;
    if (state == STATE_MENU) menuSelection = kRecordReturnRow;
    if (!recordSaveMode) finishRecordLoad();
}

// The counterpart of `loadTitleSets`, which loads these sets again when the title comes back.
void Vekdisp::leaveTitleSets() {
    freeUI(uiSet0, kDibRemove);
    freeUI(uiStartMenuA, kDibRemove);
    freeUI(uiSet10, kDibRemove);  // the hero choice
    // Made again when the title is next drawn; kept through play it held a screen of texture.
    titleBackground.reset();
    menuItems.reset();
}

void Vekdisp::returnToTitle() {
    state = STATE_MENU;
    // Play, a load or a new game may have changed the design size on the way; the title has its own.
    useTitleResolution();
    if (game) {
        freeImg();
        freeMap(*game);
        if (game->dialog) game->dialog->freeDialog();
        game->endGame();
    }
    Qor_freeData();
    playSound(Music::Title);
    // Has to follow the releases above, as it fills in only those sets that are missing at the
    // time of the call.
    loadTitleSets();
}

// ---- Drawing ----

void Vekdisp::paint(Ovin::Graphics& gfx) {
    // Some cases act as well as draw: the title's start turns into `STATE_MENU` once `titleHold`
    // is off, and the cut-scene and boot screens keep a flag so that repeated paints start them
    // only once.
    switch (state) {
        case STATE_OPTION: drawOption(gfx); break;
        case STATE_HELP: drawHelp(gfx); break;
        case STATE_ABOUT: drawAbout(gfx); break;
        case STATE_TITLE_START:
            if (titleHold) {
                drawBlack(gfx);
            } else {
                state = STATE_MENU;
                drawStatus(gfx);
            }
            break;
        case STATE_MENU:
            if (titleHold) {
                drawBlack(gfx);
            } else {
                drawTitleBackground(gfx);
            }
            drawStatus(gfx);
            break;
        case STATE_GAME:
            if (game && !scriptScreenFlag) game->draw(gfx);
            drawStatus(gfx);
            break;
        case STATE_PAUSE: drawPause(gfx); break;
        case STATE_WAIT_BACK: drawWaitBack(gfx); break;
        case STATE_SELECT_RECORD: drawSelectRecord(gfx); break;
        case STATE_RECORD:
            if (rmsMg) rmsMg->draw(gfx);
            break;
        case STATE_SELECT_PLAYER: drawSelectPlayer(gfx); break;
        case STATE_CG:
            if (!cutSceneStarted) {
                cutSceneStarted = true;
                callCG1();
            }
            break;
        case STATE_DAILY_LOGIN: drawDailyLogin(gfx); break;
        case STATE_LOADING_SCREEN: drawLoading(); break;
        case STATE_BOOT:
            if (!bootScreenDrawn) {
                bootScreenDrawn = true;
                drawLoadResource();
            }
            break;
        default: break;
    }
    paintOverlays(gfx);
}

// The loading overlay takes precedence, and the dialogue is not drawn while it shows. Ticks 38 and
// 39 give frame 19, and tick 40 gives frame 0 again.
void Vekdisp::paintOverlays(Ovin::Graphics& gfx) {
    if (loadProgress >= 1 && game && game->mapId >= 0) {
        if (++overlayTicks > kOverlayTickLimit) overlayTicks = 0;
        drawUI(gfx, uiSet8, decWidth / 2, decHeight - kOverlayBottomGap,
               overlayTicks / kOverlayFrameRepeat % kOverlayFrames);
    } else if (dialogOpen()) {
        game->dialog->draw(gfx);
    }
}

void Vekdisp::drawBlack(Ovin::Graphics& gfx) const {
    gfx.fillrect(0, 0, decWidth, decHeight, kBlack);
}

// Width and height are scaled separately, so the proportions may change: a picture of 400 by 400
// on a screen of 800 by 480 gets the factors 2 and 1.2. The size check also keeps the divisions
// from having a zero divisor.
void Vekdisp::drawFilling(Ovin::Graphics& gfx, const Ovin::Image& picture) const {
    if (picture.getw() <= 0 || picture.geth() <= 0) return;
    platform::Sprite* sprite = gfx.drawImage(picture, 0, 0, Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    if (!sprite) return;
    sprite->setScaleX(static_cast<float>(decWidth) / static_cast<float>(picture.getw()));
    sprite->setScaleY(static_cast<float>(decHeight) / static_cast<float>(picture.geth()));
}

void Vekdisp::drawTitleBackground(Ovin::Graphics& gfx) {
    // Made on the first paint, and again after `leaveTitleSets` has dropped it. If it cannot be
    // made, the next paint tries again.
    if (!titleBackground) titleBackground = Ovin::Image::createImagePngJpg(kTitleBackground);
    if (titleBackground) drawFilling(gfx, *titleBackground);
}

void Vekdisp::drawPause(Ovin::Graphics& gfx) {
    platform::Node* cover = Ovin::container(TAG_PAUSE_LAYER);
    if (!cover) return;
    // Drawing goes into the cover's container until `target` leaves its scope. The container is
    // emptied on each paint, as sprites would otherwise pile up in it.
    const Ovin::TargetScope target(gfx, cover);
    cover->removeAllChildren();
    if (const platform::Ref<Ovin::Image> black = Ovin::Image::createImage(kPauseCover))
        drawFilling(gfx, *black);
    const Point centre = screenCentre();
    drawUI(gfx, uiSet1, centre.x, centre.y, kPauseFrame);
    const Point text = Qor_getFrame(uiSet1, centre.x, centre.y, kPauseFrame, kPauseTextPart).value_or(centre);
    gfx.drawString(kPauseText, text.x, text.y, kWhite, Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
}

void Vekdisp::drawWaitBack(Ovin::Graphics& /*gfx*/) {
    // No content gives the picture sets frames, so the phases pass without a picture.
    if (waitBackPhase >= kWaitBackPhases) return;
    const int frames = kWaitBackFrameCounts[static_cast<size_t>(waitBackPhase)];
    // With 0 frames the limit is 3 * 0 - 1 = -1, so each paint passes one phase, and after four
    // paints `runWaitBackInput` finds the last one done.
    if (++waitBackCount >= kWaitBackPaintsPerFrame * frames - 1) {
        ++waitBackPhase;
        waitBackCount = 0;
    }
}

// ---- Pause ----

void Vekdisp::hideNotify() {
    // A second call during the pause must not store `STATE_PAUSE` itself, or leaving the pause
    // would lead straight back into it.
    if (state != STATE_PAUSE) pauseReturnState = state;
    Ovin::emptyContainer(TAG_POPUP, TAG_POPUP_DIALOG);
    // The containers that hold the dialogue's nodes were just emptied, so its next draw has to
    // build new ones.
    if (game && game->dialog) game->dialog->keepNodes = false;
    state = STATE_PAUSE;
    paused = true;
}

// Clears only the flag and asks for a full redraw; `state` stays at the pause until `leavePause`
// runs.
void Vekdisp::showNotify() {
    paused = false;
    if (game) game->dirtyFlags = kRedrawAll;
}

void Vekdisp::leavePause() {
    state = pauseReturnState;
    paused = false;
    if (game) {
        // Added to the flags, not assigned, so that redraws already asked for are kept.
        game->dirtyFlags |= kRebuildDrawList;
        if (game->dialog) game->dialog->keepNodes = false;
    }
    Ovin::emptyContainer(TAG_PAUSE_LAYER);
}

// The input is forgotten so that the tap which ends the pause does not also act on the state
// behind it. A `musicIndex` of -1 is `Music::None`, which stops the music.
void Vekdisp::Qor_turnStatus(int code) {
    if (code == kResume) {
        leavePause();
        playSound(Music{musicIndex});
    }
    clearKey();
    resetPointerReleased();
    resetPointerDragged();
}

void Vekdisp::resumeFromHost() {
    if (state == STATE_PAUSE) leavePause();
}

// The comparison shuts out `STATE_LOGO`, which is 0; `STATE_BOOT` has the value 114 and needs its
// own test.
bool Vekdisp::acceptsBackKey() const {
    return state >= STATE_OPTION && state != STATE_BOOT;
}

// ---- Resolution, saving, timing ----

void Vekdisp::changeResolutionSize(float width, float height) {
    // Besides saving work, this keeps a repeated call from handing `setCenter` a `centerY` lowered
    // by `kCameraLift` once more.
    if (appliedResolution && appliedResolution->width == width && appliedResolution->height == height) return;
    appliedResolution = platform::Size{width, height};
    platform::director().setDesignResolutionSize({width, height});
    const platform::Size window = platform::director().winSize();
    // Read back from the director after the change, so the layout follows the size it reports, cut
    // to whole units.
    decWidth = static_cast<int16_t>(window.width);
    decHeight = static_cast<int16_t>(window.height);
    if (!game) return;
    game->screenRect = Rect::sized(0, 0, decWidth, decHeight);
    if (game->player) game->setCenter(game->centerX, game->centerY - kCameraLift);
}

// Does nothing until the boot has recorded the title's size.
void Vekdisp::useTitleResolution() {
    if (titleResolution) changeResolutionSize(titleResolution->width, titleResolution->height);
}

// A scaled width of 960 gives a design width of 800; the smaller design size makes everything in
// play look 1.2 times as large.
void Vekdisp::usePlayResolution() {
    changeResolutionSize(static_cast<float>(screenSize.scaledSize.width / kPlayShrink),
                         static_cast<float>(screenSize.scaledSize.height / kPlayShrink));
}

// The first call needs a world, as the manager is built from `*game`.
RMSMg& Vekdisp::saveManager() {
    if (!rmsMg) rmsMg = std::make_unique<RMSMg>(*game);
    return *rmsMg;
}

void Vekdisp::setConsumeTime() {
    consumeTimeOn = true;
    consumeTime = 0;
    consumeStart = Ovin::milliSecondNow();
}

void Vekdisp::resetConsumeTime() {
    consumeTime = static_cast<float>(Ovin::milliSecondNow() - consumeStart);
}

// Logs a finished measurement once and resets it. If this runs between `setConsumeTime` and
// `resetConsumeTime`, it reports no time first, and the duration on a later call. Without a world
// neither the game's tick nor the log happens.
void Vekdisp::clockCount(Ovin::Graphics& /*gfx*/) {
    if (!game) return;
    game->run20TimesEverySecond();
    if (consumeTime > 0) {
        platform::log("cost time is %.0f", static_cast<double>(consumeTime));
        consumeTimeOn = false;
        consumeTime = 0;
    } else if (consumeTimeOn && consumeTime == 0) {
        platform::log("no consumed time!");
        consumeTimeOn = false;
    }
}

// ---- What the host asks ----

void Vekdisp::textSizeChanged(int size) {
    // Stored in eight signed bits, so a size has to stay at 127 or below.
    fontSize = static_cast<int8_t>(size);
}

int Vekdisp::currentMapId() const {
    return game ? game->mapId : -1;
}

void Vekdisp::imageLoaded(Ovin::Image& image) {
    // An index outside `drawImg` stores nothing, but the picture still counts as arrived below, so
    // the load can finish.
    if (image.index >= 0 && image.index < static_cast<int>(drawImg.size()))
        drawImg[static_cast<size_t>(image.index)] = platform::Ref<Ovin::Image>(&image);
    // With three pictures outstanding, the first two arrivals leave 2 and 1 and redraw the loading
    // screen; the third leaves 0 and switches to the size of play.
    if (--loadImageNum >= 1) {
        if (bLoadingGame) drawLoading();
        return;
    }
    if (!bLoadingGame) return;
    usePlayResolution();
    bImagesReady = true;
    loadImageNum = 0;
    Ovin::emptyContainer(TAG_LOADING);
}

// The snapshot and the set-up commands of a test host are in VekdispSnapshot.cpp and VekdispSetUp.cpp.

void Vekdisp::enterState(DisplayState next) {
    // When paused, the state behind the pause is noted instead, so that a later return through
    // `prevState` does not end in the pause.
    prevState = state == STATE_PAUSE ? pauseReturnState : state;
    state = next;
    endPhase = 0;
    waitBackPhase = 0;
    waitBackCount = 0;
    cutSceneStarted = false;
    bConfirm = false;
    clearKey();
}

// The hero's controls are in VekdispHeroInput.cpp.
