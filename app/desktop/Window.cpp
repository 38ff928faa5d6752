/*
 * Owns an SDL window with its OpenGL context, and keeps the window within the desktop. Opening
 * goes in a fixed order, video subsystem, window, context, then GL functions, and each step is
 * recorded in the object at once, so an early return lets the destructor undo just what was done.
 * Resizing first fits the size and then the position, using two free functions that work on plain
 * numbers and make no SDL calls.
 */
#include "desktop/Window.h"

#include "base/Log.h"
#include "render/GlFunctions.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace bullride::desktop {

std::unique_ptr<Window> Window::open(const WindowOptions& options, Log& log, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    w->videoStarted_ = true;
    // No multisampling here: frames are drawn smooth off screen and copied in.
    SDL_GL_ResetAttributes();
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    if (!w->context_)
        return nullptr;
    std::string missing;
    // Function lookup needs a current context, which SDL_GL_CreateContext has just provided. The
    // gl:: calls below work only after this has succeeded.
    if (!gl::load(SDL_GL_GetProcAddress, missing)) {
        error = "OpenGL lacks " + missing;
        return nullptr;
    }
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &w->alphaBits_);
    w->setVsync(options.vsync);
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const char* video = SDL_GetCurrentVideoDriver();
    // GetString can return null, and adding a null pointer to a std::string is undefined, hence
    // the "?" for each.
    log.info(std::string("OpenGL ") + (version ? version : "?") + " on " +
             (renderer ? renderer : "?") + ", video driver " + (video ? video : "?"));
    return w;
}

// Runs after a failed open() too, so each part is tested. The order is the reverse of opening: the
// context goes before its window, and the video subsystem last.
Window::~Window() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool Window::unseen() const {
    const char* video = SDL_GetCurrentVideoDriver();
    return video && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0);
}

// vsync_ records what the driver accepted, not what was asked for: with both intervals refused it
// stays false.
void Window::setVsync(bool on) {
    // Adaptive sync first, then plain; either may be refused.
    vsync_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on)
        SDL_GL_SetSwapInterval(0);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

glm::ivec2 fitWithin(glm::ivec2 wanted, glm::ivec2 room) {
    wanted = glm::max(wanted, glm::ivec2(1));
    room = glm::max(room, glm::ivec2(1));
    if (wanted.x <= room.x && wanted.y <= room.y)
        return wanted;
    // The smaller ratio satisfies both sides. 540x960 in 1000x720 gives min(1.85, 0.75) = 0.75, so
    // 405x720.
    const double scale =
        std::min(static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y);
    // Truncation keeps the result from rounding up past the room; the outer max restores a side
    // that shrank to 0, as when 1000x1 goes into 100x100.
    return glm::max(
        glm::ivec2(static_cast<int>(wanted.x * scale), static_cast<int>(wanted.y * scale)),
        glm::ivec2(1));
}

glm::ivec2 placeWithin(glm::ivec2 position, glm::ivec2 size, glm::ivec2 usableOrigin,
                       glm::ivec2 usableSize, WindowBorders b) {
    const glm::ivec2 lowest = usableOrigin + glm::ivec2(b.left, b.top);
    const glm::ivec2 highest = usableOrigin + usableSize - size - glm::ivec2(b.right, b.bottom);
    // With usable height 1040, top border 30 and bottom border 8, a window 960 high at y 100 has
    // highest 72 and moves there. At height 1020 highest is 12, below lowest at 30, and the outer
    // max lets 30 win.
    return glm::max(glm::min(position, highest), lowest);
}

glm::ivec2 Window::resize(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullScreen || width <= 0 || height <= 0)
        return size();
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Without usable bounds there is nothing to fit to, so the size is applied as asked and the
    // position is left alone.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_SetWindowSize(window_, width, height);
        return {width, height};
    }
    WindowBorders b;
    // Borders that can't be read count as zero.
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0)
        b = {};
    const glm::ivec2 given =
        fitWithin({width, height}, {usable.w - b.left - b.right, usable.h - b.top - b.bottom});
    SDL_SetWindowSize(window_, given.x, given.y);
    // A window grown where it stood would run off the bottom of a short screen.
    glm::ivec2 at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    const glm::ivec2 placed = placeWithin(at, given, {usable.x, usable.y}, {usable.w, usable.h}, b);
    if (placed != at)
        SDL_SetWindowPosition(window_, placed.x, placed.y);
    return given;
}

} // namespace bullride::desktop
