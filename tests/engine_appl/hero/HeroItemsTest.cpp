/*
 * Exercises what goes into and out of the hero's bag: grants and removals through addObj, use
 * through usedItem, and gathering through Collection. Equipment is kept as separate records in
 * bagItems, while potions, materials and pet items are counters in fixed arrays, so the tests look
 * in different places for each. Gold lives in the world and souls in the hero. Messages are read
 * from the hero's word list or from the world's dialog. Random outcomes are repeated and checked
 * against ranges or sets, not exact values.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/texts/GameTexts.h"
#include "platform/system/Log.h"

namespace hero_test {
namespace {

// Rows of the game's tables.
enum Equipment { kBambooSword = 0, kIronSword = 4 };
// Goods rows index goodsItems directly. Material rows share that array behind the goods, so they
// need goodsKindNum added: bamboo, row 0, sits at goodsItems[goodsKindNum].
enum Goods { kSmallPotion = 0, kRuby = 4, kEther = 8, kGiftBox = 10, kReturnScroll = 11 };
enum Material { kBamboo = 0, kGreenReed = 1, kLingzhi = 5 };

class HeroItems : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero = &newHero(0);
    }
    // Needs at least one message, since back() on an empty list is undefined.
    const std::string& lastWord() const { return hero->wordList.back().text; }

    // Borrowed from world->player. It stays valid when the world pointer is moved, as the hero
    // object itself does not move.
    XPlayer* hero = nullptr;
};

TEST_F(HeroItems, EquipmentGoesIntoTheBagAsOneRecordWithRolledAffixes) {
    // A count of 3 still yields a single record with it_count 1; the 3 shows up only in the
    // message. The bag goes from one used slot, the potions, to two.
    ASSERT_TRUE(hero->addObj(kIronSword, OBJ_EQUIP, 3, true, true));
    ASSERT_EQ(hero->bagItems.size(), 1u);
    const ItemRecord& sword = hero->bagItems[0];
    EXPECT_EQ(sword.it_id, kIronSword);
    EXPECT_EQ(sword.it_category, ITEM_CATEGORY_EQUIP);
    EXPECT_EQ(sword.it_count, 1);
    EXPECT_EQ(sword.it_type, ITEM_SLOT_WEAPON);
    EXPECT_EQ(sword.it_needLevel, 5);
    EXPECT_EQ(sword.it_classMask, 1);
    // Affix id 0 means an unused place and must carry the value 0. For a real affix, columns 2 and
    // 3 of its table row are the inclusive bounds of the roll.
    for (size_t k = 0; k < sword.it_affixId.size(); ++k) {
        const int affix = sword.it_affixId[k];
        if (affix == 0) {
            EXPECT_EQ(sword.it_affixValue[k], 0);
            continue;
        }
        EXPECT_GE(sword.it_affixValue[k], display->nAffixData.get(affix, 2));
        EXPECT_LE(sword.it_affixValue[k], display->nAffixData.get(affix, 3));
    }
    EXPECT_EQ(hero->newItems, hero->bagItems);
    EXPECT_EQ(hero->bagSlotsUsed, 2);
    EXPECT_TRUE(lastWord().ends_with(" X3")) << lastWord();

    // A negative count takes away. The call returns true even when no such record exists, so the
    // result does not tell whether something was removed.
    ASSERT_TRUE(hero->addObj(kBambooSword, OBJ_EQUIP, -1, false, false));  // none in the bag
    EXPECT_EQ(hero->bagItems.size(), 1u);
    EXPECT_EQ(hero->bagSlotsUsed, 2);
    ASSERT_TRUE(hero->addObj(kIronSword, OBJ_EQUIP, -1, false, false));
    EXPECT_TRUE(hero->bagItems.empty());
    EXPECT_EQ(hero->bagSlotsUsed, 1);

    // A grant of no count still makes a record, which takes its slot.
    ASSERT_TRUE(hero->addObj(kIronSword, OBJ_EQUIP, 0, false, false));
    EXPECT_EQ(hero->bagItems.size(), 1u);
    EXPECT_EQ(hero->bagSlotsUsed, 2);
}

TEST_F(HeroItems, AFullBagOrAnUnknownRowGrantsNothing) {
    // Capacity is lowered to what is already used, which leaves no free slot for a new kind.
    hero->bagCapacity = hero->bagSlotsUsed;
    const auto goodsBefore = hero->goodsItems;
    EXPECT_FALSE(hero->addObj(kIronSword, OBJ_EQUIP, 1, true, false));
    EXPECT_EQ(lastWord(), world->text(39));
    EXPECT_FALSE(hero->addObj(kRuby, OBJ_GOODS, 1, false, false));
    EXPECT_FALSE(hero->addObj(kBamboo, OBJ_MATERIAL, 1, false, false));
    EXPECT_TRUE(hero->addObj(kSmallPotion, OBJ_GOODS, 5, false, false));  // a kind already held takes no slot
    EXPECT_TRUE(hero->bagItems.empty());
    EXPECT_EQ(hero->goodsItems[kRuby], goodsBefore[kRuby]);
    EXPECT_EQ(hero->goodsItems[hero->goodsKindNum + kBamboo], goodsBefore[hero->goodsKindNum + kBamboo]);

    // With ample room, a refusal can only come from the row being outside its table.
    hero->bagCapacity = 32000;
    for (const int type : {OBJ_EQUIP, OBJ_GOODS, OBJ_MATERIAL, OBJ_PETITEM}) {
        EXPECT_FALSE(hero->addObj(-1, type, 1, false, false)) << type;
        EXPECT_FALSE(hero->addObj(5000, type, 1, false, false)) << type;
    }
    EXPECT_TRUE(hero->bagItems.empty());
}

TEST_F(HeroItems, StacksStopAt99WithoutEverBeingLoweredAndNeverGoBelowZero) {
    struct Case {
        int held;
        int count;
        int result;
        bool stackFull;
    };
    // The cap limits growth but does not trim: 98 + 5 would be 103 and stops at 99, while a stack
    // already at 150 stays at 150. Taking 1 from it gives 149, still above 99 yet without the
    // full-stack message. 3 - 5 ends at 0.
    const Case cases[] = {
        {98, 5, 99, true}, {0, 150, 99, true}, {150, 1, 150, true}, {150, -1, 149, false},
        {3, -5, 0, false}, {0, -2, 0, false},  {20, 30, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " + " << c.count);
        for (const int type : {OBJ_GOODS, OBJ_MATERIAL, OBJ_PETITEM}) {
            // The reference points at the very record addObj will change, so the result can be
            // read from it directly.
            ItemRecord& stack = type == OBJ_PETITEM    ? hero->petItems[0]
                                : type == OBJ_MATERIAL ? hero->goodsItems[hero->goodsKindNum + kLingzhi]
                                                       : hero->goodsItems[kRuby];
            const int id = type == OBJ_MATERIAL ? kLingzhi : type == OBJ_PETITEM ? 0 : kRuby;
            // Clearing the record also wipes its type. A non-zero type afterwards proves that
            // addObj fills it in.
            stack = {};
            stack.it_count = static_cast<int16_t>(c.held);
            hero->wordList.clear();
            EXPECT_TRUE(hero->addObj(id, type, c.count, true, false)) << type;
            EXPECT_EQ(stack.it_count, c.result) << type;
            if (c.result > 0) {
                EXPECT_NE(stack.it_type, 0) << type;
            }
            // Taking from an empty stack, as in {0, -2}, is left out, since no message is required
            // then.
            if (c.held > 0 || c.count > 0) {
                ASSERT_FALSE(hero->wordList.empty()) << type;
                EXPECT_EQ(lastWord() == world->text(40), c.stackFull) << type << ": " << lastWord();
            }
        }
    }
    // A material's record stores its position in the shared array, not its row in the material
    // table.
    EXPECT_EQ(hero->goodsItems[hero->goodsKindNum + kLingzhi].it_id, hero->goodsKindNum + kLingzhi);
}

TEST_F(HeroItems, GoldAndSoulsStayBetweenZeroAndTheirCap) {
    struct Case {
        int talentLevel;
        int balance;
        int amount;
        int result;
    };
    // Level 4 of the fortune talent adds 20 % to what is found, and nothing to what is paid.
    const Case cases[] = {
        {0, 100, 250, 350}, {4, 100, 250, 400}, {4, 1000, -250, 750}, {0, 99'999'990, 100, 99'999'999},
        {0, 100, -500, 0},
    };
    for (const Case& c : cases) {
        // With level 4, finding 250 gives 250 x 1.2 = 300, so 100 becomes 400. Paying 250 from
        // 1000 leaves 750, because the bonus is not applied to negative amounts.
        hero->nTalent[kTalentGold].level = static_cast<int8_t>(c.talentLevel);
        world->nMoney = c.balance;
        EXPECT_TRUE(hero->addObj(c.amount, OBJ_MONEY, 1, false, false));
        EXPECT_EQ(world->nMoney, c.result) << c.balance << " + " << c.amount;
        // Souls get the same amounts but ignore the talent: 100 + 250 is 350 even at level 4.
        hero->soulNum = c.balance;
        hero->addObj(c.amount, OBJ_SOUL, 1, false, false);
        EXPECT_EQ(hero->soulNum, std::clamp(c.balance + c.amount, 0, 99'999'999));
    }

    // Souls lost are told over the field and written to the log.
    platform::setLogging(true);
    // Capturing starts before the two calls, and the comparison with the whole captured text shows
    // that gaining souls logs nothing.
    testing::internal::CaptureStderr();
    hero->addObj(-30, OBJ_SOUL, 1, true, false);
    hero->addObj(30, OBJ_SOUL, 1, true, false);
    const std::string logged = testing::internal::GetCapturedStderr();
    platform::setLogging(false);
    // The loss was told first, so its message is the last but one.
    EXPECT_EQ(hero->wordList[hero->wordList.size() - 2].text, "lose soul 30");
    EXPECT_EQ(lastWord(), "魂 30");
    EXPECT_EQ(logged, "loseSoul = lose soul 30\n");
}

TEST_F(HeroItems, PotionsHealOnlyWhatIsMissing) {
    // Only 20 HP are missing, less than the potion's 50, so healing has to stop at the maximum.
    hero->nIntData[id_hp] = hero->maxHp() - 20;
    EXPECT_TRUE(hero->usedItem(kSmallPotion));
    EXPECT_EQ(hero->hp(), hero->maxHp());
    EXPECT_EQ(world->hpPotionUses, 1);
    EXPECT_GT(hero->actionTimers[kHpPotionTimer], 0) << "a potion keeps the next in the bag for a while";
    // With the timer out of the way, the refusal that follows is due to full HP alone.
    hero->actionTimers[kHpPotionTimer] = 0;
    EXPECT_FALSE(hero->usedItem(kSmallPotion));

    hero->nTalent[kTalentPotions].level = 1;  // +10 %
    hero->nIntData[id_hp] = 10;
    EXPECT_TRUE(hero->usedItem(kSmallPotion));
    // The potion's 50 becomes 55 with the 10 % talent.
    EXPECT_EQ(hero->hp(), 10 + 55);
    // At 65 HP the hero could use a potion, so here it is the running timer that refuses it.
    hero->actionTimers[kHpPotionTimer] = 1;
    EXPECT_FALSE(hero->usedItem(kSmallPotion));

    hero->nShortData[sd_mp] = 0;
    EXPECT_TRUE(hero->usedItem(kEther));
    EXPECT_EQ(hero->nShortData[sd_mp], 30);
    EXPECT_EQ(world->mpPotionUses, 1);
    hero->nShortData[sd_mp] = hero->nShortData[sd_maxMp];
    EXPECT_FALSE(hero->usedItem(kEther));

    // Above the maximum, where a finisher's talent or a lowered maximum leaves the hero, a potion is kept and
    // so is the surplus.
    hero->actionTimers = {};
    hero->nIntData[id_hp] = hero->maxHp() + 15;
    EXPECT_FALSE(hero->usedItem(kSmallPotion));
    EXPECT_EQ(hero->hp(), hero->maxHp() + 15);
    hero->nShortData[sd_mp] = static_cast<int16_t>(hero->nShortData[sd_maxMp] + 15);
    EXPECT_FALSE(hero->usedItem(kEther));
    EXPECT_EQ(hero->nShortData[sd_mp], hero->nShortData[sd_maxMp] + 15);

    // Refused for different reasons: a ruby is not something to be used, and the other two rows
    // lie outside the table.
    EXPECT_FALSE(hero->usedItem(kRuby));
    EXPECT_FALSE(hero->usedItem(-1));
    EXPECT_FALSE(hero->usedItem(5000));
    EXPECT_EQ(hero->goodsItems[kSmallPotion].it_count, 10);  // using takes nothing from the bag
}

TEST_F(HeroItems, AReturnScrollLeavesTheMenusAndTakesTheHeroToTown) {
    // Travel reaches the world through the display, as in the game.
    display->game = std::move(world);
    // The world member is empty from here on, so everything goes through this reference.
    Games& game = *display->game;
    game.screenMemory.nUILayer = 2;
    // Guards the test's meaning: starting in town would make the arrival check pass without any
    // travel.
    ASSERT_NE(game.mapId, kTownMapId);
    ASSERT_TRUE(hero->usedItem(kReturnScroll));
    EXPECT_EQ(game.screenMemory.nUILayer, 0);
    EXPECT_EQ(game.mapId, kTownMapId);
    EXPECT_EQ(hero->cell(), (Point{19, 16}));
}

TEST_F(HeroItems, AGiftBoxGrantsItsOutcomesAndSaysWhat) {
    world->dialog = std::make_unique<Dialog>(*world);
    const std::string& potionText = display->nPotionsData.text(kSmallPotion, GOODS_COL_TEXT);
    // The table text holds the name before the first slash; the dialog uses just that part.
    const std::string potionName = potionText.substr(0, potionText.find('/'));
    // The outcomes are drawn at random, so the box is opened twenty times and each opening is
    // measured as a difference from the counts taken just before.
    for (int opening = 0; opening < 20; ++opening) {
        const int potions = hero->goodsItems[kSmallPotion].it_count;
        const int gold = world->nMoney;
        // The material may be either of two rows, so both are summed. Twenty openings add at most
        // 60, which stays clear of the stack limit of 99 that would falsify the difference.
        const int bamboo = hero->goodsItems[hero->goodsKindNum + kBamboo].it_count +
                           hero->goodsItems[hero->goodsKindNum + kGreenReed].it_count;
        ASSERT_TRUE(hero->usedItem(kGiftBox));
        // Outcome 0 always gives 1 to 3 small potions; 1 may give 400 to 600 gold; 2 may give a bamboo
        // material.
        const int morePotions = hero->goodsItems[kSmallPotion].it_count - potions;
        EXPECT_TRUE(morePotions >= 1 && morePotions <= 3) << morePotions;
        const int moreGold = world->nMoney - gold;
        EXPECT_TRUE(moreGold == 0 || (moreGold >= 400 && moreGold <= 600)) << moreGold;
        const int moreBamboo = hero->goodsItems[hero->goodsKindNum + kBamboo].it_count +
                               hero->goodsItems[hero->goodsKindNum + kGreenReed].it_count - bamboo;
        EXPECT_TRUE(moreBamboo >= 0 && moreBamboo <= 3) << moreBamboo;
        // The box says what it held, the potions first.
        const std::string& said = world->dialog->lastDialogText;
        const std::string potionEntry = potionName + "X" + std::to_string(morePotions);
        // Only the beginning is compared, since gold or material may be listed after the potions.
        EXPECT_EQ(said.substr(0, getLange(kWordGiftGot).size() + potionEntry.size()),
                  getLange(kWordGiftGot) + potionEntry);
        EXPECT_EQ(said.find("金钱") != std::string::npos, moreGold > 0) << said;
        EXPECT_EQ(world->dialog->style, DIALOG_STYLE_CENTRED);
        hero->goodsItems[kSmallPotion].it_count = 10;
    }
    EXPECT_TRUE(hero->wordList.empty());

    // With every chance at 0 the box still opens, grants nothing and says so.
    for (const int outcome : {0, 1, 2}) display->nPotionsData.set(kGiftBox, GIFT_COL_CHANCE + 3 * outcome, 0);
    const auto goods = hero->goodsItems;
    const int gold = world->nMoney;
    EXPECT_TRUE(hero->usedItem(kGiftBox));
    EXPECT_EQ(world->dialog->lastDialogText, getLange(kWordGiftEmpty));
    EXPECT_EQ(hero->goodsItems, goods);
    EXPECT_EQ(world->nMoney, gold);
}

TEST_F(HeroItems, GatheringGrantsAMaterialOfTheSourcesGroup) {
    struct Case {
        int code;
        std::vector<int> rows;
    };
    // A source code may allow several rows, one row or none. Code 10 may give either of two
    // materials, 12 just the one, and 90 nothing.
    const Case cases[] = {{10, {kBamboo, kGreenReed}}, {12, {kGreenReed}}, {30, {4, kLingzhi}}, {90, {}}};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 10; ++draw) {
            // Counts start from zero on every draw, the starting potions included, so whatever is
            // above zero was granted by this call.
            for (ItemRecord& stack : hero->goodsItems) stack.it_count = 0;
            hero->gatherCode = static_cast<int16_t>(c.code);
            hero->gatherCount = 2;
            hero->Collection();
            std::vector<int> granted;
            for (int row = 0; row < display->nItemData.rows(); ++row) {
                const int count = hero->goodsItems[hero->goodsKindNum + row].it_count;
                if (count > 0) granted.push_back(row);
                if (count > 0) {
                    // The amount is the gatherCount set above, given in full to one material and
                    // not split.
                    EXPECT_EQ(count, 2);
                }
            }
            ASSERT_LE(granted.size(), 1u);
            EXPECT_EQ(granted.empty(), c.rows.empty()) << c.code;
            if (!granted.empty()) {
                EXPECT_NE(std::ranges::find(c.rows, granted[0]), c.rows.end()) << c.code;
            }
        }
    }
}

}  // namespace
}  // namespace hero_test
