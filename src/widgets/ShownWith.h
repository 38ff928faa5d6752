#pragma once

#include "engine/Component.h"

#include <vector>

namespace bullride {

class GameObject;

// Shows `target` while any of `watched` is shown and hides it otherwise: one piece of UI that
// belongs on several screens at once. Put it on an object that stays active; it follows the
// screens at the end of every frame, after the frame's handlers and timed steps.
class ShownWith : public Component {
    BULLRIDE_COMPONENT(ShownWith)
public:
    GameObject* target = nullptr;
    std::vector<GameObject*> watched;

    void start() override { follow(); }
    void lateUpdate(float /*dt*/) override { follow(); }

private:
    void follow();
};

} // namespace bullride
