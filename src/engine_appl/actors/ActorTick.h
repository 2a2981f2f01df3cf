#pragma once

#include "engine_appl/actors/Magic.h"

class XPlayer;

/// One tick of one object: its timers, its animation, and the behaviour of its action state.
class ActorTick {
public:
    explicit ActorTick(XObj& object);

    /// Answers as `XObj::run` does.
    bool run(int key, int packedTouch);

private:
    /// How a behaviour leaves the tick.
    enum class Outcome { GoOn, SkipInput, EndFrame };

    // Timers and animation (ActorTick.cpp).
    void countEffectTimers();
    void easeBossBar();
    void burn();
    void countStatusTimers();
    void runAwakening();
    void advanceFrame();
    int nextFrame(int frameCount);
    Outcome behave();

    // Standing, walking and being hit (ActorStates.cpp).
    void idle();
    Outcome walk();
    bool steerTo(Point cell);
    Outcome step(bool byJoystick);
    void collect();
    void sufferHit();
    void push();
    void tumble();
    void die();
    void payOut();
    void think(int type, int flags = 0);

    // Attacks and skills (ActorAttacks.cpp).
    void strike(int dashBeforeEach = 0, bool withMarkers = true);
    void comboAttack();
    void endComboStep();
    void cast();
    void runSkillFrames(bool passFighters, SpellType spell);
    void releaseSpell(SpellType spell);
    void enemySkill();
    void heroSkill();
    void flourish();
    void zoomIn();
    void endZoom();
    void petAttack();
    void summon();
    void volley(int windup, int rest);
    void specialAttack();

    // The hero's fixed techniques (ActorTechniques.cpp).
    void spin();
    void technique();
    void techniqueFrame();
    void endTechnique();
    void shake();

    /// Whether a frame begins with this tick.
    bool entering() const { return obj.isFrameTick(obj.keyFrameFactor * bytes[bd_frameTime]); }
    bool entering(int frame) const { return obj.frame() == frame && entering(); }
    bool enteringAny(int first, int last) const {
        return obj.frame() >= first && obj.frame() <= last && entering();
    }
    void dash(int distance, bool passFighters = true);
    Point ahead(int distance) const;
    void spawn(Point at, int dir, int spellClass, int type);
    void spawnOnEnemies(int cells, int dir, int spellClass, int type);

    XObj& obj;
    Games& world;
    XPlayer* hero;  ///< Null while the world has none.
    decltype(XObj::nByteData)& bytes;
    int state = ACT_STAND;  ///< The one whose behaviour runs.
    bool advanced = false;  ///< The animation moved on in this tick.
    bool ended = false;     ///< It wrapped round.
};
