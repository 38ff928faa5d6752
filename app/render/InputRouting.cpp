/*
 * Passes each pointer and key event either to the panel or to the game's input mapping. The choice
 * is made anew at every event by asking whether the panel is shown, and no state is kept here.
 */
#include "render/InputRouting.h"

#include "render/AdvertPanel.h"

namespace bullride::render {

void InputRouting::pointer(const PointerEvent& p) {
    using Kind = PointerEvent::Kind;
    if (panel_.shown()) {
        // The panel has buttons only: presses and releases, no drags.
        if (p.kind == Kind::Down)
            panel_.pointerDown(p.pointer, p.at);
        else if (p.kind == Kind::Up)
            panel_.pointerUp(p.pointer, p.at);
        return;
    }
    if (p.kind == Kind::Down)
        input_.pointerDown(p.pointer, p.at);
    else if (p.kind == Kind::Up)
        input_.pointerUp(p.pointer, p.at);
    else
        input_.pointerMoved(p.pointer, p.at);
}

void InputRouting::keyDown(DesktopKey key, bool repeat) {
    if (panel_.shown()) {
        // Auto-repeat is left out, so holding Escape down calls back() once and not again for each
        // repeat.
        if (key == DesktopKey::Escape && !repeat)
            panel_.back();
        return;
    }
    input_.keyDown(key, repeat);
}

void InputRouting::keyUp(DesktopKey key) {
    if (!panel_.shown())
        input_.keyUp(key);
}

} // namespace bullride::render
