// The resource packs as a damaged install may hold them. An input stands for the index pack, read in place of
// the real one with the real packs beside it, and is also read by each pack reader on its own, as a run of
// frames, UI sets or tables from its start.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine_appl/resources/Packs.h"
#include "engine_appl/resources/ResourceStore.h"
#include "engine_base/Stream.h"
#include "fuzz/LoadedGame.h"
#include "platform/system/Log.h"

namespace {

/// Enough to reach past the end of any input, which the readers must notice.
constexpr int kFrameCount = 4096;
constexpr int kModuleCount = 4096;
constexpr int kLookedUp = 64;

std::unique_ptr<fuzz::AssetCopy> assets;

void readAlone(std::span<const uint8_t> bytes) {
    Ovin::InputStream index(bytes);
    (void)readResourceIndex(index);
    Ovin::InputStream frames(bytes);
    (void)readFrames(frames, kFrameCount, kModuleCount);
    Ovin::InputStream sets(bytes);
    while (readUiSet(sets) && sets.remaining() > 0) {
    }
    Ovin::InputStream tables(bytes);
    for (DataSet table; table.read(tables) && tables.remaining() > 0;) {
        for (int row = 0; row < kLookedUp; ++row) (void)table.get(row, row % (table.columns() + 1));
    }
}

void readAsIndex(std::span<const uint8_t> bytes) {
    assets->put(kIndexPack, bytes);
    ResourceStore store;
    if (!store.loadIndex() || !store.Qor_LoadData()) return;
    for (int at = -1; at < kLookedUp; ++at) {
        (void)store.frame(at);
        (void)store.getKeyFrameData(at);
        (void)store.getString(at, at % 3);
        (void)store.animation(at, at % 4);
        (void)store.templateKind(at);
        (void)store.substitute(at, at % 3);
        (void)store.replaceUI(at % 8, at);
    }
    (void)store.readObjectMap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    assets = fuzz::startOnAssetCopy("fuzz-packs-saves");
    fuzz::releaseAtExit([] { assets.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span bytes(data, size);
    readAlone(bytes);
    readAsIndex(bytes);
    platform::clearFaults();
    return 0;
}
