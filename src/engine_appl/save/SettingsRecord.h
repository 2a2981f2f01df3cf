#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine_appl/items/ItemRecord.h"

namespace Ovin {
class InputStream;
class OutputStream;
}  // namespace Ovin
class Games;
class Vekdisp;

/// What "gameSet" keeps: the switches, the slots' labels and summaries, and what the slots share.
struct SettingsRecord {
    bool musicOn = true;
    int8_t musicOption = 0;
    std::array<std::string, 3> slotLabels;
    std::array<int8_t, 8> featureFlags{};
    std::array<int8_t, 12> spareBytes{};
    int16_t keptSetting = 0;
    std::array<int16_t, 3> slotLevel{-1, -1, -1};
    std::array<int16_t, 3> slotMap{-1, -1, -1};
    std::array<int8_t, 2> autoDrink{50, 50};
    int32_t diamonds = 0;
    int16_t wareHouseRows = 1;
    int8_t wareHouseExpands = 0;
    int32_t pickoutPageTotal = 0;
    std::array<int8_t, 3> slotClass{-1, -1, -1};
    bool keptSettingFlag = false;
    std::array<int16_t, 3> slotAttack{};
    std::array<int16_t, 3> slotDefence{};
    bool soundOn = true;
    int32_t bestLevel = 0;
    int32_t loginDay = 0;
    int32_t loginDayCount = 0;
    int32_t gold = 0;

    bool operator==(const SettingsRecord&) const = default;

    /// The values in force, and putting them back.
    static SettingsRecord of(const Vekdisp& display, const Games& world,
                             const std::array<std::string, 3>& labels);
    void applyTo(Vekdisp& display, Games& world, std::array<std::string, 3>& labels) const;
};

void writeSettings(Ovin::OutputStream& out, const SettingsRecord& record);
/// Reads over `record`, which keeps what the file leaves alone; false when the file is damaged, and then
/// `record` is to be thrown away.
bool readSettings(Ovin::InputStream& in, SettingsRecord& record);

void writeWarehouse(Ovin::OutputStream& out, const std::vector<ItemRecord>& items);
/// Empty when the file is damaged.
std::optional<std::vector<ItemRecord>> readWarehouse(Ovin::InputStream& in);
