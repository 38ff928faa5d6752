#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Plane };

// A simple mesh the front end draws at the object's world pose: a unit shape scaled by `size`
// and the object's scale, lit, in one colour.
class MeshShape : public Component {
    BULLRIDE_COMPONENT(MeshShape)
public:
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    Colour colour;
    bool castsShadow = true;
    // Never moves, changes or goes away while its scene runs (the floor, the fence, the
    // stands): the front end may draw it once and keep the picture.
    bool stationary = false;
};

} // namespace bullride
