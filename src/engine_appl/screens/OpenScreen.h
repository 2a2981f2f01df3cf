#pragma once

#include <memory>

#include "engine_appl/screens/ScreenId.h"

namespace Ovin {
class Graphics;
}
class GameUI;
class Games;

/// The screen that a game status opens, or `SCREEN_NONE`.
ScreenId screenOfStatus(int status);

/// Owns the one open screen, building it when the world first drives or draws it. A screen that is closed
/// while it is executing gives the play view back at once and is freed as soon as it has returned.
class OpenScreen {
public:
    explicit OpenScreen(Games& game);
    ~OpenScreen();

    /// One step of input for the screen of the game status. A status that has no screen returns to play.
    void run(int key, int pointer);
    /// Draws the screen that `nDrawClass` names, if any.
    void draw(Ovin::Graphics& gfx);
    /// Closes the screen; the game status is the caller's business.
    void clear();

    GameUI* get() const { return screen_.get(); }
    bool empty() const { return screen_ == nullptr; }

private:
    bool open(ScreenId id);
    void step(int key, int pointer);

    Games& game_;
    std::unique_ptr<GameUI> screen_;
    std::unique_ptr<GameUI> retired_;
    bool executing_ = false;
};
