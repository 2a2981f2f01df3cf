/*
 * Runs the hero's fixed techniques, whose variant is `castSkillId`. On each tick `technique` sets
 * the speed lines and the sound, lets `techniqueFrame` move the object or release spells, then
 * strikes from the new position, and at the end `endTechnique` releases the closing spells and
 * returns to standing. `spin` has its own path because it repeats its animation.
 */
#include <algorithm>

#include "engine_appl/actors/ActorTick.h"
#include "engine_appl/actors/Hits.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"

namespace {

constexpr int kFirstTechniqueSound = 34;
constexpr int kVariants = 3;
constexpr int kReach = 14;  ///< Cells.
constexpr int kRush = 16;
constexpr int kDash = 32;
constexpr int kOnslaughtSkill = 30;

// The object classes of the techniques' spells.
constexpr int kVortexClass = 15;
constexpr int kTempestClass = 16;
constexpr int kHazeClass = 17;
constexpr int kBladeStormClass = 31;
constexpr int kSmiteClass = 32;
constexpr int kDashWaveClass = 33;
constexpr int kDashVortexClass = 36;

void playTechniqueSound(int state, int variant) {
    if (variant < 0 || variant >= kVariants) return;
    // Each state owns three sounds in a row: `ACT_RUSH` (15) with variant 2 plays 34 + 3 * 1 + 2 =
    // 39.
    disp->playSound(kFirstTechniqueSound + kVariants * (state - ACT_SPIN) + variant);
}

bool hasSpeedLines(int state, int variant) {
    constexpr std::array kAlways{ACT_ONSLAUGHT, ACT_QUAKE,        ACT_PHANTOM,    ACT_BLOW_AWAY,
                                 ACT_SMITE,     ACT_PHANTOM_DASH, ACT_BLADE_STORM};
    return std::count(kAlways.begin(), kAlways.end(), state) || (state == ACT_TEMPEST && variant == 0);
}

}  // namespace

void ActorTick::shake() {
    world.bufferMap->shakeLock = BufferMap::kLockX;
    world.bufferMap->shakeTime = 10;
}

void ActorTick::spin() {
    if (entering(1)) playTechniqueSound(state, world.castSkillId);
    obj.WhirlwindMove(obj.objClass, ACT_SPIN);
    if (!ended) return;
    // The count holds the extra turns: at 2 the animation ends three times before the object
    // stands, and only then is its pace restored.
    if (bytes[bd_loopCount] > 0) {
        --bytes[bd_loopCount];
    } else {
        obj.enter(ACT_STAND);
        obj.restorePace();
    }
}

void ActorTick::technique() {
    const int variant = world.castSkillId;
    // Written on every tick, so the tick that ends the technique also takes the lines away.
    if (hasSpeedLines(state, variant)) world.bufferMap->blackScreen = !ended;
    if (state <= ACT_RUSH3 && entering(1)) playTechniqueSound(state, variant);
    techniqueFrame();
    // These two do their damage through the spells they spawn, not through boxes.
    if (state != ACT_SMITE && state != ACT_WAVE_DASH) {
        strike(state == ACT_VORTEX_DASH || state == ACT_PHANTOM_DASH ? kDash : 0);
    }
    if (ended) endTechnique();
}

/// What a technique does before its boxes hit.
void ActorTick::techniqueFrame() {
    constexpr int kReleaseFrame = 6;
    const int variant = world.castSkillId;
    // There is no `entering` test, so the dash repeats on each tick of a frame that has boxes.
    const auto dashWhileStriking = [this](int distance) {
        if (obj.frame() != 0 && !obj.attackBoxes(false).empty()) dash(distance);
    };
    switch (state) {
        case ACT_RUSH:
        case ACT_RUSH2:
        case ACT_RUSH3: dashWhileStriking(kRush); break;
        case ACT_ONSLAUGHT:
            if (variant == 1) dashWhileStriking(kDash);
            break;
        case ACT_QUAKE:
            if (variant == 0 && entering(1)) shake();
            break;
        case ACT_SMITE: {
            if (!entering(kReleaseFrame)) break;
            shake();
            const XObj* aim = &obj;
            // The search does not stop at a match, so the last prey in the list is hit. With none
            // in reach the spell falls on the caster.
            for (const auto& npc : world.npcs) {
                if (isPrey(obj, *npc, kReach)) aim = npc.get();
            }
            spawn(aim->position(), 0, kSmiteClass, kSpellScorch);
            break;
        }
        case ACT_WAVE_DASH:
            if (!enteringAny(4, 9)) break;
            // The dash comes first, so the waves are placed from the new position: three abreast,
            // 80 apart, starting 130 behind the object.
            dash(kDash);
            for (int dy : {0, -80, 80})
                spawn(ahead(-130) + Point{0, dy}, obj.flip, kDashWaveClass, kSpellDashWave);
            break;
        case ACT_UPHEAVAL:
            if (variant == 1 && entering(kReleaseFrame))
                spawn(ahead(150), obj.flip, kSwellClass, kSpellSwell);
            break;
        case ACT_VORTEX_DASH:
            if (variant == 0 && entering(kReleaseFrame))
                spawn(ahead(150), obj.flip, kDashVortexClass, kSpellVortex);
            break;
        case ACT_BLADE_STORM:
            if (entering(13) || entering(15)) spawn(obj.position(), obj.flip, kBladeStormClass, kSpellCombo);
            break;
        case ACT_RISING_DASH:
            if (enteringAny(3, 13)) dash(kDash);
            break;
        default: break;
    }
}

void ActorTick::endTechnique() {
    const int variant = world.castSkillId;
    if (state == ACT_TEMPEST && variant == 0) spawn(obj.position(), obj.flip, kTempestClass, kSpellTempest);
    if (state == ACT_TEMPEST && variant == 1) {
        // Every prey in reach gets its own spell, and one more lands 256 ahead, even with no prey
        // at all.
        spawnOnEnemies(kReach, obj.flip, kOrbClass, kSpellScorch);
        spawn(ahead(256), obj.flip, kOrbClass, kSpellScorch);
    }
    if (state == ACT_VORTEX && variant == 0) spawn(obj.position(), obj.flip, kVortexClass, kSpellVortex);
    if (state == ACT_VORTEX && variant == 1) spawn(obj.position(), obj.flip, kHazeClass, kSpellHaze);
    if (const int level = hero->skillLevel(kOnslaughtSkill); state == ACT_ONSLAUGHT && level > 0) {
        // Level 4 runs for 300 and the other learned levels for 150; at level 0 the timer is left
        // as it was.
        obj.actionTimers[kOnslaughtTimer] = level == 4 ? 300 : 150;
    }
    obj.enter(ACT_STAND);
}
