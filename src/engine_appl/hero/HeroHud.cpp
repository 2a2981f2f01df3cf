#include "engine_appl/hero/HeroHud.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/WorldRecords.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Log.h"
#include "platform/text/Label.h"

namespace {

// Parts of the HUD frame that are no buttons.
constexpr int kHudPartPotions = 10;

/// Frame 1 of the HUD's set: the pieces that the HUD places by itself.
constexpr int kPiecesFrame = 1;
enum PiecePart : int {
    kMessagePlate = 3,
    kPortrait = 15,  ///< One for each hero class.
    kPotionPlate = 22,
    kFirstEffectIcon = 43,  ///< Haste, guard, then one for the other two effects.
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
constexpr std::array<ClassButtons, 2> kClassButtons{{{8, 9, 51, 52}, {59, 60, 53, 54}}};

constexpr int kRingsFrame = 27;
enum RingPart : int { kPortraitRing = 0, kPotionRing = 1 };

/// The red dot over the menu button: four frames, each shown for four paints.
constexpr int kRedDotFrame = 28;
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
constexpr BarShape kStatBar{70, 6};
constexpr BarShape kExperienceBar{64, 4};
constexpr int kBarTextRise = 6;

constexpr int kGlowFrame = 50;
constexpr int kGlowTicks = 9;  ///< Three parts, four paints each, the last one once.

constexpr int kTownFrame = 51;
enum TownPart : int { kTownFace = 0, kTownPulse = 1, kTownPressed = 5, kTownPressedGlow = 6 };
constexpr int kTownTicks = 13;

// Image fonts of the HUD's set, with the step from one character to the next.
constexpr int kComboFont = 7;
constexpr int kComboLabelSpacing = 13;
constexpr int kComboDigitSpacing = 40;
constexpr int kCounterFont = 10;
constexpr int kCounterSpacing = 13;
constexpr int kBarFont = 14;
constexpr int kBarSpacing = 10;
constexpr int kClockFont = 23;
constexpr int kClockSpacing = 26;

// The stage clock, from the right edge.
constexpr int kClockY = 150;
constexpr int kClockMinutesX = 200;
constexpr int kClockColonX = 148;
constexpr int kClockSecondsX = 132;
constexpr int kTicksPerSecond = 20;
constexpr int kTicksPerMinute = 60 * kTicksPerSecond;

// The combo count, from the right edge: its label, and its number, which starts further left the more
// digits it has.
constexpr Point kComboLabelAt{115, 160};
constexpr int kComboDigitsY = 146;
constexpr int kComboFirstDigitX = 155;
constexpr float kComboPopScale = 1.3f;
constexpr float kComboPopTime = 0.1f;

// The floating message, from the bottom edge.
constexpr int kWordPlateRise = 150;
constexpr int kWordTextRise = 128;
constexpr int kWordShownFrom = 30;  ///< A message shows once it has risen this far above the bottom edge.
constexpr int kWordPlateOpacity = 150;
constexpr int kWordTextOpacity = 200;
constexpr int kWordTextSize = 24;
enum WordTag : int { kWordPlateTag = 1, kWordTextTag = 2 };

constexpr int kLevelTextSize = 26;
constexpr float kBreatheTime = 1.0f;
constexpr float kBreatheEase = 2.0f;
/// The fixed breathing of a hero who has a quarter of his HP or less.
constexpr uint8_t kDyingLow = 150;
constexpr uint8_t kDyingHigh = 255;

constexpr int kLuckySparkleTag = 134;
constexpr int kTimedEffectDrop = 50;  ///< The icons sit this far below the button they go with.

// The tutorial pointer.
constexpr int kPointerFrameDelay = 3;
constexpr int kWayOnPointer = 17;  ///< The UI set that points the way on.

/// Where the pointer shows on an open screen while a menu guide is at a step.
struct GuidePointer {
    GuideRecord XPlayer::*guide = nullptr;
    int step = 0;
    int frame = 0;
    std::array<int, 2> part{};  ///< By hero class.
};
constexpr int kReturnButtonFrame = 29;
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
constexpr std::array<HudAnchor, kGuideMarkCount> kMarkedAnchors{
    HudAnchor::BottomLeft, HudAnchor::BottomRight, HudAnchor::BottomRight, HudAnchor::BottomRight};

constexpr std::array<uint32_t, kSkillButtonCount> kSkillFeatures{kHudSkill1, kHudSkill2, kHudSkill3};
enum PressedButton : int { kPressedAttack = 3, kPressedAttack2 = 4 };

/// `value` of `max` as a share of `length`; nothing of a maximum of 0.
int shareOf(int value, int max, int length) {
    if (max <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(value) * length / max);
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

platform::Node* comboContainer() {
    platform::Node* ui = Ovin::container(TAG_UI);
    return ui ? &Ovin::childContainer(*ui, TAG_UI_COMBO, 1) : nullptr;
}

platform::Node* wordContainer() {
    platform::Node* world = Ovin::container(TAG_WORLD);
    return world ? &Ovin::childContainer(*world, TAG_WORLD_EFFECTS, 10) : nullptr;
}

void detach(const platform::Ref<platform::Node>& node) {
    if (node && node->parent()) node->removeFromParent();
}

}  // namespace

HeroHud::HeroHud(XPlayer& hero) : hero_(hero) {
    lowHpOverlay_ = platform::Sprite::fromFile("dying.png");
    lowHpOverlay_->setVisible(false);
    if (platform::Node* overlays = Ovin::container(TAG_WORLD, TAG_WORLD_HERO_OVERLAYS)) {
        overlays->addChild(lowHpOverlay_);
    }
}

HeroHud::~HeroHud() {
    detach(levelLabel_);
    detach(lowHpOverlay_);
    detach(luckySparkle_);
    removeWordNodes();
    if (platform::Node* combo = comboContainer()) combo->removeAllChildren();
}

Point HeroHud::at(Point corner, int part) {
    const Point origin = corner;
    lastAt_ = disp->Qor_getFrame(disp->uiSet2, origin.x, origin.y, kHudFrame, part).value_or(origin);
    return lastAt_;
}

void HeroHud::draw(Ovin::Graphics& gfx) {
    width_ = disp->decWidth;
    height_ = disp->decHeight;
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
    const bool screenShown = hero_.menuShown;
    const auto pointAt = [&](Point point) {
        disp->uiAnimeParam = kPointerFrameDelay;
        disp->drawUiAnime(gfx, false, point.x, point.y);
    };
    const Point centre = disp->screenCentre();
    const Point bottomRight = hudOrigin(*disp, HudAnchor::BottomRight);

    if (hero_.isMenuGuideShown()) {
        const bool starting =
            std::ranges::any_of(kMenuGuides, [&](auto guide) { return (hero_.*guide).step == 0; });
        if (starting) {
            pointAt(at(hudOrigin(*disp, HudAnchor::TopRight), kHudPartMenu));
            return;
        }
        if (!screenShown) return;
        const int heroClass = hero_.games && hero_.games->heroClass == 1 ? 1 : 0;
        const auto* row = std::ranges::find_if(
            kGuidePointers, [&](const GuidePointer& each) { return (hero_.*each.guide).step == each.step; });
        if (row == std::end(kGuidePointers)) return;
        pointAt(centred(disp->uiSet4, row->frame).at(row->part[static_cast<size_t>(heroClass)]));
        return;
    }
    if (hero_.hudGuide.shown) {
        const int step = hero_.hudGuide.step;
        if (screenShown && step >= 0 && step < static_cast<int>(std::size(kHudGuidePointers))) {
            const HudGuidePointer& target = kHudGuidePointers[step];
            pointAt(centred(disp->uiSet12, target.frame).at(target.part));
        }
        return;
    }
    if (!screenShown && disp->animeStatus) {
        disp->loadUiAnime(kWayOnPointer);
        pointAt(centre);
        return;
    }
    if (!screenShown) {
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
    if (screenShown) {
        disp->hideUiAnime();
    } else if (!disp->uiAnimeShown) {
        disp->clearUiAnime();
    }
}

// ---- The low-HP overlay ----

void HeroHud::breatheByHp() {
    // A hero without a maximum has not been given his stats yet; he is not dying.
    const int max = hero_.maxHp();
    const float ratio = max > 0 ? static_cast<float>(hero_.hp()) / static_cast<float>(max) : 1.0f;
    if (ratio > 0.5f) {
        lowHpOverlay_->stopAllActions();
        lowHpOverlay_->setVisible(false);
        hpLow_ = false;
        lastHpRatio_ = ratio;
        return;
    }
    if (ratio > 0.25f) {
        hpLow_ = false;
        if (ratio == lastHpRatio_) return;
        lastHpRatio_ = ratio;
        // The lower the HP, the darker the breathing.
        const float depth = (1 - ratio) * 50;
        drawDyingBreathe(static_cast<uint8_t>(2 * depth), static_cast<uint8_t>(4 * depth));
        return;
    }
    lastHpRatio_ = ratio;
    if (hpLow_) return;
    hpLow_ = true;
    drawDyingBreathe(kDyingLow, kDyingHigh);
}

void HeroHud::drawDyingBreathe(uint8_t low, uint8_t high) {
    platform::Sprite& overlay = *lowHpOverlay_;
    const platform::Rect picture = overlay.textureRect();
    if (picture.width > 0 && picture.height > 0) {
        overlay.setScaleX(static_cast<float>(disp->decWidth) / picture.width);
        overlay.setScaleY(static_cast<float>(disp->decHeight) / picture.height);
    }
    const Point centre = disp->screenCentre();
    overlay.setPositionCED(static_cast<float>(centre.x), static_cast<float>(centre.y));
    overlay.setVisible(true);
    // A new breath replaces the old one, or the two would fight over the opacity.
    overlay.stopAllActions();
    overlay.runAction(platform::repeatForever(
        platform::sequence({platform::easeInOut(platform::fadeTo(kBreatheTime, high), kBreatheEase),
                            platform::easeInOut(platform::fadeTo(kBreatheTime, low), kBreatheEase)})));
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
        menuDotTicks_ = (menuDotTicks_ + 1) % kRedDotTicks;
    }
}

void HeroHud::drawTownButton(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudTown) || !hero_.games || hero_.games->mapId == kTownMapId) return;
    const Point button = at(hudOrigin(*disp, HudAnchor::TownButton), kHudPartTown);
    if (hero_.townButtonDown) {
        for (const int part : {kTownPressed, kTownPressedGlow})
            disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kTownFrame, part);
        return;
    }
    disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kTownFrame, kTownFace);
    disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kTownFrame, kTownPulse + townTicks_ / 4);
    townTicks_ = (townTicks_ + 1) % kTownTicks;
}

void HeroHud::drawLuckyDraw(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudLuckyDraw)) {
        if (luckySparkle_) luckySparkle_->setVisible(false);
        return;
    }
    const Point corner = hudOrigin(*disp, HudAnchor::TopRight);
    disp->drawUI(gfx, disp->uiSet2, corner.x, corner.y, kHudFrame, kHudPartLuckyDraw);
    if (!luckySparkle_) {
        luckySparkle_ = platform::ParticleSystem::fromFile("testp.plist");
        if (platform::Node* effects = Ovin::container(TAG_HERO_OVERLAY, TAG_GUIDE_EFFECT)) {
            effects->addChild(luckySparkle_, 0, kLuckySparkleTag);
        }
        const Point button = at(corner, kHudPartLuckyDraw);
        luckySparkle_->setPositionCED(static_cast<float>(button.x), static_cast<float>(button.y));
    }
    luckySparkle_->setVisible(true);
}

// ---- The status panel ----

void HeroHud::drawStatusPanel(Ovin::Graphics& gfx) {
    if (!(hero_.uiFlags & kHudStatusPanel)) return;
    const Layout panel(disp->uiSet2, kPanelFrame, {0, 0});
    for (int part = 0; part < kPanelPlainParts; ++part) panel.draw(gfx, part);

    const int heroClass = hero_.games && hero_.games->heroClass == 1 ? 1 : 0;
    const Point portrait = panel.at(kPanelPortrait);
    disp->drawUI(gfx, disp->uiSet2, portrait.x, portrait.y, kPiecesFrame, kPortrait + heroClass);
    disp->drawUI(gfx, disp->uiSet2, portrait.x, portrait.y, kRingsFrame, kPortraitRing);

    drawBar(gfx, panel, kPanelHp, hero_.hp(), hero_.maxHp(), false);
    drawBar(gfx, panel, kPanelRage, hero_.rageGauge.getResourceQuantity(),
            hero_.rageGauge.getResourceMaxQuantity(), false);
    drawBar(gfx, panel, kPanelExperience, hero_.nExp[0], hero_.nExp[1], true);
    panel.draw(gfx, kPanelClass + heroClass);

    if (levelLabel_) {
        const Point level = panel.at(kPanelLevel);
        levelLabel_->setAnchorPoint({0, 0.5f});
        levelLabel_->setPositionCED(static_cast<float>(level.x), static_cast<float>(level.y));
        if (gfx.target) gfx.target->addChild(levelLabel_);
    }
}

void HeroHud::drawBar(Ovin::Graphics& gfx, const Layout& panel, int part, int value, int max, bool percent) {
    const BarShape shape = percent ? kExperienceBar : kStatBar;
    const Point middle = panel.at(part);
    const int left = middle.x - shape.halfWidth;
    DrawOptions cut;
    cut.clip = Rect{left, middle.y - shape.halfHeight, left + shareOf(value, max, 2 * shape.halfWidth),
                    middle.y + shape.halfHeight};
    panel.draw(gfx, part, cut);
    const std::string text = percent ? std::to_string(shareOf(value, max, 100)) + "%"
                                     : std::to_string(value) + "/" + std::to_string(max);
    disp->drawString(gfx, middle.x, middle.y - kBarTextRise, text, kBarFont, kBarSpacing);
}

void HeroHud::drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text) {
    disp->drawString(gfx, x, y, text, kCounterFont, kCounterSpacing);
}

void HeroHud::setLevel(int level) {
    const std::string text = Vekdisp::getDrawString("LV.", "", level);
    if (levelLabel_) {
        levelLabel_->setText(text);
        return;
    }
    levelLabel_ = platform::make<platform::Label>(text, static_cast<float>(kLevelTextSize));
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
    const ClassButtons& faces = kClassButtons[hero_.games && hero_.games->heroClass == 1 ? 1 : 0];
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
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const Button& button = buttons[i];
        if (!(hero_.uiFlags & button.feature)) continue;
        const Point at = this->at(corner, button.part);
        const bool pressed = disp->hudPressed[static_cast<size_t>(button.pressed)];
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kPiecesFrame, pressed ? button.pressedFace : button.face);
        if (!button.glowing) continue;
        int& ticks = glowTicks_[i];
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kGlowFrame, ticks / 4);
        ticks = (ticks + 1) % kGlowTicks;
    }
}

void HeroHud::drawTimedEffects(Ovin::Graphics& gfx) {
    const Point corner = hudOrigin(*disp, HudAnchor::BottomRight);
    if (hero_.uiFlags & kHudAttack2) {
        at(corner, kHudPartAttack2);
    } else if (hero_.uiFlags & kHudAttack) {
        at(corner, kHudPartAttack);
    }
    const Point place = lastAt_ + Point{0, kTimedEffectDrop};
    const int t = hero_.games ? hero_.games->frameCount() : 0;
    const int blink = kFirstEffectBlink + (t / 5 - 2 * (t / 10));
    const auto& times = hero_.timedEffects;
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

    // The four potions are the first rows of the goods.
    int16_t potions = 0;
    const size_t rows = std::min<size_t>(hero_.goodsItems.size(), 4);
    for (size_t row = 0; row < rows; ++row)
        potions = static_cast<int16_t>(potions + hero_.goodsItems[row].it_count);
    const int shift = potions < 10 ? 34 : potions < 100 ? 30 : 26;
    drawAttribute(gfx, counter.x + shift, counter.y, std::to_string(potions));
}

void HeroHud::drawSkillIcons(Ovin::Graphics& gfx) {
    const Point corner = hudOrigin(*disp, HudAnchor::BottomRight);
    const int rage = hero_.rageGauge.getResourceQuantity();
    for (size_t k = 0; k < kSkillFeatures.size(); ++k) {
        const int skill = hero_.nSkillSlot[k];
        if (!(hero_.uiFlags & kSkillFeatures[k]) || skill < 0) continue;
        const Point button = at(corner, kSkillButtonParts[k]);
        const int shift = hero_.games ? std::max<int>(hero_.games->skillIconShift[k], 0) : 0;
        disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillFrame, skill + shift);
        if (rage < static_cast<int16_t>(disp->nSkillData.get(skill, SKILL_COL_COST))) {
            disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillFrame, kShortOfRage);
        }
        disp->drawUI(gfx, disp->uiSet2, button.x, button.y, kSkillRingFrame, kSkillRingPart);
    }
}

// ---- The combo count ----

void HeroHud::drawComboEffect(Ovin::Graphics& gfx) {
    const int combo = hero_.comboNum;
    if (combo == shownCombo_) return;
    shownCombo_ = std::max(combo, 0);
    platform::Node* container = comboContainer();
    if (!container) return;
    container->removeAllChildren();
    if (combo <= 0) return;

    const Ovin::TargetScope target(gfx, container);
    const platform::Ref<platform::Action> pop = platform::sequence(
        {platform::scaleTo(kComboPopTime, kComboPopScale), platform::scaleTo(kComboPopTime, 1.0f)});
    DrawOptions options;
    options.action = pop.get();
    disp->drawString(gfx, width_ - kComboLabelAt.x, kComboLabelAt.y, "%", kComboFont, kComboLabelSpacing,
                     options);
    // Every further digit starts the number one step further left.
    const int digits = combo < 10 ? 1 : combo < 100 ? 2 : combo < 1000 ? 3 : 4;
    disp->drawString(gfx, width_ - kComboFirstDigitX - (digits - 1) * kComboDigitSpacing, kComboDigitsY,
                     std::to_string(combo), kComboFont, kComboDigitSpacing, options);
}

void HeroHud::pauseAndHideCombo(bool pause, bool hide) {
    platform::Node* container = comboContainer();
    if (!container) return;
    for (const auto& child : container->children()) {
        if (pause) child->pauseSchedulerAndActions();
        if (hide) child->setVisible(false);
    }
}

void HeroHud::resumeAndShowCombo() {
    platform::Node* container = comboContainer();
    if (!container) return;
    for (const auto& child : container->children()) {
        child->resumeSchedulerAndActions();
        child->setVisible(true);
    }
}

// ---- The floating message ----

void HeroHud::drawWords(Ovin::Graphics& gfx) {
    if (hero_.games && hero_.games->hideWords) {
        if (wordLabel_) wordLabel_->setVisible(false);
        if (wordBack_) wordBack_->setVisible(false);
        return;
    }
    const std::vector<FloatingWord>& words = hero_.wordList;
    if (words.empty()) {
        removeWordNodes();
        return;
    }
    // Messages rise into view one after another; the newest of those in view is the one shown.
    const auto risen = std::ranges::find_if(words | std::views::reverse, [&](const FloatingWord& word) {
        return word.y <= height_ - kWordShownFrom;
    });
    if (risen == words.rend()) return;
    const FloatingWord& word = *risen;
    if (wordShown_ && word.text == shownWord_) {
        if (wordLabel_) {
            wordLabel_->setVisible(true);
        } else {
            platform::log("itemName is NULL");
        }
        if (wordBack_) wordBack_->setVisible(true);
        return;
    }
    removeWordNodes();
    platform::Node* container = wordContainer();
    if (!container) return;
    const Ovin::TargetScope target(gfx, container);
    const int middle = width_ / 2;
    wordBack_ = disp->drawUI(gfx, disp->uiSet2, middle, height_ - kWordPlateRise, kPiecesFrame, kMessagePlate,
                             {.alpha = kWordPlateOpacity, .tag = kWordPlateTag});
    {
        const Ovin::TextSizeScope size(gfx, kWordTextSize);
        wordLabel_ = Vekdisp::draw5DString(gfx, word.text, middle, height_ - kWordTextRise, kWhite,
                                           Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
    }
    if (wordLabel_) {
        wordLabel_->setOpacity(kWordTextOpacity);
        wordLabel_->setTag(kWordTextTag);
    }
    shownWord_ = word.text;
    wordShown_ = true;
}

void HeroHud::removeWordNodes() {
    detach(wordLabel_);
    detach(wordBack_);
    wordLabel_ = {};
    wordBack_ = {};
    wordShown_ = false;
}

void HeroHud::forgetWordNodes() {
    removeWordNodes();
}
