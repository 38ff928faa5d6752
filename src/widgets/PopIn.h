#pragma once

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

// Grows its object to its own size each time it is shown, from `from` of it, easing out over
// `seconds` of unscaled time: a model that appears on its page arrives instead of blinking in.
class PopIn : public Component {
    BULLRIDE_COMPONENT(PopIn)
public:
    float seconds = 0.3f;
    float from = 0.5f;

    void awake() override;
    void shown() override;
    void update(float dt) override;

private:
    glm::vec3 size_{1.0f};
    float elapsed_ = 0.0f;
};

} // namespace bullride
