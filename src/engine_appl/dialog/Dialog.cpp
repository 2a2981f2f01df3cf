/*
 * Opens, measures, places and closes the one modal box. The openers all end in setInfo, which
 * stores the request and then runs layOutText, to wrap the text into strInfo, and placeBox, to fix
 * the height and position from those lines. strInfo doubles as the open flag: isOpen tests nothing
 * else about the box, and both closing methods reset it. The action to run on the answer is stored
 * separately by setDialogInfo, so setInfo neither needs nor changes it.
 */
#include "engine_appl/dialog/Dialog.h"

#include <algorithm>

#include "engine_appl/dialog/DialogView.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Clock.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "engine_base/Text.h"
#include "platform/system/Log.h"

namespace {

/// The shared text of a diamond shortage, which is also logged.
constexpr const char* kNoDiamonds = "钻石不足";

/// A message has no button of its own: it closes on a confirm, or by a tap as its style allows.
constexpr int kAlertButtons = kButtonRedraw;
// The No bit also makes layOutText reserve one more text row in the box style.
constexpr int kAskButtons = kButtonYes | kButtonNo | kButtonRedraw;
constexpr int kSelectButtons = kButtonYes | kButtonRedraw;

constexpr int kLayoutTextSize = 24;
constexpr int kTextMargin = 40;
constexpr int kPortraitRoom = 400;
constexpr int kTalkInsetNoPortrait = kTextMargin + 20;
constexpr int kTalkPageLines = 5;  ///< Of which two are the box's border.
constexpr int kTalkBorderLines = 2;
constexpr int kNoticeWrapWidth = 400;
constexpr int kNoticeMinLines = 4;
constexpr int kOptionGap = 20;  ///< Added to the line height of an option.
constexpr int kOptionsExtra = 5;
constexpr int kScreenMargin = 24;
constexpr int kBoxBottomGap = 4;
constexpr int kTalkBottomGap = 5;
constexpr char kCaptionSeparator = '$';
constexpr int8_t kSlideDone = 100;

struct StyleWidth {
    int boxMargin;   ///< The screen width less the box's.
    int wrapMargin;  ///< The box's width less the wrapping width.
};
/// Widths of the styles that wrap at their box's width.
constexpr StyleWidth kBoxWidth{36, 80};
constexpr int kLowMargin = 50;
constexpr int kDefaultMargin = 16;
constexpr int kBoxTextPadding = 3;
constexpr int kScrollMargin = 200;

// Gives 0 without a display, so code that divides by it tests for that first.
int lineHeight() {
    return disp ? disp->fontSize : 0;
}

Ovin::Graphics& graphics() {
    return *Ovin::Graphics::getInstanceGraphics();
}

}  // namespace

Dialog::Dialog(Games& world) : game(&world), view_(std::make_unique<DialogView>()) {}

// Defined here because DialogView is only forward declared in the header, and unique_ptr needs the
// complete type to delete it.
Dialog::~Dialog() = default;

// Creates the box on first use and dereferences g unchecked, so a world must exist. isOpen tests g
// itself and creates nothing.
Dialog& Dialog::getInstance() {
    Games& world = *g;
    if (!world.dialog) world.dialog = std::make_unique<Dialog>(world);
    return *world.dialog;
}

bool Dialog::isOpen() {
    return g && g->dialog && g->dialog->strInfo.has_value();
}

// ---- Opening ----

void Dialog::setDialogInfo(DialogId id, DialogArgs arguments) {
    // These stay in force until the next call or resetDialog. A call without arguments also drops
    // the previous owner, run and ints.
    dialogId = id;
    args = std::move(arguments);
}

void Dialog::alert(const std::string& text, int boxStyle, FrameList picture) {
    // Only a talk leaves talkShown as it was; ask and select clear it as well, while a direct
    // setInfo does not touch it.
    if (boxStyle != DIALOG_STYLE_TALK) game->talkShown = false;
    if (text == kNoDiamonds) platform::log("not enough diamond");
    setInfo(text, kAlertButtons, boxStyle, {}, picture);
}

void Dialog::ask(const std::string& text, int boxStyle) {
    game->talkShown = false;
    setInfo(text, kAskButtons, boxStyle);
}

void Dialog::select(const std::string& title, Strings choices, bool twoButtons) {
    game->talkShown = false;
    if (disp) disp->clearPointer();
    result = kDialogOpen;
    setInfo(title, twoButtons ? kAskButtons : kSelectButtons, DIALOG_STYLE_BOX, std::move(choices));
}

void Dialog::notice(const std::string& text, DialogId id) {
    setDialogInfo(id);
    alert(text, DIALOG_STYLE_CENTRED);
}

void Dialog::setInfo(const std::string& text, int buttonBits, int boxStyle, Strings choices,
                     FrameList picture, int line) {
    // The same text over nodes that are still built only updates them.
    const platform::Node* container = Ovin::container(TAG_POPUP, TAG_POPUP_DIALOG);
    // Must be compared before lastDialogText is overwritten below, or the texts would always
    // match. An emptied container also forces a rebuild, so repeating a text after resetDialog is
    // handled.
    keepNodes = text == lastDialogText && container && !container->children().empty();
    lastDialogText = text;

    // The floating message gives way to the box until the next one comes.
    game->hideWords = true;
    lineParam = line;
    nSetColor = 0;
    result = kDialogOpen;
    options = std::move(choices);
    style = boxStyle;
    buttons = buttonBits;
    portrait = picture;
    selectedOption = 0;
    // Runs after the fields above are set, because layOutText reads style, buttons and portrait.
    // placeBox then needs the lines and heights that this call leaves.
    layOutText(Ovin::UCS2toUTF8Code(Ovin::fitterString(Ovin::UTF8toUCS2Code(text))));
    placeBox();
}

void Dialog::layOutText(const std::string& text) {
    if (!disp) return;
    const int W = disp->decWidth;
    boxWidth = W - kDefaultMargin;
    Ovin::Graphics& gfx = graphics();
    const Ovin::TextSizeScope size(gfx, gfx.gsize);
    const auto wrap = [&text](int width) { return Vekdisp::splitString(text, width, {.markup = true}); };
    // Dereferences strInfo, so each style has to assign its wrapped lines before asking for the
    // count.
    const auto lines = [this] { return static_cast<int>(strInfo->size()); };

    switch (style) {
        case DIALOG_STYLE_BOX:
            textInset = 2 * kTextMargin;
            boxWidth = W - kBoxWidth.boxMargin;
            strInfo = wrap(boxWidth - kBoxWidth.wrapMargin);
            // With a line height of 24, three lines and a No button this gives 24 * 4 + 3 = 99,
            // and the box takes the larger of 72 and 99.
            textHeight = lineHeight() * (lines() + ((buttons & kButtonNo) ? 1 : 0)) + kBoxTextPadding;
            boxHeight = std::max(lineHeight() * lines(), textHeight);
            break;
        case DIALOG_STYLE_TALK: {
            gfx.setGsize(kLayoutTextSize);
            // The cooldowns wait out a talk; a scene that hides the hero hides them too.
            if (XPlayer* hero = game->player.get()) {
                hero->pauseSkillProgressTimer();
                if (hero->sceneHide) {
                    hero->hideSkillProgressTimer();
                } else {
                    hero->showSkillProgressTimer();
                }
            }
            // On a screen 800 wide the text wraps at 740 without a portrait and at 360 with one.
            textInset = portrait.empty() ? kTalkInsetNoPortrait : kTextMargin + kPortraitRoom;
            textHeight = kTalkPageLines * lineHeight();
            boxWidth = W - textInset;
            strInfo = wrap(boxWidth);
            boxHeight = std::max(lines() * lineHeight(), textHeight);
            // Five rows less two for the border leave 3. It is computed before placeBox adds the
            // options to textHeight, so options never count as visible lines.
            visibleLines = lineHeight() > 0 ? textHeight / lineHeight() - kTalkBorderLines : 0;
            break;
        }
        case DIALOG_STYLE_CENTRED: {
            textInset = 2 * kTextMargin;
            textHeight = 3 * lineHeight();
            boxWidth = W - kBoxWidth.boxMargin;
            {
                const Ovin::TextSizeScope noticeSize(gfx, kLayoutTextSize);
                strInfo = wrap(kNoticeWrapWidth);
            }
            const int nameLine = speakerName.empty() ? 0 : lineHeight();
            // At a line height of 24, two lines and a name need 72 and are raised to the minimum
            // of 96; five lines and a name take 144.
            boxHeight = std::max(lineHeight() * lines() + nameLine, kNoticeMinLines * lineHeight());
            textHeight = boxHeight;
            // A notice frames its speaker's name with the shared frames.
            portrait = disp->uiSet1.frameList;
            break;
        }
        case DIALOG_STYLE_LOW:
            boxWidth = W - kLowMargin;
            strInfo = wrap(boxWidth);
            boxHeight = lines() * lineHeight();
            break;
        case DIALOG_STYLE_SCROLL:
        case DIALOG_STYLE_SCROLL_HALF:
            gfx.setGsize(kLayoutTextSize);
            boxWidth = W - kScrollMargin;
            strInfo = wrap(boxWidth);
            boxHeight = lines() * lineHeight();
            break;
        case DIALOG_STYLE_CAPTION:
            gfx.setGsize(kLayoutTextSize);
            // Breaks at the separator in the text instead of at a width, so the author of a
            // caption decides its lines.
            strInfo = Vekdisp::splitString(text, kCaptionSeparator);
            break;
        case DIALOG_STYLE_AUTO: strInfo = Vekdisp::splitString(text, kCaptionSeparator); break;
        default: break;  // Opens nothing.
    }
}

void Dialog::placeBox() {
    if (!disp || !strInfo) return;
    const int H = disp->decHeight;
    const int lineH = lineHeight();
    if ((buttons & kAnyButton) != 0) boxHeight += lineH / 2;
    if (!options.empty()) {
        // Three options at a line height of 24 take 3 * 44 + 5 = 137, added to both the box and
        // its text area.
        const int optionsHeight = static_cast<int>(options.size()) * (lineH + kOptionGap) + kOptionsExtra;
        boxHeight += optionsHeight;
        textHeight += optionsHeight;
    }
    if (boxHeight > H - kScreenMargin) {
        // Uses the full height, so it must come before the clamp. With H 480, a line height of 30
        // and a box of 600, 144 / 30 gives 4 rows, or 6 with a button, and the box shrinks to 456.
        const int rows = lineH > 0 ? (boxHeight - H + kScreenMargin) / lineH : 0;
        disp->scrollRows = rows + ((buttons & kAnyButton) != 0 ? 2 : 0);
        boxHeight = H - kScreenMargin;
    } else {
        disp->scrollRows = 0;
    }
    // A box with options is centred, others sit at the bottom; some styles replace this below.
    boxY = options.empty() ? H - boxHeight - kBoxBottomGap : H / 2 - boxHeight / 2;

    switch (style) {
        case DIALOG_STYLE_TALK:
            // Placed by textHeight, not boxHeight: a long talk is paged, so its box stays in the
            // same place however many lines it has.
            boxY = H - textHeight - kTalkBottomGap;
            nBystep();
            break;
        case DIALOG_STYLE_CENTRED:
            boxY = H / 2 - boxHeight / 2;
            nBystep();
            break;
        case DIALOG_STYLE_LOW: boxY = H - H / 4; break;
        case DIALOG_STYLE_CAPTION:
            nSetColor = 0;
            // Qor_setColor measures the whole fade from this moment.
            game->captionStart = Ovin::milliSecondNow();
            break;
        default: break;
    }
}

void Dialog::nBystep() {
    clearStepMessage();
    if (disp) disp->clearKey();
    B_strInfo = strInfo.value_or(Strings{});
    if (B_strInfo.empty()) {
        platform::log("some dialog is error\n");
        return;
    }
    // A colour run ("&" and its digit, up to "|") that is open at a line's end goes on in the next line.
    for (size_t i = 0; i + 1 < B_strInfo.size(); ++i) {
        const std::string& line = B_strInfo[i];
        const size_t mark = line.rfind('&');
        if (mark == std::string::npos || mark + 1 >= line.size()) continue;
        if (line.find('|', mark) != std::string::npos) continue;
        // Going forward lets a run cross several lines: "&3ab", "cd", "e|f" become "&3ab", "&3cd",
        // "&3e|f". Only the copy changes; strInfo keeps the plain wrapped lines.
        B_strInfo[i + 1].insert(0, line.substr(mark, 2));
    }
    if (disp) disp->clearKey();
}

// ---- Closing ----

void Dialog::clearStepMessage() {
    pageStart = 0;
    B_strInfo.clear();
}

void Dialog::resetDialog() {
    boxWidth = boxHeight = textHeight = 0;
    buttons = 0;
    speakerName.clear();
    dialogId = DLG_NONE;
    args = {};
    clearStepMessage();
    if (platform::Node* container = Ovin::container(TAG_POPUP, TAG_POPUP_DIALOG)) {
        container->setPosition(container->position().x, 0);
        // Without children, the next setInfo cannot keep the nodes, even for the same text.
        container->removeAllChildren();
    }
    view_->clear();
    keepNodes = false;
    view_->captionFadePending = true;
    strInfo.reset();
    options.clear();
}

// Unlike resetDialog, this leaves the id, arguments, speaker name, sizes and the container's
// children alone.
void Dialog::freeDialog() {
    keepNodes = false;
    view_->captionFadePending = true;
    view_->clear();
    // The portrait belongs to the resource store; the box only forgets it.
    portrait = {};
    strInfo.reset();
    B_strInfo.clear();
}

// ---- Helpers ----

std::string Dialog::fitterString2(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '|') continue;
        // Drops the mark and one digit after it, so "&3ab|c" gives "abc". Before a non-digit only
        // the mark goes, and a mark that ends the text is kept.
        if (ch == '&' && i + 1 < text.size()) {
            if (text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
            continue;
        }
        plain += ch;
    }
    return plain;
}

void Dialog::Qor_setColor() {
    constexpr int64_t kSecond = 1000;
    constexpr int64_t kFull = 255;
    const int64_t span = (game->captionTime + 1) * kSecond;
    const int64_t elapsed = Ovin::milliSecondNow() - game->captionStart;
    // With captionTime 1 the span is 2000 ms: after 1000 ms the value is 127. From 2000 to 4000 ms
    // neither branch runs and the last value holds.
    if (elapsed < span) {
        nSetColor = static_cast<int>(elapsed * kFull / span);
    } else if (elapsed > 2 * span) {
        const auto fade = static_cast<int>((elapsed - 2 * span) * kFull / span);
        // Negative values mean fading out, so a fade that rounds to 0 becomes -1 to keep its sign.
        // At 5000 ms in the same example the value is -127; it is not clamped and goes on falling
        // past -255.
        nSetColor = fade == 0 ? -1 : -fade;
    }
    platform::log("nSetColor = %d \n", nSetColor);
}
