#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine_appl/screens/ScreenId.h"

namespace Ovin {
class Graphics;
}
class GameUI;
class Games;

/// The screen that a game status opens, or `SCREEN_NONE`.
ScreenId screenOfStatus(int status);

/// Builds the screen of an id, or gives null when the world cannot show it.
using ScreenFactory = std::unique_ptr<GameUI> (*)(Games&);

/// Owns the one open screen, building it when the world first drives or draws it. A screen that is closed
/// while it is executing gives the play view back at once and is freed as soon as the outermost step that
/// drives a screen has returned; until then it gets no more input and draws nothing.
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

    /// Builds another class for a screen id in this world; a null factory gives the id back its own class.
    void useClass(ScreenId id, ScreenFactory make);

private:
    bool open(ScreenId id);
    void step(int key, int pointer);

    Games& game_;
    std::unique_ptr<GameUI> screen_;
    /// Closed screens whose own code may still be running.
    std::vector<std::unique_ptr<GameUI>> retired_;
    std::vector<std::pair<ScreenId, ScreenFactory>> classes_;
    int depth_ = 0;  ///< Screen steps in progress: a tab switch steps the new screen inside the old one's.
};
