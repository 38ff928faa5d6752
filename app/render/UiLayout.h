#pragma once

#include "widgets/UIRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace bullride {
class Engine;
class GameObject;
class DragArea;
class UIButton;
class UIToggle;
} // namespace bullride

namespace bullride::render {

// The layout every scene is made on; the window shows it scaled, bars fill the rest.
inline constexpr float kReferenceWidth = 540.0f;
inline constexpr float kReferenceHeight = 960.0f;

// A rectangle of the drawable in pixels, bottom-left origin (as OpenGL counts).
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;
};

// The largest centred rectangle of the reference shape inside the drawable (letterbox).
Viewport letterbox(int drawableWidth, int drawableHeight);

// Between window coordinates (points, y down, what mouse events carry), drawable pixels and
// the reference layout (y up).
struct ViewMapping {
    int windowWidth = 540, windowHeight = 960;
    int drawableWidth = 540, drawableHeight = 960;
    Viewport viewport{0, 0, 540, 960};

    static ViewMapping make(int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight);
    // Drawable pixels per reference unit.
    float scale() const;
    glm::vec2 windowToReference(glm::vec2 window) const;
    // Touch positions come as fractions of the window.
    glm::vec2 normalizedToReference(glm::vec2 fraction) const;
    // A reference point to drawable pixels (y up).
    glm::vec2 referenceToDrawable(glm::vec2 reference) const;
};

// The root of the layout: the reference screen.
ScreenRect referenceScreen();

struct UiNode {
    GameObject* object = nullptr;
    ScreenRect area; // reference coordinates, y up
    // The part of the screen the node may show in and take the pointer in: its masking
    // ancestors' rectangles (the reference screen when it has none).
    ScreenRect clip;
    // What of it can be seen: its area within its masks and the screen.
    ScreenRect shown() const;
};

// Objects in drawing order: creation order, but never a child before its parent.
std::vector<GameObject*> drawOrder(const Engine& engine);

// Every active object with a UIRect, in drawing order, laid out relative to its nearest
// UIRect ancestor (the reference screen for the topmost ones), clipped by its masks.
std::vector<UiNode> layoutUi(const Engine& engine);

// The button a pointer at `point` lands on. The topmost element under the point that catches
// pointers (an image, a button, a toggle or a drag area) decides: its own button or its
// nearest ancestor's; an image of no button (a screen's shade) stops the pointer. Texts let it
// through, and so does what a mask hides there.
UIButton* hitTest(const std::vector<UiNode>& nodes, glm::vec2 point);

// What a pointer at `point` lands on, by the same rule as hitTest: the topmost element that
// catches pointers decides. Its own (or its nearest ancestor's) button, toggle and drag area;
// any of them may be missing (a shade stops the pointer with none of them).
struct PointerTarget {
    UIButton* button = nullptr;
    UIToggle* toggle = nullptr;
    DragArea* dragArea = nullptr;
};
PointerTarget pointerTarget(const std::vector<UiNode>& nodes, glm::vec2 point);

// The laid-out area of the first active object of that name (tests and tools).
const UiNode* findNode(const std::vector<UiNode>& nodes, const char* name);

} // namespace bullride::render
