#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

// A window of the UI onto a small stage of 3D objects: the objects under this one are drawn
// inside its UI rectangle, clipped as the rectangle is, seen from the view's own camera under
// its own light, and not in the scene's world. The stage's space is this object's: `eye` and
// `target` are in it, and so are the poses of the objects on the stage.
class ModelView : public Component {
    BULLRIDE_COMPONENT(ModelView)
public:
    glm::vec3 eye{0.0f, 1.6f, 6.0f};
    glm::vec3 target{0.0f, 1.0f, 0.0f};
    float fieldOfViewDegrees = 30.0f;
    // Drawn behind the stage when its alpha is above 0; otherwise the UI behind shows.
    Colour background{0.0f, 0.0f, 0.0f, 0.0f};
    Colour ambient{0.50f, 0.48f, 0.46f, 1.0f};
    Colour light{1.0f, 0.96f, 0.88f, 1.0f};
    glm::vec3 lightDirection{-0.4f, -1.0f, -0.6f};
};

} // namespace bullride
