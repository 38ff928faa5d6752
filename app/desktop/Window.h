#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace bullride {
class Log;
}

namespace bullride::desktop {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool hidden = false; // tests draw off screen only
    bool vsync = true;
    std::string title = "Bull Ride";
};

// A window size asked for, made to fit within `room` (both at least 1), keeping its shape:
// unchanged when it fits, scaled down as a whole when it does not.
glm::ivec2 fitWithin(glm::ivec2 wanted, glm::ivec2 room);

// Where a window of `size` (inside its borders) goes so that it and its borders lie in the
// desktop's usable area: where it is when it fits there, else moved in as little as it takes,
// its top-left corner first when it is larger than the area.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};
glm::ivec2 placeWithin(glm::ivec2 position, glm::ivec2 size, glm::ivec2 usableOrigin,
                       glm::ivec2 usableSize, WindowBorders borders);

// The SDL window with its OpenGL 3.3 core context.
class Window {
public:
    // Null with the reason in `error` when there is no display or no suitable OpenGL.
    static std::unique_ptr<Window> open(const WindowOptions& options, Log& log, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    glm::ivec2 size() const;         // points, as mouse events count
    glm::ivec2 drawableSize() const; // pixels
    bool hasAlpha() const { return alphaBits_ > 0; }
    bool vsync() const { return vsync_; }
    // True on SDL's off-screen and dummy drivers: frames are drawn but nobody sees them.
    bool unseen() const;
    void setVsync(bool on);
    void swap();
    // A window size asked for is fitted to the desktop's usable area (less the window's own
    // borders), keeping its shape; returns the size the window was given.
    glm::ivec2 resize(int width, int height, bool fullScreen);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int alphaBits_ = 0;
    bool videoStarted_ = false;
};

} // namespace bullride::desktop
