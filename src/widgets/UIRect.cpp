/*
 * Turns anchors, pivots and offsets into screen rectangles, by recursion up through the UIRect
 * ancestors, and finds the overlap of two rectangles.
 */
#include "widgets/UIRect.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace bullride {

ScreenRect layoutRect(const UIRect& rect, const ScreenRect& parent) {
    ScreenRect r;
    r.width = rect.size.x;
    r.height = rect.size.y;
    const float ax = parent.x + rect.anchor.x * parent.width;
    const float ay = parent.y + rect.anchor.y * parent.height;
    // With a parent 200 wide at x 0, anchor 0.5, offset 10, pivot 0.5 and width 100, x is 100 + 10
    // - 50 = 60.
    r.x = ax + rect.anchoredPosition.x - rect.pivot.x * r.width;
    r.y = ay + rect.anchoredPosition.y - rect.pivot.y * r.height;
    return r;
}

std::optional<ScreenRect> layoutRectOf(const GameObject& object, const ScreenRect& root) {
    const UIRect* rect = object.get<UIRect>();
    if (!rect)
        return std::nullopt;
    ScreenRect parent = root;
    for (const GameObject* a = object.parent(); a; a = a->parent())
        if (a->get<UIRect>()) {
            // Objects without a UIRect are passed over. The optional holds a value here, because
            // this ancestor was just seen to have one.
            parent = *layoutRectOf(*a, root);
            break;
        }
    return layoutRect(*rect, parent);
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that lie apart give a negative difference, which becomes 0.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace bullride
