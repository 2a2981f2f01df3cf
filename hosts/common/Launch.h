#pragma once

#include <string>

#include "common/Options.h"

namespace host {

/// The folder that holds the running program.
std::string programFolder();
/// The assets that the build put beside its programs.
std::string builtAssetFolder();

/// Points the game at its folders (making the save folder when it is missing), launches it on a surface of
/// `frameSize` pixels and applies the hero choice. Returns why the game cannot run, or an empty text.
std::string launchGame(const HostOptions& options, platform::Size frameSize);
/// Ends the game and the engine; the OpenGL context must still be current.
void shutDownGame();

}  // namespace host
