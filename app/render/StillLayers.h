#pragma once

#include "engine/Colour.h"
#include "render/GlFunctions.h"
#include "render/GlResources.h"
#include "render/SceneDraw.h"
#include "render/UiLayout.h"
#include "render/UiRenderer.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace bullride::render {

// A frame with nothing of the 3D scene in it (a menu) is mostly still from one frame to the
// next: the world's flat pictures (the sky, sun, hills and fence) and most of the UI's
// rectangles (the balances, the title, the buttons) stand while a model turns, and while the
// pages slide, all but the pages stand. Drawn, they were most of such a frame's cost on a
// software rasteriser. So the backdrop and the rectangles that have stood still for a few
// frames are drawn into a picture of their own and copied into each frame while they stay as
// they were; the rest goes straight into the frame over it, as before. A rectangle drawn after
// one that moves, or after a model, goes into the picture only where it touches neither.
class StillLayers final : public UiStillKeeper {
public:
    // The frame's backdrop, for a frame bound as `framebuffer` and cleared to `underneath`
    // inside the mapping's viewport. Nothing is drawn until the UI offers its rectangles,
    // which come over the backdrop.
    void beginFrame(std::vector<SpriteDraw> sprites, const ViewMapping& mapping,
                    const Colour& underneath, GLuint framebuffer, UiRenderer& ui);
    void offer(const Queue& queue) override;

    // Times the kept picture was drawn, how many of the UI's rectangles it holds, and how many
    // the last frame had.
    int redraws() const { return redraws_; }
    std::size_t keptRectangles() const { return keptKeys_.size(); }
    std::size_t offeredRectangles() const { return offered_; }

private:
    std::uint64_t backdropKey() const;
    // Of the frame's rectangles, those whose keys are among `keys` (sorted) that may go into
    // the picture.
    static std::vector<bool> drawableFirstOf(const Queue& queue,
                                             const std::vector<std::uint64_t>& keys);
    // Those of this frame's rectangles the picture holds, when it holds them in their order.
    std::optional<std::vector<bool>> heldByPicture(const Queue& queue,
                                                   std::uint64_t backdrop) const;
    // The kept picture into the frame.
    void copyIn() const;
    // Draws the backdrop and the rectangles marked into the picture; false when there is no
    // picture to keep them in.
    bool keep(std::uint64_t backdrop, const Queue& queue, const std::vector<bool>& which);

    std::vector<SpriteDraw> sprites_;
    ViewMapping mapping_;
    Colour underneath_;
    GLuint framebuffer_ = 0;
    UiRenderer* ui_ = nullptr;

    OffscreenTarget picture_;
    bool kept_ = false;
    std::uint64_t keptBackdrop_ = 0;      // what the picture holds
    std::vector<std::uint64_t> keptKeys_; // the rectangles in it, in order
    std::uint64_t lastBackdrop_ = 0;
    // The rectangles of the last frames (sorted keys; none after the backdrop moved).
    static constexpr std::size_t kSteadyFrames = 8;
    std::deque<std::vector<std::uint64_t>> recent_;
    int redraws_ = 0;
    std::size_t offered_ = 0;
};

} // namespace bullride::render
