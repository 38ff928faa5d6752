#pragma once

#include "platform/Component.h"

namespace bullride {

// The view the front end draws from: the object's world pose looking down its -z axis.
class Camera : public Component {
    BULLRIDE_COMPONENT(Camera)
public:
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the visible height in world units
    float fieldOfViewDegrees = 50.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
};

} // namespace bullride
