#include "common/GlWindow.h"

#include <SDL.h>

namespace host {
namespace {

constexpr int kGlesMajorVersion = 2;
constexpr int kGlesMinorVersion = 0;

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const std::string& title, platform::Size size, Kind kind,
                                         std::string& error) {
    if (kind == Kind::OffScreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A touch is a finger of its own; the mouse events that SDL would make of it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlesMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlesMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer leaves out what solid pictures hide before it draws, so it needs no depth buffer, and a
    // software rasteriser draws faster without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    auto opened = std::make_unique<GlWindow>(Key{});
    const Uint32 flags =
        SDL_WINDOW_OPENGL |
        (kind == Kind::OnScreen ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
    opened->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (opened->window_) opened->context_ = SDL_GL_CreateContext(opened->window_);
    if (!opened->context_) {
        error = std::string("no OpenGL ES 2: ") + SDL_GetError();
        return nullptr;
    }
    return opened;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

platform::Size GlWindow::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

platform::Point GlWindow::toDrawable(platform::Point windowPoint) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const platform::Size drawable = drawableSize();
    if (width <= 0 || height <= 0) return windowPoint;
    return {windowPoint.x * drawable.width / width, windowPoint.y * drawable.height / height};
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace host
