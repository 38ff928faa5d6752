/*
 * Places a rectangle in its parent from anchor, offset and pivot. Parent x 0 and width 100, anchor
 * 0.5, offset 0, own width 20 and pivot 0.5 give x 40.
 */
#include "platform/UIRect.h"

namespace bullride {

ScreenRect layoutRect(const UIRect& rect, const ScreenRect& parent) {
    ScreenRect r;
    r.width = rect.size.x;
    r.height = rect.size.y;
    const float ax = parent.x + rect.anchor.x * parent.width;
    const float ay = parent.y + rect.anchor.y * parent.height;
    r.x = ax + rect.anchoredPosition.x - rect.pivot.x * r.width;
    r.y = ay + rect.anchoredPosition.y - rect.pivot.y * r.height;
    return r;
}

} // namespace bullride
