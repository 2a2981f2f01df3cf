// The hero's control: the joystick, the HUD's buttons, and what a tick's input makes the hero do.

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/SkillTimers.h"
#include "engine_appl/hero/UltimateEffect.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/Texts.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/script/ScriptWord.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "platform/system/Log.h"

namespace {

constexpr const char* kNoRageWord = "没有足够魔法值释放技能";
constexpr const char* kReturnTownQuestion = "是否返回城镇？";
constexpr const char* kCannotSaveNotice = "can not save.";

/// No fighting here.
constexpr int kFirstTown = 4;

/// `Vekdisp::hudPressed`: the skill buttons by slot, then these two.
constexpr size_t kPressedAttack = 3;
constexpr size_t kPressedAttack2 = 4;

/// A combo of each attack kind runs through these steps, and the cross links jump to steps of their own.
constexpr int kAttackSteps = 4;
constexpr int kAttack2Steps = 3;
constexpr int kAttack2LinkFrom = 1;  ///< The second attack's step from which the attack links on...
constexpr int kAttackLinkTo = 3;     ///< ...to this step.
constexpr int kAttackLinkFrom = 2;   ///< The attack's step from which the second attack links on...
constexpr int kAttack2LinkTo = 4;    ///< ...to this step.

/// The keypad skills' slots of `nSkillSlot`, and the world's link and variant keys that name them.
constexpr int kSkill4Slot = 3;
constexpr int kSkill5Slot = 4;
constexpr int kSkill4LinkKey = 5;
constexpr int kSkill4VariantKey = 4;
constexpr int kSkill5VariantKey = 5;

/// The spell that God's Anger lays over the middle of the screen.
constexpr int kGodsAngerSpell = 46;

/// The ultimates' skill ids in both classes.
constexpr std::array<int, 2> kUltimateASkills{16, 34};
constexpr std::array<int, 2> kUltimateBSkills{17, 35};

constexpr std::array<uint32_t, kSkillButtonCount> kSkillButtonFeatures{kHudSkill1, kHudSkill2, kHudSkill3};

/// The direction that a held key steers.
struct SteeringKey {
    int key = KEY_NONE;
    int direction = DIR_DOWN;
};
constexpr std::array<SteeringKey, 12> kSteeringKeys{{
    {KEY_UP, DIR_UP},
    {KEY_JOY_UP, DIR_UP},
    {KEY_DOWN, DIR_DOWN},
    {KEY_JOY_DOWN, DIR_DOWN},
    {KEY_LEFT, DIR_LEFT},
    {KEY_JOY_LEFT, DIR_LEFT},
    {KEY_RIGHT, DIR_RIGHT},
    {KEY_JOY_RIGHT, DIR_RIGHT},
    {KEY_UP_RIGHT, DIR_UP_RIGHT},
    {KEY_UP_LEFT, DIR_UP_LEFT},
    {KEY_DOWN_LEFT, DIR_DOWN_LEFT},
    {KEY_DOWN_RIGHT, DIR_DOWN_RIGHT},
}};

constexpr int kNoDirection = -1;

int steeredDirection(int key) {
    for (const SteeringKey& steering : kSteeringKeys) {
        if (steering.key == key) return steering.direction;
    }
    return kNoDirection;
}

/// `getDirKey`'s sectors of the circle, in whole degrees counter-clockwise from the right.
struct AngleSector {
    int from = 0;
    int to = 0;
    int key = KEY_NONE;
};
constexpr std::array<AngleSector, 9> kAngleSectors{{
    {0, 22, KEY_JOY_RIGHT},
    {23, 67, KEY_UP_RIGHT},
    {68, 112, KEY_JOY_UP},
    {113, 157, KEY_UP_LEFT},
    {158, 202, KEY_JOY_LEFT},
    {203, 247, KEY_DOWN_LEFT},
    {248, 292, KEY_JOY_DOWN},
    {293, 337, KEY_DOWN_RIGHT},
    {338, 359, KEY_JOY_RIGHT},
}};
constexpr int kFacesRightUpTo = 70;
constexpr int kFacesRightFrom = 290;
constexpr int kFacesLeftFrom = 110;
constexpr int kFacesLeftUpTo = 250;

/// The joystick's sectors, by the angle of atan(dy / dx): within 22.5 degrees of the horizontal the finger
/// steers straight across, up to 67.5 degrees it steers a diagonal, beyond that straight up or down.
constexpr float kStraightHalfAngle = 0.3925f;
constexpr float kDiagonalHalfAngle = 1.1775f;

/// The keys of one side of the joystick: `rising` for a positive angle, `falling` for a negative one.
struct JoystickSide {
    int across = KEY_NONE;
    int rising = KEY_NONE;
    int falling = KEY_NONE;
};
constexpr JoystickSide kLeftSide{KEY_LEFT, KEY_UP_LEFT, KEY_DOWN_LEFT};
constexpr JoystickSide kRightSide{KEY_RIGHT, KEY_DOWN_RIGHT, KEY_UP_RIGHT};

enum Facing : int { kFacingLeft = 0, kFacingRight = 1 };

/// A guide that leads into a menu: the HUD's menu button opens its screen while it is shown.
struct MenuGuide {
    GuideRecord XPlayer::*guide = nullptr;
    int status = GAME_STATUS_NONE;
};
constexpr std::array<MenuGuide, 6> kMenuGuides{{
    {&XPlayer::statusGuide, GAME_STATUS_UI_STATUS},
    {&XPlayer::goodsGuide, GAME_STATUS_UI_GOODS},
    {&XPlayer::skillGuide, GAME_STATUS_UI_SKILL},
    {&XPlayer::skillGuide2, GAME_STATUS_UI_SKILL},
    {&XPlayer::talentGuide, GAME_STATUS_UI_TALENT},
    {&XPlayer::combineGuide, GAME_STATUS_UI_COMBINING},
}};

/// The menu keys that open a screen directly.
struct MenuKey {
    int key = KEY_NONE;
    int status = GAME_STATUS_NONE;
};
constexpr std::array<MenuKey, 5> kMenuKeys{{
    {KEY_MENU_GOODS, GAME_STATUS_UI_GOODS},
    {KEY_MENU_SKILL, GAME_STATUS_UI_SKILL},
    {KEY_MENU_COMBINE, GAME_STATUS_UI_COMBINING},
    {KEY_MENU_TASK, GAME_STATUS_UI_TASK},
    {KEY_MENU_SYSTEM, GAME_STATUS_UI_SYSTEM},
}};

/// The keys that open their screen at once, each behind a feature of the HUD.
struct ScreenKey {
    int key = KEY_NONE;
    uint32_t feature = 0;
    int status = GAME_STATUS_NONE;
    ScreenId screen = SCREEN_NONE;
};
constexpr std::array<ScreenKey, 2> kScreenKeys{{
    {KEY_SELECT_MAP, kHudSelectMap, GAME_STATUS_UI_SELECTMAP, SCREEN_SELECTMAP},
    {KEY_LUCKY_DRAW, kHudLuckyDraw, GAME_STATUS_UI_LUCKYDRAW, SCREEN_LUCKYDRAW},
}};

bool isSkillId(int skillId) {
    return skillId >= 0 && skillId < kSkillSlotCount;
}

/// The rage or mana that a row of the skill table costs; 0 for a row that is not there.
int skillCost(int row) {
    return static_cast<int16_t>(disp->nSkillData.get(row, SKILL_COL_COST));
}

bool among(const auto& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// ---- Queries ----

bool XPlayer::Response(int state) const {
    switch (state) {
        case ACT_STAND:
        case ACT_MOVE:
        case ACT_FLY_MOVE:
        case ACT_FLY: return true;
        case ACT_SPIN: return games->castSkillId == 0;
        default: return false;
    }
}

bool XPlayer::AnswerAttack() const {
    return games->getSetStatus(STATUS_MAP_ID, 0, false) != kFirstTown;
}

int16_t XPlayer::TakeMP(int skillId) const {
    return static_cast<int16_t>(skillCost(skillId));
}

int XPlayer::doFireAndSkill() {
    disp->ClearPointerRect();
    if ((uiFlags & kHudAttack) == 0) return KEY_NONE;
    disp->hudPressed[kPressedAttack] = true;
    return KEY_ATTACK;
}

// ---- The joystick and the buttons ----

int XPlayer::isInUI(int x, int y) {
    disp->ClearPointerRect();
    for (const HudButton& button : kHudButtons) {
        const std::optional<Rect> area = hudButtonRect(*disp, button);
        if (!area) continue;
        disp->setPointerRect(true, area->x1, area->y1, area->width(), area->height(), button.key);
        // The skill buttons and the attack button keep the corner where their pictures are drawn.
        const size_t corner = &button - kHudButtons.data();
        if (corner < skillButtonCorners.size()) {
            const Point centre{area->x1 + button.size.width / 2, area->y1 + button.size.height / 2};
            skillButtonCorners[corner] = centre - Point{kButtonCornerInset, kButtonCornerInset};
        }
    }
    return disp->PointerArea(x, y);
}

void XPlayer::requestFacing(int facing) {
    // A facing asked for and then taken back before the next tick changes nothing.
    requestedFlip = facing;
    flipPending = facing != flip;
}

int XPlayer::move(int x, int y, bool held) {
    const Point centre = joystickCentre(*disp).value_or(disp->joystickCenter);
    const int dx = x == centre.x ? 1 : x - centre.x;
    const int dy = y - centre.y;
    const int64_t distanceSquared = int64_t{dx} * dx + int64_t{dy} * dy;
    const int64_t reachSquared = int64_t{kJoystickRadius} * kJoystickRadius;
    if (distanceSquared >= reachSquared || (!held && distanceSquared <= 1)) return KEY_NONE;

    const float angle = std::atan(static_cast<float>(dy) / static_cast<float>(dx));
    const float sign = dx < 0 ? -1.0f : 1.0f;
    moveVector = {sign * std::cos(angle), sign * std::sin(angle)};
    requestFacing(dx < 0 ? kFacingLeft : kFacingRight);

    const JoystickSide& side = dx < 0 ? kLeftSide : kRightSide;
    if (-kStraightHalfAngle < angle && angle < kStraightHalfAngle) return side.across;
    if (kStraightHalfAngle <= angle && angle < kDiagonalHalfAngle) return side.rising;
    if (-kDiagonalHalfAngle < angle && angle < -kStraightHalfAngle) return side.falling;
    return dy > 0 ? KEY_DOWN : KEY_UP;
}

int XPlayer::getDirKey(int degrees) {
    if (degrees <= kFacesRightUpTo || degrees >= kFacesRightFrom) {
        requestFacing(kFacingRight);
    } else if (degrees >= kFacesLeftFrom && degrees <= kFacesLeftUpTo) {
        requestFacing(kFacingLeft);
    }
    for (const AngleSector& sector : kAngleSectors) {
        if (sector.from <= degrees && degrees <= sector.to) return sector.key;
    }
    return KEY_UP;
}

int16_t XPlayer::getAngleCouvert(float radians) {
    const auto degrees = static_cast<int>(std::lround(radians / std::numbers::pi_v<float> * 180));
    return static_cast<int16_t>((degrees >= 0 ? 360 : 0) - degrees);
}

// ---- One tick of input ----

void XPlayer::doKey(int key, bool advanced, int packedTouch) {
    disp->hudPressed.fill(false);
    if (eliteBarTime > 0 && --eliteBarTime == 0) games->eliteBarShown = false;

    if (key == KEY_NONE && packedTouch == 0 && !disp->isPointerReleased() && !disp->isPointerDragging()) {
        standIdle(advanced);
        return;
    }
    if (packedTouch != 0) {
        joypadLock = false;
        const Point at = unpackPointer(packedTouch);
        key = isInUI(at.x, at.y);
    }
    if (uiFlags & kHudTown) key = trackTownButton(key, packedTouch);
    dispatchKey(filterByGuide(key));
    act();
}

void XPlayer::standIdle(bool advanced) {
    disp->resetPointerDragged();
    disp->pointerPacked = 0;
    games->dirtyFlags |= kDirtyRedraw;
    touchKey = kJoystickFree;
    if (advanced && action() != ACT_STAND && action() != ACT_FLY) enter(ACT_STAND);
    if (action() == ACT_FLY_MOVE) moveStopFlag = true;
    lastDir = kNoDirection;
}

int XPlayer::trackTownButton(int key, int packedTouch) {
    const std::optional<Rect> area = hudButtonRect(*disp, kTownButton);
    if (!area) return key;
    disp->setPointerRect(false, area->x1, area->y1, area->width(), area->height(), KEY_TOWN);
    townButtonDown = disp->pressedArea(packedTouch) == KEY_TOWN || disp->draggedArea() == KEY_TOWN;
    if (disp->isPointerReleased()) {
        if (disp->releasedArea() == KEY_TOWN) key = KEY_TOWN;
        townButtonDown = false;
    }
    return key;
}

int XPlayer::filterByGuide(int key) {
    if (isMenuGuideShown()) {
        dirKey = KEY_NONE;
        actKey = KEY_NONE;
        return key == KEY_MENU_STATUS ? key : KEY_NONE;
    }
    if (ultimateGuide.shown) {
        dirKey = KEY_NONE;
        touchKey = kJoystickFree;
        // Only the third skill is taken, which ends the guide.
        if (key == KEY_SKILL3) return key;
        actKey = KEY_NONE;
        return KEY_NONE;
    }
    return key;
}

void XPlayer::dispatchKey(int key) {
    for (const MenuKey& menu : kMenuKeys) {
        if (menu.key == key) return openScreen(menu.status);
    }
    for (const ScreenKey& screen : kScreenKeys) {
        if (screen.key != key) continue;
        if ((uiFlags & screen.feature) == 0) return;
        games->setGameStatus(screen.status);
        games->uiScreens.clear();
        games->screenMemory.nSubDrawClass = games->screenMemory.nDrawClass;
        games->screenMemory.nDrawClass = screen.screen;
        disp->clearKey();
        return;
    }
    switch (key) {
        case KEY_MENU_STATUS: openMenu(); break;
        case KEY_MENU_CLOSE:
            softMenuOpen = false;
            softMenuTime = 0;
            break;
        case KEY_SAVE: saveByKey(); break;
        case KEY_FLY: toggleFly(); break;
        case KEY_TOWN:
            if (uiFlags & kHudTown) askReturnToTown();
            break;
        case KEY_SOFT_LEFT: toggleSoftMenu(); break;
        default: break;
    }
}

// ---- Keys that leave play ----

void XPlayer::openScreen(int status) {
    games->openScreen(status);
    disp->clearKey();
}

void XPlayer::openMenu() {
    const auto forgetTouch = [] {
        disp->resetPointerDragged();
        disp->resetPointerReleased();
    };
    if ((uiFlags & kHudMenu) == 0) {
        disp->clearKey();
        forgetTouch();
        return;
    }
    disp->playEffect(sfx::kConfirm);
    // Without a guide to follow, the menu button opens the first character menu; its tabs lead to the rest.
    int status = GAME_STATUS_UI_STATUS;
    for (const MenuGuide& menu : kMenuGuides) {
        GuideRecord& guide = this->*menu.guide;
        if (!guide.shown) continue;
        ++guide.step;
        guideMenuOpened = true;
        status = menu.status;
        break;
    }
    openScreen(status);
    forgetTouch();
}

void XPlayer::saveByKey() {
    if (disp->AUTOSAVE) return;
    disp->playEffect(sfx::kConfirm);
    Dialog& box = Dialog::getInstance();
    if (disp->cannotSave()) {
        box.notice(kCannotSaveNotice);
    } else {
        platform::log("XPlayer autosave %d", games->saveSlot);
        const bool saved = disp->AutoSave(false);
        if (saved) {
            platform::log("save ok, game->decSel %d", games->saveSlot);
            const auto& labels = disp->saveManager().nStrSave;
            if (games->saveSlot >= 0 && games->saveSlot < kSaveSlots) {
                platform::log("save ok %s", labels[static_cast<size_t>(games->saveSlot)].c_str());
            }
        }
        const std::string notices = disp->getString(kTextNotices);
        box.notice(saved ? Vekdisp::getSubString(notices, kNoticeSaved)
                         : disp->getString(kTextNotices, kNoticeSaveFailed),
                   DLG_SAVE_NOTICE);
    }
    disp->clearKey();
}

void XPlayer::toggleFly() {
    platform::log("TryFlyTime = %d", TryFlyTime);
    if (TryFlyTime == kUntriedFlyTime) {
        Dialog::getInstance().notice(getLange(kWordNoFlight));
    } else {
        const bool flying = games->gamesData && games->gamesData->bFlyCrossMap;
        const bool allowed =
            disp->featureFlags[7] == 1 || disp->featureFlags[6] == 0 || (flying && TryFlyTime == 0);
        if (allowed && games->gamesData) {
            games->gamesData->FlyCrossMap(nByteData[bd_moveDir]);
        } else if (!allowed) {
            Dialog& box = Dialog::getInstance();
            box.setDialogInfo(DLG_FLY_UNLOCK);
            box.ask("");
        }
        games->dirtyFlags |= kDirtyRedraw;
    }
    disp->clearKey();
}

void XPlayer::askReturnToTown() {
    if (AnswerAttack()) {
        disp->AutoSave(false);
        // The marks of the running action's hits, as a new action starts them.
        nByteData[bd_lastHitBy] = -1;
        hitOncePerAction = false;
        // The combo is left behind, and its link glow with it, or it would blink on in town.
        attackGlow = attack2Glow = false;
        Dialog& box = Dialog::getInstance();
        box.setDialogInfo(DLG_RETURN_TOWN);
        box.ask(Vekdisp::getDrawString(kReturnTownQuestion, "", Vekdisp::kNoFirstNumber));
    }
    // The release that pressed the button is spent, or it would ask again on every tick.
    disp->clearKey();
    disp->resetPointerReleased();
    townButtonDown = false;
}

void XPlayer::toggleSoftMenu() {
    if (!softMenuOpen) {
        softMenuOpen = true;
        softMenuTime = 20;
    } else if (softMenuTime == 0) {
        softMenuOpen = false;
    }
    disp->clearKey();
}

// ---- The held direction and the held button ----

void XPlayer::act() {
    const int running = action();
    if (running == ACT_DEAD || running == ACT_HURT || nStatusData[st_stunTime] > 0 ||
        nStatusData[st_freezeTime] > 0) {
        return;
    }
    int dir = kNoDirection;
    if ((uiFlags & kHudJoystick) && Response(running)) dir = steeredDirection(dirKey);

    switch (actKey) {
        case KEY_FIRE:
        case KEY_ATTACK:
            if (uiFlags & kHudAttack) attack(false);
            break;
        case KEY_ATTACK2:
            if (uiFlags & kHudAttack2) attack(true);
            break;
        case KEY_SKILL1: castRageSkill(0); break;
        case KEY_SKILL2: castRageSkill(1); break;
        case KEY_SKILL3: castRageSkill(2); break;
        case KEY_SKILL4: castManaSkill(kSkill4Slot); break;
        case KEY_SKILL5: castManaSkill(kSkill5Slot); break;
        case KEY_GOD_ANGRY: castGodsAnger(); break;
        default: break;
    }
    walk(dir);
}

void XPlayer::walk(int dir) {
    if (dirKey == KEY_NONE) touchKey = kJoystickFree;
    lastDir = dir;
    const int running = action();
    const int heading = nByteData[bd_moveDir];
    if (dir >= 0 && (running == ACT_STAND || running == ACT_MOVE)) {
        moveStopFlag = false;
        if (dir == heading && flipPending) {
            flip = requestedFlip;
            setAction(dir, dir, running);
            flipPending = false;
        } else if (dir == heading && running != ACT_MOVE) {
            setAction(dir, dir, ACT_MOVE);
            games->dirtyFlags |= kDirtyRedraw;
        }
        if (dir != heading) setAction(dir, dir, running);
        if (dirKey == KEY_NONE && action() == ACT_MOVE) setAction(dir, dir, ACT_STAND);
    } else if (dir == kNoDirection && running == ACT_MOVE) {
        enter(ACT_STAND);
    }
}

// ---- Attacks ----

void XPlayer::attack(bool second) {
    disp->hudPressed[second ? kPressedAttack2 : kPressedAttack] = true;
    disp->ClearPointerRect();
    if (!AnswerAttack()) return;
    const int running = action();
    if (running == ACT_STAND || running == ACT_MOVE) {
        nByteData[bd_combo] = 0;
        nByteData[bd_loopCount] = 0;
        enter(second ? ACT_ATTACK2 : ACT_ATTACK);
    } else if (running == ACT_ATTACK || running == ACT_ATTACK2) {
        continueCombo(second);
    }
    games->dirtyFlags |= kDirtyRedraw;
}

void XPlayer::continueCombo(bool second) {
    if (frame() < 1 || !comboWindow) return;
    const bool runningSecond = action() == ACT_ATTACK2;
    int8_t& step = nByteData[bd_combo];
    if (second == runningSecond) {
        const int frames = static_cast<int>(animation(nByteData[bd_anim]).size());
        if (frame() > frames - 2) {
            ++step;
            comboWindow = false;
            if (step >= (second ? kAttack2Steps : kAttackSteps)) step = 0;
        }
    } else if (!second && step == kAttack2LinkFrom) {
        step = kAttackLinkTo;
        comboWindow = false;
    } else if (second && step == kAttackLinkFrom) {
        step = kAttack2LinkTo;
        comboWindow = false;
    } else {
        step = 0;
        attackSwitch = true;
    }
}

// ---- Skills ----

bool XPlayer::castForRage(int skillId, int costRow) {
    const int cost = skillCost(costRow);
    if (rageGauge.getResourceQuantity() < cost) {
        games->addWord2(kNoRageWord);
        return false;
    }
    if (!isSkillId(skillId) || !games->gamesData) return false;
    const SkillSlot& skill = skillSlots[static_cast<size_t>(skillId)];
    if (!games->gamesData->Qor_UsedSkill(*this, skill, nByteData[bd_moveDir])) return false;
    rageGauge.addResourceQuantity(-cost);
    return true;
}

void XPlayer::castRageSkill(int button) {
    if ((uiFlags & kSkillButtonFeatures[static_cast<size_t>(button)]) == 0) return;
    const bool third = button == 2;
    const bool guideLifted = third && ultimateGuide.shown;
    if (guideLifted) {
        games->resumeNpcs(false);
        ultimateGuide.shown = false;
    }
    disp->hudPressed[static_cast<size_t>(button)] = true;
    const int skillId = nSkillSlot[static_cast<size_t>(button)];
    const int number = button + 1;
    platform::log("Skill %d rage = %d", number, rageGauge.getResourceQuantity());
    platform::log("Skill %d consumption = %d", number, skillCost(skillId));
    platform::log("Skill %d id = %d", number, skillId);

    if (games->skillLinkKey == number) castForRage(games->linkSkill, skillId + 2);
    if (games->skillVariantKey == number) {
        castForRage(skillId, skillId + 1);
    } else if (isSkillId(skillId) && skillSlots[static_cast<size_t>(skillId)].ready()) {
        if (third && ultimate) {
            if (among(kUltimateASkills, skillId))
                currentUltimate = ultimate->variant(UltimateEffect::kVariantA);
            if (among(kUltimateBSkills, skillId))
                currentUltimate = ultimate->variant(UltimateEffect::kVariantB);
        }
        if (castForRage(skillId, skillId)) {
            if (third) {
                // The world zooms in now, for from the picture's first tick on it stands still until the
                // picture ends; the cast's end zooms it back.
                playerZoomOut();
                ultimatePlaying = true;
            }
            nByteData[bd_castSlot] = static_cast<int8_t>(skillId);
            skillTimers->start(button);
        }
    }
    // The guide's darkening goes with it, unless the ultimate now plays under its own.
    if (guideLifted && !ultimatePlaying) setDarkCover(0);
    games->dirtyFlags |= kDirtyRedraw;
}

void XPlayer::castManaSkill(int slot) {
    const int skillId = nSkillSlot[static_cast<size_t>(slot)];
    const auto cast = [this](int id) {
        return isSkillId(id) && games->gamesData &&
               games->gamesData->Qor_UsedSkill(*this, skillSlots[static_cast<size_t>(id)],
                                               nByteData[bd_moveDir]);
    };
    if (slot == kSkill4Slot && games->skillLinkKey == kSkill4LinkKey) cast(games->linkSkill);
    if (games->skillVariantKey == (slot == kSkill4Slot ? kSkill4VariantKey : kSkill5VariantKey))
        cast(skillId);

    const int cost = skillCost(skillId);
    if (isSkillId(skillId) && skillSlots[static_cast<size_t>(skillId)].ready() && nShortData[sd_mp] >= cost &&
        cast(skillId)) {
        nByteData[bd_castSlot] = static_cast<int8_t>(skillId);
        nShortData[sd_mp] = static_cast<int16_t>(nShortData[sd_mp] - cost);
        skillSlots[static_cast<size_t>(skillId)].cooldownCounter = 0;
    }
    games->dirtyFlags |= kDirtyRedraw;
}

void XPlayer::castGodsAnger() {
    if (AnswerAttack() && godAngryNum > 0 && games->gamesData) {
        --godAngryNum;
        const Point middle = disp->screenCentre() - games->view.offset;
        games->gamesData->Qor_CreatMagic(middle.x, middle.y, nByteData[bd_moveDir], kGodsAngerSpell, 0, this);
    }
    games->dirtyFlags |= kDirtyRedraw;
    actKey = KEY_NONE;
    if (touchKey == kJoystickFree) disp->clearPointer();
    disp->ClearPointerRect();
}

// ---- Moving attacks ----

int XPlayer::WhirlwindMove(int mode, int8_t flags) {
    int step = nByteData[bd_speed];
    if (moveStopFlag) {
        enter(ACT_FLY);
        moveStopFlag = false;
        step = 0;
    }
    int result = 0;
    // Without a held direction the hero keeps his place.
    if (lastDir != kNoDirection && step != 0) {
        const Point target =
            games->getNewPos(nShortData[sd_x], nShortData[sd_y], step, nByteData[bd_moveDir]);
        XObj* blocker = games->passAble(target.x, target.y, this);
        if (!blocker) {
            moveTo(target);
            games->dirtyFlags |= kDirtyRedraw;
        } else if (blocker != this && !blocker->animTable) {
            result = 1;
        } else if (blocker != this && mode == CLASS_PLAYER && touch(*blocker)) {
            result = 1;
        }
    }
    if ((flags & 0xFF) == ACT_SPIN) whirlwindStrike();
    return result;
}

void XPlayer::whirlwindStrike() {
    // Boxes of the frame's data strike on every n-th tick only; a marker box on every tick.
    const bool fromData = fillKeyFrameData(nByteData[bd_anim], frame(), kKeyAttackBoxes);
    const int every = nByteData[bd_frameTime] * ACT_SPIN;
    const bool strikes = !fromData || every < 2 || animTick % every == 0;
    if (!strikes) return;
    for (const Rect& box : attackBoxes()) RunAttack(box, ACT_SPIN);
}
