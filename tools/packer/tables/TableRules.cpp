#include <array>
#include <cstdint>
#include <string_view>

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

/// Skills are 18 a hero class; the stage screens and the world keep 16 stages.
constexpr std::array kRowRules{RowRule{"skill", 18, 1}, RowRule{"stage", 16, -1, 16}};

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
}

}  // namespace packer
