#pragma once

#include "desktop/GlResources.h"
#include "desktop/PictureArt.h"
#include "desktop/Shaders.h"
#include "desktop/TextCache.h"
#include "desktop/UiLayout.h"
#include "platform/Colour.h"

#include <map>

namespace bullride {
class Engine;
class Log;
} // namespace bullride

namespace bullride::desktop {

// How a button's image looks in its state.
Colour buttonLook(Colour colour, bool pressed, bool interactable);

// Draws the UI over the scene: images (flat colours, bars by their fill, lock pictures as
// padlocks), texts and buttons in their pressed and disabled looks.
class UiRenderer {
public:
    explicit UiRenderer(Log& log) : text_(log) {}
    bool init(Log& log);
    void draw(const Engine& engine, const ViewMapping& mapping);
    // Once a frame, after drawing.
    void endFrame() { text_.endFrame(); }

private:
    void quad(const ScreenRect& r, const Colour& c, GLuint texture, bool flipV = true);
    const Texture& art(Art a);

    ShaderProgram program_;
    UnitQuad unitQuad_;
    Texture white_;
    std::map<Art, Texture> art_;
    TextCache text_;
    GLint rectLoc_ = -1, uvLoc_ = -1, colourLoc_ = -1;
};

} // namespace bullride::desktop
