#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace bullride {

// An on/off control. A tap (toggle) is ignored while the toggle is hidden, disabled or not
// interactable, as a button's press is; setOn is the game setting the value (restoring a saved
// setting on a hidden page, say) and always applies. Listeners hear every change, never a
// write of the value it already has.
class UIToggle : public Component {
    BULLRIDE_COMPONENT(UIToggle)
public:
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return on_; }
    void setOn(bool on);
    // The pointer's tap.
    void toggle();

private:
    bool accepts() const;
    bool on_ = false;
};

} // namespace bullride
