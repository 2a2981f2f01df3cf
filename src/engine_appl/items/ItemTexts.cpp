/*
 * Builds the texts shown for an item from the equipment table and the item's own affixes, forge
 * bonus and enhancement. The name and description start from the plain table texts, and the forge
 * bonus changes both. The attribute list adds table values and item values per attribute, so a
 * line shows one sum, while the enhancement is written apart. Without `disp` the table values
 * count as 0.
 */
#include "engine_appl/items/ItemTexts.h"

#include <array>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/items/Attributes.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/texts/GameTexts.h"

namespace {

/// Entries of `str_affixName`.
enum Label {
    kLabelOutstanding = 0,
    kLabelHp = 1,
    kLabelAttack = 7,
    kLabelDefence = 8,
    kLabelCrit = 9,
};
constexpr int kPoolLines = 6;    ///< HP, MP, STR, AGI, VIT, WIS.
constexpr int kChanceLines = 9;  ///< Critical hit to treasure.
constexpr int kOutstandingInfo = 2;
constexpr const char* kChanceGap = "     ";

int column(int row, int col) {
    return disp ? disp->nFurnishmentData.get(row, col) : 0;
}

std::string label(int entry) {
    return str_affixName[static_cast<size_t>(entry)];
}

std::string line(int entry, int value) {
    return label(entry) + " + " + std::to_string(value);
}

}  // namespace

std::string itemFullName(const ItemRecord& item) {
    std::string name = itemBaseName(item);
    if (!item.isEquipment()) return name;
    // The marks go on from the inside out, so enhancement 3 with a forge bonus reads "+3", then
    // the outstanding label, then the name.
    if (item.it_bonus >= 1) name = label(kLabelOutstanding) + name;
    if (item.it_enhance >= 1) name = "+" + std::to_string(item.it_enhance) + name;
    return name;
}

std::string itemInfo(const ItemRecord& item) {
    if (item.it_category == ITEM_CATEGORY_PET) return {};
    if (!item.isEquipment() || item.it_bonus < 1 || !disp) return itemDescription(item);
    // The equipment text holds parts split by '/'; the third, index 2, describes the outstanding
    // piece. A row with fewer parts falls back to the plain description.
    const Strings parts = Vekdisp::splitString(disp->nFurnishmentData.text(item.it_id, EQUIP_COL_TEXT), '/');
    return hasIndex(parts, kOutstandingInfo) ? parts[kOutstandingInfo] : itemDescription(item);
}

std::string getItemProperty(const ItemRecord& item) {
    if (item.it_type >= ITEM_HP_POTION || item.it_type < ITEM_SLOT_WEAPON) return {};
    const int row = itemRow(item);
    const bool weapon = item.it_type == ITEM_SLOT_WEAPON;
    const Attributes affixes = affixAttributes(item);
    const Attributes bonus = forgeBonusAttributes(item);
    std::string text;

    const int attack = column(row, EQUIP_COL_ATTACK) + bonus[kAttrAttack] + affixes[kAttrAttack];
    if (attack != 0) text += line(kLabelAttack, attack);
    const int defence = column(row, EQUIP_COL_DEFENCE) + affixes[kAttrDefence];
    if (defence != 0) text += line(kLabelDefence, defence);

    // Attack and defence end without a line break, so both branches must supply one.
    if (const int level = item.it_enhance; level == 0) {
        text += "\n";
    } else {
        const Attributes enhanced = enhanceAttributes(item);
        const int value = enhanced[weapon ? kAttrAttack : kAttrDefence];
        text += " 强化: +" + std::to_string(value) + label(weapon ? kLabelAttack : kLabelDefence) + "\n";
    }

    // Table columns, attributes and labels run in the same order here, so one offset `i` serves
    // all three; reordering one of them would mislabel values.
    for (int i = 0; i < kPoolLines; ++i) {
        const int base = column(row, EQUIP_COL_HP + i);
        const int added = affixes[kAttrHp + i];
        if (base != 0 || added != 0) text += line(kLabelHp + i, base + added) + "\n";
    }

    // Counts the lines written, not `i`, so that skipped attributes leave no hole in the
    // two-column layout.
    int written = 0;
    for (int i = 0; i < kChanceLines; ++i) {
        const int base = column(row, EQUIP_COL_STATUS + i);
        const int added = affixes[kAttrCrit + i];
        if (base == 0 && added == 0) continue;
        const int value = base + bonus[kAttrCrit + i] + added;
        const bool second = written % 2 == 1;
        text += (second ? kChanceGap : "") + line(kLabelCrit + i, value) + (second ? "%\n" : "%");
        ++written;
    }
    // An odd count leaves the last row half filled and still without its line break.
    if (written % 2 == 1) text += "\n";
    return text;
}

std::string affixHint(int quality) {
    switch (quality) {
        case 3: return "随机增加0~4属性";
        case 4: return "随机增加2~4属性";
        case 5: return "随机增加3~4属性";
        default: return "随机增加0~" + std::to_string(quality) + "属性";
    }
}
