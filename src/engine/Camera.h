#pragma once

#include "engine/Component.h"

#include <string_view>

namespace bullride {

class Engine;

inline constexpr std::string_view kMainCameraTag = "MainCamera";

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

// The enabled camera of the first active object tagged "MainCamera"; null when there is none.
Camera* mainCamera(const Engine& engine);

} // namespace bullride
