#pragma once

#include <string>
#include <vector>

#include "packer/core/Error.h"

namespace packer {

/// A data set as read from its sources, before it is laid out in bytes.
struct Table {
    struct Column {
        std::string name{};
        bool isText = false;
        bool used = false;  ///< A heading names it; others are skipped and read 0.
    };
    struct Cell {
        int number = 0;
        std::string text{};
    };

    Where where{};
    std::string name{};
    int id = 0;
    std::vector<Column> columns{};
    std::vector<std::vector<Cell>> rows{};  ///< By row, then column.
    std::vector<Where> rowWhere{};          ///< Where each row was written; the file alone for a skipped row.
};

/// Refuses a table that breaks what the game's code takes for granted.
void checkTableRules(const Table& table);
/// The same for what one table takes of another, with the tables by data set number.
void checkTableLinks(const std::vector<const Table*>& tables);

/// The bytes of a data set: every number column has an int of its own, every text column a string.
std::string encodeTable(const Table& table);

}  // namespace packer
