#pragma once

#include "engine/Input.h"

#include "render/UiLayout.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
class DragArea;
class UIButton;
class UIToggle;
} // namespace bullride

namespace bullride::render {

// The keys the desktop build listens to.
enum class DesktopKey { Space, S, Escape, G, Enter };

// What a key does: a held key presses a named button on key down and releases it on key up;
// a clicking key clicks the first of its buttons that takes the click; some keys also reach
// the engine's key input.
struct KeyBinding {
    std::vector<std::string> buttons;
    bool holds = false;
    std::optional<Key> engineKey;
};

KeyBinding bindingFor(DesktopKey key);

// Turns key and pointer events into button events and key presses on the engine. Events are
// handed over as they come, just before the engine's frame, so a handler sees its event in
// the same frame.
class InputMapper {
public:
    explicit InputMapper(Engine& engine) : engine_(engine) {}

    // `repeat`: the system's auto-repeat while a key is held; ignored.
    void keyDown(DesktopKey key, bool repeat = false);
    void keyUp(DesktopKey key);

    // Pointers (the mouse, each finger) by id, at a point of the reference layout. A pointer
    // that goes down on a drag area (a page scroller's window) and moves further than
    // kDragSlop drags it: the drag begins where the pointer went down, a button it pressed
    // there lets go without a click, and lifting the pointer ends the drag. A pointer that
    // goes down and up on a toggle (a pagination dot) taps it.
    void pointerDown(long pointer, glm::vec2 reference);
    void pointerMoved(long pointer, glm::vec2 reference);
    void pointerUp(long pointer, glm::vec2 reference);
    static constexpr float kDragSlop = 10.0f;

    // Where the UI is drawn, for the pointers to find what they touch: a moment's feel may
    // draw it elsewhere than laid out (a rising card). None set: as laid out.
    using DrawnLayout = std::function<std::vector<UiNode>(const Engine&)>;
    void setDrawnLayout(DrawnLayout layout) { drawnLayout_ = std::move(layout); }

    // Lets go of everything held (the window lost focus).
    void releaseAll();

    // The button a pointer or key holds down now, if it still exists.
    UIButton* heldByPointer(long pointer) const;
    UIButton* heldByKey(DesktopKey key) const;
    // The drag area a pointer drags now, if any.
    DragArea* draggedBy(long pointer) const;

private:
    struct Held {
        UIButton* button = nullptr;
        GameObject* object = nullptr;
        long sceneLoad = 0;
    };
    Held hold(UIButton* button) const;
    // The button, while its object is still in the same scene and not destroyed.
    UIButton* alive(const Held& held) const;
    // The same for any component on an object of the scene the pointer went down in.
    template <class T> T* stillThere(T* component, GameObject* object, long sceneLoad) const;

    // What a pointer went down on besides a button.
    struct Touch {
        DragArea* area = nullptr;
        UIToggle* toggle = nullptr;
        GameObject* areaObject = nullptr;
        GameObject* toggleObject = nullptr;
        long sceneLoad = 0;
        glm::vec2 downAt{0.0f};
        bool dragging = false;
    };
    void endTouch(long pointer, glm::vec2 reference);
    std::vector<UiNode> layout() const;

    Engine& engine_;
    std::map<long, Held> pointers_;
    std::map<long, Touch> touches_;
    std::map<DesktopKey, Held> keys_;
    DrawnLayout drawnLayout_;
};

} // namespace bullride::render
