/*
 * Plays the hero's ultimate one frame at a time, driven by a step on each tick. Raising the hero's
 * `ultimatePlaying` starts it: the cover fades in, the intro runs, and at its end the flag falls
 * and `mainPhase_` carries the chosen variant to its last frame. The world's update is slowed from
 * the first intro tick until the finish sets it back. The dark cover is created here but held by
 * the hero, whose zoom functions at the end use it too.
 */
#include "engine_appl/hero/UltimateEffect.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/TypedArrays.h"
#include "engine_appl/world/Games.h"
#include "engine_base/BaseSence.h"
#include "engine_base/Containers.h"
#include "engine_base/Mova_Sprite.h"
#include "engine_base/SceneTags.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"

namespace {

constexpr const char* kCoverPicture = "blackcover.png";
constexpr float kCoverFadeSeconds = 0.5f;
constexpr uint8_t kCoverOpacity = 200;
constexpr uint8_t kZoomCoverOpacity = 100;
constexpr float kZoomSeconds = 0.15f;
constexpr float kZoomScale = 1.08f;
/// While the animation plays, the world takes one step in this long.
constexpr float kFrozenStep = 5.0f;
constexpr int kCoverZOrder = -1;

enum NodeTag : int { kIntroTag = 103, kVariantATag = 104, kVariantBTag = 105 };

/// The actions of the ultimate file that each class plays.
struct ClassActions {
    int intro;
    int a;
    int b;
};
// A row for each class, by class number: class 1 plays action 5 as its intro and actions 3 and 4
// as its variants.
constexpr std::array<ClassActions, 2> kClassActions{{{0, 1, 2}, {5, 3, 4}}};

platform::Ref<Mova_Sprite> buildAnimation(int fileId, int action, int tag) {
    auto animation = platform::make<Mova_Sprite>(std::to_string(fileId) + ".cedS", std::span<const int>{},
                                                 std::span<const int>{}, action);
    animation->setVisible(false);
    if (platform::Node* layer = Ovin::container(TAG_ULTIMATE)) layer->addChild(animation, 0, tag);
    return animation;
}

/// Shows the cover over the whole screen: its picture is a small square of the night's colour.
void showCover(platform::Sprite& cover) {
    const platform::Size screen = platform::director().winSize();
    const platform::Rect picture = cover.textureRect();
    if (picture.width > 0 && picture.height > 0) {
        // The anchor is the picture's corner, so scaling alone fills the screen: a 32 x 32 picture
        // on a 960 x 640 screen is stretched 30 times across and 20 times up.
        cover.setScaleX(screen.width / picture.width);
        cover.setScaleY(screen.height / picture.height);
    }
    cover.setVisible(true);
}

}  // namespace

UltimateEffect::UltimateEffect(XPlayer& hero) : hero_(hero) {
    hero_.darkCover = platform::Sprite::fromFile(kCoverPicture);
    hero_.darkCover->setAnchorPoint({0, 0});
    hero_.darkCover->setVisible(false);
    hero_.darkCover->setOpacity(0);
    // Over the world and the HUD, under the ultimate's own animations.
    if (platform::Node* layer = Ovin::container(TAG_ULTIMATE)) layer->addChild(hero_.darkCover, kCoverZOrder);

    const Games& world = *hero_.games;
    const Shorts& files = world.objMap.objectTables[kActorTable];
    // The cover is already in place here, so a class without animations can still zoom and darken.
    // Its variants stay null, and `step` returns at once for a null ultimate.
    if (!hasIndex(kClassActions, world.heroClass) || files.empty()) return;
    const ClassActions& actions = kClassActions[world.heroClass];
    intro_ = buildAnimation(files.front(), actions.intro, kIntroTag);
    variants_[kVariantA] = buildAnimation(files.front(), actions.a, kVariantATag);
    variants_[kVariantB] = buildAnimation(files.front(), actions.b, kVariantBTag);
}

UltimateEffect::~UltimateEffect() {
    // The hero declares `ultimate` after `darkCover`, and members are destroyed in reverse, so the
    // cover still exists here. Swapping the two would break this.
    if (hero_.darkCover) hero_.darkCover->removeFromParent();
    for (const auto& animation : {intro_, variants_[kVariantA], variants_[kVariantB]}) {
        if (animation) animation->removeFromParent();
    }
}

Mova_Sprite* UltimateEffect::variant(Variant which) const {
    return variants_[which].get();
}

void UltimateEffect::showFrame(Mova_Sprite& animation, int frame) const {
    const platform::Size screen = platform::director().winSize();
    animation.setVisible(true);
    animation.setAction(0);
    animation.setFrameId(frame);
    animation.setPositionCED(screen.width / 2, screen.height / 2);
    animation.setFrameDirction(1);
}

void UltimateEffect::step(Mova_Sprite* main) {
    if (!main) return;
    if (hero_.ultimatePlaying) {
        BaseSence::scheduleUpdate2(kFrozenStep);
        // The fade is started once for each showing; without the flag every intro tick would add
        // another.
        if (!coverShown_ && hero_.darkCover) {
            showCover(*hero_.darkCover);
            hero_.darkCover->runAction(platform::fadeTo(kCoverFadeSeconds, kCoverOpacity));
            coverShown_ = true;
        }
        if (intro_) {
            showFrame(*intro_, introFrame_);
            // The last intro frame and the first main frame fall in the same call. With an intro
            // of 10 frames and a main part of 20, step 10 shows intro frame 9, hides it and shows
            // main frame 0, and step 29 shows main frame 19 and finishes.
            if (++introFrame_ >= intro_->frameCount) {
                introFrame_ = 0;
                intro_->setVisible(false);
                hero_.ultimatePlaying = false;
                mainPhase_ = true;
            }
        } else {
            hero_.ultimatePlaying = false;
            mainPhase_ = true;
        }
        if (!mainPhase_) return;
    }
    // With neither phase running nothing happens, so this may be called on every tick.
    if (!mainPhase_) return;
    showFrame(*main, mainFrame_);
    if (++mainFrame_ < main->frameCount) return;
    finish(*main);
}

// Puts everything back for the next showing; `introFrame_` was already zeroed when the intro
// ended. The opacity returns to 0 so that the next fade starts from clear.
void UltimateEffect::finish(Mova_Sprite& main) {
    if (hero_.darkCover) {
        hero_.darkCover->setVisible(false);
        hero_.darkCover->setOpacity(0);
    }
    coverShown_ = false;
    mainFrame_ = 0;
    main.setVisible(false);
    mainPhase_ = false;
    BaseSence::scheduleUpdate2();
}

// ---- The hero's side ----

void XPlayer::drawUltimateEffect() {
    if (ultimate) ultimate->step(currentUltimate);
}

// Follows the third button. Variant A wins when both are marked; with neither, or with the button
// empty, the earlier choice stays.
void XPlayer::setUltimateEffectFromCurrentSkill() {
    if (!ultimate || nSkillSlot[2] == -1) return;
    const SkillGroupChoice& group = skillGroups[2];
    if (group.variantA) {
        currentUltimate = ultimate->variant(UltimateEffect::kVariantA);
    } else if (group.variantB) {
        currentUltimate = ultimate->variant(UltimateEffect::kVariantB);
    }
}

void XPlayer::playerZoomOut() {
    // A second call while zoomed in changes nothing, until `playerZoomBack` lowers the flag.
    if (std::exchange(isZooming, true)) return;
    if (platform::Node* world = Ovin::container(TAG_WORLD))
        world->runAction(platform::PointScaleAction(kZoomSeconds, kZoomScale, playerPosition));
    if (darkCover) {
        darkCover->setOpacity(kZoomCoverOpacity);
        showCover(*darkCover);
    }
}

void XPlayer::playerZoomBack() {
    // So that the next ultimate zooms in again.
    isZooming = false;
    setDarkCover(0);
    if (platform::Node* world = Ovin::container(TAG_WORLD))
        world->runAction(platform::PointScaleAction(kZoomSeconds, 1.0f, playerPosition));
}

void XPlayer::setDarkCover(int opacity) {
    if (!darkCover) return;
    // Clamped before the cast, since 256 would wrap to 0 in a byte and make the cover clear.
    darkCover->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    if (opacity > 0) {
        showCover(*darkCover);
    } else {
        darkCover->setVisible(false);
    }
}
