#include "widgets/UIButton.h"

#include "engine/GameObject.h"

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
    // A release ends the press it belongs to, even if the button has been hidden or disabled
    // since: a pause that hides the controls under a held finger must not leave them held.
    const bool endsAPress = pressed_;
    pressed_ = false;
    if (!endsAPress && !accepts())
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
