#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "packer/core/ByteWriter.h"
#include "packer/steps/Steps.h"
#include "packer/tables/Table.h"

namespace packer {

namespace {

/// The tables by data set number.
constexpr std::array<std::string_view, kDataSetCount> kTableNames{
    "skill", "character", "attack",   "equipment", "recipe", "material",
    "goods", "quest",     "pet-item", "talent",    "stage",  "affix",
};

constexpr int kFieldWhole = 32;
constexpr int kNumberKind = 1;

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

/// Splits a line at commas outside quotes; `""` inside quotes is one quote.
std::vector<std::string> splitCells(const Where& where, std::string_view line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false, wasQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            quoted = wasQuoted = true;
            cell.clear();
        } else if (c == ',') {
            cells.push_back(wasQuoted ? cell : trimmed(cell));
            cell.clear();
            wasQuoted = false;
        } else if (!wasQuoted || (c != ' ' && c != '\t' && c != '\r')) {
            cell += c;
        }
    }
    if (quoted) refuse(where, "a quote is not closed");
    cells.push_back(wasQuoted ? cell : trimmed(cell));
    return cells;
}

/// One heading of a source file: `name@column:kind=empty`, or one of the line's own keys.
struct Heading {
    enum class Role { Column, Id, Tiers, Stride, Row };
    Role role = Role::Column;
    std::string name{};
    std::optional<int> column{};
    bool isText = false;
    std::string kind{};
    std::string empty{};
};

/// The headings that set how a line makes its rows.
constexpr std::array<std::pair<std::string_view, Heading::Role>, 4> kLineKeys{{
    {"@id", Heading::Role::Id},
    {"@tiers", Heading::Role::Tiers},
    {"@stride", Heading::Role::Stride},
    {"@row", Heading::Role::Row},
}};

Heading parseHeading(const Where& where, const std::string& cell) {
    for (const auto& [name, role] : kLineKeys) {
        if (name == cell) return {.role = role, .name = cell};
    }
    Heading heading;
    std::string rest = cell;
    if (const size_t equals = rest.find('='); equals != std::string::npos) {
        heading.empty = trimmed(rest.substr(equals + 1));
        rest = rest.substr(0, equals);
    }
    if (const size_t colon = rest.find(':'); colon != std::string::npos) {
        const std::string kind = trimmed(rest.substr(colon + 1));
        rest = rest.substr(0, colon);
        if (kind == "text") {
            heading.isText = true;
        } else {
            heading.kind = kind;
        }
    }
    if (const size_t at = rest.find('@'); at != std::string::npos) {
        const std::string number = trimmed(rest.substr(at + 1));
        rest = rest.substr(0, at);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            refuse(where, "\"{}\" is not a column number", number);
        }
        heading.column = std::stoi(number);
    }
    heading.name = trimmed(rest);
    if (heading.name.empty() || heading.name[0] == '@') refuse(where, "\"{}\" is not a heading", cell);
    return heading;
}

/// Fills `{a|b|c}` by tier and `{expression}` by its value.
std::string expand(const Build& build, const Where& where, const std::string& cell, const Scope& scope,
                   int tier) {
    std::string result;
    for (size_t at = 0; at < cell.size();) {
        const size_t open = cell.find('{', at);
        if (open == std::string::npos) {
            result += cell.substr(at);
            break;
        }
        const size_t close = cell.find('}', open);
        if (close == std::string::npos) refuse(where, "a \"{{\" is not closed in \"{}\"", cell);
        result += cell.substr(at, open - at);
        const std::string inside = cell.substr(open + 1, close - open - 1);
        if (inside.find('|') != std::string::npos) {
            std::vector<std::string> choices;
            for (size_t from = 0;;) {
                const size_t bar = inside.find('|', from);
                choices.push_back(inside.substr(from, bar - from));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
            if (tier >= static_cast<int>(choices.size())) {
                refuse(where, "\"{{{}}}\" has no choice for tier {}", inside, tier);
            }
            result += choices[tier];
        } else {
            result += std::to_string(build.symbols.evaluate(where, inside, scope));
        }
        at = close + 1;
    }
    return result;
}

std::string withLineBreaks(std::string text) {
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

/// A source line that has been split, waiting for every row name to be known.
struct PendingLine {
    Where where{};
    std::vector<std::pair<const Heading*, std::string>> cells{};
    std::string id{};
    int firstRow = 0;
    int tiers = 1;
    int stride = 1;
};

struct TableSource {
    Table table{};
    std::vector<std::vector<Heading>> headings{};  // kept alive for the pending lines
    std::map<std::string, int> columnByName{};
    std::vector<std::string> kinds{};    // by column
    std::vector<std::string> empties{};  // by column
    std::vector<PendingLine> lines{};
};

int columnOf(TableSource& source, const Where& where, const Heading& heading, bool mayAdd) {
    Table& table = source.table;
    if (const auto found = source.columnByName.find(heading.name); found != source.columnByName.end()) {
        if (heading.column && *heading.column != found->second) {
            refuse(where, "the column {} is number {} elsewhere", heading.name, found->second);
        }
        if (table.columns[found->second].isText != heading.isText) {
            refuse(where, "the column {} is {} elsewhere", heading.name,
                   heading.isText ? "a number" : "text");
        }
        return found->second;
    }
    if (!mayAdd && !heading.column) refuse(where, "unknown column \"{}\"", heading.name);
    const int column = heading.column.value_or(static_cast<int>(table.columns.size()));
    // A further file may call a column by a name of its own, as the rows it adds use it otherwise.
    if (!mayAdd && column < static_cast<int>(table.columns.size()) && table.columns[column].used) {
        if (table.columns[column].isText != heading.isText) {
            refuse(where, "column {} ({}) is {} in the first file", column, table.columns[column].name,
                   table.columns[column].isText ? "text" : "a number");
        }
        source.columnByName.emplace(heading.name, column);
        return column;
    }
    if (column < static_cast<int>(table.columns.size()) && table.columns[column].used) {
        refuse(where, "column {} ({}) is already taken", column, heading.name);
    }
    if (column > INT8_MAX * 2) refuse(where, "column {} is past the last one a table can have", column);
    const size_t width = std::max(table.columns.size(), static_cast<size_t>(column) + 1);
    table.columns.resize(width);
    source.kinds.resize(width);
    source.empties.resize(width);
    table.columns[column] = {heading.name, heading.isText, true};
    source.kinds[column] = heading.kind;
    source.empties[column] = heading.empty;
    source.columnByName.emplace(heading.name, column);
    return column;
}

void readTableFile(Build& build, TableSource& source, const SourceFile& file, bool first, int& nextRow) {
    std::vector<Heading>* headings = nullptr;
    std::vector<int> columns;
    size_t offset = 0;
    for (int lineNumber = 1; offset <= file.text.size(); ++lineNumber) {
        const size_t end = std::min(file.text.find('\n', offset), file.text.size());
        const std::string_view line = std::string_view(file.text).substr(offset, end - offset);
        offset = end + 1;
        const Where where = file.at(lineNumber);
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        const std::vector<std::string> cells = splitCells(where, line);
        if (!headings) {
            headings = &source.headings.emplace_back();
            for (const std::string& cell : cells) {
                const Heading heading = parseHeading(where, cell);
                headings->push_back(heading);
                columns.push_back(
                    heading.role == Heading::Role::Column ? columnOf(source, where, heading, first) : -1);
            }
            continue;
        }
        if (cells.size() > headings->size())
            refuse(where, "{} cells under {} headings", cells.size(), headings->size());
        PendingLine pending{.where = where, .firstRow = nextRow};
        for (size_t i = 0; i < cells.size(); ++i) {
            const Heading& heading = (*headings)[i];
            const std::string& cell = cells[i];
            switch (heading.role) {
                case Heading::Role::Column: pending.cells.emplace_back(&heading, cell); break;
                case Heading::Role::Id: pending.id = cell; break;
                case Heading::Role::Tiers:
                    pending.tiers = cell.empty() ? 1 : build.symbols.evaluate(where, cell);
                    break;
                case Heading::Role::Stride:
                    pending.stride = cell.empty() ? 1 : build.symbols.evaluate(where, cell);
                    break;
                case Heading::Role::Row:
                    if (!cell.empty()) pending.firstRow = build.symbols.evaluate(where, cell);
                    break;
            }
        }
        if (pending.tiers < 1 || pending.stride < 1) refuse(where, "tiers and stride must be 1 or more");
        if (pending.firstRow < nextRow)
            refuse(where, "row {} comes after row {}", pending.firstRow, nextRow - 1);
        const int lastRow = pending.firstRow + (pending.tiers - 1) * pending.stride;
        if (lastRow > INT16_MAX) refuse(where, "row {} is past the last one a table can have", lastRow);
        for (int tier = 0; tier < pending.tiers && !pending.id.empty(); ++tier) {
            const Scope scope{.variables = {{"t", tier}, {"row", pending.firstRow + tier * pending.stride}}};
            const std::string id = expand(build, where, pending.id, scope, tier);
            build.symbols.define(where, fmt::format("{}.{}", source.table.name, id),
                                 pending.firstRow + tier * pending.stride);
        }
        nextRow = lastRow + 1;
        source.lines.push_back(std::move(pending));
    }
}

Table::Cell evaluateCell(const Build& build, const TableSource& source, const Where& where, int column,
                         const std::string& written, const Scope& scope, int tier) {
    const std::string& cell = written.empty() ? source.empties[column] : written;
    if (source.table.columns[column].isText)
        return {0, withLineBreaks(expand(build, where, cell, scope, tier))};
    if (cell.empty()) return {};
    Scope typed = scope;
    typed.kind = source.kinds[column];
    return {build.symbols.evaluate(where, expand(build, where, cell, scope, tier), typed), {}};
}

void fillRows(const Build& build, TableSource& source) {
    Table& table = source.table;
    const size_t width = table.columns.size();
    std::vector<Table::Cell> empty(width);
    for (size_t column = 0; column < width; ++column) {
        if (table.columns[column].used) {
            empty[column] = evaluateCell(build, source, table.where, static_cast<int>(column), {}, {}, 0);
        }
    }
    for (const PendingLine& line : source.lines) {
        for (int tier = 0; tier < line.tiers; ++tier) {
            const int row = line.firstRow + tier * line.stride;
            if (static_cast<int>(table.rows.size()) <= row) {
                table.rows.resize(row + 1, empty);
                table.rowWhere.resize(row + 1, table.where);
            }
            table.rowWhere[row] = line.where;
            const Scope scope{.variables = {{"t", tier}, {"row", row}}};
            for (const auto& [heading, written] : line.cells) {
                const int column = source.columnByName.at(heading->name);
                table.rows[row][column] =
                    evaluateCell(build, source, line.where, column, written, scope, tier);
            }
        }
    }
}

}  // namespace

std::string encodeTable(const Table& table) {
    ByteWriter out(table.where);
    std::vector<int32_t> fields;
    int texts = 0, ints = 0;
    for (const Table::Column& column : table.columns) {
        // A text column is kind 0; a number column has an int of its own, read whole.
        fields.push_back(column.isText ? texts++ << 8 : kNumberKind | ints++ << 8 | kFieldWhole << 24);
    }
    if (texts > UINT8_MAX + 1 || ints > UINT8_MAX + 1) refuse(table.where, "too many columns");
    out.count(table.columns.size());
    out.count(table.rows.size());
    if (table.columns.empty()) {
        out.count(0);  // Without columns the names and fields are read as counted arrays.
        out.count(0);
    }
    for (const Table::Column& column : table.columns) out.text(column.name);
    for (int32_t field : fields) out.s32(field);
    out.count(texts);
    out.count(ints);
    for (const std::vector<Table::Cell>& row : table.rows) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (table.columns[column].isText) out.text(row[column].text);
        }
        for (size_t column = 0; column < row.size(); ++column) {
            if (!table.columns[column].isText) out.s32(row[column].number);
        }
    }
    return out.bytes();
}

void compileTables(Build& build) {
    std::vector<TableSource> sources(kDataSetCount);
    for (int id = 0; id < kDataSetCount; ++id) {
        TableSource& source = sources[id];
        source.table.name = std::string(kTableNames[id]);
        source.table.id = id;
        source.table.where = {fmt::format("{}/tables/{}.csv", build.options.content, kTableNames[id])};
        std::vector<SourceFile> files;
        for (SourceFile& file : build.sources("tables", ".csv")) {
            const std::string_view stem = file.stem;
            const std::string_view name = stem.substr(0, stem.find('.'));
            if (std::find(kTableNames.begin(), kTableNames.end(), name) == kTableNames.end()) {
                if (id == 0) refuse(file.at(), "there is no table \"{}\"", name);
                continue;
            }
            if (name == kTableNames[id]) files.push_back(std::move(file));
        }
        // The main file first, then the others by name.
        std::stable_partition(files.begin(), files.end(),
                              [&](const SourceFile& file) { return file.stem == kTableNames[id]; });
        if (!files.empty() && files.front().stem != kTableNames[id]) {
            refuse(files.front().at(), "rows are added to {} which has no {}.csv", kTableNames[id],
                   kTableNames[id]);
        }
        int nextRow = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            if (i == 0) source.table.where = files[i].at();
            readTableFile(build, source, files[i], i == 0, nextRow);
        }
    }
    parallelFor(sources.size(), [&](size_t id) {
        fillRows(build, sources[id]);
        checkTableRules(sources[id].table);
        build.dataSets[id] = encodeTable(sources[id].table);
    });
    std::vector<const Table*> tables;
    for (const TableSource& source : sources) tables.push_back(&source.table);
    checkTableLinks(tables);
}

}  // namespace packer
