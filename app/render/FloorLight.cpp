/*
 * Bakes still floor marks into an off-screen texture that a frame can look up instead of blending
 * the marks again. bake makes sure a picture of the right size exists, draws the brightening marks
 * and then the darkening ones into it, and only then sets the ready flag. The texture and
 * framebuffer belong to the object: they are kept while the size stays the same, and released on a
 * new size, a failure or destruction.
 */
#include "render/FloorLight.h"

#include "render/GlResources.h"
#include "render/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace bullride::render {

FloorLight::~FloorLight() {
    release();
}

void FloorLight::release() {
    // Until the entry points are loaded the delete functions may be null pointers, and no texture
    // or framebuffer can have been made through them.
    if (gl::loaded()) {
        if (texture_)
            gl::DeleteTextures(1, &texture_);
        if (fbo_)
            gl::DeleteFramebuffers(1, &fbo_);
    }
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
    ready_ = false;
}

bool FloorLight::ensure(int width, int height) {
    if (width == width_ && height == height_ && fbo_)
        return true;
    // Clears the sizes too, so a failure further down cannot leave an old size that matches a
    // later request.
    release();
    gl::GenTextures(1, &texture_);
    defineRgbaTexture(texture_, width, height, nullptr, GL_NEAREST);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool FloorLight::bake(const Batch& marks, std::size_t poolIndices, const ShaderProgram& program,
                      const glm::mat4& unshaken, int width, int height, int margin) {
    ready_ = false;
    GLint before = 0;
    // Read before ensure, which binds its own framebuffer when it has to build one; the failing
    // path needs this value as well.
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    // The margin goes on both sides: a frame 800 wide with a margin of 40 gives a picture 880
    // wide. The scale is then 800 / 880, which puts the frame's left edge at pixel 40 and its
    // right edge at 840.
    const int w = width + 2 * margin, h = height + 2 * margin;
    if (width <= 0 || height <= 0 || margin < 0 || !ensure(w, h)) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
        return false;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    margin_ = margin;
    // The frame's picture lies inside the margin, each of its pixels on one of this one's.
    const glm::mat4 seen =
        glm::scale(glm::mat4(1.0f), {static_cast<float>(width) / static_cast<float>(w),
                                     static_cast<float>(height) / static_cast<float>(h), 1.0f}) *
        unshaken;
    gl::Viewport(0, 0, w, h);
    // Scissoring would cut the clear and the marks, and the picture has no depth buffer to test
    // against.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    // Faces kept as the frame keeps them: the margin's scale turns none of them round.
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Nothing added, nothing taken away.
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::UseProgram(program.id());
    gl::UniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(seen));
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    const std::size_t all = marks.uploadedIndices();
    const std::size_t pools = std::min(poolIndices, all);
    if (pools > 0) {
        // Pools add their colour times their alpha and leave the stored alpha alone, so the factor
        // for the floor's own colour stays 1 here.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        marks.draw(0, pools);
    }
    // A shadow darkens what the pools add and the floor's own colour alike.
    if (all > pools) {
        // Has to follow the pools, as it scales what is already stored. A pool adding 0.4 under a
        // shadow of alpha 0.5 leaves 0.2 in the colour and 0.5 in alpha; a floor of 0.6 then
        // becomes 0.2 + 0.6 * 0.5 = 0.5, the same as (0.6 + 0.4) * 0.5.
        gl::BlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        marks.draw(pools, all - pools);
    }
    // Blending, depth test and depth writes are set to fixed values, not to what they were; the
    // viewport, the program and the culling state stay as set above.
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    ready_ = true;
    return true;
}

} // namespace bullride::render
