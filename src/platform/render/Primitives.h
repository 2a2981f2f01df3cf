#pragma once

#include "platform/Geometry.h"

// Immediate drawing, in the coordinates of the node whose `draw` is running.
namespace platform {

struct Pen {
    Color color;
    uint8_t opacity = 255;
    float width = 1;
};

void fillRect(Rect rect, Color color, uint8_t opacity);
void drawLine(Point from, Point to, const Pen& pen);
/// The outline starts at `angle` (radians); `lineToCentre` adds the radius at that angle.
void drawCircle(Point centre, float radius, float angle, int segments, bool lineToCentre, const Pen& pen);

/// Limits drawing to a rectangle of the window, in engine coordinates, until `disableScissor`.
void setScissor(Rect rect);
void disableScissor();

}  // namespace platform
