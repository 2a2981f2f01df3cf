/*
 * Keeps a panel node in the UI container for as long as the screen lives. Opening the screen adds
 * an empty node, the next drawUI fills it, and later draws leave it alone until setLayerStatus
 * asks for a new picture. Picture and touch areas both come from the same centred layout, so they
 * stay together. A press then either pays and restarts the hero, or closes the screen and lets the
 * hero die.
 */
#include "engine_appl/screens/UI_Death.h"

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"

namespace {

/// The panel is frame 24 of UI set 2, laid at the centre of the play view.
constexpr int kPanelFrame = 24;
enum Part { kReviveButton = 2, kGiveUpButton = 3 };
enum TouchId { kRevive = 1, kGiveUp = KEY_UI_RETURN };

/// The child of the UI container that holds the panel.
constexpr int kPanelTag = 133;

/// The revive button's area, from its part's position.
constexpr int kReviveLeft = 82;
// With its left edge 82 before the part, the area reaches 83 beyond it; vertically it extends 30
// each way.
constexpr int kReviveTop = 30;
constexpr int kReviveWidth = 165;
constexpr int kReviveHeight = 60;
constexpr int kGiveUpSide = 60;

void removePanel() {
    platform::Node* ui = Ovin::container(TAG_UI);
    if (ui) ui->removeChildByTag(kPanelTag);
}

}  // namespace

UI_Death::UI_Death(Games* games) : GameUI(games) {
    // The panel lies over the play view, at play's own size.
    if (disp) disp->usePlayResolution();
    // Clears any panel still under the tag, so that the new one is the child found by it.
    removePanel();
    if (platform::Node* ui = Ovin::container(TAG_UI))
        ui->addChild(platform::make<platform::Node>(), 0, kPanelTag);
    if (game->player) game->player->deathScreenOpen = true;
}

UI_Death::~UI_Death() {
    removePanel();
}

void UI_Death::setLayerStatus(int layer) {
    nLayer = layer;
    isLayerChanged = true;
}

void UI_Death::drawUI(Ovin::Graphics& gfx) {
    if (!isLayerChanged) return;
    platform::Node* panel = Ovin::container(TAG_UI, kPanelTag);
    // The change flag stays set here, so the drawing is tried again at the next call.
    if (!panel) return;
    panel->removeAllChildren();
    if (nLayer == kReviveLayer) {
        const Ovin::TargetScope target(gfx, panel);
        centred(disp->uiSet2, kPanelFrame).draw(gfx);
    }
    isLayerChanged = false;
}

void UI_Death::setTouchAreaOfButtons() {
    if (nLayer != kReviveLayer) return;
    const Layout panel = centred(disp->uiSet2, kPanelFrame);
    const Point revive = panel.at(kReviveButton);
    addTouchArea(kRevive,
                 Rect::sized(revive.x - kReviveLeft, revive.y - kReviveTop, kReviveWidth, kReviveHeight));
    addTouchArea(kGiveUp, panel.around(kGiveUpButton, kGiveUpSide, kGiveUpSide));
}

void UI_Death::onPress(int id) {
    switch (id) {
        case kRevive:
            // Exactly 20 diamonds are enough. With fewer, the screen stays open and nothing is
            // taken.
            if (game->nDiamonds < kRevivePrice) {
                alertShortage(1);
                return;
            }
            game->nDiamonds -= kRevivePrice;
            hero().restart();
            ExitGameUI();
            return;
        case kGiveUp: {
            // Fetched before the exit, because hero() belongs to the screen being closed.
            XPlayer& fallen = hero();
            ExitGameUI();
            fallen.dead();
            return;
        }
        default: return;
    }
}
