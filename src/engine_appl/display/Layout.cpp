/*
 * Binds a UI set, a frame number and an origin together, and passes all three to the global `disp`
 * on each call, so that callers name only the part. The touch-area functions write straight into
 * the display's `pointerRect`.
 */
#include "engine_appl/display/Layout.h"

#include "engine_appl/display/Vekdisp.h"

platform::Sprite* Layout::draw(Ovin::Graphics& gfx, int part, const DrawOptions& options) const {
    return disp->drawUI(gfx, *set_, origin_.x, origin_.y, frame_, part, options);
}

void Layout::draw(Ovin::Graphics& gfx, std::initializer_list<int> parts, const DrawOptions& options) const {
    for (const int part : parts) draw(gfx, part, options);
}

Point Layout::at(int part) const {
    return disp->Qor_getFrame(*set_, origin_.x, origin_.y, frame_, part).value_or(origin_);
}

Extent Layout::size(int part) const {
    return disp->Qor_getFrameWH(*set_, frame_, part).value_or(Extent{});
}

bool Layout::has(int part) const {
    return disp->Qor_getFrame_Auto(*set_, frame_, part);
}

Layout centred(const UiSet& set, int frame) {
    return Layout(set, frame, disp->screenCentre());
}

void touchAreas(std::initializer_list<TouchArea> areas) {
    disp->pointerRect.assign(areas.begin(), areas.end());
}

// Appended at the end, so an area already in the list wins any overlap with this one.
void addTouchArea(int key, const Rect& rect) {
    disp->pointerRect.push_back({key, rect});
}
