// Animation files as a damaged install may hold them: read whole and for one action and frame, then shown
// as a sprite for a few drawn frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine_base/AnimationFile.h"
#include "engine_base/Mova_Sprite.h"
#include "fuzz/LoadedGame.h"
#include "platform/system/Log.h"

namespace {

constexpr const char* kFile = "fuzz.cedS";
constexpr int kDrawnFrames = 3;

std::unique_ptr<fuzz::AssetCopy> assets;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    assets = fuzz::startOnAssetCopy("fuzz-animation-saves");
    fuzz::releaseAtExit([] { assets.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    assets->put(kFile, std::span(data, size));
    (void)Ovin::readAnimationFile(kFile, {.action = 0, .frame = 0});
    fuzz::showFor(platform::make<Mova_Sprite>(kFile), kDrawnFrames);
    platform::clearFaults();
    return 0;
}
