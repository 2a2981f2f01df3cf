#pragma once

#include "engine_base/BaseSence.h"
#include "platform/Geometry.h"

/// The canvas that the game lays itself out in for one device.
struct ScreenChoice {
    platform::Size design;  ///< The director's design resolution, shown whole with bars.
    platform::Size scaled;  ///< `screenSize.scaledSize`, from which the game derives its own design sizes.

    bool operator==(const ScreenChoice&) const = default;
};

/// The canvas for a device whose surface is `frame` pixels.
ScreenChoice chooseScreen(platform::Size frame);

/// The application as the engine runs it: it fits the game to the device, builds the scene around the host
/// layer and follows the application into the background and back.
class AppDelegate {
public:
    explicit AppDelegate(BaseSence::ClientFactory makeClient) : makeClient(makeClient) {}

    /// Sets up the director for the surface that the host has given it, and runs the game's scene.
    void applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

private:
    BaseSence::ClientFactory makeClient = nullptr;
};
