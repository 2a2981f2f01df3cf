// A screen's life over play, and the way it takes touches.
#include "engine_appl/screens/GameUI.h"

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Mova_Sprite.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"

namespace {

// A menu is this tall, and as wide as the device's shape makes it within these bounds.
constexpr float kMenuHeight = 500;
constexpr float kMenuNarrowest = 800;
constexpr float kMenuWidest = 900;
constexpr float kFrameInterval = 1.0f / 60;

constexpr int kReturnFrame = 29;
constexpr int kReturnPart = 0;
constexpr int kReturnSide = 60;

/// Tabs that the boss power seals, with what the player is told.
struct SealedTab {
    int id = 0;
    const char* refusal = nullptr;
};
// Looked up by id in refusesTab, so sealing a further tab takes just an entry here and a larger
// array size.
constexpr std::array<SealedTab, 3> kSealedTabs{{
    {KEY_TAB_SKILL, "赤魇的力量过于强大，封印了其他技能套路！"},
    {KEY_TAB_TALENT, "赤魇的力量使你心气暴躁，无法宁神调整奥义！"},
    {KEY_TAB_COMBINING, "赤魇的力量使得合成秘法无法进行！"},
}};

// Scales the frame to a height of 500 and bounds the width: 1920 by 1080 gives about 889, 1024 by
// 768 gives 667 and so 800, 2400 by 1080 gives 1111 and so 900. A frame without height would
// divide by zero and takes the narrowest width.
float menuWidth() {
    const platform::Size frame = screenSize.physicalSize;
    if (frame.height <= 0) return kMenuNarrowest;
    return std::clamp(frame.width / (frame.height / kMenuHeight), kMenuNarrowest, kMenuWidest);
}

}  // namespace

// ---- Life ----

GameUI::GameUI(Games* games) : game(games), memory(games->screenMemory) {
    memory.nUIStatus = 0;
    memory.nUIOldStatus = 0;
    if (disp) {
        disp->changeResolutionSize(menuWidth(), kMenuHeight);
        disp->hideUiAnime();
    }
    // The timers and the combo effect rest while a menu covers play. What is paused or hidden here
    // has its counterpart in close(), and the two have to be changed together.
    if (XPlayer* player = game->player.get()) {
        player->pauseSkillProgressTimer();
        player->hideSkillProgressTimer();
        player->pauseAndHideComboEffect(true, true);
    }
    if (platform::Node* guide = Ovin::container(TAG_HERO_OVERLAY, TAG_GUIDE_EFFECT)) guide->setVisible(false);
}

// Covers a screen that goes away without an explicit close(); after one, closed_ makes this do
// nothing.
GameUI::~GameUI() {
    close();
}

void GameUI::close() {
    if (closed_) return;
    // Set before the work, so that a second call on the way finds the screen closed already.
    closed_ = true;
    if (disp) disp->usePlayResolution();
    platform::director().setFrameInterval(kFrameInterval);
    platform::Node* ui = Ovin::container(TAG_UI);
    if (memory.playerSprite) {
        // The sprite is hidden while it is still attached, and the pointer is cleared last, so
        // nothing reaches it after its removal.
        memory.playerSprite->setVisible(false);
        if (ui) ui->removeChildByTag(kPlayerSpriteTag);
        memory.playerSprite = nullptr;
    }
    if (disp) disp->showUiAnime();
    if (XPlayer* player = game->player.get()) {
        player->resumeSkillProgressTimer();
        player->showSkillProgressTimer();
        player->resumeAndShowComboEffect();
    }
    stopBlinking();
    if (platform::Node* guide = Ovin::container(TAG_HERO_OVERLAY, TAG_GUIDE_EFFECT)) guide->setVisible(true);
}

void GameUI::ExitGameUI() {
    if (disp) disp->playEffect(sfx::kClick);
    // Goes back to the status that the display noted, or to play when there is no display.
    game->setGameStatus(disp ? int{disp->returnGameStatus} : int{GAME_STATUS_PLAY});
    memory.nUIOldStatus = 0;
    game->uiScreens.clear();
    if (disp) disp->clearKey();
    if (XPlayer* player = game->player.get()) {
        player->GetsetGameTimer(false);
        player->menuShown = false;
    }
}

// Replaces this screen by another tab; a number outside the tabs is ignored. The new status is set
// before the old screens are cleared, and the run at the end has neither key nor touch, so the new
// tab's first pass gets no input.
void GameUI::switchToUI(int tab) {
    if (tab < 0 || tab >= kMenuTabCount) return;
    if (disp) {
        disp->playEffect(sfx::kClick);
        // The touch that asked for the switch is this screen's; the next one starts clean.
        disp->clearKey();
        disp->resetPointerReleased();
        disp->resetPointerDragged();
        // From the new tab on, ExitGameUI leads to play, whatever status was noted before.
        disp->returnGameStatus = GAME_STATUS_PLAY;
    }
    Games& world = *game;
    world.setGameStatus(GAME_STATUS_UI_STATUS + tab);
    world.uiScreens.clear();
    if (world.player) world.player->GetsetGameTimer(true);
    world.uiScreens.run(KEY_NONE, 0);
}

// The switch by keys. Unlike switchToUI it does not run the new screen itself and leaves the
// pointer state and returnGameStatus alone.
void GameUI::InterfaceSwitch(int key, int currentTab) {
    const int tab = Vekdisp::runLRUD(currentTab, kMenuTabCount, key, kCursorHorizontal | kCursorWrap);
    game->setGameStatus(GAME_STATUS_UI_STATUS + tab);
    game->uiScreens.clear();
}

// Moves a cursor over a grid filled row by row, where `lastIndex` is the last filled cell. With 4
// columns, 3 rows and a `lastIndex` of 9, index 5 is column 1 of row 1, and down leads to 9.
int GameUI::NextSel(int index, int rows, int cols, int lastIndex, int key) {
    if (cols <= 0 || rows <= 0) return index;
    int col = index % cols;
    int row = index / cols;
    switch (key) {
        case KEY_SKILL1: key = KEY_LEFT; break;
        case KEY_SKILL2: key = KEY_RIGHT; break;
        default: break;
    }
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_JOY_LEFT:
        case KEY_JOY_RIGHT: {
            // The last row may be partly filled: with a `lastIndex` of 9 and 4 columns it has 9 %
            // 4 + 1 = 2 cells, and the cursor wraps within those.
            const int inPlay = row + 1 >= rows ? lastIndex % cols + 1 : cols;
            col = Vekdisp::runLRUD(col, inPlay, key, kCursorHorizontal | kCursorWrap);
            break;
        }
        case KEY_UP:
        case KEY_DOWN:
        case KEY_JOY_UP:
        case KEY_JOY_DOWN: row = Vekdisp::runLRUD(row, rows, key, kCursorVertical); break;
        default: break;
    }
    // Moving down can land beyond the items: from 7 the sum is 3 + 4 * 2 = 11, which is cut to 9.
    return std::min(lastIndex, col + cols * row);
}

// Merges pad and joystick keys. The skill keys, which NextSel takes as left and right, give kNone
// here.
GameUI::KeyDirection GameUI::directionOf(int key) {
    switch (key) {
        case KEY_UP:
        case KEY_JOY_UP: return KeyDirection::kUp;
        case KEY_DOWN:
        case KEY_JOY_DOWN: return KeyDirection::kDown;
        case KEY_LEFT:
        case KEY_JOY_LEFT: return KeyDirection::kLeft;
        case KEY_RIGHT:
        case KEY_JOY_RIGHT: return KeyDirection::kRight;
        default: return KeyDirection::kNone;
    }
}

// Needs a player to exist; there is no check, unlike in the methods that test game->player
// themselves.
XPlayer& GameUI::hero() const {
    return *game->player;
}

// ---- Input ----

void GameUI::doKey(int key, int pointer) {
    if (!disp || closed_) return;
    // The areas are laid out anew on each call, before trackFinger asks which of them was pressed.
    disp->ClearPointerRect();
    setTouchAreaOfButtons();
    trackFinger(pointer);
    if (closed_) return;
    if (disp->isPointerReleased()) {
        const int id = disp->releasedArea();
        // A release counts only if this screen saw the press; a finger that went down before the
        // screen opened does nothing. The state is cleared before onRelease, which may close the
        // screen.
        const bool mine = fingerDown_;
        fingerDown_ = false;
        heldId_ = 0;
        disp->resetPointerReleased();
        if (mine) onRelease(id);
        if (closed_) return;
    }
    if (key != KEY_NONE) onKey(key);
}

void GameUI::trackFinger(int pointer) {
    if (pointer != 0) {
        const int id = disp->pressedArea(pointer);
        // onPress comes once per touch; further calls with the same finger down skip it.
        if (!fingerDown_) {
            fingerDown_ = true;
            heldId_ = id;
            onPress(id);
            if (closed_) return;
        }
    }
    if (disp->isPointerDragging()) {
        // A drag moves the held area only for a finger that this screen owns, but the drag flag is
        // used up either way.
        if (fingerDown_) heldId_ = disp->draggedArea();
        disp->resetPointerDragged();
    }
}

// Makes doKey ignore the coming release, because it no longer finds a finger of this screen's.
void GameUI::swallowRelease() {
    fingerDown_ = false;
    heldId_ = 0;
}

void GameUI::onRelease(int id) {
    if (id == KEY_UI_RETURN) {
        ExitGameUI();
        return;
    }
    if (MenuTab::isTab(id) && !refusesTab(id)) switchToUI(MenuTab::tabOf(id));
}

void GameUI::onKey(int key) {
    if (key == KEY_SOFT_RIGHT) onRelease(KEY_UI_RETURN);
}

// Not a plain test: when it answers true it has also shown the refusal, so it belongs only where
// the player really asked for the tab.
bool GameUI::refusesTab(int id) {
    if (!game->player || !game->player->bossPowerMode) return false;
    const auto* sealed = std::ranges::find(kSealedTabs, id, &SealedTab::id);
    if (sealed == kSealedTabs.end()) return false;
    alert(sealed->refusal);
    return true;
}

void GameUI::addTabAreas() const {
    standardTabs().addAreas();
}

void GameUI::addReturnArea() const {
    addTouchArea(KEY_UI_RETURN, menuLayout(kReturnFrame).around(kReturnPart, kReturnSide, kReturnSide));
}

void GameUI::alert(const std::string& text) {
    Dialog& box = Dialog::getInstance();
    // The dialogue box is shared, so its action is set to none first; a plain notice must not
    // carry the action of an earlier question.
    box.setDialogInfo(DLG_NONE);
    box.alert(text, DIALOG_STYLE_CENTRED);
}

// A currency of 0 is money; any other value is reported as diamonds.
void GameUI::alertShortage(int currency) {
    alert(str_common[currency == 0 ? kStrNoMoney : kStrNoDiamonds]);
}

// Packs the set flags into a list in option order: flags 0 and 3 give {0, 3} and a return of 2. A
// menu row therefore has to go through optionList to find its option.
int GameUI::buildOptionList() {
    optionList.clear();
    for (int option = 0; option < kItemOptionCount; ++option) {
        if (optionFlags[static_cast<size_t>(option)]) optionList.push_back(static_cast<ItemOption>(option));
    }
    return static_cast<int>(optionList.size());
}
