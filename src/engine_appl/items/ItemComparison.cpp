#include "engine_appl/items/ItemComparison.h"

#include <optional>

#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Attributes.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/world/Games.h"

namespace {

/// The class whose attack follows strength; the others' follows agility.
constexpr int kStrengthClass = 1;
/// Agility points for one per cent of critical hit, and of dodge.
constexpr float kAgilityPerCrit = 28;
constexpr float kAgilityPerDodge = 56;
constexpr float kStrengthDefenceShare = 0.5F;

/// Which value of the comparison each chance after the critical hit and the dodge lands in.
struct ChanceSlot {
    ComparedValue value;
    AttributeKind kind;
};
constexpr std::array<ChanceSlot, 7> kChances{{
    {kCompareArmorBreak, kAttrArmorBreak},
    {kCompareStun, kAttrStun},
    {kCompareFreeze, kAttrFreeze},
    {kCompareDot, kAttrDot},
    {kCompareLifeSteal, kAttrLifeSteal},
    {kCompareSlow, kAttrSlow},
    {kCompareTreasure, kAttrTreasure},
}};

/// What an item in the slot brings to the hero, the sets that it completes included.
Attributes withInSlot(const std::optional<ItemRecord>& item, int slot) {
    Outfit outfit = wornOutfit();
    outfit[static_cast<size_t>(slot)] = item ? item->it_id : -1;
    Attributes amounts = setAttributes(outfit);
    if (item) amounts += baseAttributes(item->it_id) + ownAttributes(*item) + enchantAttributes(*item);
    return amounts;
}

}  // namespace

Comparison compareWithWorn(const ItemRecord& item) {
    Comparison change{};
    const int slot = slotOf(item);
    XPlayer* hero = g ? g->player.get() : nullptr;
    if (!hero || !item.isEquipment() || slot < 0 || slot >= kEquipSlotCount) return change;

    const Attributes d = withInSlot(item, slot) - withInSlot(wornItem(slot), slot);
    const float agility = static_cast<float>(d[kAttrAgi]) * hero->getTalentEffectValue(kTalentAgility);
    const float strength = static_cast<float>(d[kAttrStr]) * hero->getTalentEffectValue(kTalentVitality);
    const float attack = static_cast<float>(d[kAttrAttack] + d[kAttrDamage]);

    change[kCompareMaxHp] = d.maxHp();
    change[kCompareMaxMp] = d.maxMp();
    change[kCompareAttack] = static_cast<int>(attack + (g->heroClass == kStrengthClass ? strength : agility));
    const int armour =
        static_cast<int>(static_cast<float>(d[kAttrDefence]) + strength * kStrengthDefenceShare);
    change[kCompareDefence] =
        static_cast<int>(static_cast<float>(armour) * hero->getTalentEffectValue(kTalentDefence));
    change[kCompareCrit] = static_cast<int>(static_cast<float>(d[kAttrCrit]) + agility / kAgilityPerCrit);
    change[kCompareDodge] = static_cast<int>(static_cast<float>(d[kAttrDodge]) + agility / kAgilityPerDodge);
    for (const ChanceSlot& chance : kChances) change[chance.value] = d[chance.kind];
    return change;
}
