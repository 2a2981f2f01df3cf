#pragma once

#include "engine_appl/actors/XObj.h"

/// A piece of scenery with a looping animation. Its class is the layer of the world that it is drawn in.
class XBuilding : public XObj {
public:
    explicit XBuilding(Games* owner);

    void setData(int gx, int gy, int objectTemplate, int eventId, bool shown = false) override;
    void draw(Ovin::Graphics& gfx, const Rect& view) override;
};
