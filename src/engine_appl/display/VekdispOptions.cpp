// The option page of the title and the scrolling help and about pages.

#include <algorithm>
#include <array>
#include <span>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/Texts.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/BaseSence.h"
#include "engine_base/Graphics.h"
#include "platform/system/Log.h"

namespace {

// Runs and draws the option page and the help and about pages, with input and drawing in separate
// methods that meet in shared fields. On the option page, openOptions takes over the current
// settings, runOption turns touches into keys, and changeOption applies and saves each change at
// once. On the text pages menuSelection is the first visible line: runLoop moves it and
// drawTextPage draws from it. Leaving any of these pages only raises bConfirm; the display state
// is not changed here.
constexpr int kGold = 0xD9A441;
constexpr int kBoxColour = 0x130D0D;

/// Thresholds of automatic potions run from 0 to 90 % in steps of 10.
constexpr int kThresholdSteps = 10;
constexpr int kPercentPerStep = 10;
enum DrinkEntry { kDrinkHp = 0, kDrinkMp = 1 };

constexpr int kBackWidth = 130;
constexpr int kBackHeight = 50;

// The option rows, from the screen's centre: the touch areas of their left and right halves, and where their
// label, value and arrows lie.
struct OptionRowLayout {
    OptionRow row;
    int previousKey;
    int nextKey;
    const char* label;
    int textY;
    int arrowY;
};
// The rows lie 80 apart and each touch area is 60 high, which leaves 20 between them: the first
// runs from -152 to -92, the next starts at -72. Each arrow lies 14 below the top of its text.
constexpr std::array<OptionRowLayout, 3> kRows{{
    {kOptionMusic, KEY_MUSIC_PREV, KEY_MUSIC_NEXT, str_music, -136, -122},
    {kOptionSound, KEY_SOUND_PREV, KEY_SOUND_NEXT, str_soundEffect, -56, -42},
    {kOptionAutoHp, KEY_ARROW_PREV1, KEY_ARROW_NEXT1, str_autoHp, 24, 38},
}};
constexpr int kAreaTopAboveText = 16;
// The halves run from -90 to 40 and from 60 to 190, so each holds its own arrow and a touch
// between them changes nothing.
constexpr int kLeftAreaX = -90;
constexpr int kRightAreaX = 60;
constexpr int kAreaWidth = 130;
constexpr int kAreaHeight = 60;
constexpr int kLabelX = -100;
constexpr int kValueX = 50;
constexpr int kLeftArrowX = 10;
constexpr int kRightArrowX = 90;

/// The arrows of the row touched last move out and back.
int arrowNudge(int frameCounter) {
    // Each offset lasts two frames: frames 0 and 1 give 1, 2 and 3 give 2, 4 and 5 give 3, and
    // frame 6 starts again at 1.
    return frameCounter / 2 % 3 + 1;
}

int stepped(int step, int by) {
    // Adding the number of steps first keeps the remainder from going negative: 0 and -1 give 9,
    // while 9 and 1 give 0.
    return (step + by + kThresholdSteps) % kThresholdSteps;
}

bool leavesPage(int key) {
    return key == KEY_ATTACK || key == KEY_FIRE || key == KEY_SOFT_LEFT || key == KEY_CLEAR ||
           key == KEY_SOFT_RIGHT;
}

// The text pages.
constexpr int kPageTextSize = 24;
constexpr int kServiceWidth = 100;
constexpr int kServiceHeight = 60;
constexpr int kPageMargin = 40;
constexpr int kPageTop = 30;
constexpr int kPageBottomGap = 70;  ///< Keeps the lines clear of the back button.
constexpr int kPageLineHeight = 31;
constexpr int kArrowAreaWidth = 120;
constexpr int kArrowAreaHeight = 40;
constexpr const char* kHeadingMark = "【";
constexpr size_t kMaxPageLines = 256;

}  // namespace

void Vekdisp::openOptions() {
    optionRow = kOptionMusic;
    musicAtStart = musicOption;
    // The thresholds come from the settings file, which may hold any byte.
    const auto stepOf = [this](DrinkEntry entry) {
        // Division drops the odd percents, so 55 becomes step 5, and 127 would be step 12 but is
        // held at 9. The stored threshold itself stays as it is until an arrow is used.
        return game ? std::clamp(game->AutoDrink[entry] / kPercentPerStep, 0, kThresholdSteps - 1) : 0;
    };
    autoHpStep = stepOf(kDrinkHp);
    autoMpStep = stepOf(kDrinkMp);
}

// Handles one option key and returns false, with nothing saved or cleared, for any other. A
// handled key is saved at once, so there is no later step that could undo it.
bool Vekdisp::changeOption(int key, Music tune) {
    switch (key) {
        case KEY_MUSIC_PREV:
        case KEY_MUSIC_NEXT:
            optionRow = kOptionMusic;
            // Any value from 1 up counts as on. Switching off and on again therefore ends at 1,
            // even if the option stood at 2 before.
            if (musicOption >= 1) {
                musicOption = 0;
                musicAtStart = 0;
                menuMusicOption = 0;
                // musicOn is still true while playSound runs and drops only afterwards.
                musicOn = true;
                playSound(Music::None);
                musicOn = false;
            } else {
                musicOption = 1;
                musicAtStart = 1;
                menuMusicOption = 1;
                musicOn = true;
                playSound(tune);
            }
            break;
        case KEY_SOUND_PREV:
        case KEY_SOUND_NEXT:
            optionRow = kOptionSound;
            soundOn = !soundOn;
            break;
        case KEY_ARROW_PREV1:
        case KEY_ARROW_NEXT1:
            optionRow = kOptionAutoHp;
            autoHpStep = stepped(autoHpStep, key == KEY_ARROW_PREV1 ? -1 : 1);
            // The step is stored as percent, at most 90, which fits the signed byte. Going back
            // from 0 wraps round to 90.
            if (game) game->AutoDrink[kDrinkHp] = static_cast<int8_t>(autoHpStep * kPercentPerStep);
            break;
        case KEY_ARROW_PREV2:
        case KEY_ARROW_NEXT2:
            optionRow = kOptionAutoMp;
            autoMpStep = stepped(autoMpStep, key == KEY_ARROW_PREV2 ? -1 : 1);
            if (game) game->AutoDrink[kDrinkMp] = static_cast<int8_t>(autoMpStep * kPercentPerStep);
            break;
        default: return false;
    }
    saveManager().saveSetting();
    clearKey();
    return true;
}

// The music row reads musicAtStart, not musicOption; changeOption must keep setting the two
// together or the row shows the wrong word. A threshold is read from the game itself, so a saved
// 55 shows as 55 although its step is 5.
std::string Vekdisp::optionValue(OptionRow row) const {
    auto threshold = [this](DrinkEntry entry) -> std::string {
        const int percent = game ? game->AutoDrink[entry] : 0;
        return percent == 0 ? str_null : getDrawString("", "", percent, "%");
    };
    switch (row) {
        case kOptionMusic: return musicAtStart ? str_open : str_close;
        case kOptionSound: return soundOn ? str_open : str_close;
        case kOptionAutoHp: return threshold(kDrinkHp);
        case kOptionAutoMp: return threshold(kDrinkMp);
    }
    return {};
}

// One frame of input for the option page. The touch areas are laid out first, because the pressed
// and released lookups below depend on them.
void Vekdisp::runOption(int key, int pointer) {
    const Point centre = screenCentre();
    const Layout corner(uiSet1, kMarksFrame, {decWidth, decHeight});
    const Rect back = corner.around(kMarkBackButton, kBackWidth, kBackHeight);
    touchAreas({{KEY_SOFT_LEFT, back}});
    for (const OptionRowLayout& row : kRows) {
        const int top = centre.y + row.textY - kAreaTopAboveText;
        addTouchArea(row.previousKey, Rect::sized(centre.x + kLeftAreaX, top, kAreaWidth, kAreaHeight));
        addTouchArea(row.nextKey, Rect::sized(centre.x + kRightAreaX, top, kAreaWidth, kAreaHeight));
    }

    int code = key;
    // A touch replaces the key altogether, even when it hits no area.
    if (pointer != 0) {
        code = pressedArea(pointer);
        if (code == KEY_SOFT_LEFT) code = KEY_NONE;  // The back button acts when it is let go.
    }
    if (isPointerReleased() && releasedArea() == KEY_SOFT_LEFT) code = KEY_SOFT_LEFT;

    if (leavesPage(code)) {
        // Both ways of leaving do the same apart from the log line, since every change has already
        // been saved.
        const bool yes = code == KEY_ATTACK || code == KEY_FIRE || code == KEY_SOFT_LEFT;
        platform::log(yes ? "YES  nOffsetX1 = %d \n" : "NO  nOffsetX1 = %d \n", musicAtStart);
        bConfirm = true;
        clearKey();
        if (game) game->dirtyFlags = kDirtyAll;
    } else if (code != KEY_NONE) {
        changeOption(code, Music::Title);
    }

    // The row in use is kept in optionRow, so menuSelection holds no choice while this page runs.
    menuSelection = -1;
    clearKey();
    resetPointerDragged();
    resetPointerReleased();
}

void Vekdisp::drawOption(Ovin::Graphics& gfx) {
    const Point centre = screenCentre();
    drawUI(gfx, uiSet1, decWidth, decHeight, kMarksFrame, kMarkBackButton);

    auto boldText = [&gfx](const std::string& text, int x, int y, int colour) {
        // Drawing the text twice, one pixel apart in height, makes it look bold.
        for (const int lift : {0, 1})
            gfx.drawString(text, x, y - lift, colour, Ovin::Graphics::TOP | Ovin::Graphics::HCENTER);
    };
    for (const OptionRowLayout& row : kRows) {
        boldText(row.label, centre.x + kLabelX, centre.y + row.textY, kWhite);
        boldText(optionValue(row.row), centre.x + kValueX, centre.y + row.textY, kWhite);
        // Only the row touched last moves, its arrows going apart: a nudge of 2 puts them at 8 and
        // 92 from the centre.
        const int nudge = row.row == optionRow ? arrowNudge(frameCounter) : 0;
        const int arrowY = centre.y + row.arrowY;
        drawUI(gfx, uiSet1, centre.x + kLeftArrowX - nudge, arrowY, kMarksFrame, kArrowLeft);
        drawUI(gfx, uiSet1, centre.x + kRightArrowX + nudge, arrowY, kMarksFrame, kArrowRight);
    }
}

Point Vekdisp::pageArrowUp() const {
    return {decWidth / 2, kPageTop / 2};
}

Point Vekdisp::pageArrowDown() const {
    return {decWidth / 2, decHeight - kPageBottomGap + kPageTop / 3};
}

int Vekdisp::pageRows(int lineCount) const {
    // The first visible row runs up to the one that shows the last line at the bottom of the page.
    const int shown = std::max(1, (decHeight - kPageBottomGap - kPageTop) / kPageLineHeight);
    return std::max(0, lineCount - shown + 1);
}

void Vekdisp::runLoop(int rows, int key) {
    // Kept for drawTextPage, which needs the count to decide whether the lower arrow shows.
    scrollRows = static_cast<int16_t>(rows);
    const Layout corner(uiSet1, kMarksFrame, {decWidth, decHeight});
    touchAreas({{KEY_SOFT_LEFT, corner.around(kMarkBackButton, kBackWidth, kBackHeight)},
                {KEY_SERVICE, Rect::sized(decWidth - kServiceWidth, 0, kServiceWidth, kServiceHeight)},
                {KEY_UP, Rect::around(pageArrowUp(), kArrowAreaWidth, kArrowAreaHeight)},
                {KEY_DOWN, Rect::around(pageArrowDown(), kArrowAreaWidth, kArrowAreaHeight)}});

    // A release is looked up among the areas just set and hides the key for this call; a swipe
    // overrides both.
    int code = isPointerReleased() ? releasedArea() : key;
    // A finger drawn up the page brings the later lines into view.
    if (swipeCode == kSwipeUp) code = KEY_DOWN;
    if (swipeCode == kSwipeDown) code = KEY_UP;
    // Cleared at once so that one swipe moves the page by one line.
    swipeCode = 0;
    switch (code) {
        case KEY_DOWN:
        case KEY_JOY_DOWN:
            // With 29 rows the selection stops at 28; with 0 rows, a text shorter than the page,
            // it does not move.
            if (menuSelection + 1 < rows) ++menuSelection;
            break;
        case KEY_UP:
        case KEY_JOY_UP:
            if (menuSelection > 0) --menuSelection;
            break;
        case KEY_ATTACK:
        case KEY_CLEAR:
        case KEY_SOFT_RIGHT:
        case KEY_SOFT_LEFT:
        case KEY_FIRE:
            bConfirm = true;
            clearKey();
            if (game) game->dirtyFlags = kDirtyAll;
            break;
        case KEY_SERVICE: BaseSence::callService(); break;
        default: break;
    }
    resetPointerReleased();
}

namespace {

/// The lines of a text page from its first visible row, as many as fit between `top` and `bottom`.
void drawPageLines(Ovin::Graphics& gfx, std::span<const std::string> lines, int first, int lineHeight, int x,
                   int top, int bottom, int anchor) {
    int y = top;
    for (size_t line = static_cast<size_t>(std::max(first, 0));
         line < lines.size() && y + lineHeight <= bottom; ++line, y += lineHeight) {
        // The mark is looked for at the start of each wrapped line, so the continuation of a long
        // heading is white.
        const bool heading = lines[line].starts_with(kHeadingMark);
        gfx.drawString(lines[line], x, y, heading ? kGold : kWhite, anchor);
    }
}

}  // namespace

// Draws a page from lines that the caller keeps between frames, as wrapping is needed only when
// they are empty or the width has changed. Both references must belong to the same page. Clearing
// the lines, as splitPageTexts does, forces a new wrap.
void Vekdisp::drawTextPage(Ovin::Graphics& gfx, Strings& lines, int& wrappedWidth, int entry, bool centred) {
    const Ovin::TextSizeScope size(gfx, kPageTextSize);
    const int width = decWidth - 2 * kPageMargin;
    if (lines.empty() || wrappedWidth != width) {
        lines = splitString(getString(entry), width, {});
        if (lines.size() > kMaxPageLines) lines.resize(kMaxPageLines);
        wrappedWidth = width;
    }
    drawFrame(gfx, 0, 0, decWidth, decHeight, {.colour = kBoxColour});
    // The lines stay clear of the back button; arrows show where more lines lie.
    drawPageLines(gfx, lines, menuSelection, kPageLineHeight, centred ? decWidth / 2 : kPageMargin, kPageTop,
                  decHeight - kPageBottomGap,
                  Ovin::Graphics::TOP | (centred ? Ovin::Graphics::HCENTER : Ovin::Graphics::LEFT));
    if (menuSelection > 0) drawUI(gfx, uiSet1, pageArrowUp().x, pageArrowUp().y, kMarksFrame, kArrowUp);
    // The same test that lets runLoop move down, so the arrow shows just when there is a further
    // row to go to.
    if (menuSelection + 1 < scrollRows) {
        drawUI(gfx, uiSet1, pageArrowDown().x, pageArrowDown().y, kMarksFrame, kArrowDown);
    }
    drawUI(gfx, uiSet1, decWidth, decHeight, kMarksFrame, kMarkBackButton);
}

// Help and about each have their own lines and width, so opening one does not throw away the
// other's wrapping.
void Vekdisp::drawHelp(Ovin::Graphics& gfx) {
    drawTextPage(gfx, helpLines, helpLinesWidth, kTextHelp, false);
}

void Vekdisp::drawAbout(Ovin::Graphics& gfx) {
    drawTextPage(gfx, aboutLines, aboutLinesWidth, kTextAbout, true);
}
