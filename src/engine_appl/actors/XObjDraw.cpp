// How an object shows itself: its body, the bars and marks over it, and the sprites of the effects of hits.

#include <algorithm>
#include <string>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Mova_Sprite.h"
#include "engine_base/SceneTags.h"
#include "platform/system/Director.h"
#include "platform/text/Label.h"

namespace {

// The HP bar of an elite: frames of the in-play UI set, laid from its top-left corner.
constexpr int kHpBarBackFrame = 33;
constexpr int kHpBarFillFrame = 34;
constexpr int kHpBarLeft = 71;  ///< From the object's x.
// The bar starts 71 pixels left of the object's x and is 143 wide, so it spans x - 71 to x + 72
// and sits centred over the object.
constexpr int kHpBarWidth = 143;
constexpr int kHpBarHeight = 9;
constexpr int kNameGap = 4;

constexpr int kHitEffectLift = 5;
constexpr int kFlyingDotLift = 50;
/// Damage numbers of this style and above are the large ones.
constexpr int kLargeNumberStyle = 101;

enum AuraAnim : int { kAuraOnFoot = 0, kAuraFlying = 1 };

// Looks the template up by effect file. A file beyond the table's end gives `kNoTemplate`, on
// which `showEffect` makes no sprite.
int commonTemplate(const Games& world, EffectFile file) {
    const Shorts& table = world.mapObjectTables[kBuildingTable];
    return hasIndex(table, file) ? table[file] : kNoTemplate;
}

/// A frame index as the sprite stores it, kept within the frames there are.
int clampedFrame(int frame, size_t frameCount) {
    // Frame numbers are kept in signed bytes, so those above 127 arrive negative: -56 stands for
    // 200. The clamp then holds the last frame: with 12 frames, 200 gives 11. An empty animation
    // gives 0 rather than -1.
    if (frame < 0) frame += 256;
    return std::clamp(frame, 0, std::max(static_cast<int>(frameCount) - 1, 0));
}

/// How an effect sprite finds its figure, and how far above the object's feet it shows.
struct EffectLook {
    bool overlay = false;  ///< `which` is an overlay class, else an `EffectFile`.
    int which = 0;
    enum Lift { kFeet, kHitHeight, kHead } lift = kFeet;
};

/// By `EffectSprite`.
constexpr std::array<EffectLook, kEffectSpriteCount> kEffectLooks{{
    {false, kHitSparks, EffectLook::kHitHeight},
    {false, kCombatMarks, EffectLook::kHitHeight},
    {false, kCombatMarks, EffectLook::kFeet},
    {true, CLASS_STUNNED, EffectLook::kHead},
    {true, CLASS_FROZEN, EffectLook::kFeet},
    {true, CLASS_BURNING, EffectLook::kFeet},
    {true, CLASS_SLOWED, EffectLook::kFeet},
    {false, kCombatMarks, EffectLook::kHead},
}};

float windowHeight() {
    return platform::director().winSize().height;
}

}  // namespace

Point XObj::screenPosition() const {
    return position() + games->view.offset;
}

void XObj::hideSprite() {
    if (objSprite) objSprite->setVisible(false);
}

// The former sprite is detached before its reference is overwritten, as its parent would otherwise
// go on showing it. The new one stays hidden until `showSprite` places it.
void XObj::createSprite(int layerTag) {
    if (objSprite) objSprite->removeFromParent();
    objSprite = platform::make<Mova_Sprite>(std::to_string(cedId) + ".cedS");
    objSprite->setPosition(nShortData[sd_x], nShortData[sd_y]);
    objSprite->setVisible(false);
    objSprite->setZOrder(nShortData[sd_y]);
    objSprite->setAnchorPoint({0.5f, 0.5f});
    platform::Node* layer = Ovin::container(TAG_WORLD, layerTag);
    // The map itself stands in for a layer that does not exist. With neither, the sprite is held
    // by `objSprite` alone and is not in the scene.
    if (!layer) layer = Ovin::container(TAG_WORLD, TAG_WORLD_MAP);
    if (layer) layer->addChild(objSprite);
}

void XObj::showSprite(Point at) {
    if (!objSprite) return;
    objSprite->setVisible(true);
    objSprite->setPositionCED(static_cast<float>(at.x), static_cast<float>(at.y));
    // The z-order follows y, so an object lower on the screen covers one standing behind it.
    objSprite->setZOrder(at.y);
    objSprite->setColor(platform::Color::fromRgb(tint));
}

// Works in three stages: whether the object shows at all, its body, then the marks over it. The
// early returns skip the marks too, while an empty animation only loses the body and its marks are
// still drawn.
void XObj::draw(Ovin::Graphics& gfx, const Rect& view) {
    XPlayer* hero = games->player.get();
    const bool hiddenHero = hero && hero->hideHero;
    // The pet shows only while there is a hero who has a pet and is not hidden himself.
    if (games->pet && this == games->pet.get() && (!hero || !hero->hasPet || hiddenHero)) {
        hideSprite();
        return;
    }
    if (isHero() && hiddenHero) {
        if (platform::Node* body = Ovin::container(TAG_WORLD, TAG_WORLD_MAP, TAG_MAP_OBJECTS))
            body->setVisible(false);
        hero->hideSkillProgressTimer();
        return;
    }
    if (isHidden()) {
        hideSprite();
        return;
    }

    const Point at = screenPosition();
    // The scene's y grows upwards and the screen position's downwards, hence the flip: in a window
    // 640 high, y 200 becomes 440. It is done before the frames are looked at, so the position
    // stays current even when there is no body to draw.
    if (isHero() && hero) hero->playerPosition = {static_cast<float>(at.x), windowHeight() - at.y};
    const FrameList frames = animation(nByteData[bd_anim]);
    if (frames.empty()) {
        hideSprite();
    } else if (objSprite) {
        showSprite(at);
        objSprite->setAction(nByteData[bd_anim]);
        objSprite->setFrameId(clampedFrame(nByteData[bd_frame], frames.size()));
        objSprite->setFrameDirction(flip);
    } else if (platform::Node* body = Ovin::container(TAG_WORLD, TAG_WORLD_MAP, TAG_MAP_OBJECTS)) {
        // An object without a sprite of its own is drawn into the shared container. Its children
        // from the former draw go first, then the scope directs `gfx` to it for the body.
        body->removeAllChildren();
        body->setVisible(true);
        body->setZOrder(at.y);
        const Ovin::TargetScope onBody(gfx, body);
        disp->drawFrame(gfx, frames, at.x, at.y, clampedFrame(nByteData[bd_frame], frames.size()), kAllParts,
                        {.clip = view, .tint = tint, .mirrored = flip == 0});
    }
    // The marks below depend on the object's data; without it the body is all there is to draw.
    if (!nObjData) return;

    const auto overlay = [&](FrameList anim, int frame, int lift) {
        disp->drawFrame(gfx, anim, at.x, at.y - lift, frame, kAllParts, {.clip = view});
    };
    // The frame comes from the world's counter and not from the object, so objects in the same
    // state show the same phase of the overlay.
    const auto classOverlay = [&](int objClass, int lift) {
        overlay(disp->animation(games->templateOrFirst(objClass), 0), games->frameCount(), lift);
    };
    // Turns a timer that runs down into a frame that runs up: with 8 frames, 8 left shows frame 0
    // and 1 left shows frame 7. The timer therefore has to start at the length of the animation to
    // play it whole.
    const auto countdown = [&](EffectFile file, int anim, int left, int lift) {
        const FrameList marks = effectAnimation(file, anim);
        overlay(marks, static_cast<int>(marks.size()) - left, lift);
    };

    if (nByteData[bd_rank] == kRankElite && hpBarTime >= 1) drawEliteBar(gfx, at);
    if (nByteData[bd_levelUpTime] > 0) countdown(kCombatMarks, kMarkLevelUp, nByteData[bd_levelUpTime], 0);
    if (nStatusData[st_stunTime] > 0) classOverlay(CLASS_STUNNED, nObjH);
    if (nStatusData[st_freezeTime] > 0) classOverlay(CLASS_FROZEN, 0);
    if (nStatusData[st_dotTime] > 0) classOverlay(CLASS_BURNING, isFlying() ? kFlyingDotLift : 0);
    if (nStatusData[st_slowTime] > 0) classOverlay(CLASS_SLOWED, 0);
    if (strongHurtHold >= 1 && objClass != CLASS_PLAYER) {
        overlay(effectAnimation(kCombatMarks, kMarkStrongHurt), games->frameCount(), nObjH);
    }
    if (nByteData[bd_missTime] >= 1) countdown(kCombatMarks, kMarkMiss, nByteData[bd_missTime], 0);
}

void XObj::drawEliteBar(Ovin::Graphics& gfx, Point at) {
    const int left = at.x - kHpBarLeft;
    const int top = at.y - nObjH;
    // The product is taken in 64 bits, since 143 times more than about 15 million HP overflows an
    // int. Half the HP, 500 of 1000, gives 71 pixels; a maximum of 0 gives an empty bar instead of
    // a division by zero.
    const int filled = maxHp() > 0 ? static_cast<int>(int64_t{hp()} * kHpBarWidth / maxHp()) : 0;
    disp->drawUI(gfx, disp->uiSet2, left, top, kHpBarBackFrame);
    // The fill is not stretched: the full frame is drawn at the same corner and the clip cuts it
    // off after `filled` pixels.
    disp->drawUI(gfx, disp->uiSet2, left, top, kHpBarFillFrame, kAllParts,
                 {.clip = Rect{left, top, left + filled, top + kHpBarHeight}});
    if (nameLabel && gfx.target) {
        gfx.drawEnemyName(*nameLabel, at.x, top - kNameGap - disp->fontSize, kWhite,
                          Ovin::Graphics::TOP | Ovin::Graphics::HCENTER);
    }
}

void XObj::drawMagic(Ovin::Graphics& gfx, const Rect& view) {
    if (effectAnim.empty()) return;
    const Point at = screenPosition();
    // Holds the last frame once the object's own frame number runs past the effect. The check for
    // an empty effect above keeps this from becoming -1.
    const int frame = std::min(static_cast<int>(effectAnim.size()) - 1, this->frame());
    disp->drawFrame(gfx, effectAnim, at.x, at.y + games->tileHeight / 2 - nObjH, frame, kAllParts,
                    {.clip = view});
}

void XObj::drawHit(Ovin::Graphics& gfx, const Rect& view) {
    if (isHidden() || !nObjData) return;
    const Point at = screenPosition();
    // A prop shows no sparks, but the numbers below stand outside this branch and are drawn for it
    // too.
    if ((critEffectTime > 0 || hitEffectTime > 0) && nByteData[bd_rank] != kRankProp) {
        const auto spark = [&](FrameList anim, int left) {
            disp->drawFrame(gfx, anim, at.x, at.y - kHitEffectLift, static_cast<int>(anim.size()) - left,
                            kAllParts, {.clip = view});
        };
        if (hitEffectOn) spark(effectAnimation(kHitSparks, hitEffectAnim), hitEffectTime);
        if (critEffectOn) spark(effectAnimation(kCombatMarks, kMarkCritical), critEffectTime);
    }

    const int fontSize = gfx.getFontSize();
    for (const HitNumber& number : hitNumbers) {
        const bool large = number.style >= kLargeNumberStyle;
        const UiSet& font = large ? disp->uiSet7 : disp->uiSet6;
        // A large number stands one font height above the middle of the object, a small one two.
        // With y 300, `nObjH` 40 and font size 20 that is 260 and 240.
        const int y = at.y - nObjH / 2 - (large ? 1 : 2) * fontSize;
        // The step rises as the frames left run down: of 12 frames, 9 left gives step 3. More
        // frames left than the set has holds step 0.
        const int step = std::max(font.frameCount() - number.framesLeft, 0);
        disp->Qor_GetXY(gfx, font, at.x, y, step, std::to_string(number.value));
    }
}

// Plays the emote once, one frame per call, so its pace is that of the drawing. Ids count from 1,
// animations from 0. With 10 frames, the tenth call draws frame 9 and clears the emote at once; an
// emote without frames is cleared on its first call.
void XObj::drawBiaoQing(Ovin::Graphics& gfx, const Rect& /*view*/) {
    if (emoteId < 1) return;
    const FrameList frames = disp->animation(games->templateOrFirst(CLASS_EMOTES), emoteId - 1);
    const Point at = screenPosition();
    if (emoteFrame < static_cast<int>(frames.size())) {
        disp->drawFrame(gfx, frames, at.x, at.y - nObjH, emoteFrame);
        ++emoteFrame;
    }
    if (emoteFrame >= static_cast<int>(frames.size())) emoteFlag = emoteId = emoteFrame = 0;
}

void XObj::drawJueXing(Ovin::Graphics& gfx, const Rect& /*view*/) {
    if (!awakeningOn || !isHero()) return;
    const FrameList aura =
        disp->animation(games->templateOrFirst(CLASS_AURA), isFlying() ? kAuraFlying : kAuraOnFoot);
    const Point at = screenPosition();
    // Halving the counter keeps each frame for two world frames: 10 and 11 both give 5.
    disp->drawFrame(gfx, aura, at.x, at.y, games->frameCount() / 2);
}

void XObj::showEffect(EffectSprite slot, int anim, int frame) {
    if (!hasIndex(effectSprites, slot)) return;
    platform::Ref<Mova_Sprite>& sprite = effectSprites[slot];
    const EffectLook& look = kEffectLooks[slot];
    // The sprite is made on first use and then kept, as `hideEffect` only makes it invisible.
    // Without a template the slot stays empty and the next call tries again.
    if (!sprite) {
        const int figure = look.overlay ? games->templateOrFirst(look.which)
                                        : commonTemplate(*games, static_cast<EffectFile>(look.which));
        if (figure == kNoTemplate) return;
        sprite = platform::make<Mova_Sprite>(std::to_string(figure) + ".cedS");
        sprite->setAnchorPoint({0.5f, 0.5f});
        if (platform::Node* layer = Ovin::container(TAG_WORLD, TAG_WORLD_MAP)) layer->addChild(sprite);
    }
    const int lift = look.lift == EffectLook::kHead        ? nObjH
                     : look.lift == EffectLook::kHitHeight ? kHitEffectLift
                                                           : 0;
    const Point at = screenPosition();
    sprite->setVisible(true);
    sprite->setPositionCED(static_cast<float>(at.x), static_cast<float>(at.y - lift));
    // One above the z-order that `showSprite` gives the body, so the effect lies in front of its
    // own object.
    sprite->setZOrder(at.y + 1);
    sprite->setAction(anim);
    sprite->setFrameId(std::max(frame, 0));
    sprite->setFrameDirction(flip);
}

void XObj::hideEffect(EffectSprite slot) {
    if (hasIndex(effectSprites, slot) && effectSprites[slot]) effectSprites[slot]->setVisible(false);
}
