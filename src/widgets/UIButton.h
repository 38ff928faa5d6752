#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace bullride {

// A pressable control. A hidden or non-interactable button ignores pointer events, except the
// release of a press it took before.
class UIButton : public Component {
    BULLRIDE_COMPONENT(UIButton)
public:
    using Listener = std::function<void()>;

    bool interactable = true;
    // Drawn greyed while it still takes taps: a charged ride's button with no bar to pay,
    // which answers with the notice that says why.
    bool dimmed = false;
    std::vector<Listener> onPress;
    std::vector<Listener> onRelease;
    std::vector<Listener> onClick;

    // Pointer events; each returns false when the button ignored it.
    bool press();
    bool release();
    bool click();
    bool pressed() const { return pressed_; }

private:
    bool accepts() const;
    bool pressed_ = false;
};

} // namespace bullride
