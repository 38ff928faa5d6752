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
    if (!interactable) {
        const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        const float g = 0.35f + 0.4f * grey;
        return {g, g, g, c.a};
    }
    if (pressed)
        return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, c.a};
    return c;
}

float cornerRadius(const GameObject& o, const ScreenRect& area) {
    const float shorter = std::min(area.width, area.height);
    if (o.get<UIButton>())
        return shorter * 0.25f;
    if (const UIImage* img = o.get<UIImage>()) {
        if (img->filled)
            return shorter * 0.5f;
        if (img->pictureName() == "RoundPanel")
            return std::min(22.0f, shorter * 0.5f);
    }
    return 0.0f;
}

namespace {
Colour times(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The nearest button at or above the object: its look reaches the texts and icons on it.
const UIButton* buttonOf(const GameObject* o, const GameObject** owner = nullptr) {
    for (int depth = 0; o && depth < 3; o = o->parent(), ++depth)
        if (const UIButton* b = o->get<UIButton>()) {
            if (owner)
                *owner = o;
            return b;
        }
    return nullptr;
}

// A held button sinks: everything on it shrinks a little towards its middle and drops.
ScreenRect pressedArea(const ScreenRect& r, const ScreenRect& button) {
    constexpr float kShrink = 0.93f;
    const float cx = button.x + button.width / 2.0f, cy = button.y + button.height / 2.0f;
    return {cx + (r.x - cx) * kShrink, cy + (r.y - cy) * kShrink - 4.0f, r.width * kShrink,
            r.height * kShrink};
}

constexpr float kButtonLift = 7.0f; // how far a button stands above its shadow when up
} // namespace

bool UiRenderer::init(Log& log) {
    if (!program_.build("ui", kUiVertexShader, kUiFragmentShader, log))
        return false;
    rectLoc_ = program_.uniform("uRect");
    uvLoc_ = program_.uniform("uUv");
    colourLoc_ = program_.uniform("uColour");
    roundLoc_ = program_.uniform("uRound");
    unitQuad_.upload();
    Image white(1, 1);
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

void UiRenderer::quad(const ScreenRect& r, const Colour& c, GLuint texture, float corner,
                      float pixelsPerUnit) {
    if (!(r.width > 0.0f && r.height > 0.0f && c.a > 0.0f) ||
        !std::isfinite(r.x + r.y + r.width + r.height))
        return;
    const float rect[4] = {r.x / kReferenceWidth * 2.0f - 1.0f,
                           r.y / kReferenceHeight * 2.0f - 1.0f, r.width / kReferenceWidth * 2.0f,
                           r.height / kReferenceHeight * 2.0f};
    // Pictures are stored top row first: the quad's bottom samples their last row.
    const float uv[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float colour[4] = {c.r, c.g, c.b, c.a};
    const float round[3] = {r.width * pixelsPerUnit, r.height * pixelsPerUnit,
                            std::min(corner, std::min(r.width, r.height) * 0.5f) * pixelsPerUnit};
    gl::Uniform4fv(rectLoc_, 1, rect);
    gl::Uniform4fv(uvLoc_, 1, uv);
    gl::Uniform4fv(colourLoc_, 1, colour);
    gl::Uniform3fv(roundLoc_, 1, round);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    unitQuad_.draw();
}

void UiRenderer::drawText(const std::string& text, float fontSize, TextAlign align,
                          const ScreenRect& box, Colour c, float scale, float grow) {
    const float size = fontSize * scale * grow;
    if (!(size > 0.0f) || !std::isfinite(size))
        return;
    const int pixels = static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f)));
    const Texture* t = text_.get(text, pixels, align);
    if (!t)
        return;
    float w = static_cast<float>(t->width()) / scale;
    float h = static_cast<float>(t->height()) / scale;
    // Too long for its box: set smaller rather than spill over (a grown text may spill).
    float fit = 1.0f;
    if (grow == 1.0f) {
        if (w > box.width && box.width > 0.0f)
            fit = box.width / w;
        if (h * fit > box.height * 1.3f && box.height > 0.0f)
            fit = box.height * 1.3f / h;
    }
    w *= fit;
    h *= fit;
    float x = box.x + (box.width - w) / 2.0f;
    if (align == TextAlign::Left)
        x = box.x;
    else if (align == TextAlign::Right)
        x = box.x + box.width - w;
    float y = box.y + (box.height - h) / 2.0f;
    if (fit == 1.0f && grow == 1.0f) {
        // Whole pixels keep the letters sharp.
        x = std::round(x * scale) / scale;
        y = std::round(y * scale) / scale;
    }
    const float drop = std::max(1.0f, std::round(fontSize * grow * scale / 16.0f)) / scale;
    quad({x + drop, y - drop, w, h}, {0.0f, 0.0f, 0.0f, 0.45f * c.a}, t->id());
    quad({x, y, w, h}, c, t->id());
}

void UiRenderer::draw(const Engine& engine, const ViewMapping& mapping, const UiOverlay& overlay) {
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
        const glm::vec2 a = mapping.referenceToDrawable({r.x, r.y});
        const glm::vec2 b = mapping.referenceToDrawable({r.x + r.width, r.y + r.height});
        const int x0 = std::max(static_cast<int>(std::lround(a.x)), vp.x);
        const int y0 = std::max(static_cast<int>(std::lround(a.y)), vp.y);
        const int x1 = std::min(static_cast<int>(std::lround(b.x)), vp.x + vp.width);
        const int y1 = std::min(static_cast<int>(std::lround(b.y)), vp.y + vp.height);
        gl::Scissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    };
    const ScreenRect whole = referenceScreen();
    scissorTo(whole);

    for (const UiOverlay::Item& item : overlay.under)
        quad(item.area, item.colour, white_.id(), item.corner, scale);

    const std::vector<UiNode> nodes = layoutUi(engine);
    std::unordered_map<const GameObject*, ScreenRect> areas;
    for (const UiNode& n : nodes)
        areas[n.object] = n.area;

    for (const UiNode& node : nodes) {
        const GameObject* o = node.object;
        const GameObject* owner = nullptr;
        const UIButton* button = buttonOf(o, &owner);
        const bool greyed = button && !button->interactable;
        const bool held = button && button->pressed() && button->interactable;
        ScreenRect area = node.area;
        if (held)
            area = pressedArea(area, areas[owner]);

        if (const UIImage* img = o->get<UIImage>(); img && img->enabled()) {
            Colour c = img->colour;
            if (auto it = overlay.imageColour.find(o); it != overlay.imageColour.end())
                c = it->second;
            const Art a = img->picture ? artFor(img->picture->name) : Art::None;
            const bool iconOnly = a != Art::None && img->pictureName().rfind("Icon", 0) == 0;
            if (img->picture && !iconOnly)
                c = times(c, {img->picture->r, img->picture->g, img->picture->b, img->picture->a});
            const bool isButton = o->get<UIButton>() != nullptr;
            if (isButton)
                c = buttonLook(c, held, button->interactable);
            else if (greyed)
                c = buttonLook(c, false, false);
            const float corner = cornerRadius(*o, node.area);
            if (isButton && c.a > 0.5f) {
                // The button's edge under it: a held one has sunk onto it.
                const float lift = held ? 2.0f : kButtonLift;
                const ScreenRect base{area.x, area.y - lift, area.width, area.height};
                quad(base, {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a}, white_.id(), corner,
                     scale);
            }
            if (img->filled) {
                ScreenRect shown = area;
                shown.width *= img->fillAmount();
                scissorTo(shown);
            }
            if (!iconOnly)
                quad(area, c, white_.id(), corner, scale);
            if (a != Art::None) {
                const float side = std::min(area.width, area.height) * (iconOnly ? 1.0f : 0.8f);
                const ScreenRect square{area.x + (area.width - side) / 2.0f,
                                        area.y + (area.height - side) / 2.0f, side, side};
                Colour tint = iconOnly ? c : img->colour;
                if (greyed)
                    tint = buttonLook(tint, false, false);
                quad(square, tint, art(a).id());
            }
            if (img->filled)
                scissorTo(whole);
        }

        if (const UIText* txt = o->get<UIText>(); txt && txt->enabled() && !txt->text.empty()) {
            Colour c = txt->colour;
            if (greyed)
                c.a *= 0.55f;
            drawText(txt->text, held ? txt->fontSize * 0.93f : txt->fontSize, txt->align, area, c,
                     scale, 1.0f);
        }
    }

    for (const UiOverlay::Item& item : overlay.items) {
        switch (item.kind) {
        case UiOverlay::Item::Kind::Quad:
            quad(item.area, item.colour, white_.id(), item.corner, scale);
            break;
        case UiOverlay::Item::Kind::Picture:
            if (item.art != Art::None)
                quad(item.area, item.colour, art(item.art).id());
            break;
        case UiOverlay::Item::Kind::Text:
            drawText(item.text, item.fontSize, TextAlign::Centre, item.area, item.colour, scale,
                     std::max(item.scale, 0.01f));
            break;
        }
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

} // namespace bullride::desktop
