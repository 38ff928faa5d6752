/*
 * A tap that is accepted goes through setOn, so both ways of changing the value notify the
 * listeners from one place.
 */
#include "widgets/UIToggle.h"

#include "engine/GameObject.h"
#include "widgets/Listeners.h"

namespace bullride {

bool UIToggle::accepts() const {
    return interactable && object().activeInHierarchy() && enabled();
}

void UIToggle::setOn(bool on) {
    if (on == on_)
        return;
    // Stored before the call, so a listener that reads isOn() sees the new value.
    on_ = on;
    callListeners(onValueChanged, on_);
}

void UIToggle::toggle() {
    if (accepts())
        setOn(!on_);
}

} // namespace bullride
