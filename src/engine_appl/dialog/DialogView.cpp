// The box's scene nodes: built once for each text it opens with, and afterwards only re-coloured, bobbed,
// rolled or faded.

#include <algorithm>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/dialog/DialogView.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Layer.h"
#include "platform/system/Director.h"

namespace {

// Frames of UI set 1.
constexpr int kMarkerFrame = 10;
// Used by byStepDrawMessage() as the one frame it draws from the portrait's animation, behind the
// speaker's name in a centred notice; the other constants here index the UI set itself.
constexpr int kNameFrame = 9;
constexpr int kNoticeFrame = 19;
constexpr int kHighlightFrame = 22;
constexpr int kTalkTileFrame = 8;
constexpr int kTalkBorderFrame = 2;
enum NoticePart { kNoticeTop = 0, kNoticeLines = 2 };
// UI set 2: the speaker's name plates.
constexpr int kPlateLeft = 3;
constexpr int kPlateRight = 2;

// Tags of the nodes that the update finds again.
enum Tag {
    // The glow and pressed tags of a button must stay consecutive, because drawOptionsAndButtons()
    // makes the second one as glowTag + 1.
    kNoGlow = 10,
    kNoPressed = 11,
    kYesGlow = 12,
    kYesPressed = 13,
    // Option i owns 14 + 2 * i and the number after it, so option 1 has 16 and 17. The numbers
    // directly above 14 belong to the options and can't be given to another node.
    kFirstOptionGlow = 14,  ///< Two a line.
    kMarkerTag = 101,
    // The marker's second part, which the talk style draws on the same spot as the first.
    // updateNodes() moves both tags together so that the two parts don't drift apart.
    kMarkerTag2 = 102,
    kBackdropTag = 103,
};

constexpr int kBoxTextSize = 27;
constexpr int kTextSize = 24;
constexpr int kHighlight = 0xFFFF00;
constexpr int kBoxText = 0xFFFF00;
constexpr int kPaper = 0xF1E4C8;
// Added to the x of a button's frame part, since captions are centred on the point they are given.
constexpr int kCaptionOffset = 30;  ///< Of a button's caption from its part.
constexpr int kOptionCaptionOffset = 50;
constexpr int kTextMargin = 40;
constexpr int kPlateGap = 8;
constexpr int kNameShift = 106;
constexpr float kFadeOut = 0.1f;
constexpr float kFadeIn = 0.5f;
constexpr float kBlink = 0.3f;
constexpr int kScrollLeft = 87;
constexpr int kScrollHalfLeft = 12;
constexpr int kBandTop = 150;
constexpr int kBandHeight = 220;
constexpr int kScrollFigure = 1;  ///< Of the map's figures, the one behind the half-screen roll.
constexpr int kMaxScrollLines = 30;
constexpr int kCaptionLineGap = 20;
// Index into the display's word table, read through uiWord(). A table too short for it gives an
// empty word, and the soft key is then left out.
constexpr int kContinueWord = 11;
constexpr int kTalkLines = 3;  ///< Drawn a page.
constexpr int kTextTop = 4;    ///< Below the box's top, besides half a line.
constexpr int kTalkTileStepX = 100;
constexpr int kTalkTileStepY = 50;
constexpr int kTalkSpeakerShift = 30;  ///< Of a left-hand speaker's text.

// The continue marker: it bobs over three places, a place each two frames.
constexpr int kBobPlaces = 3;
// With three places of two frames each, frames 0 to 5 give 0, 0, 1, 1, 2, 2 and frame 6 starts
// again at 0.
constexpr int kBobFrames = 2;
constexpr int kNoticeMarkerDrop = 41;  ///< Below the notice's top, once built.
constexpr int kMarkerRise = 30;        ///< Above the box's bottom, once built.
constexpr Point kNoticeMarker{180, 40};
constexpr Point kTalkMarker{15, -15};
constexpr Point kBoxMarkerFromRight{14, -11};
constexpr int kTalkBottomGap = 2;
constexpr int kSoftKeyBottom = 2;

/// Puts a band of black `height` high, its top at `top` of the screen, into a box rolled `raised` pixels up.
void placeBand(platform::Node& band, int top, int height, int raised) {
    // Callers count from the top of the screen downwards, while a node's position counts from the
    // bottom up to its lower edge. On a screen 480 high, a band with top 150 and height 220 lands
    // at 480 - 370 = 110. If its parent has been moved 10 up, it goes to 100 within that parent,
    // which keeps it still on the screen.
    const float bottom = platform::director().winSize().height - static_cast<float>(top + height);
    band.setPosition(0, bottom - static_cast<float>(raised));
}

/// The box's nodes, where the drawing facade puts them.
platform::Node* dialogContainer() {
    return Ovin::container(TAG_POPUP, TAG_POPUP_DIALOG);
}

int lineHeight() {
    // Read from the display, not from the Graphics that a TextSizeScope is opened on, so the
    // spacing follows the display's font size.
    return disp->fontSize;
}

/// A band of black across the screen, a node of the box, so that it covers the map and the HUD under it.
void addBand(Ovin::Graphics& gfx, int top, int height, int raised = 0, int tag = platform::Node::kNoTag) {
    auto band = platform::make<platform::ColorLayer>();
    band->setContentSize({static_cast<float>(disp->decWidth), static_cast<float>(height)});
    band->setColor(platform::Color::fromRgb(kBlack));
    band->setOpacity(kOpaque);
    placeBand(*band, top, height, raised);
    // The band goes to the current target, so this must run inside the TargetScope of draw().
    // Otherwise updateNodes() would not find it among the container's children.
    gfx.target->addChild(band, 0, tag);
}

/// The black behind the full-screen styles, kept on the screen while the box rolls `raised` pixels up.
void coverScreen(Ovin::Graphics& gfx, int raised) {
    addBand(gfx, 0, disp->decHeight, raised, kBackdropTag);
}

/// A hidden picture that the update shows while a finger is on its button.
void addHighlight(Ovin::Graphics& gfx, Point at, int part, int tag) {
    // A UI set may have no such part. No node is made then, and setShown() later finds nothing
    // under the tag and does nothing.
    if (!disp->Qor_getFrame_Auto(disp->uiSet1, kHighlightFrame, part)) return;
    if (platform::Sprite* sprite =
            disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kHighlightFrame, part, {.tag = tag}))
        sprite->setVisible(false);
}

platform::Label* caption(Ovin::Graphics& gfx, const std::string& text, Point at) {
    return gfx.drawString(text, at.x, at.y, kWhite, Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
}

/// The captions of the two soft keys, at the bottom corners of a box.
void softKeys(Ovin::Graphics& gfx, const std::string& left, const std::string& right, int x, int y) {
    constexpr int kAnchorLeft = Ovin::Graphics::BOTTOM | Ovin::Graphics::LEFT;
    constexpr int kAnchorRight = Ovin::Graphics::BOTTOM | Ovin::Graphics::RIGHT;
    // An empty caption means no key on that side, which lets a caller draw just one of the two.
    // The right one mirrors the left: x is its distance from the right edge.
    if (!left.empty()) Vekdisp::drawDString(gfx, left, x, y, kWhite, kBlack, kAnchorLeft);
    if (!right.empty()) Vekdisp::drawDString(gfx, right, disp->decWidth - x, y, kWhite, kBlack, kAnchorRight);
}

/// A UI word; empty when the table has none.
std::string uiWord(int index) {
    const Strings& words = disp->gLangue;
    return index >= 0 && index < static_cast<int>(words.size()) ? words[static_cast<size_t>(index)]
                                                                : std::string{};
}

void setShown(platform::Node& container, int tag, bool shown) {
    // A missing node is normal here: a question may have just one of its buttons, and a highlight
    // picture may not exist.
    if (platform::Node* node = container.childByTag(tag)) node->setVisible(shown);
}

void setColour(const platform::Ref<platform::Label>& label, bool highlighted) {
    // The label is null when the box was built without that button or option, so callers can pass
    // each slot of the view unchecked.
    if (label) label->setColor(platform::Color::fromRgb(highlighted ? kHighlight : kWhite));
}

}  // namespace

// Gives the place of a part of a UI set 1 frame when that frame is drawn at the middle of the
// screen. Captions, highlights and markers use it to line up with the artwork. If the part doesn't
// exist, the result is the screen centre itself, so callers get a usable point in either case.
Point dialogFramePart(int frame, int part) {
    const Point centre = disp->screenCentre();
    return disp->Qor_getFrame(disp->uiSet1, centre.x, centre.y, frame, part).value_or(centre);
}

// Decides between building the nodes and updating them. With keepNodes set, or in a pause, the
// existing nodes go to updateNodes(); otherwise the container is emptied and filled again.
// Whatever changes the text, style, options or buttons of an open box has to clear keepNodes, or
// the old nodes stay on the screen.
void Dialog::draw(Ovin::Graphics& gfx) {
    platform::Node* container = dialogContainer();
    if (!container || !strInfo) return;
    const bool paused = disp->state == STATE_PAUSE;
    // The half-screen roll shows only the lines above its band, so it is laid out afresh, a pixel higher,
    // on every frame.
    const bool rolling = style == DIALOG_STYLE_SCROLL_HALF && !paused;
    // A pause never builds, even with keepNodes false. The half-screen roll passes this test when
    // the game is not paused, which is why it is rebuilt on each call.
    if ((keepNodes || paused) && !rolling) {
        updateNodes();
        return;
    }
    container->removeAllChildren();
    // The view holds labels of the nodes just removed. It is cleared before
    // drawOptionsAndButtons() stores new ones, because a build fills in just the labels its own
    // buttons and options need.
    view_->clear();
    {
        // Sends all drawing below into the container, where updateNodes() looks the nodes up by
        // tag. The inner block ends the redirection before the fade is started.
        const Ovin::TargetScope target(gfx, container);
        // Starts from full opacity, whatever an earlier fade left on the container.
        container->setOpacity(kOpaque);
        const int bottom = boxY + boxHeight;
        drawBody(gfx);
        drawOptionsAndButtons(gfx, bottom);
    }
    // Leaves before keepNodes is set and before the fade. A roll that is rebuilt each frame would
    // otherwise freeze into the update path, or restart its fade every time.
    if (rolling) return;
    keepNodes = true;
    container->runAction(
        platform::sequence({platform::fadeTo(kFadeOut, 0), platform::fadeTo(kFadeIn, kOpaque)}));
}

// Changes the nodes of the last build without making new ones. Each style takes one path: question
// and choice boxes re-colour, the full-screen roll moves, the caption starts its fade once, and
// the rest fall through to the bobbing marker.
void Dialog::updateNodes() {
    platform::Node* container = dialogContainer();
    if (!container) return;
    // Emptied under the box (the pause does so): its old nodes are gone, and the next build makes new ones.
    if (container->children().empty()) {
        view_->clear();
        return;
    }
    const int H = disp->decHeight;
    if (style == DIALOG_STYLE_BOX && options.empty()) {
        const bool no = highlightKey == KEY_SOFT_RIGHT;
        const bool yes = highlightKey == KEY_ATTACK;
        // Both sets are written on each call, the shown and the hidden, so a button goes dark by
        // itself when its key is no longer the highlighted one.
        for (const int tag : {kNoGlow, kNoPressed}) setShown(*container, tag, no);
        for (const int tag : {kYesGlow, kYesPressed}) setShown(*container, tag, yes);
        setColour(view_->noLabel, no);
        setColour(view_->yesLabel, yes);
        return;
    }
    if (style == DIALOG_STYLE_BOX) {
        const int chosen = highlightKey - KEY_FIRST_OPTION;
        // A key that belongs to no option leaves the highlights as they are, so the last chosen
        // option stays lit.
        if (chosen < 0 || chosen >= DialogView::kLabelledOptions) return;
        // Walks through all label slots, not just those in use. Slots without an option have
        // neither tagged nodes nor a label, and both helpers skip them.
        for (int i = 0; i < DialogView::kLabelledOptions; ++i) {
            setShown(*container, kFirstOptionGlow + 2 * i, i == chosen);
            setShown(*container, kFirstOptionGlow + 2 * i + 1, i == chosen);
            setColour(view_->optionLabels[static_cast<size_t>(i)], i == chosen);
        }
        return;
    }
    switch (style) {
        case DIALOG_STYLE_SCROLL:
            // The text rolls a pixel a frame by itself.
            ++dialogScroll;
            // Moves the whole container up, and the text with it. The backdrop is a child too, so
            // it is put the same distance lower to stay over the screen: after 10 calls from zero
            // the container stands at 10 and the cover at -10.
            container->setPosition(container->position().x, static_cast<float>(dialogScroll));
            if (platform::Node* cover = container->childByTag(kBackdropTag))
                placeBand(*cover, 0, H, dialogScroll);
            return;
        case DIALOG_STYLE_CAPTION: {
            if (!view_->captionFadePending || container->children().empty()) return;
            // Cleared before the action starts, so that later frames don't start the fade again.
            view_->captionFadePending = false;
            // Whole-number arithmetic, rounded down before the conversion: a captionTime of 3
            // gives 18 / 2 = 9, and a captionTime of 2 gives 13 / 2 = 6.
            const float fade = static_cast<float>((5 * game->captionTime + 3) / 2);
            // Picks the last child, which is the last line that drawCaptionBody() left
            // transparent. This holds as long as nothing is added to the container after that
            // line. Earlier lines don't take part in this fade.
            container->children().back()->runAction(
                platform::sequence({platform::fadeIn(fade), platform::delay(1), platform::fadeOut(fade)}));
            return;
        }
        default: break;
    }
    const int bob = game->frameCount() / kBobFrames % kBobPlaces;
    // Counted from the top, like the drawing coordinates, and turned round by H - y when the
    // marker is placed. With the notice's top part at 200 and a bob of 1, y is 242, which on a
    // screen 480 high puts the node at 238.
    const int y = style == DIALOG_STYLE_CENTRED
                      ? dialogFramePart(kNoticeFrame, kNoticeTop).y + kNoticeMarkerDrop + bob
                      : boxY + boxHeight + bob - kMarkerRise;
    for (const int tag : {kMarkerTag, kMarkerTag2}) {
        if (platform::Node* marker = container->childByTag(tag))
            marker->setPosition(marker->position().x, static_cast<float>(H - y));
    }
}

// Draws the part that differs by style. The options, markers and buttons follow in
// drawOptionsAndButtons(), so their nodes are added after the body's.
void Dialog::drawBody(Ovin::Graphics& gfx) {
    switch (style) {
        case DIALOG_STYLE_BOX: drawBoxBody(gfx); break;
        case DIALOG_STYLE_TALK: drawTalkBody(gfx); break;
        case DIALOG_STYLE_CENTRED: drawCentredBody(gfx); break;
        case DIALOG_STYLE_LOW: drawLowBody(gfx); break;
        case DIALOG_STYLE_SCROLL: drawScrollBody(gfx); break;
        case DIALOG_STYLE_SCROLL_HALF: drawScrollHalfBody(gfx); break;
        case DIALOG_STYLE_CAPTION: drawCaptionBody(gfx); break;
        case DIALOG_STYLE_AUTO: gfx.fillrect(0, 0, disp->decWidth, disp->decHeight, kBlack, kOpaque); break;
        default: break;
    }
}

// Draws a question frame, or a choice frame when there are options, and the message on it. The
// frame also decides where the text goes, because each has its own text part.
void Dialog::drawBoxBody(Ovin::Graphics& gfx) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const Strings& lines = *strInfo;
    const Ovin::TextSizeScope size(gfx, kBoxTextSize);
    // Centres the box on the screen: with H at 320 and a box 100 high, boxY becomes 160 - 50 =
    // 110.
    boxY = H / 2 - boxHeight / 2;
    const int frame = options.empty() ? kQuestionFrame : kChoiceFrame;
    if (options.empty()) {
        disp->drawUI(gfx, disp->uiSet1, W / 2, H / 2, frame);
    } else {
        // The choice frame is drawn part by part, its base and then a plate for each option, so
        // that plates without an option don't show.
        disp->drawUI(gfx, disp->uiSet1, W / 2, H / 2, frame, 0);
        for (int i = 0; i < static_cast<int>(options.size()); ++i)
            disp->drawUI(gfx, disp->uiSet1, W / 2, H / 2, frame, kFirstOptionPart + i);
    }
    const Point text = dialogFramePart(frame, kDialogTextPart);
    // The message scrolls by whole lines, with menuSelection as its first line. The selection may
    // be negative, and drawMessage() needs a start of zero or more.
    drawMessage(gfx, text.x, text.y, boxHeight, lines,
                {.firstLine = std::max(disp->menuSelection, 0), .colour = kBoxText, .picture = portrait});
}

void Dialog::drawTalkBody(Ovin::Graphics& gfx) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const Ovin::TextSizeScope size(gfx, kTextSize);
    disp->hideUiAnime();
    disp->drawFrame(gfx, 0, boxY, W, textHeight + 5,
                    {.colour = kBlack,
                     .stepX = kTalkTileStepX,
                     .stepY = kTalkTileStepY,
                     .kind = BoxStyle::Tiled,
                     .tileFrame = kTalkTileFrame,
                     .borderFrame = kTalkBorderFrame});
    // The portrait and the name plate are drawn by byStepDrawMessage() as well, so without text
    // neither of them appears.
    if (!B_strInfo.empty()) {
        // Without a portrait the text starts at 40. With a left-hand speaker it starts at
        // textInset + 4 - 40 - 30, so an inset of 200 gives 134, and with any other speaker at 44.
        const int x = portrait.empty()   ? kTextMargin
                      : speakerSide == 1 ? textInset + kPlateGap / 2 - kTextMargin - kTalkSpeakerShift
                                         : kTextMargin + kPlateGap / 2;
        byStepDrawMessage(gfx, x, lineHeight() / 2 + boxY + kTextTop, kTalkLines);
    }
    if (platform::Label* skip =
            gfx.drawString("跳过", W, H, kWhite, Ovin::Graphics::BOTTOM | Ovin::Graphics::RIGHT))
        skip->runAction(platform::repeatForever(
            platform::sequence({platform::fadeIn(kBlink), platform::fadeOut(kBlink)})));
}

void Dialog::drawCentredBody(Ovin::Graphics& gfx) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const Strings& lines = *strInfo;
    const int count = static_cast<int>(lines.size());
    const Ovin::TextSizeScope size(gfx, kTextSize);
    disp->drawUI(gfx, disp->uiSet1, W / 2, H / 2, kNoticeFrame);
    const int x = (W - boxWidth) / 2;
    const int y = lineHeight() / 2 + boxY + kTextTop;
    if (count == 1) {
        byStepDrawMessage(gfx, x, y, 1);
    } else {
        byStepDrawMessage(gfx, x + kTextMargin, y, count);
    }
}

void Dialog::drawLowBody(Ovin::Graphics& gfx) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const Strings& lines = *strInfo;
    const int count = static_cast<int>(lines.size());
    if (count > 0) {
        // Shows the first line and no other, centred by its measured width with its top at three
        // quarters of the height: 240 on a screen 320 high.
        const int width = gfx.getStringWith(lines[0]);
        gfx.drawString(lines[0], (W - width) / 2, H - H / 4, kWhite,
                       Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    }
}

void Dialog::drawScrollBody(Ovin::Graphics& gfx) {
    const int H = disp->decHeight;
    const Strings& lines = *strInfo;
    const int count = static_cast<int>(lines.size());
    const Ovin::TextSizeScope size(gfx, kTextSize);
    coverScreen(gfx, dialogScroll);
    for (int i = 0; i < std::min(count, kMaxScrollLines); ++i)
        Vekdisp::drawDString(gfx, lines[static_cast<size_t>(i)], kScrollLeft,
                             H + 2 * i * lineHeight() - dialogScroll, kWhite, kBlack,
                             Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
}

// Lays out one frame of the roll, from back to front: the black cover, the moving figure, the
// black band, then the text. The container itself doesn't move here, so the cover and band need no
// correction, and the scroll is taken off each line's y instead.
void Dialog::drawScrollHalfBody(Ovin::Graphics& gfx) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const Strings& lines = *strInfo;
    const int count = static_cast<int>(lines.size());
    coverScreen(gfx, 0);
    // The map's second figure moves behind the text, cut across by a band of black.
    const Shorts& figures = game->mapObjectTables[kActorTable];
    // Maps may have fewer figures than this. The roll then runs with no figure behind it.
    if (hasIndex(figures, kScrollFigure))
        disp->drawFrame(gfx, disp->animation(figures[kScrollFigure], 0), W / 2, H / 2,
                        game->frameCount() / 2);
    addBand(gfx, kBandTop, kBandHeight);
    for (int i = 0; i < std::min(count, kMaxScrollLines); ++i) {
        const int y = H + i * lineHeight() - dialogScroll;
        if (y < kBandTop)
            Vekdisp::drawDString(gfx, lines[static_cast<size_t>(i)], kScrollHalfLeft, y, kWhite, kBlack,
                                 Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    }
    // Advanced by drawing, a pixel a call. In a pause draw() takes the update path instead, so the
    // roll stands still.
    ++dialogScroll;
}

void Dialog::drawCaptionBody(Ovin::Graphics& gfx) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const Strings& lines = *strInfo;
    const int count = static_cast<int>(lines.size());
    const Ovin::TextSizeScope size(gfx, kTextSize);
    platform::Label* last = nullptr;
    for (int i = 0; i < count; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        // Centres the block of lines on the middle of the screen: 10 * count is half of its height
        // at 20 a line. Three lines on a screen 320 high have their tops at 130, 150 and 170.
        last =
            gfx.drawString(line, (W - gfx.getStringWith(line)) / 2, kCaptionLineGap * i + H / 2 - 10 * count,
                           kWhite, Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
    }
    // Starts the last line transparent for the fade in updateNodes(). With no lines there is no
    // label to hide.
    if (last) last->setOpacity(0);
}

void Dialog::drawOptionsAndButtons(Ovin::Graphics& gfx, int bottom) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    // Captions stop at the number of label slots in the view, which keeps the index into
    // optionLabels in range however many options there are.
    for (int i = 0; i < std::min(static_cast<int>(options.size()), DialogView::kLabelledOptions); ++i) {
        const Point at = dialogFramePart(kChoiceFrame, kFirstOptionPart + i);
        view_->optionLabels[static_cast<size_t>(i)] =
            caption(gfx, options[static_cast<size_t>(i)], {at.x + kOptionCaptionOffset, at.y});
        addHighlight(gfx, at, 0, kFirstOptionGlow + 2 * i);
        addHighlight(gfx, at, 1, kFirstOptionGlow + 2 * i + 1);
    }

    const bool anyButton = (buttons & kAnyButton) != 0;
    // The marker says that a tap goes on, so a box with a button to answer has none. The
    // comparison relies on the order of the style values: a style placed before
    // DIALOG_STYLE_CENTRED gets a marker too, through the last branch if it has no own one.
    if (!anyButton && style <= DIALOG_STYLE_CENTRED) {
        const int bob = 1 + game->frameCount() / kBobFrames % kBobPlaces;
        const int lowest = bottom + (style == DIALOG_STYLE_BOX ? 0 : kTalkBottomGap);
        if (style == DIALOG_STYLE_CENTRED) {
            const Point at = dialogFramePart(kNoticeFrame, kNoticeTop) + kNoticeMarker;
            disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kMarkerFrame, 0, {.tag = kMarkerTag});
        } else if (style == DIALOG_STYLE_TALK) {
            const Point at{kTalkMarker.x, lowest + bob + kTalkMarker.y};
            disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kMarkerFrame, 0, {.tag = kMarkerTag});
            disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kMarkerFrame, 1, {.tag = kMarkerTag2});
            // Over the lower left, where a tap goes on; the lower right skips the talk.
            softKeys(gfx, uiWord(kContinueWord), "", (W - boxWidth) / 2, H - kSoftKeyBottom);
        } else {
            disp->drawUI(gfx, disp->uiSet1, W - kBoxMarkerFromRight.x, lowest + bob + kBoxMarkerFromRight.y,
                         kMarkerFrame, 0, {.tag = kMarkerTag});
        }
    }
    // With options, the options are the answer, so the yes and no buttons are not drawn.
    if (style == DIALOG_STYLE_LOW || !options.empty()) return;

    struct Button {
        int bit;
        int part;
        int glowTag;
        const char* text;
        platform::Ref<platform::Label> DialogView::*label;
    };
    constexpr std::array<Button, 2> kButtons{{
        {kButtonNo, kNoPart, kNoGlow, "否", &DialogView::noLabel},
        {kButtonYes, kYesPart, kYesGlow, "是", &DialogView::yesLabel},
    }};
    for (const Button& button : kButtons) {
        if ((buttons & button.bit) == 0) continue;
        // Outside the question box the buttons are plain soft key captions, yes on the left and no
        // on the right. They get no highlight and no label in the view.
        if (style != DIALOG_STYLE_BOX) {
            const bool no = button.bit == kButtonNo;
            softKeys(gfx, no ? "" : button.text, no ? button.text : "", (W - boxWidth) / 2,
                     boxY + lineHeight() + 4);
            continue;
        }
        const Point at = dialogFramePart(kQuestionFrame, button.part);
        addHighlight(gfx, at, 0, button.glowTag);
        addHighlight(gfx, at, 1, button.glowTag + 1);
        (*view_).*button.label = caption(gfx, button.text, {at.x + kCaptionOffset, at.y});
    }
}

// Draws one page of the broken-up text, up to lineCount lines from pageStart, along with the
// speaker's name and portrait where the style has them. The name of a centred notice pushes the
// text down a line.
void Dialog::byStepDrawMessage(Ovin::Graphics& gfx, int x, int y, int lineCount) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const int lineH = lineHeight();
    if (style == DIALOG_STYLE_CENTRED && !portrait.empty() && !speakerName.empty()) {
        const int width = gfx.getStringWith(speakerName);
        disp->drawFrame(gfx, portrait, W / 2 - width / 2 - 10, y + 3, kNameFrame);
        gfx.drawString(speakerName, W / 2 - width / 2, y - 8, kWhite,
                       Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
        y += lineH;
    }
    if (style == DIALOG_STYLE_TALK) {
        if (!portrait.empty())
            disp->drawFrame(gfx, portrait, speakerSide == 1 ? 0 : W, H - 5, game->frameCount() / 2);
        // The name plate says who speaks, with a portrait or without one.
        const int plate = speakerSide == 1 ? kPlateLeft : kPlateRight;
        // The plate's frame is looked up first; without it the name is left out too, rather than
        // drawn on nothing.
        if (!speakerName.empty() && disp->Qor_getFrame_Auto(disp->uiSet2, plate, 0)) {
            disp->drawUI(gfx, disp->uiSet2, W / 2, y - lineH / 2 - 4, plate);
            const int nameX = W / 2 + (speakerSide == 1 ? kNameShift : -kNameShift);
            Vekdisp::drawDString(gfx, speakerName, nameX, y - lineH / 2 - 24 - gfx.gsize / 2, kWhite, kBlack,
                                 Ovin::Graphics::TOP | Ovin::Graphics::HCENTER);
        }
    }
    const int total = static_cast<int>(B_strInfo.size());
    const int last = std::min(pageStart + lineCount, total);
    // Four lines are set tight to fit, any other number a third looser: at a line height of 24 the
    // step is 24 or 32.
    const int step = lineCount == 4 ? lineH : lineH + lineH / 3;
    const bool single = style == DIALOG_STYLE_CENTRED && total == 1;
    const bool noticeLines = style == DIALOG_STYLE_CENTRED && !single;
    // A notice of several lines is aligned to its own frame part, not to the caller's x.
    const int left = noticeLines ? dialogFramePart(kNoticeFrame, kNoticeLines).x + 30 : x + 1;
    if (noticeLines) y -= lineH;
    for (int i = pageStart; i < last; ++i) {
        const std::string& line = B_strInfo[static_cast<size_t>(i)];
        if (single) {
            gfx.drawString(line, W / 2, y, kPaper, Ovin::Graphics::TOP | Ovin::Graphics::HCENTER);
        } else {
            gfx.drawString(line, left, y, kPaper, Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
        }
        y += step;
    }
}

// Draws as many whole lines as fit in `height`, starting at look.firstLine, with an optional
// picture and scroll arrows. look.firstLine must not be negative, since it is used as an index
// without a check; a start past the last line draws no text.
void Dialog::drawMessage(Ovin::Graphics& gfx, int x, int y, int height, std::span<const std::string> lines,
                         const MessageStyle& look) {
    const int W = disp->decWidth;
    const int H = disp->decHeight;
    const int lineH = lineHeight();
    if (!look.picture.empty()) {
        const auto frame = look.picture[static_cast<size_t>(disp->frameCounter) % look.picture.size()];
        // The frame is measured at the origin, and its upper left corner is then subtracted, so
        // that this corner lands on x, y whatever the frame's own offset. A frame that starts at
        // -12 is drawn at x + 12.
        if (const std::optional<Rect> box = disp->getFrameRect(0, 0, frame))
            disp->drawFrame(gfx, look.picture, x - box->x1, y - box->y1, disp->frameCounter);
    }
    // A part of a line doesn't count: a height of 100 with lines of 27 holds 3. A line height of
    // zero gives no lines instead of a division by zero.
    const int fit = lineH > 0 ? height / lineH : 0;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < fit && look.firstLine + i < count; ++i) {
        const std::string& line = lines[static_cast<size_t>(look.firstLine + i)];
        if (look.centred) {
            Vekdisp::drawDString(gfx, line, W / 2, y + 1 + i * lineH, look.colour, look.shadow,
                                 Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
        } else {
            Vekdisp::drawDString(gfx, line, x, y + 1 + i * lineH, look.colour, look.shadow,
                                 Ovin::Graphics::TOP | Ovin::Graphics::LEFT);
        }
    }
    if (!look.arrows) return;
    constexpr int kArrowY = 30;
    // The up arrow needs a row above the selection and the down arrow one below it. With 3 rows,
    // selection 0 shows down, 1 shows both and 2 shows up.
    if (disp->menuSelection > 0)
        disp->drawUI(gfx, disp->uiSet1, W / 2 - 50, H - kArrowY, kMarksFrame, kArrowUp);
    if (disp->menuSelection + 1 < disp->scrollRows)
        disp->drawUI(gfx, disp->uiSet1, W / 2 + 25, H - kArrowY, kMarksFrame, kArrowDown);
}
