#pragma once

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

/// One particle of a screen effect.
class Weather {
public:
    Weather() = default;
    /// `base` scales the speed; the particle moves on every `period`th frame.
    Weather(int base, int period, const Games& game, int kind);

    void run(int kind);
    void draw(Ovin::Graphics& gfx, int kind) const;

    int x = 0;
    int y = 0;
    int speed = 0;
    int drift = 0;

private:
    bool periodElapsed();
    void rollSpeed();
    void drawAnimation(Ovin::Graphics& gfx, int objectClass, Point at) const;

    const Games* game_ = nullptr;
    Extent screen_;
    int base_ = 0;
    int period_ = 0;
    int counter_ = 0;
};
