#pragma once

#include "platform/Colour.h"
#include "platform/MeshShape.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
} // namespace bullride

namespace bullride::desktop {

// One mesh to draw: the unit shape's full transform (pose, offset and size included).
struct MeshDraw {
    const GameObject* object = nullptr;
    Shape shape = Shape::Box;
    float capsuleHeight = 1.0f; // which capsule mesh, for Shape::Capsule
    glm::mat4 model{1.0f};
    Colour colour;
    bool castsShadow = true;
};

// Every active object's MeshShape, placed at its world pose with the poses of its animated
// ancestors (and its own) applied.
std::vector<MeshDraw> collectMeshes(const Engine& engine);

// An object's drawing matrix: its world matrix with animation poses applied.
glm::mat4 drawMatrix(const GameObject& object);

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
};

// The first active camera seen at that aspect (width / height); none without a camera.
std::optional<CameraView> cameraView(const Engine& engine, float aspect);

// A blob on the ground under a shadow caster: centre, radii on x and z and darkness.
struct ShadowBlob {
    glm::vec3 centre{0.0f};
    glm::vec2 radius{0.0f};
    float strength = 0.0f;
};
// None for what is under the ground, too high or too small to matter.
std::optional<ShadowBlob> shadowFor(const glm::mat4& model);

} // namespace bullride::desktop
