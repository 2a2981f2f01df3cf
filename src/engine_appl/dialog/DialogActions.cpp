// What an answered box does, by its id. Each action reads the key of the step and the box's result, and
// decides for itself whether it acts, closes the box or leaves it open.

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/resources/columns/StageColumns.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/UI_Goods.h"
#include "engine_appl/screens/UI_SelectMap.h"
#include "engine_appl/screens/UI_Skill.h"
#include "engine_appl/screens/UI_WareHouse.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"

namespace {

/// The world's text that labels an empty slot.
constexpr int kEmptySlotText = 81;
/// Chosen options arrive as keys from `KEY_FIRST_OPTION`; the script counts them from 1.
constexpr int kScriptOptions = 3;

constexpr int kNoMap = -1;

/// Which keys act, and what the others do.
enum class Gate : int8_t {
    ConfirmCloses,  ///< Confirm keys act, -7 closes, others leave the box open.
    AnyCloses,      ///< Confirm keys act, any other key closes.
    TouchCloses,    ///< As `ConfirmCloses`, but the fire key does not act.
    TouchOnly,      ///< Only -6 and a touch act; nothing closes the box.
};

enum class Answer : int8_t { Act, Close, Stay };

Answer gate(Gate kind, int key) {
    const bool fireOnly = key == KEY_FIRE;
    const bool needsTouch = kind == Gate::TouchCloses || kind == Gate::TouchOnly;
    if (Dialog::isConfirmKey(key) && !(needsTouch && fireOnly)) return Answer::Act;
    if (kind == Gate::TouchOnly) return Answer::Stay;
    if (kind == Gate::AnyCloses || key == KEY_SOFT_RIGHT) return Answer::Close;
    return Answer::Stay;
}

// Prices and texts.
constexpr int kSkillResetPrice = 10000;
constexpr int kExpPenaltyPercent = 10;
constexpr int kGoldPenaltyPercent = 10;
constexpr const char* kNoDiamonds = "钻石不足";
/// The goods row of the potions that come with a stage weapon.
constexpr int kStageWeaponPotion = 2;
enum UiWordLine : int { kWordNotEnough = 82 };
constexpr int kSlotTexts = 4;
enum SlotTextLine : int { kSaveFailedLine = 5, kSavedLine = 4 };

/// Takes a tenth, or another share, away, never below 0.
int lessShare(int value, int base, int percent) {
    return std::max(value - base * percent / 100, 0);
}

// Reviving where the hero fell.
constexpr int kRevivePrice = 20;
/// Maps from this one on, up to `kLastPaidReviveMap`, charge diamonds for a revive; the others charge
/// nothing.
constexpr int kFirstPaidReviveMap = 5;
constexpr int kLastPaidReviveMap = 129;

bool revivesForDiamonds(int mapId) {
    return mapId >= kFirstPaidReviveMap && mapId <= kLastPaidReviveMap;
}

// The tutorial guides' confirmations. Each confirmed step moves its guide's counter on by one and may latch
// a key for the world step that follows.
enum class GuideExtra : int8_t { None, LowerMark, OpenMenu };

struct GuideStep {
    int guide;  ///< 0 for `DLG_GUIDE`, up to 8 for `DLG_GUIDE_LAST`
    int16_t at;
    int key;  ///< `KEY_NONE` latches nothing
    GuideExtra extra = GuideExtra::None;
};

constexpr std::array kGuideSteps{
    GuideStep{0, 10, KEY_SOFT_LEFT},
    GuideStep{0, 60, KEY_SOFT_LEFT},
    GuideStep{0, 20, KEY_NONE},
    GuideStep{0, 40, KEY_JOY_DOWN},
    GuideStep{1, 40, KEY_SOFT_RIGHT},
    GuideStep{1, 10, KEY_SOFT_LEFT},
    GuideStep{1, 30, KEY_SOFT_LEFT},
    GuideStep{2, 30, KEY_SOFT_LEFT},
    GuideStep{2, 40, KEY_SOFT_LEFT},
    GuideStep{2, 10, KEY_NONE},
    GuideStep{3, 20, KEY_SOFT_LEFT},
    GuideStep{3, 70, KEY_SOFT_LEFT},
    GuideStep{3, 30, KEY_JOY_DOWN},
    GuideStep{4, 20, KEY_SOFT_LEFT},
    GuideStep{4, 30, KEY_SOFT_LEFT},
    GuideStep{4, 40, KEY_SOFT_LEFT},
    GuideStep{5, 80, KEY_SOFT_RIGHT},
    GuideStep{5, 170, KEY_SOFT_RIGHT},
    GuideStep{5, 10, KEY_SOFT_LEFT},
    GuideStep{5, 20, KEY_SOFT_LEFT},
    GuideStep{5, 40, KEY_JOY_DOWN},
    GuideStep{6, 10, KEY_NONE},
    GuideStep{6, 20, KEY_NONE},
    GuideStep{6, 30, KEY_NONE},
    GuideStep{6, 40, KEY_SOFT_LEFT, GuideExtra::LowerMark},
    GuideStep{7, 20, KEY_JOY_DOWN},
    GuideStep{7, 10, KEY_SOFT_LEFT},
    GuideStep{8, 10, KEY_NONE, GuideExtra::OpenMenu},
    GuideStep{8, 20, KEY_JOY_RIGHT},
    GuideStep{8, 50, KEY_SOFT_LEFT},
    GuideStep{8, 60, KEY_SOFT_RIGHT},
    GuideStep{8, 70, KEY_NONE},
};

}  // namespace

void Dialog::close() {
    resetDialog();
    disp->clearKey();
}

void Dialog::runAction(int key) {
    switch (dialogId) {
        case DLG_OPEN_RECORDS: openRecords(key); break;
        case DLG_SAVE_DONE: saveDone(); break;
        case DLG_SAVE_OVERWRITE: overwriteSlot(); break;
        case DLG_LOAD_SLOT: loadSlot(); break;
        case DLG_SKILL_LAYER: resetSkills(key); break;
        case DLG_STATUS_LAYER: resetAttributes(key); break;
        case DLG_PET_LAYER: resetPetPoints(key); break;
        case DLG_SCRIPT_PAY: payForScript(key, false); break;
        case DLG_SCRIPT_CHEST: payForScript(key, true); break;
        case DLG_RETURN_TOWN: returnToTown(key); break;
        case DLG_TO_TITLE: askToLeave(key); break;
        case DLG_DEATH_TO_TOWN: deathToTown(key); break;
        case DLG_SCRIPT_ASK: answerScript(isConfirmKey(key) ? kWaitThen : kWaitElse); break;
        case DLG_SELECT_RECORD: deleteRecord(key); break;
        case DLG_RUN_NOTICE: readMessageLine(); break;
        case DLG_SAVE_NOTICE:
            disp->bConfirm = true;
            close();
            break;
        case DLG_QUIT_GAME: quitToTitle(key); break;
        case DLG_NOTICE:
            if (isConfirmKey(key)) close();
            break;
        case DLG_SCRIPT_SELECT: chooseForScript(key); break;
        case DLG_REVIVE: reviveHero(key); break;
        case DLG_DISCARD_ITEM: {
            const Answer answer = gate(Gate::ConfirmCloses, key);
            if (answer == Answer::Stay) break;
            GameUI* screen = args.owner;
            close();
            if (answer == Answer::Act && screen) screen->discardSelected();
            break;
        }
        case DLG_SELL_ITEM: {
            const Answer answer = gate(Gate::ConfirmCloses, key);
            if (answer == Answer::Stay) break;
            auto* goods = dynamic_cast<UI_Goods*>(args.owner);
            close();
            if (answer == Answer::Act && goods) goods->confirmSale();
            break;
        }
        case DLG_WAREHOUSE_EXPAND: {
            const DialogArgs offer = args;
            const bool confirmed = gate(Gate::AnyCloses, key) == Answer::Act;
            close();
            if (confirmed && !offer.ints.empty()) UI_WareHouse::confirmExpansion(offer.owner, offer.ints[0]);
            break;
        }
        case DLG_LEARN_SKILL_GOLD: learnSkillForGold(key); break;
        case DLG_LEARN_SKILL_ROW: learnSkillRow(key); break;
        case DLG_COMBINE_BUY: buyForgedResult(key); break;
        case DLG_BUY_STAGE_WEAPON: buyStageWeapon(key); break;
        default:
            if (dialogId >= DLG_GUIDE && dialogId <= DLG_GUIDE_LAST) {
                stepGuide();
            } else {
                close();
            }
            break;
    }
}

void Dialog::openRecords(int key) {
    platform::log("enter save game 1 ");
    switch (gate(Gate::ConfirmCloses, key)) {
        case Answer::Act: {
            // The display's own manager opens the screen: it holds the labels of all three slots.
            RMSMg& saves = disp->saveManager();
            saves.slot = disp->recordCursor;
            saves.result = RMSMg::kResultNone;
            disp->prevState = disp->state;
            disp->state = STATE_RECORD;
            disp->recordSaveMode = true;
            close();
            break;
        }
        case Answer::Close: close(); break;
        case Answer::Stay: break;
    }
}

void Dialog::loadSlot() {
    if ((result & 0xFF) != kDialogYes) {
        close();
        return;
    }
    disp->loadingType = LOAD_SAVED_GAME;
    disp->state = STATE_LOADING;
    disp->loadingStep = 0;
    disp->recordLoaded = false;
    disp->loadRms = &disp->saveManager();
    disp->clearKey();
    disp->clearPointer();
    disp->bConfirm = true;
    game->dirtyFlags = kDirtyAll;
    close();
}

void Dialog::answerScript(int waitCode) {
    game->setGameStatus(GAME_STATUS_SCRIPT);
    if (args.run) args.run->waitCode = waitCode;
    close();
}

void Dialog::deleteRecord(int key) {
    const Answer answer = gate(Gate::ConfirmCloses, key);
    if (answer == Answer::Stay) return;
    disp->recordAction = kChoiceNone;
    if (answer == Answer::Act) {
        disp->clearKey();
        // The display's own manager holds every slot's label, so saving it keeps the other slots.
        RMSMg& saves = disp->saveManager();
        const auto slot = static_cast<size_t>(disp->recordSelected);
        if (slot < saves.nStrSave.size()) saves.nStrSave[slot] = game->text(kEmptySlotText);
        saves.saveSetting();
    }
    close();
}

void Dialog::readMessageLine() {
    // Rolling texts, captions and pictures end in their own steps.
    constexpr std::array kSelfEnding{DIALOG_STYLE_SCROLL, DIALOG_STYLE_SCROLL_HALF, DIALOG_STYLE_CAPTION,
                                     DIALOG_STYLE_AUTO};
    if (std::ranges::find(kSelfEnding, style) != kSelfEnding.end()) return;
    GameShare* waiting = args.run;
    const bool finished = finishMessageLine();
    close();
    if (finished) {
        dialogScroll = 0;
        if (waiting) waiting->resume();
    }
}

void Dialog::quitToTitle(int key) {
    if (gate(Gate::AnyCloses, key) == Answer::Act) {
        disp->returnToTitle();
        game->difficulty = 0;
        game->mapId = kNoMap;
        disp->menuSelection = -1;
    }
    close();
}

void Dialog::chooseForScript(int key) {
    const int option = key - KEY_FIRST_OPTION;
    if (option < 0 || option >= kScriptOptions) {
        result = kDialogOpen;
        return;
    }
    disp->playEffect(sfx::kDialog);
    if (args.run) {
        args.run->condition = option + 1;
        args.run->waitCode = kWaitChoice;
    }
    game->setGameStatus(GAME_STATUS_SCRIPT);
    close();
}

void Dialog::saveDone() {
    platform::log("enter save game 2 ");
    disp->clearKey();
    disp->bConfirm = true;
    game->dirtyFlags = kDirtyAll;
    RMSMg& saves = disp->saveManager();
    saves.slot = disp->recordCursor;
    saves.result = RMSMg::kResultSaved;
    if (saves.busy) saves.saveIntoSlot();
    close();
}

void Dialog::overwriteSlot() {
    RMSMg& saves = disp->saveManager();
    if ((result & 0xFF) != kDialogYes) {
        platform::log("not MOK");
        saves.saving = false;
        close();
        return;
    }
    saves.busy = true;
    const bool saved = saves.saveIntoSlot();
    // The notice replaces the question in the same box.
    setDialogInfo(DLG_SAVE_NOTICE);
    alert(disp->getString(kSlotTexts, saved ? kSavedLine : kSaveFailedLine), DIALOG_STYLE_LOW);
    disp->clearKey();
    game->dirtyFlags = kDirtyAll;
    if (saved) saves.result = RMSMg::kResultSaved;
}

void Dialog::resetSkills(int key) {
    // Fire acts only while the screen that asked shows no pop-up of its own.
    const bool popUp = args.owner && args.owner->nSubStatus != 0;
    const Answer answer = key == KEY_FIRE && popUp ? Answer::Stay : gate(Gate::ConfirmCloses, key);
    if (answer == Answer::Stay) return;
    close();
    if (answer == Answer::Close || !game->player) return;
    if (game->nMoney <= kSkillResetPrice) {
        notice(getLange(kWordNotEnough));
        return;
    }
    game->nMoney -= kSkillResetPrice;
    XPlayer& hero = *game->player;
    for (SkillSlot& skill : hero.skillSlots) {
        hero.skillPoints = static_cast<int16_t>(hero.skillPoints + skill.level);
        skill.level = 0;
    }
    hero.nSkillSlot.fill(kNoSkill);
    // Only the script that starts the skill tutorial opens the second rows.
    notice(game->text(kGameTextSkillsReset), DLG_NONE);
}

void Dialog::payForScript(int key, bool chest) {
    GameShare* waiting = args.run;
    const int cost = args.ints.empty() ? 0 : args.ints[0];
    const auto answer = [this, waiting](int waitCode, bool endCheck) {
        game->setGameStatus(GAME_STATUS_SCRIPT);
        if (!waiting) return;
        waiting->waitCode = waitCode;
        // A run that has reached the end of its script leaves the stack.
        const bool finished = waiting->pc == static_cast<int>(game->scriptWords(waiting->scriptId).size());
        if (endCheck && finished && !game->eventStack.empty()) game->removeScript(*waiting);
    };
    if (key == KEY_SOFT_RIGHT) {
        close();
        answer(kWaitElse, !chest);
        return;
    }
    if (key != KEY_SOFT_LEFT && key != KEY_ATTACK) return;
    close();
    if (game->nDiamonds >= cost) {
        game->nDiamonds -= cost;
        answer(kWaitThen, true);
        return;
    }
    notice(chest ? std::string(kNoDiamonds) : getLange(kWordNotEnough));
    answer(kWaitElse, true);
}

void Dialog::returnToTown(int key) {
    const Answer answer = gate(Gate::AnyCloses, key);
    close();
    if (answer != Answer::Act || !game->player) return;
    XPlayer& hero = *game->player;
    game->stageStatistics(game->selectMapId, game->difficulty, kStageLeft);
    if (hasIndex(hero.villages, hero.villageIndex) && game->share) {
        const VillageRecord& village = hero.villages[static_cast<size_t>(hero.villageIndex)];
        game->share->Transport(village.mapId, village.column, village.row, village.visited);
    }
    if (game->player) game->player->nIntData[id_hp] = game->player->maxHp();
}

void Dialog::askToLeave(int key) {
    // The quit question takes this box's place.
    if (gate(Gate::TouchCloses, key) == Answer::Act) {
        game->quitGame();
    } else if (gate(Gate::TouchCloses, key) == Answer::Close) {
        close();
    }
}

void Dialog::deathToTown(int key) {
    if (gate(Gate::TouchOnly, key) != Answer::Act) return;
    close();
    if (!game->player) return;
    XPlayer& hero = *game->player;
    hero.restartWithoutMoney();
    game->stageStatistics(game->selectMapId, game->difficulty, kStageLeft);
    hero.nExp[0] = lessShare(hero.nExp[0], hero.nExp[1], kExpPenaltyPercent);
    game->nMoney = lessShare(game->nMoney, game->nMoney, kGoldPenaltyPercent);
    if (game->getSetStatus(STATUS_MAP_ID, 0, false) != 0 && hasIndex(hero.villages, hero.villageIndex) &&
        game->share) {
        const VillageRecord& village = hero.villages[static_cast<size_t>(hero.villageIndex)];
        game->share->Transport(village.mapId, village.column, village.row, village.visited);
    }
}

void Dialog::buyForgedResult(int key) {
    constexpr size_t kRecipeArg = 4;
    const Answer answer = gate(Gate::ConfirmCloses, key);
    if (answer == Answer::Stay) return;
    const int recipe = args.ints.size() > kRecipeArg ? args.ints[kRecipeArg] : -1;
    close();
    if (answer == Answer::Close) return;
    switch (buyForged(recipe)) {
        case OfferResult::Bought: notice("购买成功，请去物品界面查看", DLG_NONE); break;
        case OfferResult::ShortOfDiamonds: notice(kNoDiamonds); break;
        case OfferResult::Refused: notice("包裹已满"); break;
    }
}

void Dialog::reviveHero(int key) {
    if (!game->player) {
        close();
        return;
    }
    XPlayer& hero = *game->player;
    if (!revivesForDiamonds(game->mapId)) {
        hero.nExp[0] = lessShare(hero.nExp[0], hero.nExp[1], kExpPenaltyPercent);
        hero.restartWithoutMoney();
        close();
        return;
    }
    if (isConfirmKey(key)) {
        if (game->nDiamonds < kRevivePrice) {
            // The question stays this box's: the player may still go back to town.
            hero.deathScreenOpen = true;
            alert(kNoDiamonds, DIALOG_STYLE_CENTRED);
            return;
        }
        close();
        game->nDiamonds -= kRevivePrice;
        hero.restart();
    } else if (key == KEY_SOFT_RIGHT) {
        close();
        hero.dead();
    }
}

void Dialog::stepGuide() {
    const int guide = dialogId - DLG_GUIDE;
    if (XPlayer* hero = game->player.get()) {
        int16_t& counter = hero->guideCounters[static_cast<size_t>(guide)];
        const auto step = std::ranges::find_if(kGuideSteps, [guide, &counter](const GuideStep& s) {
            return s.guide == guide && s.at == counter;
        });
        if (step != kGuideSteps.end()) {
            ++counter;
            if (step->key != KEY_NONE) disp->keyCode = step->key;
            if (step->extra == GuideExtra::LowerMark) hero->guideStepHeld = false;
            if (step->extra == GuideExtra::OpenMenu) disp->openCharacterMenu();
        }
    }
    close();
    runGuidedWorldStep();
}

void Dialog::runGuidedWorldStep() {
    Vekdisp& display = *disp;
    if (game->run(display.keyCode, display.pointerPacked)) {
        // A scene may have hidden the world as it ended it; the next game must be seen.
        display.scriptScreenFlag = false;
        display.returnToTitle();
        return;
    }
    const int key = display.keyCode;
    if (key == KEY_NONE || game->isMenuHide()) return;
    if (key == KEY_SOFT_LEFT || key == KEY_MENU) {
        if (display.keyLatched != KEY_NONE) display.openCharacterMenu();
        display.clearKey();
    }
}

void Dialog::buyStageWeapon(int key) {
    const Answer answer = gate(Gate::TouchCloses, key);
    if (answer == Answer::Stay) return;
    auto* screen = dynamic_cast<UI_SelectMap*>(args.owner);
    close();
    if (answer == Answer::Close || !screen || !game->player) return;
    const int price = disp->nStageData.get(game->selectMapId, STAGE_COL_WEAPON_PRICE);
    if (game->nDiamonds < price) {
        notice(kNoDiamonds, DLG_NONE);
        return;
    }
    screen->weaponDirty = true;
    game->nDiamonds -= price;
    XPlayer& hero = *game->player;
    hero.addObj(screen->stageWeaponId, OBJ_EQUIP, 1, false, false);
    hero.addObj(kStageWeaponPotion, OBJ_GOODS, screen->hpPotionNum, false, false);
    disp->AutoSave(false);
    notice("购买成功！", DLG_NONE);
}

// ---- Buying attribute points back ----

namespace {

constexpr int kPointRefundPrice = 1500;
/// A refunded point of VIT or WIS takes this much of the maximum HP or MP with it.
constexpr int kRefundPerPoint = 5;
enum RefundWord : int { kWordRefunded = 81 };

/// The attributes that both refunds take points from, in the order of the hero's base and pet points.
constexpr std::array<int, 4> kRefundedAttributes{sd_str, sd_agi, sd_vit, sd_wis};
enum RefundIndex : size_t { kRefundVit = 2, kRefundWis = 3 };

/// Takes `points` back from an object's attributes and answers their sum; every entry becomes 0.
int takePointsBack(XObj& object, std::array<int16_t, 4>& points) {
    int sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        auto& value = object.nShortData[static_cast<size_t>(kRefundedAttributes[i])];
        value = static_cast<int16_t>(value - points[i]);
        sum += points[i];
    }
    object.nIntData[id_maxHp] -= kRefundPerPoint * points[kRefundVit];
    points.fill(0);
    return sum;
}

}  // namespace

void Dialog::resetAttributes(int key) {
    const Answer answer = gate(Gate::ConfirmCloses, key);
    if (answer == Answer::Stay) return;
    close();
    if (answer == Answer::Close || !game->player) return;
    if (game->nDiamonds < kPointRefundPrice) {
        notice(getLange(kWordNotEnough));
        return;
    }
    game->nDiamonds -= kPointRefundPrice;
    XPlayer& hero = *game->player;
    const int wis = hero.nBaseStat[kRefundWis];
    hero.nShortData[sd_maxMp] = static_cast<int16_t>(hero.nShortData[sd_maxMp] - kRefundPerPoint * wis);
    const int sum = takePointsBack(hero, hero.nBaseStat);
    hero.attributePoints = static_cast<int16_t>(hero.attributePoints + sum);
    alert(getLange(kWordRefunded), DIALOG_STYLE_CENTRED);
}

void Dialog::resetPetPoints(int key) {
    // Fire acts only while the screen that asked shows no pop-up of its own.
    const bool popUp = args.owner && args.owner->nSubStatus != 0;
    const Answer answer = key == KEY_FIRE && popUp ? Answer::Stay : gate(Gate::ConfirmCloses, key);
    if (answer == Answer::Stay) return;
    close();
    // Without a pet out there is nothing to take the points from, and nothing is paid.
    if (answer == Answer::Close || !game->player || !game->pet) return;
    if (game->nDiamonds < kPointRefundPrice) {
        notice(getLange(kWordNotEnough));
        return;
    }
    game->nDiamonds -= kPointRefundPrice;
    XPlayer& hero = *game->player;
    const int sum = takePointsBack(*game->pet, hero.petStatPoint);
    hero.petPoint = static_cast<int16_t>(hero.petPoint + sum);
    notice(getLange(kWordRefunded), DLG_NONE);
}

void Dialog::learnSkillForGold(int key) {
    const Answer answer = gate(Gate::TouchCloses, key);
    if (answer == Answer::Stay) return;
    const auto* screen = dynamic_cast<UI_Skill*>(args.owner);
    if (answer == Answer::Close || !screen || !game->player) {
        close();
        return;
    }
    XPlayer& hero = *game->player;
    const int row = screen->skillIndex();
    if (!hasIndex(hero.skillSlots, row)) {
        close();
        return;
    }
    SkillSlot& skill = hero.skillSlots[static_cast<size_t>(row)];
    const int maximum = disp->nSkillData.get(row, SKILL_COL_MAX_LEVEL);
    // A skill at its maximum is never paid for, however often the question is confirmed.
    if (skill.level >= maximum) {
        close();
        notice(game->text(kGameTextSkillAtMaximum));
        return;
    }
    const int price = UI_Skill::learnPrice(row, skill.level);
    if (game->nMoney < price) {
        close();
        notice("金币不足");
        return;
    }
    game->nMoney -= price;
    ++skill.level;
    skill.skillId = static_cast<int8_t>(disp->nSkillData.get(row, SKILL_COL_RECORD_VALUE));
    hero.checkAllSkillLearnt();
    disp->AutoSave(false);
    disp->clearKey();
    if (skill.level >= maximum) {
        close();
        return;
    }
    // The question stays open for the next level, at that level's price.
    ask("是否花费" + std::to_string(UI_Skill::learnPrice(row, skill.level)) + "金币学习此技能");
}

void Dialog::learnSkillRow(int key) {
    const Answer answer = gate(Gate::TouchCloses, key);
    if (answer == Answer::Stay) return;
    // The first three ints are the rows, then the stride per hero class, then the three maxima.
    const std::vector<int> ints = args.ints;
    close();
    if (answer == Answer::Close || !game->player || ints.size() < 7) return;
    XPlayer& hero = *game->player;
    const int base = ints[3] * game->heroClass;
    std::array<int, 3> rows{};
    for (size_t k = 0; k < rows.size(); ++k) rows[k] = ints[k] + base;
    const auto atMaximum = [&](size_t k) {
        return !hasIndex(hero.skillSlots, rows[k]) ||
               hero.skillSlots[static_cast<size_t>(rows[k])].level >= ints[4 + k];
    };
    if (atMaximum(0) && atMaximum(1) && atMaximum(2)) {
        notice("该行技能等级已经达到最大");
        return;
    }
    if (game->nDiamonds < UI_Skill::kRowPrice) {
        notice(kNoDiamonds);
        return;
    }
    game->nDiamonds -= UI_Skill::kRowPrice;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (!hasIndex(hero.skillSlots, rows[k])) continue;
        SkillSlot& skill = hero.skillSlots[static_cast<size_t>(rows[k])];
        const int cooldown = disp->nSkillData.get(rows[k], SKILL_COL_COOLDOWN);
        skill.level = static_cast<int8_t>(ints[4 + k]);
        skill.skillId = static_cast<int8_t>(disp->nSkillData.get(rows[k], SKILL_COL_RECORD_VALUE));
        skill.cooldown = skill.cooldownCounter = static_cast<int8_t>(cooldown);
    }
    // The row's first skill goes onto the button of its own group, and off any other.
    const int first = rows[0];
    const int number = first % kSkillsPerClass;
    const int button = number < 8 ? 0 : number < 16 ? 1 : 2;
    hero.holdSkill(button, first);
    hero.checkAllSkillLearnt();
    disp->AutoSave(false);
}
