/*
 * Chooses a design size and a canvas size from the pixel size of the device's surface, publishes
 * the canvas through the shared `screenSize` and starts the scene. The sizes have to be in place
 * before the scene is built, because the game derives its own layout from them. Later calls only
 * stop and restart the director as the application leaves and returns.
 */
#include "app/AppDelegate.h"

#include "engine_base/Containers.h"
#include "engine_base/GameClient.h"
#include "engine_base/ScreenSize.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

using platform::director;
using platform::Size;

namespace {

constexpr float kFrameInterval = 1.0f / 60;

enum class Match {
    Exact,
    /// Any surface of this height that is wider; the canvas is then the surface itself.
    Wider,
};

// For a `Wider` row `choice.scaled` is not read, which is why the table leaves it empty there.
struct ScreenRow {
    Match match = Match::Exact;
    Size frame;
    ScreenChoice choice;
};

constexpr Size kWideDesign{853, 480};
// The table's canvases are 1.3 times a design size: 480 gives 624 and 853 gives 1108.9. This width
// is 1.3 times 854, though it is paired with the design width of 853.
constexpr Size kWideCanvas{1110.2f, 624};
constexpr ScreenChoice kFallback{kWideDesign, {1108.9f, 624}};

// The first row that fits decides.
constexpr ScreenRow kScreens[] = {
    {Match::Exact, {800, 480}, {{800, 480}, {1040, 624}}},
    {Match::Exact, {854, 480}, {kWideDesign, kWideCanvas}},
    {Match::Exact, {1280, 720}, {kWideDesign, kWideCanvas}},
    {Match::Exact, {1920, 1080}, {kWideDesign, kWideCanvas}},
    {Match::Exact, {960, 540}, {kWideDesign, {1108.9f, 624}}},
    {Match::Exact, {480, 320}, {{800, 533}, {1040, 692.9f}}},
    {Match::Wider, {1100, 720}, {kWideDesign, {}}},
    {Match::Exact, {320, 240}, {{800, 600}, {1040, 780}}},
};

bool fits(const ScreenRow& row, Size frame) {
    if (row.match == Match::Exact) return frame == row.frame;
    // The width limit itself is excluded: 1100x720 does not fit, 1101x720 does.
    return frame.height == row.frame.height && frame.width > row.frame.width;
}

}  // namespace

// A 1600x720 surface reaches the `Wider` row and gets the 853x480 design with a 1600x720 canvas.
// 1280x720 would fit that row too, but its exact row stands earlier. 1024x720 fits no row and
// takes the fallback.
ScreenChoice chooseScreen(Size frame) {
    for (const ScreenRow& row : kScreens) {
        if (!fits(row, frame)) continue;
        return row.match == Match::Wider ? ScreenChoice{row.choice.design, frame} : row.choice;
    }
    return kFallback;
}

void AppDelegate::applicationDidFinishLaunching() {
    screenSize.physicalSize = director().frameSize();
    platform::log("screenSize.physicalSize.width = %.f", screenSize.physicalSize.width);
    platform::log("screenSize.physicalSize.height = %.f", screenSize.physicalSize.height);

    const ScreenChoice choice = chooseScreen(screenSize.physicalSize);
    director().setDesignResolutionSize(choice.design);
    screenSize.scaledSize = choice.scaled;
    platform::log("screenSize.scaledSize.width = %.f", screenSize.scaledSize.width);
    platform::log("screenSize.scaledSize.height = %.f", screenSize.scaledSize.height);

    director().setFrameInterval(kFrameInterval);
    director().runWithScene(Ovin::buildScene(platform::make<BaseSence>(makeClient)));
}

void AppDelegate::applicationDidEnterBackground() {
    director().pause();
    director().stopAnimation();
    if (BaseSence::client()) platform::log("pause game status");
}

// Undoes both director calls made on leaving, whether or not a client exists yet; only an existing
// client is notified.
void AppDelegate::applicationWillEnterForeground() {
    director().resume();
    director().startAnimation();
    if (Ovin::GameClient* game = BaseSence::client()) {
        platform::log("resume game status");
        game->hideNotify();
    }
}
