// The title menu and the actions that it starts.

#include <array>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/BaseSence.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Log.h"

namespace {

/// Frame 0 of the title set holds its buttons; frames 8 to 16 a glint that runs over the start button.
constexpr int kMenuFrame = 0;
constexpr int kFlashFirstFrame = 8;
enum MenuPart {
    kStartButton = 0,
    kStartCaption = 1,
    kOptionsButton = 2,
    kOptionsCaption = 3,
    kHelpButton = 4,
    kHelpCaption = 5,
    kQuitButton = 7,   ///< From the top left corner.
    kSpareAnchor = 8,  ///< From the bottom left corner; its area does nothing.
    kFlashGlint = 4,   ///< Of the glint's frames.
};
/// The buttons from the bottom right corner, drawn over the glint.
constexpr std::array kDrawnOverGlint{kStartCaption, kOptionsButton, kOptionsCaption, kHelpButton,
                                     kHelpCaption};

constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 60;
constexpr int kQuitSide = 80;

constexpr int kFlashEvery = 100;  ///< Paints.
constexpr int kFlashPaints = 17;  ///< Two paints a glint frame.

/// Play and the record choice are drawn at the canvas size shrunk by these.
constexpr float kPlayShrink = 1.2f;
constexpr float kRecordShrink = 1.3f;
constexpr int kLoadingTips = 8;

}  // namespace

int Vekdisp::getMenu(int pointer) {
    menuItems.emplace();
    if (state == STATE_MENU) {
        const Layout corner(uiStartMenuA, kMenuFrame, {decWidth, decHeight});
        const Layout topLeft(uiStartMenuA, kMenuFrame, {0, 0});
        const Layout bottomLeft(uiStartMenuA, kMenuFrame, {0, decHeight});
        // A touch area's key is the action + 1.
        touchAreas({{kTitleStart + 1, corner.around(kStartButton, kButtonWidth, kButtonHeight)},
                    {kTitleOptions + 1, corner.around(kOptionsButton, kButtonWidth, kButtonHeight)},
                    {kTitleHelp + 1, corner.around(kHelpButton, kButtonWidth, kButtonHeight)},
                    {kTitleQuit + 1, topLeft.around(kQuitButton, kQuitSide, kQuitSide)},
                    {kTitleUnused + 1, bottomLeft.around(kSpareAnchor, kButtonWidth, kButtonHeight)}});
    }

    if (pointer != 0 || isPointerDragging()) {
        // The item under the finger is the one that a release confirms.
        const int under = isPointerDragging() ? draggedArea() : pressedArea(pointer);
        if (under != 0) menuSelection = under - 1;
        clearKey();
        ClearPointerRect();
    }
    if (isPointerReleased()) {
        if (releasedArea() != 0) {
            bConfirm = true;
            playEffect(sfx::kConfirm);
        } else {
            menuSelection = kTitleNothing;
        }
        clearKey();
        ClearPointerRect();
        resetPointerReleased();
    }
    return menuSelection;
}

void Vekdisp::drawStatus(Ovin::Graphics& gfx) {
    if (menuItems) drawMenu(gfx);
}

void Vekdisp::drawMenu(Ovin::Graphics& gfx) {
    if (state == STATE_GAME) return;
    if (++menuPaints % kFlashEvery == 0) menuFlash = 0;
    const Layout corner(uiStartMenuA, kMenuFrame, {decWidth, decHeight});
    corner.draw(gfx, kStartButton);
    if (menuFlash >= 0) {
        drawUI(gfx, uiStartMenuA, decWidth, decHeight, kFlashFirstFrame + menuFlash / 2, kFlashGlint);
        if (++menuFlash >= kFlashPaints) menuFlash = -1;
    }
    for (const int part : kDrawnOverGlint) corner.draw(gfx, part);
    Layout(uiStartMenuA, kMenuFrame, {0, 0}).draw(gfx, kQuitButton);
}

void Vekdisp::startNewGame() {
    state = STATE_LOADING;
    loadingType = LOAD_NEW_GAME;
    loadingTip = static_cast<uint8_t>(Games::getRand(kLoadingTips));
    loadingStep = 0;
    game->heroClass = playerChoice == 2 ? 0 : 1;
    playerAction = kChoiceNone;
    platform::log("slect player %d, record %d\n", game->heroClass, game->saveSlot);
}

void Vekdisp::leaveTitleForNewGame() {
    for (UiSet* set : {&uiSet0, &uiStartMenuA, &uiSet10, &uiSet11}) freeUI(*set, kDibRemove);
    startNewGame();
    changeResolutionSize(screenSize.scaledSize.width / kPlayShrink,
                         screenSize.scaledSize.height / kPlayShrink);
}

void Vekdisp::doSelect(int action) {
    switch (action) {
        case kTitleStart: {
            RMSMg& saves = saveManager();
            platform::log("select new game");
            prevState = state;
            menuSelection = 0;
            musicAtStart = 0;
            autoHpStep = 0;
            optionRow = 0;
            recordAction = kChoiceNone;
            const bool anySave = saves.slotUsed(0) || saves.slotUsed(1) || saves.slotUsed(2);
            if (anySave) {
                state = STATE_SELECT_RECORD;
                changeResolutionSize(screenSize.scaledSize.width / kRecordShrink,
                                     screenSize.scaledSize.height / kRecordShrink);
            } else {
                // Nothing to choose from: the new game goes into the first slot.
                recordSelected = 0;
                game->saveSlot = 0;
                chooseHeroForNewGame();
            }
            break;
        }
        case kTitleOptions:
            prevState = state;
            state = STATE_OPTION;
            openOptions();
            break;
        case kTitleHelp:
        case kTitleAbout:
            prevState = state;
            state = action == kTitleHelp ? STATE_HELP : STATE_ABOUT;
            // The page starts at its first row.
            menuSelection = 0;
            break;
        case kTitleQuit:
            saveManager().saveSetting();
            BaseSence::ExitGame();
            break;
        case kTitleRecords:
            saveManager();
            prevState = state;
            state = STATE_RECORD;
            recordSaveMode = false;
            break;
        default: break;
    }
}
