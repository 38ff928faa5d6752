#include "widgets/UIButton.h"

#include "engine/GameObject.h"
#include "widgets/Listeners.h"

namespace bullride {

bool UIButton::accepts() const {
    return interactable && object().activeInHierarchy() && enabled();
}

bool UIButton::press() {
    if (!accepts())
        return false;
    pressed_ = true;
    callListeners(onPress);
    return true;
}

bool UIButton::release() {
    // A release ends the press it belongs to, even if the button has been hidden or disabled
    // since: a pause that hides the controls under a held finger must not leave them held.
    const bool endsAPress = pressed_;
    pressed_ = false;
    if (!endsAPress && !accepts())
        return false;
    callListeners(onRelease);
    return true;
}

bool UIButton::click() {
    if (!accepts())
        return false;
    callListeners(onClick);
    return true;
}

} // namespace bullride
