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
// frames are kept as pictures (two, one over the other: see below) and copied into each frame
// while they stay as they were; the rest goes straight into the frame over them, as before. A
// rectangle drawn after one that moves, or after a model, is kept only where it touches neither.
class StillLayers final : public UiStillKeeper {
public:
    // The frame's backdrop, for a frame bound as `framebuffer` and cleared to `underneath`
    // inside the mapping's viewport. Nothing is drawn until the UI offers its rectangles,
    // which come over the backdrop.
    void beginFrame(std::vector<SpriteDraw> sprites, const ViewMapping& mapping,
                    const Colour& underneath, GLuint framebuffer, UiRenderer& ui);
    void offer(const Queue& queue) override;
    // A frame that keeps nothing (a ride's): after a second of those the pictures are let go,
    // to be made again on the next menu.
    void unused();

    // Whether it holds a picture at all.
    bool holdsPictures() const { return underKept_ || overKept_; }

    // Times a kept picture was drawn, how many of the UI's rectangles the last frame copied
    // in, and how many it had.
    int redraws() const { return redraws_; }
    std::size_t keptRectangles() const { return keptCount_; }
    std::size_t offeredRectangles() const { return offered_; }

private:
    std::uint64_t backdropKey() const;
    // The keys (sorted) of this frame's rectangles that have stood through the last frames.
    std::vector<std::uint64_t> steadyKeys(const Queue& queue, bool backdropStill);
    // How many of the frame's first rectangles the under picture holds, if it holds them.
    std::optional<std::size_t> underHolds(const Queue& queue, std::uint64_t backdrop) const;
    // Of the rectangles after the first `under`, those the over picture holds, when it holds
    // them in their order.
    std::optional<std::vector<bool>> overHolds(const Queue& queue, std::size_t under) const;
    // Draws the backdrop and the first `count` rectangles into the under picture, and copies it
    // in; false when there is no picture to keep them in.
    bool keepUnder(std::uint64_t backdrop, const Queue& queue, std::size_t count);
    // Draws the under picture and the rectangles marked into the over picture, and copies it
    // in; false when there is no picture to keep them in.
    bool keepOver(const Queue& queue, std::size_t under, const std::vector<bool>& which);
    // A kept picture into the frame.
    void copyIn(const OffscreenTarget& picture) const;

    std::vector<SpriteDraw> sprites_;
    ViewMapping mapping_;
    Colour underneath_;
    GLuint framebuffer_ = 0;
    UiRenderer* ui_ = nullptr;

    // Two pictures, one over the other. The under one holds the backdrop and the first
    // rectangles, up to the first that moves or the first model: that stands while the pages
    // slide. The over one adds what stands further on, clear of what moves and of the models:
    // that stands while nothing but the models moves, and is drawn again from the under one.
    OffscreenTarget under_, over_;
    bool underKept_ = false, overKept_ = false;
    std::uint64_t underBackdrop_ = 0;
    std::vector<std::uint64_t> underKeys_; // the first rectangles, in order
    int underSerial_ = 0;                  // times the under picture was drawn
    int overOn_ = 0;                       // the serial of the under picture it was drawn on
    std::vector<std::uint64_t> overKeys_;  // the rectangles over it, in order
    std::uint64_t lastBackdrop_ = 0;
    // The rectangles of the last frames (sorted keys; none after the backdrop moved).
    static constexpr std::size_t kSteadyFrames = 8;
    std::deque<std::vector<std::uint64_t>> recent_;
    // What could go into the over picture, and for how many frames it has been the same.
    std::uint64_t lastFurther_ = 0;
    std::size_t furtherFrames_ = 0;
    std::size_t keptCount_ = 0;
    static constexpr int kUnusedFrames = 60;
    int framesUnused_ = 0;
    int redraws_ = 0;
    std::size_t offered_ = 0;
};

} // namespace bullride::render
