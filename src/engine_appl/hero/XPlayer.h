#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/hero/HeroRecords.h"
#include "engine_appl/hero/PlayerResource.h"
#include "engine_appl/items/ItemRecord.h"

namespace platform {
class Sprite;
}
class HeroHud;
class Mova_Sprite;
class SkillTimers;
class UltimateEffect;

/// The hero: the object the player steers, with everything it has learnt and owns. Its overlays are helpers
/// of their own (`HeroHud`, `SkillTimers`, `UltimateEffect`), which take their nodes off the scene with it.
class XPlayer : public XObj {
public:
    static constexpr int nItemLen = ItemRecord::kEquipmentLength;
    /// Gem g is goods row gemRowBase + g - 1, enchantment e is row enchantRowBase + e - 1.
    static constexpr int16_t gemRowBase = 4;
    static constexpr int16_t enchantRowBase = 44;
    static constexpr int combineLevelMax = 10;
    /// Ticks that a bar stays after a hit.
    static constexpr int16_t bossBarLength = 600;
    static constexpr int8_t eliteBarLength = 50;
    static constexpr int8_t kComboTicks = 50;
    /// Values of `touchKey`.
    static constexpr uint8_t kJoystickHeld = 1;
    static constexpr uint8_t kJoystickFree = 255;
    static constexpr int16_t kUntriedFlyTime = 10;
    /// The most pieces of equipment the bag holds, whatever its capacity: each takes 44 bytes of the slot
    /// file.
    static constexpr int kMostBagRecords = 2000;

    explicit XPlayer(Games* owner);
    ~XPlayer() override;

    // Starting a game.
    void initPlayerSkill();
    void superReset();
    void reset() override;
    /// Rebuilds the body's sprite with the pictures `from` replaced by `to`.
    void replaceUI(const std::vector<int>& from, const std::vector<int>& to);

    // Control.
    void doKey(int key, bool advanced, int packedTouch) override;
    /// The key of the HUD button under a point, or 0.
    int isInUI(int x, int y);
    /// The joystick: the direction key for a finger at (x, y), or 0.
    int move(int x, int y, bool held);
    int getDirKey(int degrees);
    static int16_t getAngleCouvert(float radians);
    void setJoypadLock(bool lock) { joypadLock = lock; }
    /// Whether an action state can be steered.
    bool Response(int state) const;
    /// Whether fighting is allowed here.
    bool AnswerAttack() const;
    int doFireAndSkill();
    int WhirlwindMove(int mode, int8_t flags) override;
    void GetsetGameTimer(bool /*stopped*/) {}
    void changePlayerHp(float /*amount*/) {}

    // Skills.
    void loadPlayerSkillData(int skillId);
    int16_t TakeMP(int skillId) const;
    static bool checkSkill(int skillId);
    void loadSkillProgressTimer();
    /// Holds the skill of that row on the button, and off any other, with the button's timer.
    void holdSkill(int button, int skillRow);
    void resetSkillCD(int skillId);
    /// Ends the cooldown of the skill on a button, 0 to 2, at once, sweep and all.
    void finishSkillCooldown(int button);
    void pauseSkillProgressTimer();
    void resumeSkillProgressTimer();
    void showSkillProgressTimer();
    void hideSkillProgressTimer();

    // The ultimate.
    void setUltimateEffectFromCurrentSkill();
    /// One 20 Hz tick of the full-screen animation, with `currentUltimate` as its main part.
    void drawUltimateEffect();
    void playerZoomOut();
    /// Scales the world back and lifts the cover that `playerZoomOut` or a guide laid over it.
    void playerZoomBack();
    /// Shows `darkCover` at an opacity; 0 lifts it.
    void setDarkCover(int opacity);

    // Progress.
    void addExp(int amount);
    void addCombineExp(int amount);
    /// A talent's effect at its learnt level. Some kinds also heal or give rage.
    float getTalentEffectValue(int kind);
    void taskGood(int materialId, int count);
    bool CheckObj(int kind, int id, int amount) const;
    void setVillage(int mapId);
    void setAllGuideToFalse();
    /// Whether one of the six guides that lead into a menu is shown.
    bool isMenuGuideShown() const;
    /// These refresh a red dot each, and answer true when there is nothing left to raise.
    bool checkAllSkillLearnt();
    bool checkAllTalentLearnt();
    bool checkAllStatusLearnt();
    /// The most an attribute's base and trained points may add up to at this level.
    int trainingCap() const;

    // Items.
    /// Grants `count` of an item, or takes it away when negative. False when nothing could be granted.
    bool addObj(int id, int type, int count, bool message, bool markNew);
    /// Whether the table of items of that type holds the id; gold and souls are always known.
    bool knowsObj(int id, int type) const;
    /// Uses a potion, gift box or return scroll without taking it from the bag. False when it had no effect.
    bool usedItem(int goodsId);
    /// The reward of a finished gathering.
    void Collection();

    // The HUD.
    void drawUI(Ovin::Graphics& gfx);
    void addWord(const std::string& text);
    void setLevelInfoString(int level);
    void pauseAndHideComboEffect(bool pause, bool hide);
    void resumeAndShowComboEffect();
    /// Drops the floating message's nodes, for a map change that has emptied their container.
    void forgetWordNodes();

    // The slot file (XPlayerSave.cpp).
    /// The hero's run of the slot file, from the skill slots to the pet's points; `Io` writes or reads it.
    template <class Io>
    void belongingsFields(Io& io);
    /// Rebuilds what follows from a loaded hero's data: looks, cooldown timers, ultimate, rage, red dots.
    void afterSlotLoad();

    // Death.
    void destory() override;
    void restart();
    void restartWithoutMoney();
    void dead();

    // Input, written by the host layer.
    bool joypadLock = false;
    uint8_t touchKey = kJoystickFree;
    int dirKey = 0;
    int actKey = -1;
    int lastDir = -1;
    std::array<float, 2> moveVector{};  ///< unit vector of the joystick's deflection
    /// Top-left corners of the three skill buttons and the attack button, as `isInUI` last laid them out.
    std::array<Point, 4> skillButtonCorners{};
    int8_t slideDir = 0;  ///< the way along the wall that last blocked the hero
    bool softMenuOpen = false;
    int softMenuTime = 20;
    bool townButtonDown = false;
    int16_t TryFlyTime = kUntriedFlyTime;

    // Fighting.
    PlayerResource rageGauge;
    bool comboWindow = false;   ///< the running attack still accepts the next step of its combo
    bool attackSwitch = false;  ///< the other attack follows the running one
    bool attackGlow = false;
    bool attack2Glow = false;
    bool currentSkillFlag = true;  ///< the current skill's lunges stop at other objects
    int16_t comboNum = 0;
    int8_t comboTimer = 0;
    float noHitTime = 0;  ///< seconds
    int16_t godAngryNum = 0;
    bool bossPowerMode = false;
    BossBar bossBar;
    std::string bossName;
    int8_t eliteBarTime = 0;
    bool deathScreenOpen = false;

    // Skills and talents.
    /// Skill ids, -1 for none: the three buttons, then the two keypad skills.
    std::array<int8_t, 6> nSkillSlot{-1, -1, -1, -1, -1, -1};
    std::array<SkillGroupChoice, kSkillButtonCount> skillGroups{};
    bool skillRowLock = true;
    int16_t skillPoints = 0;
    std::array<TalentRecord, 24> nTalent{};

    // The ultimate.
    Mova_Sprite* currentUltimate = nullptr;     ///< the ultimate that follows the intro; owned by `ultimate`
    platform::Ref<platform::Sprite> darkCover;  ///< darkens the world for the ultimate and the zoom
    bool ultimatePlaying = false;
    bool isZooming = false;
    platform::Point playerPosition;  ///< where the hero was last drawn, in engine coordinates

    // Growth.
    std::array<int, 2> nExp{0, 100};     ///< held, and needed for the next level
    std::array<int16_t, 4> nBaseStat{};  ///< STR, AGI, VIT, WIS
    std::array<int, 4> nStatPoint{};     ///< trained: STR, AGI, WIS, VIT
    int16_t attributePoints = 0;         ///< refunded and not yet spent
    int combineExp = 0;
    int combineExpNeed = 50;

    // Belongings.
    std::array<ItemRecord, kEquipSlotCount> equipItems{};
    std::vector<ItemRecord> bagItems;
    std::vector<ItemRecord> newItems;    ///< copies of the grants that were marked as new
    std::vector<ItemRecord> goodsItems;  ///< one stack for each goods row, then one for each material row
    std::vector<ItemRecord> petItems;
    std::vector<RecipeRecord> combineRecipes;
    std::vector<UpgradeMaterial> gemList;
    std::vector<UpgradeMaterial> scrollList;
    std::vector<UpgradeMaterial> refineList;
    int16_t goodsKindNum = 0;
    int16_t bagCapacity = 32000;
    int16_t bagSlotsUsed = 0;
    int8_t spareByte = 0;  ///< kept in the slot file
    int soulNum = 0;

    // Gathering.
    int8_t gatherCount = 0;
    int16_t gatherCode = 0;
    int8_t gatherTime = 0;
    XObj* gatherSource = nullptr;

    // The pet.
    bool hasPet = false;
    bool petOut = false;
    int8_t petKind = 0;
    int16_t petPoint = 0;
    std::array<int16_t, 4> petStatPoint{};

    // Places and scenes.
    std::vector<VillageRecord> villages{{4, 19, 16, 1}, {112, 7, 14, 1}};
    int8_t villageIndex = 0;
    bool resetOnMapLoad = false;
    bool scriptFlag = false;
    bool scriptedMove = false;  ///< steps follow the eight directions, not the joystick
    bool sceneWalking = false;
    bool sceneHide = false;  ///< a scene hides the hero, and the pet with it
    bool hideHero = false;

    // The HUD.
    uint32_t uiFlags = 0;  ///< `HudFeature` bits
    bool hudHidden = false;
    bool levelLabelDirty = false;
    bool menuShown = false;
    std::vector<FloatingWord> wordList;
    bool statusTip = true;
    bool skillTip = false;
    bool talentTip = false;
    /// Which red dots the story has introduced: all of them, the skills', the talents'.
    std::array<bool, 3> menuOpen{};

    // Tutorials.
    GuideRecord goodsGuide;
    GuideRecord statusGuide;
    GuideRecord talentGuide;
    GuideRecord skillGuide;
    GuideRecord skillGuide2;
    GuideRecord hudGuide;
    GuideRecord combineGuide;
    GuideRecord ultimateGuide;
    std::array<bool, kGuideMarkCount> guideMarks{};
    bool guideMenuOpened = true;  ///< the display still owes the prompt of the current guide step
    HintRecord weaponHint;
    HintRecord combineHint;
    HintRecord equipmentHint;
    bool petGuide = false;
    std::array<int16_t, 9> guideCounters{};  ///< one for each guide dialogue
    bool guideStepHeld = false;              ///< lowered by the last step of guide `DLG_GUIDE` + 6

private:
    // Control.
    void standIdle(bool advanced);
    int trackTownButton(int key, int packedTouch);
    int filterByGuide(int key);
    void dispatchKey(int key);
    void openScreen(int status);
    void openMenu();
    void saveByKey();
    void toggleFly();
    void askReturnToTown();
    void toggleSoftMenu();
    void act();
    void walk(int dir);
    void attack(bool second);
    void continueCombo(bool second);
    void castRageSkill(int button);
    void castManaSkill(int slot);
    bool castForRage(int skillId, int costRow);
    void castGodsAnger();
    void requestFacing(int facing);
    void whirlwindStrike();

    // Items.
    /// Asks the bag's slot counter for room; false when the bag is full.
    bool bagCounts(int index, int kind, int delta);
    /// The bag slots that what the hero holds takes.
    int16_t countBagSlots() const;
    bool grantEquipment(int row, int count, bool message, bool markNew);
    bool grantStack(int id, int type, int count, bool message);
    void grantGold(int amount, bool message);
    void grantSouls(int amount, bool message);
    bool drinkHpPotion(int strength);
    bool drinkMpPotion(int strength);
    void openGiftBox(int goodsId);
    std::string grantGift(int kind, int value);
    int pickMaterial(int code) const;

    void forgetSkills();
    void revive();

    std::unique_ptr<HeroHud> hud;
    std::unique_ptr<SkillTimers> skillTimers;
    std::unique_ptr<UltimateEffect> ultimate;
    bool lastStandRageGiven = false;
};
