/*
 * Stores the toggle's state and tells the listeners only when it changes.
 */
#include "platform/UIToggle.h"

namespace bullride {

void UIToggle::setOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    // A copy, so a listener may add others while being called.
    auto copy = onValueChanged;
    for (auto& l : copy)
        if (l)
            l(on_);
}

} // namespace bullride
