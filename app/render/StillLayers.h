#pragma once

#include "engine/Colour.h"
#include "render/GlFunctions.h"
#include "render/GlResources.h"
#include "render/SceneDraw.h"
#include "render/UiLayout.h"
#include "render/UiRenderer.h"

#include <cstdint>
#include <vector>

namespace bullride::render {

// A frame with nothing of the 3D scene in it (a menu) is mostly still from one frame to the
// next: the world's flat pictures (the sky, sun, hills and fence) and the first of the UI's
// rectangles under its model stage (the balances, the title, the cards) stand while the model
// turns, and while the pages slide, what is drawn before them stands. Drawn, they were most of
// such a frame's cost on a software rasteriser. So what has stood still since the last frame
// (the backdrop and the UI's rectangles up to the first that moved) is drawn into a picture of
// its own and copied into each frame while it stays as it was; the rest goes straight into the
// frame, as before.
class StillLayers final : public UiPrefixKeeper {
public:
    // The frame's backdrop, for a frame bound as `framebuffer` and cleared to `underneath`
    // inside the mapping's viewport. Nothing is drawn until the UI offers what it has under its
    // first stage, which comes over the backdrop.
    void beginFrame(std::vector<SpriteDraw> sprites, const ViewMapping& mapping,
                    const Colour& underneath, GLuint framebuffer, UiRenderer& ui);
    void offer(const Queue& queue) override;

    // Times the kept picture was drawn, and how many of the UI's rectangles it holds.
    int redraws() const { return redraws_; }
    std::size_t keptRectangles() const { return keptCount_; }

private:
    std::uint64_t backdropKey() const;
    // The kept picture into the frame.
    void copyIn() const;
    // Draws the backdrop and the first `count` rectangles into the picture; false when there
    // is no picture to keep them in.
    bool keep(std::uint64_t backdrop, const Queue& queue, std::size_t count);

    std::vector<SpriteDraw> sprites_;
    ViewMapping mapping_;
    Colour underneath_;
    GLuint framebuffer_ = 0;
    UiRenderer* ui_ = nullptr;

    OffscreenTarget picture_;
    bool kept_ = false;
    std::uint64_t keptBackdrop_ = 0, keptPrefix_ = 0; // what the picture holds
    std::size_t keptCount_ = 0;
    // What the last frame offered.
    std::uint64_t lastBackdrop_ = 0;
    std::vector<std::uint64_t> lastKeys_;
    // How many rectangles stood still in each of the last frames.
    static constexpr std::size_t kSteadyFrames = 8;
    std::vector<std::size_t> recent_;
    int redraws_ = 0;
};

} // namespace bullride::render
