#pragma once

#include "engine/Component.h"

namespace bullride {

// Spins its object about the local vertical axis at a fixed speed.
class Rotation : public Component {
    BULLRIDE_COMPONENT(Rotation)
public:
    float rotSpeed = 100.0f;
    void update(float dt) override;
};

} // namespace bullride
