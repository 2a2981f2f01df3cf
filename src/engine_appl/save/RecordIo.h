#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine_appl/items/ItemRecord.h"
#include "engine_base/Stream.h"

// The two ends of a save record. `RecordWriter` and `RecordReader` have the same operations, so that one
// field list, a template over the two, both writes and reads a record and the two can never disagree.
//
// Widths: `s8`, `s16` and `s32` store any integer member at that width; a counted array stores its length
// first, as an 8-bit (`countedBytes`) or a 16-bit count (`shortArray`, `intArray`). The reader treats a count
// that cannot be, or one that runs past the end of the file, as damage: the stream fails, and every later
// read gives 0.

/// The stored form of an item in a list: which one the list decides, as an unused stack is all zeroes.
enum class ItemForm : int8_t { Equipment, Stack };

class RecordWriter {
public:
    static constexpr bool reading = false;

    explicit RecordWriter(Ovin::OutputStream& out) : out(out) {}

    Ovin::OutputStream& stream() { return out; }
    bool damaged() const { return out.failed(); }
    /// A value that the record cannot hold.
    void reject() { out.fail(); }

    void flag(bool value) { out.writeBoolean(value); }
    void s8(auto value) { out.writeByte(static_cast<int8_t>(value)); }
    void s16(auto value) { out.writeShort(static_cast<int16_t>(value)); }
    void s32(auto value) { out.writeInt(static_cast<int32_t>(value)); }
    void text(const std::string& value) { out.writeUTF(value); }
    void reservedFlag() { out.writeBoolean(false); }
    void reservedInt() { out.writeInt(0); }

    /// Raw bytes, as many as the array has.
    void bytes(std::span<const int8_t> values) {
        out.writeArray(values.data(), static_cast<int>(values.size()));
    }
    void countedBytes(std::span<const int8_t> values) {
        if (values.size() > kMaxByteCount) return out.fail();
        out.writeByte(static_cast<int>(values.size()));
        bytes(values);
    }
    void countedShorts(std::span<const int16_t> values) {
        if (values.size() > kMaxByteCount) return out.fail();
        out.writeByte(static_cast<int>(values.size()));
        for (const int16_t value : values) out.writeShort(value);
    }
    void shortArray(std::span<const int16_t> values) {
        if (values.size() > kMaxShortCount) return out.fail();
        out.writeShort(static_cast<int>(values.size()));
        for (const int16_t value : values) out.writeShort(value);
    }
    void intArray(std::span<const int32_t> values) {
        if (values.size() > kMaxShortCount) return out.fail();
        out.writeShort(static_cast<int>(values.size()));
        for (const int32_t value : values) out.writeInt(value);
    }
    void fittingShorts(std::span<const int16_t> values) { shortArray(values); }
    void fittingInts(std::span<const int32_t> values) { intArray(values); }
    void shortVector(const std::vector<int16_t>& values, size_t /*most*/) { shortArray(values); }
    /// A 16-bit count, then each item as a short array of its form.
    void items(const std::vector<ItemRecord>& list, ItemForm form, size_t /*most*/) {
        if (list.size() > kMaxShortCount) return out.fail();
        out.writeShort(static_cast<int>(list.size()));
        for (const ItemRecord& record : list) item(record, form);
    }
    void item(const ItemRecord& item, ItemForm form) {
        shortArray(form == ItemForm::Equipment ? item.storedAsEquipment() : item.storedAsStack());
    }

    static constexpr size_t kMaxByteCount = 127;
    static constexpr size_t kMaxShortCount = 32767;

private:
    Ovin::OutputStream& out;
};

class RecordReader {
public:
    static constexpr bool reading = true;

    explicit RecordReader(Ovin::InputStream& in) : in(in) {}

    Ovin::InputStream& stream() { return in; }
    bool damaged() const { return in.failed(); }
    /// Marks the record as damaged, for a value that the reader cannot use.
    void reject() { in.fail(); }

    void flag(bool& value) { value = in.readBoolean(); }
    template <class T>
    void s8(T& value) {
        value = static_cast<T>(in.readByte());
    }
    template <class T>
    void s16(T& value) {
        value = static_cast<T>(in.readShort());
    }
    template <class T>
    void s32(T& value) {
        value = static_cast<T>(in.readInt());
    }
    void text(std::string& value) { value = in.readUTF(); }
    void reservedFlag() { in.readBoolean(); }
    void reservedInt() { in.readInt(); }

    void bytes(std::span<int8_t> values) { readBytes(values, static_cast<int>(values.size())); }
    /// An array read from the file takes its stored length: what the stored one does not reach is 0, and what
    /// lies beyond the array is read and dropped.
    void countedBytes(std::span<int8_t> values) { readBytes(values, in.readByte()); }
    void countedShorts(std::span<int16_t> values) { readShorts(values, in.readByte()); }
    void shortArray(std::span<int16_t> values) { readShorts(values, in.readShort()); }
    void intArray(std::span<int32_t> values) {
        const int count = in.readShort();
        if (!plausible(count, 4)) return;
        std::ranges::fill(values, 0);
        for (int index = 0; index < count; ++index) {
            const int32_t value = in.readInt();
            if (static_cast<size_t>(index) < values.size()) values[static_cast<size_t>(index)] = value;
        }
    }
    /// A counted short array of any length, which must be at most `most`.
    std::vector<int16_t> shortList(size_t most) {
        const int count = in.readShort();
        if (!plausible(count, 2) || static_cast<size_t>(count) > most) {
            in.fail();
            return {};
        }
        std::vector<int16_t> values(static_cast<size_t>(count));
        for (int16_t& value : values) value = in.readShort();
        return values;
    }
    void shortVector(std::vector<int16_t>& values, size_t most) {
        std::vector<int16_t> stored = shortList(most);
        if (!in.failed()) values = std::move(stored);
    }
    /// A counted array that must fit `values`; what it does not reach is 0.
    void fittingShorts(std::span<int16_t> values) {
        const std::vector<int16_t> stored = shortList(values.size());
        std::ranges::fill(values, 0);
        std::ranges::copy(stored, values.begin());
    }
    void fittingInts(std::span<int32_t> values) {
        const int count = in.readShort();
        if (!plausible(count, 4) || static_cast<size_t>(count) > values.size()) return in.fail();
        std::ranges::fill(values, 0);
        for (int index = 0; index < count; ++index) values[static_cast<size_t>(index)] = in.readInt();
    }
    /// A list of at most `most` items, each stored in the list's own form.
    void items(std::vector<ItemRecord>& list, ItemForm form, size_t most) {
        const int count = in.readShort();
        if (!plausible(count, 2) || static_cast<size_t>(count) > most) return in.fail();
        std::vector<ItemRecord> read(static_cast<size_t>(count));
        for (ItemRecord& record : read) item(record, form);
        if (!in.failed()) list = std::move(read);
    }
    void item(ItemRecord& item, ItemForm form) {
        const size_t length =
            form == ItemForm::Equipment ? ItemRecord::kEquipmentLength : ItemRecord::kStackLength;
        const std::vector<int16_t> fields = shortList(length);
        item = ItemRecord::fromStored(fields);
    }

protected:
    void readBytes(std::span<int8_t> values, int count) {
        if (!plausible(count, 1)) return;
        const std::span<const uint8_t> stored = in.readBytes(count);
        std::ranges::fill(values, 0);
        for (size_t index = 0; index < values.size() && index < stored.size(); ++index)
            values[index] = static_cast<int8_t>(stored[index]);
    }
    void readShorts(std::span<int16_t> values, int count) {
        if (!plausible(count, 2)) return;
        std::ranges::fill(values, 0);
        for (int index = 0; index < count; ++index) {
            const int16_t value = in.readShort();
            if (static_cast<size_t>(index) < values.size()) values[static_cast<size_t>(index)] = value;
        }
    }
    bool plausible(int count, int width) {
        if (count >= 0 && count * width <= in.remaining()) return true;
        in.fail();
        return false;
    }

private:
    Ovin::InputStream& in;
};
