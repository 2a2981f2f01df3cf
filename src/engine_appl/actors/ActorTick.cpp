/*
 * Runs one object through one tick: timers first, then the animation, then the behaviour of its
 * action state, and last the hero's keys. The flags `advanced` and `ended` carry what the
 * animation step found to the behaviours, so advanceFrame() has to come before behave(). Short
 * visual effects count down on each animated tick, lasting statuses on every second frame. A
 * paused object normally stops after its timers, before its action is read.
 */
#include "engine_appl/actors/ActorTick.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

constexpr int kBurnInterval = 60;
constexpr int kBurnPercent = 2;
// Counted by countStatusTimers(), which runs on even frames, so one paid period spans about 100
// frames.
constexpr int kAwakeningPeriod = 50;

/// Counts a running timer down. True when that ends it.
template <class Timer>
bool runsOut(Timer& timer) {
    // A timer at zero is not touched and does not report an end, so the clean-up tied to it runs
    // once and not on each idle tick.
    return timer > 0 && --timer == 0;
}

}  // namespace

bool XObj::run(int key, int packedTouch) {
    // A fresh object for each call, so `advanced` and `ended` start out false.
    return ActorTick(*this).run(key, packedTouch);
}

ActorTick::ActorTick(XObj& object)
    : obj(object), world(*object.games), hero(world.player.get()), bytes(object.nByteData) {}

bool ActorTick::run(int key, int packedTouch) {
    if (obj.animTable && !obj.isHidden()) {
        if (obj.objClass == CLASS_PLAYER && hero) hero->getTalentEffectValue(kTalentLastStandRage);
        obj.countAnimTick();
        // A simple object has no timers; it, and an exit, change frames at the pace of their figure.
        const bool plain = !obj.nObjData || obj.objClass == CLASS_EXIT;
        if (!plain) {
            countEffectTimers();
            easeBossBar();
            if (world.frameCount() % kBurnInterval == 0) burn();
            // Half pace: a status of 150 lasts about 300 frames, in which burn() strikes about
            // five times.
            if (world.frameCount() % 2 == 0) countStatusTimers();
        }
        // The timers above have already counted, so pausing does not prolong effects or statuses.
        if (obj.paused && bytes[bd_anim] != kAnimThrownUp) return false;
        if (plain ? obj.isFrameTick(obj.paceFactor()) : entering()) advanceFrame();
    }
    obj.tint = kWhite;
    disp->resumeAllSoundEffect();

    state = obj.action();
    // A cast cut short by a hit never reaches its end, which zooms the world back and lets the others go on.
    if (&obj == hero && hero->isZooming && state != ACT_ULTIMATE && !hero->ultimatePlaying) {
        endZoom();
        hero->playerZoomBack();
    }
    const Outcome outcome = behave();
    // EndFrame answers true and SkipInput false; both leave out the keys and keep sd_resetTime
    // from counting on this tick.
    if (outcome != Outcome::GoOn) return outcome == Outcome::EndFrame;
    if (obj.isHero() && !world.sceneMoving) obj.doKey(key, advanced, packedTouch);
    if (runsOut(obj.nShortData[sd_resetTime])) obj.reset();
    return false;
}

void ActorTick::countEffectTimers() {
    if (runsOut(obj.hitEffectTime)) {
        obj.hideEffect(kHitSprite);
        obj.hitEffectOn = false;
    }
    if (runsOut(obj.critEffectTime)) {
        obj.hideEffect(kCritSprite);
        obj.critEffectOn = false;
    }
    runsOut(bytes[bd_levelUpTime]);
    if (runsOut(bytes[bd_missTime])) obj.hideEffect(kMissSprite);
    // runsOut() stands first so that the timer counts for every object, not just for a boss.
    if (runsOut(obj.hpBarTime) && obj.isBoss() && hero) hero->showBossBar = false;
    // A number that was given no frames lapses at once.
    for (HitNumber& number : obj.hitNumbers) --number.framesLeft;
    std::erase_if(obj.hitNumbers, [](const HitNumber& number) { return number.framesLeft <= 0; });
}

void ActorTick::easeBossBar() {
    if (!hero) return;
    BossBar& bar = hero->bossBar;
    if (bar.shownHp <= bar.hp) return;
    // Each call closes a fortieth of the gap: with 5000 shown and 1000 left, the bar drops by 100.
    // Below a gap of 40 the division gives 0, so the last 50 points are taken in one jump.
    bar.shownHp -= (bar.shownHp - bar.hp) / 40;
    if (bar.shownHp <= bar.hp + 50) bar.shownHp = bar.hp;
}

void ActorTick::burn() {
    if (obj.nStatusData[st_dotTime] <= 0) return;
    // Widened to 64 bits because a large maximum times the percentage could overflow an int. A
    // maximum of 5000 loses 100; one below 50 loses nothing.
    obj.nIntData[id_hp] -= static_cast<int>(int64_t{obj.maxHp()} * kBurnPercent / 100);
    if (obj.hp() <= 0) die();
    if (obj.isBoss() && hero) hero->bossBar.hp = obj.hp();
}

void ActorTick::countStatusTimers() {
    auto& timers = obj.nStatusData;
    // Haste is written again on each count, so a pace restored in between does not end it early.
    // Slowness comes later and therefore wins the speed when both run.
    if (timers[st_hasteTime] > 0) {
        bytes[bd_frameTime] = bytes[bd_baseFrameTime] / 2;
        bytes[bd_speed] = bytes[bd_baseSpeed];
    }
    if (runsOut(timers[st_hasteTime])) obj.restorePace();
    if (runsOut(timers[st_stunTime])) obj.hideEffect(kStunSprite);
    if (timers[st_slowTime] > 0) bytes[bd_speed] = bytes[bd_baseSpeed] / 2;
    if (runsOut(timers[st_slowTime])) {
        obj.restorePace();
        obj.hideEffect(kSlowSprite);
    }
    if (runsOut(timers[st_freezeTime])) obj.hideEffect(kFreezeSprite);
    if (runsOut(timers[st_dotTime])) obj.hideEffect(kDotSprite);
    for (int16_t* timer : {&timers[st_spareTime], &obj.attackDelay, &obj.auxTimer1, &obj.auxTimer2})
        runsOut(*timer);
    if (obj.awakeningOn) runAwakening();
}

// `awakeningTime` is what remains in all, `awakeningPeriod` what is already paid for. A time of
// 120 pays at 120, 70 and 20. The time is tested before the price, so no period is bought when
// nothing remains.
void ActorTick::runAwakening() {
    const auto end = [this](const char* why) {
        platform::log("%s", why);
        obj.awakeningPeriod = obj.awakeningTime = 0;
        obj.awakeningOn = false;
    };
    if (obj.awakeningPeriod > 0 && obj.awakeningTime > 0) {
        --obj.awakeningPeriod;
        --obj.awakeningTime;
    }
    if (obj.awakeningTime <= 0) return end("time over");
    if (obj.awakeningPeriod > 0) return;

    // Each period is paid for in mana as it begins.
    const int price = disp->nSkillData.get(0, SKILL_COL_COST);
    if (obj.nShortData[sd_mp] < price) return end("not enough mana");
    obj.awakeningPeriod = kAwakeningPeriod;
    obj.nShortData[sd_mp] = static_cast<int16_t>(obj.nShortData[sd_mp] - price);
}

void ActorTick::advanceFrame() {
    obj.animTick = 0;
    const size_t ownFrames = obj.animation(bytes[bd_anim]).size();
    const size_t frameCount = std::max(ownFrames, obj.effectAnim.size());
    // Frames beyond the figure's own, which only an attached effect has, carry no key data.
    const int shown = nextFrame(static_cast<int>(frameCount));
    if (shown < static_cast<int>(ownFrames)) obj.fillKeyFrameData(bytes[bd_anim], shown, kKeyDuration);
    world.dirtyFlags |= kDirtyRedraw;
    advanced = true;
}

/// Answers the frame whose duration is to apply.
int ActorTick::nextFrame(int frameCount) {
    // At the end the frame wraps to 0, yet the last frame is answered, so its key data is still
    // the one loaded.
    const int frame = obj.frame();
    if (frame + 1 >= frameCount) {
        if (world.actionDone) {
            obj.animCycleDone = true;
        } else {
            bytes[bd_frame] = 0;
            ended = true;
        }
        return frame;
    }

    // Tested before the count goes down: a hold of 2 keeps the frame for two calls and lets go on
    // the third.
    if (obj.holdFrameCount == 0) obj.holdFrame = false;
    runsOut(obj.holdFrameCount);
    if (obj.holdFrame) return frame;

    if (!obj.strongHurtOn || frame + 2 != frameCount || obj.strongHurtHold <= 0) {
        ++bytes[bd_frame];
    } else if ((obj.strongHurtHold -= obj.isBoss() ? 2 : 1) <= 0) {
        obj.strongHurtHold = 0;
        obj.hideEffect(kStrongHurtSprite);
        bytes[bd_frame] = 0;
        ended = true;
    }
    return frame + 1;
}

ActorTick::Outcome ActorTick::behave() {
    switch (state) {
        case ACT_STAND:
        case ACT_WAIT:
        case ACT_ALERT: idle(); return Outcome::GoOn;
        case ACT_MOVE: return walk();
        case ACT_FLY_MOVE:
            if (obj.WhirlwindMove(obj.objClass, ACT_FLY_MOVE) != 0) return Outcome::EndFrame;
            break;
        case ACT_FLY: break;
        case ACT_COLLECT: collect(); break;
        case ACT_HURT:
        case NPC_STRONGHURT: sufferHit(); break;
        case ACT_DEAD:
        case ACT_DEATH_PAYOUT: payOut(); break;
        case ACT_ATTACK:
        case ACT_ATTACK2: comboAttack(); break;
        case ACT_CAST:
        case ACT_CAST_HOLD: cast(); break;
        case ACT_SKILL: enemySkill(); break;
        case ACT_ULTIMATE: heroSkill(); break;
        case ACT_ULTIMATE_CLASS0: flourish(); break;
        case ACT_SPIN: spin(); break;
        default: {
            // The ranges rest on the order of the ACT_ values; a state inserted between two ends
            // joins that behaviour.
            const auto among = [this](int first, int last) { return state >= first && state <= last; };
            if (among(ACT_KNOCKUP, ACT_GET_UP)) {
                tumble();
            } else if (among(ACT_PET_ATTACK, ACT_PET_FIRE)) {
                petAttack();
            } else if (among(ACT_SUMMON, ACT_FRENZY) || among(ACT_VANISH, ACT_AMBUSH) || state == ACT_HEAL) {
                specialAttack();
            } else if (among(ACT_RUSH, ACT_RUSH3) || among(ACT_FEINT, ACT_PHANTOM_DASH) ||
                       among(ACT_BLADE_STORM, ACT_NUDGE)) {
                technique();
            } else {
                return Outcome::GoOn;
            }
        }
    }
    // Standing, walking and unlisted states return before this line, so doKey() can still learn
    // from them that the frame moved on.
    advanced = false;
    return Outcome::GoOn;
}
