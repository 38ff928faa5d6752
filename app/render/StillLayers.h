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
// next: the world's flat pictures (the sky, sun, hills and fence) and the UI under its first
// model stage (the balances, the title, the cards) stand while only the model turns. Drawn,
// they were most of such a frame's cost on a software rasteriser; so once they have stood
// still for a frame they are drawn into a picture of their own and copied into each frame
// while they stay as they were. What changes every frame (a sliding page, a count-up) is drawn
// straight into the frame, as before.
class StillLayers final : public UiPrefixKeeper {
public:
    // The frame's backdrop, for a frame bound as `framebuffer` and cleared to `underneath`
    // inside the mapping's viewport. Nothing is drawn until the UI offers what it has under its
    // first stage (kept), which then comes over the backdrop.
    void beginFrame(std::vector<SpriteDraw> sprites, const ViewMapping& mapping,
                    const Colour& underneath, GLuint framebuffer, UiRenderer& ui);
    bool kept(std::uint64_t uiKey) override;
    void drawn() override;

    // Times the kept picture was drawn (a test's view of the reuse).
    int redraws() const { return redraws_; }

private:
    std::uint64_t backdropKey() const;
    // The kept picture into the frame.
    void copyIn() const;

    std::vector<SpriteDraw> sprites_;
    ViewMapping mapping_;
    Colour underneath_;
    GLuint framebuffer_ = 0;
    UiRenderer* ui_ = nullptr;

    OffscreenTarget picture_;
    std::uint64_t key_ = 0;     // what the picture holds
    std::uint64_t offered_ = 0; // what the last frame offered
    bool kept_ = false, drawingKept_ = false;
    int redraws_ = 0;
};

} // namespace bullride::render
