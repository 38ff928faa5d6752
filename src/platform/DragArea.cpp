/*
 * Turns pointer positions into begin, drag and end calls to the listeners. Moves and releases
 * outside a begun drag are ignored.
 */
#include "platform/DragArea.h"

namespace bullride {

void DragArea::beginDrag(glm::vec2 at) {
    dragging_ = true;
    last_ = at;
    for (auto& l : onBeginDrag)
        l(at);
}

void DragArea::dragTo(glm::vec2 at) {
    if (!dragging_)
        return;
    // Measured from the previous call, not from the start of the drag.
    glm::vec2 delta = at - last_;
    last_ = at;
    for (auto& l : onDrag)
        l(at, delta);
}

void DragArea::endDrag(glm::vec2 at) {
    if (!dragging_)
        return;
    dragging_ = false;
    for (auto& l : onEndDrag)
        l(at);
}

} // namespace bullride
