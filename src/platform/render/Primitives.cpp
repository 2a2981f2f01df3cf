/*
 * Turns simple shapes into quads and fans for the shared renderer, untextured; circles are built
 * from separate lines, and the scissor calls pass straight through.
 */
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>

#include "platform/render/Renderer.h"

namespace platform {

void fillRect(Rect rect, Color color, uint8_t opacity) {
    renderer().quad(nullptr, rect, {}, Tint::of(color, opacity));
}

void drawLine(Point from, Point to, const Pen& pen) {
    const Point along = to - from;
    const float length = std::hypot(along.x, along.y);
    // A line without length has no direction, and would divide by zero below.
    if (length == 0) return;
    // Half the pen's width, at right angles to the line: from (0, 0) to (10, 0) with width 4 it is
    // (0, 2).
    const Point side = Point{-along.y, along.x} * (pen.width / 2 / length);
    const Tint tint = Tint::of(pen.color, pen.opacity);
    const std::array<Vertex, 4> corners{
        {{from - side, {}, tint}, {to - side, {}, tint}, {to + side, {}, tint}, {from + side, {}, tint}}};
    renderer().fan(nullptr, corners);
}

void drawCircle(Point centre, float radius, float angle, int segments, bool lineToCentre, const Pen& pen) {
    if (segments <= 0) return;
    const auto rim = [&](int step) {
        // `angle` is in radians, unlike the step's degrees.
        const float turned = angle + radians(360.0f * step / segments);
        return centre + Point{std::cos(turned), std::sin(turned)} * radius;
    };
    for (int step = 0; step < segments; ++step) drawLine(rim(step), rim(step + 1), pen);
    if (lineToCentre) drawLine(rim(0), centre, pen);
}

void setScissor(Rect rect) {
    renderer().setScissor(rect);
}

void disableScissor() {
    renderer().setScissor(std::nullopt);
}

}  // namespace platform
