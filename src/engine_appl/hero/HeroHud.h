#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine_appl/resources/Geometry.h"
#include "platform/Ref.h"

namespace Ovin {
class Graphics;
}
namespace platform {
class Label;
class Node;
class Sprite;
}  // namespace platform
class Layout;
class XPlayer;

/// The hero's heads-up display in play. Most of it is drawn afresh on every paint; what outlives a paint (the
/// level label, the low-HP overlay, the combo count, the floating message, the lucky-draw sparkle) is held
/// here and taken off the scene with the hero.
class HeroHud {
public:
    explicit HeroHud(XPlayer& hero);
    ~HeroHud();
    HeroHud(const HeroHud&) = delete;
    HeroHud& operator=(const HeroHud&) = delete;

    /// One paint of the whole HUD, unless the hero has no figure yet or a scene hides it.
    void draw(Ovin::Graphics& gfx);
    /// The level label's text; the label is made on first use.
    void setLevel(int level);
    void pauseAndHideCombo(bool pause, bool hide);
    void resumeAndShowCombo();
    /// Lets go of the floating message's nodes, whose container a map change has emptied.
    void forgetWordNodes();

    /// The low-HP overlay: breathes between two opacities, one second each way, until HP rises again.
    void drawDyingBreathe(uint8_t low, uint8_t high);
    void drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text);

private:
    /// The frame of the HUD's set that holds the pieces the HUD places by itself.
    static constexpr int kPiecesFrame = 1;

    /// A part of the HUD's layout frame laid at a corner of the screen. The last part asked for is
    /// remembered: the timed-effect icons sit under whichever button was placed last.
    Point at(Point corner, int part);

    void drawPointer(Ovin::Graphics& gfx);
    bool pointMenuGuide();
    void breatheByHp();
    void drawMenuButton(Ovin::Graphics& gfx);
    void drawStatusPanel(Ovin::Graphics& gfx);
    void drawBar(Ovin::Graphics& gfx, const Layout& panel, int part, int value, int max, bool percent);
    void drawTownButton(Ovin::Graphics& gfx);
    void drawLuckyDraw(Ovin::Graphics& gfx);
    void drawSkillButtons(Ovin::Graphics& gfx);
    void drawAttackButtons(Ovin::Graphics& gfx);
    void drawTimedEffects(Ovin::Graphics& gfx);
    void drawStageTimer(Ovin::Graphics& gfx);
    void drawComboEffect(Ovin::Graphics& gfx);
    void drawPotions(Ovin::Graphics& gfx);
    void drawSkillIcons(Ovin::Graphics& gfx);
    void drawWords(Ovin::Graphics& gfx);
    void removeWordNodes();

    XPlayer& hero_;
    int width_ = 0;  ///< The design size of this paint.
    int height_ = 0;
    Point lastAt_;

    platform::Ref<platform::Label> levelLabel_;
    /// Dark copies of the level label about it, so that it reads over a pale map.
    std::array<platform::Ref<platform::Label>, 4> levelOutline_;
    platform::Ref<platform::Sprite> lowHpOverlay_;
    platform::Ref<platform::Label> wordLabel_;
    platform::Ref<platform::Sprite> wordBack_;
    platform::Ref<platform::Node> luckySparkle_;
    std::string shownWord_;
    bool wordShown_ = false;

    float lastHpRatio_ = 0;
    bool hpLow_ = false;  ///< The fixed breathing of a nearly dead hero runs.
    int shownCombo_ = 0;
    int menuDotTicks_ = 0;
    int townTicks_ = 0;
    std::array<int, 2> glowTicks_{};  ///< Attack, second attack.
};
