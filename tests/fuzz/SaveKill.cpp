// Kills the game while it saves, again and again, and checks after each kill that every save file is whole
// (the one from before the save or the one it wrote, never a mix): each has its full size and reads back,
// the slots as a loaded game.
//
// A running game is made once. For each kill a forked copy of it saves the slots in turn and the settings
// after each, without end, and is sent SIGKILL at a random moment within a few saves; the files that it
// leaves are then read by the first game as the next start of the game would read them.
// Usage: save_kill KILLS [SEED]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine_appl/save/SettingsRecord.h"
#include "engine_base/Stream.h"
#include "fuzz/LoadedGame.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSlots = 3;
/// A kill falls anywhere within this many rounds of saving.
constexpr int kRoundsAtRisk = 3;
constexpr int kTimedRounds = 5;
constexpr int kFailedSave = 3;
constexpr int kGoldRange = 100000;

std::unique_ptr<fuzz::LoadedGame> game;

/// One round: each slot, then the settings, with the gold changed before each so that every file differs
/// from the one it replaces.
bool saveRound(int& gold) {
    RMSMg& saves = game->saves();
    for (int record = 1; record <= kSlots; ++record) {
        game->world().nMoney = ++gold;
        if (!saves.saveGame(record) || !saves.saveSetting()) return false;
    }
    return true;
}

[[noreturn]] void saveUntilKilled(int gold) {
    while (saveRound(gold)) {
    }
    std::_Exit(kFailedSave);
}

/// What is wrong with the save files, or empty when each is whole and reads back.
std::string faultsOfFiles() {
    std::string faults;
    const auto fault = [&](const std::string& name, const char* what) { faults += name + " " + what + "; "; };
    for (const std::string name : {"gameSet", "gameWarehouse", "gameSave1", "gameSave2", "gameSave3"}) {
        std::error_code error;
        const auto size = std::filesystem::file_size(game->savesFolder() / name, error);
        if (error) {
            fault(name, "is missing");
        } else if (size != SAVE_FILE_SIZE) {
            fault(name, ("has " + std::to_string(size) + " bytes").c_str());
        }
    }
    Ovin::InputStream settings;
    SettingsRecord record;
    if (!settings.openinputStream(RMSMg::kSettingsFile) || !readSettings(settings, record))
        fault(RMSMg::kSettingsFile, "cannot be read");
    Ovin::InputStream warehouse;
    if (!warehouse.openinputStream(RMSMg::kWarehouseFile) || !readWarehouse(warehouse))
        fault(RMSMg::kWarehouseFile, "cannot be read");
    for (int record = 1; record <= kSlots; ++record) {
        if (!game->saves().loadGame(record)) fault("gameSave" + std::to_string(record), "does not load");
    }
    return faults;
}

/// Whether the kill left a file half written beside its place; such drafts are removed, so that the next
/// kill is counted on its own.
bool removeDrafts() {
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(game->savesFolder())) {
        if (entry.path().extension() != ".tmp") continue;
        std::filesystem::remove(entry.path());
        found = true;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_kill KILLS [SEED]\n");
        return 2;
    }
    const int kills = std::atoi(argv[1]);
    std::mt19937 chance(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}());
    game = std::make_unique<fuzz::LoadedGame>(fuzz::assetFolder(), fuzz::freshFolder("save-kill"));
    fuzz::releaseAtExit([] { game.reset(); });

    int gold = 0;
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < kTimedRounds; ++round) {
        if (!saveRound(gold)) {
            std::fprintf(stderr, "the game cannot save\n");
            return 1;
        }
    }
    const auto roundTime = (Clock::now() - start) / kTimedRounds;
    const auto atRisk = std::chrono::duration_cast<std::chrono::microseconds>(roundTime * kRoundsAtRisk);
    std::uniform_int_distribution<long> moment(0, atRisk.count());

    int cutShort = 0;
    for (int done = 1; done <= kills; ++done) {
        std::fflush(nullptr);
        const pid_t saver = fork();
        // Each copy's gold runs in a range of its own.
        if (saver == 0) saveUntilKilled(gold + done * kGoldRange);
        usleep(static_cast<useconds_t>(moment(chance)));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %d: the saving game stopped by itself, status %d\n", done, status);
            return 1;
        }
        if (removeDrafts()) ++cutShort;
        if (const std::string faults = faultsOfFiles(); !faults.empty()) {
            std::fprintf(stderr, "kill %d: %s\n", done, faults.c_str());
            return 1;
        }
    }
    std::printf("%d kills, %d of them in the middle of writing a file; every save file whole and read back\n",
                kills, cutShort);
    return 0;
}
