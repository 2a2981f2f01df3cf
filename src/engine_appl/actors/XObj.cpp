/*
 * Gives an object its place, figure and numbers, and decodes the packed key frame words of that
 * figure. setData places the object on a cell, binds the template's animations out of the shared
 * store in disp, then sizes the object from its first standing frame. The byte arrays hold the
 * state that the other methods read: a negative bd_anim means hidden, and bd_action says what the
 * object is doing. fillKeyFrameData writes its results into members, so each call replaces what
 * the last one left there. reset refills an extended object's stats and ends by entering
 * ACT_STAND, which picks the animation again.
 */
#include "engine_appl/actors/XObj.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/columns/CharacterColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Assert.h"
#include "engine_base/Mova_Sprite.h"
#include "engine_base/SceneTags.h"
#include "platform/text/Label.h"

namespace {

// The tick runs from 0 to 125 and so fits an int8_t. Durations that divide 126, such as 2, 3, 6, 7
// and 9, keep an even beat over the wrap; a duration of 4 fires at 124 and again at 0, two ticks
// later.
constexpr int kTickPeriod = 126;
constexpr int kNoKeyWord = -1;
constexpr uint32_t kAreaIndexMask = 0x3FFF;
constexpr int kNoDefenceArea = 255;
constexpr int kNoAttackArea = 2047;

// A stored word of 0 reads the same as no area at all, so callers test for 0 alone.
uint32_t areaWord(int index, int none) {
    return index == none ? 0 : static_cast<uint32_t>(disp->getArea(index));
}

// Each byte is one edge, stored with 128 added so that it can be negative: 0x70609080 gives -16,
// -32, 16, 0.
Rect defenceBox(uint32_t word) {
    const auto edge = [word](int shift) { return static_cast<int>(word >> shift & 0xFF) - 128; };
    return {edge(24), edge(16), edge(8), edge(0)};
}

// Both coordinates are ten bits with 512 added, so they span -512 to 511. The masks also keep out
// the box count, which shares the word of the first corner.
Point attackCorner(int areaIndex) {
    const int word = disp->getArea(areaIndex);
    return {(word >> 16 & 0x3FF) - 512, (word & 0x3FF) - 512};
}

}  // namespace

XObj::XObj(Games* owner) : games(owner), attRect(1) {
    nByteData[bd_anim] = kAnimHidden;
}

XObj::~XObj() {
    if (objSprite) objSprite->removeFromParent();
    for (const auto& sprite : effectSprites) {
        if (sprite) sprite->removeFromParent();
    }
}

// Clears the numbers only; the bound figure and the sprites stay. It has to run before setData,
// whose results it would wipe and which reads nObjData.
void XObj::init(bool extended) {
    nObjData = extended;
    nByteData = {};
    nShortData = {};
    nIntData = {};
    nStatusData = {};
    skillSlots = {};
    nByteData[bd_anim] = kAnimHidden;
}

bool XObj::isExtendedTemplate(int objectTemplate) {
    if (!hasIndex(disp->keyFrameData, objectTemplate) || disp->keyFrameData[objectTemplate].empty())
        return false;
    const int kind = disp->templateKind(objectTemplate);
    return kind != CLASS_FIXTURE && kind != CLASS_EXIT;
}

// animTable points into the store and owns nothing, so the store's entry must outlive the binding.
// A template without frames clears the table but leaves classInfo and objClass as they were.
void XObj::bindTemplate(int objectTemplate) {
    const bool animated = hasIndex(disp->keyFrameData, objectTemplate) &&
                          hasIndex(disp->keyFrameIndex, objectTemplate) &&
                          !disp->keyFrameData[objectTemplate].empty();
    cedId = animated ? objectTemplate : kNoTemplate;
    animTable = animated ? &disp->keyFrameData[objectTemplate] : nullptr;
    if (!animated) return;
    classInfo = disp->keyFrameIndex[objectTemplate];
    objClass = disp->templateKind(objectTemplate);
}

void XObj::placeOnCell(int gx, int gy, int eventId) {
    nByteData[bd_homeX] = nByteData[bd_gridX] = static_cast<int8_t>(gx);
    nByteData[bd_homeY] = nByteData[bd_gridY] = static_cast<int8_t>(gy);
    // Target bytes are written for extended objects alone, because a simple one uses just the
    // front of the array.
    if (nObjData) nByteData[bd_targetX] = nByteData[bd_targetY] = kNoTarget;
    const Point centre = games->gridToPos(gx, gy);
    nShortData[sd_x] = static_cast<int16_t>(centre.x);
    nShortData[sd_y] = static_cast<int16_t>(centre.y);
    nShortData[sd_resetTime] = 0;
    nByteData[bd_eventId] = static_cast<int8_t>(eventId);
    onScreen = animCycleDone = cameraFocus = false;
}

void XObj::setData(int gx, int gy, int objectTemplate, int eventId, bool shown) {
    placeOnCell(gx, gy, eventId);
    nByteData[bd_anim] = shown ? kAnimStand : kAnimHidden;
    if (shown) nByteData[bd_kind] = static_cast<int8_t>(eventId);

    bindTemplate(objectTemplate);
    const FrameList standing = animation(kAnimStand);
    // Without a standing animation the object keeps its place but gets no size, box or sprite
    // here.
    if (standing.empty()) return;
    fillKeyFrameData(kAnimStand, 0, kKeyDefenceBox);
    const Rect bounds = disp->getFrameRect(0, 0, standing[0]).value_or(Rect{});
    nObjW = static_cast<int16_t>(bounds.width());
    nObjH = static_cast<int16_t>(bounds.height());
    if (objClass != CLASS_PLAYER) createSprite(TAG_WORLD_MAP);
}

// The key word packs three things: the duration in the top 4 bits, the index of the first attack
// area in the next 14, and the index of the defence area in the low 14.
bool XObj::fillKeyFrameData(int anim, int frame, int type) {
    // The boxes are blanked on every call, also when only a duration is asked for. Whoever needs
    // attRect must ask for kKeyAttackBoxes last or copy it first.
    std::fill(attRect.begin(), attRect.end(), Rect{});
    // Frame numbers above 127 come out of a signed byte as negatives: -56 means frame 200.
    if (frame < 0) frame += 256;
    if (frame < 0) OVIN_ASSERT_FAILED("engine_appl/XObj");
    const FrameList frames = animation(anim);
    const int keyWord = hasIndex(frames, frame) ? disp->getKeyFrameData(frames[frame]) : kNoKeyWord;
    if (keyWord == kNoKeyWord) return false;

    const auto word = static_cast<uint32_t>(keyWord);
    switch (type) {
        case kKeyDuration: keyFrameFactor = word >> 28; return true;
        case kKeyDefenceBox: {
            const uint32_t area = areaWord(word & kAreaIndexMask, kNoDefenceArea);
            if (area != 0) defrect = defenceBox(area);
            return area != 0;
        }
        case kKeyAttackBoxes: {
            const int first = word >> 14 & kAreaIndexMask;
            const uint32_t area = areaWord(first, kNoAttackArea);
            if (area == 0) return false;
            attRect.clear();
            // The top five bits of the first word count the boxes, and each box takes two corner
            // words. With first 40 and a count of 2, the corners are read from 40 and 41, then 42
            // and 43.
            for (int box = 0; box < static_cast<int>(area >> 27); ++box) {
                const Point from = attackCorner(first + 2 * box);
                const Point to = attackCorner(first + 2 * box + 1);
                attRect.push_back({from.x, from.y, to.x, to.y});
            }
            return true;
        }
        default: return false;
    }
}

// HP plays no part: a target struck down to 0 HP in the air counts as alive until its action
// becomes ACT_DEAD.
bool XObj::isDead(bool strict) const {
    return isHidden() || action() == ACT_DEAD || (strict && objClass > CLASS_LAST_ENEMY);
}

FrameList XObj::animation(int anim) const {
    return animTable && hasIndex(*animTable, anim) ? FrameList((*animTable)[anim]) : FrameList{};
}

FrameList XObj::getHeader() const {
    // The header is the last row of the table. bindTemplate never binds an empty table, so back()
    // has a row to return.
    return animTable ? FrameList(animTable->back()) : FrameList{};
}

FrameList XObj::effectAnimation(EffectFile file, int anim) const {
    const Shorts& table = games->mapObjectTables[kBuildingTable];
    return hasIndex(table, file) ? disp->animation(table[file], anim) : FrameList{};
}

int XObj::skillLevel(int skillId) const {
    return hasIndex(skillSlots, skillId) ? skillSlots[skillId].level : 0;
}

const std::string& XObj::name() const {
    return disp->nChar.text(enemyId, CHAR_COL_NAME);
}

void XObj::countAnimTick() {
    animTick = static_cast<int8_t>((animTick + 1) % kTickPeriod);
}

void XObj::restorePace() {
    nByteData[bd_frameTime] = nByteData[bd_baseFrameTime];
    nByteData[bd_speed] = nByteData[bd_baseSpeed];
}

void XObj::clearStatusTimers() {
    // Clears everything from st_hasteTime to the end, so the order of the status enum decides what
    // survives.
    std::fill(nStatusData.begin() + st_hasteTime, nStatusData.end(), 0);
    for (EffectSprite slot : {kStunSprite, kFreezeSprite, kDotSprite, kSlowSprite, kStrongHurtSprite}) {
        hideEffect(slot);
    }
}

void XObj::heal(int amount) {
    nIntData[id_hp] = std::min(hp() + amount, maxHp());
}

void XObj::reset() {
    cameraFocus = false;
    aiPath.clear();
    attackModes.clear();
    hitNumbers.clear();
    if (nObjData) {
        nIntData[id_hp] = maxHp();
        nShortData[sd_mp] = nShortData[sd_maxMp];
        clearStatusTimers();
        nByteData[bd_hitFxFrames] = 0;
        restorePace();
    }
    // Comes after the pace and timers are restored. Standing can turn a hidden object visible,
    // which is why the draw list is marked dirty next.
    enter(ACT_STAND);
    games->dirtyFlags |= kDirtyDrawList;
}
