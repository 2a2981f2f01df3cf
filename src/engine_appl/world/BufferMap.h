#pragma once

#include <cstdint>

namespace Ovin {
class Graphics;
}
class Games;
class XObj;

/// The view of the current map: draws its objects in depth order, leads the camera after an actor and runs
/// the screen effects that scripts ask for.
class BufferMap {
public:
    static constexpr int kLetterboxHeight = 40;
    /// Bits of `shakeLock`: an axis that stays still.
    enum ShakeLock { kLockX = 1, kLockY = 2 };

    explicit BufferMap(Games& game) : game_(&game) {}

    /// Switches every effect off.
    void init() { *this = BufferMap(*game_); }

    void PlayerCenter(const XObj& actor);
    void drawItem(Ovin::Graphics& gfx);

    void runVibrate();
    /// Each is true when it has filled the screen.
    bool runWhiteScreen(Ovin::Graphics& gfx);
    bool runBlackScreen(Ovin::Graphics& gfx);
    void initBlackScreen();
    void drawWhiteLine(Ovin::Graphics& gfx) const;
    void runPullBlackScreen(Ovin::Graphics& gfx);
    /// Whether the bars have arrived where they are wanted.
    bool letterboxSettled() const;

    bool blackCover = false;
    bool blackScreen = false;  ///< Black, with speed lines.
    bool blackScreenStarted = false;
    int16_t shakeTime = 0;  ///< Frames.
    int8_t shakeLock = 0;
    int8_t shakeX = 0;
    int8_t shakeY = 0;
    int8_t whiteFlash = 0;  ///< Frames; every other one is white.
    bool letterboxHold = false;
    bool letterboxOn = false;
    int16_t letterboxHeight = 0;

private:
    Games* game_;
};
