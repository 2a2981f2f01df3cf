/*
 * Moves things into and out of the hero's belongings and applies the goods he uses. `addObj` sorts
 * a grant by type into gold, souls, stacks or equipment, and a negative amount takes away.
 * `usedItem` looks up the good's type and drinks, opens or transports; a gift box feeds what it
 * rolls back through `addObj`, so gifts obey the same limits as other grants. Equipment, goods and
 * materials must first get room from the bag counter in `gamesData`, and the lists change only
 * after it agrees. Messages go out through `addWord`, except for gifts, which are listed in one
 * dialog.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/resources/columns/MaterialColumns.h"
#include "engine_appl/resources/columns/PetItemColumns.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "platform/system/Log.h"

namespace {

// Lines of the world's texts and UI words in the messages.
enum ItemText { kTextBagFull = 39, kTextStackFull = 40, kTextGold = 41 };

/// The kinds of a gift box's outcomes.
enum GiftKind { kGiftNothing, kGiftEquipment, kGiftMaterial, kGiftGoods, kGiftGold, kGiftPetItem };
// A gift box row holds three groups of three columns, so outcome 2 starts six columns after
// `GIFT_COL_KIND`.
constexpr int kGiftOutcomes = 3;
constexpr int kGiftColumnsPerOutcome = 3;
constexpr int kPercentRoll = 100;
/// A gift of stacks holds one to three; gold varies by up to 20 per cent either way.
constexpr int kMostGiftCount = 3;
constexpr int kGoldSpread = 20;

// A strength of 5 restores 50 points, before any talent.
constexpr int kPotionPointsPerStrength = 10;
/// A potion keeps the next of its kind in the bag for this many world frames, about a second.
constexpr int16_t kPotionCooldownTicks = 30;

/// The first table of each stackable grant, with its type and icon columns.
struct StackTable {
    // A pointer to member lets the descriptors stay constant while the rows are read through
    // `disp` at the time of use.
    DataSet ResourceStore::*table;
    int16_t category;
    int typeColumn;
    int iconColumn;
    int textColumn;
};

// Null means that the type does not stack. `knowsObj` takes that as equipment, while `grantStack`
// dereferences the result unchecked, so `addObj` may send it only the three types listed here.
const StackTable* stackTable(int type) {
    static constexpr StackTable kMaterials{&ResourceStore::nItemData, ITEM_CATEGORY_MATERIAL,
                                           MATERIAL_COL_TYPE, MATERIAL_COL_ICON, MATERIAL_COL_TEXT};
    static constexpr StackTable kGoods{&ResourceStore::nPotionsData, ITEM_CATEGORY_GOODS, GOODS_COL_TYPE,
                                       GOODS_COL_ICON, GOODS_COL_TEXT};
    static constexpr StackTable kPetItems{&ResourceStore::nPetData, ITEM_CATEGORY_PET, PET_ITEM_COL_TYPE,
                                          PET_ITEM_COL_ICON, PET_ITEM_COL_TEXT};
    switch (type) {
        case OBJ_MATERIAL: return &kMaterials;
        case OBJ_GOODS: return &kGoods;
        case OBJ_PETITEM: return &kPetItems;
        default: return nullptr;
    }
}

/// The name in a table's text column, which is "name/description".
std::string nameIn(const DataSet& table, int row, int column) {
    // A text without a slash is returned whole, because `find` then gives `npos`; "Sword/Old and
    // blunt" gives "Sword".
    const std::string& text = table.text(row, column);
    return text.substr(0, text.find('/'));
}

// Takes 64 bits so that callers can add first and limit afterwards without overflowing an int. A
// price above the balance leaves 0, never a debt.
int clampCurrency(int64_t amount) {
    return static_cast<int>(std::clamp<int64_t>(amount, 0, kMaxCurrency));
}

}  // namespace

// For money and souls the amount travels in `id` and `count` is ignored. Those two cannot fail,
// even when the balance stops at a limit, so a caller that charges a price has to compare it with
// the balance beforehand. `markNew` matters for equipment alone.
bool XPlayer::addObj(int id, int type, int count, bool message, bool markNew) {
    switch (type) {
        case OBJ_MONEY: grantGold(id, message); return true;
        case OBJ_SOUL: grantSouls(id, message); return true;
        case OBJ_MATERIAL:
        case OBJ_GOODS:
        case OBJ_PETITEM: return grantStack(id, type, count, message);
        default: return grantEquipment(id, count, message, markNew);
    }
}

// Money and souls have no table, so they are answered before `disp` is touched; the other types
// need `disp` to be set.
bool XPlayer::knowsObj(int id, int type) const {
    if (type == OBJ_MONEY || type == OBJ_SOUL) return true;
    const StackTable* stack = stackTable(type);
    const DataSet& table = stack ? disp->*stack->table : disp->nFurnishmentData;
    return id >= 0 && id < table.rows();
}

// With no `gamesData` there is no counter to ask, and each request counts as fitting.
bool XPlayer::bagCounts(int index, int kind, int delta) {
    return !games->gamesData || games->gamesData->GoodsCounter(index, kind, delta, false);
}

// Equipment does not stack: each grant appends a record of its own, with its own affixes. False
// means an unknown row or no room, and the bag is then unchanged.
bool XPlayer::grantEquipment(int row, int count, bool message, bool markNew) {
    if (!knowsObj(row, OBJ_EQUIP)) return false;
    const DataSet& table = disp->nFurnishmentData;
    const std::string name = nameIn(table, row, EQUIP_COL_TEXT);

    if (count < 0) {
        // The first bag record of this row goes, whatever its affixes or enhancement. Removing
        // something that is not held still reports success.
        const auto held = std::ranges::find_if(bagItems, [row](const ItemRecord& item) {
            return item.it_id == row && item.it_category == ITEM_CATEGORY_EQUIP;
        });
        if (held != bagItems.end()) {
            bagCounts(row, ITEM_SLOT_WEAPON, count);
            bagItems.erase(held);
        }
        if (message) addWord(getLange(kWordLost) + name + " X" + std::to_string(-count));
        return true;
    }

    // Each record takes room in the slot file as well as in the bag. A grant makes one record whatever its
    // count, so it claims one slot: a count of 0 would otherwise give one back.
    if (static_cast<int>(bagItems.size()) >= kMostBagRecords || !bagCounts(row, ITEM_SLOT_WEAPON, 1)) {
        if (message) addWord(games->text(kTextBagFull));
        return false;
    }
    ItemRecord item = itemOfRow(ITEM_CATEGORY_EQUIP, row);
    // The affixes must be rolled before the record is copied into the lists, or the entry in
    // `newItems` would differ from the one in the bag.
    rollAffixes(item);
    bagItems.push_back(item);
    if (markNew) newItems.push_back(item);
    if (message) addWord(getLange(kWordGot) + " " + name + " X" + std::to_string(count));
    games->CheckTitleLevel(41, true);
    return true;
}

// A stackable thing has one fixed record in its list, found by index, so a grant changes a count
// and never adds a record.
bool XPlayer::grantStack(int id, int type, int count, bool message) {
    const StackTable& source = *stackTable(type);
    const DataSet& table = disp->*source.table;
    const bool material = type == OBJ_MATERIAL;
    std::vector<ItemRecord>& stacks = type == OBJ_PETITEM ? petItems : goodsItems;
    // Goods and materials share `goodsItems`, the materials behind all the goods. With a
    // `goodsKindNum` of 60, material 5 is record 65. Pet items have a list of their own and keep
    // their id as index.
    const int index = material ? goodsKindNum + id : id;
    // The id has to exist in the table as well as in the list, since the two are sized separately.
    if (!knowsObj(id, type) || !hasIndex(stacks, index)) return false;

    ItemRecord& stack = stacks[static_cast<size_t>(index)];
    const std::string name = nameIn(table, id, source.textColumn);
    const int held = stack.it_count;
    // A stack may hold more than a grant makes, from the shop; a grant never lowers it.
    const bool full = count > 0 && held + count > kMaxStack;
    // Taking from an empty stack succeeds quietly, before the counter or the record is touched.
    if (count < 0 && held < 1) return true;
    // A held stack that is filling up already has its place in the bag, so the counter is not
    // asked again, and pet items take no bag room at all. The question comes before the record is
    // written, so a refusal leaves the stack as it was.
    if (!(full && held >= 1) && type != OBJ_PETITEM &&
        !bagCounts(index, table.get(id, source.typeColumn), count)) {
        if (message) addWord(games->text(kTextBagFull));
        return false;
    }

    // The identity is written on each grant because the record may have been blank until now. For
    // a material `it_id` is the list index, not the table row.
    stack.it_id = static_cast<int16_t>(index);
    stack.it_category = source.category;
    stack.it_type = static_cast<int16_t>(table.get(id, source.typeColumn));
    stack.it_goodsIcon = static_cast<int16_t>(table.get(id, source.iconColumn));
    // A full stack ends at the maximum, or keeps its larger count if it had one; what does not fit
    // is lost. Taking 5 from a stack of 2 leaves 0, not -3.
    stack.it_count = static_cast<int16_t>(full ? std::max(held, kMaxStack) : std::max(held + count, 0));
    if (full) {
        if (message) addWord(games->text(kTextStackFull));
        return true;
    }

    // Only gains reach the collection quests, so materials spent later do not undo their progress.
    if (material && count >= 0) taskGood(id, count);
    if (!message) return true;
    if (count < 0) {
        addWord(material ? "lose " + name + " X" + std::to_string(count)
                         : getLange(kWordLost) + name + " X" + std::to_string(count));
    } else {
        addWord(getLange(kWordGot) + " " + name + " X" + std::to_string(count));
    }
    return true;
}

// The raised amount is cut to a whole number: 15 gold with a factor of 1.5 is 22.5 and adds 22.
void XPlayer::grantGold(int amount, bool message) {
    // Only what is found is raised by the talent; a price is paid in full.
    const int64_t change =
        amount > 0 ? static_cast<int64_t>(static_cast<float>(amount) * getTalentEffectValue(kTalentGold))
                   : amount;
    games->nMoney = clampCurrency(games->nMoney + change);
    if (message) {
        const int word = amount < 0 ? kWordLost : kWordGotGold;
        addWord(getLange(word) + " " + std::to_string(amount) + " " + games->text(kTextGold));
    }
    // The titles are checked after the balance has been stored, so that they are judged on the new
    // amount.
    for (const int title : {5, 6, 7, 8, 9}) games->CheckTitleLevel(title, true);
}

void XPlayer::grantSouls(int amount, bool message) {
    // Widening `soulNum` before the addition keeps the sum from overflowing ahead of the clamp.
    soulNum = clampCurrency(static_cast<int64_t>(soulNum) + amount);
    if (message) {
        const std::string text =
            amount >= 0 ? "魂 " + std::to_string(amount) : "lose soul " + std::to_string(-amount);
        if (amount < 0) platform::log("loseSoul = %s", text.c_str());
        addWord(text);
    }
    for (const int title : {18, 19}) games->CheckTitleLevel(title, true);
}

// ---- Using goods ----

bool XPlayer::usedItem(int goodsId) {
    // The good is not taken from its stack here. The result tells whether it took effect: false
    // covers an unknown id, a type that cannot be used, and a potion that was refused.
    const DataSet& goods = disp->nPotionsData;
    if (goodsId < 0 || goodsId >= goods.rows()) return false;
    bool used = false;
    switch (goods.get(goodsId, GOODS_COL_TYPE)) {
        case ITEM_HP_POTION: used = drinkHpPotion(goods.get(goodsId, POTION_COL_STRENGTH)); break;
        case ITEM_MP_POTION: used = drinkMpPotion(goods.get(goodsId, POTION_COL_STRENGTH)); break;
        case ITEM_GIFT_BOX:
            openGiftBox(goodsId);
            used = true;
            break;
        case ITEM_RETURN_SCROLL:
            games->screenMemory.nUILayer = 0;
            if (games->share) {
                games->share->Transport(
                    goods.get(goodsId, RETURN_COL_MAP), goods.get(goodsId, RETURN_COL_COLUMN),
                    goods.get(goodsId, RETURN_COL_ROW), goods.get(goodsId, RETURN_COL_DIRECTION));
            }
            used = true;
            break;
        default: break;
    }
    // A refused potion changes nothing and so triggers no title check.
    if (used) {
        games->CheckTitleLevel(16, true);
        games->CheckTitleLevel(17, true);
    }
    return used;
}

// HP and MP potions have separate timers, so drinking one does not hold up the other. Strength 5
// with a talent factor of 1.5 heals 5 x 10 x 1.5 = 75.
bool XPlayer::drinkHpPotion(int strength) {
    // A finisher's talent may heal past the maximum; a potion then would only lower HP to it.
    if (hp() >= maxHp() || actionTimers[kHpPotionTimer] > 0) return false;
    const auto healing = static_cast<int>(static_cast<float>(strength * kPotionPointsPerStrength) *
                                          getTalentEffectValue(kTalentPotions));
    heal(healing);
    actionTimers[kHpPotionTimer] = kPotionCooldownTicks;
    ++games->hpPotionUses;
    return true;
}

bool XPlayer::drinkMpPotion(int strength) {
    // A refund that lowers the maximum may leave MP above it.
    if (nShortData[sd_mp] >= nShortData[sd_maxMp] || actionTimers[kMpPotionTimer] > 0) return false;
    const int mp = nShortData[sd_mp] + strength * kPotionPointsPerStrength;
    // The sum is limited as an int before it is narrowed to 16 bits. With 30 of 60 MP, strength 5
    // makes 80, which is stored as 60.
    nShortData[sd_mp] = static_cast<int16_t>(std::min<int>(mp, nShortData[sd_maxMp]));
    actionTimers[kMpPotionTimer] = kPotionCooldownTicks;
    ++games->mpPotionUses;
    return true;
}

// The outcomes are rolled independently, so one box can give nothing, one gift or several.
void XPlayer::openGiftBox(int goodsId) {
    const DataSet& goods = disp->nPotionsData;
    std::string entries;
    for (int outcome = 0; outcome < kGiftOutcomes; ++outcome) {
        const int first = GIFT_COL_KIND + outcome * kGiftColumnsPerOutcome;
        const int kind = goods.get(goodsId, first);
        // The difference of the two column constants is the place of the chance inside a group,
        // and it is the same in each of the three groups.
        const int chance = goods.get(goodsId, first + GIFT_COL_CHANCE - GIFT_COL_KIND);
        const int roll = Games::getRand(kPercentRoll);
        // A chance of 30 lets rolls 0 to 29 through, and a chance of 100 lets every roll through.
        if (kind == kGiftNothing || roll >= chance) continue;
        const std::string entry = grantGift(kind, goods.get(goodsId, first + GIFT_COL_VALUE - GIFT_COL_KIND));
        // An empty entry is a gift that was not given, for example because the bag was full, so
        // the dialog leaves it out.
        if (entry.empty()) continue;
        entries += (entries.empty() ? "" : ",") + entry;
    }
    // The gifts are already granted by now; without a dialog they just go unannounced.
    if (!games->dialog) return;
    games->dialog->alert(entries.empty() ? getLange(kWordGiftEmpty) : getLange(kWordGiftGot) + entries,
                         DIALOG_STYLE_CENTRED);
}

// Returns the gift's entry for the dialog, such as a name followed by "X2", or an empty string
// when nothing was granted. The grants themselves are silent, so that the same gift is not
// announced twice.
std::string XPlayer::grantGift(int kind, int value) {
    const int count = Games::getRand(kMostGiftCount) + 1;
    const auto listed = [](bool granted, const std::string& name, int n) {
        return granted ? name + "X" + std::to_string(n) : std::string{};
    };
    switch (kind) {
        case kGiftEquipment:
            return listed(addObj(value, OBJ_EQUIP, 1, false, false),
                          nameIn(disp->nFurnishmentData, value, EQUIP_COL_TEXT), 1);
        case kGiftMaterial: {
            // `value` is not a row here: `pickMaterial` turns it into one, and a negative row
            // means that there is nothing to give.
            const int row = pickMaterial(value);
            if (row < 0) return {};
            return listed(addObj(row, OBJ_MATERIAL, count, false, false),
                          nameIn(disp->nItemData, row, MATERIAL_COL_TEXT), count);
        }
        case kGiftGoods:
            return listed(addObj(value, OBJ_GOODS, count, false, false),
                          nameIn(disp->nPotionsData, value, GOODS_COL_TEXT), count);
        case kGiftGold: {
            // The roll of 0 to 40 less 20 is a percentage: a value of 1000 gives 800 to 1200.
            // Whole-number division drops fractions, so a value of 4 or less does not vary.
            const int amount = value + (Games::getRand(2 * kGoldSpread + 1) - kGoldSpread) * value / 100;
            addObj(amount, OBJ_MONEY, 1, false, false);
            return "金钱" + std::to_string(amount);
        }
        case kGiftPetItem:
            return listed(addObj(value, OBJ_PETITEM, count, false, false),
                          nameIn(disp->nPetData, value, PET_ITEM_COL_TEXT), count);
        default: return {};
    }
}
