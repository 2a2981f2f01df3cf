/*
 * Loads a table whose integer columns are packed as bit fields into shared 32-bit words, and reads
 * or changes single cells. Each column has a descriptor that says whether it is text, which word
 * or string of the row holds it, and which bits. A failed load leaves the table empty. Access
 * outside the table or of the wrong kind yields 0 or an empty text, and writes are ignored.
 */
#include "engine_appl/resources/DataSet.h"

#include <algorithm>

#include "engine_base/Stream.h"

namespace {

constexpr int kWordBits = 32;
const std::string kNoText;

// Word 0x08040201 means an integer (low byte not 0) in word 2, from bit 4, 8 bits wide.
FieldDesc decodeField(uint32_t word) {
    return {.isText = (word & 0xFF) == 0,
            .index = static_cast<uint8_t>(word >> 8),
            .shift = static_cast<uint8_t>(word >> 16),
            .width = static_cast<uint8_t>(word >> 24)};
}

// The width must be below 32, as a shift by the full word size is undefined; callers handle wider
// fields first.
uint32_t maskOf(const FieldDesc& field) {
    return (1u << field.width) - 1;
}

}  // namespace

bool DataSet::read(Ovin::InputStream& in) {
    clear();
    const int columnCount = in.readShort();
    const int rowCount = in.readShort();
    names_ = loadData<std::string>(in, columnCount);
    for (int32_t word : loadData<int32_t>(in, columnCount)) fields_.push_back(decodeField(word));

    const int textCount = in.readShort();
    const int intCount = in.readShort();
    const auto fits = [&](const FieldDesc& field) {
        return field.index < (field.isText ? textCount : intCount);
    };
    // Checked once here, so that `get`, `text` and their setters can use the index unchecked.
    // Without rows nothing is ever indexed.
    if (rowCount < 0 || (rowCount > 0 && !std::all_of(fields_.begin(), fields_.end(), fits))) in.fail();

    for (int row = 0; row < rowCount && !in.failed(); ++row) {
        Record& record = records_.emplace_back();
        record.texts = loadBlock<std::string>(in, textCount);
        record.ints = loadBlock<int32_t>(in, intCount);
    }
    if (in.failed()) clear();
    return !in.failed();
}

const FieldDesc* DataSet::field(int row, int column, bool isText) const {
    if (!hasIndex(records_, row) || !hasIndex(fields_, column)) return nullptr;
    return fields_[column].isText == isText ? &fields_[column] : nullptr;
}

int DataSet::get(int row, int column) const {
    const FieldDesc* desc = field(row, column, false);
    if (!desc) return 0;
    // The shift comes from a byte and may exceed 31, which would be undefined.
    const int32_t shifted = records_[row].ints[desc->index] >> std::min<int>(desc->shift, kWordBits - 1);
    return desc->width >= kWordBits ? shifted : static_cast<int>(shifted & maskOf(*desc));
}

const std::string& DataSet::text(int row, int column) const {
    const FieldDesc* desc = field(row, column, true);
    return desc ? records_[row].texts[desc->index] : kNoText;
}

void DataSet::set(int row, int column, int value) {
    const FieldDesc* desc = field(row, column, false);
    if (!desc) return;
    int32_t& word = records_[row].ints[desc->index];
    if (desc->width >= kWordBits) {
        word = value;
    } else if (desc->shift < kWordBits) {
        const uint32_t mask = maskOf(*desc) << desc->shift;
        // Bits beyond the width are cut off and the neighbours kept: 18 in a 4-bit field is stored
        // as 2.
        word = static_cast<int32_t>((word & ~mask) | (static_cast<uint32_t>(value) << desc->shift & mask));
    }
}

void DataSet::setText(int row, int column, std::string value) {
    if (const FieldDesc* desc = field(row, column, true)) records_[row].texts[desc->index] = std::move(value);
}
