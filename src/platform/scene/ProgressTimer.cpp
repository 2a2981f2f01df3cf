/*
 * Draws a sector of a sprite's picture as a triangle fan about its centre, bounded by the
 * picture's rectangle. The sprite is never visited: its texture, region, colour and opacity are
 * read at each draw, but its size and scale only on construction.
 */
#include "platform/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace platform {
namespace {

/// Where a ray from the centre of the unit square, clockwise from straight up, leaves the square.
Point edgeAt(float degrees) {
    const Point ray{std::sin(radians(degrees)), std::cos(radians(degrees))};
    // Stretches the longer component to a half, which puts the point on the outline: 45 degrees
    // gives the corner (1, 1), 90 gives (1, 0.5). The two are never both zero, so the division
    // holds.
    return Point{0.5f, 0.5f} + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
}

}  // namespace

ProgressTimer::ProgressTimer(Ref<Sprite> sprite) : sprite_(sprite ? std::move(sprite) : make<Sprite>()) {
    const Size size = sprite_->contentSize();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({size.width * std::abs(sprite_->scaleX()), size.height * std::abs(sprite_->scaleY())});
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw() {
    Texture* texture = sprite_->texture();
    if (!texture || percentage_ <= 0) return;

    const Rect region = sprite_->textureRect();
    // The opacities multiply: 128 and 128 give 64.
    const Tint tint = Tint::of(sprite_->color(), sprite_->opacity() * opacity() / 255);
    std::vector<Vertex> corners;
    const auto add = [&](Point unit) {
        if (reverse_) unit.x = 1 - unit.x;
        corners.push_back({{unit.x * contentSize().width, unit.y * contentSize().height},
                           {(region.x + unit.x * region.width) / texture->width(),
                            (region.y + (1 - unit.y) * region.height) / texture->height()},
                           tint});
    };
    const float sweep = 360 * percentage_ / 100;
    add({0.5f, 0.5f});
    add(edgeAt(0));
    // The outline bends at 45, 135, 225 and 315 degrees, and each corner passed needs its own
    // point. At 50 percent the sweep is 180, so two are added before the end point.
    for (int corner = 45; corner < sweep; corner += 90) add(edgeAt(corner));
    add(edgeAt(sweep));
    renderer().fan(texture, corners);
}

}  // namespace platform
