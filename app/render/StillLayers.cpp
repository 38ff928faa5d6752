/*
 * Keeps the parts of a menu frame that stand still as two offscreen pictures and copies them in,
 * so that they need not be drawn anew. beginFrame stores the frame's inputs; offer then compares
 * the rectangles' keys with those of recent frames and chooses what to copy and what to leave for
 * ordinary drawing. The under picture holds the backdrop and the leading rectangles, the over
 * picture starts as a copy of it, and a serial number ties the two together. beginFrame must come
 * before offer, which reads the stored sprites, mapping and UI pointer.
 */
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
    framesUnused_ = 0;
}

void StillLayers::unused() {
    // beginFrame sets the count back to 0, so it takes 60 calls in a row to release the pictures.
    // The remembered frames go too, so rectangles must prove themselves steady afresh.
    if (++framesUnused_ < kUnusedFrames || !holdsPictures())
        return;
    under_.release();
    over_.release();
    underKept_ = overKept_ = false;
    underKeys_.clear();
    overKeys_.clear();
    recent_.clear();
    keptCount_ = 0;
}

// Hashes what the backdrop's look depends on: sizes, viewport, clear colour, and each sprite's
// place, picture name and tint. A different key stops the under picture from being reused.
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

std::vector<std::uint64_t> StillLayers::steadyKeys(const Queue& queue, bool backdropStill) {
    // What stood still through the last few frames: something that changes now and then (a
    // blinking mark) stays out of the pictures rather than having them drawn again each time.
    const std::vector<std::uint64_t> keys =
        backdropStill ? sorted(queue.keys) : std::vector<std::uint64_t>{};
    std::vector<std::uint64_t> steady;
    // Nothing counts as steady until eight earlier frames are on record; a key must then appear in
    // each of them.
    if (recent_.size() == kSteadyFrames) {
        steady = keys;
        for (const std::vector<std::uint64_t>& frame : recent_)
            std::erase_if(steady, [&frame](std::uint64_t key) {
                return !std::binary_search(frame.begin(), frame.end(), key);
            });
    }
    // After a backdrop change an empty list goes in here, and until it drops out eight frames
    // later no key can be steady.
    recent_.push_back(keys);
    if (recent_.size() > kSteadyFrames)
        recent_.pop_front();
    return steady;
}

std::optional<std::size_t> StillLayers::underHolds(const Queue& queue,
                                                   std::uint64_t backdrop) const {
    const std::size_t count = underKeys_.size();
    // The kept keys must open this frame's queue in the same order, with no model drawn among
    // them. The size check also keeps std::equal within the queue. A count of 0 is valid: the
    // picture then holds the backdrop alone.
    if (!underKept_ || underBackdrop_ != backdrop || count > queue.keys.size() ||
        (!queue.stages.empty() && queue.stages.front().before < count) ||
        !std::equal(underKeys_.begin(), underKeys_.end(), queue.keys.begin()))
        return std::nullopt;
    return count;
}

std::optional<std::vector<bool>> StillLayers::overHolds(const Queue& queue,
                                                        std::size_t under) const {
    if (!overKept_ || overOn_ != underSerial_)
        return std::nullopt;
    const std::vector<std::uint64_t> keys = sorted(overKeys_);
    std::vector<bool> kept(queue.keys.size());
    for (std::size_t q = 0; q < kept.size(); ++q)
        kept[q] = q < under || std::binary_search(keys.begin(), keys.end(), queue.keys[q]);
    // Being in the picture is not enough: a rectangle that now comes after something moving that
    // it touches must be drawn over it, so it drops out here and the comparison below fails.
    std::vector<bool> held = drawableFirst(kept, queue.areas, queue.stages);
    std::size_t at = 0;
    // Walks both lists in step. An extra, missing or reordered key means that the picture no
    // longer matches the frame.
    for (std::size_t q = under; q < held.size(); ++q)
        if (held[q] && (at >= overKeys_.size() || queue.keys[q] != overKeys_[at++]))
            return std::nullopt;
    if (at != overKeys_.size())
        return std::nullopt;
    std::fill_n(held.begin(), std::min(under, held.size()), false);
    return held;
}

namespace {
// The first `count` of `size` marked.
std::vector<bool> firstOf(std::size_t size, std::size_t count) {
    std::vector<bool> first(size, false);
    std::fill_n(first.begin(), std::min(count, size), true);
    return first;
}
} // namespace

void StillLayers::offer(const Queue& queue) {
    const std::size_t n = queue.keys.size();
    offered_ = n;
    const std::uint64_t backdrop = backdropKey();
    const bool backdropStill = backdrop == lastBackdrop_;
    lastBackdrop_ = backdrop;
    const std::vector<std::uint64_t> steady = steadyKeys(queue, backdropStill);
    std::vector<bool> standing(n);
    for (std::size_t q = 0; q < n; ++q)
        standing[q] = std::binary_search(steady.begin(), steady.end(), queue.keys[q]);

    // The under picture: the first rectangles that stand, up to the first model.
    const std::size_t firstStage =
        queue.stages.empty() ? n : std::min(queue.stages.front().before, n);
    std::size_t leading = 0;
    while (leading < firstStage && standing[leading])
        ++leading;
    const std::optional<std::size_t> under = underHolds(queue, backdrop);
    // An under picture that still matches is redrawn only to take in more: if it holds 3
    // rectangles and 5 now lead, it grows to 5. If that fails, the old one serves on.
    if (!under || *under < leading) {
        if (backdropStill && keepUnder(backdrop, queue, leading))
            return;
        if (!under) {
            // Changing: the backdrop straight into the frame, the rectangles after it.
            keptCount_ = 0;
            ui_->drawSprites(sprites_, mapping_);
            return;
        }
    }

    // The over picture: what stands further on, clear of all that is left out before it.
    for (std::size_t q = 0; q < *under; ++q)
        standing[q] = true;
    std::vector<bool> further = drawableFirst(standing, queue.areas, queue.stages);
    std::fill_n(further.begin(), *under, false);
    ByteHash h;
    // With the serial in the hash, a redrawn under picture restarts the count even when the same
    // rectangles are eligible.
    h.add(&underSerial_, sizeof underSerial_);
    for (std::size_t q = *under; q < n; ++q)
        if (further[q])
            h.add(&queue.keys[q], sizeof(std::uint64_t));
    // A set first seen in frame 10 counts 0 there and reaches 8, which is settled, in frame 18.
    furtherFrames_ = h.value == lastFurther_ ? furtherFrames_ + 1 : 0;
    lastFurther_ = h.value;
    // It is drawn again only once what could go into it has stayed the same a while: while a
    // page slides, what moves passes near one rectangle and then another.
    const bool settled = furtherFrames_ >= kSteadyFrames;
    const std::optional<std::vector<bool>> over = overHolds(queue, *under);
    bool more = false;
    if (over)
        for (std::size_t q = 0; q < n; ++q)
            more = more || (further[q] && !(*over)[q]);
    // A matching over picture stays in use while newly eligible rectangles settle; those are drawn
    // normally until then. It already contains the under picture, so one copy is enough.
    if (over && (!more || !settled)) {
        copyIn(over_);
        queue.take(*over, false);
        queue.take(firstOf(n, *under), false);
        keptCount_ = *under + overKeys_.size();
        return;
    }
    // With nothing further eligible, an over picture would only duplicate the under one.
    if (settled && std::find(further.begin(), further.end(), true) != further.end() &&
        keepOver(queue, *under, further))
        return;
    copyIn(under_);
    queue.take(firstOf(n, *under), false);
    keptCount_ = *under;
}

bool StillLayers::keepUnder(std::uint64_t backdrop, const Queue& queue, std::size_t count) {
    // Tried before any state changes, so on failure the kept keys and the serial stay as they
    // were.
    if (!under_.ensure(mapping_.drawableWidth, mapping_.drawableHeight))
        return false;
    under_.bind();
    // glClear obeys the scissor, and one left on would leave part of the picture uncleared.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mapping_.drawableWidth, mapping_.drawableHeight);
    gl::ClearColor(underneath_.r, underneath_.g, underneath_.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    ui_->drawSprites(sprites_, mapping_);
    underKeys_.assign(queue.keys.begin(), queue.keys.begin() + static_cast<std::ptrdiff_t>(count));
    // Drawn while the under picture is still bound, and after the sprites, because the rectangles
    // lie over the backdrop.
    queue.take(firstOf(queue.keys.size(), count), true);
    underKept_ = true;
    underBackdrop_ = backdrop;
    // Makes any over picture stale, since overHolds compares this serial with the one it was built
    // on.
    ++underSerial_;
    ++redraws_;
    keptCount_ = count;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    copyIn(under_);
    return true;
}

bool StillLayers::keepOver(const Queue& queue, std::size_t under, const std::vector<bool>& which) {
    const int width = mapping_.drawableWidth, height = mapping_.drawableHeight;
    if (!over_.ensure(width, height))
        return false;
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, under_.framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, over_.framebuffer());
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    over_.bind();
    overKeys_.clear();
    for (std::size_t q = 0; q < which.size(); ++q)
        if (which[q])
            overKeys_.push_back(queue.keys[q]);
    // offer has already cleared the first `under` marks, so only the further rectangles are drawn
    // on top of the copied base.
    queue.take(which, true);
    // The first ones are in the under picture, and so in this one.
    queue.take(firstOf(under, under), false);
    overKept_ = true;
    overOn_ = underSerial_;
    ++redraws_;
    keptCount_ = under + overKeys_.size();
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    copyIn(over_);
    return true;
}

void StillLayers::copyIn(const OffscreenTarget& picture) const {
    // Only the viewport: the frame's black bars stay its own. Without a scissor, a plain copy.
    const Viewport& vp = mapping_.viewport;
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl::BlitFramebuffer(vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, vp.x, vp.y, vp.x + vp.width,
                        vp.y + vp.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds both the read and draw targets back to the frame, so that later drawing lands there.
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

} // namespace bullride::render
