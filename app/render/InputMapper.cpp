/*
 * Turns key and pointer events into presses, releases and clicks on buttons, drags on areas and
 * taps on toggles. A down event records what it took hold of, by key or pointer id, and later
 * events look that record up. The records hold plain pointers that a scene load or a destroyed
 * object can leave dangling, so they are checked against the engine before use. Handlers may
 * change the scene, so a record that is ending leaves its map before its release or end handler
 * runs.
 */
#include "render/InputMapper.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "render/UiLayout.h"
#include "widgets/DragArea.h"
#include "widgets/UIButton.h"
#include "widgets/UIToggle.h"

#include <algorithm>

namespace bullride::render {

KeyBinding bindingFor(DesktopKey key) {
    switch (key) {
    case DesktopKey::Space:
        return {{"HolderButton"}, true, std::nullopt};
    case DesktopKey::S:
        return {{"StaminaButton"}, true, std::nullopt};
    case DesktopKey::Escape:
        // Pause, resume, or say no to the quit question.
        return {{"PauseButton", "ResumeButton", "ExitNoButton"}, false, std::nullopt};
    case DesktopKey::G:
        return {{}, false, Key::G};
    case DesktopKey::Enter:
        return {{}, false, Key::Enter};
    }
    // A value outside the cases gets no buttons and no engine key, so keyDown does nothing with
    // it.
    return {};
}

// Keeps the object's address beside the button, so that alive can look for the object without
// reading through a button that may be gone.
InputMapper::Held InputMapper::hold(UIButton* button) const {
    return {button, &button->object(), engine_.sceneLoadCount()};
}

// Compares addresses only and never follows the stored pointers. The scene count is needed as
// well, because a new scene could place another object at the same address.
UIButton* InputMapper::alive(const Held& held) const {
    if (!held.button || held.sceneLoad != engine_.sceneLoadCount())
        return nullptr;
    const std::vector<GameObject*> all = engine_.objects();
    if (std::find(all.begin(), all.end(), held.object) == all.end())
        return nullptr;
    return held.button;
}

void InputMapper::keyDown(DesktopKey key, bool repeat) {
    if (repeat)
        return;
    const KeyBinding binding = bindingFor(key);
    if (binding.engineKey)
        engine_.input().pressKey(*binding.engineKey);
    if (binding.holds) {
        // Looking up a key that is not in the map adds an empty record, for which alive gives
        // null. The erase below removes that one, or a record that outlived its button.
        if (alive(keys_[key]))
            return; // already down
        keys_.erase(key);
        for (const std::string& name : binding.buttons) {
            GameObject* o = engine_.findByName(name);
            UIButton* b = o ? o->get<UIButton>() : nullptr;
            // A missing button or a refused press moves on to the next name. Only the button that
            // took the press is recorded, so keyUp releases that one alone.
            if (b && b->press()) {
                keys_[key] = hold(b);
                return;
            }
        }
        return;
    }
    // Clicking keys leave no record, so their keyUp finds nothing to do. The order of names
    // decides: Escape tries PauseButton first and stops at the first click accepted.
    for (const std::string& name : binding.buttons) {
        GameObject* o = engine_.findByName(name);
        UIButton* b = o ? o->get<UIButton>() : nullptr;
        if (b && b->click())
            return;
    }
}

void InputMapper::keyUp(DesktopKey key) {
    auto it = keys_.find(key);
    if (it == keys_.end())
        return;
    UIButton* b = alive(it->second);
    keys_.erase(it);
    if (b)
        b->release();
}

// The object comes as its own argument because asking the component for it would read memory that
// may already be freed.
template <class T>
T* InputMapper::stillThere(T* component, GameObject* object, long sceneLoad) const {
    if (!component || sceneLoad != engine_.sceneLoadCount())
        return nullptr;
    const std::vector<GameObject*> all = engine_.objects();
    return std::find(all.begin(), all.end(), object) == all.end() ? nullptr : component;
}

std::vector<UiNode> InputMapper::layout() const {
    return drawnLayout_ ? drawnLayout_(engine_) : layoutUi(engine_);
}

void InputMapper::pointerDown(long pointer, glm::vec2 reference) {
    // A second down without an up (a lost event): let go of the first.
    pointerUp(pointer, {-1e9f, -1e9f});
    // One point can hit both a button and a drag area. Both are recorded, so the press can still
    // turn into a drag later.
    const PointerTarget target = pointerTarget(layout(), reference);
    if (target.button && target.button->press())
        pointers_[pointer] = hold(target.button);
    if (target.dragArea || target.toggle)
        touches_[pointer] = {target.dragArea,
                             target.toggle,
                             target.dragArea ? &target.dragArea->object() : nullptr,
                             target.toggle ? &target.toggle->object() : nullptr,
                             engine_.sceneLoadCount(),
                             reference,
                             false};
}

void InputMapper::pointerMoved(long pointer, glm::vec2 reference) {
    auto it = touches_.find(pointer);
    if (it == touches_.end())
        return;
    Touch& touch = it->second;
    DragArea* area = stillThere(touch.area, touch.areaObject, touch.sceneLoad);
    if (!area)
        return;
    if (!touch.dragging) {
        // Measured from where the pointer went down, not from the last move. From (100, 100), a
        // move to (106, 107) is about 9.2 away and stays a tap, while (106, 108) is exactly 10 and
        // starts the drag.
        if (glm::length(reference - touch.downAt) < kDragSlop)
            return;
        // Now a drag, not a tap: whatever the pointer pressed lets go without a click.
        touch.dragging = true;
        touch.toggle = nullptr;
        auto held = pointers_.find(pointer);
        if (held != pointers_.end()) {
            UIButton* b = alive(held->second);
            pointers_.erase(held);
            if (b)
                b->release();
        }
        area->beginDrag(touch.downAt);
    }
    // Runs on the move that starts the drag too, so the area catches up with the distance covered
    // inside the slop.
    area->dragTo(reference);
}

void InputMapper::endTouch(long pointer, glm::vec2 reference) {
    auto it = touches_.find(pointer);
    if (it == touches_.end())
        return;
    // A copy, since erasing the entry would end a reference into the map.
    const Touch touch = it->second;
    touches_.erase(it);
    if (touch.dragging) {
        if (DragArea* area = stillThere(touch.area, touch.areaObject, touch.sceneLoad))
            area->endDrag(reference);
        return;
    }
    // A tap on a toggle: up over the one it went down on.
    UIToggle* toggle = stillThere(touch.toggle, touch.toggleObject, touch.sceneLoad);
    // The layout is worked out afresh, so a pointer that slid off, or a toggle that moved away,
    // gives no tap.
    if (toggle && pointerTarget(layout(), reference).toggle == toggle)
        toggle->toggle();
}

// The touch ends before the button is looked at. After a drag has begun the pointer holds no
// button any more, so nothing is clicked.
void InputMapper::pointerUp(long pointer, glm::vec2 reference) {
    endTouch(pointer, reference);
    auto it = pointers_.find(pointer);
    if (it == pointers_.end())
        return;
    const Held held = it->second;
    pointers_.erase(it);
    UIButton* b = alive(held);
    if (!b)
        return;
    b->release();
    // A click needs the pointer to come up over the button it went down on (and the release
    // handler must not have ended it).
    if (alive(held) && hitTest(layout(), reference) == b)
        b->click();
}

void InputMapper::releaseAll() {
    // Drags end where they are; toggles are not tapped.
    std::vector<long> touching;
    // The ids are gathered first because endTouch erases from the map this loop walks.
    for (auto& [id, t] : touches_)
        touching.push_back(id);
    for (long id : touching) {
        Touch& t = touches_[id];
        // Without a toggle, a touch that never became a drag ends with no effect.
        t.toggle = nullptr;
        endTouch(id, t.downAt);
    }
    std::vector<Held> held;
    for (auto& [id, h] : pointers_)
        held.push_back(h);
    for (auto& [k, h] : keys_)
        held.push_back(h);
    // Emptied before the handlers run, so a handler that asks what is held finds nothing.
    pointers_.clear();
    keys_.clear();
    // Each check again: one release handler may end what another holds.
    for (const Held& h : held)
        if (UIButton* b = alive(h))
            b->release();
}

UIButton* InputMapper::heldByPointer(long pointer) const {
    auto it = pointers_.find(pointer);
    return it == pointers_.end() ? nullptr : alive(it->second);
}

// Null until the pointer has passed the slop, even when it went down on a drag area.
DragArea* InputMapper::draggedBy(long pointer) const {
    auto it = touches_.find(pointer);
    if (it == touches_.end() || !it->second.dragging)
        return nullptr;
    return stillThere(it->second.area, it->second.areaObject, it->second.sceneLoad);
}

UIButton* InputMapper::heldByKey(DesktopKey key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : alive(it->second);
}

} // namespace bullride::render
