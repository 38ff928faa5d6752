#pragma once

#include "engine/Component.h"
#include "engine/Picture.h"

#include <glm/glm.hpp>

namespace bullride {

// A flat picture in the world, centred on its object, facing the camera's -z.
class SpriteRenderer : public Component {
    BULLRIDE_COMPONENT(SpriteRenderer)
public:
    PictureRef sprite;
    // The picture's width and height in world units at a world scale of 1.
    glm::vec2 size{1.0f, 1.0f};

    // Width and height of the sprite's bounds in world units, at the object's world scale.
    glm::vec2 worldSize() const;
};

} // namespace bullride
