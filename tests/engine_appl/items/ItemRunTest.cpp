// Long random runs of what the item screens do, on the game's own tables: buying, wearing and taking off,
// enhancing, setting gems, forging, the warehouse, selling and the lucky draw. After every step the hero's
// values are his own plus what he wears, worked out afresh, and every item and coin is where the steps said
// it would be.
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "ItemFixture.h"
#include "engine_appl/items/Attributes.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/items/Recipes.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/resources/columns/RecipeColumns.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Random.h"

namespace items_test {
namespace {

// What the screens charge, as the inventory and the lucky draw do.
constexpr int kLastEnhanceableType = 3;
// An item at this level is passed over, so 19 is the last level from which a piece can still rise.
constexpr int kMostEnhance = 20;
constexpr int kDrawGold = 2000;
constexpr int kDrawDiamonds = 200;
constexpr int kTenDraw = 10;
// The draw's pools of a band of ten levels: six rows a class from row 352, four for both from row 472.
constexpr int kFirstDrawRow = 352;
// Two classes with six rows each take 12 rows a band, so ten bands fill rows 352 to 471 and the
// shared rows follow at 472.
constexpr int kFirstSharedDrawRow = 472;

constexpr int kShop = 0;
constexpr int kStoreRows = 3;
constexpr int kBagRoom = 24;
// Level 31 falls in band 3, as (31 - 1) / 10 is 3, which selects the rows the draw uses.
constexpr int kHeroLevel = 31;

/// Everything the hero owns, wherever it lies: pieces of equipment and stacks by table and row, and
/// currencies.
struct Holdings {
    // The key is the item category and the row in that category's table, so a worn, stored or
    // carried piece counts under the same key.
    std::map<std::pair<int, int>, int> items;
    int gold = 0;
    int diamonds = 0;
    int souls = 0;
    bool operator==(const Holdings&) const = default;

    void add(int category, int row, int count) {
        // Returning here keeps the lookup below from creating an entry of zero, which would make
        // two equal holdings compare as different.
        if (count == 0) return;
        int& held = items[{category, row}];
        held += count;
        // Counts that fall to zero are erased for the same reason. A negative count stays, so a
        // ledger that removed too much shows up as a mismatch.
        if (held == 0) items.erase({category, row});
    }
};

std::string differences(const Holdings& found, const Holdings& expected) {
    std::ostringstream text;
    const auto currency = [&](const char* name, int a, int b) {
        if (a != b) text << name << " " << a << " (expected " << b << ") ";
    };
    currency("gold", found.gold, expected.gold);
    currency("diamonds", found.diamonds, expected.diamonds);
    currency("souls", found.souls, expected.souls);
    // Both sides are merged by key. A key that only one side has keeps the other count at 0, so a
    // vanished or an unexpected item is reported as well.
    std::map<std::pair<int, int>, std::pair<int, int>> rows;
    for (const auto& [key, count] : found.items) rows[key].first = count;
    for (const auto& [key, count] : expected.items) rows[key].second = count;
    for (const auto& [key, counts] : rows) {
        if (counts.first != counts.second)
            text << "table " << key.first << " row " << key.second << ": " << counts.first << " (expected "
                 << counts.second << ") ";
    }
    return text.str();
}

// Plays random item operations on the real hero while keeping a separate ledger of what he should
// own. An operation calls the game and then books the expected change by hand; checkStep compares
// the two afterwards. Booking a change from the game's own totals would hide the errors this looks
// for.
class ItemRun : public ItemFixture {
protected:
    /// A hero of the class at a level that wears most of the tables, with room for a few dozen things.
    void start(int heroClass, uint32_t seed) {
        hero = &newHero(heroClass);
        for (int slot = 0; slot < kEquipSlotCount; ++slot) takeOff(slot);
        hero->nShortData[sd_level] = kHeroLevel;
        learnRecipes();
        hero->bagItems.clear();
        // The slot count is recomputed because the bag was just cleared directly, while stacks the
        // new hero already has still take slots.
        hero->bagSlotsUsed = static_cast<int16_t>(bagSlotsHeld());
        hero->bagCapacity = kBagRoom;
        world->warehouse.clear();
        world->wareHouseRows = kStoreRows;
        world->combineLevel = 0;
        world->nMoney = 200'000;
        world->nDiamonds = 5'000;
        hero->soulNum = 300;
        // This snapshot must come after the outfit is off and the level is set. The expected
        // values of later steps are built on it, so anything still worn here would be counted
        // twice.
        bare = stats();
        // The game's generator and the test's own are both seeded, so a failing seed plays the
        // same run again.
        Ovin::seedRandom(seed);
        rng.seed(seed);
        for (int row = 0; row < display->nItemData.rows(); ++row) addItem(material(row), 60);
        for (const int row : gemRows()) addItem(itemOfRow(ITEM_CATEGORY_GOODS, row), 30);
        // The ledger opens with what the hero really holds after stocking up, so an add that the
        // bag refused does no harm.
        ledger = holdings();
        checkStep("the start");
    }

    /// The forge's records, as a new game makes them from the recipe table.
    void learnRecipes() {
        hero->combineRecipes.clear();
        const DataSet& recipes = display->nCompountData;
        for (int row = 0; row < recipes.rows(); ++row) {
            RecipeRecord recipe;
            recipe.resultKind = static_cast<int16_t>(recipes.get(row, RECIPE_COL_RESULT_KIND));
            recipe.resultId = static_cast<int16_t>(recipes.get(row, RECIPE_COL_RESULT_ID));
            recipe.forgeLevel = static_cast<int16_t>(recipes.get(row, RECIPE_COL_FORGE_LEVEL));
            // Any result kind other than equipment or goods is taken as a material.
            const ItemCategory category = recipe.resultKind == kRecipeEquipment ? ITEM_CATEGORY_EQUIP
                                          : recipe.resultKind == kRecipeGoods   ? ITEM_CATEGORY_GOODS
                                                                                : ITEM_CATEGORY_MATERIAL;
            const ItemRecord result = itemOfRow(category, recipe.resultId);
            recipe.type = result.it_type;
            recipe.icon = static_cast<int16_t>(result.icon());
            recipe.classMask = result.it_classMask;
            recipe.needLevel = result.it_needLevel;
            // Records are added in table order, so a recipe's place in this list equals its row in
            // the recipe table.
            hero->combineRecipes.push_back(recipe);
        }
    }

    // Gives 0 to count - 1. The count must be at least 1, because the distribution is not defined
    // for an empty range.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

    Holdings holdings() const {
        Holdings held;
        held.gold = world->nMoney;
        held.diamonds = world->nDiamonds;
        held.souls = hero->soulNum;
        for (const ItemRecord& piece : hero->bagItems) held.add(ITEM_CATEGORY_EQUIP, piece.it_id, 1);
        for (const ItemRecord& piece : world->warehouse) held.add(ITEM_CATEGORY_EQUIP, piece.it_id, 1);
        // Worn pieces are in neither the bag nor the warehouse, so they are counted apart. Putting
        // one on or storing one therefore leaves the totals unchanged.
        for (int slot = 0; slot < kEquipSlotCount; ++slot) {
            if (const std::optional<ItemRecord> worn = wornItem(slot))
                held.add(ITEM_CATEGORY_EQUIP, worn->it_id, 1);
        }
        for (const auto* stacks : {&hero->goodsItems, &hero->petItems}) {
            for (const ItemRecord& stack : *stacks) {
                // Empty stacks keep their record with a count of 0, so they are passed over. The
                // row is worked out from the record, as the id of a material is not its row.
                if (stack.it_count > 0) held.add(stack.it_category, itemRow(stack), stack.it_count);
            }
        }
        return held;
    }

    void ledgerAdd(const ItemRecord& item, int count) { ledger.add(item.it_category, itemRow(item), count); }

    /// The hero's values worked out afresh: his own, the base of every worn row, what each worn piece adds
    /// and the sets that are complete.
    Stats expectedStats() {
        const Stats now = stats();
        // The real hero serves as scratch space: his values are saved, set back to the bare ones,
        // built up again and finally restored. The worn records are read after this line, so they
        // must not depend on the values put back.
        restore(bare);
        Attributes worn = setAttributes(wornOutfit());
        for (int slot = 0; slot < kEquipSlotCount; ++slot) {
            const std::optional<ItemRecord> item = wornItem(slot);
            if (!item) continue;
            worn += baseAttributes(item->it_id) + ownAttributes(*item);
            hero->nShortData[sd_hpBonus] = static_cast<int16_t>(
                hero->nShortData[sd_hpBonus] + display->nFurnishmentData.get(item->it_id, EQUIP_COL_HP));
            // The slot's value is the row plus 1, so row 0, the bamboo sword, is stored as 1 and
            // differs from a zero.
            hero->nShortData[static_cast<size_t>(sd_equip + slot)] = static_cast<int16_t>(item->it_id + 1);
        }
        for (int kind = 0; kind < kAttributeKindCount; ++kind) hero->addAttribute(kind, worn[kind]);
        Stats expected = stats();
        restore(now);
        // Wearing never heals: what is left of HP and MP is only kept below the maximum.
        expected.ints[id_hp] = now.ints[id_hp];
        expected.shorts[sd_mp] = now.shorts[sd_mp];
        return expected;
    }

    void restore(const Stats& values) {
        hero->nShortData = values.shorts;
        hero->nIntData = values.ints;
        hero->nStatusData = values.status;
    }

    /// Every record of equipment takes a bag slot, and so does every stack that is not empty.
    int bagSlotsHeld() const {
        int slots = static_cast<int>(hero->bagItems.size());
        // Pet items are left out, since they take no bag slot.
        for (const ItemRecord& stack : hero->goodsItems) slots += stack.it_count > 0 ? 1 : 0;
        return slots;
    }

    void checkStep(const std::string& step) {
        // The comparison is made inside ASSERT_TRUE so that the message lists just the entries
        // that differ instead of two whole inventories.
        ASSERT_TRUE(holdings() == ledger) << step << ": " << differences(holdings(), ledger);
        ASSERT_EQ(stats(), expectedStats()) << step;
        ASSERT_LE(hero->hp(), hero->maxHp()) << step;
        ASSERT_LE(hero->nShortData[sd_mp], hero->nShortData[sd_maxMp]) << step;
        ASSERT_EQ(hero->bagSlotsUsed, bagSlotsHeld()) << step;
        // A warehouse row holds four pieces, so three rows give room for 12.
        ASSERT_LE(static_cast<int>(world->warehouse.size()), world->wareHouseRows * 4) << step;
    }

    // ---- The operations ----

    void buy() {
        const std::vector<ItemRecord> stock = shopStock(kShop);
        const ItemRecord item = stock[static_cast<size_t>(pick(static_cast<int>(stock.size())))];
        const int count = item.isEquipment() ? 1 : 1 + pick(5);
        const int price = loadMoney(item) * count;
        // The money is checked first because addItem already changes the bag. With the operands
        // swapped, a hero who cannot pay would keep the goods.
        if (world->nMoney < price || addItem(item, count) != AddResult::Added) return;
        // addItem takes no money, so the step pays here and books the same amount in the ledger.
        world->nMoney -= price;
        ledger.gold -= price;
        ledgerAdd(item, count);
        acted = true;
    }

    void equip() {
        if (hero->bagItems.empty()) return;
        const int at = pick(static_cast<int>(hero->bagItems.size()));
        const int row = hero->bagItems[static_cast<size_t>(at)].it_id;
        // The class and level limits are asked first, so that the call below has no reason left to
        // refuse. The ledger needs no entry, as the pieces only change places.
        if (OccupationLimit(row) && LevelLimit(row)) {
            ASSERT_TRUE(equipFromBag(at));
            acted = true;
        }
    }

    /// Into the bag, as a swap puts the piece it replaces; a full bag keeps it on.
    void takeOffOne() {
        const int slot = pick(kEquipSlotCount);
        if (!wornItem(slot)) return;
        // takeOff hands the piece to the caller instead of the bag. Room is checked before it, or
        // a full bag would leave the piece with no place to go.
        if (static_cast<int>(hero->bagItems.size()) >= XPlayer::kMostBagRecords ||
            hero->bagSlotsUsed >= hero->bagCapacity)
            return;
        const std::optional<ItemRecord> off = takeOff(slot);
        ASSERT_TRUE(off);
        hero->bagItems.push_back(*off);
        // Adding the record to the bag does not touch the slot count. This call raises it, and
        // checkStep would fail without it.
        ASSERT_TRUE(world->gamesData->GoodsCounter(off->it_id, off->it_type, 1, false));
        acted = true;
    }

    /// A worn slot or a piece in the bag, as the inventory selects one.
    std::optional<ItemRecord> chooseEquipment(int& bagIndex) {
        // An index of -1 tells alter that the piece is worn. The result is empty when the chosen
        // slot has nothing on it, so callers test it before use.
        bagIndex = -1;
        if (pick(2) == 0 || hero->bagItems.empty()) return wornItem(pick(kEquipSlotCount));
        bagIndex = pick(static_cast<int>(hero->bagItems.size()));
        return hero->bagItems[static_cast<size_t>(bagIndex)];
    }

    /// An altered piece is worn again, or changed where it lies in the bag.
    void alter(int bagIndex, const ItemRecord& altered) {
        // The caller changed a copy, so it has to be put back. A worn piece goes through wear to
        // bring the hero's values up to date; a piece in the bag adds nothing to him and is just
        // overwritten.
        if (bagIndex < 0) {
            ASSERT_TRUE(wear(altered));
        } else {
            hero->bagItems[static_cast<size_t>(bagIndex)] = altered;
        }
    }

    void enhance() {
        int bagIndex = -1;
        std::optional<ItemRecord> item = chooseEquipment(bagIndex);
        if (!item || item->it_type > kLastEnhanceableType || item->it_enhance >= kMostEnhance) return;
        // The price grows with the level to be reached: a table value of 30 costs 30 for the first
        // level and 90 for the third.
        const int price =
            display->nFurnishmentData.get(item->it_id, EQUIP_COL_ENHANCE_GOLD) * (item->it_enhance + 1);
        if (price <= 0 || !world->DoBilling(CURRENCY_GOLD, BILL_ENHANCE, true, price)) return;
        // DoBilling has already taken the gold, so only the ledger is adjusted. This comes before
        // the roll because a failed attempt costs the same.
        ledger.gold -= price;
        if (Games::getRand(10) < 5) {
            ++item->it_enhance;
            alter(bagIndex, *item);
            acted = true;
        }
    }

    std::vector<int> gemRows() const {
        std::vector<int> rows;
        for (int row = 0; row < hero->goodsKindNum; ++row) {
            if (display->nPotionsData.get(row, GOODS_COL_TYPE) == ITEM_GEM) rows.push_back(row);
        }
        return rows;
    }

    void setGem() {
        int bagIndex = -1;
        std::optional<ItemRecord> item = chooseEquipment(bagIndex);
        // checkHole gives the number of sockets of the row. A piece without any is passed over,
        // which also keeps the pick below from an empty range.
        if (!item || checkHole(item->it_id) < 1) return;
        std::vector<int> gems;
        for (const int row : gemRows()) {
            if (hero->goodsItems[static_cast<size_t>(row)].it_count > 0) gems.push_back(row);
        }
        if (gems.empty()) return;
        const int row = gems[static_cast<size_t>(pick(static_cast<int>(gems.size())))];
        // The socket stores the gem's number from its table column, not its row. Any socket may be
        // picked, including one that is already filled.
        item->it_gem[static_cast<size_t>(pick(checkHole(item->it_id)))] =
            static_cast<int16_t>(display->nPotionsData.get(row, GEM_COL_NUMBER));
        alter(bagIndex, *item);
        // The gem leaves the bag; one that it replaces is gone.
        const ItemRecord gem = itemOfRow(ITEM_CATEGORY_GOODS, row);
        deleteItem(gem, -1);
        ledgerAdd(gem, -1);
        acted = true;
    }

    void forge() {
        const int recipe = pick(static_cast<int>(hero->combineRecipes.size()));
        const CombineInfo info = GetCombineInfo(recipe);
        // At forge level 0 only recipes that need level 1 or less pass.
        if (world->combineLevel + 1 < info.forgeLevel) return;
        const bool diamonds = pick(2) == 1;
        const ItemRecord result = recipeResult(hero->combineRecipes[static_cast<size_t>(recipe)]);
        const ForgeCheck check = checkForge(recipe);
        // With materials missing the finished item is offered for diamonds instead. This path
        // leaves acted false, so a purchase does not count as a forge.
        if (check == ForgeCheck::MissingMaterials) {
            const int price = offerPrice(recipe);
            if (buyForged(recipe) == OfferResult::Bought) {
                ledger.diamonds -= price;
                ledgerAdd(result, 1);
            }
            return;
        }
        if (check != ForgeCheck::Ready) return;
        const int price = diamonds ? info.diamondPrice : info.goldPrice;
        const int currency = diamonds ? CURRENCY_DIAMOND : CURRENCY_GOLD;
        if (!world->DoBilling(currency, BILL_COMBINE, true, price)) return;
        (diamonds ? ledger.diamonds : ledger.gold) -= price;
        // The needs are listed before forging, because the call below consumes what they describe.
        const Requirements needs = NeedItemAmount(recipe);
        const ForgeReport report =
            MadeArming(recipe, diamonds, diamonds ? info.diamondChance : info.goldChance);
        // A failed forge for diamonds takes only the price, which is booked already. After a
        // failure for gold the materials, goods and souls are gone, but the equipment is kept.
        if (!report.succeeded && diamonds) return;
        for (const Requirement& need : needs) {
            switch (need.kind) {
                case kRecipeEquipment:
                    if (report.succeeded) ledgerAdd(need.item, -1);
                    break;
                case kRecipeMaterial:
                case kRecipeGoods: ledgerAdd(need.item, -need.count); break;
                case kRecipeSouls: ledger.souls = std::max(ledger.souls - need.count, 0); break;
                default: break;
            }
        }
        if (report.succeeded) ledgerAdd(result, 1);
        acted = report.succeeded;
    }

    void store() {
        // A full warehouse is passed over: three rows hold 12, so with 12 pieces nothing more is
        // stored. The ledger stays as it is because stored pieces still count as owned.
        if (hero->bagItems.empty() || static_cast<int>(world->warehouse.size()) >= world->wareHouseRows * 4)
            return;
        ASSERT_TRUE(WareHouseSave(pick(static_cast<int>(hero->bagItems.size()))));
        acted = true;
    }

    void takeOut() {
        // A full bag makes the call return false, and the step then counts as having changed
        // nothing.
        if (!world->warehouse.empty()) acted = WareHouseLoad(pick(static_cast<int>(world->warehouse.size())));
    }

    void sell() {
        std::vector<ItemRecord> owned = hero->bagItems;
        for (const ItemRecord& stack : hero->goodsItems) {
            if (stack.it_count > 0) owned.push_back(stack);
        }
        if (owned.empty()) return;
        const ItemRecord item = owned[static_cast<size_t>(pick(static_cast<int>(owned.size())))];
        const int count = ownedCount(item);
        // The expected balance is worked out before the sale, while the stack that sets the price
        // still exists, and it stops at the currency limit.
        const int gold = std::min(world->nMoney + salePrice(item), kMaxCurrency);
        sellWhole(item);
        ledger.gold = gold;
        // Equipment is sold one record at a time, so twins of the same row stay. A stack goes with
        // its full count.
        ledgerAdd(item, item.isEquipment() ? -1 : -count);
        acted = true;
    }

    /// One piece for gold or ten for diamonds, from the pools of the hero's band and class.
    void draw() {
        const bool ten = pick(2) == 1;
        const int band = (hero->nShortData[sd_level] - 1) / 10;
        // For class 1 in band 3 this is 352 + 36 + 6, row 394. The shared rows of that band begin
        // at 472 + 12, row 484.
        const int classRows = kFirstDrawRow + band * 12 + world->heroClass * 6;
        const int sharedRows = kFirstSharedDrawRow + band * 4;
        const int count = ten ? kTenDraw : 1;
        // Room for the whole draw is checked before paying, so none of the ten additions below
        // should be refused.
        if (equipmentRoom() < count) return;
        const int price = ten ? kDrawDiamonds : kDrawGold;
        int& balance = ten ? world->nDiamonds : world->nMoney;
        if (balance < price) return;
        balance -= price;
        (ten ? ledger.diamonds : ledger.gold) -= price;
        for (int n = 0; n < count; ++n) {
            const int pool = pick(10);
            // Picks 0 to 5 select a class row and 6 to 9 one of the four shared rows: a pick of 7
            // in band 3 gives 484 + 7 - 6, row 485.
            const int row = pool < 6 ? classRows + pool : sharedRows + pool - 6;
            ASSERT_TRUE(hero->addObj(row, OBJ_EQUIP, 1, false, true)) << row;
            ledger.add(ITEM_CATEGORY_EQUIP, row, 1);
        }
        acted = true;
    }

    void run(int steps) {
        using Step = void (ItemRun::*)();
        // The names serve both the failure messages and the keys of the counts, so they must
        // differ from each other.
        const std::pair<const char*, Step> operations[] = {
            {"buy", &ItemRun::buy},
            {"equip", &ItemRun::equip},
            {"take off", &ItemRun::takeOffOne},
            {"enhance", &ItemRun::enhance},
            {"set a gem", &ItemRun::setGem},
            {"forge", &ItemRun::forge},
            {"store", &ItemRun::store},
            {"take out", &ItemRun::takeOut},
            {"sell", &ItemRun::sell},
            {"draw", &ItemRun::draw},
        };
        for (int step = 0; step < steps; ++step) {
            const int chosen = pick(static_cast<int>(std::size(operations)));
            const auto& [name, operation] = operations[chosen];
            // The flag is cleared before the operation, so a step that returns early is not
            // counted. The state is checked after it all the same.
            acted = false;
            (this->*operation)();
            if (acted) ++done[name];
            ASSERT_NO_FATAL_FAILURE(checkStep("step " + std::to_string(step) + " (" + name + ")"));
        }
    }

    Stats bare;
    Holdings ledger;
    bool acted = false;  ///< Whether the step changed something.
    std::map<std::string, int> done;
    std::mt19937 rng;
};

TEST_F(ItemRun, EveryItemAndCoinIsAccountedForAndTheHeroWearsWhatHeHas) {
    // Odd seeds play class 1 and even seeds class 0, so both classes get two runs.
    for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(start(static_cast<int>(seed % 2), seed));
        done.clear();
        ASSERT_NO_FATAL_FAILURE(run(3000));
        // A run that never got to an operation proves nothing of it.
        EXPECT_EQ(done.size(), 10u);
        // Three steps that took effect are asked of every operation, so that one lucky hit does
        // not pass for coverage.
        for (const auto& [name, count] : done) EXPECT_GE(count, 3) << name;
    }
}

}  // namespace
}  // namespace items_test
