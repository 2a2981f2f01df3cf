// What the screens draw alike: the return button, the attention marks on the tabs, the currency panel, the
// screen's own frame, soft keys and image-font texts.
#include <array>
#include <optional>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Mova_Sprite.h"
#include "platform/actions/Actions.h"

namespace {

constexpr int kReturnFrame = 29;
constexpr int kReturnPart = 0;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 3;

// The standard tab row: parts 32 to 39 of frame 0.
constexpr int kTabsFrame = 0;
constexpr int kFirstTabPart = 32;

// The attention marks: an animation of UI set 2, placed up and left of the tab that calls for attention.
constexpr int kMarkFirstFrame = 28;
constexpr int kMarkTicksPerFrame = 4;
// A mark's clock runs from 0 to 20, so frames 28 to 32 show for four draws each and frame 33 for
// one, since 20 / 4 = 5; then it starts over.
constexpr int kMarkLastTick = 20;
constexpr Point kMarkOffset{-20, -25};
/// The tabs that can call for attention, each with its clock in `ScreenMemory::tipMarkTick`.
struct TipMark {
    // A pointer to the hero's flag, so that one loop can test a different flag for each mark.
    bool XPlayer::*tip = nullptr;
    int tab = 0;
};
// An entry's place in this table is also its index in `tipMarkTick`, so a new entry needs a clock
// of its own there.
constexpr std::array<TipMark, 3> kTipMarks{{
    {&XPlayer::talentTip, SCREEN_TALENT},
    {&XPlayer::statusTip, SCREEN_STATUS},
    {&XPlayer::skillTip, SCREEN_SKILL},
}};

// A currency panel: six parts, gold beside the first and diamonds beside the second.
constexpr int kCurrencyParts = 6;
constexpr Point kGoldOffset{37, -6};
constexpr Point kDiamondOffset{-37, -6};
constexpr int kCurrencyFont = 14;
constexpr int kCurrencyStep = 11;

// The soft keys of UI set 2.
constexpr int kSoftKeyFrame = 5;
// Part numbers within frame 5, not to be mixed up with the `SoftButton` bits, which callers
// combine into a mask.
enum SoftKeyPart { kSoftConfirmPart = 0, kSoftBackPart = 1, kSoftClosePart = 5 };
constexpr int kTextAbove = 2;

/// Left-aligned image-font text starts this far left of the point it is given.
constexpr int kUncentredShift = 50;

// The forge hammer: four frames of the menu set, two ticks each; a round is eight ticks.
constexpr int kHammerFirstFrame = 21;
constexpr int kHammerFrames = 4;
constexpr int kHammerTicksPerFrame = 2;
// Has to stay the product of the two counts above: a shorter round would cut off the last frame, a
// longer one would begin the first again.
constexpr int kHammerRoundTicks = 8;

}  // namespace

Layout GameUI::menuLayout(int frame) {
    return centred(disp->uiSet4, frame);
}

MenuTab GameUI::standardTabs() const {
    return MenuTab(menuLayout(kTabsFrame), kFirstTabPart, id_);
}

void GameUI::drawCurrency(Ovin::Graphics& gfx, const Layout& layout, int firstPart) {
    // With `firstPart` 4 this draws parts 4 to 9; the amounts then go beside parts 4 and 5, after
    // the panel so that they lie on top of it.
    for (int part = firstPart; part < firstPart + kCurrencyParts; ++part) layout.draw(gfx, part);
    const Point gold = layout.at(firstPart) + kGoldOffset;
    const Point diamonds = layout.at(firstPart + 1) + kDiamondOffset;
    const DrawOptions centredDigits{.centred = true};
    // Without `g` both amounts read 0.
    disp->drawString(gfx, gold.x, gold.y, std::to_string(g ? g->nMoney : 0), kCurrencyFont, kCurrencyStep,
                     centredDigits);
    disp->drawString(gfx, diamonds.x, diamonds.y, std::to_string(g ? g->nDiamonds : 0), kCurrencyFont,
                     kCurrencyStep, centredDigits);
}

// The plain button is drawn anew by each call. The blinking one is a sprite that stays in the UI
// container, because its action has to run on from one draw to the next.
void GameUI::drawReturnButton(Ovin::Graphics& gfx, bool blink) {
    const Layout button = menuLayout(kReturnFrame);
    if (!blink) {
        // A sprite left from an earlier blinking call would otherwise go on blinking beside the
        // plain button.
        stopBlinking();
        button.draw(gfx, kReturnPart, {.tint = tintOf(KEY_UI_RETURN)});
        return;
    }
    // Later blinking calls only refresh the tint; adding the sprite again would stack a second one
    // and start its blinking afresh.
    if (blinkingReturn_) {
        blinkingReturn_->setColor(platform::Color::fromRgb(tintOf(KEY_UI_RETURN)));
        return;
    }
    platform::Node* ui = Ovin::container(TAG_UI);
    // `blinkingReturn_` stays empty here, so the next call tries again.
    if (!ui) return;
    // Sends the drawing below into the container instead of the current target, until the function
    // ends.
    const Ovin::TargetScope target(gfx, ui);
    const platform::Ref<platform::Action> blinking =
        platform::repeatForever(platform::blink(kBlinkSeconds, kBlinks));
    blinkingReturn_ = button.draw(gfx, kReturnPart, {.action = blinking.get()});
}

void GameUI::stopBlinking() {
    // Each plain draw comes through here, mostly with nothing to stop.
    if (!blinkingReturn_) return;
    blinkingReturn_->removeFromParent();
    blinkingReturn_.reset();
}

void GameUI::drawExclamationMark(Ovin::Graphics& gfx) {
    if (!game->player || game->player->bossPowerMode) return;
    const XPlayer& player = *game->player;
    const MenuTab tabs = standardTabs();
    for (size_t mark = 0; mark < kTipMarks.size(); ++mark) {
        // A mark whose flag is off keeps its clock where it stands and goes on from there when the
        // flag returns.
        if (!(player.*kTipMarks[mark].tip)) continue;
        int& tick = memory.tipMarkTick[mark];
        const Point at = tabs.at(kTipMarks[mark].tab) + kMarkOffset;
        // Ticks 0 to 3 give frame 28, ticks 4 to 7 frame 29. The clock advances once a draw, so
        // the pace follows the drawing rate.
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kMarkFirstFrame + tick / kMarkTicksPerFrame);
        tick = tick >= kMarkLastTick ? 0 : tick + 1;
    }
}

// `end` is exclusive but `skipTo` is inclusive: first 0, skip 3 to 5 and end 8 draw parts 0, 1, 2,
// 6 and 7. A `skipFrom` above `skipTo` skips nothing.
void GameUI::drawBackgroundFrame(Ovin::Graphics& gfx, int first, int skipFrom, int skipTo, int end) const {
    const Layout frame = menuLayout(memory.nDrawClass);
    for (int part = first; part < end; ++part) {
        if (part < skipFrom || part > skipTo) frame.draw(gfx, part);
    }
}

void GameUI::drawBackgroundFrame(Ovin::Graphics& gfx) const {
    menuLayout(memory.nDrawClass).draw(gfx);
}

// Both the picture and its touch area take their place from here, so moving a key moves the two
// together. Confirm is measured from the left edge, the others from the right: with a width of 800
// and `x` 10 they stand at 12, 730 and 720.
GameUI::SoftKeyPlace GameUI::softKeyPlace(int x, int y, SoftButton key) {
    switch (key) {
        case kSoftConfirm: return {kSoftConfirmPart, {x + 2, y - 44}};
        case kSoftBack: return {kSoftBackPart, {disp->decWidth - x - 60, y - 44}};
        case kSoftClose: return {kSoftClosePart, {disp->decWidth - x - 70, y - 67}};
    }
    // Reached only by a value that is no single key, such as two bits combined.
    return {kSoftConfirmPart, {x, y}};
}

// `softButtons` is a mask: `kSoftConfirm | kSoftBack` is 3 and draws those two keys.
void GameUI::drawButton(Ovin::Graphics& gfx, int x, int y, int softButtons) {
    for (const SoftButton key : {kSoftConfirm, kSoftBack, kSoftClose}) {
        if ((softButtons & key) == 0) continue;
        const SoftKeyPlace place = softKeyPlace(x, y, key);
        disp->drawUI(gfx, disp->uiSet2, place.at.x, place.at.y, kSoftKeyFrame, place.part);
    }
}

Rect GameUI::softKeyArea(int x, int y, SoftButton key) {
    const SoftKeyPlace place = softKeyPlace(x, y, key);
    // The centre is looked up because `place.at` is the point the picture is drawn from, not
    // necessarily its middle.
    const std::optional<Point> centre =
        disp->Qor_getFrame(disp->uiSet2, place.at.x, place.at.y, kSoftKeyFrame, place.part);
    const std::optional<Extent> size = disp->Qor_getFrameWH(disp->uiSet2, kSoftKeyFrame, place.part);
    // A part that cannot be measured yields a default `Rect`.
    if (!centre || !size) return {};
    return Rect::around(*centre, size->width, size->height);
}

void GameUI::drawCommand(Ovin::Graphics& gfx, const std::string& left, const std::string& right, int x, int y,
                         int colour) {
    using G = Ovin::Graphics;
    if (!left.empty()) gfx.drawString(left, x, y - kTextAbove, colour, G::LEFT | G::BOTTOM);
    const int width = disp ? disp->decWidth : 0;
    // Anchored by its right end, so the caption ends `x` before the edge whatever its length.
    if (!right.empty()) gfx.drawString(right, width - x, y - kTextAbove, colour, G::RIGHT | G::BOTTOM);
}

void GameUI::drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text, int font, int step) {
    disp->drawString(gfx, x, y, text, font, step);
}

void GameUI::drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text, int font, bool centred,
                           int step) {
    if (centred) {
        disp->drawString(gfx, x, y, text, font, step, {.centred = true});
    } else {
        // For `x` 200 the text starts at 150, whereas the form without `centred` starts at 200
        // itself.
        disp->drawString(gfx, x - kUncentredShift, y, text, font, step);
    }
}

// The result is signed, B less A: from (100, 40) to (130, 90) it is 50 down or 30 across, and
// swapping the parts turns the sign.
int GameUI::getHeightOrWidth(int frameA, int partA, int frameB, int partB, bool vertical) {
    const Point a = menuLayout(frameA).at(partA);
    const Point b = menuLayout(frameB).at(partB);
    return static_cast<int16_t>(vertical ? b.y - a.y : b.x - a.x);
}

Point GameUI::drawUIwithNP(Ovin::Graphics& gfx, const UiSet& set, int frame, int part, const Layout& layout,
                           int layoutPart, const DrawOptions& options) {
    const Point at = layout.at(layoutPart);
    disp->drawUI(gfx, set, at.x, at.y, frame, part, options);
    return at;
}

// The caller sets `hammerState.repeats` to the number of rounds beforehand: with 2, the sixteenth
// call returns true. The test is for exactly zero, so a count of 0 reports the end at once.
bool GameUI::drawChuizi(Ovin::Graphics& gfx, int x, int y) {
    hammerState.frame = hammerState.tick / kHammerTicksPerFrame % kHammerFrames;
    disp->drawUI(gfx, disp->uiSet4, x, y, kHammerFirstFrame + hammerState.frame);
    if (++hammerState.tick >= kHammerRoundTicks) {
        --hammerState.repeats;
        // Back to zero, so that the next round starts on the first frame.
        hammerState.tick = 0;
    }
    return hammerState.repeats == 0;
}

void GameUI::initPlayer() {
    if (!memory.playerSprite) {
        // The choice counts from 1. A choice of 0 wraps to a huge index, which the one comparison
        // below rejects along with those past the end.
        const size_t figure = static_cast<size_t>(disp->playerChoice - 1);
        platform::Node* ui = Ovin::container(TAG_UI);
        if (figure >= game->heroFigureIds.size() || !ui) return;
        const auto sprite =
            platform::make<Mova_Sprite>(std::to_string(game->heroFigureIds[figure]) + ".cedS");
        ui->addChild(sprite, 0, kPlayerSpriteTag);
        memory.playerSprite = sprite.get();
    }
    // Also reached when the figure already exists, so a repeated call hides it again instead of
    // adding another.
    memory.playerSprite->setVisible(false);
}

void GameUI::addWord(const std::string& text, int a, int b) {
    game->prompts.push_back({text, a, b});
}
