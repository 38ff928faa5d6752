#pragma once

#include "engine/Component.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace bullride {

// Receives drags of the pointer that began on its object; positions in layout pixels.
// A hidden or disabled area ignores pointer events, as a button does: it begins no drag and
// reports no moves. The end of a drag it began is still reported, even if it has been hidden
// since, so that nothing stays held under a finger that has let go. Each move's delta is
// measured from the last position reported, so reported positions and deltas always add up.
class DragArea : public Component {
    BULLRIDE_COMPONENT(DragArea)
public:
    std::vector<std::function<void(glm::vec2)>> onBeginDrag;
    std::vector<std::function<void(glm::vec2, glm::vec2)>> onDrag; // position, delta
    std::vector<std::function<void(glm::vec2)>> onEndDrag;

    void beginDrag(glm::vec2 at);
    void dragTo(glm::vec2 at);
    void endDrag(glm::vec2 at);
    bool dragging() const { return dragging_; }

private:
    bool accepts() const;
    bool dragging_ = false;
    glm::vec2 last_{0.0f};
};

} // namespace bullride
