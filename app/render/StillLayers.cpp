#include "render/StillLayers.h"

#include "render/ByteHash.h"

#include <utility>

namespace bullride::render {

void StillLayers::beginFrame(std::vector<SpriteDraw> sprites, const ViewMapping& mapping,
                             const Colour& underneath, GLuint framebuffer, UiRenderer& ui) {
    sprites_ = std::move(sprites);
    mapping_ = mapping;
    underneath_ = underneath;
    framebuffer_ = framebuffer;
    ui_ = &ui;
}

std::uint64_t StillLayers::backdropKey() const {
    ByteHash h;
    h.add(&mapping_.drawableWidth, sizeof(int));
    h.add(&mapping_.drawableHeight, sizeof(int));
    h.add(&mapping_.viewport, sizeof(Viewport));
    h.add(&underneath_, sizeof(Colour));
    for (const SpriteDraw& s : sprites_) {
        h.add(&s.area, sizeof(ScreenRect));
        if (!s.picture)
            continue;
        h.add(s.picture->name.data(), s.picture->name.size());
        const float colour[4] = {s.picture->r, s.picture->g, s.picture->b, s.picture->a};
        h.add(colour, sizeof colour);
    }
    return h.value;
}

bool StillLayers::kept(std::uint64_t uiKey) {
    ByteHash h;
    const std::uint64_t backdrop = backdropKey();
    h.add(&backdrop, sizeof backdrop);
    h.add(&uiKey, sizeof uiKey);
    const std::uint64_t key = h.value;
    const bool stoodStill = key == offered_;
    offered_ = key;
    if (kept_ && key == key_) {
        copyIn();
        return true;
    }
    drawingKept_ = stoodStill && picture_.ensure(mapping_.drawableWidth, mapping_.drawableHeight);
    if (drawingKept_) {
        picture_.bind();
        gl::Disable(GL_SCISSOR_TEST);
        gl::Viewport(0, 0, mapping_.drawableWidth, mapping_.drawableHeight);
        gl::ClearColor(underneath_.r, underneath_.g, underneath_.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        key_ = key;
        kept_ = true;
        ++redraws_;
    }
    // Under the UI's rectangles, into the picture or straight into the frame.
    ui_->drawSprites(sprites_, mapping_);
    return false;
}

void StillLayers::drawn() {
    if (!drawingKept_)
        return;
    drawingKept_ = false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    copyIn();
}

void StillLayers::copyIn() const {
    // Only the viewport: the frame's black bars stay its own. Without a scissor, a plain copy.
    const Viewport& vp = mapping_.viewport;
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, picture_.framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl::BlitFramebuffer(vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, vp.x, vp.y, vp.x + vp.width,
                        vp.y + vp.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

} // namespace bullride::render
