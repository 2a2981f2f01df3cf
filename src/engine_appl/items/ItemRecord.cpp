/*
 * Turns item and recipe records into flat rows of shorts for saving, and back. Each field list
 * yields pointers to a record's fields in stored order; `gather` reads through them and `scatter`
 * writes through them. The order in a list is therefore the save format: moving or inserting a
 * field would misread existing saves.
 */
#include "engine_appl/items/ItemRecord.h"

#include <algorithm>

namespace {

// One field list for each stored form, shared by writing and reading.
auto equipmentFields(auto& r) {
    // For a const record the pointers are const too, which lets one list serve both directions.
    return std::array{&r.it_id,           &r.it_category,      &r.it_count,         &r.it_type,
                      &r.it_enchant,      &r.it_gem[0],        &r.it_gem[1],        &r.it_gem[2],
                      &r.it_enhance,      &r.it_bonus,         &r.it_icon,          &r.it_classMask,
                      &r.it_needLevel,    &r.it_affixId[0],    &r.it_affixId[1],    &r.it_affixId[2],
                      &r.it_affixId[3],   &r.it_affixValue[0], &r.it_affixValue[1], &r.it_affixValue[2],
                      &r.it_affixValue[3]};
}

auto stackFields(auto& r) {
    return std::array{&r.it_id, &r.it_category, &r.it_count, &r.it_type, &r.it_goodsIcon};
}

auto recipeFields(auto& r) {
    return std::array{&r.resultKind, &r.resultId,  &r.forgeLevel, &r.type,
                      &r.icon,       &r.classMask, &r.needLevel};
}

std::vector<int16_t> gather(std::span<const int16_t* const> fields) {
    std::vector<int16_t> values;
    values.reserve(fields.size());
    for (const int16_t* field : fields) values.push_back(*field);
    return values;
}

void scatter(std::span<const int16_t> values, std::span<int16_t* const> fields) {
    // The shorter side sets the end: with 3 values for 5 fields, the last two keep their 0.
    for (size_t i = 0; i < std::min(values.size(), fields.size()); ++i) *fields[i] = values[i];
}

}  // namespace

std::vector<int16_t> ItemRecord::storedAsEquipment() const {
    return gather(equipmentFields(*this));
}

std::vector<int16_t> ItemRecord::storedAsStack() const {
    return gather(stackFields(*this));
}

ItemRecord ItemRecord::fromStored(std::span<const int16_t> fields) {
    ItemRecord record;
    // Up to 5 values are read as a stack, 6 or more as equipment; the stored category has no say
    // in it.
    if (fields.size() <= kStackLength) {
        scatter(fields, stackFields(record));
    } else {
        scatter(fields, equipmentFields(record));
    }
    return record;
}

std::vector<int16_t> RecipeRecord::stored() const {
    return gather(recipeFields(*this));
}

RecipeRecord RecipeRecord::fromStored(std::span<const int16_t> fields) {
    RecipeRecord record;
    scatter(fields, recipeFields(record));
    return record;
}
