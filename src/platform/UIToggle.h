/*
 * An on/off control with change listeners. A locked toggle ignores toggle(), but setOn still
 * changes it and notifies, since only toggle() tests interactable.
 */
#pragma once

#include "platform/Component.h"

#include <functional>
#include <vector>

namespace bullride {

class UIToggle : public Component {
    BULLRIDE_COMPONENT(UIToggle)
public:
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return on_; }
    void setOn(bool on);
    void toggle() {
        if (interactable)
            setOn(!on_);
    }

private:
    bool on_ = false;
};

} // namespace bullride
