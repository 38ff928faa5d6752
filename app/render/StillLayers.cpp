#include "render/StillLayers.h"

#include "render/ByteHash.h"

#include <algorithm>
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

namespace {
// One key for the first `count` of `keys`.
std::uint64_t prefixKey(const std::vector<std::uint64_t>& keys, std::size_t count) {
    ByteHash h;
    h.add(keys.data(), count * sizeof(std::uint64_t));
    return h.value;
}
} // namespace

void StillLayers::offer(const Queue& queue) {
    const std::vector<std::uint64_t>& keys = queue.keys;
    const std::uint64_t backdrop = backdropKey();
    // What has stood still since the last frame: the backdrop, then how many rectangles.
    const bool backdropStill = backdrop == lastBackdrop_;
    std::size_t still = 0;
    if (backdropStill)
        while (still < keys.size() && still < lastKeys_.size() && keys[still] == lastKeys_[still])
            ++still;
    lastBackdrop_ = backdrop;
    lastKeys_ = keys;

    // What stood still through the last few frames: something that changes now and then (a
    // blinking mark) stays out of the picture rather than having it drawn again each time.
    recent_.push_back(still);
    if (recent_.size() > kSteadyFrames)
        recent_.erase(recent_.begin());
    const std::size_t steady = *std::min_element(recent_.begin(), recent_.end());

    const bool holds = kept_ && keptBackdrop_ == backdrop && keptCount_ <= keys.size() &&
                       prefixKey(keys, keptCount_) == keptPrefix_;
    if (holds && steady <= keptCount_) {
        copyIn();
        queue.dropFirst(keptCount_);
        return;
    }
    if (backdropStill && keep(backdrop, queue, steady))
        return;
    // Changing: the backdrop straight into the frame, the rectangles after it.
    ui_->drawSprites(sprites_, mapping_);
}

bool StillLayers::keep(std::uint64_t backdrop, const Queue& queue, std::size_t count) {
    if (!picture_.ensure(mapping_.drawableWidth, mapping_.drawableHeight))
        return false;
    picture_.bind();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping_.drawableWidth, mapping_.drawableHeight);
    gl::ClearColor(underneath_.r, underneath_.g, underneath_.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    ui_->drawSprites(sprites_, mapping_);
    queue.drawFirst(count);
    kept_ = true;
    keptBackdrop_ = backdrop;
    keptCount_ = count;
    keptPrefix_ = prefixKey(queue.keys, count);
    ++redraws_;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    copyIn();
    return true;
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
