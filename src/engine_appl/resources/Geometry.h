#pragma once

/// A position in design or map pixels; the origin is at the top left and y runs downward.
struct Point {
    int x = 0;
    int y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Point, Point) = default;
};

struct Extent {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Extent, Extent) = default;
};

/// A rectangle given by its top-left and bottom-right corners.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    static constexpr Rect sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    static constexpr Rect around(Point centre, int width, int height) {
        return sized(centre.x - width / 2, centre.y - height / 2, width, height);
    }

    constexpr int width() const { return x2 - x1; }
    constexpr int height() const { return y2 - y1; }
    /// The edges belong to the rectangle.
    constexpr bool contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    constexpr Rect movedBy(Point by) const { return {x1 + by.x, y1 + by.y, x2 + by.x, y2 + by.y}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};
