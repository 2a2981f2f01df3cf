#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine_appl/actors/ActionState.h"
#include "engine_appl/actors/ObjectData.h"
#include "engine_appl/resources/Frames.h"
#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace Ovin {
class Graphics;
class InputStream;
class OutputStream;
}  // namespace Ovin
class Games;
class Mova_Sprite;
namespace platform {
class Label;
}

enum KeyFrameType : int { kKeyDuration, kKeyAttackBoxes, kKeyDefenceBox };

enum EffectSprite : int {
    kHitSprite,
    kCritSprite,
    kMissSprite,
    kStunSprite,
    kFreezeSprite,
    kDotSprite,
    kSlowSprite,
    kStrongHurtSprite,
    kEffectSpriteCount,
};

/// The two figures of a map's first object table that all fights share, and the animations of the second.
enum EffectFile : int { kHitSparks, kCombatMarks };
enum CombatMark : int { kMarkCritical = 0, kMarkLevelUp = 1, kMarkMiss = 2, kMarkStrongHurt = 7 };

/// An actor or a map object. An extended object (`nObjData`) has stats and can fight; a simple one only has a
/// place and an animation, and uses the front of the byte and short arrays alone. It takes its sprites off
/// the scene when it goes.
class XObj {
public:
    explicit XObj(Games* owner);
    virtual ~XObj();
    XObj(const XObj&) = delete;
    XObj& operator=(const XObj&) = delete;

    // ---- Making one (XObj.cpp, XObjLevel.cpp) ----

    /// Clears the data arrays and hides the object.
    void init(bool extended);
    /// Whether the map's objects of a template are extended.
    static bool isExtendedTemplate(int objectTemplate);
    /// Places the object on a cell and gives it the figure of an object template, or `kNoTemplate`.
    virtual void setData(int gx, int gy, int objectTemplate, int eventId, bool shown = false);
    /// Takes a template's animations and class information, and nothing else.
    void bindTemplate(int objectTemplate);
    /// Loads row `row` of the character table or, with `levelUp`, adds the hero's gains of one level.
    void setLevel(int level, int row, bool levelUp = false);
    /// Heals the object and stands it up afresh.
    virtual void reset();
    /// Stacks the object's death script, when it has words for this death, and hides the object.
    virtual void destory();

    // ---- The save block (XObjSave.cpp) ----

    void saveGame(Ovin::OutputStream& out) const;
    /// Reads a block over the object, which keeps its sprites. False when the block is damaged.
    bool loadGame(Ovin::InputStream& in);
    /// Whether the object is the world's hero, whose block also holds the talents.
    bool isSavedHero() const;

    // ---- Questions ----

    Point position() const { return {nShortData[sd_x], nShortData[sd_y]}; }
    Point cell() const { return {nByteData[bd_gridX], nByteData[bd_gridY]}; }
    int action() const { return nByteData[bd_action]; }
    int frame() const { return static_cast<uint8_t>(nByteData[bd_frame]); }
    int hp() const { return nIntData[id_hp]; }
    int maxHp() const { return nIntData[id_maxHp]; }
    bool isHidden() const { return nByteData[bd_anim] < 0; }
    bool isFlying() const { return isFlyingAction(action()); }
    bool isHero() const { return nByteData[bd_kind] == kHeroKind; }
    bool isBoss() const { return nByteData[bd_rank] == kRankBoss; }
    /// Townsfolk, and the spots gathered in the wilds, stand outside the fight: blows and spells pass them
    /// by.
    bool isBystander() const { return objClass == CLASS_TOWNSFOLK; }
    /// With `strict`, whatever is no fighter counts as dead too.
    bool isDead(bool strict) const;
    /// Whether it is of one of the enemies' classes.
    bool getObjClass() const { return objClass >= CLASS_FIRST_ENEMY && objClass <= CLASS_LAST_ENEMY; }
    /// The frames of an animation; empty when there is none.
    FrameList animation(int anim) const;
    FrameList getHeader() const;
    /// The level learnt; 0 for a number that is no skill.
    int skillLevel(int skillId) const;
    const std::string& name() const;
    /// An animation of one of the map's shared effect figures.
    FrameList effectAnimation(EffectFile file, int anim) const;
    /// Decodes one `KeyFrameType` of a frame into the members below. False when the frame has none.
    bool fillKeyFrameData(int anim, int frame, int type);
    void loadAttackEffects() {}

    // ---- Geometry and scripts (XObjGeometry.cpp) ----

    bool hitObj(const Rect& box) const;
    int getInsertY(int mode) const;
    bool isOnScreen(const Rect& view);
    AutoDir getAutoDir(Point target) const;
    bool isOnRange(const XObj& other, int type, int cells) const;
    /// Columns plus rows between the two.
    int distanceTo(const XObj& other) const;
    /// Picks `summonCells`.
    void getPos(int kind);
    void moveTo(Point pixel);
    /// Steps along a direction unless something is in the way.
    void offsetMove(int distance, int direction, bool passFighters);
    /// The point one step after `current` on the line from `from` through `to`.
    static Point CalculateXYBySh(Point from, Point to, Point current, int step);
    /// Whether the object's script answers an event.
    bool hasTrigger(int kind) const;
    /// Runs the object's script for an event, and stacks it when it has to wait.
    int runTrigger(int kind);

    // ---- Acting (XObjActions.cpp, ActorTick.h) ----

    /// With `faceIsAnim`, standing and waiting play animation `face`.
    void setAction(int dir, int face, int state, bool faceIsAnim = false);
    /// Enters a state with the direction and facing it has.
    void enter(int state) { setAction(nByteData[bd_moveDir], nByteData[bd_face], state); }
    void turnToward(Point target, int state);
    /// One tick. True when the world has changed under the caller, whose frame must end.
    bool run(int key, int packedTouch);
    virtual void doKey(int /*key*/, bool /*advanced*/, int /*packedTouch*/) {}
    virtual int WhirlwindMove(int /*mode*/, int8_t /*flags*/) { return 0; }
    /// The hero has walked into `blocker`. True when that ends the world's frame.
    bool touch(XObj& blocker);
    /// Undoes haste and slowness.
    void restorePace();
    void clearStatusTimers();
    void heal(int amount);

    // ---- Fighting (XObjCombat.cpp) ----

    /// Resolves one attack box, in map pixels, against everybody on screen.
    void RunAttack(const Rect& box, int kind);
    /// The critical factor of a hit on `target`, in per cent. The hit thaws it.
    int AttackProbability(XObj& target);
    bool AttackHitObj(XObj& target) const;
    /// Places a box that was drawn for the right-facing pose around the object.
    Rect mirrorAttRect(const Rect& offsets) const;
    /// The attack boxes of the frame that is showing, in map pixels.
    std::vector<Rect> attackBoxes(bool withMarkers = true);
    /// Whether it can be pulled.
    static bool checkType(const XObj& obj);
    /// Whether hits can move it.
    static bool checkType2(const XObj& obj) { return obj.nByteData[bd_resist] != kResistImmune; }

    // ---- Drawing (XObjDraw.cpp) ----

    virtual void draw(Ovin::Graphics& gfx, const Rect& view);
    void drawMagic(Ovin::Graphics& gfx, const Rect& view);
    void drawHit(Ovin::Graphics& gfx, const Rect& view);
    /// The emote bubble.
    void drawBiaoQing(Ovin::Graphics& gfx, const Rect& view);
    /// The aura of the awakened hero.
    void drawJueXing(Ovin::Graphics& gfx, const Rect& view);
    void drawFuMo(Ovin::Graphics& /*gfx*/, const Rect& /*view*/) {}
    void drawLingYu(Ovin::Graphics& /*gfx*/, const Rect& /*view*/) {}
    Point screenPosition() const;
    void hideSprite();

    /// Shows a slot of `effectSprites` over the object, making it on first use.
    void showEffect(EffectSprite slot, int anim, int frame);
    /// Leaves a slot that was never shown alone.
    void hideEffect(EffectSprite slot);
    void drawNormalAttackEffect(int anim, int frame) { showEffect(kHitSprite, anim, frame); }
    void drawCriticalAttackEffect(int frame) { showEffect(kCritSprite, 0, frame); }
    void drawMissEffect(int anim, int frame) { showEffect(kMissSprite, anim, frame); }
    void drawStunEffect(int anim, int frame) { showEffect(kStunSprite, anim, frame); }
    void drawFreezeEffect(int anim, int frame) { showEffect(kFreezeSprite, anim, frame); }
    void drawDotEffect(int anim, int frame) { showEffect(kDotSprite, anim, frame); }
    void drawSlowEffect(int anim, int frame) { showEffect(kSlowSprite, anim, frame); }
    void drawStrongHurtEffect(int anim, int frame) { showEffect(kStrongHurtSprite, anim, frame); }

    Games* games = nullptr;

    // The numbers.
    bool nObjData = false;
    std::array<int8_t, kByteCount> nByteData{};
    std::array<int16_t, kShortCount> nShortData{};
    std::array<int, kIntCount> nIntData{};
    std::array<int16_t, kStatusCount> nStatusData{};
    std::array<SkillSlot, kSkillSlotCount> skillSlots{};
    int16_t enemyId = 0;     ///< Row of the character table.
    int8_t charValue39 = 0;  ///< Base chance of a critical hit.
    float charValue44 = 0;   ///< Per cent by which a skill's strong hurt is resisted.
    int16_t skillPower = 0;
    std::string nameText;                      ///< On the hero: the elite last hit.
    platform::Ref<platform::Label> nameLabel;  ///< Shown over an elite.

    // The figure.
    int cedId = kNoTemplate;
    int classInfo = 0;
    int objClass = CLASS_SCENERY;
    const std::vector<Shorts>* animTable = nullptr;  ///< The resource store's.
    Shorts effectAnim;
    platform::Ref<Mova_Sprite> objSprite;
    std::array<platform::Ref<Mova_Sprite>, kEffectSpriteCount> effectSprites;
    int tint = 0xFFFFFF;
    int flip = 0;  ///< 1 faces right.
    int16_t nObjW = 0;
    int16_t nObjH = 0;
    bool onScreen = false;

    // The frame that is showing. Boxes are offsets from the object's position.
    std::vector<Rect> attRect;
    Rect defrect;
    uint8_t keyFrameFactor = 1;
    int8_t animTick = 0;
    bool animCycleDone = false;
    bool holdFrame = false;
    int holdFrameCount = 0;
    bool paused = false;

    // Moving and thinking.
    std::vector<Point> aiPath;       ///< Cells.
    std::vector<Point> routePoints;  ///< Cells to patrol.
    std::vector<AiSkill> aiSkills;
    std::vector<AiSkill> attackModes;  ///< Attacks that wait to start.
    float attackCooldown = 0;          ///< Seconds.
    int16_t attackDelay = 0;
    int16_t auxTimer1 = 0;
    int16_t auxTimer2 = 0;
    int16_t volleyCount = 0;
    std::array<Point, 5> summonCells{};
    bool flyWalk = false;
    bool cameraFocus = false;
    bool moveStopFlag = false;
    int requestedFlip = 0;
    bool flipPending = false;

    // Attacking.
    int8_t attackPhase = 0;
    bool hitOncePerAction = false;
    std::array<int16_t, kActionTimerCount> actionTimers{};
    bool awakeningOn = false;
    int awakeningPeriod = 50;
    int awakeningTime = 0;

    // Being hit.
    int8_t hitEffectKind = kReactNone;
    int8_t hitPushDir = 0;
    int hitPushDist = 0;
    bool hitReact1 = false;
    bool hitReact2 = false;  ///< Launched into the air.
    bool strongHurtOn = false;
    int strongHurtHold = 0;
    bool deathPending = false;
    int16_t hurtImmuneTime = 0;
    std::vector<bool> hitMarks;  ///< By pool index: that spell has hit it.

    // What is shown over it.
    std::vector<HitNumber> hitNumbers;
    bool hitEffectOn = false;
    int hitEffectTime = 0;
    int8_t hitEffectAnim = 0;
    bool critEffectOn = false;
    int critEffectTime = 0;
    int16_t hpBarTime = 0;
    /// Ticks left of the four timed effects whose icons the hero's HUD shows.
    std::array<int16_t, 4> timedEffects{};
    bool showBossBar = false;
    int8_t emoteFlag = 0;
    int8_t emoteId = 0;
    int8_t emoteFrame = 0;

    // Only kept in the save record.
    bool reservedFlag1 = false;
    bool reservedFlag2 = false;
    bool reservedFlag3 = false;
    int8_t reservedByte1 = 0;
    int16_t reservedShort = 0;

    /// Adds an `AttributeKind` of the hero's equipment.
    void addAttribute(int kind, int value);

protected:
    void placeOnCell(int gx, int gy, int eventId);
    void drawEliteBar(Ovin::Graphics& gfx, Point at);
    // Levels (XObjLevel.cpp).
    void gainLevel();
    void loadCharacter(int row);
    void loadDrops(int row);
    /// The skill slots from the skill table, and the hero's talent levels from the talent table.
    void loadSkillSlots();
    /// HP, MP, the base stats, damage and defence from the character table, scaled by the difficulty.
    void loadStats(int row);
    void wearEquipment();
    /// `rows` are the worn rows of the equipment table, -1 for an empty slot.
    void addSetBonuses(std::span<const int> rows);
    /// Makes `objSprite`, hidden, in a layer of the world.
    void createSprite(int layerTag);
    void showSprite(Point at);
    /// Whether a frame that lasts `duration` ticks changes on this one.
    bool isFrameTick(int duration) const { return duration < 2 || animTick % duration == 0; }
    void countAnimTick();
    /// Ticks a frame, as the figure's template asks.
    int paceFactor() const { return classInfo & 0xF; }

private:
    friend class ActorTick;

    /// The block's fields, for writing and reading; true when the extended part was there.
    template <class Io, class Object>
    static bool blockFields(Io& io, Object& obj);

    bool castZoomed = false;  ///< The world waits for the hero's cast.
};
