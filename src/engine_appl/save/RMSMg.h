#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine_base/Stream.h"

namespace Ovin {
class Graphics;
}
class Games;

constexpr int kSaveSlots = 3;

/// The save manager: writes and reads every persistent file, and runs the save-slot screen.
/// Slots are 0 to 2 in memory; the record numbers of `saveGame` and `loadGame` are 1 to 3.
///
/// Every save is all or nothing: the files of one save are written out beside their places and only then
/// put in place, so that a save that fails, or is cut short, leaves the files it would have replaced whole.
class RMSMg {
public:
    enum Result : int8_t { kResultNone, kResultLoaded, kResultSaved };

    static constexpr const char* kSettingsFile = "gameSet";
    static constexpr const char* kWarehouseFile = "gameWarehouse";

    explicit RMSMg(Games& world) : game(&world) {}
    /// The display's save manager.
    static RMSMg& instance();

    /// Marks all slots empty.
    void Qor_init();
    bool slotUsed(int index) const;
    /// Marks a slot as holding a save, with the world's label for it.
    void markUsed(int index);

    // ---- The settings and the warehouse (RMSMg.cpp) ----

    /// Writes the settings, then the warehouse; neither file changes unless both are written.
    bool saveSetting();
    /// Reads "gameSet" when there is one. A damaged one changes nothing and is set aside.
    void loadSetting();
    bool saveWarehouse();
    void loadWarehouse();
    /// The small per-slot files of the slot `Games::saveSlot`.
    bool saveAnimeStatus();
    void loadAnimeStatus();
    bool saveMapStatus();
    void loadMapStatus();

    // ---- The slot files (SlotFile.cpp) ----

    /// Writes the settings, the warehouse and the slot file together, and updates the slot's summary.
    bool saveGame(int record);
    /// Rebuilds the game from a slot file. A missing, short or damaged file leaves no game at all and
    /// changes no file; a saved map that cannot be loaded also sets the loading step to 100.
    bool loadGame(int record);

    // ---- The save-slot screen (SlotScreen.cpp) ----

    void runkey(bool saveMode, int key, int pointer);
    void draw(Ovin::Graphics& gfx);
    void drawRMS(Ovin::Graphics& gfx);
    Result getResult() const { return result; }
    /// Saves the running game into the slot under the cursor and labels the slot as used.
    bool saveIntoSlot();

    Games* game = nullptr;
    std::array<std::string, kSaveSlots> nStrSave;  ///< The slots' labels.
    int slot = 0;                                  ///< Under the cursor of the slot screen.
    Result result = kResultNone;
    bool busy = false;
    bool saving = false;
    bool settingsRead = false;  ///< "gameSet" was found and read.
    bool mapLoaded = false;     ///< The saved map was entered by the last `loadGame`.
    /// One box of the slot screen: three of them and two lines of text each fit the play screen.
    int16_t boxWidth = 360;
    int16_t boxHeight = 96;
    Ovin::InputStream stream;

private:
    struct SlotSummary {
        int16_t level = 0;
        int16_t map = 0;
        int8_t heroClass = 0;
        int16_t attack = 0;
        int16_t defence = 0;
    };

    /// Writes both files of the settings, raising the best level to the hero's first.
    void writeSettingsFiles(Ovin::OutputStream& settings, Ovin::OutputStream& warehouse);
    bool readSlot(Ovin::InputStream& in);
    SlotSummary summary(size_t index) const;
    void restoreSummary(size_t index, const SlotSummary& kept);
    int slotTop(int index) const;
    int boxLeft() const;
};
