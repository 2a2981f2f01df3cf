/*
 * Turns a state number into the animation, frame and one-time effects with which an action starts.
 * setAction stores the direction, state and facing, asks poseOf for the pose, applies it, and lets
 * begin play sounds and start combo steps or strong-hurt holds. The pose depends on bytes set
 * beforehand, such as bd_combo, bd_skillAnim and bd_skillType, and on the world's castSkillId, so
 * callers fill these in before they change the state.
 */
#include <algorithm>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

// Must differ from each animation and frame a pose can ask for, and from kAnimHidden, which is
// negative too.
constexpr int kKeep = -100;
constexpr int kFlourishSound = 110;
constexpr std::array kAttackSounds{21, 22, 23, 24, 28};
constexpr std::array kAttack2Sounds{25, 26, 27, 29};
/// The mystic's two spells that a talent turns into rage.
constexpr std::array kRageSpellAnims{19, 20};
constexpr int kMaxStrongHurtHold = 36;

/// How an action starts; `kKeep` leaves that byte as it is.
struct Pose {
    int anim = kKeep;
    int frame = 0;
    bool endsCombo = false;
};

// Paired animations lie side by side, left then right, and flip is 0 or 1: animation 8 becomes 9
// when facing right. For any other type the animation stays, and the frame restarts only if
// mayPair is set.
Pose skillPose(const XObj& obj, bool mayPair) {
    const int anim = obj.nByteData[bd_skillAnim];
    switch (obj.nByteData[bd_skillType]) {
        case kSkillAnimSingle: return {anim};
        case kSkillAnimPaired: return {mayPair ? anim + obj.flip : anim};
        default: return {kKeep, mayPair ? 0 : kKeep};
    }
}

Pose poseOf(const XObj& obj, int state, bool faceIsAnim) {
    constexpr int kFirstTechniqueAnim = 10;
    constexpr int kTechniqueVariants = 3;
    const int technique = kFirstTechniqueAnim + obj.games->castSkillId;
    const int combo = obj.nByteData[bd_combo];
    const bool hero = obj.isHero();
    const bool thrown = obj.hitEffectKind == kReactKnockBack || obj.hitEffectKind == kReactBlowAway;

    if (state > ACT_SPIN && state <= ACT_RUSH3) {
        // Each technique has three animations that lie three apart, one column per skill. For
        // skill 1, two states after ACT_SPIN gives 10 + 1 + 2 * 3 = 17, and three states after
        // wraps round to 11.
        return {technique + (state - ACT_SPIN) % kTechniqueVariants * kTechniqueVariants};
    }
    if (state >= ACT_PET_ATTACK && state <= ACT_PET_FIRE) return {kAnimStrike};
    switch (state) {
        case ACT_STAND:
        case ACT_WAIT:
            // Plain standing keeps the frame, so entering it again does not restart the loop. A
            // face used as an animation starts at frame 0.
            return faceIsAnim ? Pose{obj.nByteData[bd_face], 0, true} : Pose{kAnimStand, kKeep, true};
        case ACT_MOVE: return {kAnimWalk, kKeep};
        case ACT_COLLECT: return {kAnimCollect + obj.flip};
        case ACT_ATTACK: return {hero ? kAnimHeroAttack + combo : kAnimStrike};
        case ACT_DEAD: return {hero ? kAnimHeroDeath : kAnimDeath};
        case ACT_CAST: return {(hero ? kAnimHeroCast : kAnimCast) + obj.flip};
        case ACT_HURT: return {thrown ? kAnimKnockedBack : kAnimHurt};
        case ACT_CAST_HOLD: return {kAnimCastHold + obj.flip};
        case ACT_FLY_MOVE:
        case ACT_FLY: return {FlyIndex + obj.flip, kKeep};
        case ACT_SKILL: return skillPose(obj, false);
        // Skill 0 carries its frame on into the spin, while the others start from 0.
        case ACT_SPIN: return {technique, obj.games->castSkillId == 0 ? kKeep : 0};
        case ACT_HEAL:
        case ACT_SUMMON:
        case ACT_DRAIN:
        case ACT_VOLLEY_WINDUP:
        case ACT_QUICK_VOLLEY_WINDUP:
        case ACT_RING:
        case ACT_FRENZY:
        case ACT_VANISH: return skillPose(obj, true);
        case ACT_VOLLEY: return {kAnimVolley};
        case ACT_QUICK_VOLLEY: return {kAnimQuickVolley};
        case ACT_AMBUSH: return {kAnimAmbush};
        case ACT_ULTIMATE: return {obj.nByteData[bd_skillAnim]};
        case NPC_STRONGHURT: return {kAnimHurt};
        case ACT_ATTACK2: return {kAnimHeroAttack2 + combo};
        case ACT_ULTIMATE_CLASS0: return {kAnimFlourish};
        case ACT_KNOCKUP: return {kAnimThrownUp};
        case ACT_JUGGLED:
        case ACT_HURLED: return {kAnimJuggled};
        // Rising, landing and getting up share one animation; the later states only jump to their
        // own frame in it.
        case ACT_LANDING: return {kAnimThrownUp, kLandingFrame};
        case ACT_GET_UP: return {kAnimThrownUp, kGetUpFrame};
        case ACT_DEATH_PAYOUT: return {kAnimDeath, kFallenFrame};
        // States without a case play animation 0 facing left or 1 facing right, and end the combo.
        default: return {obj.flip, 0, true};
    }
}

void startComboStep(XObj& obj, std::span<const int> sounds) {
    obj.games->player->comboWindow = true;
    const int combo = obj.nByteData[bd_combo];
    // The length of the sound table also bounds the combo: a step beyond it leaves attackPhase
    // alone, though the window is open by then. Only class 0 plays the sounds, but both classes
    // need the phase for their reactions in combat.
    if (!hasIndex(sounds, combo)) return;
    obj.attackPhase = static_cast<int8_t>(combo);
    if (obj.games->heroClass == 0) disp->playSound(sounds[combo]);
}

/// What a state does once, as it starts.
void begin(XObj& obj, int state) {
    XPlayer* hero = obj.games->player.get();
    if (state == ACT_DEAD) obj.strongHurtOn = false;
    if ((state == ACT_HURT || state == NPC_STRONGHURT) && obj.objClass != CLASS_PLAYER) {
        disp->playEffect(sfx::kEnemyDown);
    }
    if (state == NPC_STRONGHURT) {
        // The wiser the hero, the longer his strong blows hold a foe.
        if (obj.strongHurtHold == 0) obj.strongHurtHold = (hero ? hero->nShortData[sd_wis] : 0) / 50 + 6;
        // An sd_wis of 1000 gives 1000 / 50 + 6 = 26, and from 1500 on the cap of 36 is reached.
        obj.strongHurtHold = std::min(obj.strongHurtHold, kMaxStrongHurtHold);
    }
    // What stands above works without a hero in the world; everything below dereferences him.
    if (!hero) return;
    switch (state) {
        case ACT_ATTACK:
            if (obj.isHero()) startComboStep(obj, kAttackSounds);
            break;
        case ACT_ATTACK2: startComboStep(obj, kAttack2Sounds); break;
        case ACT_HURT:
            if (obj.objClass != CLASS_PLAYER) break;
            // The returned values are dropped, so these calls matter only for what the talents do
            // inside them.
            hero->getTalentEffectValue(kTalentRageWhenHurt);
            hero->getTalentEffectValue(kTalentRageWhenHurt2);
            break;
        case ACT_ULTIMATE:
            hero->attackGlow = hero->attack2Glow = false;
            if (obj.games->heroClass == 1 &&
                std::count(kRageSpellAnims.begin(), kRageSpellAnims.end(), obj.nByteData[bd_skillAnim])) {
                hero->getTalentEffectValue(kTalentSpellRage);
            }
            break;
        case ACT_ULTIMATE_CLASS0:
            hero->attackGlow = hero->attack2Glow = false;
            disp->playSound(kFlourishSound);
            break;
        default: break;
    }
}

}  // namespace

// Direction, facing and flip are written before the pose is chosen, because poseOf reads them.
// begin comes last, when a pose that ends the combo has already cleared bd_combo.
void XObj::setAction(int dir, int face, int state, bool faceIsAnim) {
    nByteData[bd_moveDir] = static_cast<int8_t>(dir);
    nByteData[bd_action] = static_cast<int8_t>(state);
    nByteData[bd_face] = static_cast<int8_t>(face);

    const int sideways = directionStep(dir).x;
    // Moving straight up or down keeps the side the figure faced. Only DIR_DOWN with faceIsAnim
    // forces flip to 0.
    if (sideways != 0 || (dir == DIR_DOWN && faceIsAnim)) flip = sideways > 0;
    if (nObjData) {
        if (nByteData[bd_moveType] == kMoveRooted) flip = 1;
        // A new action forgets who struck last, so the same attacker can hit again.
        // hitOncePerAction is dropped as well, so it has to be set after this call, not before.
        nByteData[bd_lastHitBy] = -1;
        hitOncePerAction = false;
    }
    // The old frame's duration must not carry over into the new action, whose key frame is not
    // decoded here.
    keyFrameFactor = 1;
    // An object without animations stays hidden and skips begin, though its action byte has
    // changed.
    if (!animTable) {
        nByteData[bd_anim] = kAnimHidden;
        return;
    }

    const Pose pose = poseOf(*this, state, faceIsAnim);
    if (pose.anim != kKeep) nByteData[bd_anim] = static_cast<int8_t>(pose.anim);
    if (pose.frame != kKeep) nByteData[bd_frame] = static_cast<int8_t>(pose.frame);
    if (pose.endsCombo) nByteData[bd_combo] = 0;
    begin(*this, state);
}

void XObj::turnToward(Point target, int state) {
    // One facing serves as both move direction and face, so the figure looks where it would step.
    const int facing = getAutoDir(target).facing();
    setAction(facing, facing, state);
}
