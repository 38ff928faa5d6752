#include "desktop/FrameRenderer.h"

#include "platform/Log.h"

#include <cstring>

namespace bullride::desktop {

void OffscreenTarget::Buffers::release() {
    if (!gl::loaded())
        return;
    if (depth)
        gl::DeleteRenderbuffers(1, &depth);
    if (colour)
        gl::DeleteRenderbuffers(1, &colour);
    if (fbo)
        gl::DeleteFramebuffers(1, &fbo);
    fbo = colour = depth = 0;
}

bool OffscreenTarget::Buffers::make(int w, int h, int samples) {
    release();
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::GenRenderbuffers(1, &colour);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colour);
    if (samples > 0)
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    else
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    if (samples > 0)
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    else
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth);
    const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok)
        release();
    return ok;
}

OffscreenTarget::~OffscreenTarget() {
    release();
}

void OffscreenTarget::release() {
    drawn_.release();
    plain_.release();
    width_ = height_ = 0;
}

bool OffscreenTarget::ensure(int width, int height, int samples) {
    if (width == width_ && height == height_ && samples == samples_ && plain_.fbo)
        return true;
    release();
    if (samples > 0 && !drawn_.make(width, height, samples))
        return false;
    if (!plain_.make(width, height, 0)) {
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void OffscreenTarget::bindForDrawing() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawn_.fbo ? drawn_.fbo : plain_.fbo);
}

void OffscreenTarget::resolve() const {
    if (drawn_.fbo) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_.fbo);
        gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, plain_.fbo);
}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::init() {
    return scene_.init(log_) && ui_.init(log_);
}

int FrameRenderer::samples() {
    if (samples_ < 0) {
        GLint maxSamples = 0;
        gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ = maxSamples >= 4 ? 4 : 0;
    }
    return samples_;
}

void FrameRenderer::drawInto(const Engine& engine, const ViewMapping& mapping,
                             bool destinationAlpha) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping.drawableWidth, mapping.drawableHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    scene_.draw(engine, mapping.viewport, destinationAlpha);
    ui_.draw(engine, mapping);
    if (overlay_)
        ui_.draw(*overlay_, mapping);
    gl::Disable(GL_SCISSOR_TEST);
}

void FrameRenderer::draw(const Engine& engine, const ViewMapping& mapping, bool windowAlpha) {
    const int w = mapping.drawableWidth, h = mapping.drawableHeight;
    bool ready = screen_.ensure(w, h, samples());
    if (!ready && samples_ > 0) {
        samples_ = 0; // this driver does not like it: plain buffers from now on
        ready = screen_.ensure(w, h, 0);
    }
    if (!ready) {
        if (!warnedOffscreen_) {
            warnedOffscreen_ = true;
            log_.warning("no off-screen buffer: drawing straight into the window");
        }
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        drawInto(engine, mapping, windowAlpha);
        return;
    }
    screen_.bindForDrawing();
    drawInto(engine, mapping, true);
    screen_.resolve();
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::optional<Image> FrameRenderer::capture(const Engine& engine, int width, int height,
                                            std::string& error) {
    GLint maxSize = 0;
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "cannot capture " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (the limit is " + std::to_string(maxSize) + ")";
        return std::nullopt;
    }
    OffscreenTarget target;
    bool ready = target.ensure(width, height, samples());
    if (!ready && samples_ > 0) {
        samples_ = 0;
        ready = target.ensure(width, height, 0);
    }
    if (!ready) {
        error = "no off-screen buffer for the capture";
        return std::nullopt;
    }
    target.bindForDrawing();
    drawInto(engine, ViewMapping::make(width, height, width, height), true);
    target.resolve();
    Image upsideDown(width, height);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.pixels.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // OpenGL reads bottom row first.
    Image image(width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &upsideDown.pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255; // a capture is opaque whatever the buffer kept in alpha
    return image;
}

} // namespace bullride::desktop
