/*
 * Defines the byte layout of the settings and warehouse files and links the settings to the live
 * objects. For a save, `of` gathers the values from the display, the world and the slot labels,
 * and `writeSettings` sends them through the common field list. For a load, `readSettings` runs
 * the same list with a reader and `applyTo` hands the values back once the caller knows that the
 * read succeeded. Warehouse items skip the record and are stored as counted short arrays, whose
 * length depends on the kind of item.
 */
#include "engine_appl/save/SettingsRecord.h"

#include <algorithm>
#include <span>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/RecordIo.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Stream.h"
#include "platform/system/Log.h"

namespace {

/// The only length that the thresholds are stored with; 0 leaves them as they are.
constexpr int kAutoDrinkLength = 2;

/// The thresholds are stored with their count, which is 0 or 2.
class SettingsWriter : public RecordWriter {
public:
    using RecordWriter::RecordWriter;
    // Two thresholds take three bytes: the count 2, then the values.
    void thresholds(std::span<const int8_t> values) { countedBytes(values); }
};

/// A count of 0 leaves the thresholds as they are. Any count but 2 is no file the game writes, and every
/// field after it would be read from the wrong place: the record is damaged.
class SettingsReader : public RecordReader {
public:
    // The base class keeps its stream private, so a second reference is held for reading the
    // count.
    explicit SettingsReader(Ovin::InputStream& in) : RecordReader(in), in(in) {}
    void thresholds(std::span<int8_t> values) {
        const int count = in.readByte();
        // The count was the whole field here, so the next read already starts at the following
        // one.
        if (count == 0) return;
        if (count != kAutoDrinkLength) {
            platform::log("game->AutoDrink is wrong from record!");
            return reject();
        }
        // The count is already consumed, hence the raw read and not `countedBytes`, which would
        // take a threshold for a count.
        readBytes(values, count);
    }

private:
    Ovin::InputStream& in;
};

/// The fields of "gameSet", in their order.
template <class Io, class Record>
void settingsFields(Io& io, Record& record) {
    // The order and widths of these calls are the file format: moving, adding or removing one
    // makes existing files read wrongly. For writing, `Record` is deduced as const, which lets one
    // list serve both directions.
    io.flag(record.musicOn);
    io.s8(record.musicOption);
    for (auto& label : record.slotLabels) io.text(label);
    // A stored array shorter than the member is filled up with zeroes, and the surplus of a longer
    // one is read and dropped.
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
    // Reserved fields hold a place: written as false or 0, read and ignored, they keep the later
    // fields in position.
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
    // The initialisers must follow the order in which the members are declared.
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
    // Mirrors `of` field by field. A field present in one but not the other would be lost on
    // saving or on loading.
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
    SettingsWriter writer(out);
    settingsFields(writer, record);
}

bool readSettings(Ovin::InputStream& in, SettingsRecord& record) {
    SettingsReader reader(in);
    settingsFields(reader, record);
    // One check at the end is enough, as a failed stream stays failed and gives 0 from then on. On
    // false the record may be partly overwritten, so the caller must discard it.
    return !reader.damaged();
}

void writeWarehouse(Ovin::OutputStream& out, const std::vector<ItemRecord>& items) {
    RecordWriter writer(out);
    out.writeShort(static_cast<int>(items.size()));
    // The form is chosen for each item, as equipment and stacks share this list;
    // `RecordWriter::items` would use one form for all.
    for (const ItemRecord& item : items)
        writer.shortArray(item.isEquipment() ? item.storedAsEquipment() : item.storedAsStack());
}

std::optional<std::vector<ItemRecord>> readWarehouse(Ovin::InputStream& in) {
    const int count = in.readShort();
    if (count < 0) return std::nullopt;
    std::vector<ItemRecord> items;
    // The list grows with the items read and is not sized from the count, so an excessive count
    // ends at the first failed read.
    for (int index = 0; index < count && !in.failed(); ++index) {
        const int length = in.readShort();
        // Checked before allocating: with 20 bytes left, a length of 10 passes and 11 is damage.
        if (length < 0 || length * 2 > in.remaining()) return std::nullopt;
        std::vector<int16_t> fields(static_cast<size_t>(length));
        for (int16_t& field : fields) field = in.readShort();
        items.push_back(ItemRecord::fromStored(fields));
    }
    // An item whose length could not be read was still appended as an empty one; this discards it
    // with the rest.
    if (in.failed()) return std::nullopt;
    return items;
}
