/*
 * Builds scene objects out of a few primitives and returns each by reference, so that callers can
 * adjust it further. Node is the base of the 3D side, and mesh adds a shape to it. On the UI side
 * every element gets its place from rect; panel and text add something to draw, and button, icon
 * and iconButton are put together from those two. The engine creates all the objects, and the
 * functions keep no state between calls.
 */
#include "scenes/SceneKit.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/OfferScreens.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <algorithm>

namespace bullride::kit {

GameObject& node(Engine& e, const std::string& name, GameObject* parent, glm::vec3 pos,
                 glm::vec3 euler) {
    GameObject& o = e.create(name, {}, parent);
    o.transform().localPosition = pos;
    o.transform().localEuler = euler;
    return o;
}

// The size goes to the shape and not to the transform, so children hung on this object are not
// scaled by it.
GameObject& mesh(Engine& e, const std::string& name, GameObject* parent, Shape shape, glm::vec3 pos,
                 glm::vec3 size, Colour colour, glm::vec3 euler) {
    GameObject& o = node(e, name, parent, pos, euler);
    auto* m = o.add<MeshShape>();
    m->shape = shape;
    m->size = size;
    m->colour = colour;
    return o;
}

// Walks the whole tree, root included. Objects without a mesh are passed over, but their children
// are still visited. The match is on the start of the name: "Leg" takes "LegLeft" but not
// "FrontLeg".
void castShadowsOnly(GameObject& root, std::initializer_list<const char*> casters) {
    if (auto* m = root.get<MeshShape>()) {
        bool casts = false;
        for (const char* c : casters)
            casts = casts || root.name().rfind(c, 0) == 0;
        // Written both ways, so a later call replaces the choice of an earlier one, and an empty
        // list turns every shadow off.
        m->castsShadow = casts;
    }
    for (GameObject* child : root.children())
        castShadowsOnly(*child, casters);
}

namespace {
// With the pivot in the middle, pos places the element's centre relative to the anchor: anchored
// to the top at y -44, a band 88 high reaches from the top edge to 88 below it.
UIRect& rect(GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* r = o.add<UIRect>();
    r->anchor = anchor;
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = pos;
    r->size = size;
    return *r;
}
} // namespace

GameObject& canvas(Engine& e, const std::string& name) {
    GameObject& c = e.create(name);
    UIRect& r = rect(c, {0, 0}, {0, 0}, {kLayoutWidth, kLayoutHeight});
    // The root lies with its corner at the origin; the centred pivot from rect would shift the
    // layout by half its size.
    r.pivot = {0, 0};
    return c;
}

GameObject& screen(Engine& e, GameObject& canvas, const std::string& name, bool shown,
                   Colour tint) {
    GameObject& s = e.create(name, {}, &canvas);
    rect(s, {0.5f, 0.5f}, {0, 0}, {kLayoutWidth, kLayoutHeight});
    // A fully transparent tint adds no UIImage at all, so code that wants to recolour such a
    // screen later must add one.
    if (tint.a > 0.0f)
        s.add<UIImage>()->colour = tint;
    s.setActive(shown);
    return s;
}

std::vector<GameObject*> screensWithOffers(Engine& e, GameObject& canvas,
                                           std::vector<GameObject*> others) {
    GameObject& watchVideo = screen(e, canvas, std::string(kWatchVideoOfferName), false);
    GameObject& getCash = screen(e, canvas, std::string(kGetCashOfferName), false);
    std::vector<GameObject*> all = std::move(others);
    const auto placeAt = [&all](std::size_t position, GameObject* s) {
        // The limit keeps the insertion inside the list: position 5 in a list of 3 appends. The
        // offer then sits earlier than its constant says, so callers must pass enough screens.
        all.insert(all.begin() + static_cast<long>(std::min(position, all.size())), s);
    };
    // The order matters: an insertion moves everything behind it, so the lower position has to go
    // first or the first offer would be pushed on by one.
    placeAt(kWatchVideoOfferPosition, &watchVideo);
    placeAt(kGetCashOfferPosition, &getCash);
    return all;
}

GameObject& panel(Engine& e, GameObject& parent, const std::string& name, glm::vec2 anchor,
                  glm::vec2 pos, glm::vec2 size, Colour colour, PictureRef picture) {
    GameObject& p = e.create(name, {}, &parent);
    rect(p, anchor, pos, size);
    auto* img = p.add<UIImage>();
    img->colour = colour;
    img->picture = std::move(picture);
    return p;
}

UIText& text(Engine& e, GameObject& parent, const std::string& name, const std::string& value,
             glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize, Colour colour) {
    GameObject& t = e.create(name, {}, &parent);
    rect(t, anchor, pos, size);
    auto* txt = t.add<UIText>();
    txt->text = value;
    txt->fontSize = fontSize;
    txt->colour = colour;
    return *txt;
}

GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& label,
                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Colour colour, float fontSize) {
    GameObject& b = panel(e, parent, name, anchor, pos, size, colour);
    b.add<UIButton>();
    // An empty label creates no text object, which iconButton relies on to place its own label
    // under the same name.
    if (!label.empty())
        text(e, b, name + "Label", label, {0.5f, 0.5f}, {0, 0}, size, fontSize);
    return b;
}

GameObject& icon(Engine& e, GameObject& parent, const std::string& name, const std::string& picture,
                 glm::vec2 anchor, glm::vec2 pos, float side, Colour colour) {
    return panel(e, parent, name, anchor, pos, {side, side}, colour, makePicture(picture));
}

GameObject& iconButton(Engine& e, GameObject& parent, const std::string& name,
                       const std::string& label, const std::string& picture, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, Colour colour, float fontSize) {
    GameObject& b = button(e, parent, name, "", anchor, pos, size, colour);
    const glm::vec2 centre{0.5f, 0.5f};
    if (label.empty()) {
        // Anchored to the left edge and moved by half the width, so it lands in the middle: 34 on
        // a button 68 wide.
        icon(e, b, name + "Icon", picture, {0.0f, 0.5f}, {size.x / 2.0f, 0},
             std::min(size.x, size.y) * 0.58f);
    } else if (size.y > 120.0f) {
        // Chosen by height alone. On a 176 square the icon ends 16 below the centre and the
        // label's box starts at 32 below, so they stay apart.
        icon(e, b, name + "Icon", picture, centre, {0, 26}, 84);
        text(e, b, name + "Label", label, centre, {0, -52}, {size.x - 16, 40}, fontSize);
    } else {
        icon(e, b, name + "Icon", picture, {0.0f, 0.5f}, {42, 0}, 40);
        // On a button 300 wide the icon ends 62 from the left and the label's box runs from 63 to
        // 273; changing one offset means changing the others.
        text(e, b, name + "Label", label, centre, {18, 0}, {size.x - 90, size.y - 10}, fontSize);
    }
    return b;
}

// Only draws the price; the button's handler is untouched. Icon and text meet 37 from the right
// edge and reach 63 inwards, over the end of a wide button's label box, so that label has to be
// short.
void energyCost(Engine& e, GameObject& button) {
    const Colour bolt{1.0f, 0.80f, 0.20f, 1};
    const std::string& name = button.name();
    icon(e, button, name + "CostIcon", "IconBolt", {1.0f, 0.5f}, {-50, 0}, 26, bolt);
    text(e, button, name + "CostText", "-1", {1.0f, 0.5f}, {-22, 0}, {30, 28}, 22, bolt);
}

} // namespace bullride::kit
