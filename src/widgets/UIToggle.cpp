#include "widgets/UIToggle.h"

#include "engine/GameObject.h"

namespace bullride {

bool UIToggle::accepts() const {
    return interactable && object().activeInHierarchy() && enabled();
}

void UIToggle::setOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    // A listener may add listeners; call a copy.
    auto copy = onValueChanged;
    for (auto& l : copy)
        if (l)
            l(on_);
}

void UIToggle::toggle() {
    if (accepts())
        setOn(!on_);
}

} // namespace bullride
