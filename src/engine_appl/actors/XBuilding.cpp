#include "engine_appl/actors/XBuilding.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Mova_Sprite.h"

namespace {

/// Scenery classes that do not scroll with the map.
enum SceneryLayer : int {
    kDriftingLayer = 7,     ///< Scrolls at a fifth of the map's pace and wraps at the screen's width.
    kScreenFixedLayer = 8,  ///< Keeps its place across the screen.
};
constexpr int kDriftDivisor = 5;

}  // namespace

XBuilding::XBuilding(Games* owner) : XObj(owner) {
    init(true);
}

void XBuilding::setData(int gx, int gy, int objectTemplate, int eventId, bool /*shown*/) {
    placeOnCell(gx, gy, eventId);
    nByteData[bd_anim] = kAnimStand;
    bindTemplate(objectTemplate);
    // Each scenery class is a layer of the world; the others stand among the actors.
    if (animTable) createSprite(objClass);
}

void XBuilding::draw(Ovin::Graphics& /*gfx*/, const Rect& /*view*/) {
    const FrameList frames = animation(nByteData[bd_anim]);
    if (isHidden() || frames.empty()) {
        hideSprite();
        return;
    }
    if (!objSprite) return;

    countAnimTick();
    const int pace = paceFactor();
    if (pace < 2 || animTick % pace == 0) {
        animTick = 0;
        nByteData[bd_frame] =
            static_cast<int8_t>(frame() + 1 >= static_cast<int>(frames.size()) ? 0 : frame() + 1);
    }

    const Point offset = games->view.offset;
    int x = nShortData[sd_x] + offset.x;
    if (objClass == kDriftingLayer) {
        x = (disp->decWidth > 0 ? offset.x / kDriftDivisor % disp->decWidth : 0) + nShortData[sd_x];
    } else if (objClass == kScreenFixedLayer) {
        x = nShortData[sd_x];
    }
    showSprite({x, nShortData[sd_y] + offset.y});
    objSprite->setAction(nByteData[bd_anim]);
    objSprite->setFrameId(std::min(frame(), static_cast<int>(frames.size()) - 1));
}
