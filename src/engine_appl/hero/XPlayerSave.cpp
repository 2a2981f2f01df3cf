// The hero's run of the slot file: skills, equipment, belongings and growth, and what a loaded hero rebuilds
// from them.

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/save/RecordIo.h"
#include "engine_appl/world/Games.h"

namespace {

/// The most records of a list that a slot file may hold.
constexpr size_t kMostStacks = 4000;
constexpr size_t kMostRecipes = 1000;

}  // namespace

// One body both writes and reads, so the order of these calls is the layout of the file. Moving,
// adding or dropping a field shifts everything behind it and breaks existing slots.
template <class Io>
void XPlayer::belongingsFields(Io& io) {
    io.bytes(nSkillSlot);

    int equipped = kEquipSlotCount;
    io.s8(equipped);
    // When reading, `equipped` now holds the stored count. The slots are a fixed array, so any
    // other count is rejected before a record is read into them.
    if (equipped != kEquipSlotCount) return io.reject();
    for (ItemRecord& item : equipItems) io.item(item, ItemForm::Equipment);

    io.items(bagItems, ItemForm::Equipment, kMostBagRecords);
    io.items(goodsItems, ItemForm::Stack, kMostStacks);
    io.items(petItems, ItemForm::Stack, kMostStacks);

    int recipes = static_cast<int>(combineRecipes.size());
    io.s16(recipes);
    // Checked before the list is resized, so that a bad count never decides its size.
    if (recipes < 0 || static_cast<size_t>(recipes) > kMostRecipes) return io.reject();
    if constexpr (Io::reading) combineRecipes.assign(static_cast<size_t>(recipes), RecipeRecord{});
    for (RecipeRecord& recipe : combineRecipes) {
        // The fields pass through a temporary vector, which has to be turned back into a record
        // after reading.
        std::vector<int16_t> fields = recipe.stored();
        io.shortVector(fields, RecipeRecord::kLength);
        if constexpr (Io::reading) recipe = RecipeRecord::fromStored(fields);
    }

    io.s16(goodsKindNum);
    io.s16(bagSlotsUsed);
    io.fittingInts(nExp);
    io.s16(skillPoints);
    io.s16(attributePoints);
    io.fittingShorts(nBaseStat);
    io.fittingInts(nStatPoint);
    io.s16(petPoint);
    io.fittingShorts(petStatPoint);
}

// The template is defined in this source file, so both forms are instantiated here for callers
// elsewhere.
template void XPlayer::belongingsFields(RecordWriter& io);
template void XPlayer::belongingsFields(RecordReader& io);

void XPlayer::afterSlotLoad() {
    loadSkillProgressTimer();
    if (disp) {
        for (int slot = 0; slot < kLookSlots; ++slot) {
            const ItemRecord& worn = equipItems[static_cast<size_t>(slot)];
            // Worn equipment stores its row plus one, leaving 0 for an empty slot: an id of 8
            // shows row 7.
            if (worn.it_id != 0) showLook(slot, worn.it_id - 1);
        }
    }
    setUltimateEffectFromCurrentSkill();
    // A loaded hero starts with a full rage gauge.
    rageGauge.setResourceQuantity(rageGauge.getResourceMaxQuantity());
    checkAllSkillLearnt();
    checkAllTalentLearnt();
    checkAllStatusLearnt();
}
