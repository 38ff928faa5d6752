#pragma once

#include "engine/Colour.h"
#include "render/GlFunctions.h"
#include "render/GlResources.h"
#include "render/SceneDraw.h"
#include "render/UiLayout.h"

#include <cstdint>
#include <vector>

namespace bullride::render {

class UiRenderer;

// The world's flat pictures under everything (a menu's sky, sun, hills and fence) stand still
// while pages slide and balances count up. Drawn, they were the most costly layer of a menu's
// frame (about 2 ms of 6.5 on two processors, a screen and a half of pixels); so they are drawn
// once into a picture of their own and copied into each frame while they stay as they were.
class BackdropPicture {
public:
    // Into `framebuffer`, bound and cleared to `underneath` inside the mapping's viewport: the
    // sprites as `ui` draws them. The kept picture is drawn again only when the sprites, the
    // mapping or `underneath` changed.
    void draw(const std::vector<SpriteDraw>& sprites, const ViewMapping& mapping,
              const Colour& underneath, GLuint framebuffer, UiRenderer& ui);
    // Times the kept picture was drawn (a test's and a bench's view of the reuse).
    int redraws() const { return redraws_; }

private:
    static std::uint64_t keyOf(const std::vector<SpriteDraw>& sprites, const ViewMapping& mapping,
                               const Colour& underneath);

    OffscreenTarget picture_;
    std::uint64_t key_ = 0;
    bool kept_ = false;
    int redraws_ = 0;
};

} // namespace bullride::render
