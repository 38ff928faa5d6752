#pragma once

#include "engine/Component.h"

namespace bullride {

// A crowd member that sways (turns about z) or bobs (moves along its local y) for ever.
class AudienceAnimations : public Component {
    BULLRIDE_COMPONENT(AudienceAnimations)
public:
    AudienceAnimations();

    float ranMiny = 0.0f;
    float ranMax = 0.5f;
    float ranMinRot = 1.0f;
    float ranMaxRot = 10.0f;
    bool rotate = false;
    float rotateToAngle = 10.0f;
    float yMoveTo = 0.0f;
    float rotationDelay = 0.0f;
    float moveDelay = 0.0f;
    float time = 0.25f;

    void start() override;
    void Animate();
};

} // namespace bullride
