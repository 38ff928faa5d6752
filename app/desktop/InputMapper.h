#pragma once

#include "platform/Input.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
class UIButton;
} // namespace bullride

namespace bullride::desktop {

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

    // Pointers (the mouse, each finger) by id, at a point of the reference layout.
    void pointerDown(long pointer, glm::vec2 reference);
    void pointerUp(long pointer, glm::vec2 reference);

    // Lets go of everything held (the window lost focus).
    void releaseAll();

    // The button a pointer or key holds down now, if it still exists.
    UIButton* heldByPointer(long pointer) const;
    UIButton* heldByKey(DesktopKey key) const;

private:
    struct Held {
        UIButton* button = nullptr;
        GameObject* object = nullptr;
        long sceneLoad = 0;
    };
    Held hold(UIButton* button) const;
    // The button, while its object is still in the same scene and not destroyed.
    UIButton* alive(const Held& held) const;

    Engine& engine_;
    std::map<long, Held> pointers_;
    std::map<DesktopKey, Held> keys_;
};

} // namespace bullride::desktop
