#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

// The look of a scene's sky and light, read by the front end.
class Lighting : public Component {
    BULLRIDE_COMPONENT(Lighting)
public:
    Colour sky{0.55f, 0.75f, 0.95f, 1.0f};
    Colour ambient{0.35f, 0.35f, 0.40f, 1.0f};
    Colour light{1.0f, 0.95f, 0.85f, 1.0f};
    glm::vec3 lightDirection{-0.4f, -1.0f, -0.3f}; // direction the light travels
};

} // namespace bullride
