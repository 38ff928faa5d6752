#pragma once

#include "engine/Colour.h"
#include "engine/MeshShape.h"
#include "engine/Picture.h"
#include "widgets/UIRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <unordered_map>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
} // namespace bullride

namespace bullride::render {

// One mesh to draw: the unit shape's full transform (pose, offset and size included).
struct MeshDraw {
    const GameObject* object = nullptr;
    Shape shape = Shape::Box;
    float capsuleHeight = 1.0f; // which capsule mesh, for Shape::Capsule
    glm::mat4 model{1.0f};
    Colour colour;
    bool castsShadow = true;
    bool stationary = false;
};

// Poses laid over the scene's own for drawing only: an object's whole drawing matrix (`world`),
// or the local part of it in place of its transform and clip pose (`local`). Its children
// follow either way.
struct DrawnPoses {
    std::unordered_map<const GameObject*, glm::mat4> world;
    std::unordered_map<const GameObject*, glm::mat4> local;
    bool empty() const { return world.empty() && local.empty(); }
};

// Every active object's MeshShape, placed at its world pose with the poses of its animated
// ancestors (and its own) applied, and the drawn poses over them. What stands on a model
// view's stage is left to that view.
std::vector<MeshDraw> collectMeshes(const Engine& engine, const DrawnPoses* poses = nullptr);
// The meshes on one model view's stage, placed in the stage's own space. `hiddenToo`: the
// models put on it but not shown (a locked page's) are taken too; `turn`: each model turned
// about its own upright axis by that many degrees.
std::vector<MeshDraw> collectStage(const GameObject& stage, bool hiddenToo = false,
                                   float turn = 0.0f);
// The object stands on a model view's stage (the view's own object included).
bool onStage(const GameObject& object);

// A flat picture of the world (a SpriteRenderer) where the scene's camera shows it, in layout
// units, with its picture.
struct SpriteDraw {
    ScreenRect area;
    PictureRef picture;
};
std::vector<SpriteDraw> collectSprites(const Engine& engine, float aspect);

// An object's drawing matrix: its world matrix with animation poses and drawn poses applied.
glm::mat4 drawMatrix(const GameObject& object, const DrawnPoses* poses = nullptr);
// The matrix the unit shape of a MeshShape is drawn with, from its object's drawing matrix.
glm::mat4 shapeMatrix(const MeshShape& mesh, const glm::mat4& objectMatrix,
                      float* capsuleHeight = nullptr);

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
};

// The first active camera seen at that aspect (width / height); none without a camera.
std::optional<CameraView> cameraView(const Engine& engine, float aspect);

// A soft blob on the ground for a shadow caster: centre, the radius along the shadow's length
// and across it, the direction it falls in (yaw about y, degrees) and its darkness.
struct ShadowBlob {
    glm::vec3 centre{0.0f};
    glm::vec2 radius{0.0f}; // x along the shadow, y across
    float yawDegrees = 0.0f;
    float strength = 0.0f;
};
// The shadow a light travelling along `lightDirection` gives the caster: under it for a light
// from straight above, stretched away from the light the lower it stands. None for what is
// under the ground, too high or too small to matter.
std::optional<ShadowBlob> shadowFor(const glm::mat4& model,
                                    glm::vec3 lightDirection = {0.0f, -1.0f, 0.0f});

} // namespace bullride::render
