#include "widgets/DragArea.h"

#include "engine/GameObject.h"

namespace bullride {

namespace {
// A listener may add listeners; call a copy.
template <class Listeners, class... Args> void fire(const Listeners& listeners, Args... args) {
    auto copy = listeners;
    for (auto& l : copy)
        if (l)
            l(args...);
}
} // namespace

bool DragArea::accepts() const {
    return object().activeInHierarchy() && enabled();
}

void DragArea::beginDrag(glm::vec2 at) {
    if (!accepts())
        return;
    dragging_ = true;
    last_ = at;
    fire(onBeginDrag, at);
}

void DragArea::dragTo(glm::vec2 at) {
    if (!dragging_ || !accepts())
        return;
    glm::vec2 delta = at - last_;
    last_ = at;
    fire(onDrag, at, delta);
}

void DragArea::endDrag(glm::vec2 at) {
    // Ends the drag it belongs to even when the area has been hidden or disabled since.
    if (!dragging_)
        return;
    dragging_ = false;
    fire(onEndDrag, at);
}

} // namespace bullride
