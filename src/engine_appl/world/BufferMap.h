#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine_appl/resources/Geometry.h"

namespace Ovin {
class Graphics;
}
class Games;
class XObj;

/// Where a thing that the view draws stands on the grid. A free spell stands nowhere.
struct DepthItem {
    Point cell;
    bool free = false;
};

/// One draw of the view's walk: the actor or the spell at an index of its list.
struct DepthStep {
    bool spell = false;
    size_t index = 0;

    friend bool operator==(const DepthStep&, const DepthStep&) = default;
};

/// The view of the current map: draws its objects in depth order, leads the camera after an actor and runs
/// the screen effects that scripts ask for.
class BufferMap {
public:
    static constexpr int kLetterboxHeight = 40;
    /// Bits of `shakeLock`: an axis that stays still.
    enum ShakeLock { kLockX = 1, kLockY = 2 };

    /// Takes the screen's size as it is now.
    explicit BufferMap(Games& game);

    /// Switches every effect off.
    void init() { *this = BufferMap(*game_, width, height); }

    /// Moves the camera's centre a step toward the actor and points the view above it.
    void PlayerCenter(const XObj& actor);
    /// One axis of the camera's step toward `target`, at `speed` pixels, twice that when far behind.
    static int followStep(int centre, int target, int speed);
    void drawItem(Ovin::Graphics& gfx);
    /// The order of `drawItem`: cell by cell, from the top row down and within a row from the last column to
    /// the first, the actors (from back to front) that stand no deeper than the cell, then the spells that do
    /// so. A free spell ends the spells' turn at a cell and is passed over. What stands below the grid is not
    /// drawn.
    static std::vector<DepthStep> depthOrder(int rows, int lastColumn, std::span<const DepthItem> actors,
                                             std::span<const DepthItem> spells);

    /// Counts the drawing's shake down, picks its offset for this frame and moves the world's layers by it.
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
    int16_t width = 0;  ///< The screen at creation.
    int16_t height = 0;

private:
    BufferMap(Games& game, int16_t screenWidth, int16_t screenHeight)
        : width(screenWidth), height(screenHeight), game_(&game) {}

    Games* game_ = nullptr;
};
