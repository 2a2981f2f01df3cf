#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Ovin {
class Graphics;
}
class Games;

constexpr int kSaveSlots = 3;

/// The save manager: writes and reads every persistent file, and runs the save-slot screen.
/// Slots are 0 to 2 in memory; the record numbers of `saveGame` and `loadGame` are 1 to 3.
class RMSMg {
public:
    enum Result : int8_t { kResultNone, kResultLoaded, kResultNewGame };

    explicit RMSMg(Games& world) : game(&world) {}
    /// The display's save manager.
    static RMSMg& instance();

    /// Marks all slots empty.
    void Qor_init();
    bool slotUsed(int index) const;

    /// Writes the settings, then the warehouse; neither file changes unless both are written.
    bool saveSetting();
    /// Reads "gameSet" when there is one. A damaged one changes nothing and is set aside.
    void loadSetting();
    bool saveWarehouse();
    void loadWarehouse();
    bool saveGame(int record);
    bool loadGame(int record);
    /// Saves the game into a slot, labels the slot as used and saves the settings.
    bool saveSlot(int index);
    bool saveAnimeStatus();
    void loadAnimeStatus();
    bool saveMapStatus();
    void loadMapStatus();

    void runkey(bool saveMode, int key, int pointer);
    void draw(Ovin::Graphics& gfx);
    Result getResult() const { return result; }

    Games* game = nullptr;
    std::array<std::string, kSaveSlots> nStrSave;  ///< The slots' labels.
    int slot = 0;                                  ///< Under the cursor of the slot screen.
    Result result = kResultNone;
    bool busy = false;
    bool saving = false;
    bool settingsRead = false;  ///< "gameSet" was found and read.
};
