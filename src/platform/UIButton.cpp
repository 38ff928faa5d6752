#include "platform/UIButton.h"

#include "platform/GameObject.h"

namespace bullride {

bool UIButton::accepts() const {
    return interactable && object().activeInHierarchy() && enabled();
}

void UIButton::fire(const std::vector<Listener>& listeners) {
    // A listener may add listeners; call a copy.
    auto copy = listeners;
    for (auto& l : copy)
        if (l)
            l();
}

bool UIButton::press() {
    if (!accepts())
        return false;
    pressed_ = true;
    fire(onPress);
    return true;
}

bool UIButton::release() {
    // A release reaches a button that was pressed even if it was disabled since, so that the
    // pressed look never sticks; its listeners only run while it is interactable.
    pressed_ = false;
    if (!accepts())
        return false;
    fire(onRelease);
    return true;
}

bool UIButton::click() {
    if (!accepts())
        return false;
    fire(onClick);
    return true;
}

} // namespace bullride
