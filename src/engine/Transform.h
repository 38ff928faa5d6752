#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bullride {

class GameObject;

// Position, Euler angles (degrees) and scale relative to the parent. Rotations compose as
// roll about z, then pitch about x, then yaw about y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::vec3 localEuler{0.0f};
    glm::vec3 localScale{1.0f};

    glm::quat localRotation() const;
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;

    glm::vec3 worldPosition() const;
    glm::quat worldRotation() const;
    glm::vec3 worldEuler() const;
    void setWorldPosition(const glm::vec3& p);
    void setWorldRotation(const glm::quat& q);
    void setWorldEuler(const glm::vec3& degrees);

private:
    GameObject& owner_;
};

glm::quat quatFromEuler(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& q);
// An angle in [0, 360).
float normalizeDegrees(float degrees);

} // namespace bullride
