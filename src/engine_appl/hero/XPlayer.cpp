/*
 * Builds the hero with its overlays, sets it up for a new game, copies a skill's table row into
 * the hero's own data, rewards gathering and works out the red dots. A new game is prepared in two
 * passes: `superReset` grants the starting kit and fills in provisional values, and `reset` then
 * replaces skills, slots, experience and points but leaves the bag's contents alone. The red dot
 * checks load the tables they need, while loading a skill or picking a material reads its table as
 * it stands. Each check stores its dot's flag and answers the opposite.
 */
#include "engine_appl/hero/XPlayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HeroHud.h"
#include "engine_appl/hero/SkillTimers.h"
#include "engine_appl/hero/UltimateEffect.h"
#include "engine_appl/resources/DataSet.h"
#include "engine_appl/resources/columns/MaterialColumns.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Mova_Sprite.h"

namespace {

/// The joystick's part of the HUD frame, laid from the bottom-left corner.
constexpr int kHudFrame = 0;
constexpr int kJoystickPart = 7;

/// A new game's starting kit.
constexpr int kStartingPotion = 0;
constexpr int kStartingPotionCount = 10;
/// The level that `superReset` writes on the label, which `reset` then puts right.
constexpr int kPreparedLabelLevel = 50;
/// `superReset` grows the experience needed by k x k + 100 for each of these k.
constexpr int kPreparedNeedSteps = 50;
constexpr int kExperienceStep = 100;

/// The skills a class starts a game with, by number within the class: one for each button.
constexpr std::array<int, kSkillButtonCount> kStartingSkills{0, 8, 16};
/// What `superReset` equips before `reset` puts the starting skills on the buttons.
constexpr std::array<std::array<int8_t, kSkillButtonCount>, 2> kPreparedSlots{{{7, 11, 17}, {21, 33, 35}}};

/// The body sprite's place in the world.
constexpr int kBodyTag = 1;

/// Where `loadPlayerSkillData` puts the columns of a skill row.
struct SkillByte {
    int index;
    int column;
};
// Each cell is cut to a signed byte on the way, so only values from -128 to 127 arrive unchanged.
// A wider value needs its own line in `loadPlayerSkillData`, as `skillPower` has. A new byte-sized
// column takes just a row here.
constexpr SkillByte kSkillBytes[] = {
    {bd_skillAnim, 14},         {bd_skillEffect, 31},
    {bd_lungeDist1, 16},        {bd_spellType, 19},
    {bd_spellPassesWalls, 21},  {bd_spellEndsAtHit, 22},
    {bd_spellSpeed, 23},        {bd_spellFrame1, 24},
    {bd_spellFrame2, 25},       {bd_spellFrame3, 26},
    {bd_skillEffectChance, 32}, {bd_spellChain, 27},
    {bd_spellRepeats, 20},      {bd_spellChainRepeats, 28},
    {bd_lungeFrom1, 17},        {bd_lungeTo1, 18},
    {bd_soundFrame1, 35},       {bd_sound1, 36},
    {bd_soundFrame2, 37},       {bd_sound2, 38},
    {bd_soundFrame3, 39},       {bd_sound3, 40},
    {bd_lungeFrom2, 44},        {bd_lungeTo2, 45},
    {bd_lungeDist2, 43},        {bd_lungeFrom3, 47},
    {bd_lungeTo3, 48},          {bd_lungeDist3, 46},
    {bd_spellPulls, 49},        {bd_skillPowerIncrement, SKILL_COL_POWER_INCREMENT},
    {bd_spellSound, 41},        {bd_spellChainSound, 42},
};
/// Column 15 names the spell when its low byte is set.
constexpr int kSpellColumn = 15;
constexpr int kSpellPresentMask = 0xFF;
constexpr int kArmourOfEveryCast = 1;

int8_t cellByte(const DataSet& table, int row, int column) {
    return static_cast<int8_t>(table.get(row, column));
}

// Loads the table on first use only, and is false when that load fails.
bool ensureLoaded(int id, DataSet& table) {
    return table.loaded() || disp->resLoadData(id, table);
}

}  // namespace

XPlayer::XPlayer(Games* owner) : XObj(owner) {
    if (disp) {
        // This local layout hides the member `hud` inside the block; the member is filled further
        // down.
        const Layout hud(disp->uiSet2, kHudFrame, {0, disp->decHeight});
        if (hud.has(kJoystickPart)) disp->joystickCenter = hud.at(kJoystickPart);
    }
    joypadLock = false;
    hud = std::make_unique<HeroHud>(*this);
    // The effect reads `games->heroClass` while it is built, so the class must be set before the
    // hero is made. It also stores the cover in `darkCover` of this object.
    ultimate = std::make_unique<UltimateEffect>(*this);
    skillTimers = std::make_unique<SkillTimers>(*this);
    init(true);
    nameText = " ";
}

// Defined here because the header only declares the helper classes, and a `unique_ptr` needs the
// whole type to destroy what it owns.
XPlayer::~XPlayer() = default;

// ---- Starting a game ----

void XPlayer::initPlayerSkill() {
    skillGroups = {{{0, 0, true, false}, {0, 0, true, false}, {0, 1, true, false}}};
}

void XPlayer::forgetSkills() {
    for (SkillSlot& slot : skillSlots) slot.level = 0;
    // Clears every status from `st_hasteTime` to the end of the array and keeps those before it,
    // so the position of a new status decides whether it outlives a new game.
    std::fill(nStatusData.begin() + st_hasteTime, nStatusData.end(), int16_t{0});
}

void XPlayer::superReset() {
    const int heroClass = games->heroClass;
    forgetSkills();
    nSkillSlot = {};
    nByteData[bd_kind] = kHeroKind;
    setLevel(1, heroClass);
    setLevelInfoString(kPreparedLabelLevel);
    bagSlotsUsed = 0;
    if (hasIndex(kPreparedSlots, heroClass)) {
        std::copy_n(kPreparedSlots[static_cast<size_t>(heroClass)].begin(), kSkillButtonCount,
                    nSkillSlot.begin());
    }
    loadSkillProgressTimer();
    currentUltimate = ultimate->variant(UltimateEffect::kVariantB);
    villageIndex = 0;
    nExp[0] = 0;
    // Adds 45425 to what is already held: 40425 from the squares of 0 to 49, and 5000 from fifty
    // times 100. `reset` sets the need back to 100.
    for (int k = 0; k < kPreparedNeedSteps; ++k) nExp[1] += k * k + kExperienceStep;
    combineExp = 0;
    combineExpNeed = 50;
    // Granted after the slot count was zeroed, with no message and no mark as new.
    addObj(kStartingPotion, OBJ_GOODS, kStartingPotionCount, false, false);
    bossPowerMode = true;
}

void XPlayer::reset() {
    const int firstSkill = games->heroClass * kSkillsPerClass;
    forgetSkills();
    nByteData[bd_kind] = kHeroKind;
    setLevelInfoString(1);
    // The numbers count within the class, so class 0 learns skills 0, 8 and 16, and another class
    // the same numbers above its own first skill.
    for (const int skill : kStartingSkills) {
        if (hasIndex(skillSlots, firstSkill + skill))
            skillSlots[static_cast<size_t>(firstSkill + skill)].level = 1;
    }
    // The starting kit is already in the bag, so the slots are counted rather than zeroed.
    bagSlotsUsed = countBagSlots();
    nSkillSlot = {static_cast<int8_t>(firstSkill + kStartingSkills[0]),
                  static_cast<int8_t>(firstSkill + kStartingSkills[1]),
                  static_cast<int8_t>(firstSkill + kStartingSkills[2]),
                  kNoSkill,
                  kNoSkill,
                  kNoSkill};
    // Timers go by skill, so those made for the prepared skills do not serve the starting ones.
    // This has to follow the new slots.
    loadSkillProgressTimer();
    villageIndex = 0;
    nExp = {0, kExperienceStep};
    reservedFlag1 = reservedFlag2 = false;
    combineExp = 0;
    combineExpNeed = 50;
    rageGauge.setResourceQuantity(rageGauge.getResourceMaxQuantity());
    nStatPoint = {};
    nBaseStat = {};
    bossPowerMode = false;
    // Set after the attribute points are cleared, so that points from before cannot count toward
    // the starting health.
    nIntData[id_hp] = maxHp();
}

// A piece of equipment takes one slot, and so does a stack of any size above zero. Three pieces
// with stacks of 10, 0 and 2 take five slots; the empty stack is there because `goodsItems` keeps
// a place for each row.
int16_t XPlayer::countBagSlots() const {
    const auto owned = std::count_if(goodsItems.begin(), goodsItems.end(),
                                     [](const ItemRecord& stack) { return stack.it_count >= 1; });
    return static_cast<int16_t>(bagItems.size() + static_cast<size_t>(owned));
}

void XPlayer::replaceUI(const std::vector<int>& from, const std::vector<int>& to) {
    if (objSprite) objSprite->setVisible(false);
    platform::Node* layer = Ovin::container(TAG_WORLD, TAG_WORLD_MAP);
    // The old body is found by its tag, which the new one takes over, so that the next replacement
    // finds it in turn. Without the map's container the sprite is still made, but is not in the
    // scene.
    if (layer) layer->removeChildByTag(kBodyTag);
    objSprite = platform::make<Mova_Sprite>(std::to_string(cedId) + ".cedS", from, to);
    objSprite->setTag(kBodyTag);
    objSprite->setPosition(nShortData[sd_x], nShortData[sd_y]);
    objSprite->setZOrder(nShortData[sd_y]);
    // The new body starts hidden, whatever the old one was.
    objSprite->setVisible(false);
    if (layer) layer->addChild(objSprite);
}

// ---- Skills ----

void XPlayer::loadPlayerSkillData(int skillId) {
    const DataSet& skills = disp->nSkillData;
    for (const SkillByte& entry : kSkillBytes) {
        nByteData[static_cast<size_t>(entry.index)] = cellByte(skills, skillId, entry.column);
    }
    nByteData[bd_skillArmor] = kArmourOfEveryCast;
    // Only the low byte decides: a cell of 3 turns the spell on with origin 3, and one of 256
    // leaves it off. When it is off, `bd_spellOrigin` keeps the value of an earlier skill, so
    // `bd_spellOn` must be read first.
    const int spell = skills.get(skillId, kSpellColumn);
    const bool hasSpell = (spell & kSpellPresentMask) != 0;
    nByteData[bd_spellOn] = hasSpell ? 1 : 0;
    if (hasSpell) nByteData[bd_spellOrigin] = static_cast<int8_t>(spell);
    skillPower = static_cast<int16_t>(skills.get(skillId, SKILL_COL_POWER));
    currentSkillFlag = skills.get(skillId, SKILL_COL_PASS_FLAG) == 1;
}

// ---- Gathering ----

int XPlayer::pickMaterial(int code) const {
    const DataSet& materials = disp->nItemData;
    const int grade = code % 10;
    std::vector<int> candidates;
    for (int row = 0; row < materials.rows(); ++row) {
        const int group = materials.get(row, MATERIAL_COL_GROUP);
        if (group / 10 == code / 10 && (grade == 0 || grade == group % 10)) candidates.push_back(row);
    }
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(Games::getRand(static_cast<int>(candidates.size())))];
}

void XPlayer::Collection() {
    const int row = pickMaterial(gatherCode);
    if (row >= 0) addObj(row, OBJ_MATERIAL, gatherCount, true, false);
}

// ---- Guides and red dots ----

void XPlayer::setAllGuideToFalse() {
    // The list holds pointers so that the hero's own records change, not copies. A new guide has
    // to be added by hand.
    for (GuideRecord* guide : {&goodsGuide, &statusGuide, &talentGuide, &skillGuide, &skillGuide2, &hudGuide,
                               &combineGuide, &ultimateGuide}) {
        guide->shown = false;
    }
    guideMarks = {};
}

bool XPlayer::isMenuGuideShown() const {
    return goodsGuide.shown || statusGuide.shown || talentGuide.shown || skillGuide.shown ||
           skillGuide2.shown || combineGuide.shown;
}

bool XPlayer::checkAllSkillLearnt() {
    ensureLoaded(DATASET_SKILL, disp->nSkillData);
    const int level = nShortData[sd_level];
    const int first = games->heroClass * kSkillsPerClass;
    for (int row = first; row < first + kSkillsPerClass; ++row) {
        const int learnt = skillLevel(row);
        // An unlearnt skill counts only once the hero's level reaches its row's; a learnt one is
        // compared with its maximum whatever its level column says.
        if (learnt == 0 && disp->nSkillData.get(row, SKILL_COL_LEVEL) > level) continue;
        // Until the story has introduced this dot no skill can light it, so the answer is then
        // true even with skills left to raise.
        if (learnt < disp->nSkillData.get(row, SKILL_COL_MAX_LEVEL) && (menuOpen[0] || menuOpen[1])) {
            skillTip = true;
            return false;
        }
    }
    skillTip = false;
    return true;
}

bool XPlayer::checkAllTalentLearnt() {
    ensureLoaded(DATASET_TALENT, disp->nTalentData);
    const int level = nShortData[sd_level];
    const auto canRaise = [&](int talent) {
        const TalentRecord& record = nTalent[static_cast<size_t>(talent)];
        return level >= record.requiredLevel && record.level < kMaxTalentLevel &&
               (menuOpen[0] || menuOpen[2]);
    };
    const int first = games->heroClass * kTalentsPerClass;
    bool raisable = false;
    for (int i = 0; i < kTalentsPerClass; ++i)
        raisable = raisable || (hasIndex(nTalent, first + i) && canRaise(first + i));
    // The common talents lie in a run of their own from `kTalentGold`, apart from the class's run.
    // Once one talent can be raised, the rest are not asked.
    for (int i = 0; i < kCommonTalentCount; ++i) raisable = raisable || canRaise(kTalentGold + i);
    talentTip = raisable;
    return !raisable;
}

// Level 1 allows 30 and level 10 allows 120.
int XPlayer::trainingCap() const {
    return nShortData[sd_level] * 10 + 20;
}

bool XPlayer::checkAllStatusLearnt() {
    const int cap = trainingCap();
    bool below = false;
    for (size_t i = 0; i < nStatPoint.size(); ++i) below = below || nStatPoint[i] + nBaseStat[i] < cap;
    // One sum below the cap is enough to light the dot, and a sum equal to the cap is finished.
    // Unlike the skill and talent dots, this one does not ask `menuOpen`.
    statusTip = below;
    return !below;
}
