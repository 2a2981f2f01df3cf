#include "engine_appl/display/Vekdisp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/save/RMSMg.h"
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
constexpr int kWaitBackAreaRight = 100;
/// No content gives these picture sets any frames.
constexpr std::array<int, kWaitBackPhases> kWaitBackFrameCounts{};

struct NamedState {
    std::string_view name;
    DisplayState state;
};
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

Vekdisp::Vekdisp() {
    disp = this;
    BaseMusic::Instance();
    platform::log("android 123123");
    platform::log("android constructDisp no logo");
}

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

void Vekdisp::updateKeyStates() {
    latchPointer();
    keyCode = getKey();
    // An open dialogue takes the input, outside the pause.
    if (dialogOpen() && state != STATE_PAUSE) {
        game->dialog->doKey(keyCode, pointerPacked);
        return;
    }
    switch (state) {
        case STATE_OPTION: runOption(keyCode, pointerPacked); break;
        case STATE_HELP: runLoop(pageRows(static_cast<int>(helpLines.size())), keyCode); break;
        case STATE_ABOUT: runLoop(pageRows(static_cast<int>(aboutLines.size())), keyCode); break;
        case STATE_MENU:
            menuSelection = getMenu(pointerPacked);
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

void Vekdisp::runPlayInput() {
    runGuide();
    // A world without a game asks to be left for the title.
    if (!game || game->run(keyCode, pointerPacked)) {
        returnToTitle();
        return;
    }
    const bool menuKey = keyCode == KEY_SOFT_LEFT || keyCode == KEY_MENU;
    if (keyCode == 0 || game->isMenuHide() || !menuKey) return;
    if (keyLatched != 0) openCharacterMenu();
    clearKey();
}

void Vekdisp::openCharacterMenu() {
    game->setGameStatus(GAME_STATUS_UI_TITLE);
    game->uiScreens.clear();
    returnGameStatus = GAME_STATUS_PLAY;
    if (game->player) game->player->GetsetGameTimer(true);
}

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
    // Whatever way led back to the title, the title and the choices after it find their sets.
    if (state == STATE_MENU && lastWorkState != STATE_MENU) loadTitleSets();
    lastWorkState = state;
    switch (state) {
        case STATE_LOGO:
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

void Vekdisp::runMenuWork() {
    if (!adShown && adInstEnabled) {
        adInstLoadOne();
        adShown = true;
        adCountdown = kAdvertFrames;
    }
    if (adCountdown > 0) --adCountdown;
    if (bConfirm && adCountdown == 0) {
        doSelect(menuSelection);
        bConfirm = false;
    }
}

void Vekdisp::runRecordWork() {
    hideBanner();
    if (!bConfirm) return;
    bConfirm = false;
    state = prevState;
    if (state == STATE_MENU) menuSelection = kRecordReturnRow;
    if (!recordSaveMode) finishRecordLoad();
}

void Vekdisp::leaveTitleSets() {
    freeUI(uiSet0, kDibRemove);
    freeUI(uiStartMenuA, kDibRemove);
    menuItems.reset();
}

void Vekdisp::returnToTitle() {
    state = STATE_MENU;
    if (game) {
        freeImg();
        freeMap(*game);
        if (game->dialog) game->dialog->freeDialog();
        game->endGame();
    }
    Qor_freeData();
    playSound(Music::Title);
    loadTitleSets();
}

// ---- Drawing ----

void Vekdisp::paint(Ovin::Graphics& gfx) {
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

void Vekdisp::drawFilling(Ovin::Graphics& gfx, const Ovin::Image& picture) const {
    if (picture.getw() <= 0 || picture.geth() <= 0) return;
    platform::Sprite* sprite = gfx.drawImage(picture, 0, 0, Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    if (!sprite) return;
    sprite->setScaleX(static_cast<float>(decWidth) / static_cast<float>(picture.getw()));
    sprite->setScaleY(static_cast<float>(decHeight) / static_cast<float>(picture.geth()));
}

void Vekdisp::drawTitleBackground(Ovin::Graphics& gfx) {
    if (!titleBackground) titleBackground = Ovin::Image::createImagePngJpg(kTitleBackground);
    if (titleBackground) drawFilling(gfx, *titleBackground);
}

void Vekdisp::drawPause(Ovin::Graphics& gfx) {
    platform::Node* cover = Ovin::container(TAG_PAUSE_LAYER);
    if (!cover) return;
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
    if (++waitBackCount >= kWaitBackPaintsPerFrame * frames - 1) {
        ++waitBackPhase;
        waitBackCount = 0;
    }
}

// ---- Pause ----

void Vekdisp::hideNotify() {
    if (state != STATE_PAUSE) pauseReturnState = state;
    Ovin::emptyContainer(TAG_POPUP, TAG_POPUP_DIALOG);
    if (game && game->dialog) game->dialog->keepNodes = false;
    state = STATE_PAUSE;
    paused = true;
}

void Vekdisp::showNotify() {
    paused = false;
    if (game) game->dirtyFlags = kRedrawAll;
}

void Vekdisp::leavePause() {
    state = pauseReturnState;
    paused = false;
    if (game) {
        game->dirtyFlags |= kRebuildDrawList;
        if (game->dialog) game->dialog->keepNodes = false;
    }
    Ovin::emptyContainer(TAG_PAUSE_LAYER);
}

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

bool Vekdisp::acceptsBackKey() const {
    return state >= STATE_OPTION && state != STATE_BOOT;
}

// ---- Resolution, saving, timing ----

void Vekdisp::changeResolutionSize(float width, float height) {
    if (appliedResolution && appliedResolution->width == width && appliedResolution->height == height) return;
    appliedResolution = platform::Size{width, height};
    platform::director().setDesignResolutionSize({width, height});
    const platform::Size window = platform::director().winSize();
    decWidth = static_cast<int16_t>(window.width);
    decHeight = static_cast<int16_t>(window.height);
    if (!game) return;
    game->screenRect = Rect::sized(0, 0, decWidth, decHeight);
    if (game->player) game->setCenter(game->centerX, game->centerY - kCameraLift);
}

void Vekdisp::usePlayResolution() {
    changeResolutionSize(static_cast<float>(screenSize.scaledSize.width / kPlayShrink),
                         static_cast<float>(screenSize.scaledSize.height / kPlayShrink));
}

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
    fontSize = static_cast<int8_t>(size);
}

int Vekdisp::currentMapId() const {
    return game ? game->mapId : -1;
}

void Vekdisp::imageLoaded(Ovin::Image& image) {
    if (image.index >= 0 && image.index < static_cast<int>(drawImg.size()))
        drawImg[static_cast<size_t>(image.index)] = platform::Ref<Ovin::Image>(&image);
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

Ovin::GameClient::Snapshot Vekdisp::snapshot() const {
    Snapshot shot;
    shot.display = state;
    if (!game) return shot;
    shot.status = game->gameStatus();
    shot.map = game->mapId;
    shot.gold = game->nMoney;
    shot.diamonds = game->nDiamonds;
    shot.warehouseRecords = static_cast<int>(game->warehouse.size());
    shot.warehouseRows = game->wareHouseRows;
    if (game->player) shot.bagRecords = static_cast<int>(game->player->bagItems.size());
    if (game->player) {
        for (const ItemRecord& worn : game->player->equipItems) shot.worn.push_back(worn.it_id);
        for (size_t button = 0; button < kSkillButtonCount; ++button)
            shot.skillButtons.push_back(game->player->nSkillSlot[button]);
    }
    shot.screen = game->screenMemory.nDrawClass;
    if (const XPlayer* hero = game->player.get(); hero && !game->noWorld) {
        const Point at = hero->position();
        shot.hero = Snapshot::Hero{
            at.x, at.y, hero->hp(), hero->maxHp(), hero->nShortData[sd_level], hero->nExp[0], hero->action()};
    }
    for (const auto& npc : game->npcs) {
        const Point at = npc->position();
        shot.npcs.push_back({at.x, at.y, npc->objClass, npc->hp(), !npc->isHidden() && !npc->isDead(false)});
    }
    if (dialogOpen()) {
        const Dialog& box = *game->dialog;
        shot.dialog = Snapshot::Dialog{box.dialogId, box.style, box.lastDialogText};
    }
    return shot;
}

bool Vekdisp::travelTo(std::string_view arguments, std::string& error) {
    std::array<int, 3> values{};
    std::istringstream in{std::string(arguments)};
    for (int& value : values) in >> value;
    std::string rest;
    if (!in || (in >> rest)) {
        error = "travel takes a map and a cell: travel MAP X Y";
        return false;
    }
    if (state != STATE_GAME || !game || game->noWorld || !game->share || !game->player) {
        error = "travel needs a game in play";
        return false;
    }
    const auto [map, x, y] = values;
    game->share->Transport(map, x, y, game->player->nByteData[bd_moveDir]);
    if (game->noWorld || game->mapId != map) {
        error = "map " + std::to_string(map) + " cannot be entered";
        return false;
    }
    return true;
}

bool Vekdisp::giveItem(std::string_view arguments, std::string& error) {
    // "give KIND ROW COUNT", KIND as a grant names it: 0 equipment, 5 material, 6 goods.
    int kind = -1;
    int row = -1;
    int count = 0;
    std::istringstream in{std::string(arguments)};
    std::string rest;
    if (!(in >> kind >> row >> count) || (in >> rest) || row < 0 || count < 1 || !game || !game->player ||
        !game->player->addObj(row, kind, count, false, false)) {
        error = "give takes a kind, a row and a count that the bag takes, with a game";
        return false;
    }
    return true;
}

bool Vekdisp::setHeroHp(std::string_view argument, std::string& error) {
    int hp = 0;
    std::istringstream in{std::string(argument)};
    std::string rest;
    if (!(in >> hp) || (in >> rest) || hp < 1) {
        error = "hp takes a number of hit points from 1 on";
        return false;
    }
    if (state != STATE_GAME || !game || game->noWorld || !game->player) {
        error = "hp needs a game in play";
        return false;
    }
    XPlayer& hero = *game->player;
    hero.nIntData[id_hp] = std::min(hp, hero.maxHp());
    return true;
}

bool Vekdisp::setUp(const std::string& command, std::string& error) {
    const std::string_view line = command;
    const size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (verb == "hero") {
        if (argument != "0" && argument != "1") {
            error = "hero takes 0 or 1";
            return false;
        }
        playerChoice = argument == "0" ? 2 : 1;
        return true;
    }
    if (verb == "display") {
        const std::optional<DisplayState> named = stateNamed(argument);
        if (!named) {
            error = "no display state named '" + std::string(argument) + "'";
            return false;
        }
        enterState(*named);
        return true;
    }
    if (verb == "travel") return travelTo(argument, error);
    if (verb == "crowd") return crowd(argument, error);
    if (verb == "gold") {
        int amount = -1;
        std::from_chars(argument.data(), argument.data() + argument.size(), amount);
        if (amount < 0 || amount > kMaxCurrency || !game) {
            error = "gold takes an amount, with a game";
            return false;
        }
        game->nMoney = amount;
        return true;
    }
    if (verb == "hp") return setHeroHp(argument, error);
    if (verb == "level") {
        // Only the number: what a level brings with it is left as it was.
        constexpr int kMostLevel = 99;
        int level = 0;
        std::from_chars(argument.data(), argument.data() + argument.size(), level);
        if (level < 1 || level > kMostLevel || !game || !game->player) {
            error = "level takes 1 to 99, with a hero";
            return false;
        }
        game->player->nShortData[sd_level] = static_cast<int16_t>(level);
        return true;
    }
    if (verb == "item") {
        // "item CATEGORY ROW [COUNT]": a piece of equipment (0), or goods (1) or materials (2) of a row.
        std::istringstream in{std::string(argument)};
        int category = -1;
        int row = -1;
        int count = 1;
        in >> category >> row;
        if (!(in >> count)) count = 1;
        const bool known = category >= ITEM_CATEGORY_EQUIP && category <= ITEM_CATEGORY_MATERIAL && row >= 0;
        if (!known || count < 1 || !game || !game->player ||
            addItem(itemOfRow(static_cast<ItemCategory>(category), row), count) != AddResult::Added) {
            error = "item takes a category 0 to 2, a row and a count, with room in the bag";
            return false;
        }
        return true;
    }
    if (verb == "diamonds") {
        int amount = -1;
        std::from_chars(argument.data(), argument.data() + argument.size(), amount);
        if (amount < 0 || amount > kMaxCurrency || !game) {
            error = "diamonds takes an amount, with a game";
            return false;
        }
        game->nDiamonds = amount;
        return true;
    }
    if (verb == "diamonds" || verb == "hudflags") {
        int amount = -1;
        std::from_chars(argument.data(), argument.data() + argument.size(), amount);
        if (amount < 0 || amount > kMaxCurrency || !game || !game->player) {
            error = std::string(verb) + " takes a number, with a game";
            return false;
        }
        if (verb == "diamonds") {
            game->nDiamonds = amount;
        } else {
            game->player->uiFlags = amount;
        }
        return true;
    }
    if (verb == "give") return giveItem(argument, error);
    if (verb == "quit" && argument.empty()) {
        // Asks the question of the game's own menu; the answer is the player's.
        if (state != STATE_GAME || !game || game->noWorld) {
            error = "quit needs a game in play";
            return false;
        }
        game->quitGame();
        return true;
    }
    error = "unknown set-up command: " + command;
    return false;
}

void Vekdisp::enterState(DisplayState next) {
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
