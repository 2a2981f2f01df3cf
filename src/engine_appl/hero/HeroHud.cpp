// The HUD drawn afresh on every paint: the panel, the buttons and their icons, the counters and the tutorial
// pointer.

#include "engine_appl/hero/HeroHud.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/WorldRecords.h"
#include "engine_base/Graphics.h"
#include "platform/text/Label.h"

namespace {

// Parts of the HUD frame that are no buttons.
constexpr int kHudPartPotions = 10;

/// Parts of the pieces frame.
enum PiecePart : int {
    kPortrait = 15,  ///< One for each hero class.
    kPotionPlate = 22,
    kFirstEffectIcon = 43,  ///< Haste, guard, then one for the other two effects.
    // Pictures 46 and 47 take turns over the effect icons, so a new piece must not be put between
    // them.
    kFirstEffectBlink = 46,
    kPotionDisc = 48,
    kPotionIcon = 49,
};

/// The attack buttons' faces, which differ by hero class.
struct ClassButtons {
    int attack = 0;
    int attackPressed = 0;
    int attack2 = 0;
    int attack2Pressed = 0;
};
// The order in a row is attack, its pressed face, attack2, its pressed face. Hero class 1
// therefore shows 59 at rest and 60 when the attack button is held down.
constexpr std::array<ClassButtons, 2> kClassButtons{{{8, 9, 51, 52}, {59, 60, 53, 54}}};

constexpr int kRingsFrame = 27;
enum RingPart : int { kPortraitRing = 0, kPotionRing = 1 };

/// The red dot over the menu button: four frames, each shown for four paints.
constexpr int kRedDotFrame = 28;
// The counter runs from 0 to 15 and is divided by 4, which gives frames 28 to 31.
constexpr int kRedDotTicks = 16;
constexpr Point kRedDotOffset{20, 8};

constexpr int kSkillFrame = 34;  ///< Part s is the icon of skill s.
enum SkillButtonPart : int {
    kShortOfRage = 36,
    kButtonRest = 37,
    kButtonPressed = 38,
    kButtonPressedGlow = 39
};
constexpr int kRestOpacity = 100;
constexpr int kSkillRingFrame = 35;
constexpr int kSkillRingPart = 1;

constexpr int kPanelFrame = 49;
enum PanelPart : int {
    // This is a loop bound, not a part. The portrait's part 2 falls within it, so it is drawn as
    // plain background first and then serves as the place for the hero's picture.
    kPanelPlainParts = 8,  ///< Parts 0 to 7 are drawn as they are.
    kPanelPortrait = 2,
    kPanelClass = 8,  ///< One for each hero class.
    kPanelHp = 10,
    kPanelRage = 11,
    kPanelExperience = 12,
    kPanelLevel = 13,
};

/// A bar is its part cut off at the share of its width that it shows, and its number written after its
/// middle.
struct BarShape {
    int halfWidth = 0;
    int halfHeight = 0;
};
// Both values are halves, because drawBar measures from the middle of the part: the stat bars are
// 140 wide and 12 high.
constexpr BarShape kStatBar{70, 6};
constexpr BarShape kExperienceBar{64, 4};
constexpr int kBarTextRise = 6;
/// How far the level label's dark copies lie off it.
constexpr int kLevelOutline = 2;

// The anchor is the middle of the label's left edge, so a level with more digits grows to the
// right and stays level with its place on the panel. Without a target the label is positioned but
// joins no scene.
void placeLevelLabel(Ovin::Graphics& gfx, const platform::Ref<platform::Label>& label, Point at) {
    label->setAnchorPoint({0, 0.5f});
    label->setPositionCED(static_cast<float>(at.x), static_cast<float>(at.y));
    if (gfx.target) gfx.target->addChild(label);
}

constexpr int kGlowFrame = 50;
constexpr int kGlowTicks = 9;  ///< Three parts, four paints each, the last one once.

constexpr int kTownFrame = 51;
// The pulse runs through parts 1 to 4, which is why the pressed pictures begin at 5.
enum TownPart : int { kTownFace = 0, kTownPulse = 1, kTownPressed = 5, kTownPressedGlow = 6 };
// Ticks 0 to 12 divided by 4 give pulse steps 0 to 3, the last of them for a single paint.
constexpr int kTownTicks = 13;

// Image fonts of the HUD's set, with the step from one character to the next.
constexpr int kCounterFont = 10;
constexpr int kCounterSpacing = 13;
constexpr int kBarFont = 14;
constexpr int kBarSpacing = 10;
constexpr int kClockFont = 23;
constexpr int kClockSpacing = 26;

// The stage clock, from the right edge.
constexpr int kClockY = 150;
// The three offsets are tied to the font step: two digits of 26 take 52, so minutes that start 200
// from the edge end where the colon starts, at 148. The seconds follow 16 further on. A change of
// kClockSpacing needs new offsets.
constexpr int kClockMinutesX = 200;
constexpr int kClockColonX = 148;
constexpr int kClockSecondsX = 132;
constexpr int kTicksPerSecond = 20;
constexpr int kTicksPerMinute = 60 * kTicksPerSecond;

constexpr int kTimedEffectDrop = 50;  ///< The icons sit this far below the button they go with.
constexpr int kBlinkTicks = 5;        ///< Each of the two blink pictures shows for this many frames.
constexpr size_t kPotionRows = 4;     ///< The potions are the first rows of the goods.
/// The potion count starts nearer its picture the more digits it has.
constexpr int kPotionCountShift[] = {34, 30, 26};

// The tutorial pointer.
constexpr int kPointerFrameDelay = 3;
constexpr int kWayOnPointer = 17;  ///< The UI set that points the way on.

/// Where the pointer shows on an open screen while a menu guide is at a step.
struct GuidePointer {
    // A pointer to member lets one table serve all the guides, whichever hero is drawn.
    GuideRecord XPlayer::*guide = nullptr;
    int step = 0;
    int frame = 0;
    std::array<int, 2> part{};  ///< By hero class.
};
constexpr int kReturnButtonFrame = 29;
// drawPointer takes the first row whose guide stands at the row's step, so with two guides under
// way the upper row wins. With the goods guide at step 2, for example, the pointer goes to part 0
// of frame 14. The part differs by hero class in one row, the second step of the combine guide.
constexpr GuidePointer kGuidePointers[] = {
    {&XPlayer::statusGuide, 1, 33, {7, 7}},
    {&XPlayer::statusGuide, 2, 33, {6, 6}},
    {&XPlayer::statusGuide, 3, kReturnButtonFrame, {0, 0}},
    {&XPlayer::goodsGuide, 1, 1, {58, 58}},
    {&XPlayer::goodsGuide, 2, 14, {0, 0}},
    {&XPlayer::goodsGuide, 3, 15, {0, 0}},
    {&XPlayer::goodsGuide, 4, kReturnButtonFrame, {0, 0}},
    {&XPlayer::talentGuide, 1, 20, {18, 18}},
    {&XPlayer::talentGuide, 2, 20, {16, 16}},
    {&XPlayer::talentGuide, 3, kReturnButtonFrame, {0, 0}},
    {&XPlayer::skillGuide, 1, 19, {7, 7}},
    {&XPlayer::skillGuide, 2, 19, {15, 15}},
    {&XPlayer::skillGuide, 3, 19, {28, 28}},
    {&XPlayer::skillGuide, 4, 19, {30, 30}},
    {&XPlayer::skillGuide, 5, kReturnButtonFrame, {0, 0}},
    {&XPlayer::skillGuide2, 1, 19, {26, 26}},
    {&XPlayer::skillGuide2, 2, 19, {30, 30}},
    {&XPlayer::skillGuide2, 3, kReturnButtonFrame, {0, 0}},
    {&XPlayer::combineGuide, 1, 4, {22, 22}},
    {&XPlayer::combineGuide, 2, 4, {57, 58}},
    {&XPlayer::combineGuide, 3, 4, {69, 69}},
    {&XPlayer::combineGuide, 4, kReturnButtonFrame, {0, 0}},
};
// Any guide in this list that stands at step 0 sends the pointer to the menu button, so a guide
// added to the table above belongs here too.
constexpr GuideRecord XPlayer::*kMenuGuides[] = {&XPlayer::statusGuide, &XPlayer::goodsGuide,
                                                 &XPlayer::talentGuide, &XPlayer::skillGuide,
                                                 &XPlayer::skillGuide2, &XPlayer::combineGuide};

/// The stage-select tutorial points at parts of the in-game set, one step at a time.
struct HudGuidePointer {
    int frame = 0;
    int part = 0;
};
constexpr HudGuidePointer kHudGuidePointers[] = {{0, 6}, {1, 11}};

/// The controls that the guide marks point at, in the order of `GuideMark`; the last is the corner itself.
constexpr std::array<std::optional<int>, kGuideMarkCount> kMarkedParts{kHudPartJoystick, kHudPartAttack,
                                                                       kHudPartAttack2, std::nullopt};
// Entries match kMarkedParts by index. The last mark has no part, so drawPointer uses the bottom
// right corner for it without looking here.
constexpr std::array<HudAnchor, kGuideMarkCount> kMarkedAnchors{
    HudAnchor::BottomLeft, HudAnchor::BottomRight, HudAnchor::BottomRight, HudAnchor::BottomRight};

// The index is shared: button k has its feature bit here, its part in kSkillButtonParts, its
// pressed state in hudPressed and its skill in nSkillSlot. Reordering one means reordering them
// all.
constexpr std::array<uint32_t, kSkillButtonCount> kSkillFeatures{kHudSkill1, kHudSkill2, kHudSkill3};
// Indices into hudPressed, where the skill buttons are counted from 0.
enum PressedButton : int { kPressedAttack = 3, kPressedAttack2 = 4 };

/// `value` of `max` as a share of `length`; nothing of a maximum of 0.
int shareOf(int value, int max, int length) {
    // This also keeps the division below from dividing by zero.
    if (max <= 0) return 0;
    // The product is taken in 64 bits so that large values don't overflow, and the result is cut
    // towards zero: 45 of 60 over a length of 140 gives 105. There is no upper limit, so a value
    // above the maximum gives more than the length.
    return static_cast<int>(static_cast<int64_t>(value) * length / max);
}

// Meant for values from 0 up: 7 becomes "07", while 100 and more keep all their digits. The clock
// holds its ticks at 0 or above before it calls this.
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

/// The HUD knows the looks of hero classes 0 and 1.
size_t classOf(const XPlayer& hero) {
    // Any class other than 1, or a hero without a game, counts as 0, so the result is a valid
    // index into the tables of two looks.
    return hero.games && hero.games->heroClass == 1 ? 1 : 0;
}

}  // namespace

// Finds where a part of the HUD frame stands, or gives the corner itself if the frame has no such
// part. It also remembers the place in lastAt_, which drawTimedEffects builds on, so an extra call
// between the buttons and the effects can move the effect icons.
Point HeroHud::at(Point corner, int part) {
    lastAt_ = disp->Qor_getFrame(disp->uiSet2, corner.x, corner.y, kHudFrame, part).value_or(corner);
    return lastAt_;
}

void HeroHud::draw(Ovin::Graphics& gfx) {
    // The size is read again on each paint, before the stage clock measures from the right edge.
    width_ = disp->decWidth;
    height_ = disp->decHeight;
    // The flag is dropped here, so setLevel runs once when the level label is out of date and not
    // on every paint.
    if (hero_.levelLabelDirty) {
        hero_.levelLabelDirty = false;
        setLevel(hero_.nShortData[sd_level]);
    }
    drawPointer(gfx);
    breatheByHp();
    drawMenuButton(gfx);
    drawStatusPanel(gfx);
    drawTownButton(gfx);
    drawLuckyDraw(gfx);
    if (hero_.uiFlags & kHudJoystick) {
        const Point stick = at(hudOrigin(*disp, HudAnchor::BottomLeft), kHudPartJoystick);
        if (hero_.games) hero_.games->drawyaogan(gfx, stick.x, stick.y);
    }
    // The order from here on matters. The attack buttons leave their place in lastAt_ for the
    // timed effects, and the skill icons come after the skill buttons because they are drawn on
    // top of them.
    drawSkillButtons(gfx);
    drawAttackButtons(gfx);
    drawTimedEffects(gfx);
    drawStageTimer(gfx);
    drawComboEffect(gfx);
    drawPotions(gfx);
    drawSkillIcons(gfx);
    drawWords(gfx);
}

// ---- The tutorial pointer ----

void HeroHud::drawPointer(Ovin::Graphics& gfx) {
    // There is one pointer, so the cases below are in order of priority and each one that applies
    // returns: menu guides, the stage-select guide, the way on, the guide marks, then the ultimate
    // guide. An open screen changes what most of them do, since their targets lie either on the
    // HUD or on that screen.
    const bool screenShown = hero_.menuShown;
    const auto pointAt = [&](Point point) {
        disp->uiAnimeParam = kPointerFrameDelay;
        disp->drawUiAnime(gfx, false, point.x, point.y);
    };
    const Point centre = disp->screenCentre();
    const Point bottomRight = hudOrigin(*disp, HudAnchor::BottomRight);

    if (hero_.isMenuGuideShown()) {
        // One guide at step 0 is enough, whatever the others hold. The table of pointers is thus
        // reached only when none of the six is at step 0.
        const bool starting =
            std::ranges::any_of(kMenuGuides, [&](auto guide) { return (hero_.*guide).step == 0; });
        if (starting) {
            pointAt(at(hudOrigin(*disp, HudAnchor::TopRight), kHudPartMenu));
            return;
        }
        // The rows of the table point at parts of open screens, so there is nothing to show until
        // one is open.
        if (!screenShown) return;
        const auto* row = std::ranges::find_if(
            kGuidePointers, [&](const GuidePointer& each) { return (hero_.*each.guide).step == each.step; });
        if (row == std::end(kGuidePointers)) return;
        pointAt(centred(disp->uiSet4, row->frame).at(row->part[classOf(hero_)]));
        return;
    }
    if (hero_.hudGuide.shown) {
        const int step = hero_.hudGuide.step;
        if (screenShown && step >= 0 && step < static_cast<int>(std::size(kHudGuidePointers))) {
            const HudGuidePointer& target = kHudGuidePointers[step];
            pointAt(centred(disp->uiSet12, target.frame).at(target.part));
        }
        // Returns even when nothing was pointed at, so that the cases below don't take the pointer
        // while this guide is shown.
        return;
    }
    if (!screenShown && disp->animeStatus) {
        disp->loadUiAnime(kWayOnPointer);
        pointAt(centre);
        return;
    }
    if (!screenShown) {
        // The first mark that is set wins: with both attack marks set, the pointer goes to the
        // first attack button until its mark is cleared.
        const auto* mark = std::ranges::find(hero_.guideMarks, true);
        if (mark != hero_.guideMarks.end()) {
            const auto index = static_cast<size_t>(mark - hero_.guideMarks.begin());
            const std::optional<int> part = kMarkedParts[index];
            pointAt(part ? at(hudOrigin(*disp, kMarkedAnchors[index]), *part) : bottomRight);
            return;
        }
    }
    if (hero_.ultimateGuide.shown) {
        if (screenShown) {
            disp->hideUiAnime();
        } else {
            pointAt(bottomRight);
        }
        return;
    }
    // Nothing claims the pointer here. An open screen hides it; without one it is cleared, but not
    // while it is still shown.
    if (screenShown) {
        disp->hideUiAnime();
    } else if (!disp->uiAnimeShown) {
        disp->clearUiAnime();
    }
}

// ---- The buttons along the top ----

void HeroHud::drawMenuButton(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudMenu)) return;
    const Point corner = hudOrigin(*disp, HudAnchor::TopRight);
    disp->drawUI(gfx, disp->uiSet2, corner.x, corner.y, kHudFrame, kHudPartMenu);
    const Point button = at(corner, kHudPartMenu);
    if ((hero_.statusTip || hero_.skillTip || hero_.talentTip) && !hero_.bossPowerMode) {
        const Point dot = button + kRedDotOffset;
        disp->drawUI(gfx, disp->uiSet2, dot.x, dot.y, kRedDotFrame + menuDotTicks_ / 4);
        // The counter moves on only when the dot is drawn, so the animation resumes where it
        // stopped.
        menuDotTicks_ = (menuDotTicks_ + 1) % kRedDotTicks;
    }
}

void HeroHud::drawTownButton(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudTown) || !hero_.games || hero_.games->mapId == kTownMapId) return;
    const Point button = at(hudOrigin(*disp, HudAnchor::TownButton), kHudPartTown);
    // The pressed look returns before the pulse counter advances, so the pulse goes on from the
    // same step after release.
    if (hero_.townButtonDown) {
        for (const int part : {kTownPressed, kTownPressedGlow})
            disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kTownFrame, part);
        return;
    }
    disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kTownFrame, kTownFace);
    disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kTownFrame, kTownPulse + townTicks_ / 4);
    townTicks_ = (townTicks_ + 1) % kTownTicks;
}

// ---- The status panel ----

void HeroHud::drawStatusPanel(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudStatusPanel)) return;
    const Layout panel(disp->uiSet2, kPanelFrame, {0, 0});
    // These go first because the portrait, the bars and the class part are drawn over them.
    for (int part = 0; part < kPanelPlainParts; ++part) panel.draw(gfx, part);

    const int heroClass = static_cast<int>(classOf(hero_));
    const Point portrait = panel.at(kPanelPortrait);
    disp->drawUI(gfx, disp->uiSet2, portrait.x, portrait.y, kPiecesFrame, kPortrait + heroClass);
    disp->drawUI(gfx, disp->uiSet2, portrait.x, portrait.y, kRingsFrame, kPortraitRing);

    drawBar(gfx, panel, kPanelHp, hero_.hp(), hero_.maxHp(), false);
    drawBar(gfx, panel, kPanelRage, hero_.rageGauge.getResourceQuantity(),
            hero_.rageGauge.getResourceMaxQuantity(), false);
    // The first number is the experience so far and the second the amount it is measured against;
    // the bar writes it as a percentage.
    drawBar(gfx, panel, kPanelExperience, hero_.nExp[0], hero_.nExp[1], true);
    panel.draw(gfx, kPanelClass + heroClass);

    if (levelLabel_) {
        const Point level = panel.at(kPanelLevel);
        // The dark copies lie under the white label, one step off to each side, as its outline.
        constexpr std::array<Point, 4> kOutlineSteps{
            {{-kLevelOutline, 0}, {kLevelOutline, 0}, {0, -kLevelOutline}, {0, kLevelOutline}}};
        // The loop runs over the labels but also indexes the steps, so there must be no more
        // outline labels than the four steps.
        for (size_t i = 0; i < levelOutline_.size(); ++i)
            placeLevelLabel(gfx, levelOutline_[i], level + kOutlineSteps[i]);
        placeLevelLabel(gfx, levelLabel_, level);
    }
}

// The flag chooses both the shape and the text: a percentage gets the smaller experience bar,
// anything else the stat bar with "value/max". With a middle at x 100, 45 of 60 gives a stat bar
// clipped from 30 to 135.
void HeroHud::drawBar(Ovin::Graphics& gfx, const Layout& panel, int part, int value, int max, bool percent) {
    const BarShape shape = percent ? kExperienceBar : kStatBar;
    const Point middle = panel.at(part);
    const int left = middle.x - shape.halfWidth;
    DrawOptions cut;
    // The picture is cut, not squeezed, so its pattern stays in place as the bar empties. A
    // maximum of 0 leaves a clip of no width.
    cut.clip = Rect{left, middle.y - shape.halfHeight, left + shareOf(value, max, 2 * shape.halfWidth),
                    middle.y + shape.halfHeight};
    panel.draw(gfx, part, cut);
    const std::string text = percent ? std::to_string(shareOf(value, max, 100)) + "%"
                                     : std::to_string(value) + "/" + std::to_string(max);
    // The text starts at the middle and runs to the right. In drawString the slash uses the same
    // glyph as a dash, part 11 of the font, and the percent sign uses part 10.
    disp->drawString(gfx, middle.x, middle.y - kBarTextRise, text, kBarFont, kBarSpacing);
}

void HeroHud::drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text) {
    disp->drawString(gfx, x, y, text, kCounterFont, kCounterSpacing);
}

// ---- The buttons under the right thumb ----

void HeroHud::drawSkillButtons(Ovin::Graphics& gfx) {
    const Point corner = hudOrigin(*disp, HudAnchor::BottomRight);
    for (size_t k = 0; k < kSkillFeatures.size(); ++k) {
        if (!(hero_.uiFlags & kSkillFeatures[k])) continue;
        const Point button = at(corner, kSkillButtonParts[k]);
        if (disp->hudPressed[k]) {
            for (const int part : {kButtonPressed, kButtonPressedGlow})
                disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillFrame, part);
        } else {
            disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillFrame, kButtonRest,
                         {.alpha = kRestOpacity});
        }
    }
}

void HeroHud::drawAttackButtons(Ovin::Graphics& gfx) {
    const ClassButtons& faces = kClassButtons[classOf(hero_)];
    const Point corner = hudOrigin(*disp, HudAnchor::BottomRight);
    struct Button {
        uint32_t feature;
        int part;
        int pressed;
        int face;
        int pressedFace;
        bool glowing;
    };
    const Button buttons[] = {
        {kHudAttack, kHudPartAttack, kPressedAttack, faces.attack, faces.attackPressed, hero_.attackGlow},
        {kHudAttack2, kHudPartAttack2, kPressedAttack2, faces.attack2, faces.attack2Pressed,
         hero_.attack2Glow},
    };
    // The index also chooses the glow counter, so the order of the buttons above must match
    // glowTicks_.
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const Button& button = buttons[i];
        if (!(hero_.uiFlags & button.feature)) continue;
        const Point place = at(corner, button.part);
        const bool pressed = disp->hudPressed[static_cast<size_t>(button.pressed)];
        disp->drawUI(gfx, disp->uiSet2, place.x, place.y, kPiecesFrame,
                     pressed ? button.pressedFace : button.face);
        if (!button.glowing) continue;
        int& ticks = glowTicks_[i];
        disp->drawUI(gfx, disp->uiSet2, place.x, place.y, kGlowFrame, ticks / 4);
        ticks = (ticks + 1) % kGlowTicks;
    }
}

void HeroHud::drawTimedEffects(Ovin::Graphics& gfx) {
    const Point corner = hudOrigin(*disp, HudAnchor::BottomRight);
    // These calls are made for the place that at() stores, not for their result. The second attack
    // button is preferred; with neither button on, the icons hang below whatever part was looked
    // up last in this paint.
    if (hero_.uiFlags & kHudAttack2) {
        at(corner, kHudPartAttack2);
    } else if (hero_.uiFlags & kHudAttack) {
        at(corner, kHudPartAttack);
    }
    const Point place = lastAt_ + Point{0, kTimedEffectDrop};
    const int t = hero_.games ? hero_.games->frameCount() : 0;
    // Frames 0 to 4 give picture 46, frames 5 to 9 picture 47, and so on in turn.
    const int blink = kFirstEffectBlink + (t / kBlinkTicks) % 2;
    const auto& times = hero_.timedEffects;
    // The last two effects share one icon, which shows while either has time left. All icons go to
    // the same place, so with several running the later one covers the earlier.
    const int icons[] = {times[0] > 0 ? kFirstEffectIcon : -1, times[1] > 0 ? kFirstEffectIcon + 1 : -1,
                         times[2] > 0 || times[3] > 0 ? kFirstEffectIcon + 2 : -1};
    for (const int icon : icons) {
        if (icon < 0) continue;
        disp->drawUI(gfx, disp->uiSet2, place.x, place.y, kPiecesFrame, icon);
        disp->drawUI(gfx, disp->uiSet2, place.x, place.y, kPiecesFrame, blink);
    }
}

void HeroHud::drawStageTimer(Ovin::Graphics& gfx) {
    if (!hero_.games || !hero_.games->countdownShown) return;
    // A countdown below zero shows as 00:00. For example, 1530 ticks give 1 minute with 330 ticks
    // over, which is 16 whole seconds: 01:16.
    const int ticks = std::max(hero_.games->frameCountdown, 0);
    const int y = kClockY;
    disp->drawString(gfx, width_ - kClockMinutesX, y, twoDigits(ticks / kTicksPerMinute), kClockFont,
                     kClockSpacing);
    disp->drawString(gfx, width_ - kClockColonX, y, ":", kClockFont, kClockSpacing);
    disp->drawString(gfx, width_ - kClockSecondsX, y, twoDigits(ticks % kTicksPerMinute / kTicksPerSecond),
                     kClockFont, kClockSpacing);
}

void HeroHud::drawPotions(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudPotions)) return;
    const Point counter = at(hudOrigin(*disp, HudAnchor::BottomRight), kHudPartPotions);
    for (const int part : {kPotionPlate, kPotionDisc, kPotionIcon})
        disp->drawUI(gfx, disp->uiSet2, counter.x, counter.y, kPiecesFrame, part);
    disp->drawUI(gfx, disp->uiSet2, counter.x, counter.y, kRingsFrame, kPotionRing);

    int16_t potions = 0;
    // The goods may have fewer rows than there are kinds of potion, so the sum stops at whichever
    // ends first.
    const size_t rows = std::min(hero_.goodsItems.size(), kPotionRows);
    for (size_t row = 0; row < rows; ++row)
        potions = static_cast<int16_t>(potions + hero_.goodsItems[row].it_count);
    // A count of 7 starts 34 from the picture, 42 starts at 30, and 100 or more at 26.
    const int shift = kPotionCountShift[potions < 10 ? 0 : potions < 100 ? 1 : 2];
    drawAttribute(gfx, counter.x + shift, counter.y, std::to_string(potions));
}

void HeroHud::drawSkillIcons(Ovin::Graphics& gfx) {
    const Point corner = hudOrigin(*disp, HudAnchor::BottomRight);
    const int rage = hero_.rageGauge.getResourceQuantity();
    for (size_t k = 0; k < kSkillFeatures.size(); ++k) {
        const int skill = hero_.nSkillSlot[k];
        // A negative slot holds no skill, so the button stays without an icon.
        if (!(hero_.uiFlags & kSkillFeatures[k]) || skill < 0) continue;
        const Point button = at(corner, kSkillButtonParts[k]);
        // The shift picks another picture for the slot and is held at 0 or above. The cost below
        // is still looked up by the skill's own number.
        const int shift = hero_.games ? std::max<int>(hero_.games->skillIconShift[k], 0) : 0;
        disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillFrame, skill + shift);
        // Rage equal to the cost is enough: at a cost of 30 the mark shows at 29 and is gone at
        // 30.
        if (rage < static_cast<int16_t>(disp->nSkillData.get(skill, SKILL_COL_COST))) {
            disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillFrame, kShortOfRage);
        }
        // The ring comes last so that it lies over both the icon and the mark for too little rage.
        disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillRingFrame, kSkillRingPart);
    }
}
