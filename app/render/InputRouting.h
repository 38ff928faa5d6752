#pragma once

#include "render/InputMapper.h"

#include <glm/glm.hpp>

namespace bullride::render {

class AdvertPanel;

// A finger or the mouse's left button, in the layout's units, as every shell hands it over.
struct PointerEvent {
    enum class Kind { Down, Up, Move } kind;
    long pointer;
    glm::vec2 at;
};

// Where a shell's input goes: to the video panel while it is up (it has buttons only, and
// Escape, a phone's back, closes it), else to the game's input mapping.
class InputRouting {
public:
    InputRouting(InputMapper& input, AdvertPanel& panel) : input_(input), panel_(panel) {}

    void pointer(const PointerEvent& event);
    void keyDown(DesktopKey key, bool repeat);
    void keyUp(DesktopKey key);

private:
    InputMapper& input_;
    AdvertPanel& panel_;
};

} // namespace bullride::render
