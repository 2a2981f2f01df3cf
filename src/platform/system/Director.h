#pragma once

#include <memory>
#include <span>

#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/system/Scheduler.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended };

/// Runs the scene: owns the timers and textures, fits the design size into the host's surface with black bars
/// (show-all), steps and records frames, and hands input to the scene's layers.
///
/// A host calls `runFrame` once for every `frameInterval` of real time, whatever its monitor does, and
/// `present`, with its OpenGL ES 2 context current, whenever it wants to see the last frame.
class Director {
public:
    /// Has large blocks of memory, such as decoded pictures, handed back to the system when they are freed.
    Director();

    /// The surface in device pixels; it may change at any time.
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size size) { frameSize_ = size; }
    bool hasView() const { return frameSize_.width > 0; }
    void setDesignResolutionSize(Size size) { designSize_ = size; }
    /// The design size, in which everything is laid out.
    Size winSize() const { return designSize_.width > 0 ? designSize_ : frameSize_; }
    /// A point of the surface in design pixels; both have their origin at the top left.
    Point surfaceToDesign(Point point) const;

    float frameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }

    void runWithScene(Ref<Node> scene) { scene_ = std::move(scene); }
    Node* runningScene() const { return scene_.get(); }
    /// Drops the scene, the timers, the textures and the view, ready for a new launch.
    void end();

    /// While paused, timers and actions stand still; while the animation is stopped, nothing is drawn either.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }

    /// Finished loads, actions, timers, then the scene's drawing, recorded as batches without any OpenGL.
    void runFrame();
    /// Rasterises the last frame into the bound framebuffer.
    void present();
    /// Rasterises the last frame off screen, at the surface's size.
    Bitmap screenshot();
    /// The batches of the last frame.
    int drawCalls() const { return frame_.batchCount; }

    void dispatchTouches(TouchPhase phase, std::span<const Touch> touches);
    void dispatchBackKey();

    Scheduler& scheduler() { return scheduler_; }
    TextureCache& textures() { return textures_; }

private:
    /// Where a picture of this design size lies in the surface.
    Rect viewport(Size design) const;
    std::vector<Ref<Layer>> layers() const;
    bool isInScene(const Node& node) const;

    Size frameSize_;
    Size designSize_;
    float frameInterval_ = 1.0f / 60;
    bool paused_ = false;
    bool animating_ = true;
    Scheduler scheduler_;
    TextureCache textures_;
    Ref<Node> scene_;
    DrawList frame_;
};

/// The one director. A host calls its `end` before it destroys the OpenGL context or exits.
Director& director();

}  // namespace platform
