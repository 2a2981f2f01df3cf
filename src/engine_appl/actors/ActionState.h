#pragma once

/// What an object is doing: the value of `bd_action`. It picks the animation and the behaviour of each tick.
enum ActionState : int {
    ACT_STAND = 0,
    ACT_MOVE = 1,
    ACT_COLLECT = 2,
    ACT_ATTACK = 3,
    ACT_ALERT = 4,
    ACT_DEAD = 5,
    ACT_CAST = 6,
    ACT_WAIT = 7,
    ACT_HURT = 8,
    ACT_CAST_HOLD = 9,
    ACT_FLY_MOVE = 11,
    ACT_FLY = 12,
    ACT_SKILL = 13,  ///< An enemy's attack, driven by its row of the attack table.

    // The hero's fixed techniques; `Games::castSkillId` picks one of up to three variants of each.
    ACT_SPIN = 14,
    ACT_RUSH = 15,
    ACT_CLEAVE = 16,
    ACT_SWEEP = 17,
    ACT_RUSH2 = 18,
    ACT_CLEAVE2 = 19,
    ACT_TEMPEST = 20,
    ACT_VORTEX = 21,
    ACT_RUSH3 = 22,
    ACT_FEINT = 24,
    ACT_ONSLAUGHT = 25,
    ACT_QUAKE = 26,
    ACT_PHANTOM = 27,
    ACT_FEINT2 = 28,
    ACT_BLOW_AWAY = 29,
    ACT_SMITE = 30,
    ACT_WAVE_DASH = 31,
    ACT_UPHEAVAL = 32,
    ACT_VORTEX_DASH = 33,
    ACT_PHANTOM_DASH = 34,
    ACT_HEAL = 35,

    ACT_PET_ATTACK = 71,
    ACT_PET_STARS = 72,
    ACT_PET_FLARE = 73,
    ACT_PET_FIRE = 74,

    // The special attacks of enemies.
    ACT_SUMMON = 75,
    ACT_DRAIN = 76,
    ACT_VOLLEY_WINDUP = 77,
    ACT_VOLLEY = 78,
    ACT_QUICK_VOLLEY_WINDUP = 79,
    ACT_QUICK_VOLLEY = 80,
    ACT_RING = 81,
    ACT_FRENZY = 82,
    ACT_VANISH = 91,
    ACT_AMBUSH = 92,

    ACT_ULTIMATE = 93,  ///< Any skill of the hero's skill table.
    NPC_STRONGHURT = 94,
    ACT_ATTACK2 = 95,
    ACT_ULTIMATE_CLASS0 = 96,  ///< The flourish that leads into `ACT_ULTIMATE`.

    // The knock-up chain.
    ACT_KNOCKUP = 97,
    ACT_JUGGLED = 98,
    ACT_HURLED = 99,
    ACT_LANDING = 100,
    ACT_GET_UP = 101,
    ACT_DEATH_PAYOUT = 102,

    ACT_BLADE_STORM = 121,
    ACT_RISING_DASH = 122,
    ACT_NUDGE = 123,
};

constexpr bool isFlyingAction(int state) {
    return state == ACT_FLY_MOVE || state == ACT_FLY;
}

constexpr bool isKnockUpAction(int state) {
    return state >= ACT_KNOCKUP && state <= ACT_DEATH_PAYOUT;
}

/// The animations of a figure that the action states play.
enum FigureAnim : int {
    kAnimHidden = -1,
    kAnimStand = 0,
    kAnimWalk = 1,
    kAnimHurt = 2,
    kAnimKnockedBack = 4,
    kAnimThrownUp = 5,
    kAnimHeroDeath = 5,
    kAnimJuggled = 6,
    kAnimHeroAttack = 6,
    kAnimDeath = 7,
    kAnimStrike = 8,
    kAnimHeroAttack2 = 11,
    kAnimCastHold = 12,
    kAnimCast = 20,
    kAnimAmbush = 22,
    kAnimQuickVolley = 26,
    kAnimFlourish = 35,
    kAnimVolley = 38,
    kAnimHeroCast = 59,
    kAnimCollect = 95,
};

/// The first of the two flying animations.
constexpr int FlyIndex = 20;

/// Frames that the knock-up chain jumps to.
constexpr int kLandingFrame = 11;
constexpr int kGroundedFrame = 12;
constexpr int kGetUpFrame = 13;
constexpr int kFallenFrame = 8;  ///< Of the death animation.
