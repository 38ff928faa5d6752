#include "widgets/SpriteRenderer.h"

#include "engine/GameObject.h"

namespace bullride {

glm::vec2 SpriteRenderer::worldSize() const {
    const glm::mat4 world = object().transform().worldMatrix();
    // The lengths of the world matrix's x and y axes are the object's world scale on them.
    const float sx = glm::length(glm::vec3(world[0]));
    const float sy = glm::length(glm::vec3(world[1]));
    return {size.x * sx, size.y * sy};
}

} // namespace bullride
