// The game in a window: mouse, touch screen and keyboard are its fingers, Esc is the back key.

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Native.h"
#include "common/Activity.h"
#include "common/GlWindow.h"
#include "common/Launch.h"
#include "common/Options.h"
#include "desktop/Fingers.h"
#include "desktop/FramePacer.h"
#include "engine_base/BaseSence.h"
#include "engine_base/Clock.h"
#include "engine_base/StartFailure.h"
#include "platform/audio/Audio.h"
#include "platform/system/Log.h"

using platform::director;

namespace {

constexpr int kCannotStart = 2;
/// After a stall the game slows down rather than race through the frames it missed.
constexpr int kMostFramesBehind = 6;
/// How long to wait for events while minimised, in milliseconds.
constexpr int kIdleWait = 100;

using Clock = std::chrono::steady_clock;
using HudKey = host::HudKeys::Key;

struct KeyBinding {
    SDL_Scancode scancode;
    HudKey key;
};
constexpr KeyBinding kKeyBindings[] = {
    {SDL_SCANCODE_W, HudKey::Up},      {SDL_SCANCODE_UP, HudKey::Up},       {SDL_SCANCODE_S, HudKey::Down},
    {SDL_SCANCODE_DOWN, HudKey::Down}, {SDL_SCANCODE_A, HudKey::Left},      {SDL_SCANCODE_LEFT, HudKey::Left},
    {SDL_SCANCODE_D, HudKey::Right},   {SDL_SCANCODE_RIGHT, HudKey::Right}, {SDL_SCANCODE_J, HudKey::Attack},
    {SDL_SCANCODE_K, HudKey::Attack2}, {SDL_SCANCODE_U, HudKey::Skill1},    {SDL_SCANCODE_I, HudKey::Skill2},
    {SDL_SCANCODE_O, HudKey::Skill3},  {SDL_SCANCODE_M, HudKey::Menu},      {SDL_SCANCODE_T, HudKey::Town},
};

/// While a box is open the keys answer it, as a phone's keypad would.
using BoxKey = Ovin::GameClient::BoxKey;
struct BoxBinding {
    SDL_Scancode scancode;
    BoxKey key;
};
// J and K confirm and go back here, while in kKeyBindings they attack. Space, Enter and Backspace
// are bound only here, so they never hold a HUD control.
constexpr BoxBinding kBoxBindings[] = {
    {SDL_SCANCODE_W, BoxKey::Up},           {SDL_SCANCODE_UP, BoxKey::Up},
    {SDL_SCANCODE_S, BoxKey::Down},         {SDL_SCANCODE_DOWN, BoxKey::Down},
    {SDL_SCANCODE_A, BoxKey::Left},         {SDL_SCANCODE_LEFT, BoxKey::Left},
    {SDL_SCANCODE_D, BoxKey::Right},        {SDL_SCANCODE_RIGHT, BoxKey::Right},
    {SDL_SCANCODE_J, BoxKey::Confirm},      {SDL_SCANCODE_SPACE, BoxKey::Confirm},
    {SDL_SCANCODE_RETURN, BoxKey::Confirm}, {SDL_SCANCODE_K, BoxKey::Back},
    {SDL_SCANCODE_BACKSPACE, BoxKey::Back},
};

std::optional<BoxKey> boxKey(SDL_Scancode scancode) {
    for (const BoxBinding& binding : kBoxBindings) {
        if (binding.scancode == scancode) return binding.key;
    }
    return std::nullopt;
}

std::optional<HudKey> hudKey(SDL_Scancode scancode) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.scancode == scancode) return binding.key;
    }
    return std::nullopt;
}

std::string xdgSaveFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With no XDG_DATA_HOME and HOME set to /home/player the
    // result is /home/player/.local/share/paperblade; with neither, it is a folder under the
    // current one.
    const std::filesystem::path base = data && *data   ? std::filesystem::path(data)
                                       : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                                       : std::filesystem::path(".");
    return (base / "paperblade").string();
}

const char* phaseName(platform::TouchPhase phase) {
    constexpr const char* kNames[] = {"began", "moved", "ended"};
    // Indexed by the value of the phase, so the names must stay in the order of
    // platform::TouchPhase.
    return kNames[static_cast<int>(phase)];
}

int64_t systemMilliseconds() {
    return Ovin::milliSecondNow();
}

/// Opens the sound device. The sound libraries print to standard error while they look for one, which stays
/// out of the player's terminal unless logs were asked for.
bool openSound(bool verbose) {
    if (verbose) return platform::audio::openDevice();
    std::fflush(stderr);
    const int terminal = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    // Both descriptors are needed: without a copy of the terminal there is no way back, and
    // without /dev/null nowhere to send the text. If either is missing, the device is opened with
    // its messages showing.
    if (terminal >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    const bool opened = platform::audio::openDevice();
    // Flushed while still redirected, or text that the sound libraries left in the buffer would
    // appear once the terminal is back.
    std::fflush(stderr);
    if (terminal >= 0) dup2(terminal, STDERR_FILENO);
    for (int descriptor : {terminal, nowhere}) {
        if (descriptor >= 0) close(descriptor);
    }
    return opened;
}

void showBox(const std::string& text, const std::string& title) {
    std::cerr << title << ": " << text << "\n";
}

/// The window, its events and its frames.
class Desktop {
public:
    explicit Desktop(host::GlWindow& window)
        : window_(window),
          fingers_([](platform::TouchPhase phase, const platform::Touch& touch) {
              const platform::Size design = director().winSize();
              platform::log("touch %d %s at %.0f, %.0f of %.0fx%.0f", touch.id, phaseName(phase),
                            touch.location.x, touch.location.y, design.width, design.height);
              director().dispatchTouches(phase, {&touch, 1});
          }),
          keys_(fingers_, [](host::HudKeys::Control control) -> std::optional<platform::Point> {
              Ovin::GameClient* game = BaseSence::client();
              return game ? game->hudControl(control) : std::nullopt;
          }) {}

    /// Runs until the window closes or the game asks to quit; the status to exit with.
    int run(const host::Activity& activity);

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    /// A point of the window, in design pixels.
    platform::Point design(float x, float y) const;
    /// Steps the game by whole frames for the real time that has passed; false when none was due.
    bool catchUp();

    host::GlWindow& window_;
    // keys_ keeps a reference to fingers_, so fingers_ must be declared before it.
    host::Fingers fingers_;
    host::HudKeys keys_;
    // The frame length is read once, when the Desktop is made, which main does only after the game
    // has launched.
    host::FramePacer pacer_{std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(director().frameInterval())),
                            kMostFramesBehind};
    // Starts with the Desktop, so the time spent launching is not caught up.
    Clock::time_point last_ = Clock::now();
    bool minimised_ = false;
    bool quit_ = false;
};

int Desktop::run(const host::Activity& activity) {
    while (!quit_ && !activity.exitRequested()) {
        SDL_Event event;
        // Waits at most kIdleWait, so a minimised window costs little while exitRequested is still
        // checked about ten times a second. The wait takes its event off the queue, so that event
        // must be handled here.
        if (minimised_ && SDL_WaitEventTimeout(&event, kIdleWait)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);
        if (minimised_) {
            // Time spent minimised is dropped; otherwise the restored game would begin by catching
            // up on missed frames.
            pacer_.reset();
            last_ = Clock::now();
            continue;
        }
        if (catchUp()) {
            director().present();
            window_.swap();
        } else {
            // No frame was due, as happens when the loop turns faster than the game, so nothing is
            // drawn and a short sleep keeps the loop from spinning.
            SDL_Delay(1);
        }
        if (!Ovin::startFailure().empty()) {
            std::cerr << "paperblade: " << Ovin::startFailure() << "\n";
            return kCannotStart;
        }
    }
    return EXIT_SUCCESS;
}

bool Desktop::catchUp() {
    const Clock::time_point now = Clock::now();
    int due = pacer_.advance(now - last_);
    last_ = now;
    const bool ran = due > 0;
    // due counts down here, which is why ran is taken first. A start failure ends the batch early,
    // and run then reports it.
    for (; due > 0 && Ovin::startFailure().empty(); --due) director().runFrame();
    return ran;
}

platform::Point Desktop::design(float x, float y) const {
    // Mouse events carry window coordinates, which differ from device pixels on a dense screen, so
    // the point goes from window to drawable and then to design pixels.
    return director().surfaceToDesign(window_.toDrawable({x, y}));
}

void Desktop::handle(const SDL_Event& event) {
    using Source = host::Fingers::Source;
    const platform::Size drawable = window_.drawableSize();
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                fingers_.down({Source::Mouse}, design(event.button.x, event.button.y));
            }
            break;
        // Hovering with no button down does nothing, since Fingers::move ignores a source that is
        // not held.
        case SDL_MOUSEMOTION: fingers_.move({Source::Mouse}, design(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) fingers_.up({Source::Mouse});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            // SDL gives touch positions as fractions of the window: 0.5 across a drawable 1280
            // pixels wide is 640. The result is already in device pixels, so toDrawable is not
            // used.
            const platform::Point at = director().surfaceToDesign(
                {event.tfinger.x * drawable.width, event.tfinger.y * drawable.height});
            // Motion goes through down as well: it moves a finger that is held, and presses again
            // one that upAll lifted when the window lost the focus.
            fingers_.down({Source::Screen, static_cast<int64_t>(event.tfinger.fingerId)}, at);
            break;
        }
        case SDL_FINGERUP: fingers_.up({Source::Screen, static_cast<int64_t>(event.tfinger.fingerId)}); break;
        default: break;
    }
}

void Desktop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: director().setFrameSize(window_.drawableSize()); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            paperblade_enter_background();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximised window shrinks back, and then the game
            // has not gone to the background.
            if (minimised_) paperblade_enter_foreground();
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: paperblade_window_focus_changed(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Both calls are needed: releaseAll clears the held directions, which only HudKeys
            // knows, and upAll then lifts the mouse and the touch screen's fingers.
            keys_.releaseAll();
            fingers_.upAll();
            paperblade_window_focus_changed(false);
            break;
        default: break;
    }
}

void Desktop::handleKey(const SDL_KeyboardEvent& event) {
    // A held key repeats its press; without this, holding Esc would send the back key over and
    // over.
    if (event.repeat) return;
    const bool pressed = event.type == SDL_KEYDOWN;
    if (event.keysym.scancode == SDL_SCANCODE_ESCAPE || event.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (pressed) director().dispatchBackKey();
        return;
    }
    Ovin::GameClient* game = BaseSence::client();
    const std::optional<BoxKey> box = boxKey(event.keysym.scancode);
    // The box is offered both presses and releases, and only for keys in kBoxBindings. U, for
    // example, is not among them, so it reaches the HUD even while a box is open.
    const bool answered = game && box && game->boxKey(*box, pressed);
    // A key let go always lets go of its finger, which it may have held since before the box opened.
    if (const std::optional<HudKey> key = hudKey(event.keysym.scancode); key && !(answered && pressed)) {
        // Releasing a key whose press went to the box is harmless, as Fingers::up ignores a source
        // that is not held.
        pressed ? keys_.press(*key) : keys_.release(*key);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Paperblade: plays the game in a window. The mouse or the touch screen is a finger, Esc is the "
        "back key; WASD or the arrows hold the joystick, J and K attack, U, I and O cast the skills, M opens "
        "the menu and T returns to town; while a box is open the arrows choose in it, Space, Enter or J "
        "answer it and "
        "K or Backspace says no."};
    app.name("paperblade");
    host::HostOptions options;
    options.assets = host::builtAssetFolder();
    options.saves = xdgSaveFolder();
    // The folders above must be filled in first, since the help text quotes them as the defaults.
    host::addHostOptions(app, options);
    if (const std::optional<int> status = host::parseCommandLine(app, argc, argv)) return *status;

    platform::setLogging(options.verbose);
    platform::setMessageBoxHandler(showBox);
    std::string error;
    const std::unique_ptr<host::GlWindow> window =
        host::GlWindow::open("Paperblade", options.size, host::GlWindow::Kind::OnScreen, error);
    if (!window) {
        std::cerr << "paperblade: " << error << "\n";
        return kCannotStart;
    }
    // Swaps wait for the screen; the frames are stepped by the clock whatever its refresh rate.
    SDL_GL_SetSwapInterval(1);
    if (!openSound(options.verbose)) platform::log("no sound device: the game runs silent");

    host::Activity activity(systemMilliseconds);
    // Stays the exit status unless the launch succeeds and run returns one of its own.
    int status = kCannotStart;
    if (const std::string failure = host::launchGame(options, window->drawableSize()); !failure.empty()) {
        std::cerr << "paperblade: " << failure << "\n";
    } else {
        status = Desktop(*window).run(activity);
    }
    // Reached after a failed launch too. The window is still in scope here, which keeps the OpenGL
    // context that the shutdown needs.
    host::shutDownGame();
    platform::audio::end();
    return status;
}
