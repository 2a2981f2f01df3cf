#include "engine_appl/save/SettingsRecord.h"

#include <algorithm>
#include <span>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Stream.h"
#include "platform/system/Log.h"

namespace {

/// The only length that the thresholds are stored with; 0 leaves them as they are.
constexpr int kAutoDrinkLength = 2;

/// Writes the fields of a record.
class Writer {
public:
    explicit Writer(Ovin::OutputStream& out) : out(out) {}

    void flag(bool value) { out.writeBoolean(value); }
    void s8(int8_t value) { out.writeByte(value); }
    void s16(int16_t value) { out.writeShort(value); }
    void s32(int32_t value) { out.writeInt(value); }
    void text(const std::string& value) { out.writeUTF(value); }
    void countedBytes(std::span<const int8_t> values) {
        out.writeByte(static_cast<int>(values.size()));
        out.writeArray(values.data(), static_cast<int>(values.size()));
    }
    void shortArray(std::span<const int16_t> values) {
        out.writeShort(static_cast<int>(values.size()));
        for (const int16_t value : values) out.writeShort(value);
    }
    void countedShorts(std::span<const int16_t> values) {
        out.writeByte(static_cast<int>(values.size()));
        for (const int16_t value : values) out.writeShort(value);
    }
    void bytes(std::span<const int8_t> values) {
        out.writeArray(values.data(), static_cast<int>(values.size()));
    }
    void thresholds(std::span<const int8_t> values) { countedBytes(values); }
    void reservedFlag() { out.writeBoolean(false); }
    void reservedInt() { out.writeInt(0); }

private:
    Ovin::OutputStream& out;
};

/// Reads the fields of a record over the values that it holds. A count that cannot be is damage.
class Reader {
public:
    explicit Reader(Ovin::InputStream& in) : in(in) {}

    void flag(bool& value) { value = in.readBoolean(); }
    void s8(int8_t& value) { value = in.readByte(); }
    void s16(int16_t& value) { value = in.readShort(); }
    void s32(int32_t& value) { value = in.readInt(); }
    void text(std::string& value) { value = in.readUTF(); }
    void countedBytes(std::span<int8_t> values) { readBytes(values, in.readByte()); }
    void shortArray(std::span<int16_t> values) { readShorts(values, in.readShort()); }
    void countedShorts(std::span<int16_t> values) { readShorts(values, in.readByte()); }
    void bytes(std::span<int8_t> values) { readBytes(values, static_cast<int>(values.size())); }
    void thresholds(std::span<int8_t> values) {
        const int count = in.readByte();
        if (count == 0) return;
        if (count != kAutoDrinkLength) {
            platform::log("game->AutoDrink is wrong from record!");
            return;
        }
        readBytes(values, count);
    }
    void reservedFlag() { in.readBoolean(); }
    void reservedInt() { in.readInt(); }

    bool damaged() const { return in.failed(); }

private:
    /// An array read from the file takes its stored length: what it does not reach is 0.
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

    Ovin::InputStream& in;
};

/// The fields of "gameSet", in their order.
template <class Io, class Record>
void settingsFields(Io& io, Record& record) {
    io.flag(record.musicOn);
    io.s8(record.musicOption);
    for (auto& label : record.slotLabels) io.text(label);
    io.countedBytes(record.featureFlags);
    io.countedBytes(record.spareBytes);
    io.s16(record.keptSetting);
    io.shortArray(record.slotLevel);
    io.countedShorts(record.slotMap);
    io.thresholds(record.autoDrink);
    io.s32(record.diamonds);
    io.s16(record.wareHouseRows);
    io.s8(record.wareHouseExpands);
    io.s32(record.pickoutPageTotal);
    io.bytes(record.slotClass);
    io.reservedFlag();
    io.flag(record.keptSettingFlag);
    io.shortArray(record.slotAttack);
    io.shortArray(record.slotDefence);
    io.flag(record.soundOn);
    io.reservedInt();
    io.reservedFlag();
    io.reservedFlag();
    io.reservedFlag();
    io.s32(record.bestLevel);
    io.s32(record.loginDay);
    io.s32(record.loginDayCount);
    io.s32(record.gold);
    io.reservedFlag();
    io.reservedInt();
}

}  // namespace

SettingsRecord SettingsRecord::of(const Vekdisp& display, const Games& world,
                                  const std::array<std::string, 3>& labels) {
    return {
        .musicOn = display.musicOn,
        .musicOption = display.musicOption,
        .slotLabels = labels,
        .featureFlags = display.featureFlags,
        .spareBytes = display.spareBytes,
        .keptSetting = world.keptSetting,
        .slotLevel = world.slotLevel,
        .slotMap = world.slotMap,
        .autoDrink = world.AutoDrink,
        .diamonds = world.nDiamonds,
        .wareHouseRows = world.wareHouseRows,
        .wareHouseExpands = world.wareHouseExpands,
        .pickoutPageTotal = world.pickoutPageTotal,
        .slotClass = world.slotClass,
        .keptSettingFlag = display.keptSettingFlag,
        .slotAttack = world.slotAttack,
        .slotDefence = world.slotDefence,
        .soundOn = display.soundOn,
        .bestLevel = world.bestLevel,
        .loginDay = display.currentLoginDay,
        .loginDayCount = display.loginDayCount,
        .gold = world.nMoney,
    };
}

void SettingsRecord::applyTo(Vekdisp& display, Games& world, std::array<std::string, 3>& labels) const {
    display.musicOn = musicOn;
    display.musicOption = musicOption;
    labels = slotLabels;
    display.featureFlags = featureFlags;
    display.spareBytes = spareBytes;
    world.keptSetting = keptSetting;
    world.slotLevel = slotLevel;
    world.slotMap = slotMap;
    world.AutoDrink = autoDrink;
    world.nDiamonds = diamonds;
    world.wareHouseRows = wareHouseRows;
    world.wareHouseExpands = wareHouseExpands;
    world.pickoutPageTotal = pickoutPageTotal;
    world.slotClass = slotClass;
    display.keptSettingFlag = keptSettingFlag;
    world.slotAttack = slotAttack;
    world.slotDefence = slotDefence;
    display.soundOn = soundOn;
    world.bestLevel = bestLevel;
    display.currentLoginDay = loginDay;
    display.loginDayCount = loginDayCount;
    world.nMoney = gold;
}

void writeSettings(Ovin::OutputStream& out, const SettingsRecord& record) {
    Writer writer(out);
    settingsFields(writer, record);
}

bool readSettings(Ovin::InputStream& in, SettingsRecord& record) {
    Reader reader(in);
    settingsFields(reader, record);
    return !reader.damaged();
}

void writeWarehouse(Ovin::OutputStream& out, const std::vector<ItemRecord>& items) {
    Writer writer(out);
    out.writeShort(static_cast<int>(items.size()));
    for (const ItemRecord& item : items)
        writer.shortArray(item.isEquipment() ? item.storedAsEquipment() : item.storedAsStack());
}

std::optional<std::vector<ItemRecord>> readWarehouse(Ovin::InputStream& in) {
    const int count = in.readShort();
    if (count < 0) return std::nullopt;
    std::vector<ItemRecord> items;
    for (int index = 0; index < count && !in.failed(); ++index) {
        const int length = in.readShort();
        if (length < 0 || length * 2 > in.remaining()) return std::nullopt;
        std::vector<int16_t> fields(static_cast<size_t>(length));
        for (int16_t& field : fields) field = in.readShort();
        items.push_back(ItemRecord::fromStored(fields));
    }
    if (in.failed()) return std::nullopt;
    return items;
}
