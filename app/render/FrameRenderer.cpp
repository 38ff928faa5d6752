/*
 * Puts a whole frame together, for the window or for a capture, through the one routine drawInto.
 * It clears the target, places the scene unless that was done ahead, draws the flat sprites,
 * submits the scene, then draws the UI with its model stages and last the overlay. The order of
 * these steps decides what covers what. prepare can do the placing early for the window, while
 * capture uses its own target and reads the pixels back. init has to succeed before any drawing.
 */
#include "render/FrameRenderer.h"

#include "base/Log.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Lighting.h"
#include "render/ReadBack.h"

#include <cmath>
#include <cstring>

namespace bullride::render {

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::init() {
    // The UI is not set up if the scene fails.
    return scene_.init(log_) && ui_.init(log_);
}

void FrameRenderer::drawInto(const Engine& engine, const ViewMapping& mapping,
                             const FrameExtras& extras, GLuint framebuffer) {
    // Declared here so that the pointer below stays valid to the end of the frame when the engine
    // has no Lighting.
    const Lighting fallback;
    const Lighting* light = engine.findComponent<Lighting>();
    if (!light)
        light = &fallback;
    const Viewport& vp = mapping.viewport;
    // A clear obeys the scissor test and the write masks, so whatever an earlier pass left set
    // must be undone first.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping.drawableWidth, mapping.drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    const bool letterboxed = vp.x != 0 || vp.y != 0 || vp.width != mapping.drawableWidth ||
                             vp.height != mapping.drawableHeight;
    const bool hasCamera = engine.findComponent<Camera>() != nullptr;
    const Colour sky = hasCamera ? light->sky : Colour{0, 0, 0, 1};
    // One clear: the sky fills the picture. Only a window wider or taller than the game gets
    // black bars, and then the picture alone is cleared a second time.
    if (letterboxed)
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    else
        gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Only the colour is cleared again, as depth and stencil were cleared over the whole drawable
    // above. A 1600 x 900 picture in a 1600 x 1000 window keeps its black bars because the scissor
    // limits this clear to the picture.
    if (letterboxed && hasCamera) {
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(vp.x, vp.y, vp.width, vp.height);
        gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    // Work done ahead by prepare is used only for the window and the same viewport. A capture has
    // a framebuffer other than 0, so it places the scene afresh with its own extras.
    if (hasCamera && !(framebuffer == 0 && scene_.preparedFor(vp)))
        scene_.prepare(engine, vp, extras.scene);
    // The world's flat pictures (a menu's backdrop) go under everything else. A frame with
    // nothing of the scene in it keeps them, with the UI under its first stage, as a picture.
    std::vector<SpriteDraw> sprites = collectSprites(
        engine, static_cast<float>(vp.width) / static_cast<float>(std::max(vp.height, 1)));
    // Without a camera nothing was prepared in this frame, so the scene is not asked.
    const bool flat = !hasCamera || scene_.preparedNothing();
    // A flat frame hands its sprites over to still_, which also goes to the UI drawing below;
    // otherwise still_ is told it is not used and the sprites are drawn directly.
    if (flat) {
        still_.beginFrame(std::move(sprites), mapping, sky, framebuffer, ui_);
    } else {
        still_.unused();
        ui_.drawSprites(sprites, mapping);
    }
    if (hasCamera)
        scene_.submit();
    // The models on the UI's stages, each in its rectangle, cut by the masks over it.
    const auto toPixels = [&mapping](const ScreenRect& r) {
        const glm::vec2 a = mapping.referenceToDrawable({r.x, r.y});
        const glm::vec2 b = mapping.referenceToDrawable({r.x + r.width, r.y + r.height});
        // The corners are rounded, not the size, so rectangles sharing an edge share it in pixels
        // too: edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the width of
        // 10.2 would stop a pixel short.
        const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
        return Viewport{x0, y0, static_cast<int>(std::lround(b.x)) - x0,
                        static_cast<int>(std::lround(b.y)) - y0};
    };
    ui_.draw(
        engine, mapping, extras.ui,
        [&](const UiNode& node, bool hiddenToo) {
            // The full area goes along with the visible part, so a partly masked model is cut and
            // not squeezed into what is left.
            const ScreenRect shown = node.shown();
            if (!(shown.width > 0.5f && shown.height > 0.5f))
                return;
            // A stage with no entry is drawn with a turn of 0.
            const auto turn = extras.ui.stageTurn.find(node.object);
            scene_.drawStage(*node.object, toPixels(node.area), toPixels(shown), framebuffer,
                             hiddenToo, turn == extras.ui.stageTurn.end() ? 0.0f : turn->second);
        },
        flat ? &still_ : nullptr);
    // Comes last so that it covers the game's own UI.
    if (overlay_)
        ui_.draw(*overlay_, mapping);
    gl::Disable(GL_SCISSOR_TEST);
}

void FrameRenderer::prepare(const Engine& engine, const ViewMapping& mapping,
                            const FrameExtras& extras) {
    // Uses the same camera condition as drawInto; without one there is nothing to place.
    if (engine.findComponent<Camera>())
        scene_.prepare(engine, mapping.viewport, extras.scene);
}

void FrameRenderer::clear(const ViewMapping& mapping) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping.drawableWidth, mapping.drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void FrameRenderer::draw(const Engine& engine, const ViewMapping& mapping,
                         const FrameExtras& extras) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    drawInto(engine, mapping, extras, 0);
}

std::optional<Image> FrameRenderer::capture(const Engine& engine, int width, int height,
                                            std::string& error, const FrameExtras& extras) {
    GLint maxSize = 0;
    // A size beyond this limit could not be given a renderbuffer, so it is refused with a message
    // before anything is allocated.
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "cannot capture " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (the limit is " + std::to_string(maxSize) + ")";
        return std::nullopt;
    }
    OffscreenTarget target;
    if (!target.ensure(width, height)) {
        error = "no off-screen buffer for the capture";
        return std::nullopt;
    }
    target.bind();
    // The drawable and the game picture get the same size arguments. The target's own framebuffer
    // is passed on so that later steps can return to it.
    drawInto(engine, ViewMapping::make(width, height, width, height), extras, target.framebuffer());
    // Must run while the target is still bound; the window is bound again only afterwards.
    Image image = readBackOpaque(width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

} // namespace bullride::render
