// What every screen may do with the hero's items and training.
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/Games.h"

namespace {

constexpr const char* kBagFull = "包裹已满";
constexpr const char* kStackFull = "物品上限";
enum TrainingCurrency { kTrainForGold = 0, kTrainForDiamonds = 1 };

}  // namespace

// True only if the item went in. A full bag also closes the open panel and resets the quantity; a
// full stack leaves both as they are.
bool GameUI::addGoods(const ItemRecord& item, int count) {
    switch (addItem(item, count)) {
        case AddResult::Added: return true;
        case AddResult::BagFull:
            alert(kBagFull);
            nSubStatus = 0;
            nQuantity = 0;
            return false;
        case AddResult::StackFull: alert(kStackFull); return false;
    }
    return false;
}

void GameUI::discardSelected() {
    const ItemRecord* entry = entryAt(nItemIndex);
    if (!entry) return;
    // A copy, because `entry` may point into the very belongings that `deleteItem` changes.
    const ItemRecord item = *entry;
    // The amount is negative to take away: a piece of equipment goes as -1, a stack of which the
    // hero owns 7 as -7.
    deleteItem(item, item.isEquipment() ? -1 : -ownedCount(item));
    // The list no longer holds what was chosen.
    getSetTempGoods(TEMP_GOODS_BAG, listedSub);
    // The panel, the index and the option flags all belonged to the removed entry.
    nSubStatus = 0;
    nItemIndex = 0;
    resetButton();
}

int GameUI::SkillNeedLevel(int skillRow) {
    return disp ? disp->nSkillData.get(skillRow, SKILL_COL_LEVEL) : 0;
}

void GameUI::ChangeStatus(int currency) {
    // Any other currency leaves the previous roll standing.
    if (currency == kTrainForGold || currency == kTrainForDiamonds)
        trainingDelta = rollTraining(currency == kTrainForDiamonds);
}

int GameUI::checkMaxStatus() const {
    return static_cast<int16_t>(hero().trainingCap());
}
