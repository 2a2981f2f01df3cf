#pragma once

#include "engine_appl/actors/XObj.h"

namespace platform {
class Node;
}

/// What launched a spell, which decides how it moves and hurts.
enum SpellType : int {
    kSpellFirstPlain = 11,  ///< 11 to 13 hurt once and end.
    kSpellLastPlain = 13,
    kSpellBolt = 14,
    kSpellCombo = 15,
    kSpellEmpoweredCombo = 16,
    kSpellPiercing = 17,
    kSpellScorch = 18,
    kSpellVortex = 19,
    kSpellBlast = 20,
    kSpellChill = 21,
    kSpellRing = 22,
    kSpellRingWave = 23,
    kSpellDashWave = 24,
    kSpellSwell = 25,
    kSpellSurge = 26,
    kSpellHaze = 27,
    kSpellTempest = 28,
    kSpellFalling = 33,
    kSpellHeroSkill = 38,
    kSpellEnemySkill = 39,
    kSpellGodsAnger = 46,
    kSpellHarmless = 80,
};

/// The object classes of the spells that the code asks for by itself.
enum SpellClass : int {
    kTalismanClass = 11,
    kOrbClass = 12,
    kStormClass = 13,
    kFoxFireClass = 16,
    kRingClass = 18,
    kFallingStarClass = 19,
    kFoxFlareClass = 20,
    kSkySwordClass = 28,
    kSwellClass = 34,
    kAfterglowClass = 35,
};

/// What a spell takes from the skill that cast it, and hands on to the spell it chains into.
struct SpellSkill {
    int mode = 0;        ///< A `SpellMode`.
    int chainClass = 0;  ///< The object class of the spell it turns into at a hit; 0 for none.
    bool passesWalls = false;
    int speed = 0;
    bool endsAtHit = false;
    int effect = kEffectNone;
    int effectChance = 0;
    int repeats = 0;
    int chainRepeats = 0;
    bool pulls = false;
    int power = 0;
    int powerIncrement = 0;
    int level = 0;
};

struct SpellLaunch {
    Point at;
    int dir = 0;        ///< The animation and the facing, for the types that do not choose their own.
    int fileClass = 0;  ///< The object class of its figure.
    int type = 0;
    XObj* owner = nullptr;
    const SpellSkill* inherited = nullptr;
};

/// A projectile or a standing skill effect of the map's pool. Of the object it uses the place, the figure and
/// the frame's boxes; it is free while it is hidden. Its owner outlives it, as the pool goes with the map.
class Magic : public XObj {
public:
    static constexpr int kHeroSide = 1;

    Magic(Games* world, int index);
    ~Magic() override;

    void setBullet(const SpellLaunch& launch, int objectTemplate);
    void run();
    void draw(Ovin::Graphics& gfx, const Rect& view) override;
    /// Frees the spell and takes it off the scene.
    void end();
    void release();
    bool isFree() const { return isHidden(); }
    /// Whether it hits enemies rather than the hero.
    bool hitsNpcs() const { return side == kHeroSide; }
    /// Whether the square that its template gives it overlaps a box.
    bool hitObj(const Rect& box) const;

    void hurt(XObj& target);
    void OperationHurt(XObj& target, int dir);
    void clearMark(XObj& target) const;

    const int poolIndex;
    XObj* owner = nullptr;
    int type = 0;
    int fileClass = 0;
    int direction = 0;  ///< As launched.
    int side = 0;
    SpellSkill skill;
    int range = 0;  ///< Pixels; 0 for a spell that stands.
    int travelled = 0;
    int speed = 0;
    int damage = 0;  ///< Rolled at the launch.
    int repeatsLeft = 0;
    bool launched = false;  ///< Its launch rule has run; the pool may sort it.

private:
    void initSkillData();
    void applyLaunchRule();
    void launchHeroSkill();
    void launchEnemySkill();
    void startAhead();
    void rollWaveDamage();

    bool animate();
    void fly();
    Point nextPoint();
    Point nextEnemySkillPoint();
    Point stepToward(Point aim);
    void chain(Point at);
    void finishCycle();
    void pull();
    void testBoxes();
    void mark(XObj& target);
    bool hasMarked(const XObj& target) const;

    int64_t enemyDamage(XObj& target);
    int64_t heroDamage(XObj& target);
    int64_t heroSkillDamage(XObj& target, int64_t base);
    int64_t comboDamage(XObj& target, int64_t base);
    int64_t techniqueDamage(XObj& target, int64_t base);

    platform::Ref<platform::Node> node;
    Point start;
    Point goal;
    bool pullOn = false;
    Point pullCentre;
    int hitCount = 0;
    int comboStep = 0;
};

constexpr int getState(int value) {
    return value == 1 ? 1 : 0;
}
