#pragma once

#include "engine/Engine.h"
#include "widgets/DragArea.h"

#include <glm/glm.hpp>

namespace bullride::testing {

// A finger on a drag area, moved between fixed frames as the front end delivers it.
struct PageDrag {
    Engine& engine;
    DragArea& area;
    double dt = 1.0 / 60.0;

    // Down, then `dx` in even steps over `frames` frames, then still for `stillFrames` frames,
    // then up (between frames, as a release comes).
    void swipe(float dx, int frames, int stillFrames = 0) {
        glm::vec2 at{270.0f, 200.0f};
        area.beginDrag(at);
        for (int i = 0; i < frames; ++i) {
            at.x += dx / static_cast<float>(frames);
            area.dragTo(at);
            engine.step(dt);
        }
        for (int i = 0; i < stillFrames; ++i)
            engine.step(dt);
        area.endDrag(at);
    }
    // A drag held still for a fifth of a second before the release: it carries no flick.
    void slowDrag(float dx) { swipe(dx, 4, 12); }
    // A quick flick: moved in three frames and released at once.
    void flick(float dx) { swipe(dx, 3); }
};

} // namespace bullride::testing
