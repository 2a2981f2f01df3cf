#include "engine_appl/save/RMSMg.h"

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/save/SettingsRecord.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Stream.h"
#include "platform/system/Log.h"

namespace {

constexpr const char* kSettingsFile = "gameSet";
constexpr const char* kWarehouseFile = "gameWarehouse";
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
    return disp->saveManager();
}

void RMSMg::Qor_init() {
    nStrSave.fill(game->text(kEmptySlotText));
}

bool RMSMg::slotUsed(int index) const {
    if (index < 0 || index >= kSaveSlots) return false;
    return nStrSave[static_cast<size_t>(index)] != game->text(kEmptySlotText);
}

bool RMSMg::saveSetting() {
    const SettingsRecord record = SettingsRecord::of(*disp, *game, nStrSave);
    platform::log("%s, %d", "saveSetting", record.diamonds);
    std::array<Ovin::OutputStream, 2> files{Ovin::OutputStream(kSettingsFile),
                                            Ovin::OutputStream(kWarehouseFile)};
    writeSettings(files[0], record);
    writeWarehouse(files[1], game->warehouse);
    return Ovin::OutputStream::closeAll(files);
}

void RMSMg::loadSetting() {
    Ovin::InputStream in;
    if (!openSave(in, kSettingsFile)) return;
    SettingsRecord record = SettingsRecord::of(*disp, *game, nStrSave);
    if (!readSettings(in, record)) {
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
    game->warehouse = std::move(*items);
}
