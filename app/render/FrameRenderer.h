#pragma once

#include "render/GlFunctions.h"
#include "render/Image.h"
#include "render/SceneRenderer.h"
#include "render/StillLayers.h"
#include "render/UiLayout.h"
#include "render/UiRenderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bullride {
class Engine;
class Log;
} // namespace bullride

namespace bullride::render {

// What a frame draws beyond the scene as it stands.
struct FrameExtras {
    SceneExtras scene;
    UiOverlay ui;
};

// A whole frame: black bars, the letterboxed scene, the UI on top, cleared once and drawn into
// the window; a menu's still layers come from a picture kept off screen (StillLayers). No
// multisampling: on a software rasteriser it costs more than the rest of the frame, and the
// UI's rounded shapes and texts are smooth by themselves. The window shows what a capture of
// the same size reads back, but for a level's difference in a few edge pixels.
class FrameRenderer {
public:
    explicit FrameRenderer(Log& log) : log_(log), ui_(log) {}
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Needs a current OpenGL context.
    bool init();
    // Into the window.
    void draw(const Engine& engine, const ViewMapping& mapping, const FrameExtras& extras = {});
    // The CPU part of the next `draw` into the window, done ahead (no drawing call): the
    // scene's shapes placed. A `draw` for the same view then only hands them to OpenGL; one
    // for another view, or after a capture, places them again.
    void prepare(const Engine& engine, const ViewMapping& mapping, const FrameExtras& extras);
    // Draws the frame off screen at `width` x `height` pixels and reads it back, top row first.
    std::optional<Image> capture(const Engine& engine, int width, int height, std::string& error,
                                 const FrameExtras& extras = {});
    // Into the window: the whole drawable cleared to black, nothing drawn.
    void clear(const ViewMapping& mapping);
    // Once a frame, after the frame's drawing and captures.
    void endFrame() { ui_.endFrame(); }
    // UI of its own drawn over the frame (a full-screen advert), or none.
    void setOverlay(const Engine* overlay) { overlay_ = overlay; }

    int lastDrawCalls() const { return scene_.lastDrawCalls(); }
    int stillRebuilds() const { return scene_.stillRebuilds(); }
    const StillLayers& stillLayers() const { return still_; }

private:
    // Into `framebuffer` (0: the window).
    void drawInto(const Engine& engine, const ViewMapping& mapping, const FrameExtras& extras,
                  GLuint framebuffer);

    Log& log_;
    SceneRenderer scene_;
    UiRenderer ui_;
    StillLayers still_;
    const Engine* overlay_ = nullptr;
};

} // namespace bullride::render
