/*
 * Converts between local and world poses by walking up the chain of parents. Nothing is cached:
 * each world read recomputes from the local fields, so a change to a parent shows at once. The
 * setters work the other way, storing the local value that gives the wanted world pose under the
 * present parent.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace bullride {

// For example, -20 gives 340 and 725 gives 5.
float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, so values this close to a full turn
    // become 0.
    if (d >= 360.0f - 1e-4f)
        d = 0.0f;
    return d;
}

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

// Normalizes first because the matrix conversion expects a unit quaternion.
glm::vec3 eulerFromQuat(const glm::quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    return {normalizeDegrees(glm::degrees(pitch)), normalizeDegrees(glm::degrees(yaw)),
            normalizeDegrees(glm::degrees(roll))};
}

glm::quat Transform::localRotation() const {
    return quatFromEuler(localEuler);
}

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation());
    return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
    const GameObject* parent = owner_.parent();
    if (!parent)
        return localMatrix();
    return parent->transform().worldMatrix() * localMatrix();
}

glm::vec3 Transform::worldPosition() const {
    return glm::vec3(worldMatrix()[3]);
}

glm::quat Transform::worldRotation() const {
    const GameObject* parent = owner_.parent();
    if (!parent)
        return localRotation();
    return parent->transform().worldRotation() * localRotation();
}

glm::vec3 Transform::worldEuler() const {
    return eulerFromQuat(worldRotation());
}

// Needs a parent matrix that can be inverted, so no ancestor may have a zero scale. Under an
// unrotated parent at x = 10 with scale 2, world x = 14 is stored as 2.
void Transform::setWorldPosition(const glm::vec3& p) {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        localPosition = p;
        return;
    }
    localPosition = glm::vec3(glm::inverse(parent->transform().worldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::setWorldRotation(const glm::quat& q) {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        localEuler = eulerFromQuat(q);
        return;
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localEuler = eulerFromQuat(glm::inverse(parent->transform().worldRotation()) * q);
}

void Transform::setWorldEuler(const glm::vec3& degrees) {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        // Keep the caller's angles as given, so a held angle does not jump to its equivalent.
        localEuler = degrees;
        return;
    }
    setWorldRotation(quatFromEuler(degrees));
}

} // namespace bullride
