#include "platform/system/Director.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Rasteriser.h"
#include "platform/text/Typeface.h"

namespace platform {
namespace {

void collectLayers(Node& node, std::vector<Ref<Layer>>& found) {
    if (auto* layer = dynamic_cast<Layer*>(&node)) found.emplace_back(layer);
    for (const Ref<Node>& child : node.children()) collectLayers(*child, found);
}

/// Blocks from this size up are mapped on their own, so that freeing one hands it back to the system. The C
/// library would otherwise raise this bound to the largest block freed so far, and a map change that decodes
/// and frees pictures of megabytes would leave them resident in the heap, fragmented, at the next one.
constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

Director::Director() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
#endif
}

Director& director() {
    static Director instance;
    return instance;
}

Rect Director::viewport(Size design) const {
    if (design.width <= 0 || design.height <= 0) return {0, 0, frameSize_.width, frameSize_.height};
    const float scale = std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    const float width = std::round(design.width * scale), height = std::round(design.height * scale);
    return {std::floor((frameSize_.width - width) / 2), std::floor((frameSize_.height - height) / 2), width,
            height};
}

Point Director::surfaceToDesign(Point point) const {
    const Size design = winSize();
    const Rect shown = viewport(design);
    if (shown.width <= 0 || shown.height <= 0) return point;
    return {(point.x - shown.x) * design.width / shown.width,
            (point.y - shown.y) * design.height / shown.height};
}

void Director::end() {
    scheduler_.unscheduleAll();
    scene_.reset();
    frame_ = {};
    textures_ = {};
    Typeface::release();
    releaseRasteriser();
    frameSize_ = designSize_ = {};
    paused_ = false;
    animating_ = true;
}

void Director::runFrame() {
    if (!animating_ || !scene_) return;
    textures_.completePendingLoads();
    if (!paused_) {
        std::vector<Ref<Node>> animated;
        scene_->collectAnimated(animated);
        for (const Ref<Node>& node : animated) node->advance(frameInterval_);
        scheduler_.runFrame(frameInterval_);
    }

    // A draw may change the design size, and what it then lays out is meant for the new one.
    Size design;
    for (int attempt = 0; attempt < 2 && scene_ && design != winSize(); ++attempt) {
        design = winSize();
        renderer().begin(frame_, design, viewport(design).width / design.width);
        Ref(scene_)->visit();
        renderer().end();
    }
}

void Director::present() {
    rasterise(frame_, viewport(frame_.size));
}

Bitmap Director::screenshot() {
    return rasteriseOffScreen(frame_, frameSize_, viewport(frame_.size));
}

std::vector<Ref<Layer>> Director::layers() const {
    std::vector<Ref<Layer>> found;
    if (scene_) collectLayers(*scene_, found);
    return found;
}

bool Director::isInScene(const Node& node) const {
    const Node* above = &node;
    while (above->parent()) above = above->parent();
    return scene_ && above == scene_.get();
}

void Director::dispatchTouches(TouchPhase phase, std::span<const Touch> touches) {
    // A handler may remove layers; those that have left the scene hear nothing more.
    for (const Ref<Layer>& layer : layers()) {
        if (!isInScene(*layer)) continue;
        switch (phase) {
            case TouchPhase::Began: layer->touchesBegan(touches); break;
            case TouchPhase::Moved: layer->touchesMoved(touches); break;
            case TouchPhase::Ended: layer->touchesEnded(touches); break;
        }
    }
}

void Director::dispatchBackKey() {
    for (const Ref<Layer>& layer : layers()) {
        if (isInScene(*layer)) layer->keyBackClicked();
    }
}

}  // namespace platform
