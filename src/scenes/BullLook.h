#pragma once

#include "engine/Component.h"

#include <array>
#include <glm/glm.hpp>

namespace bullride {

class GameObject;

// How the bull is built, for the front end that draws its jerks as bucks: the parts it poses
// and where they join, in the space of `model` (the bull's model node: origin on the floor
// under the bull at rest, the bull facing +z). Data only: nothing here moves anything.
class BullLook : public Component {
    BULLRIDE_COMPONENT(BullLook)
public:
    GameObject* model = nullptr;
    GameObject* body = nullptr;        // the barrel: a capsule along z
    std::array<GameObject*, 4> legs{}; // front left, front right, hind left, hind right
    std::array<GameObject*, 4> hooves{};
    std::array<glm::vec3, 4> hips{};
    GameObject* tail = nullptr;
    float legWidth = 0.2f;
    float hoofHeight = 0.14f;
    // The top of the back where the seat rests, and the seat's height above it.
    glm::vec3 saddle{0.0f};
    float seatAbove = 0.06f;
    // The barrel: its axis from hind to front end and its radius.
    glm::vec3 bodyHind{0.0f}, bodyFront{0.0f};
    float bodyRadius = 0.5f;
};

} // namespace bullride
