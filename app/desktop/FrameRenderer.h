#pragma once

#include "desktop/GlFunctions.h"
#include "desktop/Image.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiLayout.h"
#include "desktop/UiRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace bullride {
class Engine;
class Log;
} // namespace bullride

namespace bullride::desktop {

// An off-screen picture: drawn multisampled, then resolved into a plain buffer that can be
// read back or shown. Drawing off screen also gives every frame an alpha channel, which the
// shadows use.
class OffscreenTarget {
public:
    ~OffscreenTarget();
    // Ready for a picture of that size (kept when the size is unchanged).
    bool ensure(int width, int height, int samples);
    void bindForDrawing() const;
    // Multisampled picture into the plain buffer, which stays bound for reading.
    void resolve() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Buffers {
        GLuint fbo = 0, colour = 0, depth = 0;
        void release();
        bool make(int w, int h, int samples);
    };
    void release();
    Buffers drawn_, plain_;
    int width_ = 0, height_ = 0, samples_ = 0;
};

// A whole frame: black bars, the letterboxed scene, the UI on top. The window shows exactly
// what a capture of the same size reads back.
class FrameRenderer {
public:
    explicit FrameRenderer(Log& log) : log_(log), ui_(log) {}
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Needs a current OpenGL context.
    bool init();
    // Into the window. `windowAlpha`: the window's own buffer keeps alpha (used only if no
    // off-screen buffer can be had).
    void draw(const Engine& engine, const ViewMapping& mapping, bool windowAlpha);
    // Draws the frame off screen at `width` x `height` pixels and reads it back, top row first.
    std::optional<Image> capture(const Engine& engine, int width, int height, std::string& error);
    // Once a frame, after the frame's drawing and captures.
    void endFrame() { ui_.endFrame(); }
    // UI of its own drawn over the frame (a full-screen advert), or none.
    void setOverlay(const Engine* overlay) { overlay_ = overlay; }

private:
    void drawInto(const Engine& engine, const ViewMapping& mapping, bool destinationAlpha);
    int samples();

    Log& log_;
    SceneRenderer scene_;
    UiRenderer ui_;
    OffscreenTarget screen_;
    int samples_ = -1; // multisampling the driver takes for off-screen buffers; found on first use
    bool warnedOffscreen_ = false;
    const Engine* overlay_ = nullptr;
};

} // namespace bullride::desktop
