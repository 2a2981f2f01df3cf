#pragma once

namespace Ovin {

class Graphics;
class Image;

/// All that the foundation layer knows of the game. The display object implements it and the host layer owns
/// it. Positions are design pixels from the top left.
class GameClient {
public:
    struct Joystick {
        float x = 0;
        float y = 0;
        bool locked = false;
    };

    virtual ~GameClient() = default;

    /// The 0.033 s display step.
    virtual void run() = 0;
    /// The 0.05 s step: the world's timers, the hero's ultimate effect and the frame-cost log.
    virtual void clockCount(Graphics& gfx) = 0;
    virtual void paint(Graphics& gfx) = 0;

    /// Enters the pause state.
    virtual void hideNotify() = 0;
    /// The host's resume call: leaves the pause state and removes its cover; does nothing in any other state.
    virtual void resumeFromHost() = 0;
    /// Whether the back key may end the game: in every display state from 1 on but the boot.
    virtual bool acceptsBackKey() const = 0;

    virtual void pointerPressed(int x, int y) = 0;
    virtual void pointerDragged(int x, int y) = 0;
    virtual void pointerReleased(int x, int y) = 0;
    /// One step of a vertical swipe.
    virtual void pointerDragged1(bool downward) = 0;

    // The hero's controls. The host layer decides which of them a touch works; each must be harmless while
    // there is no world or no hero.

    /// The joystick's centre, and the hero's `joypadLock`.
    virtual Joystick joystick() const = 0;
    /// Records the move target; `dirKey` = `move(x, y, true)` and `touchKey` = 1.
    virtual void steerHero(int x, int y) = 0;
    /// `touchKey` = 255.
    virtual void haltHero() = 0;
    /// `dirKey` = 0 and `touchKey` = 255.
    virtual void releaseJoystick() = 0;
    /// `actKey` = `isInUI(x, y)`.
    virtual void pressHudButton(int x, int y) = 0;
    /// `actKey` = 0.
    virtual void releaseHudButton() = 0;

    /// The drawing facade's text size was set; the display keeps it as its line height.
    virtual void textSizeChanged(int size) = 0;
    /// The current map, -1 without one.
    virtual int currentMapId() const = 0;
    /// An asynchronous picture has arrived: keep it in slot `image.index` and count it off the pending loads.
    virtual void imageLoaded(Image& image) = 0;
};

}  // namespace Ovin
