#include "widgets/DragArea.h"

#include "engine/GameObject.h"
#include "widgets/Listeners.h"

namespace bullride {

bool DragArea::accepts() const {
    return object().activeInHierarchy() && enabled();
}

void DragArea::beginDrag(glm::vec2 at) {
    if (!accepts())
        return;
    dragging_ = true;
    last_ = at;
    callListeners(onBeginDrag, at);
}

void DragArea::dragTo(glm::vec2 at) {
    if (!dragging_ || !accepts())
        return;
    glm::vec2 delta = at - last_;
    last_ = at;
    callListeners(onDrag, at, delta);
}

void DragArea::endDrag(glm::vec2 at) {
    // Ends the drag it belongs to even when the area has been hidden or disabled since.
    if (!dragging_)
        return;
    dragging_ = false;
    callListeners(onEndDrag, at);
}

} // namespace bullride
