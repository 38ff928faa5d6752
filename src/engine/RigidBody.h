#pragma once

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

// A point body: impulses change its velocity, gravity pulls it down, and it comes to rest on
// the ground plane. A kinematic body is moved only by its transform.
class RigidBody : public Component {
    BULLRIDE_COMPONENT(RigidBody)
public:
    bool kinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float groundHeight = 0.0f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f}; // degrees per second, for a tumbling fall

    void addImpulse(const glm::vec3& impulse);
    void simulate(float dt);
    bool resting() const { return resting_; }

private:
    bool resting_ = false;
};

} // namespace bullride
