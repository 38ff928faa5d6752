#pragma once

#include "engine/Component.h"

#include <glm/glm.hpp>
#include <optional>

namespace bullride {

class GameObject;

// A rectangle of the screen layout. Its anchor is a point of the parent's rectangle (0..1 on
// each axis), its pivot a point of its own; the anchored position offsets pivot from anchor in
// layout pixels, y up. The root of the layout is the reference screen.
class UIRect : public Component {
    BULLRIDE_COMPONENT(UIRect)
public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    // A mask: descendants are drawn, and take the pointer, only inside this rectangle.
    bool clipsChildren = false;
};

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0; // bottom-left corner, y up
    bool contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

// The rectangle of `rect` inside a parent rectangle.
ScreenRect layoutRect(const UIRect& rect, const ScreenRect& parent);
// Where the object's rectangle lies: laid out through its UIRect ancestors, the topmost one
// inside `root`. Null when the object has no UIRect.
std::optional<ScreenRect> layoutRectOf(const GameObject& object, const ScreenRect& root);
// Where two rectangles overlap; an empty rectangle (zero width or height) where they do not.
ScreenRect intersect(const ScreenRect& a, const ScreenRect& b);

} // namespace bullride
