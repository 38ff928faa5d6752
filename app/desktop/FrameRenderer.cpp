/*
 * Paints one frame into whichever framebuffer is bound, then leaves it in the window or reads it
 * back as an image. Both routes share drawInto(): draw() binds framebuffer 0 first, capture()
 * binds a temporary OffscreenTarget, so both get the same clears, scene, UI and overlay in the
 * same order. init() must succeed before either is used.
 */
#include "desktop/FrameRenderer.h"

#include "desktop/ReadBack.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Lighting.h"
#include "platform/Log.h"

#include <cstring>

namespace bullride::desktop {

OffscreenTarget::~OffscreenTarget() {
    release();
}

// When gl::loaded() is false the names are only forgotten, not deleted. Zeroing them makes a
// second call harmless and forces the next ensure() to build anew.
void OffscreenTarget::release() {
    if (gl::loaded()) {
        if (depth_)
            gl::DeleteRenderbuffers(1, &depth_);
        if (colour_)
            gl::DeleteRenderbuffers(1, &colour_);
        if (fbo_)
            gl::DeleteFramebuffers(1, &fbo_);
    }
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

// The size is recorded only once the framebuffer is complete, so after a failure it stays 0 x 0
// and the next call tries again. Building leaves framebuffer 0 bound, so callers must still call
// bind() before drawing.
bool OffscreenTarget::ensure(int width, int height) {
    if (width == width_ && height == height_ && fbo_)
        return true;
    release();
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::GenRenderbuffers(1, &colour_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth_);
    const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenTarget::bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::init() {
    return scene_.init(log_) && ui_.init(log_);
}

void FrameRenderer::drawInto(const Engine& engine, const ViewMapping& mapping,
                             const FrameExtras& extras) {
    const Lighting fallback;
    const Lighting* light = engine.findComponent<Lighting>();
    if (!light)
        light = &fallback;
    const Viewport& vp = mapping.viewport;
    // Scissor and write masks also limit glClear; state left over from earlier drawing would leave
    // parts of the old picture standing.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping.drawableWidth, mapping.drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    // For example, a 1000 x 600 drawable with an 800 x 600 viewport at x = 100 counts as
    // letterboxed: 100 pixels on each side stay black.
    const bool letterboxed = vp.x != 0 || vp.y != 0 || vp.width != mapping.drawableWidth ||
                             vp.height != mapping.drawableHeight;
    // Without a camera the background is black and the scene is skipped, so only the UI shows.
    const bool hasCamera = engine.findComponent<Camera>() != nullptr;
    const Colour sky = hasCamera ? light->sky : Colour{0, 0, 0, 1};
    // One clear: the sky fills the picture. Only a window wider or taller than the game gets
    // black bars, and then the picture alone is cleared a second time.
    if (letterboxed)
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    else
        gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (letterboxed && hasCamera) {
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(vp.x, vp.y, vp.width, vp.height);
        gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
        // Colour alone is enough here, since the first clear already reset depth and stencil over
        // the whole drawable.
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    if (hasCamera)
        scene_.draw(engine, vp, extras.scene);
    ui_.draw(engine, mapping, extras.ui);
    // Comes last so that it covers the game's own UI; captures include it too.
    if (overlay_)
        ui_.draw(*overlay_, mapping);
    gl::Disable(GL_SCISSOR_TEST);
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
    drawInto(engine, mapping, extras);
}

std::optional<Image> FrameRenderer::capture(const Engine& engine, int width, int height,
                                            std::string& error, const FrameExtras& extras) {
    GLint maxSize = 0;
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before any buffer is made: a size of 0 or one above the driver's limit ends here
    // with both numbers in the message.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "cannot capture " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (the limit is " + std::to_string(maxSize) + ")";
        return std::nullopt;
    }
    // Lives for this call only; its destructor frees the buffers on every return, after the
    // window's framebuffer is bound again.
    OffscreenTarget target;
    if (!target.ensure(width, height)) {
        error = "no off-screen buffer for the capture";
        return std::nullopt;
    }
    target.bind();
    drawInto(engine, ViewMapping::make(width, height, width, height), extras);
    Image image = readBackOpaque(width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

} // namespace bullride::desktop
