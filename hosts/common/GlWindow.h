#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"

struct SDL_Window;

namespace host {

/// An SDL window with a current OpenGL ES 2 context. Off screen, the window is never shown and draws into a
/// buffer of its own, so no display server is needed.
class GlWindow {
public:
    enum class Kind { OnScreen, OffScreen };

    /// Null, with the reason in `error`, when there is no video or no OpenGL ES 2.
    static std::unique_ptr<GlWindow> open(const std::string& title, platform::Size size, Kind kind,
                                          std::string& error);

    /// Only `open` can make the key, and so a window.
    class Key {
        friend class GlWindow;
        Key() = default;
    };
    explicit GlWindow(Key) {}
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    /// The drawable surface in device pixels, which may exceed the window's size on a dense screen.
    platform::Size drawableSize() const;
    /// The drawable pixel under a point given in window coordinates.
    platform::Point toDrawable(platform::Point windowPoint) const;
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace host
