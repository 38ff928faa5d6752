#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

// A lamp of the scene the front end lights with: from the object's world position it lights
// what is within `reach`, throws a pool of light of `poolRadius` on the floor at `aim` (a world
// point) and, with `castsShadows`, a shadow of everything that casts one away from itself.
class Lamp : public Component {
    BULLRIDE_COMPONENT(Lamp)
public:
    Colour colour{1.0f, 0.95f, 0.85f, 1.0f};
    float reach = 12.0f;
    glm::vec3 aim{0.0f};
    float poolRadius = 0.0f;
    bool castsShadows = false;
};

} // namespace bullride
