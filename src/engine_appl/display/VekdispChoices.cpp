// What the title's start leads to: the choice of a save slot, and the choice of a hero.

#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Mova_Sprite.h"
#include "engine_base/SceneTags.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Log.h"

namespace {

// Runs the two screens that lead from the title into play: picking one of the save slots, then,
// for an unused slot, picking a hero. Each screen is split in three: a run method turns a key or a
// tap into a pending action, a handle method carries that action out, and a draw method paints the
// current choice. They share members such as recordSelected, recordAction, playerChoice and
// playerAction. Drawing also feeds input, because drawSelectRecord sets the flag that decides
// whether the delete button can be tapped.
constexpr int kSlots = 3;

// The record choice: frame 0 is the screen, frame 1 a card (plain, highlighted), frame 2 the delete button.
constexpr int kRecordScreen = 0;
constexpr int kRecordCard = 1;
constexpr int kRecordDelete = 2;
// Part numbers in the screen frame, each group indexed by slot: cards are parts 4 to 6, delete
// buttons 7 to 9. A fourth slot would make the card parts run into the delete parts.
enum RecordPart { kFirstCard = 4, kFirstDelete = 7, kRecordBack = 10 };
enum CardPart { kCardPlain = 0, kCardHighlighted = 1 };
constexpr int kDeleteParts = 2;
constexpr int kBackSide = 60;
constexpr int kDeleteWidth = 120;
constexpr int kDeleteHeight = 40;
constexpr int kCardWidth = 184;
constexpr int kCardHeight = 294;
/// The slot cards' keys are the slot + 1.
constexpr int kFirstCardKey = 1;

constexpr int kStatsTextSize = 24;
constexpr int kNewRecordTextSize = 30;
/// Below the card's centre.
constexpr std::array kStatRows{70, 95, 120};

constexpr float kPlayShrink = 1.2f;

// The hero choice: frame 0 is the screen, frames 1 and 2 the two heroes' pages.
constexpr int kHeroScreen = 0;
// The card for choice 2 comes before the one for choice 1, so the choice can't be worked out from
// the part number by an offset.
enum HeroPart { kHeroTwoCard = 3, kHeroOneCard = 4, kHeroStart = 6, kHeroBack = 7 };
constexpr int kHeroCardWidth = 187;
constexpr int kHeroCardHeight = 68;
constexpr int kStartWidth = 112;
constexpr int kStartHeight = 38;
constexpr int kHeroBackWidth = 64;
constexpr int kHeroBackHeight = 71;
constexpr int kPreviewTag = 77;
constexpr std::array kHeroVoices{sfx::kHero1Voice, sfx::kHero0Voice};  ///< By choice - 1.

// Does nothing when the UI container doesn't exist.
void removePreview() {
    if (platform::Node* ui = Ovin::container(TAG_UI)) ui->removeChildByTag(kPreviewTag);
}

}  // namespace

// A tap is translated into the same codes the keys use, so one chain of tests serves both. A
// non-zero pointer replaces the key altogether. The method only records what was asked for;
// handleSelectRecord acts on it.
void Vekdisp::runSelectRecord(int key, int pointer) {
    int code = key;
    if (pointer != 0) {
        const Layout screen = centred(uiSet11, kRecordScreen);
        touchAreas({{KEY_SOFT_RIGHT, screen.around(kRecordBack, kBackSide, kBackSide)}});
        // The flag dates from the last drawSelectRecord, so the button takes taps only if the
        // highlighted slot was in use when last drawn.
        if (recordSlotUsed) {
            addTouchArea(KEY_CLEAR,
                         screen.around(kFirstDelete + recordSelected, kDeleteWidth, kDeleteHeight));
        }
        for (int slot = 0; slot < kSlots; ++slot) {
            addTouchArea(kFirstCardKey + slot, screen.around(kFirstCard + slot, kCardWidth, kCardHeight));
        }
        code = pressedArea(pointer);
    }

    // Codes 1 to 3 stand for slots 0 to 2. With slot 0 highlighted, code 2 only moves the
    // highlight to slot 1; a second code 2 then confirms it.
    if (code >= kFirstCardKey && code < kFirstCardKey + kSlots) {
        // Tapping the highlighted card again takes it.
        if (code == recordSelected + kFirstCardKey) {
            recordAction = kChoiceConfirm;
        } else {
            recordSelected = static_cast<int8_t>(code - kFirstCardKey);
        }
        playEffect(sfx::kClick);
    } else if (code == KEY_CLEAR) {
        recordAction = kChoiceDelete;
        playEffect(sfx::kConfirm);
    } else if (code == KEY_SOFT_RIGHT) {
        recordAction = kChoiceBack;
        playEffect(sfx::kClick);
    } else if (code == KEY_SOFT_LEFT) {
        recordAction = kChoiceConfirm;
    }
    clearKey();
    ClearPointerRect();
    if (game) game->dirtyFlags = kDirtyAll;
}

// Carries out the pending recordAction. Back and confirm reset it to kChoiceNone, so they run once
// per request.
void Vekdisp::handleSelectRecord() {
    switch (recordAction) {
        case kChoiceBack:
            state = STATE_MENU;
            game->saveSlot = 0;
            recordCursor = 0;
            recordSelected = 0;
            recordAction = kChoiceNone;
            useTitleResolution();
            break;
        case kChoiceConfirm:
            recordAction = kChoiceNone;
            // A new game goes into the slot that was taken.
            game->saveSlot = recordSelected;
            if (saveManager().slotUsed(recordSelected)) {
                platform::log("load game");
                // The slot screen's images are released only on this path. Backing out of the hero
                // choice returns to the previous state, and the slot cards are drawn from uiSet11.
                freeUI(uiSet11, kDibRemove);
                startSavedGame(recordSelected);
                Ovin::emptyContainer(TAG_WORLD, TAG_WORLD_CUT_SCENE);
                // Dividing by 1.2 turns a scaled width of 1200 into 1000.
                changeResolutionSize(screenSize.scaledSize.width / kPlayShrink,
                                     screenSize.scaledSize.height / kPlayShrink);
            } else {
                chooseHeroForNewGame();
            }
            break;
        case kChoiceDelete:
            // The question stays up until it is answered, and its answer clears the action.
            if (!Dialog::isOpen()) {
                Dialog& dialog = Dialog::getInstance();
                dialog.setDialogInfo(DLG_SELECT_RECORD);
                dialog.ask("删除此存档？", DIALOG_STYLE_BOX);
            }
            break;
        case kChoiceNone: break;
    }
}

// Paints the cards and, as a side effect, refreshes recordSlotUsed for runSelectRecord. The text
// size is changed per card and put back at the end.
void Vekdisp::drawSelectRecord(Ovin::Graphics& gfx) {
    const Layout screen = centred(uiSet11, kRecordScreen);
    screen.draw(gfx);
    const RMSMg& saves = saveManager();
    const int previousSize = gfx.gsize;
    for (int slot = 0; slot < kSlots; ++slot) {
        const Point at = screen.at(kFirstCard + slot);
        const bool highlighted = slot == recordSelected;
        drawUI(gfx, uiSet11, at.x, at.y, kRecordCard, highlighted ? kCardHighlighted : kCardPlain);
        const bool used = saves.slotUsed(slot);
        // Must be set inside the loop, before the delete button below is considered, so that the
        // button matches the slot highlighted now.
        if (highlighted) recordSlotUsed = used;
        if (used) {
            gfx.setGsize(kStatsTextSize);
            // One entry per row of kStatRows; a further stat needs a further row offset there.
            const std::array<std::pair<int, int>, 3> stats{{{kStrLevel, game->slotLevel[slot]},
                                                            {kStrAttack, game->slotAttack[slot]},
                                                            {kStrDefence, game->slotDefence[slot]}}};
            for (size_t row = 0; row < stats.size(); ++row) {
                gfx.drawString(getDrawString(str_common[stats[row].first], " ", stats[row].second), at.x,
                               at.y + kStatRows[row], kWhite,
                               Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
            }
        } else {
            gfx.setGsize(kNewRecordTextSize);
            gfx.drawString(str_common[kStrNewRecord], at.x, at.y, kWhite,
                           Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
        }
    }
    if (recordSlotUsed) {
        const Point at = screen.at(kFirstDelete + recordSelected);
        // Both parts go to the same point, so the later one lands on top.
        for (int part = 0; part < kDeleteParts; ++part) drawUI(gfx, uiSet11, at.x, at.y, kRecordDelete, part);
    }
    gfx.setGsize(previousSize);
}

// A preset choice skips the hero screen and leaves the title at once. Otherwise the current state
// is kept in prevState for handleSelectPlayer to return to.
void Vekdisp::chooseHeroForNewGame() {
    if (presetChoice) {
        playerChoice = *presetChoice;
        leaveTitleForNewGame();
        return;
    }
    prevState = state;
    state = STATE_SELECT_PLAYER;
    playerChoice = 2;
    // A confirm left over here would make handleSelectPlayer start the game without waiting for a
    // choice.
    playerAction = kChoiceNone;
    // Codes 1 and 2 mean slots on the last screen but heroes on this one, so old input must not
    // carry over.
    clearKey();
    ClearPointerRect();
}

// The hero cards' touch codes are the playerChoice values themselves. Choosing the hero already
// chosen changes nothing, so its voice isn't restarted.
void Vekdisp::runSelectPlayer(int key, int pointer) {
    int code = key;
    if (pointer != 0) {
        const Layout screen = centred(uiSet10, kHeroScreen);
        touchAreas({{KEY_SOFT_RIGHT, screen.around(kHeroBack, kHeroBackWidth, kHeroBackHeight)},
                    {KEY_SOFT_LEFT, screen.around(kHeroStart, kStartWidth, kStartHeight)},
                    {2, screen.around(kHeroTwoCard, kHeroCardWidth, kHeroCardHeight)},
                    {1, screen.around(kHeroOneCard, kHeroCardWidth, kHeroCardHeight)}});
        code = pressedArea(pointer);
    }
    if (code == KEY_NONE) return;

    if ((code == 1 || code == 2) && code != playerChoice) {
        playerChoice = static_cast<int8_t>(code);
        removePreview();
        // Stops the other hero's voice before this one starts: for code 1 the index is 1, for code
        // 2 it is 0.
        stopSoundEffect(kHeroVoices[2 - code]);
        playEffect(kHeroVoices[code - 1]);
    } else if (code == KEY_SOFT_RIGHT || code == KEY_SOFT_LEFT) {
        removePreview();
        playerAction = code == KEY_SOFT_RIGHT ? kChoiceBack : kChoiceConfirm;
        for (const char* voice : kHeroVoices) stopSoundEffect(voice);
        playEffect(code == KEY_SOFT_RIGHT ? sfx::kClick : sfx::kConfirm);
    }
    clearKey();
    ClearPointerRect();
    if (game) game->dirtyFlags = kDirtyAll;
}

void Vekdisp::handleSelectPlayer() {
    if (playerAction == kChoiceConfirm) {
        leaveTitleForNewGame();
    } else if (playerAction == kChoiceBack) {
        state = prevState;
        playerChoice = 2;
        playerAction = kChoiceNone;
    }
}

// playerChoice doubles as the frame number of the hero's page, so it has to stay 1 or 2.
void Vekdisp::drawSelectPlayer(Ovin::Graphics& gfx) {
    centred(uiSet10, kHeroScreen).draw(gfx);
    centred(uiSet10, playerChoice).draw(gfx);
    if (platform::Node* ui = Ovin::container(TAG_UI)) {
        // The cast yields null when no child has the tag or the child is of another type, and the
        // animation step is then skipped.
        if (auto* preview = dynamic_cast<Mova_Sprite*>(ui->childByTag(kPreviewTag))) {
            preview->setAction(0);
            preview->setFrameDirction(1);
            preview->setFrameId(heroPreviewFrame);
            // Advances one frame per draw and wraps: with 8 frames, 7 is followed by 0.
            heroPreviewFrame = heroPreviewFrame + 1 >= preview->getFrameSize() ? 0 : heroPreviewFrame + 1;
        }
    }
    gfx.resetGsize();
}
