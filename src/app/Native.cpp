/*
 * Turns the host's plain C calls into the life of one AppDelegate: the first surface with an area
 * creates and launches it, background and foreground calls reach it while it exists, and shutdown
 * destroys it. Resume and focus calls bypass the delegate and go to the game client and the audio
 * layer.
 */
#include "app/Native.h"

#include <memory>

#include "app/AppDelegate.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_base/GameClient.h"
#include "engine_base/StartFailure.h"
#include "platform/audio/Audio.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

using platform::director;

namespace {

std::unique_ptr<AppDelegate> application;

}  // namespace

extern "C" {

void paperblade_renderer_init(int width, int height) {
    // A surface without area is no view, and launching on it would leave the next call to launch again.
    if (director().hasView() || width <= 0 || height <= 0) return;
    // The size is set before the launch, so whatever the launch builds can already read it.
    director().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    application = std::make_unique<AppDelegate>(createDisplay);
    application->applicationDidFinishLaunching();
}

void paperblade_resume() {
    platform::log(" java callResume ");
    if (Ovin::GameClient* game = BaseSence::client()) game->resumeFromHost();
}

void paperblade_window_focus_changed(bool focused) {
    if (focused) {
        platform::log("resume musics ");
        platform::audio::resumeMusic();
        platform::audio::resumeAllEffects();
    } else {
        platform::log("pause musics ");
        platform::audio::pauseMusic();
        platform::audio::pauseAllEffects();
    }
}

void paperblade_enter_background() {
    if (application) application->applicationDidEnterBackground();
}

void paperblade_enter_foreground() {
    if (application) application->applicationWillEnterForeground();
}

void paperblade_shutdown() {
    // The game and the director end while the delegate still exists. Once it is reset, background
    // and foreground calls do nothing until the next launch.
    if (BaseSence* layer = BaseSence::GetInstanceLayer()) layer->endGame();
    director().end();
    application.reset();
    Ovin::clearStartFailure();
}
}
