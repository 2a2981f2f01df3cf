/*
 * Runs one tick of the states that are not attacks: idling, walking, collecting, being hurt, being
 * knocked up and dying. Walking steers toward the next path cell or target, then `step` tries the
 * move, and its `Outcome` tells the caller how to go on with the tick. A hit pushes the object
 * along, and lost hp leads through `die` or the knock-up chain to `payOut`, which hands out goods
 * and experience. Enemies are sent back to the AI through `think` or `aiMove` when something ends
 * or blocks them.
 */
#include <cstdlib>

#include "engine_appl/actors/ActorTick.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

constexpr int kDeathByDamage = 7;
constexpr int kHeroFallenFrame = 4;
constexpr int kSlideEndFrame = 8;
/// The hero flushes red, and fades back, over the frames of his hurt animation.
constexpr std::array kHurtTints{kWhite, 0xFF3232, 0xFF6464, 0xFF9696, 0xFFC8C8};

// For example, {4, 16} moves 64 at once in four steps, so obstacles are met along the way, while
// {1, 32, kSlideEndFrame} moves 32 on each frame of a slide.
struct Push {
    int steps = 0;
    int distance = 0;
    int untilFrame = 0;  ///< It repeats on every frame before this one.
};

/// By `Reaction`.
constexpr std::array<Push, 9> kPushes{
    {{}, {1, 16}, {2, 16}, {4, 16}, {}, {1, 16, kSlideEndFrame}, {1, 32, kSlideEndFrame}, {1, 8}, {0, 4}}};

}  // namespace

void ActorTick::think(int type, int flags) {
    // The AI steers fighters only; a simple object has none of the numbers it reads.
    if (obj.objClass >= CLASS_FIRST_ENEMY && obj.nObjData) world.share->aiMove(obj, type, flags);
}

// The AI timer runs down on every tick outside `ACT_ALERT`, but the AI is asked only when the
// animation ends.
void ActorTick::idle() {
    if (state != ACT_ALERT && bytes[bd_aiTimer] > 0) --bytes[bd_aiTimer];
    if (!ended) return;
    think(state);
    if (state == ACT_STAND) obj.animCycleDone = true;
}

/// Turns toward the centre of a cell. True when the object is there.
bool ActorTick::steerTo(Point cell) {
    const Point centre = world.gridToPos(cell.x, cell.y);
    const Point apart = centre - obj.position();
    // One step of leeway on each axis counts as arrival. At speed 6, an object 4 away would
    // overshoot the centre and turn back again and again.
    if (std::abs(apart.x) <= bytes[bd_speed] && std::abs(apart.y) <= bytes[bd_speed]) return true;

    const int dir = obj.getAutoDir(centre).facing();
    // Moving up or down keeps the side the object last faced.
    if (dir == DIR_RIGHT || dir == DIR_LEFT) obj.flip = dir == DIR_RIGHT;
    bytes[bd_moveDir] = static_cast<int8_t>(dir);
    bytes[bd_anim] = static_cast<int8_t>(obj.flyWalk ? FlyIndex + obj.flip : kAnimWalk);
    bytes[bd_face] = static_cast<int8_t>(obj.flip);
    world.share->MoveException(obj);
    return false;
}

ActorTick::Outcome ActorTick::walk() {
    if (!obj.animTable || !obj.nObjData || obj.isHidden()) return Outcome::GoOn;

    // The hero's steps follow the joystick, unless a scene steers him along the eight directions.
    const bool byJoystick = obj.isHero() && hero && !hero->scriptedMove;
    if (!obj.aiPath.empty()) {
        if (steerTo(obj.aiPath.front())) obj.aiPath.erase(obj.aiPath.begin());
        // The last cell ends the walk, but the step below is still taken on this tick. Only the
        // hero gives up `flyWalk` here, to hover on in `ACT_FLY`.
        if (obj.aiPath.empty()) {
            const bool hovers = obj.isHero() && std::exchange(obj.flyWalk, false);
            obj.setAction(bytes[bd_moveDir] % 4, bytes[bd_face], hovers ? ACT_FLY : ACT_STAND);
            bytes[bd_moving] = 0;
        }
        return step(byJoystick);
    }
    if (obj.isHero()) return step(byJoystick);

    // Without a target there is no direction to step in, so the AI is asked and the tick takes no
    // step.
    if (bytes[bd_targetX] == kNoTarget || bytes[bd_targetY] == kNoTarget) {
        world.share->aiMove(obj, ACT_MOVE, GameShare::kAiArrived);
        world.dirtyFlags |= kDirtyDrawList;
        return Outcome::SkipInput;
    }
    if (steerTo({bytes[bd_targetX], bytes[bd_targetY]})) {
        // The cleared target makes the next walking tick report the arrival to the AI.
        bytes[bd_targetX] = bytes[bd_targetY] = kNoTarget;
        bytes[bd_moving] = 0;
    }
    return step(false);
}

ActorTick::Outcome ActorTick::step(bool byJoystick) {
    const Point from = obj.position();
    const Point next = world.getNewPos(from.x, from.y, bytes[bd_speed], bytes[bd_moveDir], byJoystick);
    // Null means the way is free. When the hero gets himself back he slides along the obstacle;
    // any other object is touched, and a touch that returns true ends the frame.
    XObj* blocker = world.passAble(next.x, next.y, &obj, {.ignoreCombat = true});
    if (!blocker) obj.moveTo(next);

    if (obj.isHero()) {
        if (blocker == &obj && hero) {
            const int sideways = obj.flip ? DIR_RIGHT : DIR_LEFT;
            // A held up or down key decides the slide; without one he slides to the side he faces.
            const int slide = hero->dirKey == KEY_DOWN ? DIR_DOWN
                              : hero->dirKey == KEY_UP ? DIR_UP
                                                       : sideways;
            obj.offsetMove(bytes[bd_speed], slide, true);
        } else if (blocker && obj.touch(*blocker)) {
            return Outcome::EndFrame;
        }
        return Outcome::GoOn;
    }

    if (blocker) world.share->aiMove(obj, ACT_MOVE, GameShare::kAiBlocked);
    if (obj.cameraFocus && world.cameraLocked) world.bufferMap->PlayerCenter(obj);
    // An unhindered walker consults the AI on even frames only, a blocked one at once.
    if (!blocker && obj.frame() % 2 == 0) world.share->aiMove(obj, ACT_MOVE, 0);
    return Outcome::GoOn;
}

void ActorTick::collect() {
    if (!ended) return;
    // Read before `Collection`, so the source can still be hidden whatever that call does to the
    // hero's pointer.
    XObj* source = hero ? hero->gatherSource : nullptr;
    if (obj.isHero() && hero) hero->Collection();
    if (source) {
        source->nByteData[bd_anim] = kAnimHidden;
        source->hideSprite();
    }
    obj.enter(ACT_STAND);
}

void ActorTick::push() {
    const int reaction = obj.hitEffectKind;
    if (!hasIndex(kPushes, reaction) || reaction == kReactLaunch) return;
    const Push& push = kPushes[reaction];
    // A measured push is cut into whole steps: with a distance of 4, a `hitPushDist` of 30 gives 7
    // steps, 28 in all, and the rest is dropped.
    const int steps = reaction == kReactMeasuredPush ? obj.hitPushDist / push.distance : push.steps;
    for (int i = 0; i < steps; ++i) obj.offsetMove(push.distance, obj.hitPushDir, true);
    // Tested after the move, so the frame that reaches `untilFrame` still pushes, and is the last
    // to do so.
    if (obj.frame() >= push.untilFrame) obj.hitEffectKind = kReactNone;
}

void ActorTick::sufferHit() {
    if (obj.frame() != 0 && entering()) push();
    if (state == ACT_HURT && obj.isHero() && hasIndex(kHurtTints, obj.frame()))
        obj.tint = kHurtTints[obj.frame()];
    if (obj.hp() <= 0) die();
    if (!ended) return;

    // A strong hurt clears only its own flag and leaves the marks of an ordinary hit alone.
    if (state == NPC_STRONGHURT) {
        obj.strongHurtOn = false;
    } else {
        obj.hitEffectKind = kReactNone;
        obj.hitReact1 = obj.hitReact2 = false;
    }
    obj.animCycleDone = true;
    // `die` has already entered `ACT_DEAD`; going on would replace it with standing or walking.
    if (obj.hp() <= 0) return;
    const bool stunned = obj.nStatusData[st_stunTime] > 0;
    // A stunned object stands and is kept from its AI. Otherwise it takes up the path it was
    // walking when hit.
    obj.enter(stunned || obj.aiPath.empty() ? ACT_STAND : ACT_MOVE);
    if (!stunned) think(ACT_HURT);
}

void ActorTick::tumble() {
    constexpr int kDrift = 4;
    constexpr int kHurl = 32;
    if (state == ACT_HURLED) {
        if (enteringAny(0, kLandingFrame)) obj.offsetMove(kHurl, obj.hitPushDir, true);
    } else if (state <= ACT_JUGGLED && obj.frame() != 0 && entering()) {
        obj.offsetMove(kDrift, obj.hitPushDir, true);
    }

    // A body in the air always lands first, even without hp. The death test comes before the
    // getting up, so a dead one goes from the grounded frame to its payout and never rises.
    if (state == ACT_JUGGLED || state == ACT_HURLED) {
        if (ended) obj.enter(ACT_LANDING);
    } else if (obj.hp() <= 0 && (obj.frame() >= kGroundedFrame || ended)) {
        obj.enter(ACT_DEATH_PAYOUT);
    } else if (state == ACT_LANDING && obj.frame() == kGroundedFrame) {
        obj.enter(ACT_GET_UP);
    } else if (ended) {
        if (state == ACT_GET_UP) obj.hitReact2 = false;
        obj.enter(ACT_STAND);
    }
}

void ActorTick::die() {
    // Damage may have taken hp below zero, and readers should find exactly 0.
    obj.nIntData[id_hp] = 0;
    bytes[bd_deathCause] = kDeathByDamage;
    obj.deathPending = true;
    obj.enter(ACT_DEAD);
}

void ActorTick::payOut() {
    // Comes before the wait for the end, so a caster killed in mid-zoom does not keep the world
    // paused while it falls.
    endZoom();
    if (!ended) return;
    if (obj.isHero()) bytes[bd_frame] = kHeroFallenFrame;
    obj.deathPending = false;
    obj.reservedByte1 = 0;
    obj.nStatusData[st_stunTime] = obj.nStatusData[st_freezeTime] = obj.nStatusData[st_dotTime] = 0;
    obj.hpBarTime = 0;
    if (obj.isBoss() && hero) hero->showBossBar = false;
    obj.destory();
    // Goods and experience come only from fighters, and not while the scene is moving.
    if (!obj.isHero() && obj.nObjData && !world.sceneMoving) {
        if (world.gamesData) world.gamesData->ObjDownGoods(obj);
        if (hero) hero->addExp(obj.nShortData[sd_expReward]);
    }
    obj.animCycleDone = true;
}
