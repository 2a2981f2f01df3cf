// Particle lists as a damaged install may hold them: read, then emitted and drawn for a few frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/LoadedGame.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Log.h"

namespace {

constexpr const char* kFile = "fuzz.plist";
constexpr int kDrawnFrames = 4;

std::unique_ptr<fuzz::AssetCopy> assets;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    assets = fuzz::startOnAssetCopy("fuzz-particles-saves");
    fuzz::releaseAtExit([] { assets.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    assets->put(kFile, std::span(data, size));
    fuzz::showFor(platform::ParticleSystem::fromFile(kFile), kDrawnFrames);
    platform::clearFaults();
    return 0;
}
