/*
 * Keeps the backdrop sprites in an offscreen picture and copies its viewport part into the frame.
 * A hash of the inputs decides whether the kept picture still holds or must be drawn again first.
 * On return the caller's framebuffer is bound and the scissor is set to the viewport, except when
 * there are no sprites, where no GL state is touched.
 */
#include "render/BackdropPicture.h"

#include "render/ByteHash.h"
#include "render/UiRenderer.h"

namespace bullride::render {

// Whatever changes the look of the result must go into this hash, or a stale picture stays on
// screen. A picture counts by its name and tint, not its pixels; a sprite without one adds only
// its area.
std::uint64_t BackdropPicture::keyOf(const std::vector<SpriteDraw>& sprites,
                                     const ViewMapping& mapping, const Colour& underneath) {
    ByteHash h;
    h.add(&mapping.drawableWidth, sizeof(int));
    h.add(&mapping.drawableHeight, sizeof(int));
    h.add(&mapping.viewport, sizeof(Viewport));
    h.add(&underneath, sizeof(Colour));
    for (const SpriteDraw& s : sprites) {
        h.add(&s.area, sizeof(ScreenRect));
        if (!s.picture)
            continue;
        h.add(s.picture->name.data(), s.picture->name.size());
        const float colour[4] = {s.picture->r, s.picture->g, s.picture->b, s.picture->a};
        h.add(colour, sizeof colour);
    }
    return h.value;
}

void BackdropPicture::draw(const std::vector<SpriteDraw>& sprites, const ViewMapping& mapping,
                           const Colour& underneath, GLuint framebuffer, UiRenderer& ui) {
    if (sprites.empty())
        return;
    const Viewport& vp = mapping.viewport;
    const std::uint64_t key = keyOf(sprites, mapping, underneath);
    if (!kept_ || key != key_) {
        // Cleared before the attempt, so a failed ensure leaves nothing marked as kept and the
        // next call tries again.
        kept_ = false;
        if (!picture_.ensure(mapping.drawableWidth, mapping.drawableHeight)) {
            // No picture to keep them in: drawn into the frame as they are.
            ui.drawSprites(sprites, mapping);
            return;
        }
        picture_.bind();
        // A scissor would also limit the clear and leave old pixels outside it.
        gl::Disable(GL_SCISSOR_TEST);
        gl::Viewport(0, 0, mapping.drawableWidth, mapping.drawableHeight);
        gl::ClearColor(underneath.r, underneath.g, underneath.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        ui.drawSprites(sprites, mapping);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        key_ = key;
        kept_ = true;
        ++redraws_;
    }
    // Only the viewport: the frame's black bars stay its own. Without a scissor, a plain copy.
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, picture_.framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Source and target rectangles are equal, so pixels are copied one to one without scaling.
    gl::BlitFramebuffer(vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, vp.x, vp.y,
                        vp.x + vp.width, vp.y + vp.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds both the read and the draw side again, so later reads do not come from the kept
    // picture.
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // What is drawn over it stays inside the viewport, as after drawing the sprites.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(vp.x, vp.y, vp.width, vp.height);
}

} // namespace bullride::render
