#pragma once

#include "engine/Component.h"

namespace bullride {

// Turns its object about its own vertical axis, in unscaled time: a model on show.
class Turntable : public Component {
    BULLRIDE_COMPONENT(Turntable)
public:
    float degreesPerSecond = 30.0f;

    void update(float dt) override;
};

} // namespace bullride
