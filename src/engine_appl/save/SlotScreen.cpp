// The save-slot screen: three stacked boxes, one a slot. Saving into an empty slot happens here; every other
// choice asks or tells through the dialogue box, whose actions do the rest.

#include <algorithm>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

constexpr int kBackdrop = 0x230A04;
constexpr int kBoxColour = 0x130D0D;
constexpr int kCursorColour = 0xFFFF00;
constexpr int kChosenText = 0xFFFF00;
constexpr int kPlainText = 0xFFFFFF;
constexpr BoxStyle kBox{.colour = kBoxColour,
                        .stepX = 16,
                        .stepY = 16,
                        .kind = BoxStyle::Tiled,
                        .tileFrame = 5,
                        .borderFrame = 0};
constexpr BoxStyle kCursorBox{.colour = kBoxColour,
                              .stepX = 16,
                              .stepY = 16,
                              .kind = BoxStyle::Tiled,
                              .tileFrame = 8,
                              .borderFrame = -1};
constexpr int kCursorInset = 3;
/// The outline grows by a pixel every four frames, up to two.
constexpr int kPulseFrames = 4;
constexpr int kPulseSteps = 3;

// The last drawUI argument is the slot's class, and an unset class of -1 is raised to 0 there.
constexpr int kSlotIconFrame = 18;
// The icon goes this far left of the box's middle and the level text the same distance right, so
// the pair shares one line.
constexpr int kIconShift = 20;

// Texts.
constexpr int kSlotTexts = 4;
// The values are line numbers in display text kSlotTexts, so they are tied to the text data and
// cannot be renumbered on their own.
enum SlotTextLine : int {
    kSaveFailedLine = 5,
    kOverwriteQuestion = 6,
    kLoadQuestion = 8,
    kEmptySlotLine = 10
};
constexpr int kMapNames = 7;

/// The soft keys' captions sit this far in from the edges, and their touch areas lie under them.
constexpr int kCaptionInset = 5;
// On a screen of 800 by 480 the left area covers x 0 to 120 and the right one x 680 to 800, both
// from y 420 down.
constexpr int kSoftAreaWidth = 120;
constexpr int kSoftAreaHeight = 60;

}  // namespace

int RMSMg::boxLeft() const {
    return (disp->decWidth - boxWidth) / 2;
}

// Centres the whole stack: with a height of 500 and boxes of 100 the tops are 100, 200 and 300.
// The literal 3 has to agree with kSaveSlots. Drawing and touch both take their geometry from
// here, so they stay in step.
int RMSMg::slotTop(int index) const {
    return disp->decHeight / 2 - 3 * boxHeight / 2 + index * boxHeight;
}

// A touch is first turned into a key and, if it hits a box, into a new `slot`. Cursor and back
// keys return early; only the confirm keys reach the save or load part below the switch.
void RMSMg::runkey(bool saveMode, int key, int pointer) {
    const int width = disp->decWidth;
    const int height = disp->decHeight;
    if (pointer != 0) {
        // x sits in the upper 16 bits and y in the lower ones: 0x00640032 is x 100, y 50. A value
        // of 0 means no touch.
        const int x = pointer >> 16 & 0xFFFF;
        const int y = pointer & 0xFFFF;
        disp->setPointerRect(false, 0, height - kSoftAreaHeight, kSoftAreaWidth, kSoftAreaHeight,
                             KEY_SOFT_LEFT);
        disp->setPointerRect(true, width - kSoftAreaWidth, height - kSoftAreaHeight, kSoftAreaWidth,
                             kSoftAreaHeight, KEY_SOFT_RIGHT);
        // With a touch the key passed in is dropped, so the area under the finger alone decides
        // what happens.
        key = disp->PointerArea(x, y);
        const int touched =
            Vekdisp::getPointerNum(x, y, kSaveSlots, 1, boxLeft(), slotTop(0), boxWidth, boxHeight);
        // -1 means that no box was hit, and the cursor then stays where it was.
        if (touched != -1) slot = touched;
    }
    disp->ClearPointerRect();
    disp->clearPointer();

    switch (key) {
        case KEY_UP:
        case KEY_DOWN:
        case KEY_JOY_UP:
        case KEY_JOY_DOWN:
            slot = Vekdisp::runLRUD(slot, kSaveSlots, key, kCursorVertical);
            disp->clearKey();
            return;
        case KEY_SOFT_RIGHT:
            // Leaving undoes cursor moves that were not confirmed. The result kResultNone matches
            // no case in Vekdisp::finishRecordLoad, so neither a load nor a new game follows from
            // it.
            slot = disp->recordCursor;
            disp->clearKey();
            disp->bConfirm = true;
            game->dirtyFlags = kDirtyAll;
            result = kResultNone;
            return;
        case KEY_SOFT_LEFT:
        case KEY_FIRE:
        case KEY_ATTACK: break;
        default: return;
    }

    busy = false;
    Dialog& box = Dialog::getInstance();
    const bool used = slotUsed(slot);
    if (saveMode) {
        saving = true;
        if (!used) {
            // An empty slot has nothing to lose, so it is written at once, without a question.
            // `busy` stays set after a success.
            busy = true;
            if (saveIntoSlot()) {
                box.setDialogInfo(DLG_SAVE_DONE);
                box.alert(getLange(kWordSaved), DIALOG_STYLE_LOW);
            } else {
                // The slot stays empty, and the notice says why, as the overwrite's does.
                busy = false;
                box.setDialogInfo(DLG_SAVE_NOTICE);
                box.alert(disp->getString(kSlotTexts, kSaveFailedLine), DIALOG_STYLE_LOW);
            }
        } else {
            box.setDialogInfo(DLG_SAVE_OVERWRITE);
            box.ask(disp->getString(kSlotTexts, kOverwriteQuestion), DIALOG_STYLE_LOW);
            disp->clearPointer();
        }
        disp->clearKey();
    } else if (!used) {
        box.alert(disp->getString(kSlotTexts, kEmptySlotLine), DIALOG_STYLE_LOW);
        disp->clearKey();
    } else if (!disp->recordLoaded) {
        // The question is put only while recordLoaded is false. The load itself is left to the
        // dialogue's action.
        box.setDialogInfo(DLG_LOAD_SLOT);
        box.ask(disp->getString(kSlotTexts, kLoadQuestion), DIALOG_STYLE_LOW);
        disp->clearKey();
        disp->clearPointer();
    }
    // Only a confirm gets here, so recordCursor holds the last confirmed slot, which the back key
    // and Vekdisp::runSavedGameLoading put back into `slot`.
    disp->recordCursor = slot;
}

// `slot` counts from 0 and the files from 1, so slot 0 goes to "gameSave1". The slot is marked
// only after its file is written. The settings are saved again at the end because saveGame writes
// them before it fills in the new level, map and class.
bool RMSMg::saveIntoSlot() {
    const bool saved = saveGame(slot + 1);
    saving = false;
    if (!saved) return false;
    markUsed(slot);
    return saveSetting();
}

void RMSMg::draw(Ovin::Graphics& gfx) {
    const int width = disp->decWidth;
    const int height = disp->decHeight;
    gfx.fillrect(0, 0, width, height, kBackdrop);
    drawRMS(gfx);
    gfx.drawString(getLange(kWordConfirm), kCaptionInset, height, kPlainText,
                   Ovin::Graphics::LEFT | Ovin::Graphics::BOTTOM);
    gfx.drawString(getLange(kWordBack), width - kCaptionInset, height, kPlainText,
                   Ovin::Graphics::RIGHT | Ovin::Graphics::BOTTOM);
}

// Draws in passes: all boxes, then the cursor, then the texts. The boxes touch each other, so an
// outline that has grown lies over the neighbours and would be partly covered if each slot were
// finished in turn.
void RMSMg::drawRMS(Ovin::Graphics& gfx) {
    const int left = boxLeft();
    for (int index = 0; index < kSaveSlots; ++index)
        disp->drawFrame(gfx, left, slotTop(index), boxWidth, boxHeight, kBox);

    const int top = slotTop(slot);
    disp->drawFrame(gfx, left + kCursorInset, top + kCursorInset, boxWidth - 2 * kCursorInset,
                    boxHeight - 2 * kCursorInset, kCursorBox);
    // Frame 9 gives 9 / 4 = 2, the widest outline; frame 12 gives 3 % 3 = 0 and the pulse starts
    // again.
    const int grow = disp->frameCounter / kPulseFrames % kPulseSteps;
    gfx.drawrect(left - grow, top - grow, boxWidth + 2 * grow - 1, boxHeight + 2 * grow - 1, kCursorColour);

    const auto font = static_cast<float>(gfx.getFontSize());
    const int anchor = Ovin::Graphics::TOP | Ovin::Graphics::LEFT;
    const int middle = left + boxWidth / 2;
    for (int index = 0; index < kSaveSlots; ++index) {
        const int boxTop = slotTop(index);
        const int colour = index == slot ? kChosenText : kPlainText;
        const auto at = static_cast<size_t>(index);
        if (!slotUsed(index)) {
            const std::string& empty = game->text(kGameTextEmptySlot);
            gfx.drawString(empty, middle - gfx.getStringWith(empty) / 2,
                           static_cast<int>(static_cast<float>(boxTop + boxHeight / 2) - font / 2), colour,
                           anchor);
            continue;
        }
        // Two text lines leave three equal gaps: a box of 90 with a font of 21 gives (90 - 42) / 3
        // = 16, so the level starts at 16 and the map name at 2 * 16 + 21 = 53.
        const int gap = static_cast<int>((static_cast<float>(boxHeight) - 2 * font) / 3);
        // The icon shows the slot's hero.
        disp->drawUI(gfx, disp->uiSet1, middle - kIconShift, boxTop + gap, kSlotIconFrame,
                     std::max<int>(game->slotClass[at], 0));
        const std::string level = getLange(kWordLevel) + std::to_string(game->slotLevel[at]);
        gfx.drawString(level, middle - gfx.getStringWith(level) / 2 + kIconShift, boxTop + gap, colour,
                       anchor);
        const std::string map = disp->getString(kMapNames, game->slotMap[at]);
        gfx.drawString(map, middle - gfx.getStringWith(map) / 2,
                       static_cast<int>(static_cast<float>(boxTop + 2 * gap) + font), colour, anchor);
    }
}
