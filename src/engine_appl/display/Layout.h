#pragma once

#include <initializer_list>

#include "engine_appl/display/DrawOptions.h"
#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/resources/Frames.h"

namespace Ovin {
class Graphics;
}

/// A frame of a UI set laid at a point of the screen: draws its parts and tells where they lie. Asking for a
/// part that does not exist is reported as a fault, and its position is then the origin.
class Layout {
public:
    Layout(const UiSet& set, int frame, Point origin) : set_(&set), frame_(frame), origin_(origin) {}

    platform::Sprite* draw(Ovin::Graphics& gfx, int part = kAllParts, const DrawOptions& options = {}) const;
    void draw(Ovin::Graphics& gfx, std::initializer_list<int> parts, const DrawOptions& options = {}) const;

    Point origin() const { return origin_; }
    /// The position of a part, which is the centre of its picture.
    Point at(int part) const;
    /// The size of a part's picture.
    Extent size(int part) const;
    /// A rectangle centred on a part.
    Rect around(int part, int width, int height) const { return Rect::around(at(part), width, height); }
    /// Whether the part exists; never a fault.
    bool has(int part) const;

private:
    const UiSet* set_;
    int frame_;
    Point origin_;
};

/// The frame laid at the centre of the screen.
Layout centred(const UiSet& set, int frame);

/// Replaces all touch areas. Where two overlap, the earlier wins.
void touchAreas(std::initializer_list<TouchArea> areas);
void addTouchArea(int key, const Rect& rect);
