/*
 * Moves the settings, the warehouse and two small files for each slot between the running game and
 * the disk. Settings pass through a `SettingsRecord`, while the warehouse and the status files are
 * copied straight from and to the world. Loading reads into temporaries and assigns them after the
 * whole read has succeeded, so a damaged file leaves the game's values alone. The slot labels
 * double as the record of which slots are used, and they are stored with the settings.
 */
#include "engine_appl/save/RMSMg.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RecordIo.h"
#include "engine_appl/save/SettingsRecord.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Stream.h"
#include "platform/system/Log.h"

namespace {

constexpr const char* kSettingsFile = RMSMg::kSettingsFile;
constexpr const char* kWarehouseFile = RMSMg::kWarehouseFile;
constexpr const char* kAnimeStatusFile = "gameAnimeStatus";
constexpr const char* kMapStatusFile = "gameMapStatus";
/// The world's text that labels an empty slot.
constexpr int kEmptySlotText = 81;

/// Opens a save file that is there; false leaves everything as it is.
bool openSave(Ovin::InputStream& in, const char* name) {
    return Ovin::saveFileExists(name) && in.openinputStream(name);
}

/// Keeps a file that cannot be read from being overwritten, so that nothing more of it is lost.
void setAside(const char* name) {
    platform::log("%s is damaged and is kept aside", name);
    Ovin::setSaveFileAside(name);
}

}  // namespace

RMSMg& RMSMg::instance() {
    // While there is no world, the manager keeps the pointer it had.
    RMSMg& saves = disp->saveManager();
    // It always works on the world of the moment.
    if (g) saves.game = g;
    return saves;
}

void RMSMg::Qor_init() {
    // This has to run before `loadSetting`, whose labels it would otherwise wipe out.
    nStrSave.fill(game->text(kEmptySlotText));
}

bool RMSMg::slotUsed(int index) const {
    if (index < 0 || index >= kSaveSlots) return false;
    // No separate flag exists: a slot is empty exactly while its label equals the empty text.
    return nStrSave[static_cast<size_t>(index)] != game->text(kEmptySlotText);
}

void RMSMg::markUsed(int index) {
    if (index < 0 || index >= kSaveSlots) return;
    // If the text for slot 1 equals the empty text, the label becomes "2".
    std::string label = game->text(kGameTextFirstSlot + index);
    // Without the world's labels a saved slot must still differ from an empty one.
    if (label == game->text(kEmptySlotText)) label = std::to_string(index + 1);
    nStrSave[static_cast<size_t>(index)] = label;
}

bool RMSMg::saveSetting() {
    std::array<Ovin::OutputStream, 2> files{Ovin::OutputStream(kSettingsFile),
                                            Ovin::OutputStream(kWarehouseFile)};
    writeSettingsFiles(files[0], files[1]);
    // Both files are closed together, so that neither replaces its predecessor alone.
    return Ovin::OutputStream::closeAll(files);
}

void RMSMg::writeSettingsFiles(Ovin::OutputStream& settings, Ovin::OutputStream& warehouse) {
    // Without a hero the best level stays as it is; with one it can rise but not fall.
    if (game->player) game->bestLevel = std::max<int>(game->bestLevel, game->player->nShortData[sd_level]);
    const SettingsRecord record = SettingsRecord::of(*disp, *game, nStrSave);
    platform::log("%s, %d", "saveSetting", record.diamonds);
    writeSettings(settings, record);
    writeWarehouse(warehouse, game->warehouse);
}

void RMSMg::loadSetting() {
    Ovin::InputStream in;
    if (!openSave(in, kSettingsFile)) return;
    // Starting from the present values matters: thresholds stored with a count of 0 are skipped by
    // the reader, and `applyTo` then writes the present ones back.
    SettingsRecord record = SettingsRecord::of(*disp, *game, nStrSave);
    if (!readSettings(in, record)) {
        // Closed first, so that the file is not open while it is set aside.
        in.closeinputStream();
        setAside(kSettingsFile);
        return;
    }
    record.applyTo(*disp, *game, nStrSave);
    settingsRead = true;
    platform::log("%s, %d, %d", "loadSetting", disp->musicOn, disp->musicOption);
    platform::log("%s, %d ", "loadSetting", game->nDiamonds);
}

bool RMSMg::saveWarehouse() {
    Ovin::OutputStream out(kWarehouseFile);
    writeWarehouse(out, game->warehouse);
    return out.closeoutputStream();
}

void RMSMg::loadWarehouse() {
    Ovin::InputStream in;
    if (!openSave(in, kWarehouseFile)) return;
    std::optional<std::vector<ItemRecord>> items = readWarehouse(in);
    in.closeinputStream();
    if (!items) {
        setAside(kWarehouseFile);
        return;
    }
    // An empty list is a valid warehouse and replaces the present one; damage is the missing
    // optional handled above.
    game->warehouse = std::move(*items);
}

namespace {

std::string slotStatusFile(const char* name, const Games& world) {
    // Files are numbered from 1: `saveSlot` 0 gives "gameMapStatus1".
    return name + std::to_string(world.saveSlot + 1);
}

/// A per-slot status file of exactly these bytes, when there is one that can be read whole.
template <class Fields>
void readStatusFile(const std::string& name, Fields fields) {
    Ovin::InputStream in;
    if (!openSave(in, name.c_str())) return;
    RecordReader io(in);
    fields(io);
}

}  // namespace

bool RMSMg::saveAnimeStatus() {
    Ovin::OutputStream out(slotStatusFile(kAnimeStatusFile, *game));
    out.writeBoolean(disp->animeStatus);
    return out.closeoutputStream();
}

void RMSMg::loadAnimeStatus() {
    readStatusFile(slotStatusFile(kAnimeStatusFile, *game), [](RecordReader& io) {
        bool shown = false;
        io.flag(shown);
        // A failed read yields false, which must not pass for a stored value. The file itself
        // stays where it is.
        if (!io.damaged()) disp->animeStatus = shown;
    });
}

bool RMSMg::saveMapStatus() {
    Ovin::OutputStream out(slotStatusFile(kMapStatusFile, *game));
    RecordWriter io(out);
    // Both arrays are stored without a count, so their order and `kStageCount` are the file's
    // format.
    io.bytes(game->stageOpen);
    io.bytes(game->stageOpenShown);
    return out.closeoutputStream();
}

void RMSMg::loadMapStatus() {
    readStatusFile(slotStatusFile(kMapStatusFile, *game), [this](RecordReader& io) {
        std::array<int8_t, kStageCount> open{};
        std::array<int8_t, kStageCount> shown{};
        io.bytes(open);
        io.bytes(shown);
        // Checked after both arrays, so that the two never come from different saves.
        if (io.damaged()) return;
        game->stageOpen = open;
        game->stageOpenShown = shown;
    });
}
