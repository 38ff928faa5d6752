#include "ride/Rotation.h"

#include "engine/GameObject.h"

namespace bullride {

void Rotation::update(float dt) {
    glm::vec3& e = object().transform().localEuler;
    // Kept in one turn so a spinner left running for hours keeps its precision.
    e.y = normalizeDegrees(e.y + rotSpeed * dt);
}

} // namespace bullride
