/*
 * Steps a body by changing its velocity first and then moving it with the new velocity. Landing
 * clears both velocities and sets resting_, after which simulate does nothing until addImpulse
 * wakes the body.
 */
#include "engine/RigidBody.h"

#include "engine/GameObject.h"

namespace bullride {

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (kinematic || mass <= 0.0f)
        return;
    velocity += impulse / mass;
    resting_ = false;
}

void RigidBody::simulate(float dt) {
    if (kinematic || resting_)
        return;
    if (useGravity)
        velocity += gravity * dt;
    Transform& t = object().transform();
    glm::vec3 p = t.worldPosition() + velocity * dt;
    // Checking for downward motion lets a body knocked upward leave the ground instead of landing
    // again at once.
    if (p.y <= groundHeight && velocity.y <= 0.0f) {
        p.y = groundHeight;
        velocity = glm::vec3(0.0f);
        angularVelocity = glm::vec3(0.0f);
        resting_ = true;
    }
    t.setWorldPosition(p);
    if (!resting_) {
        glm::vec3 e = t.localEuler + angularVelocity * dt;
        t.localEuler = {normalizeDegrees(e.x), normalizeDegrees(e.y), normalizeDegrees(e.z)};
    }
}

} // namespace bullride
