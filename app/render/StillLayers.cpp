#include "render/StillLayers.h"

#include "render/ByteHash.h"
#include "render/DrawnFirst.h"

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
std::vector<std::uint64_t> sorted(std::vector<std::uint64_t> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}
} // namespace

std::vector<bool> StillLayers::drawableFirstOf(const Queue& queue,
                                               const std::vector<std::uint64_t>& keys) {
    std::vector<bool> wanted(queue.keys.size());
    for (std::size_t q = 0; q < wanted.size(); ++q)
        wanted[q] = std::binary_search(keys.begin(), keys.end(), queue.keys[q]);
    return drawableFirst(wanted, queue.areas, queue.stages);
}

std::optional<std::vector<bool>> StillLayers::heldByPicture(const Queue& queue,
                                                            std::uint64_t backdrop) const {
    if (!kept_ || keptBackdrop_ != backdrop)
        return std::nullopt;
    std::vector<bool> held = drawableFirstOf(queue, sorted(keptKeys_));
    std::size_t at = 0;
    for (std::size_t q = 0; q < held.size(); ++q)
        if (held[q] && (at >= keptKeys_.size() || queue.keys[q] != keptKeys_[at++]))
            return std::nullopt;
    if (at != keptKeys_.size())
        return std::nullopt;
    return held;
}

void StillLayers::offer(const Queue& queue) {
    offered_ = queue.keys.size();
    const std::uint64_t backdrop = backdropKey();
    const bool backdropStill = backdrop == lastBackdrop_;
    lastBackdrop_ = backdrop;

    // What has stood still through the last few frames: something that changes now and then
    // (a blinking mark) stays out of the picture rather than having it drawn again each time.
    std::vector<std::uint64_t> steady;
    if (backdropStill && recent_.size() == kSteadyFrames) {
        steady = sorted(queue.keys);
        for (const std::vector<std::uint64_t>& frame : recent_)
            std::erase_if(steady, [&frame](std::uint64_t key) {
                return !std::binary_search(frame.begin(), frame.end(), key);
            });
    }
    recent_.push_back(backdropStill ? sorted(queue.keys) : std::vector<std::uint64_t>{});
    if (recent_.size() > kSteadyFrames)
        recent_.pop_front();
    const std::vector<bool> wanted = drawableFirstOf(queue, steady);

    if (const std::optional<std::vector<bool>> held = heldByPicture(queue, backdrop)) {
        bool holdsAllWanted = true;
        for (std::size_t q = 0; q < wanted.size(); ++q)
            holdsAllWanted = holdsAllWanted && (!wanted[q] || (*held)[q]);
        if (holdsAllWanted) {
            copyIn();
            queue.take(*held, false);
            return;
        }
    }
    if (backdropStill && keep(backdrop, queue, wanted))
        return;
    // Changing: the backdrop straight into the frame, the rectangles after it.
    ui_->drawSprites(sprites_, mapping_);
}

bool StillLayers::keep(std::uint64_t backdrop, const Queue& queue, const std::vector<bool>& which) {
    if (!picture_.ensure(mapping_.drawableWidth, mapping_.drawableHeight))
        return false;
    picture_.bind();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping_.drawableWidth, mapping_.drawableHeight);
    gl::ClearColor(underneath_.r, underneath_.g, underneath_.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    ui_->drawSprites(sprites_, mapping_);
    keptKeys_.clear();
    for (std::size_t q = 0; q < which.size(); ++q)
        if (which[q])
            keptKeys_.push_back(queue.keys[q]);
    queue.take(which, true);
    kept_ = true;
    keptBackdrop_ = backdrop;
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
