#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packer/tables/Table.h"

namespace packer {

namespace {

enum class Kind { Number, Text };

/// A column that the game reads in a way of its own.
struct ColumnRule {
    std::string_view table;
    int column = 0;
    Kind kind = Kind::Number;
};

constexpr std::array kColumnRules{
    ColumnRule{"skill", 0, Kind::Text},        ColumnRule{"skill", 6, Kind::Text},
    ColumnRule{"skill", 7, Kind::Text},        ColumnRule{"character", 0, Kind::Text},
    ColumnRule{"equipment", 0, Kind::Text},    ColumnRule{"equipment", 38, Kind::Text},
    ColumnRule{"equipment", 1, Kind::Number},  ColumnRule{"equipment", 21, Kind::Number},
    ColumnRule{"equipment", 22, Kind::Number}, ColumnRule{"equipment", 23, Kind::Number},
    ColumnRule{"equipment", 36, Kind::Number}, ColumnRule{"equipment", 37, Kind::Number},
    ColumnRule{"stage", 8, Kind::Number},      ColumnRule{"affix", 2, Kind::Number},
    ColumnRule{"affix", 3, Kind::Number},      ColumnRule{"talent", 2, Kind::Number},
};

/// Tables whose rows come in fixed groups: skills are 18 a hero class.
struct RowRule {
    std::string_view table;
    int group = 1;
    int recordColumn = -1;  ///< A column that must hold its row's own number, or -1.
    int most = INT16_MAX;
};

/// Skills are 18 a hero class; the stage screens and the world keep 16 stages; a material's stack is found by
/// the number in its column 1.
constexpr std::array kRowRules{RowRule{"skill", 18, 1}, RowRule{"stage", 16, -1, 16},
                               RowRule{"material", 1, 1}};

/// A column whose every written row must hold a value within a range, but for some values that the game
/// never reads there.
struct RangeRule {
    std::string_view table;
    int column = 0;
    int low = 0;
    int high = 0;
    std::array<int, 2> refused{-1, -1};
    std::string_view what{};
};

constexpr std::array kRangeRules{
    // Every material is of the material type.
    RangeRule{"material", 2, 17, 17, {-1, -1}, "a material's type"},
    // An affix raises an attribute that an item can hold for good: not the damage of a hit, nor loot.
    RangeRule{"affix", 1, 0, 16, {2, -1}, "an affix's kind"},
    RangeRule{"equipment", 1, 1, 8, {-1, -1}, "an equipment's type"},
    // The icons of goods, materials and pets come first; equipment has the six of each kind after them.
    RangeRule{"equipment", 22, 35, 94, {-1, -1}, "an equipment's icon"},
};

}  // namespace

void checkTableRules(const Table& table) {
    if (table.rows.empty()) return;
    for (const ColumnRule& rule : kColumnRules) {
        if (rule.table != table.name || rule.column >= static_cast<int>(table.columns.size())) continue;
        const Table::Column& column = table.columns[rule.column];
        if (column.used && column.isText != (rule.kind == Kind::Text)) {
            refuse(table.where, "column {} ({}) of {} must be {}", rule.column, column.name, table.name,
                   rule.kind == Kind::Text ? "text" : "a number");
        }
    }
    for (const RowRule& rule : kRowRules) {
        if (rule.table != table.name) continue;
        if (static_cast<int>(table.rows.size()) > rule.most) {
            refuse(table.where, "{} has {} rows, more than {}", table.name, table.rows.size(), rule.most);
        }
        if (table.rows.size() % rule.group != 0) {
            refuse(table.where, "{} has {} rows, not a multiple of {}", table.name, table.rows.size(),
                   rule.group);
        }
        const bool checksRecord =
            rule.recordColumn >= 0 && rule.recordColumn < static_cast<int>(table.columns.size());
        for (size_t row = 0; checksRecord && row < table.rows.size(); ++row) {
            const int held = table.rows[row].at(rule.recordColumn).number;
            if (table.columns.at(rule.recordColumn).used && held != static_cast<int>(row)) {
                refuse(table.rowWhere[row], "column {} holds {}, not its row {}", rule.recordColumn, held,
                       row);
            }
        }
    }
    for (const RangeRule& rule : kRangeRules) {
        if (rule.table != table.name || rule.column >= static_cast<int>(table.columns.size()) ||
            !table.columns[rule.column].used)
            continue;
        for (size_t row = 0; row < table.rows.size(); ++row) {
            if (table.rowWhere[row].line <= 0) continue;
            const int held = table.rows[row][rule.column].number;
            if (held < rule.low || held > rule.high ||
                std::ranges::find(rule.refused, held) != rule.refused.end())
                refuse(table.rowWhere[row], "{} is {}, which the game does not take", rule.what, held);
        }
    }
}

}  // namespace packer

namespace packer {

namespace {

enum DataSet {
    kCharacters = 1,
    kAttacks = 2,
    kEquipment = 3,
    kRecipes = 4,
    kMaterials = 5,
    kGoods = 6,
    kAffixes = 11,
};

// What the game reads of a character row.
constexpr int kCharName = 0;
constexpr int kFirstDropColumn = 14;
constexpr int kDropSlots = 4;
constexpr int kDropColumns = 3;  ///< Kind, value, chance.
constexpr int kSkillList = 40;
constexpr int kHeroRows = 2;  ///< Rows 0 and 1 are the heroes; the pet takes row 1.
constexpr int kSummonRow = 57;
constexpr int kNoDrop = 9;
constexpr int kLastDropKind = 5;

// An attack row: the kind and thirty parameters.
constexpr int kAttackFields = 31;
constexpr int kLastAttackKind = 8;
constexpr int kAttackAnimation = 2;
constexpr int kFollowUp = 17;
constexpr int kNoFollowUp = -1;
/// The foes' attack animations: strike to barrage, and the two shots of a volley.
constexpr std::array kAttackAnimations{8, 9, 10, 11, 12, 13, 26, 38};

/// The skill list: attack rows, then each one's range, line flag, chance and priority.
constexpr int kSkillListGroups = 5;
constexpr int kPriorityGroup = 4;

constexpr int kGoodsType = 1;
constexpr int kHpPotionRows = 4;
constexpr int kHpPotion = 9;
/// A gem's or an enchant scroll's number leads to its row: gem g is row 4 + g - 1, scroll e row 44 + e - 1.
constexpr int kGemType = 11;
constexpr int kScrollType = 12;
constexpr int kFirstGemRow = 4;
constexpr int kFirstScrollRow = 44;
constexpr int kGoodsNumber = 2;

// What the forge reads of a recipe row: the result, then three needs of kind, row and count.
constexpr int kResultKind = 0;
constexpr int kResultRow = 1;
constexpr int kFirstNeed = 3;
constexpr int kNeedColumns = 3;
constexpr int kNeedCount = 3;
enum RecipeKind { kNothing = 0, kOfEquipment = 1, kOfMaterial = 2, kOfGoods = 3, kOfSouls = 4 };
/// Pet items are goods of this type; the forge has no way to count or take them.
constexpr int kPetItemType = 16;
constexpr int kMaterialType = 2;
constexpr int kEquipmentType = 1;
constexpr int kEquipmentClass = 36;
/// The affixes a piece may roll: rows of the affix table after row 0, which stands for none, split by '/'.
constexpr int kEquipmentAffixes = 38;
/// The forge's tutorial opens the second category, armour, and shows class 0 its first recipe and class 1 its
/// second.
constexpr int kTutorialResultType = 2;
constexpr int kHeroClasses = 2;

// The lucky draw's pools: ten bands of six rows a hero class, then ten bands of four rows for both.
constexpr int kDrawBands = 10;
constexpr int kFirstDrawClassRow = 352;
constexpr int kDrawRowsPerClass = 6;
constexpr int kFirstDrawSharedRow = 472;
constexpr int kDrawSharedRowsPerBand = 4;
constexpr int kBothClasses = 3;

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

/// A whole number as the game reads it, or refuses the text.
int wholeNumber(const Where& where, const std::string& text, std::string_view what) {
    const size_t digits = text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0);
    if (text.empty() || text == "-" || digits != std::string::npos)
        refuse(where, "{} \"{}\" is not a whole number", what, text);
    return std::stoi(text);
}

/// Whether a line of a file wrote the row; a skipped one holds the empty values.
bool written(const Table& table, size_t row) {
    return row < table.rows.size() && table.rowWhere[row].line > 0;
}

const std::string& text(const Table& table, size_t row, int column) {
    static const std::string kNone;
    return column < static_cast<int>(table.columns.size()) ? table.rows[row][column].text : kNone;
}

int number(const Table& table, size_t row, int column) {
    return column < static_cast<int>(table.columns.size()) ? table.rows[row][column].number : 0;
}

/// The fields of every attack row, empty for a row that holds none.
std::vector<std::vector<int>> readAttacks(const Table& attacks) {
    std::vector<std::vector<int>> fields(attacks.rows.size());
    for (size_t row = 0; row < attacks.rows.size(); ++row) {
        const std::string& numbers = text(attacks, row, 0);
        if (numbers.empty()) continue;
        const Where& where = attacks.rowWhere[row];
        for (const std::string& part : splitAt(numbers, '%'))
            fields[row].push_back(wholeNumber(where, part, "a field"));
        const std::vector<int>& f = fields[row];
        if (f.size() != kAttackFields)
            refuse(where, "an attack has {} fields, not {}", f.size(), kAttackFields);
        if (f[0] < 0 || f[0] > kLastAttackKind)
            refuse(where, "attack kind {} is none of 0..{}", f[0], kLastAttackKind);
        if (std::ranges::find(kAttackAnimations, f[kAttackAnimation]) == kAttackAnimations.end())
            refuse(where, "animation {} is none that a foe attacks with", f[kAttackAnimation]);
        if (f[kFollowUp] < kNoFollowUp)
            refuse(where, "the follow-up {} is neither -1 (none) nor an attack of the list", f[kFollowUp]);
    }
    return fields;
}

void checkSkillList(const Table& characters, size_t row, const std::vector<std::vector<int>>& attacks) {
    const Where& where = characters.rowWhere[row];
    const std::vector<std::string> groups = splitAt(text(characters, row, kSkillList), '%');
    if (groups.size() != kSkillListGroups)
        refuse(where, "the skill list has {} groups, not {}", groups.size(), kSkillListGroups);
    std::vector<std::vector<int>> lists;
    for (const std::string& group : groups) {
        lists.emplace_back();
        for (const std::string& part : splitAt(group, '/'))
            lists.back().push_back(wholeNumber(where, part, "an entry"));
        if (lists.back().size() != lists.front().size())
            refuse(where, "the skill list names {} attacks but gives {} values", lists.front().size(),
                   lists.back().size());
    }
    const size_t count = lists.front().size();
    for (size_t k = 0; k < count; ++k) {
        const int attack = lists.front()[k];
        if (attack < 0 || attack >= static_cast<int>(attacks.size()) || attacks[attack].empty())
            refuse(where, "attack row {} holds no attack", attack);
        if (lists[kPriorityGroup][k] < 1)
            refuse(where, "attack {} has priority {}; below 1 it is never chosen", attack,
                   lists[kPriorityGroup][k]);
        const int followUp = attacks[attack][kFollowUp];
        if (followUp >= static_cast<int>(count))
            refuse(where, "attack {} is followed by attack {} of a list of {}", attack, followUp, count);
    }
}

void checkDrops(const Table& characters, size_t row) {
    for (int slot = 0; slot < kDropSlots; ++slot) {
        const int first = kFirstDropColumn + slot * kDropColumns;
        const int kind = number(characters, row, first);
        const int chance = number(characters, row, first + 2);
        if (kind == kNoDrop) continue;
        if (kind < 0 || kind > kLastDropKind)
            refuse(characters.rowWhere[row], "drop {} is of kind {}, none of 0..{} or {}", slot + 1, kind,
                   kLastDropKind, kNoDrop);
        if (chance < 1)
            refuse(characters.rowWhere[row], "drop {} never drops: an unused drop is of kind {}", slot + 1,
                   kNoDrop);
    }
}

void checkCharacters(const Table& characters, const Table& attacks) {
    if (characters.rows.empty()) return;
    const std::vector<std::vector<int>> attackFields = readAttacks(attacks);
    for (size_t hero = 0; hero < kHeroRows; ++hero) {
        if (!written(characters, hero) || text(characters, hero, kCharName).empty())
            refuse(characters.where, "character row {} must be a hero", hero);
        if (!text(characters, hero, kSkillList).empty())
            refuse(characters.rowWhere[hero], "character row {} is a hero, who takes no skill list", hero);
    }
    if (!written(characters, kSummonRow) || text(characters, kSummonRow, kSkillList).empty())
        refuse(characters.where, "character row {} must be the summoned foe, with a skill list", kSummonRow);
    for (size_t row = kHeroRows; row < characters.rows.size(); ++row) {
        if (text(characters, row, kSkillList).empty()) continue;
        checkSkillList(characters, row, attackFields);
        checkDrops(characters, row);
    }
}

void checkGoods(const Table& goods) {
    if (goods.columns.size() <= kGoodsType || !goods.columns[kGoodsType].used) return;
    for (size_t row = 0; row < std::min<size_t>(kHpPotionRows, goods.rows.size()); ++row) {
        if (written(goods, row) && number(goods, row, kGoodsType) != kHpPotion)
            refuse(goods.rowWhere[row], "goods row {} is drunk for HP, so its type must be {}", row,
                   kHpPotion);
    }
}

void checkNumberedGoods(const Table& goods) {
    for (size_t row = 0; row < goods.rows.size(); ++row) {
        const int type = number(goods, row, kGoodsType);
        if (!written(goods, row) || (type != kGemType && type != kScrollType)) continue;
        const int first = type == kGemType ? kFirstGemRow : kFirstScrollRow;
        const int held = number(goods, row, kGoodsNumber);
        if (static_cast<int>(row) < first || held != static_cast<int>(row) - first + 1)
            refuse(goods.rowWhere[row], "goods row {} is {} {}, which leads to row {}", row,
                   type == kGemType ? "gem" : "enchant scroll", held, first + held - 1);
    }
}

/// The type of the item that a need or a result names, or refuses a row that holds nothing.
int typeOfNeed(const std::vector<const Table*>& tables, const Where& where, int kind, int row) {
    const auto of = [&](int dataSet, int column) {
        const Table& table = *tables.at(dataSet);
        if (row < 0 || !written(table, static_cast<size_t>(row)))
            refuse(where, "{} row {} holds nothing", table.name, row);
        return number(table, static_cast<size_t>(row), column);
    };
    switch (kind) {
        case kOfEquipment: return of(kEquipment, kEquipmentType);
        case kOfMaterial: return of(kMaterials, kMaterialType);
        case kOfGoods: return of(kGoods, kGoodsType);
        default: return 0;
    }
}

void checkRecipe(const std::vector<const Table*>& tables, size_t row) {
    const Table& recipes = *tables.at(kRecipes);
    const Where& where = recipes.rowWhere[row];
    const int result = number(recipes, row, kResultKind);
    if (result < kNothing || result > kOfGoods)
        refuse(where, "the result is of kind {}, none of 0..3", result);
    typeOfNeed(tables, where, result, number(recipes, row, kResultRow));
    for (int need = 0; need < kNeedCount; ++need) {
        const int column = kFirstNeed + need * kNeedColumns;
        const int kind = number(recipes, row, column);
        const int count = number(recipes, row, column + 2);
        if (kind < kNothing || kind > kOfSouls)
            refuse(where, "need {} is of kind {}, none of 0..4", need + 1, kind);
        if (kind == kOfEquipment && need > 0)
            refuse(where, "need {} is equipment, which only the first need may be", need + 1);
        if (kind == kOfEquipment && count != 1)
            refuse(where, "the first need is {} pieces of equipment; the forge takes one", count);
        if (typeOfNeed(tables, where, kind, number(recipes, row, column + 1)) == kPetItemType)
            refuse(where, "need {} is a pet item, which the forge cannot take", need + 1);
    }
}

/// The two first recipes of armour are for hero class 0 and 1, in that order.
void checkForgeTutorial(const std::vector<const Table*>& tables) {
    const Table& recipes = *tables.at(kRecipes);
    const Table& equipment = *tables.at(kEquipment);
    int shown = 0;
    for (size_t row = 0; row < recipes.rows.size() && shown < kHeroClasses; ++row) {
        if (!written(recipes, row) || number(recipes, row, kResultKind) != kOfEquipment) continue;
        const auto result = static_cast<size_t>(number(recipes, row, kResultRow));
        if (number(equipment, result, kEquipmentType) != kTutorialResultType) continue;
        if ((number(equipment, result, kEquipmentClass) & (1 << shown)) == 0)
            refuse(recipes.rowWhere[row],
                   "the forge's tutorial shows hero class {} this recipe, which is not for it", shown);
        ++shown;
    }
    if (shown < kHeroClasses && !recipes.rows.empty())
        refuse(recipes.where, "the forge's tutorial needs two recipes of armour, one for each hero class");
}

void checkDrawPools(const Table& equipment) {
    const auto check = [&](int row, int classMask) {
        if (!written(equipment, static_cast<size_t>(row)))
            refuse(equipment.where, "equipment row {} is drawn by the lucky draw but holds nothing", row);
        if ((number(equipment, static_cast<size_t>(row), kEquipmentClass) & classMask) != classMask)
            refuse(equipment.rowWhere[static_cast<size_t>(row)],
                   "equipment row {} is drawn for class mask {}, which it does not fit", row, classMask);
    };
    for (int band = 0; band < kDrawBands; ++band) {
        for (int heroClass = 0; heroClass < kHeroClasses; ++heroClass) {
            const int first = kFirstDrawClassRow + (band * kHeroClasses + heroClass) * kDrawRowsPerClass;
            for (int n = 0; n < kDrawRowsPerClass; ++n) check(first + n, 1 << heroClass);
        }
        for (int n = 0; n < kDrawSharedRowsPerBand; ++n)
            check(kFirstDrawSharedRow + band * kDrawSharedRowsPerBand + n, kBothClasses);
    }
}

void checkAffixLists(const Table& equipment, const Table& affixes) {
    for (size_t row = 0; row < equipment.rows.size(); ++row) {
        const std::string& list = text(equipment, row, kEquipmentAffixes);
        if (!written(equipment, row) || list.empty() || list == "0") continue;
        for (const std::string& part : splitAt(list, '/')) {
            const int affix = wholeNumber(equipment.rowWhere[row], part, "an affix");
            if (affix < 1 || !written(affixes, static_cast<size_t>(affix)))
                refuse(equipment.rowWhere[row], "affix {} is no row of the affix table after row 0", affix);
        }
    }
}

void checkItems(const std::vector<const Table*>& tables) {
    const Table& recipes = *tables.at(kRecipes);
    for (size_t row = 0; row < recipes.rows.size(); ++row) {
        if (written(recipes, row)) checkRecipe(tables, row);
    }
    checkForgeTutorial(tables);
    checkNumberedGoods(*tables.at(kGoods));
    if (!tables.at(kEquipment)->rows.empty()) checkDrawPools(*tables.at(kEquipment));
    checkAffixLists(*tables.at(kEquipment), *tables.at(kAffixes));
}

}  // namespace

void checkTableLinks(const std::vector<const Table*>& tables) {
    checkCharacters(*tables.at(kCharacters), *tables.at(kAttacks));
    checkGoods(*tables.at(kGoods));
    checkItems(tables);
}

}  // namespace packer
