// The stage select's life and input: choosing a stage, paging, entering at a difficulty and asking to buy
// the stage weapon.
#include "engine_appl/screens/UI_SelectMap.h"

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/StageColumns.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

// Stages count from 0, so with sixteen of them this is 15. At three to a page it stands alone on
// the last page: 5 * 3 + 0 = 15.
constexpr int kLastStage = kStageCount - 1;
/// The hero faces this way on arriving.
constexpr int kArrivalDirection = 1;
/// From this stage on the story has introduced the red dots of the menus.
constexpr int kFirstStageWithTips = 2;
/// `XPlayer::menuOpen`: whether any red dot may show.
constexpr int kAllTips = 0;

/// The two steps of the first entry's guide.
enum GuideStep : int { kGuideChooseSlot = 0, kGuideChooseDifficulty = 1, kGuideDone = -1 };

constexpr const char* kStageClosed = "关卡未开启";
constexpr const char* kDifficultyClosed = "尚未开启该难度";
constexpr const char* kWeaponStageClosed = "关卡未开启，您还不能购买这把武器！";
constexpr const char* kNoDiamonds = "钻石不足";
constexpr const char* kGuidedEntry = "选择难度成功，开始进入关卡！";

// Indexed by stage, in stage order. A missing entry would still compile but leave a null pointer,
// from which `recommendedLevel` cannot build a string, so the table has to grow together with
// `kStageCount`.
constexpr std::array<const char*, kStageCount> kRecommendedLevels{
    "LV.5~8",   "LV.7~12",  "LV.10~15", "LV.15~20", "LV.20~25", "LV.22~30", "LV.28~35", "LV.32~38",
    "LV.36~42", "LV.43~48", "LV.48~55", "LV.55~65", "LV.64~72", "LV.72~82", "LV.80~95", "LV.25~99",
};

// The range check in front of the arrays and tables indexed by stage. It takes an int, so a
// negative number is refused before a cast to `size_t` could turn it into a huge index.
bool isStage(int stage) {
    return stage >= 0 && stage < kStageCount;
}

// Reads a number of the stage table and yields 0 when there is no display or no such stage, so
// callers need no check of their own.
int stageCell(int stage, int column) {
    return disp && isStage(stage) ? disp->nStageData.get(stage, column) : 0;
}

}  // namespace

// `selectMapId` goes to 0 to agree with `nPage` and `nSlot`, which start at 0, and it must do so
// before the last two calls, since both read it. The panels' flags start out dirty, so the first
// `drawUI` fills them.
UI_SelectMap::UI_SelectMap(Games* games) : GameUI(games) {
    resetButton();
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    buildSprites(gfx);
    game->selectMapId = 0;
    getCurrentMapDescription();
    getRmbWeaponDetail();
}

// The sprites and panels hang in the UI container and not in this object, so they have to be taken
// out by hand.
UI_SelectMap::~UI_SelectMap() {
    removeSprites();
}

// ---- The stage and its weapon ----

int UI_SelectMap::getItemId(int stage) const {
    // The weapon columns lie side by side, one per hero class: class 2 reads `STAGE_COL_WEAPON +
    // 2`. A class outside 0 to 2 falls back to the first column.
    const int heroClass = game->heroClass;
    const int offset = heroClass >= 0 && heroClass < kDifficultyCount ? heroClass : 0;
    return stageCell(stage, STAGE_COL_WEAPON + offset);
}

std::string UI_SelectMap::getItemName(int id) {
    if (!disp) return {};
    const std::string& text = disp->nFurnishmentData.text(id, EQUIP_COL_TEXT);
    // The name is the part before the first '/'. Without a slash `find` returns `npos`, and
    // `substr` then takes the whole text.
    return text.substr(0, text.find('/'));
}

std::string UI_SelectMap::getItemInfo(int id) {
    const int attack = disp ? disp->nFurnishmentData.get(id, EQUIP_COL_ATTACK) : 0;
    std::string info = "攻击: " + std::to_string(attack);
    if (const int sockets = checkHole(id); sockets >= 1) info += "     " + std::to_string(sockets) + "孔";
    return info;
}

std::string UI_SelectMap::getMapName(int stage) {
    return disp && isStage(stage) ? disp->nStageData.text(stage, STAGE_COL_NAME) : std::string();
}

std::string UI_SelectMap::recommendedLevel(int stage) {
    return isStage(stage) ? kRecommendedLevels[static_cast<size_t>(stage)] : "";
}

// Checks the stage number but not whether the stage is open; `chooseDifficulty` does that
// beforehand. `game->difficulty` has to be set before the call. `game` is still read after
// `ExitGameUI`, so this object must outlive that call.
void UI_SelectMap::selectStage(int stage) {
    if (!isStage(stage)) return;
    game->stageClearTime = 0;
    ExitGameUI();
    if (game->share) {
        game->share->Transport(stageCell(stage, STAGE_COL_MAP), stageCell(stage, STAGE_COL_X),
                               stageCell(stage, STAGE_COL_Y), kArrivalDirection);
    }
    if (stage >= kFirstStageWithTips && game->player) game->player->menuOpen[kAllTips] = true;
    // A stage once cleared keeps its mark when it is played again.
    int8_t& state = game->stageState[static_cast<size_t>(stage)];
    if (state != STAGE_STATE_CLEARED) state = STAGE_STATE_ENTERED;
}

// ---- Input ----

void UI_SelectMap::setTouchAreaOfButtons() {
    const Layout buttons = centred(disp->uiSet12, kButtonsFrame);
    const Layout back = centred(disp->uiSet12, kBackgroundFrame);
    // Turns a part's position into a touch area whose top left corner lies `corner` away from it.
    // A difficulty button at (200, 300) gets an area from (153, 280), 95 wide and 40 high, so the
    // part is at its middle.
    const auto button = [](const Layout& layout, int part, Point corner, int width, int height) {
        const Point at = layout.at(part);
        return Rect::sized(at.x + corner.x, at.y + corner.y, width, height);
    };
    constexpr Point kButtonCorner{-47, -20};
    constexpr int kButtonWidth = 95;
    constexpr int kButtonHeight = 40;
    // Keys and parts both run on without gaps, which lets one offset serve for both: d = 2 pairs
    // key 3 with part 2.
    for (int d = 0; d < kDifficultyCount; ++d) {
        addTouchArea(KEY_DIFFICULTY_NORMAL + d,
                     button(buttons, kPartDifficulty + d, kButtonCorner, kButtonWidth, kButtonHeight));
    }
    addTouchArea(KEY_BUY_WEAPON,
                 button(buttons, kPartWeaponButton, kButtonCorner, kButtonWidth, kButtonHeight));
    // The two arrows have mirrored areas: this one reaches from 21 left of its part to 61 right,
    // the previous page's from 61 left to 21 right.
    addTouchArea(KEY_NEXT_PAGE, button(buttons, kPartNextPage, {-21, -53}, 82, 106));
    addTouchArea(KEY_PREVIOUS_PAGE, button(buttons, kPartPreviousPage, {-61, -53}, 82, 106));
    addTouchArea(KEY_UI_RETURN, button(buttons, kPartReturn, {-32, -31}, 65, 62));
    // The slots are parts of the background frame, unlike the buttons above: parts 6 to 8 become
    // keys 30 to 32.
    for (int s = 0; s < kStagesPerPage; ++s) {
        addTouchArea(KEY_FIRST_SLOT + s, button(back, kPartFirstSlot + s, {-94, -80}, 189, 160));
    }
}

bool UI_SelectMap::guided() const {
    return game->player && game->player->hudGuide.shown;
}

// Choosing a slot and paging act on the press; the buttons that enter, buy or leave act on the
// release. During the guide a press does nothing, since `releaseDuringGuide` handles both steps.
void UI_SelectMap::onPress(int id) {
    if (guided()) return;
    if (id >= KEY_FIRST_SLOT && id < KEY_FIRST_SLOT + kStagesPerPage) {
        selectSlot(id - KEY_FIRST_SLOT);
    } else if (id == KEY_NEXT_PAGE) {
        turnPage(1);
    } else if (id == KEY_PREVIOUS_PAGE) {
        turnPage(-1);
    }
}

void UI_SelectMap::onRelease(int id) {
    if (guided()) {
        releaseDuringGuide(id);
        return;
    }
    switch (id) {
        case KEY_DIFFICULTY_NORMAL:
        case KEY_DIFFICULTY_HARD:
        // Keys 1 to 3 become difficulties 0 to 2.
        case KEY_DIFFICULTY_HELL: chooseDifficulty(id - KEY_DIFFICULTY_NORMAL); break;
        case KEY_BUY_WEAPON:
            disp->playEffect(sfx::kDialog);
            askToBuyWeapon();
            break;
        case KEY_UI_RETURN:
            clearMapDescription();
            ExitGameUI();
            break;
        default: break;
    }
}

void UI_SelectMap::onKey(int /*key*/) {
    // Only touches act here.
}

// Walks the guide from step 0 to 1 to -1. Each step accepts a single key and drops the rest.
// `guided()` has already found a player when this runs. The second step enters the stage directly,
// without the checks, the autosave and the statistics of `chooseDifficulty`.
void UI_SelectMap::releaseDuringGuide(int id) {
    XPlayer& player = hero();
    GuideRecord& guide = player.hudGuide;
    if (guide.step == kGuideChooseSlot && id == KEY_FIRST_SLOT) {
        nSlot = 0;
        game->selectMapId = static_cast<int8_t>(nPage * kStagesPerPage);
        refreshSelection();
        ++guide.step;
        player.guideMenuOpened = true;
    } else if (guide.step == kGuideChooseDifficulty && id == KEY_DIFFICULTY_NORMAL) {
        clearMapDescription();
        game->difficulty = DIFFICULTY_NORMAL;
        selectStage(game->selectMapId);
        alert(kGuidedEntry);
        guide.step = kGuideDone;
        guide.shown = false;
        player.guideMenuOpened = true;
    }
}

void UI_SelectMap::chooseDifficulty(int chosen) {
    disp->playEffect(sfx::kConfirm);
    const int stage = game->selectMapId;
    if (!isStage(stage) || game->stageOpen[static_cast<size_t>(stage)] == 0) {
        alert(kStageClosed);
        return;
    }
    // `stageDifficulty` is the highest difficulty opened for the stage: a value of 1 admits 0 and
    // 1 and refuses 2.
    if (game->stageDifficulty[static_cast<size_t>(stage)] < chosen) {
        alert(kDifficultyClosed);
        return;
    }
    clearMapDescription();
    disp->AutoSave(false);
    // Set before `selectStage`, which sends the hero to the map.
    game->difficulty = chosen;
    game->stageStatistics(stage, chosen, kStageEntered);
    selectStage(stage);
}

// Takes no diamonds itself; it opens the question and passes this screen along as its owner.
// Having exactly the price is enough.
void UI_SelectMap::askToBuyWeapon() {
    const int stage = game->selectMapId;
    if (!isStage(stage) || game->stageOpen[static_cast<size_t>(stage)] == 0) {
        alert(kWeaponStageClosed);
        return;
    }
    const int price = stageCell(stage, STAGE_COL_WEAPON_PRICE);
    if (game->nDiamonds < price) {
        alert(kNoDiamonds);
        return;
    }
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_BUY_STAGE_WEAPON, {.owner = this});
    box.ask(Vekdisp::getDrawString("花费", "", price, "钻石购买武器？(额外赠送血瓶)"), DIALOG_STYLE_BOX);
}

void UI_SelectMap::selectSlot(int slot) {
    clearMapDescription();
    const int stage = nPage * kStagesPerPage + slot;
    // On the last page slots 1 and 2 would be stages 16 and 17, which do not exist, so the
    // selection stays as it was.
    if (stage > kLastStage) return;
    disp->playEffect(sfx::kClick);
    nSlot = slot;
    game->selectMapId = static_cast<int8_t>(stage);
    refreshSelection();
}

void UI_SelectMap::turnPage(int delta) {
    // Paging wraps round. `kPageCount` is added because % keeps the sign of a negative number:
    // going back from page 0 gives (0 - 1 + 6) % 6 = 5.
    nPage = (nPage + delta + kPageCount) % kPageCount;
    disp->playEffect(sfx::kClick);
    int stage = nPage * kStagesPerPage + nSlot;
    // The slot is kept across pages where it can be. Slot 2 on page 5 would be stage 17, so stage
    // 15 is taken instead; slot 0 matches it because 15 is the first stage of its page.
    if (stage > kLastStage) {
        stage = kLastStage;
        nSlot = 0;
    }
    game->selectMapId = static_cast<int8_t>(stage);
    refreshSelection();
    // The name plates depend on the page alone, so this is raised here and not in
    // `refreshSelection`.
    isLevelChanged = true;
}

// Call it after `selectMapId` has been set, since both getters read it. The texts are computed at
// once; the two flags make the next `drawUI` put them on screen.
void UI_SelectMap::refreshSelection() {
    clearMapDescription();
    getCurrentMapDescription();
    getRmbWeaponDetail();
    weaponDirty = true;
    isDescriptionShown = false;
}
