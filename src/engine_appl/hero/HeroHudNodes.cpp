// The parts of the HUD that outlive a paint: the low-HP overlay, the level label, the combo count, the
// floating message and the lucky-draw sparkle.

#include <algorithm>
#include <cstdint>
#include <ranges>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HeroHud.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"
#include "platform/text/Label.h"

namespace {

constexpr int kLevelTextSize = 26;
constexpr int kLevelOutlineColour = 0x2A1A10;

/// The low-HP overlay fades one way in a second, easing at both ends.
constexpr float kBreatheTime = 1.0f;
constexpr float kBreatheEase = 2.0f;
/// The fixed breathing of a hero who has a quarter of his HP or less.
constexpr uint8_t kDyingLow = 150;
constexpr uint8_t kDyingHigh = 255;

// The combo count, from the right edge: its label, and its number, which starts further left the more
// digits it has. Both are drawn in the same image font, with their own steps from one character to the next.
constexpr int kComboFont = 7;
constexpr int kComboLabelSpacing = 13;
constexpr int kComboDigitSpacing = 40;
constexpr Point kComboLabelAt{115, 160};
constexpr int kComboDigitsY = 146;
constexpr int kComboFirstDigitX = 155;
constexpr float kComboPopScale = 1.3f;
constexpr float kComboPopTime = 0.1f;

// The floating message, from the bottom edge.
constexpr int kMessagePlate = 3;
constexpr int kWordPlateRise = 150;
constexpr int kWordTextRise = 128;
constexpr int kWordShownFrom = 30;  ///< A message shows once it has risen this far above the bottom edge.
constexpr int kWordPlateOpacity = 150;
constexpr int kWordTextOpacity = 200;
constexpr int kWordTextSize = 24;
enum WordTag : int { kWordPlateTag = 1, kWordTextTag = 2 };

constexpr int kLuckySparkleTag = 134;
/// The hero's own layer over the world and the HUD, which holds the guide's sparkle and the chosen mark.
constexpr int kHeroOverlayZ = 4;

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
    // The layer stays on the scene from one hero to the next; a screen may have left its guide part hidden.
    if (platform::Node* scene = platform::director().runningScene()) {
        platform::Node& layer = Ovin::childContainer(*scene, TAG_HERO_OVERLAY, kHeroOverlayZ);
        platform::Node& guide = Ovin::childContainer(layer, TAG_GUIDE_EFFECT, 0);
        Ovin::childContainer(layer, TAG_CHOSEN_EFFECT, 0);
        if (!guide.children().empty()) guide.setVisible(true);
    }
}

HeroHud::~HeroHud() {
    detach(levelLabel_);
    for (const auto& copy : levelOutline_) detach(copy);
    detach(lowHpOverlay_);
    detach(luckySparkle_);
    removeWordNodes();
    if (platform::Node* combo = comboContainer()) combo->removeAllChildren();
}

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

void HeroHud::setLevel(int level) {
    const std::string text = Vekdisp::getDrawString("LV.", "", level);
    if (levelLabel_) {
        levelLabel_->setText(text);
        for (const auto& copy : levelOutline_) copy->setText(text);
        return;
    }
    levelLabel_ = platform::make<platform::Label>(text, static_cast<float>(kLevelTextSize));
    for (auto& copy : levelOutline_) {
        copy = platform::make<platform::Label>(text, static_cast<float>(kLevelTextSize));
        copy->setColor(platform::Color::fromRgb(kLevelOutlineColour));
    }
}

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
