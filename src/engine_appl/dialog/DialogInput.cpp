// One input step of the open box: its style's own work, touches turned into keys, the cursor, the result,
// and then the action of the box's id.

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/dialog/DialogView.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Clock.h"
#include "engine_base/Containers.h"
#include "engine_base/SceneTags.h"
#include "platform/system/Log.h"

namespace {

/// A button's or option's area starts this far up and left of its part.
constexpr Point kAreaLead{-20, -20};
constexpr Extent kButtonArea{180, 40};
constexpr Extent kOptionArea{300, 40};

constexpr int kScrollStep = 4;
constexpr int kTalkBottomGap = 5;
constexpr int kCaptionMillis = 5000;  ///< A caption lasts this long for each of its duration steps.
constexpr int kCornerSide = 100;      ///< The corner that skips a caption.
constexpr int kAutoSteps = 100;
constexpr int kOptionShift = 8;  ///< The selected option lies above the result's low byte.

// Where a touch answers a box with buttons but no frame to hold them.
constexpr int kEdgeWidth = 44;
constexpr int kSideWidth = 200;
constexpr int kBoxTop = 13;
constexpr int kCloseWidth = 12;
constexpr int kCloseRise = 14;
constexpr int kCloseBottom = 10;

bool isDialogKey(int key) {
    return key == KEY_ATTACK || key == KEY_FIRE || key == KEY_SOFT_LEFT || key == KEY_SOFT_RIGHT ||
           key == KEY_CLEAR;
}

}  // namespace

bool Dialog::isConfirmKey(int key) {
    return key == KEY_SOFT_LEFT || key == KEY_FIRE || key == KEY_ATTACK;
}

void Dialog::doKey(int key, int packedTouch) {
    disp->menuSelection = 0;
    // Each step answers afresh: a box that its action left open goes on listening.
    result = kDialogOpen;
    if (runStyle(key, packedTouch)) return;
    if (result != kDialogOpen) {
        resetDialog();
        disp->clearKey();
        if ((buttons & kButtonRedraw) != 0) game->dirtyFlags = kDirtyAll;
        return;
    }
    if (packedTouch != 0) key = keyOfTouch(key, packedTouch);
    if (style == DIALOG_STYLE_BOX && disp->isPointerDragging()) {
        setButtonAreas();
        highlightKey = disp->draggedArea();
    }
    if (disp->isPointerReleased()) {
        if (style == DIALOG_STYLE_BOX) {
            setButtonAreas();
            key = disp->releasedArea();
        }
        highlightKey = 0;
        disp->resetPointerReleased();
    }
    if (key != KEY_NONE) {
        moveCursor(key);
        keepNodes = false;
        takeKey(key);
        if (lineParam > 0 && buttons == 0) result = kDialogYes;
        if (!options.empty()) result |= selectedOption << kOptionShift;
        if (turnPage()) return;
        runAction(key);
    }
    endStep();
}

void Dialog::endStep() {
    disp->clearKey();
    game->dirtyFlags |= kDirtyRedraw;
    ++game->status[0];
    ++disp->frameCounter;
    if ((buttons & kButtonRedraw) != 0) game->dirtyFlags = kDirtyAll;
}

bool Dialog::runStyle(int key, int packedTouch) {
    const int H = disp->decHeight;
    const bool input = key != KEY_NONE || packedTouch != 0;
    switch (style) {
        case DIALOG_STYLE_TALK:
            boxY = H - textHeight - kTalkBottomGap;
            disp->clearKey();
            break;
        case DIALOG_STYLE_CENTRED:
            boxY = H / 2 - boxHeight / 2;
            nBystep();
            break;
        case DIALOG_STYLE_LOW: boxY = H - H / 4; break;
        case DIALOG_STYLE_SCROLL: return runScroll(input);
        case DIALOG_STYLE_SCROLL_HALF: runScrollHalf(input); break;
        case DIALOG_STYLE_CAPTION: runCaption(packedTouch); break;
        case DIALOG_STYLE_AUTO: runAuto(); break;
        default: break;
    }
    return false;
}

int Dialog::rollLength() const {
    const int lines = strInfo ? static_cast<int>(strInfo->size()) : 0;
    return disp->fontSize * lines;
}

void Dialog::finishRoll() {
    // A script that rolls its text waits for the end of it.
    if (dialogId == DLG_RUN_NOTICE) {
        resumeScript();
        game->talkSkipped = false;
    }
    dialogScroll = 0;
    result = kDialogYes;
    resetDialog();
}

bool Dialog::runScroll(bool input) {
    if (dialogScroll < rollLength() + disp->decHeight) {
        if (input) {
            dialogScroll += kScrollStep;
            if (platform::Node* container = Ovin::container(TAG_POPUP, TAG_POPUP_DIALOG))
                container->setPosition(container->position().x, static_cast<float>(dialogScroll));
        }
        return true;
    }
    disp->clearKey();
    finishRoll();
    return true;
}

void Dialog::runScrollHalf(bool input) {
    if (dialogScroll >= rollLength() + disp->decHeight / 2) {
        finishRoll();
    } else if (input) {
        dialogScroll += kScrollStep;
    }
}

void Dialog::runCaption(int packedTouch) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const int64_t elapsed = Ovin::milliSecondNow() - game->captionStart;
    if (elapsed >= static_cast<int64_t>(game->captionTime + 1) * kCaptionMillis) {
        result = kDialogYes;
        nSetColor = 0;
        GameShare* waiting = args.run;
        resetDialog();
        if (waiting) waiting->resume();
        return;
    }
    if (packedTouch == 0) return;
    platform::log("nTempPoint %d", packedTouch);
    const Point at = unpackPointer(packedTouch);
    if (Vekdisp::isInRect(Rect::sized(W - kCornerSide, H - kCornerSide, kCornerSide, kCornerSide), at.x,
                          at.y)) {
        game->talkSkipped = true;
        result = kDialogYes;
        resumeScript();
    }
}

void Dialog::runAuto() {
    boxY = 0;
    if (nSetColor < kAutoSteps) ++nSetColor;
    if (nSetColor >= kAutoSteps && dialogId == DLG_RUN_NOTICE) {
        const bool finished = finishMessageLine();
        GameShare* waiting = args.run;
        result = kDialogYes;
        resetDialog();
        nSetColor = 0;
        if (finished && waiting) waiting->resume();
    }
}

int Dialog::keyOfTouch(int key, int packedTouch) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const int lineH = disp->fontSize;
    const Point at = unpackPointer(packedTouch);
    if (!options.empty()) {
        setButtonAreas();
        highlightKey = disp->PointerArea(at.x, at.y);
        return key;
    }
    disp->pointerMessage(at.x, at.y);
    if ((buttons & kAnyButton) == 0) {
        if (style == DIALOG_STYLE_TALK || style == DIALOG_STYLE_CAPTION) {
            // The lower right quarter skips, the lower left one goes on.
            disp->setPointerRect(false, W / 2, H / 2, W, H, KEY_SOFT_RIGHT);
            disp->setPointerRect(true, 0, H / 2, W / 2, H / 2, KEY_SOFT_LEFT);
            return disp->PointerArea(at.x, at.y);
        }
        return Vekdisp::isInRect({0, 0, W, H}, at.x, at.y) ? KEY_ATTACK : key;
    }
    if ((buttons & kButtonClose) != 0) {
        const Rect close{W - kCloseWidth, boxY + boxHeight - lineH - kCloseRise, W,
                         boxY + boxHeight - kCloseBottom};
        if (Vekdisp::isInRect(close, at.x, at.y)) key = KEY_ATTACK;
    }
    const int top = H / 2 - boxHeight / 2 + kBoxTop;
    const int bottom = top + textHeight;
    struct Answer {
        int bit;
        Rect onRecordScreen;
        Rect beside;
        int key;
    };
    const Answer answers[] = {
        {kButtonNo, {W - kEdgeWidth, bottom, W, H}, {W - kSideWidth, top, W, bottom}, KEY_SOFT_RIGHT},
        {kButtonYes, {0, bottom, kEdgeWidth, H}, {0, top, kSideWidth, bottom}, KEY_ATTACK},
    };
    for (const Answer& answer : answers) {
        if ((buttons & answer.bit) == 0) continue;
        if (style == DIALOG_STYLE_BOX) {
            setButtonAreas();
            highlightKey = disp->PointerArea(at.x, at.y);
            continue;
        }
        const Rect& area = disp->state == STATE_RECORD ? answer.onRecordScreen : answer.beside;
        if (Vekdisp::isInRect(area, at.x, at.y)) key = answer.key;
    }
    return key;
}

void Dialog::setButtonAreas() const {
    const Point centre = disp->screenCentre();
    const auto place = [centre](int frame, int part) {
        return disp->Qor_getFrame(disp->uiSet1, centre.x, centre.y, frame, part).value_or(Point{}) +
               kAreaLead;
    };
    if (!options.empty()) {
        disp->ClearPointerRect();
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            const Point at = place(kChoiceFrame, kFirstOptionPart + i);
            disp->setPointerRect(true, at.x, at.y, kOptionArea.width, kOptionArea.height,
                                 KEY_FIRST_OPTION + i);
        }
        return;
    }
    const Point yes = place(kQuestionFrame, kYesPart);
    const Point no = place(kQuestionFrame, kNoPart);
    disp->setPointerRect(false, yes.x, yes.y, kButtonArea.width, kButtonArea.height, KEY_ATTACK);
    disp->setPointerRect(true, no.x, no.y, kButtonArea.width, kButtonArea.height, KEY_SOFT_RIGHT);
}

void Dialog::moveCursor(int key) {
    if (!options.empty()) {
        const int count = static_cast<int>(options.size());
        selectedOption = Vekdisp::runLRUD(selectedOption, count, key, kCursorVertical | kCursorWrap);
        disp->clearKey();
        if (disp->scrollRows > 0 && disp->scrollRows - disp->menuSelection < count - selectedOption)
            ++disp->menuSelection;
    } else if (disp->scrollRows > 0) {
        disp->menuSelection = Vekdisp::runLRUD(disp->menuSelection, disp->scrollRows, key, kCursorVertical);
    }
}

void Dialog::takeKey(int key) {
    if (!isDialogKey(key)) {
        keepNodes = true;
        return;
    }
    disp->playEffect(sfx::kDialog);
    const bool yes = (buttons & kButtonYes) != 0;
    const bool no = (buttons & kButtonNo) != 0;
    const bool close = (buttons & kButtonClose) != 0;
    const int closed = close ? kDialogClosed : kDialogOpen;
    if (isConfirmKey(key)) {
        if (style == DIALOG_STYLE_SCROLL) keepNodes = true;
        result = !yes && !no && !close ? kDialogClosed : yes ? kDialogYes : closed;
        highlightKey = 0;
        return;
    }
    if (key == KEY_SOFT_RIGHT && game->talkShown) {
        game->talkSkipped = true;
        result = kDialogYes;
    } else {
        result = !yes && !no && !close ? kDialogClosed : no ? kDialogNo : closed;
    }
    if (key == KEY_SOFT_RIGHT) highlightKey = 0;
}

bool Dialog::turnPage() {
    if (style != DIALOG_STYLE_TALK || pageStart != 0 || !strInfo) return false;
    if (visibleLines >= static_cast<int>(strInfo->size())) return false;
    pageStart = visibleLines;
    result = kDialogOpen;
    return true;
}

bool Dialog::finishMessageLine() {
    const int firstInt = args.ints.empty() ? 0 : args.ints[0];
    const int lineCount = args.ints.size() > 1 ? args.ints[1] : 0;
    if (firstInt != 0 || game->messageKind != 1 || game->talkSkipped) ++game->messageLine;
    if (game->messageLine < lineCount) return false;
    game->talkSkipped = false;
    return true;
}

void Dialog::resumeScript() {
    if (args.run) args.run->resume();
}

// ---- Touches, were the box ever given them directly ----

namespace {
constexpr int kSwipeStep = 70;
}

void Dialog::touchBegan(Point touch) {
    disp->pointerPressed(touch.x, touch.y);
    touchStartPoint_ = touch;
}

void Dialog::touchMoved(Point touch) {
    disp->pointerDragged(touch.x, touch.y);
    if (touch.y - touchStartPoint_.y > kSwipeStep) {
        disp->pointerDragged1(1);
        touchStartPoint_.y += kSwipeStep;
    } else if (touchStartPoint_.y - touch.y > kSwipeStep) {
        disp->pointerDragged1(0);
        touchStartPoint_.y -= kSwipeStep;
    }
}

void Dialog::touchEnded(Point touch) {
    disp->pointerReleased(touch.x, touch.y);
    touchStartPoint_.y = 0;
}
