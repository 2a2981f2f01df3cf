#include "engine_appl/world/Weather.h"

#include "engine_appl/actors/ObjectData.h"

#include "engine_appl/display/DrawOptions.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "engine_base/Random.h"

namespace {

/// The drifting overlay starts somewhere in this square, and comes back once it is this far off the left.
constexpr int kDriftStart = 480;
constexpr int kDriftGone = -194;
constexpr int kDriftReentry = 100;

/// A speed line runs `kLineStride` pixels a step for each unit of speed, and is this long.
constexpr int kLineStride = 20;
constexpr int kLineLength = 200;
constexpr int kLineGone = -251;
constexpr int kLineDriftExtra = 10;

/// Falling particles come back above the screen once within this many pixels of its bottom.
constexpr int kFallMargin = 3;
constexpr int kFallDriftExtra = 2;
/// A falling particle's drift shrinks by this much on each step that it does not come back.
constexpr int kDriftShrink = 8;

/// A rain drop's slant, from its top.
constexpr Point kDropSlant{-4, 8};
constexpr int kLightRain = 0xB9B9B5;
constexpr int kMurkyRain = 0x7B896C;

/// The figures of the two animated overlays, by object class, and where the corner one stands.
constexpr int kDriftClass = 62;
constexpr int kCornerClass = 58;
constexpr int kCornerInset = 132;

/// 0 to n, both included; 0 when n is negative.
int rand(int n) {
    return n < 0 ? 0 : Ovin::getRand1() % (n + 1);
}

bool isFalling(int kind) {
    return kind == kWeatherSnow || kind == kWeatherRain || kind == kWeatherMurkyRain;
}

}  // namespace

Weather::Weather(int base, int period, const Games& game, int kind)
    : game_(&game), screen_{disp ? disp->decWidth : 0, disp ? disp->decHeight : 0} {
    const auto [width, height] = screen_;
    if (kind == kWeatherSpeedLine) {
        period_ = period;
        base_ = base;
        x = rand(width);
        y = rand(height);
        // A line that starts with no speed would stand still for good.
        rollSpeed();
    } else if (kind == kWeatherDrift) {
        x = rand(kDriftStart);
        y = rand(kDriftStart);
    } else if (isFalling(kind)) {
        period_ = period;
        base_ = base;
        x = rand(2 * width);
        y = height - rand(height + height / 2);
        rollSpeed();  // likewise a flake or a drop that would never fall
    }
}

bool Weather::periodElapsed() {
    if (++counter_ < period_) return false;
    counter_ = 0;
    return true;
}

void Weather::rollSpeed() {
    speed = rand(base_ / 2) + base_ / 2;
}

void Weather::run(int kind) {
    const auto [width, height] = screen_;
    if (kind == kWeatherSpeedLine) {
        if (!periodElapsed()) return;
        x -= speed * kLineStride;
        if (x > kLineGone) return;
        x = width + rand(width);
        y = rand(height);
        rollSpeed();
        drift = rand(base_) + base_ + kLineDriftExtra;
    } else if (kind == kWeatherDrift) {
        if (x-- >= kDriftGone || !game_) return;
        x = game_->tileWidth * game_->view.columns + rand(kDriftReentry);
        y = rand(game_->tileHeight * game_->view.rows);
    } else if (isFalling(kind)) {
        if (!periodElapsed()) return;
        y += speed;
        if (y > height - kFallMargin) {
            x = rand(2 * width);
            y = -rand(height / 2);
            rollSpeed();
            drift = rand(base_) + base_ + kFallDriftExtra;
        } else {
            drift -= kDriftShrink;
        }
    }
}

void Weather::draw(Ovin::Graphics& gfx, int kind) const {
    const int px = x + drift;
    switch (kind) {
        case kWeatherSnow: {
            const int side = speed > base_ / 2 ? 2 : 1;
            gfx.fillrect(px, y, side, side, kWhite, kOpaque);
            break;
        }
        case kWeatherRain:
        case kWeatherMurkyRain:
            gfx.drawline(px, y, px + kDropSlant.x, y + kDropSlant.y,
                         kind == kWeatherRain ? kLightRain : kMurkyRain, kOpaque);
            break;
        case kWeatherSpeedLine: gfx.drawline(px, y, px + kLineLength, y, kWhite, kOpaque); break;
        case kWeatherDrift:
            drawOverlay(gfx, kDriftClass, game_->view.offset + Point{x, y}, game_->screenRect);
            break;
        case kWeatherCorner: drawOverlay(gfx, kCornerClass, {screen_.width - kCornerInset, 0}); break;
        default: break;
    }
}

void Weather::drawOverlay(Ovin::Graphics& gfx, int objectClass, Point at, std::optional<Rect> clip) const {
    if (!game_ || !disp) return;
    const int figure = game_->findTemplate(objectClass);
    if (figure == kNoTemplate) return;
    // The overlay steps with the world's frames; the frame list wraps.
    disp->drawFrame(gfx, disp->animation(figure, 0), at.x, at.y, game_->frameCount(), kAllParts,
                    {.clip = clip});
}
