#pragma once

#include <string>
#include <vector>

#include "engine_appl/resources/TypedArrays.h"

enum DataSetId {
    DATASET_SKILL,
    DATASET_CHAR,
    DATASET_ATTACK,
    DATASET_FURNISHMENT,
    DATASET_COMPOUNT,
    DATASET_ITEM,
    DATASET_POTIONS,
    DATASET_TASK,
    DATASET_PET,
    DATASET_TALENT,
    DATASET_STAGE,
    DATASET_AFFIX,
};

/// Where a column lives inside a record: one of its strings, or a bit field of one of its ints.
struct FieldDesc {
    bool isText = false;
    uint8_t index = 0;
    uint8_t shift = 0;
    uint8_t width = 0;  ///< In bits; 32 or more is the whole, signed int.
};

/// One of the game's tables. A cell outside the table, or of the other kind, reads as 0 or as the empty text
/// and ignores writes. Fields narrower than 32 bits are never negative.
class DataSet {
public:
    /// Reads a table at the stream's position; false, with the table left empty, when it is damaged.
    bool read(Ovin::InputStream& in);
    void clear() { *this = {}; }

    bool loaded() const { return !fields_.empty(); }
    int rows() const { return static_cast<int>(records_.size()); }
    int columns() const { return static_cast<int>(fields_.size()); }
    const Strings& columnNames() const { return names_; }

    int get(int row, int column) const;
    const std::string& text(int row, int column) const;
    void set(int row, int column, int value);
    void setText(int row, int column, std::string value);

private:
    struct Record {
        Strings texts;
        Ints ints;
    };

    const FieldDesc* field(int row, int column, bool isText) const;

    Strings names_;
    std::vector<FieldDesc> fields_;
    std::vector<Record> records_;
};
