/*
 * Draws the laid-out UI nodes in order as textured quads from one shader program: flat colours use
 * a one-pixel white texture, pictures a texture drawn once for each kind, and texts a texture from
 * the cache. Layout works in reference units; quad turns these into clip space, while the scissor
 * and the text size go through the mapping to drawable pixels. init must have succeeded before
 * draw, and endFrame has to follow each frame for unused text textures to be let go.
 */
#include "desktop/UiRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Picture.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

#include <algorithm>
#include <cmath>

namespace bullride::desktop {

Colour buttonLook(Colour c, bool pressed, bool interactable) {
    // Tested before `pressed`, so a disabled button never looks pressed. The colour becomes a grey
    // squeezed into a middle range: black gives 0.35 and white 0.75.
    if (!interactable) {
        const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        const float g = 0.35f + 0.4f * grey;
        return {g, g, g, c.a};
    }
    if (pressed)
        return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, c.a};
    return c;
}

namespace {
Colour times(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The nearest button at or above the object: its look reaches the texts on it.
const UIButton* buttonOf(const GameObject* o) {
    // Looks at the object, its parent and its grandparent, and no further up.
    for (int depth = 0; o && depth < 3; o = o->parent(), ++depth)
        if (const UIButton* b = o->get<UIButton>())
            return b;
    return nullptr;
}
} // namespace

bool UiRenderer::init(Log& log) {
    if (!program_.build("ui", kUiVertexShader, kUiFragmentShader, log))
        return false;
    rectLoc_ = program_.uniform("uRect");
    uvLoc_ = program_.uniform("uUv");
    colourLoc_ = program_.uniform("uColour");
    unitQuad_.upload();
    Image white(1, 1);
    // Sampling this gives 1 in every channel, so a quad drawn with it shows just its colour.
    white.set(0, 0, {255, 255, 255, 255});
    white_.upload(white);
    return true;
}

const Texture& UiRenderer::art(Art a) {
    auto it = art_.find(a);
    if (it == art_.end())
        it = art_.emplace(a, Texture(drawArt(a, 128))).first;
    return it->second;
}

void UiRenderer::quad(const ScreenRect& r, const Colour& c, GLuint texture, bool flipV) {
    // Written as a negated "greater than" so that NaN sizes are turned away too. The sum is finite
    // only if none of its four parts is infinite or NaN.
    if (!(r.width > 0.0f && r.height > 0.0f && c.a > 0.0f) ||
        !std::isfinite(r.x + r.y + r.width + r.height))
        return;
    // Clip space runs from -1 to 1, so positions are scaled by 2 and shifted while sizes are only
    // scaled: an x of half the reference width becomes 0.
    const float rect[4] = {r.x / kReferenceWidth * 2.0f - 1.0f,
                           r.y / kReferenceHeight * 2.0f - 1.0f, r.width / kReferenceWidth * 2.0f,
                           r.height / kReferenceHeight * 2.0f};
    // Pictures are stored top row first: the quad's bottom samples their last row.
    const float uv[4] = {0.0f, flipV ? 1.0f : 0.0f, 1.0f, flipV ? 0.0f : 1.0f};
    const float colour[4] = {c.r, c.g, c.b, c.a};
    gl::Uniform4fv(rectLoc_, 1, rect);
    gl::Uniform4fv(uvLoc_, 1, uv);
    gl::Uniform4fv(colourLoc_, 1, colour);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    unitQuad_.draw();
}

void UiRenderer::draw(const Engine& engine, const ViewMapping& mapping) {
    const Viewport& vp = mapping.viewport;
    const float scale = mapping.scale();
    if (scale <= 0.0f)
        return;
    gl::Viewport(vp.x, vp.y, vp.width, vp.height);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    // Colour blends; the framebuffer's alpha stays opaque.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl::UseProgram(program_.id());
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Uniform1i(program_.uniform("uTexture"), 0);
    unitQuad_.bind();

    auto scissorTo = [&](ScreenRect r) {
        if (!std::isfinite(r.x + r.y + r.width + r.height))
            r = referenceScreen();
        // Both edges are rounded rather than the width, so neighbouring areas meet without a gap:
        // edges at 10.4 and 20.6 become 10 and 21. The result is kept inside the viewport, and an
        // area wholly outside it gets size 0, since GL rejects negative sizes.
        const glm::vec2 a = mapping.referenceToDrawable({r.x, r.y});
        const glm::vec2 b = mapping.referenceToDrawable({r.x + r.width, r.y + r.height});
        const int x0 = std::max(static_cast<int>(std::lround(a.x)), vp.x);
        const int y0 = std::max(static_cast<int>(std::lround(a.y)), vp.y);
        const int x1 = std::min(static_cast<int>(std::lround(b.x)), vp.x + vp.width);
        const int y1 = std::min(static_cast<int>(std::lround(b.y)), vp.y + vp.height);
        gl::Scissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    };
    for (const UiNode& node : layoutUi(engine)) {
        const GameObject* o = node.object;
        scissorTo(node.clip);
        const UIButton* button = buttonOf(o);
        const bool greyed = button && !button->interactable;

        if (const UIImage* img = o->get<UIImage>(); img && img->enabled()) {
            Colour c = img->colour;
            const Art a = img->picture ? artFor(img->picture->name) : Art::None;
            if (img->picture)
                c = times(c, {img->picture->r, img->picture->g, img->picture->b, img->picture->a});
            // Only an image on the button's own object takes the pressed look. Images further down
            // follow the button just in being greyed out.
            if (o->get<UIButton>())
                c = buttonLook(c, button->pressed(), button->interactable);
            else if (greyed)
                c = buttonLook(c, false, false);
            ScreenRect shown = node.area;
            // A bar is drawn at full size and cut by the scissor: a fill of 0.25 shows its left
            // quarter.
            if (img->filled) {
                shown.width *= img->fillAmount();
                scissorTo(intersect(shown, node.clip));
            }
            quad(node.area, c, white_.id());
            if (a != Art::None) {
                // The art stays square and centred: in an area of 200 by 100 the side is 80, with
                // 60 left free on each side and 10 above and below.
                const float side = std::min(node.area.width, node.area.height) * 0.8f;
                const ScreenRect square{node.area.x + (node.area.width - side) / 2.0f,
                                        node.area.y + (node.area.height - side) / 2.0f, side, side};
                // The art takes the image's own colour; the picture's colour went only into the
                // background behind it.
                Colour tint = img->colour;
                if (greyed)
                    tint = buttonLook(tint, false, false);
                quad(square, tint, art(a).id());
            }
            // The text on the same object must not be cut off where the bar ends.
            if (img->filled)
                scissorTo(node.clip);
        }

        if (const UIText* txt = o->get<UIText>(); txt && txt->enabled() && !txt->text.empty()) {
            // Letters are rasterised at their size in drawable pixels, then the texture's size is
            // divided by the scale to get back to reference units for the layout.
            const float size = txt->fontSize * scale;
            if (!(size > 0.0f) || !std::isfinite(size))
                continue;
            const int pixels = static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f)));
            const Texture* t = text_.get(txt->text, pixels, txt->align);
            if (!t)
                continue;
            float w = static_cast<float>(t->width()) / scale;
            float h = static_cast<float>(t->height()) / scale;
            // Too long for its box: set smaller rather than spill over.
            float fit = 1.0f;
            if (w > node.area.width && node.area.width > 0.0f)
                fit = node.area.width / w;
            // Height is checked after the width has been fitted, and may overrun by 30%. A text of
            // 300 by 40 in a box of 200 by 20 first gets 0.667, is still 26.7 high against a limit
            // of 26, and ends at 0.65.
            if (h * fit > node.area.height * 1.3f && node.area.height > 0.0f)
                fit = node.area.height * 1.3f / h;
            w *= fit;
            h *= fit;
            float x = node.area.x + (node.area.width - w) / 2.0f;
            if (txt->align == TextAlign::Left)
                x = node.area.x;
            else if (txt->align == TextAlign::Right)
                x = node.area.x + node.area.width - w;
            float y = node.area.y + (node.area.height - h) / 2.0f;
            if (fit == 1.0f) {
                // Whole pixels keep the letters sharp.
                x = std::round(x * scale) / scale;
                y = std::round(y * scale) / scale;
            }
            Colour c = txt->colour;
            if (greyed)
                c.a *= 0.55f;
            // The text's shadow is offset by a sixteenth of the font size in whole pixels, at
            // least one: size 32 at scale 1.5 gives 3 pixels, or 2 reference units.
            const float drop = std::max(1.0f, std::round(txt->fontSize * scale / 16.0f)) / scale;
            // Drawn first so that the text covers it. y grows upwards, so subtracting moves the
            // shadow down, and its alpha follows the text's so that both fade together.
            quad({x + drop, y - drop, w, h}, {0.0f, 0.0f, 0.0f, 0.45f * c.a}, t->id());
            quad({x, y, w, h}, c, t->id());
        }
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

} // namespace bullride::desktop
