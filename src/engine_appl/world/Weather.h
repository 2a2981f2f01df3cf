#pragma once

#include <optional>

#include "engine_appl/resources/Geometry.h"

namespace Ovin {
class Graphics;
}
class Games;

enum WeatherKind : int {
    kWeatherNone,
    kWeatherSnow,
    kWeatherRain,
    kWeatherMurkyRain,
    kWeatherDrift,   ///< An animation that drifts across the map.
    kWeatherCorner,  ///< An animation in the top right corner.
    kWeatherSpeedLine,
};

/// One particle of a screen effect: a flake, a drop or a speed line, which comes back from the far edge once
/// it has crossed the screen.
class Weather {
public:
    Weather() = default;
    /// `base` scales the speed; the particle moves on every `period`th frame. Its place is random.
    Weather(int base, int period, const Games& game, int kind);

    void run(int kind);
    void draw(Ovin::Graphics& gfx, int kind) const;

    int x = 0;
    int y = 0;
    int speed = 0;
    int drift = 0;

private:
    bool periodElapsed();
    /// Frame of the world's frame count of the map's figure of an object class.
    void drawOverlay(Ovin::Graphics& gfx, int objectClass, Point at, std::optional<Rect> clip = {}) const;
    void rollSpeed();

    const Games* game_ = nullptr;
    Extent screen_;
    int base_ = 0;
    int period_ = 0;
    int counter_ = 0;
};
