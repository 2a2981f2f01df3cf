// The world's frame: what the game status does, the play step, and the 20 Hz clock.

#include <algorithm>
#include <array>

#include "engine_appl/actors/Magic.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

/// The clock's step, in seconds.
constexpr double kTick = 0.05;

/// Where the goods stacks of each potion lie, tried in this order.
struct PotionRule {
    // Each number is both an index into the hero's goodsItems and a row of the potion table.
    std::array<int, 4> rows;
    int16_t type = 0;
};
constexpr PotionRule kHpPotions{{3, 2, 1, 0}, ITEM_HP_POTION};
constexpr PotionRule kMpPotions{{7, 6, 5, 4}, ITEM_MP_POTION};
/// The slot kind that `GamesData::GoodsCounter` counts a drunk potion by.
constexpr int kPotionSlotKind = 8;

/// The death of a hero whose life ran out by itself, as by poison.
constexpr int kWastedAway = 7;

/// Maps whose weather rains, and maps where it snows; the rest have none.
constexpr std::array<int, 7> kRainyMaps{5, 6, 7, 8, 9, 10, 11};
constexpr std::array<int, 6> kSnowyMaps{19, 20, 27, 36, 37, 44};

// A map on neither list has no weather.
int weatherOfMap(int map) {
    if (std::ranges::find(kRainyMaps, map) != kRainyMaps.end()) return kWeatherRain;
    if (std::ranges::find(kSnowyMaps, map) != kSnowyMaps.end()) return kWeatherSnow;
    return kWeatherNone;
}

// Whole-number timers count frames and stop at 0. A float picks the overload below instead, which
// counts seconds and loses one tick per call.
template <class T>
void countDown(T& timer) {
    if (timer > 0) --timer;
}

void countDown(float& seconds) {
    seconds = static_cast<float>(seconds - kTick);
    if (seconds <= 0) seconds = 0;
}

/// Drinks the first potion of the rule's rows that has an effect.
void drinkPotion(Games& world, const PotionRule& rule) {
    XPlayer& hero = *world.player;
    // The stack must exist, hold at least one potion and have the right type in the table. Without
    // a display there is no table, so nothing is drunk.
    const auto isPotion = [&](int row) {
        if (row >= static_cast<int>(hero.goodsItems.size())) return false;
        const ItemRecord& stack = hero.goodsItems[static_cast<size_t>(row)];
        return stack.it_count > 0 && disp && disp->nPotionsData.get(row, GOODS_COL_TYPE) == rule.type;
    };
    const auto* row = std::ranges::find_if(rule.rows, isPotion);
    if (row == rule.rows.end()) return;
    // The potion is only taken once it has done its work: not while its cooldown runs, nor at a full gauge.
    if (!hero.usedItem(*row)) return;
    if (world.gamesData) world.gamesData->GoodsCounter(*row, kPotionSlotKind, -1, false);
    --hero.goodsItems[static_cast<size_t>(*row)].it_count;
}

}  // namespace

// Returns true only when there is no world to run. The joypad is locked at the start of each frame
// and runPlay unlocks it, so it stays locked during scripts, screens and dialogs.
bool Games::run(int key, int pointer) {
    if (player) player->setJoypadLock(true);
    if (noWorld) return true;
    critHit = false;
    eliteBarShown = false;
    // An open dialog with text stops the frame here, before the status counter and the skill link
    // move.
    if (dialog && dialog->strInfo) return false;

    ++status[0];
    // The first frame after a suspension throws away its input, both the stored one and the values
    // passed in, so old presses do not act on the world.
    if (drawSuspended) {
        drawSuspended = false;
        if (disp) {
            disp->clearKey();
            disp->clearPointer();
        }
        key = 0;
        pointer = 0;
    }
    countDownSkillLink();
    // A false result skips the closing work on the draw list and the words.
    if (runStatus(key, pointer)) finishFrame();
    return false;
}

void Games::countDownSkillLink() {
    // A time of 0 leaves everything alone, so the link is cleared just once, on the step from 1 to
    // 0.
    if (skillLinkTime <= 0 || --skillLinkTime > 0) return;
    skillVariantKey = 0;
    skillLinkKey = 0;
    linkSkill = 0;
    skillIconShift = {};
}

// Returns false when the frame must not be finished: while halted, or when the play step broke
// off. Play and script return before the sound effects are paused, so the pause applies to the
// other statuses only.
bool Games::runStatus(int key, int pointer) {
    const int now = gameStatus();
    if (now == GAME_STATUS_PLAY) return runPlay(key, pointer);
    if (now == GAME_STATUS_SCRIPT) {
        runScript(key, pointer);
        return true;
    }
    if (disp) disp->pauseAllSoundEffect();
    switch (now) {
        case GAME_STATUS_ENTER_MAP:
        // Entering goes on to the map script status, then to the script status, one status per
        // frame.
        case GAME_STATUS_ENTER_NEW_MAP: enterMap(); break;
        case GAME_STATUS_MAP_ENTERED: setGameStatus(GAME_STATUS_MAP_SCRIPT); break;
        case GAME_STATUS_HALTED: return false;
        case GAME_STATUS_MAP_SCRIPT: startMapScript(); break;
        case GAME_STATUS_QTE: runQuickTime(key, pointer); break;
        default:
            if (screenOfStatus(now) != SCREEN_NONE) uiScreens.run(key, pointer);
            break;
    }
    return true;
}

void Games::enterMap() {
    // A change in this count shows that a trigger has loaded another map, after which the loop
    // must not go on over the new map's NPCs.
    const int loads = mapLoads_;
    if (share) share->triggerSystem(EVENT_ENTER_MAP, true);
    // An entry script may lead elsewhere at once; that map's entry is the next frame's business.
    for (size_t i = 0; i < npcs.size() && mapLoads_ == loads; ++i) {
        if (npcs[i]->animTable) npcs[i]->runTrigger(EVENT_ENTER_MAP);
    }
    // Leaves the status as the new load set it; going on would overwrite it with the map script
    // status.
    if (mapLoads_ != loads) return;
    dirtyFlags |= kDirtyRedraw | kDirtyDrawList;
    setGameStatus(GAME_STATUS_MAP_SCRIPT);
}

void Games::startMapScript() {
    constexpr int kMapStartScript = 1;
    pushScript(kMapStartScript, EVENT_MAP_START, objectState(kMapStartScript), nullptr);
    if (disp) disp->returnGameStatus = GAME_STATUS_PLAY;
    setGameStatus(GAME_STATUS_SCRIPT);
}

void Games::runQuickTime(int key, int pointer) {
    runMagic();
    // Done and timed out both lead back to play. The input is then cleared, so the last press of
    // the sequence does not carry over into the play step.
    if (runQTE(key, pointer) == kQuickTimeRunning) return;
    setGameStatus(GAME_STATUS_PLAY);
    if (!disp) return;
    disp->clearKey();
    disp->clearPointer();
    disp->ClearPointerRect();
}

// Runs one play frame in a fixed order: timers, goods, potions, hero, pet, NPCs, magic, weather,
// camera. When the hero, the pet or an NPC returns true, the rest is skipped and the frame is not
// finished.
bool Games::runPlay(int key, int pointer) {
    if (disp) disp->usePlayResolution();
    countDown(frameCountdown);
    if (player) {
        player->setJoypadLock(false);
        player->showSkillProgressTimer();
        countDownHeroTimers();
    }
    runDownGoods();
    if (player) {
        drinkPotions();
        if (player->run(key, pointer)) return false;
        // The pet moves only while it is out and the hero is not hidden by a scene.
        if (pet && player->petOut && !player->sceneHide && pet->run(key, pointer)) return false;
    }
    if (runNPC(key, 0)) return false;
    runMagic();
    runWeather();
    if (bufferMap) {
        // The started flag makes initBlackScreen run once per black screen, and it is reset when
        // the screen is no longer black.
        if (bufferMap->blackScreen && !bufferMap->blackScreenStarted) {
            bufferMap->blackScreenStarted = true;
            bufferMap->initBlackScreen();
        } else if (!bufferMap->blackScreen) {
            bufferMap->blackScreenStarted = false;
        }
    }
    for (Weather& line : weathers) line.run(kWeatherSpeedLine);
    // Comes last, so the camera follows where the hero stands after this frame's movement.
    if (!cameraLocked && bufferMap && player) bufferMap->PlayerCenter(*player);
    return true;
}

void Games::countDownHeroTimers() {
    XPlayer& hero = *player;
    for (int16_t& timer : hero.actionTimers) countDown(timer);
    countDown(hero.hurtImmuneTime);
    countDown(hero.hpBarTime);
    countDown(hero.eliteBarTime);
    // The combo is lost on the step from 1 to 0; a timer already at 0 leaves the number alone.
    if (hero.comboTimer > 0 && --hero.comboTimer == 0) hero.comboNum = 0;
}

// AutoDrink holds percentages: with a maximum life of 500 and a setting of 30, the hero drinks
// below 150. At most one potion of each kind is drunk per frame.
void Games::drinkPotions() {
    XPlayer& hero = *player;
    const int hpFloor = hero.maxHp() * AutoDrink[0] / 100;
    if (hero.hp() < hpFloor) {
        if (hero.hp() < 1) {
            // The flag lets the cause and the death action be set once, not again on each frame
            // that the life stays below 1.
            if (!hero.deathPending) {
                hero.nByteData[bd_deathCause] = kWastedAway;
                hero.deathPending = true;
                hero.setAction(hero.nByteData[bd_moveDir], hero.nByteData[bd_face], ACT_DEAD);
            }
        } else if (!hero.deathPending) {
            drinkPotion(*this, kHpPotions);
        }
    }
    const int mpFloor = hero.nShortData[sd_maxMp] * AutoDrink[1] / 100;
    if (hero.nShortData[sd_mp] < mpFloor && !hero.deathPending) drinkPotion(*this, kMpPotions);
}

void Games::runWeather() {
    if (!weatherOn || weatherParticles.empty()) return;
    const int kind = weatherOfMap(mapId);
    for (Weather& particle : weatherParticles) particle.run(kind);
}

// True means that an NPC ended the step; those after it do not run in this frame. NPCs without an
// animTable are skipped.
bool Games::runNPC(int key, int pointer) {
    // Indices, not iterators: an NPC may add others, or leave the map with all of them.
    for (size_t i = 0; i < npcs.size(); ++i) {
        XObj& npc = *npcs[i];
        if (npc.animTable && npc.run(key, pointer)) return true;
    }
    return false;
}

void Games::runMagic() {
    if (gamesData) gamesData->runMagics();
}

void Games::runDownGoods() {
    if (!player || !gamesData) return;
    constexpr int kPull = 12;
    constexpr int kNear = 11;
    const Point hero = player->position();
    // Moves one axis by 12 while the gap is above 11, so a step cannot pass the hero: a gap of 12
    // closes to 0 and one of 15 to 3.
    const auto pull = [](int& at, int target) {
        if (at - target > kNear) {
            at -= kPull;
        } else if (target - at > kNear) {
            at += kPull;
        }
    };
    for (DownGoods& goods : gamesData->downGoods) {
        pull(goods.x, hero.x);
        pull(goods.y, hero.y);
    }
    // Equal to the gap at which the pull stops, so goods that have come to rest near the hero are
    // within reach.
    constexpr int kReach = 11;
    pickUpGoods(player->defrect.movedBy(hero), kReach);
}

// Advances the clocks that run in seconds. Outside the play status it pauses the hero's skill
// timer and hides the combo effect; an open dialog holds everything back.
void Games::run20TimesEverySecond() {
    if (!disp || disp->state != STATE_GAME || !player || noWorld) return;
    if (gameStatus() != GAME_STATUS_PLAY) {
        player->pauseSkillProgressTimer();
        player->pauseAndHideComboEffect(true, false);
        return;
    }
    if (disp->dialogOpen()) return;
    // The ultimate's full-screen picture takes a frame a tick, while the world stands still.
    player->drawUltimateEffect();
    player->resumeSkillProgressTimer();
    player->resumeAndShowComboEffect();
    // Asked a second time, so a dialog that has opened during the calls above also stops the
    // clocks.
    if (disp->dialogOpen()) return;
    stageClearTime = static_cast<float>(stageClearTime + kTick);
    countDown(player->noHitTime);
    countDown(player->attackCooldown);
    for (const auto& npc : npcs) {
        if (npc->attackCooldown > 0) countDown(npc->attackCooldown);
    }
    disp->showUiAnime();
}

void Games::pauseNpcs(bool withHero) {
    npcsPaused = true;
    for (const auto& npc : npcs) {
        // Classes from CLASS_TOWNSFOLK up are not paused and keep the flag they had.
        if (npc->objClass < CLASS_TOWNSFOLK) npc->paused = true;
    }
    if (withHero && player) player->paused = true;
}

void Games::resumeNpcs(bool withHero) {
    npcsPaused = false;
    // Wider than pauseNpcs: the flag is cleared whatever the class.
    for (const auto& npc : npcs) npc->paused = false;
    if (withHero && player) player->paused = false;
}

// A frame that marked nothing dirty leaves the words where they are. The flags are read here but
// not cleared.
void Games::finishFrame() {
    if (dirtyFlags == 0) return;
    if (dirtyFlags & kDirtyDrawList) rebuildDrawList();
    moveWords();
}
