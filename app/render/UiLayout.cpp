/*
 * Converts between window, drawable and reference coordinates, lays out the UI and finds what a
 * pointer lands on. layoutUi() walks the objects parents first, so an ancestor's area and clip are
 * known by the time its descendants need them. Its nodes come out in drawing order, which the
 * pointer search reads backwards to meet the topmost first. Nodes hold plain object pointers, so a
 * list is of use only while those objects live.
 */
#include "render/UiLayout.h"

#include "render/PointerIndex.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "widgets/DragArea.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIToggle.h"

#include <algorithm>
#include <cmath>

namespace bullride::render {

// Tries the full width first and falls back to the full height when that comes out too tall. For
// 1920 by 1080 the width would need 3413 rows, so h = 1080, w = round(1080 * 0.5625) = 608, and
// the bars are 656 wide.
Viewport letterbox(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0)
        return {0, 0, 0, 0};
    const double aspect = kReferenceWidth / kReferenceHeight;
    int w = drawableWidth;
    int h = static_cast<int>(std::lround(w / aspect));
    if (h > drawableHeight) {
        h = drawableHeight;
        w = static_cast<int>(std::lround(h * aspect));
    }
    // Holds both sides to at least one pixel and within the drawable after rounding, so the
    // margins below are not negative.
    w = std::clamp(w, 1, drawableWidth);
    h = std::clamp(h, 1, drawableHeight);
    return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

ViewMapping ViewMapping::make(int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight) {
    ViewMapping m;
    // Sizes of zero or less become 1, so windowToReference() does not divide by zero and the
    // viewport is not empty.
    m.windowWidth = std::max(windowWidth, 1);
    m.windowHeight = std::max(windowHeight, 1);
    m.drawableWidth = std::max(drawableWidth, 1);
    m.drawableHeight = std::max(drawableHeight, 1);
    m.viewport = letterbox(m.drawableWidth, m.drawableHeight);
    return m;
}

float ViewMapping::scale() const {
    return static_cast<float>(viewport.width) / kReferenceWidth;
}

// With a window of 540 by 960 on a drawable of 1080 by 1920 the scale is 2: the point (270, 240)
// becomes pixel (540, 480) from the top, 1440 from the bottom, and so (270, 720).
glm::vec2 ViewMapping::windowToReference(glm::vec2 window) const {
    // Points to pixels (high-density screens have more pixels than points), then y up.
    const float px = window.x * static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    const float pyDown =
        window.y * static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    const float py = static_cast<float>(drawableHeight) - pyDown;
    // A mapping not filled in by make() may have an empty viewport; (-1, -1) then lies outside the
    // reference screen.
    const float s = scale();
    if (s <= 0.0f)
        return {-1.0f, -1.0f};
    return {(px - static_cast<float>(viewport.x)) / s, (py - static_cast<float>(viewport.y)) / s};
}

glm::vec2 ViewMapping::normalizedToReference(glm::vec2 fraction) const {
    return windowToReference({fraction.x * static_cast<float>(windowWidth),
                              fraction.y * static_cast<float>(windowHeight)});
}

glm::vec2 ViewMapping::referenceToDrawable(glm::vec2 reference) const {
    const float s = scale();
    return {static_cast<float>(viewport.x) + reference.x * s,
            static_cast<float>(viewport.y) + reference.y * s};
}

ScreenRect referenceScreen() {
    return {0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
}

ScreenRect UiNode::shown() const {
    return intersect(intersect(area, clip), referenceScreen());
}

std::vector<GameObject*> drawOrder(const Engine& engine) {
    const std::vector<GameObject*> all = engine.objects();
    std::vector<GameObject*> order;
    order.reserve(all.size());
    PointerIndex<GameObject> placed(all.size());
    std::vector<GameObject*> chain;
    for (GameObject* o : all) {
        if (placed.find(o))
            continue;
        // Hoist any ancestor not placed yet (one re-parented under a later object).
        chain.clear();
        for (GameObject* a = o; a && !placed.find(a); a = a->parent())
            chain.push_back(a);
        // The chain was gathered from the object upwards, so it is read backwards to put the
        // parents in first. The index serves only as a set here; the 0 stored in it is not read.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            placed.set(*it, 0);
            order.push_back(*it);
        }
    }
    return order;
}

namespace {
// A UI element's scale grows or shrinks it about its pivot, and what is inside it with it.
ScreenRect scaledAboutPivot(const ScreenRect& area, const UIRect& rect, const glm::vec3& scale) {
    if (scale.x == 1.0f && scale.y == 1.0f)
        return area;
    // The pivot point stays where it is: a width of 100 at x = 0 with pivot 0.5 and scale 1.2
    // becomes 120 wide from x = -10.
    const float px = area.x + rect.pivot.x * area.width;
    const float py = area.y + rect.pivot.y * area.height;
    const float w = area.width * scale.x, h = area.height * scale.y;
    return {px - rect.pivot.x * w, py - rect.pivot.y * h, w, h};
}
} // namespace

std::vector<UiNode> layoutUi(const Engine& engine) {
    std::vector<UiNode> nodes;
    const std::vector<GameObject*> order = drawOrder(engine);
    // Each laid-out object's node, and what its descendants are clipped to.
    PointerIndex<GameObject> placed(order.size());
    std::vector<ScreenRect> childClips;
    for (GameObject* o : order) {
        if (o->destroyed() || !o->activeInHierarchy())
            continue;
        const UIRect* rect = o->get<UIRect>();
        if (!rect)
            continue;
        ScreenRect parent = referenceScreen();
        ScreenRect clip = referenceScreen();
        // Ancestors without a UIRect are passed over, and the search ends at the first that has
        // one. If that one has no node, the reference screen stays as parent and clip.
        for (const GameObject* a = o->parent(); a; a = a->parent()) {
            if (!a->get<UIRect>())
                continue;
            if (const int* at = placed.find(a)) {
                parent = nodes[static_cast<std::size_t>(*at)].area;
                clip = childClips[static_cast<std::size_t>(*at)];
            }
            break;
        }
        const ScreenRect area =
            scaledAboutPivot(layoutRect(*rect, parent), *rect, o->transform().localScale);
        // The index is taken before the node is added. nodes and childClips must grow together, or
        // a child would read another object's clip.
        placed.set(o, static_cast<int>(nodes.size()));
        // Nested masks narrow one another, since each cuts the clip it was handed. The object
        // itself gets only its ancestors' clip, not its own rectangle.
        childClips.push_back(rect->clipsChildren ? intersect(clip, area) : clip);
        nodes.push_back({o, area, clip});
    }
    return nodes;
}

namespace {
// The element that takes a pointer at `point`: the topmost one that catches pointers (an
// image, a button, a toggle or a drag area), inside its masks.
const UiNode* catcherAt(const std::vector<UiNode>& nodes, glm::vec2 point) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const GameObject* o = it->object;
        const UIImage* image = o->get<UIImage>();
        // Only the image has to be enabled to count; a button, toggle or drag area catches by
        // being there.
        const bool catches = o->get<UIButton>() || o->get<UIToggle>() || o->get<DragArea>() ||
                             (image && image->enabled());
        if (catches && it->area.contains(point.x, point.y) && it->clip.contains(point.x, point.y))
            return &*it;
    }
    return nullptr;
}

template <class T> T* onOrAbove(GameObject* o) {
    for (GameObject* a = o; a; a = a->parent())
        if (auto* found = a->get<T>())
            return found;
    return nullptr;
}
} // namespace

PointerTarget pointerTarget(const std::vector<UiNode>& nodes, glm::vec2 point) {
    const UiNode* node = catcherAt(nodes, point);
    if (!node)
        return {};
    // The three are looked for separately and may sit on different objects: a button inside a drag
    // area gives both.
    return {onOrAbove<UIButton>(node->object), onOrAbove<UIToggle>(node->object),
            onOrAbove<DragArea>(node->object)};
}

UIButton* hitTest(const std::vector<UiNode>& nodes, glm::vec2 point) {
    return pointerTarget(nodes, point).button;
}

// The result points into `nodes` and is no longer valid once that list changes; null when no node
// has the name.
const UiNode* findNode(const std::vector<UiNode>& nodes, const char* name) {
    for (const UiNode& n : nodes)
        if (n.object->name() == name)
            return &n;
    return nullptr;
}

} // namespace bullride::render
