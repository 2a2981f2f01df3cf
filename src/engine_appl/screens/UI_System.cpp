/*
 * Draws the options screen and turns touches and keys into page changes, option changes and help
 * scrolling. Both kinds of input meet in act(): a press passes the id of its touch area and a key
 * passes its own code, so the ids and the key codes share one number space. choosePage() stores
 * the page in `nOptionIndex`, which decides which areas are added, what drawUI() paints and
 * whether scrolling has an effect. The option values stay in the display object: changes go out
 * through changeOption() and are read back with optionValue() at each draw.
 */
#include "engine_appl/screens/UI_System.h"

#include <algorithm>
#include <array>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

const char* const str_option = "选项";
const char* const str_help = "帮助关于";
const char* const str_backToMainmenu = "回主菜单";

// Frame 7 of the menu set.
constexpr int kFirstTabPart = 8;
// Inclusive. drawUI() takes up the background again one part later, so a change of kMenuTabCount
// shifts both.
constexpr int kLastTabPart = kFirstTabPart + kMenuTabCount - 1;
constexpr int kLastBackgroundPart = 30;
// Lies above kLastBackgroundPart, so using it for both skip arguments leaves out none of the
// remaining parts.
constexpr int kNoSkip = 100;
enum Part {
    kOptionsButton = 24,
    kHelpButton = 25,
    kTitleButton = 26,
    kHelpDownArrow = 29,
    kHelpOrigin = 30,  ///< The help text and its up arrow.
    kMusicRow = 31,
    kSoundRow = 32,
    kAutoHpRow = 33,
};

// onKey() lets through the codes from kTouchOptions to KEY_ARROW_NEXT2, so these ids have to stay
// inside that range and differ from the other codes in act().
enum TouchId { kTouchOptions = 530, kTouchHelp = 531, kTouchTitle = 532 };

constexpr int kPageButtonWidth = 344;
constexpr int kPageButtonHeight = 74;
constexpr int kFingerGap = 100;  ///< The finger lies this far right of its button's centre.

/// A page button: its part, its touch id, its label and the page it shows.
struct PageButton {
    int part = 0;
    int id = 0;
    const char* label = nullptr;
    UI_System::Page page = UI_System::kPageOptions;
};
// act() searches this table by id and choosePage() by page, and both use the result unchecked:
// every id in act()'s first case and every Page needs an entry.
constexpr std::array<PageButton, 3> kPageButtons{{
    {kOptionsButton, kTouchOptions, str_option, UI_System::kPageOptions},
    {kHelpButton, kTouchHelp, str_help, UI_System::kPageHelp},
    {kTitleButton, kTouchTitle, str_backToMainmenu, UI_System::kPageTitle},
}};

/// An option row: its part, the codes of its two arrows, and what it is.
struct OptionRowLayout {
    int part = 0;
    int previousKey = 0;
    int nextKey = 0;
    const char* label = nullptr;
    OptionRow row = kOptionMusic;
};
// The two codes serve as touch ids and go unchanged to changeOption(). A new row also needs its
// codes in act()'s switch, or its presses end in scrollHelp() and do nothing.
constexpr std::array<OptionRowLayout, 3> kRows{{
    {kMusicRow, KEY_MUSIC_PREV, KEY_MUSIC_NEXT, str_music, kOptionMusic},
    {kSoundRow, KEY_SOUND_PREV, KEY_SOUND_NEXT, str_soundEffect, kOptionSound},
    {kAutoHpRow, KEY_ARROW_PREV1, KEY_ARROW_NEXT1, str_autoHp, kOptionAutoHp},
}};
// A row's arrow areas lie either side of its centre; its name is above its value, its arrows beside it.
constexpr int kRowAreaInner = 50;
// For a row centred at x = 400 the areas span 270 to 350 and 450 to 530; the arrows, 90 from the
// centre, stand at 310 and 490, the middle of each.
constexpr int kRowAreaOuter = 130;
constexpr int kRowAreaHalfHeight = 40;
constexpr int kRowNameAbove = 30;
constexpr int kRowArrowOffset = 90;

constexpr int kButtonTextSize = 25;
constexpr int kOptionTextSize = 25;
constexpr int kHelpTextSize = 22;
constexpr Point kHelpTextOffset{-80, -65};
constexpr int kHelpArrowBelow = 250;
constexpr int kHelpArrowSide = 80;
/// Half the height of the scroll arrows of UI set 1, which are drawn about their point.
constexpr int kHelpArrowHalfHeight = 13;
/// The page ends above its scroll arrows, so that the up arrow, which stands under the text, hides no line.
constexpr int kHelpPageHeight = kHelpArrowBelow - kHelpArrowHalfHeight - kHelpTextOffset.y;
// The height is 250 - 13 + 65 = 302, and 302 / 22 rounds down to 13 whole lines.
constexpr int kHelpPageLines = kHelpPageHeight / kHelpTextSize;

/// The finger of UI set 2.
constexpr int kFingerFrame = 5;
constexpr int kFingerPart = 2;

/// The marks that move on the row changed last, and the finger: out and back over three frames.
int bob(int frameCounter) {
    // Each offset lasts two counts: 0 and 1 give 1, 2 and 3 give 2, 4 and 5 give 3, and 6 begins
    // again at 1.
    return frameCounter / 2 % 3 + 1;
}

// The black copy, one pixel right and down, must come first or it would cover the white text.
void shadowedText(Ovin::Graphics& gfx, std::string_view text, int x, int y, int anchor) {
    gfx.drawString(text, x + 1, y + 1, kBlack, anchor);
    gfx.drawString(text, x, y, kWhite, anchor);
}

bool isScrollKey(int key) {
    switch (key) {
        case KEY_UP:
        case KEY_DOWN:
        case KEY_JOY_UP:
        case KEY_JOY_DOWN: return true;
        default: return false;
    }
}

// Whatever is not an up key counts as down here, so callers check isScrollKey() first.
bool scrollsUp(int key) {
    return key == KEY_UP || key == KEY_JOY_UP;
}

}  // namespace

UI_System::UI_System(Games* games) : GameUI(games) {
    nOptionIndex = kPageOptions;
    helpPageLines = kHelpPageLines;
    disp->openOptions();
    finger = menuLayout(SCREEN_SYSTEM).at(kOptionsButton) + Point{kFingerGap, 0};
}

MenuTab UI_System::tabs() const {
    return MenuTab(menuLayout(SCREEN_SYSTEM), kFirstTabPart, SCREEN_SYSTEM);
}

// With 20 lines and 13 a page the last top is 7; a text that fits on one page gives 0. The size
// becomes an int before the subtraction, since an unsigned difference would wrap instead of going
// negative.
int UI_System::lastHelpTop() const {
    return std::max(0, static_cast<int>(disp->helpInfo.size()) - helpPageLines);
}

// ---- Input ----

void UI_System::setTouchAreaOfButtons() {
    const Layout frame = menuLayout(SCREEN_SYSTEM);
    tabs().addAreas();
    for (const PageButton& button : kPageButtons)
        addTouchArea(button.id, frame.around(button.part, kPageButtonWidth, kPageButtonHeight));
    // Only the areas of the current page are added, so the arrows of the options and of the help
    // text never compete for a touch.
    if (page() == kPageOptions) {
        for (const OptionRowLayout& row : kRows) {
            const Point at = frame.at(row.part);
            const int top = at.y - kRowAreaHalfHeight;
            const int width = kRowAreaOuter - kRowAreaInner;
            addTouchArea(row.previousKey,
                         Rect::sized(at.x - kRowAreaOuter, top, width, 2 * kRowAreaHalfHeight));
            addTouchArea(row.nextKey, Rect::sized(at.x + kRowAreaInner, top, width, 2 * kRowAreaHalfHeight));
        }
    } else if (page() == kPageHelp) {
        // A square of 80 centred on the spot where drawHelp() puts the arrow; both use
        // kHelpArrowBelow and must move together.
        const auto arrowArea = [&](int part) {
            const Point at = frame.at(part);
            return Rect::sized(at.x - kHelpArrowSide / 2, at.y + kHelpArrowBelow - kHelpArrowSide / 2,
                               kHelpArrowSide, kHelpArrowSide);
        };
        addTouchArea(KEY_UP, arrowArea(kHelpOrigin));
        addTouchArea(KEY_DOWN, arrowArea(kHelpDownArrow));
    }
    addReturnArea();
}

void UI_System::onPress(int id) {
    if (id == KEY_NONE) return;
    act(id, true);
    disp->clearKey();
}

void UI_System::onKey(int key) {
    if (key == KEY_SOFT_RIGHT) {
        ExitGameUI();
        return;
    }
    // Keys act without a click sound. Codes in the range that act() does not list are dropped by
    // scrollHelp().
    if (isScrollKey(key) || (key >= kTouchOptions && key <= KEY_ARROW_NEXT2)) act(key, false);
}

void UI_System::doKey(int key, int pointer) {
    // Handling the key can close the screen, as KEY_SOFT_RIGHT does, so closed() is asked only
    // afterwards.
    GameUI::doKey(key, pointer);
    // The map view behind the screen is drawn again.
    if (!closed()) game->dirtyFlags |= kDirtyRedraw;
}

void UI_System::act(int code, bool audible) {
    const auto click = [&](const char* sound) {
        if (audible) disp->playEffect(sound);
    };
    switch (code) {
        case kTouchOptions:
        case kTouchHelp:
        case kTouchTitle: {
            click(sfx::kConfirm);
            const auto* button = std::ranges::find(kPageButtons, code, &PageButton::id);
            // The first tap on the way back to the title chooses it; the second asks.
            if (button->page == kPageTitle && page() == kPageTitle) game->quitGame();
            choosePage(button->page);
            return;
        }
        case KEY_MUSIC_PREV:
        case KEY_MUSIC_NEXT:
        case KEY_SOUND_PREV:
        case KEY_SOUND_NEXT:
        case KEY_ARROW_PREV1:
        case KEY_ARROW_NEXT1:
            click(sfx::kClick);
            disp->changeOption(code, Music{disp->musicIndex});
            return;
        // No row carries these two codes, so no touch area here sends them; they change the option
        // without a click.
        case KEY_ARROW_PREV2:
        case KEY_ARROW_NEXT2: disp->changeOption(code, Music{disp->musicIndex}); return;
        // Presses on tabs and the return button also arrive here and are ignored, because they are
        // not scroll keys.
        default: scrollHelp(code); return;
    }
}

// Page and finger change together. `helpTopLine` is left alone, so the help text reopens where it
// was left.
void UI_System::choosePage(Page next) {
    nOptionIndex = static_cast<int16_t>(next);
    const auto* button = std::ranges::find(kPageButtons, next, &PageButton::page);
    finger = menuLayout(SCREEN_SYSTEM).at(button->part) + Point{kFingerGap, 0};
}

void UI_System::scrollHelp(int key) {
    if (page() != kPageHelp || !isScrollKey(key)) return;
    // With a last top of 7, a step down from 7 stays at 7 and a step up from 0 stays at 0.
    helpTopLine = std::clamp(helpTopLine + (scrollsUp(key) ? -1 : 1), 0, lastHelpTop());
}

// ---- Drawing ----

void UI_System::drawUI(Ovin::Graphics& gfx) {
    // The background is drawn in two runs with the tab row between them, which keeps the parts in
    // their layer order. The finger follows the page so that it lies on top.
    drawBackgroundFrame(gfx, 0, kFirstTabPart, kLastTabPart, kFirstTabPart);
    tabs().draw(gfx, heldId());
    drawBackgroundFrame(gfx, kLastTabPart + 1, kNoSkip, kNoSkip, kLastBackgroundPart + 1);
    drawExclamationMark(gfx);
    drawButtonsNames(gfx);
    if (page() == kPageOptions) drawOptions(gfx);
    if (page() == kPageHelp) drawHelp(gfx);
    drawFinger(gfx);
    drawReturnButton(gfx);
}

void UI_System::drawButtonsNames(Ovin::Graphics& gfx) const {
    const Ovin::TextSizeScope size(gfx, kButtonTextSize);
    const Layout frame = menuLayout(SCREEN_SYSTEM);
    for (const PageButton& button : kPageButtons) {
        const Point at = frame.at(button.part);
        gfx.drawString(button.label, at.x, at.y, kWhite, Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
    }
}

void UI_System::drawOptions(Ovin::Graphics& gfx) const {
    const Ovin::TextSizeScope size(gfx, kOptionTextSize);
    const Layout frame = menuLayout(SCREEN_SYSTEM);
    constexpr int kCentred = Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER;
    for (const OptionRowLayout& row : kRows) {
        const Point at = frame.at(row.part);
        shadowedText(gfx, row.label, at.x, at.y - kRowNameAbove, kCentred);
        shadowedText(gfx, disp->optionValue(row.row), at.x, at.y, kCentred);
        // Only the row changed last moves: its left arrow shifts left and its right arrow shifts
        // right by the same amount.
        const int nudge = disp->optionRow == row.row ? bob(disp->frameCounter) : 0;
        disp->drawUI(gfx, disp->uiSet1, at.x - kRowArrowOffset - nudge, at.y, kMarksFrame, kArrowLeft);
        disp->drawUI(gfx, disp->uiSet1, at.x + kRowArrowOffset + nudge, at.y, kMarksFrame, kArrowRight);
    }
}

void UI_System::drawHelp(Ovin::Graphics& gfx) {
    const Ovin::TextSizeScope size(gfx, kHelpTextSize);
    const Layout frame = menuLayout(SCREEN_SYSTEM);
    const Point origin = frame.at(kHelpOrigin);
    const Point text = origin + kHelpTextOffset;
    const auto& lines = disp->helpInfo;
    for (int row = 0; row < helpPageLines; ++row) {
        const size_t line = static_cast<size_t>(helpTopLine + row);
        // A text shorter than the page runs out before the rows do.
        if (line >= lines.size()) break;
        shadowedText(gfx, lines[line], text.x, text.y + row * kHelpTextSize,
                     Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    }
    // Each arrow shows only while there is text in its direction; a text that fits on one page has
    // neither.
    if (helpTopLine > 0) {
        disp->drawUI(gfx, disp->uiSet1, origin.x, origin.y + kHelpArrowBelow, kMarksFrame, kArrowUp);
    }
    if (helpTopLine < lastHelpTop()) {
        const Point down = frame.at(kHelpDownArrow);
        disp->drawUI(gfx, disp->uiSet1, down.x, down.y + kHelpArrowBelow, kMarksFrame, kArrowDown);
    }
}

void UI_System::drawFinger(Ovin::Graphics& gfx) const {
    const int nudge = bob(disp->frameCounter);
    disp->drawUI(gfx, disp->uiSet2, finger.x + nudge, finger.y + nudge, kFingerFrame, kFingerPart);
}
