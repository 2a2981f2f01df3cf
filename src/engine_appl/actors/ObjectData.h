#pragma once

#include <array>
#include <cstdint>

// The named entries of an object's data arrays, and its small records.

/// Indices of `XObj::nByteData`.
enum ByteIndex : int {
    bd_gridX = 0,
    bd_gridY = 1,
    bd_homeX = 2,
    bd_homeY = 3,
    bd_aiTimer = 4,
    bd_frame = 6,
    bd_anim = 7,  ///< Negative while the object is hidden.
    bd_eventId = 8,
    bd_moveDir = 9,
    bd_action = 10,
    bd_face = 11,
    bd_combo = 12,
    bd_kind = 13,
    kSimpleByteCount = 14,

    bd_dropChance = 14,  ///< One for each drop slot.
    bd_speed = 22,
    bd_moveType = 23,
    bd_class2 = 24,  ///< The aggression that the AI falls back to.
    bd_rank = 25,
    bd_resist = 26,
    bd_targetX = 27,
    bd_targetY = 28,
    bd_aiMode = 29,
    bd_alertTime = 30,
    bd_baseFrameTime = 31,
    bd_baseSpeed = 32,
    bd_stuckCount = 33,
    bd_lastCellX = 34,
    bd_lastCellY = 35,
    bd_group = 36,
    bd_routeIndex = 37,
    bd_noSkill = 38,
    bd_aggressive = 39,
    bd_moving = 40,
    bd_lastHitBy = 41,
    bd_loopCount = 42,
    bd_hitFxFrames = 43,
    bd_castSlot = 44,
    bd_hitFxStyle = 45,
    bd_deathCause = 46,
    bd_levelUpTime = 47,
    bd_missTime = 48,
    bd_dropKind = 49,  ///< One for each drop slot.

    // The skill in use.
    bd_skillAnim = 61,
    bd_skillType = 62,
    bd_skillDamageFactor = 63,  ///< Tenths.
    bd_unavoidable = 64,
    bd_skillArmor = 65,
    bd_skillEffect = 66,
    bd_lungeDist1 = 67,
    bd_spellOn = 68,
    bd_spellType = 69,    ///< The spell's object class.
    bd_spellOrigin = 70,  ///< A `SpellMode`.
    bd_spellPassesWalls = 71,
    bd_spellEndsAtHit = 72,
    bd_spellSpeed = 73,
    bd_sightRange = 74,
    bd_frameTime = 75,
    bd_spellFrame1 = 76,
    bd_spellFrame2 = 77,
    bd_spellFrame3 = 78,
    bd_nextAttack = 79,
    bd_skillEffectChance = 80,
    bd_spellChain = 81,
    bd_spellRepeats = 82,
    bd_spellChainRepeats = 83,
    bd_lungeFrom1 = 84,
    bd_lungeTo1 = 85,
    bd_soundFrame1 = 86,
    bd_sound1 = 87,
    bd_soundFrame2 = 88,
    bd_sound2 = 89,
    bd_soundFrame3 = 90,
    bd_sound3 = 91,
    bd_lungeFrom2 = 92,
    bd_lungeTo2 = 93,
    bd_lungeDist2 = 94,
    bd_lungeFrom3 = 95,
    bd_lungeTo3 = 96,
    bd_lungeDist3 = 97,
    bd_spellPulls = 98,
    bd_skillPowerIncrement = 100,
    bd_spellSound = 101,
    bd_spellChainSound = 102,
    kByteCount = 103,
};

/// Indices of `XObj::nShortData`.
enum ShortIndex : int {
    sd_x = 0,
    sd_y = 1,
    sd_resetTime = 2,
    kSimpleShortCount = 3,

    sd_mp = 4,
    sd_hpBonus = 5,
    sd_maxMp = 6,
    sd_str = 7,
    sd_agi = 8,
    sd_vit = 9,
    sd_minDamage = 10,
    sd_maxDamage = 11,
    sd_defence = 12,
    sd_expReward = 14,
    sd_equip = 15,      ///< The hero: worn row + 1 for each equipment slot.
    sd_dropValue = 15,  ///< Others: one for each drop slot.
    sd_attack = 23,
    sd_wis = 24,
    sd_level = 25,
    kShortCount = 28,
};

/// Indices of `XObj::nIntData`.
enum IntIndex : int { id_hp, id_maxHp, id_damage, kIntCount };

/// Indices of `XObj::nStatusData`: bonuses in per cent, then timers in even world frames.
enum StatusIndex : int {
    st_crit,
    st_dodge,
    st_stun,
    st_freeze,
    st_armorBreak,
    st_dot,
    st_lifeSteal,
    st_slow,
    st_hasteTime,
    st_stunTime,
    st_slowTime,
    st_freezeTime,
    st_spareTime,
    st_dotTime,
    kStatusCount,
};

/// Indices of `XObj::actionTimers`.
enum ActionTimer : int { kOnslaughtTimer = 1, kHpPotionTimer = 4, kMpPotionTimer = 5, kActionTimerCount = 6 };

/// What a figure is: bits 4 to 9 of its class information.
enum ObjClass : int {
    CLASS_SCENERY = 0,
    CLASS_PLAYER = 1,
    CLASS_FIRST_ENEMY = 2,
    CLASS_SUMMONED = 3,
    CLASS_AURA = 11,
    CLASS_FIXTURE = 40,
    CLASS_LAST_ENEMY = 44,
    CLASS_PET = 47,
    CLASS_TOWNSFOLK = 48,
    CLASS_OBSTACLE = 49,
    CLASS_EXIT = 50,
    CLASS_EMOTES = 52,
    CLASS_EXPRESSIONS = 53,
    CLASS_STUNNED = 54,
    CLASS_SLOWED = 58,
    CLASS_FROZEN = 60,
    CLASS_BURNING = 61,
};

constexpr int kNoTemplate = -1;
/// The expressions over a figure's head are the first animations of `CLASS_EXPRESSIONS`; a script task
/// given this number takes the figure's away.
constexpr int kClearExpression = 5;
constexpr int kHeroKind = 1;  ///< `bd_kind`
constexpr int kNoTarget = -1;
constexpr int kSkillSlotCount = 36;
constexpr int kDropSlotCount = 6;
constexpr int kSummonCharRow = 57;

enum Rank : int { kRankElite = 2, kRankBoss = 3, kRankProp = 4 };
enum MoveType : int { kMoveSteady = 3, kMoveRooted = 4 };
enum Resist : int { kResistWary = 1, kResistImmune = 2 };
enum Aggression : int { kAggressiveWhenHit = 1, kAggressiveOnSight = 2 };
enum SkillArmor : int { kArmorUnflinching = 1, kArmorUntouchable = 2 };
enum SkillAnimType : int { kSkillAnimSingle = 1, kSkillAnimPaired = 4 };
enum AiMode : int { AI_MODE_WANDER, AI_MODE_PATROL, AI_MODE_ALERT, AI_MODE_ATTACK };
enum DropKind : int {
    kDropGold,
    kDropEquipment,
    kDropMaterial,
    kDropGoods,
    kDropPetItem,
    kDropSouls,
    kDropNone = 9
};

/// How a hit moves its target: the values of `XObj::hitEffectKind`.
enum Reaction : int8_t {
    kReactNone,
    kReactPush,
    kReactDoublePush,
    kReactLongPush,
    kReactLaunch,
    kReactKnockBack,
    kReactBlowAway,
    kReactNudge,
    kReactMeasuredPush,  ///< By `XObj::hitPushDist`.
};

/// What a skill does besides its damage: the values of `bd_skillEffect`.
enum SkillEffect : int {
    kEffectNone,
    kEffectKnockBack,
    kEffectStun,
    kEffectFreeze,
    kEffectDot,
    kEffectSlow,
    kEffectLaunch,
    kEffectBlowAway,
    kEffectPush,
    kEffectNudge,
    kEffectDoublePush,
    kEffectLongPush,
    kEffectStrongHurt,
};

/// Where a skill's spell starts and how it moves: the values of `bd_spellOrigin`.
enum SpellMode : int {
    kSpellStraight = 1,
    kSpellGuided = 2,
    kSpellAtHero = 3,
    kSpellAtCaster = 4,  ///< An enemy's flies straight.
    kSpellAimed = 5,     ///< The hero's stands on an enemy; an enemy's flies at the hero.
    kSpellSlanted = 6,
    kSpellLevel = 7,
};

/// What an enemy's attack does: the first number of its row of the attack table.
enum AttackKind : int {
    kAttackNone,
    kAttackSkill,
    kAttackSummon,
    kAttackDrain,
    kAttackVolley,
    kAttackRingAfterWindup,
    kAttackRing,
    kAttackFrenzyWhenHurt,
    kAttackFrenzyAtHalfHp,
};

/// An object's record of one row of the skill table. Saved as these seven bytes.
struct SkillSlot {
    int8_t type = 0;
    int8_t level = 0;     ///< 0 while it is not learnt.
    int8_t cooldown = 0;  ///< Seconds.
    int8_t skillId = 0;
    int8_t cooldownCounter = 0;
    int8_t unlocked = 0;
    int8_t maxLevel = 0;

    bool ready() const { return cooldownCounter >= cooldown; }
};

/// One attack of an enemy. Saved as these 35 bytes.
struct AiSkill {
    int8_t kind = kAttackNone;
    int8_t range = 0;     ///< Cells.
    int8_t lineFlag = 0;  ///< Above 0, the attack is also used from straight above or below the hero.
    int8_t chance = 0;
    int8_t priority = 0;
    std::array<int8_t, 30> params{};  ///< The cooldown in seconds, then the skill bytes.
};

/// A damage number over an object.
struct HitNumber {
    int value = 0;
    int framesLeft = 0;
    int style = 0;
};

/// The four directions toward a point, best first.
struct AutoDir {
    std::array<int8_t, 4> preferred{};

    int facing() const { return preferred[0]; }
};
