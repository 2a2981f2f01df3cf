// The system command of event scripts: countdowns, shops, the codes that raise guides and gifts, counters,
// and the story's progress.

#include <algorithm>
#include <array>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

using namespace operand;

enum CountdownOp : int { kCountdownSet = 1, kCountdownShow = 2, kCountdownTest = 3, kCountdownClear = 4 };
/// Frames of play in one unit of `kCountdownSet`: twenty seconds.
constexpr int kCountdownUnit = 600;
/// `kSystemV` values, as stored.
constexpr int kStoredZero = kSignedBias;
constexpr int kStoredOne = kSignedBias + 1;

/// `kSystemB` of the shop command that opens one of the two other screens.
constexpr int kOtherScreens = 7;

enum ProgressOp : int {
    kProgressHealAndRecords = 0,
    kProgressTitle = 1,
    kProgressStoryTest = 2,
    kProgressUnlockSkill = 3,
    kProgressClassChoice = 4,
    kProgressOpenStage = 6,
    kProgressStageClear = 7,
    kProgressUiAnime = 8,
};
constexpr int kRecordsQuestion[] = {4, 9};  ///< Entry and line of the text table.
constexpr int kFirstUiAnime = 9;

enum CounterMode : int { kCounterSet = 0, kCounterAdd = 1 };
enum CounterTest : int { kCounterBelow = 0, kCounterAtLeast = 1 };
constexpr int kLatchTest = 0;
constexpr int kCounterCount = 31;
/// The counter that the stage's exit watches.
constexpr int kExitCounter = 1;

/// Codes of `kSysCode`.
enum SystemCode : int {
    kCodeThen = 1,
    kCodeChest = 3,
    kCodeScriptFlag = 12,
    kCodeScriptMark = 13,
    kCodePetGift = 14,
    kCodeMarkA = 15,
    kCodeSelectMap = 17,
    kCodeMarkB = 18,
    kCodeRating = 20,
};
constexpr int kChestPrice = 20;
constexpr int kPetGiftCount = 10;

/// A tutorial that a code raises: a guide record of the hero, or else one of his guide marks.
struct Guide {
    int code = 0;
    GuideRecord XPlayer::*record = nullptr;
    int mark = -1;
    int anime = 0;
    bool waits = false;  ///< The run stays on the word until the guided screen resumes it.
};
constexpr std::array kGuides{
    Guide{4, &XPlayer::combineGuide, -1, 14},       Guide{6, nullptr, kMarkSkills, 13},
    Guide{7, &XPlayer::goodsGuide, -1, 14, true},   Guide{9, &XPlayer::statusGuide, -1, 14},
    Guide{21, nullptr, kMarkJoystick, 15},          Guide{22, nullptr, kMarkAttack, 14},
    Guide{23, nullptr, kMarkAttack2, 14},           Guide{24, &XPlayer::skillGuide, -1, 14, true},
    Guide{25, &XPlayer::talentGuide, -1, 14},       Guide{26, &XPlayer::hudGuide, -1, 14},
    Guide{27, &XPlayer::skillGuide2, -1, 14, true}, Guide{28, &XPlayer::ultimateGuide, -1, 13},
};
enum GuideCode : int { kGuideSkill = 24, kGuideTalent = 25, kGuideSkillRow = 27, kGuideUltimate = 28 };
/// Indices of `XPlayer::menuOpen` that the skill and talent guides raise.
constexpr int kSkillMenuSeen = 1;
constexpr int kTalentMenuSeen = 2;
/// The ultimate guide dims the world under the hero.
constexpr int kGuideCoverOpacity = 100;
/// The skill button of the ultimate.
constexpr int kUltimateButton = 2;

}  // namespace

GameShare::Flow GameShare::system(GameShare& run, ScriptWord word) {
    switch (word[kSystemSub]) {
        case kSysCountdown: return countdown(run, word);
        case kSysShop: return openShop(word);
        case kSysCode: return systemCode(run, word);
        case kSysFlyAndReset:
            if (word[kSystemA] == 1 && games->gamesData) games->gamesData->bFlyCrossMap = false;
            if (word[kSystemA] == 0 && games->player) games->player->resetOnMapLoad = true;
            return Flow::Next;
        case kSysStateAdd: {
            const int map = word[kSystemA];
            const int object = word[kSystemB];
            if (map < static_cast<int>(games->mapObjStates.size())) {
                Bytes& states = games->mapObjStates[static_cast<size_t>(map)];
                if (object < static_cast<int>(states.size())) {
                    int8_t& state = states[static_cast<size_t>(object)];
                    state = static_cast<int8_t>(state + word[kSystemV] - kSignedBias);
                }
            }
            return Flow::Next;
        }
        case kSysCounter: return counters(word);
        case kSysCounterTest: return testCounter(run, word);
        case kSysProgress: return progress(run, word);
        default: return Flow::Next;
    }
}

GameShare::Flow GameShare::countdown(GameShare& run, ScriptWord word) {
    const int a = word[kSystemA];
    switch (word[kSystemB]) {
        case kCountdownSet: games->frameCountdown = kCountdownUnit * a; break;
        case kCountdownShow:
            if (a == 0) games->countdownShown = true;
            if (a == 1) games->countdownShown = false;
            break;
        case kCountdownTest: return branch(run, games->frameCountdown > 0);
        case kCountdownClear:
            if (word[kSystemV] == kStoredOne) games->stageClearTime = 0;
            if (word[kSystemV] == kStoredZero) games->frameCountdown = 0;
            break;
        default: break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::openShop(ScriptWord word) {
    const int b = word[kSystemB];
    int screen = GAME_STATUS_UI_SHOPPING;
    if (b != kOtherScreens) {
        games->shopType = static_cast<int8_t>(b);
        games->shopArg = static_cast<int8_t>(word[kSystemA]);
    } else if (word[kSystemV] == kStoredZero || word[kSystemV] == kStoredOne) {
        screen = word[kSystemV] == kStoredZero ? GAME_STATUS_UI_WAREHOUSE : GAME_STATUS_UI_LUCKYDRAW;
        if (disp) disp->clearPointer();
    } else {
        return Flow::Next;
    }
    games->openScreen(screen);
    return Flow::Next;
}

GameShare::Flow GameShare::systemCode(GameShare& run, ScriptWord word) {
    const int code = word[kSystemA];
    XPlayer* hero = games->player.get();
    if (std::ranges::any_of(kGuides, [code](const Guide& guide) { return guide.code == code; })) {
        return hero ? showGuide(code) : Flow::Next;
    }
    switch (code) {
        case kCodeThen: run.eventKind = EVENT_THEN; break;
        case kCodeChest: {
            Dialog& box = Dialog::getInstance();
            box.setDialogInfo(DLG_SCRIPT_CHEST, {.run = &run, .ints = {kChestPrice}});
            box.ask("是否消耗20钻石开启宝箱？");
            return Flow::Leave;
        }
        case kCodeScriptFlag:
            if (hero) hero->scriptFlag = true;
            break;
        case kCodeScriptMark: games->scriptMark = 1; break;
        case kCodePetGift:
            if (!hero) break;
            // The pet comes with its first food, and follows the hero from here on. Later calls only open
            // its screen: food that came with every talk would never run out.
            if (!hero->hasPet && games->pet) {
                hero->hasPet = true;
                hero->petOut = true;
                // Its figure first: an object without one takes no level.
                games->placePet();
                games->pet->reset();
                hero->addObj(0, OBJ_PETITEM, kPetGiftCount, false, false);
            }
            games->openScreen(GAME_STATUS_UI_PET);
            hero->GetsetGameTimer(true);
            hero->petGuide = true;
            break;
        case kCodeMarkA:
            if (disp) disp->scriptMarkA = true;
            break;
        case kCodeSelectMap:
            games->openScreen(GAME_STATUS_UI_SELECTMAP);
            if (hero) hero->GetsetGameTimer(true);
            break;
        case kCodeMarkB:
            if (disp) disp->scriptMarkB = true;
            break;
        case kCodeRating: break;  // No rating service on this platform.
        default:
            // Every other code leads to the world map. With a mode in B the script shows it, and waits until
            // it is confirmed.
            if (word[kSystemB] != 0) {
                games->mapScreenMode = static_cast<uint8_t>(word[kSystemB]);
                run.waitCode = kWaitWorldMap;
                if (hero) hero->GetsetGameTimer(true);
                return Flow::Stop;
            }
            games->openScreen(GAME_STATUS_UI_MAP);
            if (hero) hero->GetsetGameTimer(true);
            break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::showGuide(int code) {
    XPlayer& hero = *games->player;
    const Guide& guide = *std::ranges::find(kGuides, code, &Guide::code);
    if (guide.waits && guide.record && (hero.*guide.record).shown) {
        // Shown already: the game plays on while the guided screen has not resumed the run.
        if (disp) games->setGameStatus(disp->returnGameStatus);
        return Flow::Stop;
    }
    hero.setAllGuideToFalse();
    if (guide.record) {
        GuideRecord& record = hero.*guide.record;
        record.shown = true;
        if (code != kGuideUltimate) record.step = 0;
    } else {
        hero.guideMarks[static_cast<size_t>(guide.mark)] = true;
    }
    if (code == kGuideSkill) hero.menuOpen[kSkillMenuSeen] = true;
    if (code == kGuideTalent) hero.menuOpen[kTalentMenuSeen] = true;
    if (code == kGuideSkillRow) hero.skillRowLock = false;
    if (disp) disp->loadUiAnime(guide.anime);
    if (code == kGuideUltimate) {
        // The foes wait for the cast and nothing else is taken, so the star is lit and ready whatever the
        // fights before left of the rage or of its cooldown.
        hero.rageGauge.setResourceQuantity(hero.rageGauge.getResourceMaxQuantity());
        hero.finishSkillCooldown(kUltimateButton);
        hero.setDarkCover(kGuideCoverOpacity);
        games->pauseNpcs(false);
    }
    if (!guide.waits) return Flow::Next;
    if (disp) games->setGameStatus(disp->returnGameStatus);
    return Flow::Stop;
}

GameShare::Flow GameShare::counters(ScriptWord word) {
    const int mode = word[kSystemA];
    const int counter = word[kSystemB];
    const int value = word[kSystemV] - kSignedBias;
    if (counter >= 1 && counter <= kCounterCount) {
        int8_t& slot = games->scriptCounters[static_cast<size_t>(counter - 1)];
        if (mode == kCounterAdd) slot = static_cast<int8_t>(slot + value);
        if (mode == kCounterSet) slot = static_cast<int8_t>(value);
    }
    // One frame of the world without input, so that the change shows at once.
    XPlayer* hero = games->player.get();
    if (!hero || hero->run(0, 0)) return Flow::Next;
    games->runNPC(0, 0);
    games->runMagic();
    if (!games->cameraLocked && games->bufferMap) games->bufferMap->PlayerCenter(*hero);
    return Flow::Next;
}

GameShare::Flow GameShare::testCounter(GameShare& run, ScriptWord word) {
    const int counter = word[kSystemA];
    if (counter == kLatchTest) {
        const bool taken = !games->counterFlag;
        games->counterFlag = false;
        return branch(run, taken);
    }
    if (counter > kCounterCount) return Flow::Next;
    const int value = word[kSystemV] - kSignedBias;
    const auto counterValue = [this](int n) { return games->scriptCounters[static_cast<size_t>(n - 1)]; };
    switch (word[kSystemB]) {
        case kCounterAtLeast:
            if (counterValue(counter) >= value) games->counterFlag = true;
            break;
        case kCounterBelow:
            if (counterValue(counter) < value) {
                games->counterFlag = true;
            } else if (counterValue(kExitCounter) >= value) {
                // The stage's exit opens for good.
                if (disp) disp->animeStatus = true;
                games->passOpen = true;
                RMSMg::instance().saveMapStatus();
            }
            break;
        default: break;
    }
    return Flow::Next;
}

GameShare::Flow GameShare::progress(GameShare& run, ScriptWord word) {
    const int a = word[kSystemA];
    XPlayer* hero = games->player.get();
    switch (word[kSystemB]) {
        case kProgressHealAndRecords: {
            if (hero) {
                hero->nIntData[id_hp] = hero->nIntData[id_maxHp];
                hero->nShortData[sd_mp] = hero->nShortData[sd_maxMp];
            }
            Dialog& box = Dialog::getInstance();
            box.setDialogInfo(DLG_OPEN_RECORDS);
            box.ask(disp ? disp->getString(kRecordsQuestion[0], kRecordsQuestion[1]) : std::string());
            return Flow::Next;
        }
        case kProgressTitle: games->CheckTitleLevel(a, true); return Flow::Next;
        case kProgressStoryTest: return branch(run, games->storyValue >= a);
        case kProgressUnlockSkill:
            if (hero && a < kSkillSlotCount) hero->skillSlots[static_cast<size_t>(a)].unlocked = 1;
            return Flow::Next;
        case kProgressClassChoice:
            run.condition = games->heroClass + 1;
            games->setGameStatus(GAME_STATUS_SCRIPT);
            run.waitCode = kWaitChoice;
            return Flow::Stop;
        case kProgressOpenStage: {
            const int stage = a == 0 ? 0 : a - 1;
            games->stageOpen[static_cast<size_t>(std::min(stage, kStageCount - 1))] = 1;
            // Opening a stage clears the one before it.
            if (stage >= 1 && stage <= kStageCount) {
                games->stageState[static_cast<size_t>(stage - 1)] = STAGE_STATE_CLEARED;
            }
            RMSMg::instance().saveMapStatus();
            return Flow::Next;
        }
        case kProgressStageClear:
            if (disp) disp->clearPointer();
            games->openScreen(GAME_STATUS_UI_STAGECLEAR);
            if (hero) hero->GetsetGameTimer(true);
            return Flow::Next;
        case kProgressUiAnime:
            if (disp) {
                disp->uiAnimeShown = true;
                disp->uiAnimeId = std::max(a, kFirstUiAnime);
                disp->uiAnimeParam = word[kSystemV] - kSignedBias;
                disp->loadUiAnime(disp->uiAnimeId);
            }
            run.waitCode = kWaitUiAnime;
            return Flow::Stop;
        default: return Flow::Next;
    }
}
