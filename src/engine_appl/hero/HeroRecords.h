#pragma once

#include <cstdint>
#include <string>

// The small records and named numbers of the hero.

constexpr int kSkillsPerClass = 18;
constexpr int kSkillButtonCount = 3;
/// An empty skill button.
constexpr int8_t kNoSkill = -1;
constexpr int kMaxHeroLevel = 99;
constexpr int kMaxTalentLevel = 4;
constexpr int kTalentsPerClass = 8;
constexpr int kCommonTalentCount = 4;

/// Rows of the talent table: eight of each class, then the four common ones.
enum Talent {
    kTalentStrongHurtChance = 0,
    kTalentAgility = 1,
    kTalentRageWhenHurt = 2,
    kTalentCritical = 3,
    kTalentStrongHurtDamage = 4,
    kTalentFinisherHeals = 5,
    kTalentDesperation = 6,
    kTalentDashImmunity = 7,
    kTalentEmpoweredStrike = 8,
    kTalentDefence = 9,
    kTalentRageWhenHurt2 = 10,
    kTalentVitality = 11,
    kTalentHitHeals = 12,
    kTalentArmourBreak = 13,
    kTalentLastStandRage = 14,
    kTalentSpellRage = 15,
    kTalentGold = 16,
    kTalentPrices = 17,
    kTalentPotions = 18,
    kTalentCooldown = 19,
    kTalentCount = 20,
};

struct TalentRecord {
    int8_t requiredLevel = 0;
    int8_t level = 0;
};

/// Bits of `XPlayer::uiFlags`: the controls and HUD pieces that the story has unlocked.
enum HudFeature : uint32_t {
    kHudJoystick = 0x1,
    kHudPotions = 0x2,
    kHudSkill1 = 0x4,
    kHudSkill2 = 0x8,
    kHudSkill3 = 0x10,
    kHudAttack = 0x20,
    kHudAttack2 = 0x40,
    kHudSelectMap = 0x80,
    kHudMenu = 0x100,
    kHudStatusPanel = 0x200,
    kHudTown = 0x400,
    kHudLuckyDraw = 0x800,
};

/// The skill chosen for one button: one of two rows (variants), and the place within that row.
struct SkillGroupChoice {
    int32_t slot = 0;
    int8_t reserved = 0;
    bool variantA = true;
    bool variantB = false;
};

struct VillageRecord {
    int8_t mapId = 0;
    int8_t column = 0;
    int8_t row = 0;
    int8_t visited = 0;
};

/// What the boss bar shows. `shownHp` trails `hp`, so that a hit is seen to bite.
struct BossBar {
    int maxHp = 0;
    int hp = 0;
    int level = 0;
    int kind = 0;
    int barValue = 0;
    int shownHp = 0;
};

/// A tutorial that leads through a screen. A script starts it at step 0; it rests at -1.
struct GuideRecord {
    bool shown = false;
    int step = -1;
};

/// A prompt of the display's guide, stepped by the guide dialogues.
struct HintRecord {
    bool pending = false;
    int16_t counter = 0;
};

/// The controls that the tutorial pointer can show during play.
enum GuideMark { kMarkJoystick, kMarkAttack, kMarkAttack2, kMarkSkills, kGuideMarkCount };

/// A message over the field. It is shown while its y rises through the bottom of the screen.
struct FloatingWord {
    std::string text;
    int y = 0;
    int colour = 0xFFFFFF;
};

/// A gem, scroll or refining material on offer in the inventory's upgrade panels.
struct UpgradeMaterial {
    int16_t goodsId = 0;
    int16_t count = 0;
    int16_t listIndex = 0;  ///< its place in the screen's working list
    int16_t icon = 0;
};
