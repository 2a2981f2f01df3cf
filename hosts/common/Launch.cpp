/*
 * Starts and ends the game for a host. The save folder is made and both folders are set before the
 * renderer starts, the hero choice comes last because it needs a running client, and a step that
 * fails returns its reason at once.
 */
#include "common/Launch.h"

#include <filesystem>

#include "app/Native.h"
#include "engine_base/BaseSence.h"
#include "engine_base/GameClient.h"
#include "engine_base/StartFailure.h"
#include "platform/system/Files.h"

namespace host {

std::string programFolder() {
    std::error_code error;
    // Linux keeps a link to the running executable here; when it cannot be read, the current
    // folder stands in.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

std::string builtAssetFolder() {
    // The dots are folded as text, without looking at the disk: /opt/game/bin gives
    // /opt/game/assets.
    return (std::filesystem::path(programFolder()) / ".." / "assets").lexically_normal().string();
}

std::string launchGame(const HostOptions& options, platform::Size frameSize) {
    std::error_code error;
    std::filesystem::create_directories(options.saves, error);
    if (error) return "cannot make the save folder " + options.saves + ": " + error.message();
    platform::setAssetFolder(options.assets);
    platform::setWritableFolder(options.saves);

    paperblade_renderer_init(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    if (!Ovin::startFailure().empty()) return Ovin::startFailure();
    Ovin::GameClient* game = BaseSence::client();
    if (!game) return "the game did not start";
    if (options.hero) {
        std::string refused;
        if (!game->setUp("hero " + std::to_string(*options.hero), refused)) return "--hero: " + refused;
    }
    return {};
}

void shutDownGame() {
    paperblade_shutdown();
}

}  // namespace host
