// An object's numbers: its row of the character table, scaled by the difficulty, and the hero's levels and
// equipment.

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Attributes.h"
#include "engine_appl/resources/columns/AffixColumns.h"
#include "engine_appl/resources/columns/CharacterColumns.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"
#include "platform/text/Label.h"

namespace {

constexpr int kMaxLevel = 99;
constexpr int kNameFontSize = 22;
constexpr int kFullDefence = 100;  ///< Per cent: such a foe takes no damage.
/// The titles that a level-up may earn.
constexpr int kFirstLevelTitle = 10;
constexpr int kLastLevelTitle = 15;
constexpr int kTalentColRequiredLevel = 2;
/// By difficulty.
constexpr std::array kDifficultyFactors{1.0f, 1.5f, 2.0f};

/// An enemy's drop slots: the kind, value and chance columns of slots 1 to 4, after the souls of slot 0.
constexpr int kTableDrops = 4;
constexpr int kDropColumns = 3;
constexpr int kSoulDrop = 0;
constexpr int kGoldDrop = 5;
constexpr int kFixedDropChance = 50;

/// Equipment columns that add to the same run of `nShortData`, from `sd_hpBonus` on.
constexpr int kPoolColumns = EQUIP_COL_VIT - EQUIP_COL_HP + 1;
/// The chances in per cent of a piece of equipment, and of a complete set: critical hit to slowing. The ninth
/// column, treasure, is no status of the object.
constexpr int kStatusColumns = st_slow - st_crit + 1;

/// A stored row number below 0 is an unsigned byte.
int unsignedRow(int value) {
    return value < 0 ? value + 256 : value;
}

// Cuts the fraction off: 75 at factor 1.5 gives 112, not 113.
int scaled(float factor, int value) {
    return static_cast<int>(factor * static_cast<float>(value));
}

/// The leading decimal number of a text, as `atoi` reads it; 0 for none.
int leadingNumber(std::string_view text) {
    // The copy is needed because `atoi` reads up to a terminating zero, which a view into a longer
    // text does not have at its end.
    return std::atoi(std::string(text).c_str());
}

// Gives at least one part, even for an empty text, and keeps empty parts: "3//5" gives "3", "" and
// "5". The parts are views, so the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

template <class Parts>
int numberAt(const Parts& parts, size_t index) {
    // A missing part counts as 0, so lists of unequal length need no check by the caller.
    return index < parts.size() ? leadingNumber(parts[index]) : 0;
}

/// The attacks of an enemy, from its skill list: "rows%ranges%line flags%chances%priorities".
std::vector<AiSkill> aiSkillsOf(std::string_view list) {
    const std::vector<std::string_view> groups = split(list, '%');
    std::vector<std::vector<std::string_view>> columns;
    columns.reserve(groups.size());
    for (const std::string_view group : groups) columns.push_back(split(group, '/'));

    // The first group sets the number of attacks. "3/5%2/4" gives two: row 3 with range 2 and row
    // 5 with range 4, their other values 0. `columns[0]` exists even for an empty list, because
    // `split` returns at least one part.
    std::vector<AiSkill> skills(columns[0].size());
    for (size_t k = 0; k < skills.size(); ++k) {
        AiSkill& skill = skills[k];
        const int attackRow = numberAt(columns[0], k);
        // The attack's row holds a list of its own: the first number is the kind and the rest fill
        // `params` in order, with 0 for those not given.
        const std::vector<std::string_view> numbers =
            split(disp->nAttackData.text(attackRow, ATTACK_COL_NUMBERS), '%');
        skill.kind = static_cast<int8_t>(numberAt(numbers, 0));
        // The order must match the groups of the list: group 1 goes to the first entry, group 2 to
        // the second, and so on.
        int8_t* const chosen[] = {&skill.range, &skill.lineFlag, &skill.chance, &skill.priority};
        for (size_t g = 0; g < std::size(chosen); ++g) {
            *chosen[g] = static_cast<int8_t>(g + 1 < columns.size() ? numberAt(columns[g + 1], k) : 0);
        }
        for (size_t p = 0; p < skill.params.size(); ++p)
            skill.params[p] = static_cast<int8_t>(numberAt(numbers, p + 1));
    }
    return skills;
}

}  // namespace

// The level is stored first, as both ways on read it from there. A level-up adds to the present
// numbers and ignores `row`; otherwise the numbers are loaded anew from that row. Objects without
// a figure or data, and exits, are left untouched.
void XObj::setLevel(int level, int row, bool levelUp) {
    if (!animTable || !nObjData || objClass == CLASS_EXIT) return;
    nShortData[sd_level] = static_cast<int16_t>(level);
    if (levelUp) {
        gainLevel();
    } else {
        loadCharacter(row);
    }
}

void XObj::gainLevel() {
    // `setLevel` has already stored the new level, so 100 is put back to 99 here and the method
    // ends without gains, titles or a refill.
    if (nShortData[sd_level] > kMaxLevel) {
        nShortData[sd_level] = kMaxLevel;
        return;
    }
    for (int title = kFirstLevelTitle; title <= kLastLevelTitle; ++title) games->CheckTitleLevel(title, true);

    const LevelGains& gains = games->classLevelGains[static_cast<size_t>(std::clamp(games->heroClass, 0, 2))];
    nIntData[id_maxHp] += gains.maxHp;
    nShortData[sd_maxMp] = static_cast<int16_t>(nShortData[sd_maxMp] + gains.maxMp);
    // The pools are filled after their maximum has grown, so a level-up also restores HP and MP in
    // full.
    nIntData[id_hp] = maxHp();
    nShortData[sd_mp] = nShortData[sd_maxMp];

    XPlayer* hero = games->player.get();
    if (this != hero) return;
    const std::array<int8_t, 4> statGains{gains.str, gains.agi, gains.vit, gains.wis};
    constexpr std::array kStats{sd_str, sd_agi, sd_vit, sd_wis};
    for (size_t i = 0; i < kStats.size(); ++i) {
        nShortData[kStats[i]] = static_cast<int16_t>(nShortData[kStats[i]] + statGains[i]);
        // The base copy grows by the same amount. It holds the row's value and the level gains,
        // while the stat in `nShortData` also takes what equipment and affixes add.
        hero->nBaseStat[i] = static_cast<int16_t>(hero->nBaseStat[i] + statGains[i]);
    }
    hero->levelLabelDirty = true;
    // These checks come last, when the new level and stats are in place for them to read.
    hero->checkAllSkillLearnt();
    hero->checkAllTalentLearnt();
    hero->checkAllStatusLearnt();
}

void XObj::loadCharacter(int row) {
    const DataSet& table = disp->nChar;
    const auto column = [&](int col) { return table.get(row, col); };
    const XPlayer* hero = games->player.get();

    // A level of 0 or less asks for one near the hero's, drawn at random. Without a hero it counts
    // from 0, and the clamp keeps the result within 1 to 99.
    if (nShortData[sd_level] <= 0) {
        const int around = (hero ? hero->nShortData[sd_level] : 0) + Ovin::getRand3(5) - 1;
        nShortData[sd_level] = static_cast<int16_t>(std::clamp(around, 1, kMaxLevel));
    }
    enemyId = static_cast<int16_t>(row);

    nByteData[bd_sightRange] = static_cast<int8_t>(column(CHAR_COL_SIGHT));
    nByteData[bd_frameTime] = static_cast<int8_t>(column(CHAR_COL_FRAME_TIME) * paceFactor());
    // The base is copied after the pace factor has been applied, so it already contains it and
    // must not be multiplied again.
    nByteData[bd_baseFrameTime] = nByteData[bd_frameTime];
    nByteData[bd_speed] = static_cast<int8_t>(column(CHAR_COL_SPEED));
    nByteData[bd_baseSpeed] = nByteData[bd_speed];
    nByteData[bd_alertTime] = 0;

    // The hero's row names his equipment where another object's names its drops. The slots must be
    // filled before `loadStats`, which puts the equipment on.
    if (isHero()) {
        for (int slot = 0; slot < kEquipSlotCount; ++slot) {
            nShortData[sd_equip + slot] =
                static_cast<int16_t>(unsignedRow(column(CHAR_COL_EQUIPMENT + slot)));
        }
    } else {
        loadDrops(row);
    }

    // Four settings share one decimal number, a digit each: 1234 gives move type 1, `bd_class2` 2,
    // rank 3 and resistance 4.
    const int traits = column(CHAR_COL_TRAITS);
    nByteData[bd_moveType] = static_cast<int8_t>(traits / 1000 % 10);
    nByteData[bd_class2] = static_cast<int8_t>(traits / 100 % 10);
    nByteData[bd_rank] = static_cast<int8_t>(traits / 10 % 10);
    nByteData[bd_resist] = static_cast<int8_t>(traits % 10);
    nByteData[bd_aggressive] = nByteData[bd_class2];

    // A row without a list leaves `aiSkills` as it was.
    if (const std::string& attacks = table.text(row, CHAR_COL_ATTACKS); !attacks.empty())
        aiSkills = aiSkillsOf(attacks);

    loadSkillSlots();
    loadStats(row);
    nameLabel = platform::make<platform::Label>(table.text(row, CHAR_COL_NAME), kNameFontSize);
}

void XObj::loadSkillSlots() {
    const DataSet& skills = disp->nSkillData;
    // Stops at the shorter of table and slots. Every slot filled starts at level 0, so loading a
    // character again also drops the skill levels it had.
    for (int s = 0; s < std::min(skills.rows(), kSkillSlotCount); ++s) {
        SkillSlot& slot = skillSlots[static_cast<size_t>(s)];
        slot.type = static_cast<int8_t>(GamesData::SkillType(s));
        slot.level = 0;
        slot.skillId = static_cast<int8_t>(skills.get(s, SKILL_COL_RECORD_VALUE));
        slot.cooldown = slot.cooldownCounter = static_cast<int8_t>(skills.get(s, SKILL_COL_COOLDOWN));
        slot.maxLevel = static_cast<int8_t>(skills.get(s, SKILL_COL_MAX_LEVEL));
    }
    // Talents belong to the hero alone; only the level each requires is taken from the table.
    if (XPlayer* hero = games->player.get(); this == hero) {
        const DataSet& talents = disp->nTalentData;
        const int count = std::min(talents.rows(), static_cast<int>(hero->nTalent.size()));
        for (int t = 0; t < count; ++t) {
            hero->nTalent[static_cast<size_t>(t)].requiredLevel =
                static_cast<int8_t>(talents.get(t, kTalentColRequiredLevel));
        }
    }
}

// Order matters here: the row's values are written first, then equipment adds to them, and current
// HP and MP are filled from the finished maximums. Writing the row after the equipment would wipe
// its bonuses.
void XObj::loadStats(int row) {
    const DataSet& table = disp->nChar;
    const auto column = [&](int col) { return table.get(row, col); };
    const float factor = kDifficultyFactors[static_cast<size_t>(std::clamp(games->difficulty, 0, 2))];
    const bool scales = objClass != CLASS_PLAYER;
    XPlayer* hero = games->player.get();
    const bool isThePlayer = this == hero;

    nIntData[id_maxHp] = column(CHAR_COL_HP);
    nShortData[sd_maxMp] = static_cast<int16_t>(column(CHAR_COL_MP));
    nShortData[sd_str] = static_cast<int16_t>(column(CHAR_COL_STR));
    nShortData[sd_agi] = static_cast<int16_t>(column(CHAR_COL_AGI));
    nShortData[sd_vit] = static_cast<int16_t>(column(CHAR_COL_VIT));
    nShortData[sd_wis] = static_cast<int16_t>(column(CHAR_COL_WIS));
    if (isThePlayer) {
        constexpr std::array kBaseColumns{CHAR_COL_STR, CHAR_COL_AGI, CHAR_COL_VIT, CHAR_COL_WIS};
        for (size_t i = 0; i < kBaseColumns.size(); ++i) {
            hero->nBaseStat[i] = static_cast<int16_t>(column(kBaseColumns[i]));
        }
    }

    nShortData[sd_minDamage] = static_cast<int16_t>(column(CHAR_COL_MIN_DAMAGE));
    nShortData[sd_defence] = static_cast<int16_t>(column(CHAR_COL_DEFENCE));
    // The difficulty scales damage, defence and HP of objects other than those of `CLASS_PLAYER`.
    // The stats, MP and experience stay as the table has them.
    if (scales) {
        nShortData[sd_minDamage] = static_cast<int16_t>(scaled(factor, nShortData[sd_minDamage]));
        nShortData[sd_defence] = static_cast<int16_t>(scaled(factor, nShortData[sd_defence]));
        // The value is reported but not capped: defence 70 at factor 1.5 becomes 105 and is kept.
        if (nShortData[sd_defence] >= kFullDefence)
            platform::log("some monster has a 100%% damage reduction!");
    }
    if (isHero()) {
        wearEquipment();
    } else {
        nShortData[sd_maxDamage] = static_cast<int16_t>(scaled(factor, column(CHAR_COL_MAX_DAMAGE)));
    }

    nShortData[sd_expReward] = static_cast<int16_t>(column(CHAR_COL_EXP));
    charValue39 = static_cast<int8_t>(column(CHAR_COL_CRIT));
    charValue44 = static_cast<float>(column(CHAR_COL_STRONG_HURT_RESIST));

    nIntData[id_hp] = maxHp();
    // HP and its maximum are each scaled once from the same unscaled number, so 75 at factor 1.5
    // gives 112 for both. Scaling before the copy as well would apply the factor to HP twice.
    if (scales) {
        nIntData[id_hp] = scaled(factor, hp());
        nIntData[id_maxHp] = scaled(factor, maxHp());
    }
    nShortData[sd_mp] = nShortData[sd_maxMp];
}

void XObj::loadDrops(int row) {
    const auto setDrop = [this](int slot, int kind, int value, int chance) {
        nByteData[bd_dropKind + slot] = static_cast<int8_t>(kind);
        // Item rows above 127 may be stored as negative bytes, so -1 is read as 255.
        nShortData[sd_dropValue + slot] = static_cast<int16_t>(unsignedRow(static_cast<int16_t>(value)));
        nByteData[bd_dropChance + slot] = static_cast<int8_t>(chance);
    };
    const DataSet& table = disp->nChar;
    // The number of souls comes from the MP column, the same one that `loadStats` reads as maximum
    // MP.
    setDrop(kSoulDrop, kDropSouls, table.get(row, CHAR_COL_MP), kFixedDropChance);
    for (int slot = 1; slot <= kTableDrops; ++slot) {
        // Each slot takes three columns in a row, and slot 1 starts at the first of them: slot 3
        // begins 6 columns on.
        const int first = CHAR_COL_DROPS + (slot - 1) * kDropColumns;
        setDrop(slot, table.get(row, first), table.get(row, first + 1), table.get(row, first + 2));
    }
    setDrop(kGoldDrop, kDropGold, table.get(row, CHAR_COL_GOLD), kFixedDropChance);
}

// Raises the maximum pools but not the current HP and MP, so the caller has to fill those
// afterwards, as `loadStats` does. Attack and damage are one and the same sum here.
void XObj::addAttribute(int kind, int value) {
    const auto add = [this](int index, int amount) {
        nShortData[index] = static_cast<int16_t>(nShortData[index] + amount);
    };
    switch (kind) {
        case kAttrAttack:
        case kAttrDamage: add(sd_attack, value); break;
        case kAttrDefence: add(sd_defence, value); break;
        case kAttrHp: nIntData[id_maxHp] += value; break;
        case kAttrMp: add(sd_maxMp, value); break;
        case kAttrStr: add(sd_str, value); break;
        case kAttrAgi: add(sd_agi, value); break;
        case kAttrVit:
            add(sd_vit, value);
            // A point of vitality also widens the HP pool, as a point of wisdom does the MP pool
            // below. An affix of 3 vitality thus adds 3 to the stat and 3 times `kPoolPerPoint` to
            // maximum HP.
            nIntData[id_maxHp] += Attributes::kPoolPerPoint * value;
            break;
        case kAttrWis:
            add(sd_wis, value);
            add(sd_maxMp, Attributes::kPoolPerPoint * value);
            break;
        default:
            // Treasure finding is read from the equipment itself; it is no status timer.
            if (kind >= kAttrCrit && kind < kAttrCrit + kStatusColumns) {
                // The chances lie in the same order in both enums, so the distance from
                // `kAttrCrit` is also that from `st_crit`.
                nStatusData[st_crit + kind - kAttrCrit] =
                    static_cast<int16_t>(nStatusData[st_crit + kind - kAttrCrit] + value);
            }
            break;
    }
}

// Runs in three passes: affixes are drawn and added slot by slot, then the fixed columns of each
// piece, then the set bonuses. It adds to defence, stats and pools, so `loadStats` must have
// written these from the row just before; a second call on its own would count the equipment
// twice.
void XObj::wearEquipment() {
    XPlayer* hero = games->player.get();
    if (this != hero) return;
    const DataSet& equipment = disp->nFurnishmentData;
    const DataSet& affixes = disp->nAffixData;

    // The bonuses start over, so that loading the row again does not add them twice.
    nShortData[sd_attack] = nShortData[sd_hpBonus] = 0;
    std::fill(nStatusData.begin(), nStatusData.begin() + kStatusColumns, 0);

    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        ItemRecord& item = hero->equipItems[static_cast<size_t>(slot)];
        const int worn = nShortData[sd_equip + slot];
        // Slots hold the row plus 1, so that 0 can mean an empty slot.
        const int itemRow = worn - 1;
        // The record is cleared first, so affixes of a piece worn before do not remain. The affix
        // values are therefore drawn anew each time the equipment is loaded.
        item = {};
        item.it_id = static_cast<int16_t>(worn);
        item.it_category = ITEM_CATEGORY_EQUIP;
        item.it_count = 1;
        item.it_type = static_cast<int16_t>(equipment.get(itemRow, EQUIP_COL_TYPE));
        item.it_icon = static_cast<int16_t>(equipment.get(itemRow, EQUIP_COL_ICON));
        item.it_classMask = static_cast<int16_t>(equipment.get(itemRow, EQUIP_COL_CLASS_MASK));
        item.it_needLevel = static_cast<int16_t>(equipment.get(itemRow, EQUIP_COL_LEVEL));
        if (worn == 0) continue;

        item.it_affixId = Games::getTempAffix(equipment.get(itemRow, EQUIP_COL_QUALITY),
                                              equipment.text(itemRow, EQUIP_COL_AFFIX));
        for (size_t a = 0; a < item.it_affixId.size(); ++a) {
            const int id = item.it_affixId[a];
            if (id == 0) continue;
            const int low = affixes.get(id, AFFIX_COL_LOW);
            const int high = affixes.get(id, AFFIX_COL_HIGH);
            // Works with the bounds in either order: 5 and 8, or 8 and 5, both give 5 plus a draw
            // with argument 4. The added 1 keeps that argument from being 0 when the bounds are
            // equal.
            item.it_affixValue[a] =
                static_cast<int16_t>(std::min(low, high) + Games::getRand(std::abs(high - low) + 1));
        }
        platform::log(
            "current is random0%d, random1%d, random2%d, random3%d,value1%d, value2%d, value3%d, value4%d\n",
            item.it_affixId[0], item.it_affixId[1], item.it_affixId[2], item.it_affixId[3],
            item.it_affixValue[0], item.it_affixValue[1], item.it_affixValue[2], item.it_affixValue[3]);
        for (size_t a = 0; a < item.it_affixId.size(); ++a) {
            // An affix with the value 0 or less adds nothing.
            if (item.it_affixId[a] > 0 && item.it_affixValue[a] > 0) {
                addAttribute(affixes.get(item.it_affixId[a], AFFIX_COL_KIND), item.it_affixValue[a]);
            }
        }
    }

    // Worn rows counted from 0, with -1 for an empty slot. The set bonuses need the same list once
    // the fixed columns are added.
    std::array<int, kEquipSlotCount> rows{};
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        rows[static_cast<size_t>(slot)] = nShortData[sd_equip + slot] - 1;
    for (const int itemRow : rows) {
        if (itemRow < 0) continue;
        const auto column = [&](int col) { return equipment.get(itemRow, col); };
        addAttribute(kAttrDefence, column(EQUIP_COL_DEFENCE));
        addAttribute(kAttrAttack, column(EQUIP_COL_ATTACK));
        // Copies a run of columns onto a run of `nShortData`, which relies on both enums keeping
        // the same order.
        for (int c = 0; c < kPoolColumns; ++c) {
            nShortData[sd_hpBonus + c] =
                static_cast<int16_t>(nShortData[sd_hpBonus + c] + column(EQUIP_COL_HP + c));
        }
        // The HP from vitality is added directly, because the loop above has already put the
        // vitality column in its place; `addAttribute` would add the stat as well.
        nIntData[id_maxHp] += column(EQUIP_COL_HP) + Attributes::kPoolPerPoint * column(EQUIP_COL_VIT);
        addAttribute(kAttrWis, column(EQUIP_COL_WIS));
        for (int c = 0; c < kStatusColumns; ++c) {
            nStatusData[st_crit + c] =
                static_cast<int16_t>(nStatusData[st_crit + c] + column(EQUIP_COL_STATUS + c));
        }
    }
    addSetBonuses(rows);
}

// Looks at each set once, on the first piece of it that it meets, and adds the bonus only if
// enough pieces are worn. Rows below 0 are empty slots and belong to no set.
void XObj::addSetBonuses(std::span<const int> rows) {
    const DataSet& equipment = disp->nFurnishmentData;
    constexpr size_t kMaxSets = 4;
    std::vector<int> handled;
    for (const int itemRow : rows) {
        const int set = itemRow < 0 ? 0 : equipment.get(itemRow, EQUIP_COL_SET);
        // At most four different sets are looked at, and an incomplete one counts towards the
        // four.
        if (set <= 0 || std::ranges::find(handled, set) != handled.end() || handled.size() >= kMaxSets)
            continue;
        handled.push_back(set);
        const auto inSet = [&](int r) { return r >= 0 && equipment.get(r, EQUIP_COL_SET) == set; };
        // The size needed is read from the piece met first, so the pieces of a set have to agree
        // on it. With size 3, two worn pieces give nothing.
        if (std::ranges::count_if(rows, inSet) < equipment.get(itemRow, EQUIP_COL_SET_SIZE)) continue;
        // The bonus is the sum over the worn members, not a single value: three pieces with 2, 2
        // and 1 for critical hit add 5.
        for (const int member : rows) {
            if (!inSet(member)) continue;
            for (int c = 0; c < kStatusColumns; ++c) {
                nStatusData[st_crit + c] = static_cast<int16_t>(
                    nStatusData[st_crit + c] + equipment.get(member, EQUIP_COL_SET_STATUS + c));
            }
        }
    }
}
