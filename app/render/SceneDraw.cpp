/*
 * Gathers what the scene draws into plain lists: meshes with their matrices, sprites as layout
 * rectangles, the camera's view and projection, and a blob of shadow on the floor. Matrices come
 * from MatrixCache, which works each object out once through its parents and lets the given
 * DrawnPoses stand in for an object's own place. collectMeshes leaves out whatever stands under a
 * ModelView, while collectStage gathers one stage's models in that stage's own coordinates.
 */
#include "render/SceneDraw.h"

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ModelView.h"
#include "render/Meshes.h"
#include "render/PointerIndex.h"
#include "render/Poses.h"
#include "widgets/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace bullride::render {

namespace {
glm::mat4 poseOf(const GameObject& o) {
    const Animation* anim = o.get<Animation>();
    if (!anim || anim->playing().empty())
        return glm::mat4(1.0f);
    return poseTransform(anim->playing(), anim->clipTime());
}

// Good for one collection only: a matrix kept here isn't worked out again if its object moves. An
// empty set of poses counts as none.
class MatrixCache {
public:
    explicit MatrixCache(const DrawnPoses* poses, std::size_t objects = 64)
        : poses_(poses && !poses->empty() ? poses : nullptr), index_(objects) {
        matrices_.reserve(objects);
    }
    // The first that applies wins: a remembered matrix, a world override, which ignores the
    // parents, a local override, then the object's own matrix with its animation. The last two are
    // carried by the parent's matrix, so children of an overridden object follow the override.
    glm::mat4 of(const GameObject& o) {
        if (const int* at = index_.find(&o))
            return matrices_[static_cast<std::size_t>(*at)];
        glm::mat4 m;
        if (poses_) {
            if (auto w = poses_->world.find(&o); w != poses_->world.end())
                return remember(o, w->second);
        }
        auto l = poses_ ? poses_->local.find(&o) : decltype(poses_->local.end()){};
        if (poses_ && l != poses_->local.end())
            m = l->second;
        else
            m = o.transform().localMatrix() * poseOf(o);
        if (const GameObject* p = o.parent())
            m = of(*p) * m;
        return remember(o, m);
    }

private:
    // The index is the size before the push. The reference lasts only until a later push moves the
    // storage, so `of` hands out a copy.
    const glm::mat4& remember(const GameObject& o, const glm::mat4& m) {
        index_.set(&o, static_cast<int>(matrices_.size()));
        matrices_.push_back(m);
        return matrices_.back();
    }
    const DrawnPoses* poses_;
    PointerIndex<GameObject> index_;
    std::vector<glm::mat4> matrices_;
};
} // namespace

glm::mat4 drawMatrix(const GameObject& object, const DrawnPoses* poses) {
    MatrixCache cache(poses);
    return cache.of(object);
}

// The size scales the mesh before the offset is added, so the offset isn't stretched by it.
// capsuleHeight may be null and is written only for a capsule.
glm::mat4 shapeMatrix(const MeshShape& mesh, const glm::mat4& objectMatrix, float* capsuleHeight) {
    glm::vec3 scale = mesh.size;
    if (mesh.shape == Shape::Capsule) {
        const CapsuleFit fit = fitCapsule(mesh.size);
        if (capsuleHeight)
            *capsuleHeight = fit.meshHeight;
        scale = fit.scale;
    }
    return glm::scale(glm::translate(objectMatrix, mesh.offset), scale);
}

namespace {
// Which objects stand on a stage, worked out once per object per collection.
class StageCache {
public:
    explicit StageCache(std::size_t objects) : known_(objects) {}
    // Answers for the parents are remembered on the way up, so siblings share one walk.
    bool onStage(const GameObject& o) {
        if (const int* known = known_.find(&o))
            return *known != 0;
        const bool staged = o.get<ModelView>() || (o.parent() && onStage(*o.parent()));
        known_.set(&o, staged ? 1 : 0);
        return staged;
    }

private:
    PointerIndex<GameObject> known_;
};

MeshDraw meshDraw(const GameObject& o, const MeshShape& mesh, const glm::mat4& objectMatrix) {
    MeshDraw d;
    d.object = &o;
    d.shape = mesh.shape;
    d.colour = mesh.colour;
    d.castsShadow = mesh.castsShadow;
    d.stationary = mesh.stationary;
    d.model = shapeMatrix(mesh, objectMatrix, &d.capsuleHeight);
    return d;
}
} // namespace

bool onStage(const GameObject& object) {
    for (const GameObject* a = &object; a; a = a->parent())
        if (a->get<ModelView>())
            return true;
    return false;
}

// hiddenToo lets in only switched-off models standing directly on the stage; a hidden part deeper
// down stays out, along with all beneath it. A stage that isn't active itself gives an empty list.
std::vector<MeshDraw> collectStage(const GameObject& stage, bool hiddenToo, float turn) {
    std::vector<MeshDraw> out;
    if (!stage.activeInHierarchy())
        return out;
    MatrixCache cache(nullptr);
    const glm::mat4 toStage = glm::inverse(cache.of(stage));
    // What stands on it: its shown children, theirs, and so on.
    // Each model with the turn it is drawn with: about the upright through its own origin.
    std::vector<std::pair<const GameObject*, glm::mat4>> open;
    for (const GameObject* model : stage.children()) {
        glm::mat4 turned(1.0f);
        if (turn != 0.0f) {
            const glm::vec3 at(toStage * cache.of(*model)[3]);
            // Read from the last factor: the model's origin goes to zero, is turned there and goes
            // back. Without the two moves a model standing at x 2 would circle the stage instead
            // of turning in place.
            turned = glm::translate(glm::mat4(1.0f), at) *
                     glm::rotate(glm::mat4(1.0f), glm::radians(turn), {0.0f, 1.0f, 0.0f}) *
                     glm::translate(glm::mat4(1.0f), -at);
        }
        open.emplace_back(model, turned);
    }
    while (!open.empty()) {
        const auto [o, turned] = open.back();
        open.pop_back();
        const bool model = o->parent() == &stage;
        if ((!o->activeSelf() && !(hiddenToo && model)) || o->destroyed())
            continue;
        if (const MeshShape* mesh = o->get<MeshShape>(); mesh && mesh->enabled())
            out.push_back(meshDraw(*o, *mesh, turned * toStage * cache.of(*o)));
        for (const GameObject* child : o->children())
            open.emplace_back(child, turned);
    }
    return out;
}

std::vector<SpriteDraw> collectSprites(const Engine& engine, float aspect) {
    std::vector<SpriteDraw> out;
    const std::optional<CameraView> view = cameraView(engine, aspect);
    if (!view)
        return out;
    const glm::mat4 viewProjection = view->projection * view->view;
    for (const GameObject* o : engine.objects()) {
        // Whether it is shown is a flag; what it holds takes a look through its components.
        if (!o->activeInHierarchy())
            continue;
        const SpriteRenderer* sprite = o->get<SpriteRenderer>();
        if (!sprite || !sprite->enabled())
            continue;
        // Its corners through the camera, to the layout; it faces the camera, so two do.
        const glm::mat4 m = drawMatrix(*o);
        const glm::vec2 half = sprite->size * 0.5f;
        // The bounds start inside out, so a sprite with no corner in front of the camera fails the
        // size test below and is left out.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec4 clip =
                    viewProjection * m * glm::vec4(sx * half.x, sy * half.y, 0.0f, 1.0f);
                // A corner level with the camera or behind it has no place on the screen: dividing
                // by its w would blow up or mirror it.
                if (!(clip.w > 1e-6f))
                    continue;
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                // Maps -1 to 1 onto the 540 by 960 layout, so the middle of the view lands on 270,
                // 480.
                const glm::vec2 layout{(ndc.x + 1.0f) * 0.5f * 540.0f,
                                       (ndc.y + 1.0f) * 0.5f * 960.0f};
                lo = glm::min(lo, layout);
                hi = glm::max(hi, layout);
            }
        if (hi.x > lo.x && hi.y > lo.y)
            out.push_back({{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, sprite->sprite});
    }
    return out;
}

std::vector<MeshDraw> collectMeshes(const Engine& engine, const DrawnPoses* poses) {
    std::vector<MeshDraw> out;
    const std::vector<GameObject*> objects = engine.objects();
    MatrixCache cache(poses, objects.size());
    StageCache stages(objects.size());
    for (const GameObject* o : objects) {
        if (!o->activeInHierarchy())
            continue;
        const MeshShape* mesh = o->get<MeshShape>();
        if (!mesh || !mesh->enabled() || stages.onStage(*o))
            continue;
        out.push_back(meshDraw(*o, *mesh, cache.of(*o)));
    }
    return out;
}

std::optional<CameraView> cameraView(const Engine& engine, float aspect) {
    const Camera* cam = engine.findComponent<Camera>();
    if (!cam)
        return std::nullopt;
    const Transform& t = cam->object().transform();
    CameraView v;
    v.eye = t.worldPosition();
    const glm::quat rot = glm::normalize(t.worldRotation());
    v.forward = rot * glm::vec3(0.0f, 0.0f, -1.0f);
    // Only position and rotation go in, so a scale on the camera's object doesn't stretch the
    // view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.eye) * glm::mat4_cast(rot);
    v.view = glm::inverse(pose);
    // Negated so that NaN falls back to the layout's own proportions too, along with zero and
    // negative values.
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        aspect = 540.0f / 960.0f;
    const float nearPlane = std::max(cam->nearPlane, 0.001f);
    // Keeps the far plane beyond the near one: 0 and 0 become 0.001 and 0.002.
    const float farPlane = std::max(cam->farPlane, nearPlane * 2.0f);
    if (cam->orthographic) {
        const float h = std::max(cam->orthographicSize, 0.001f);
        v.projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        const float fov = std::clamp(cam->fieldOfViewDegrees, 1.0f, 179.0f);
        v.projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
    }
    return v;
}

// Lays a flat ellipse on the floor at height 0, drawn out away from the light. The steps below
// follow a unit cube whose middle is 1 above the floor, lit along (0.6, -0.8, 0).
std::optional<ShadowBlob> shadowFor(const glm::mat4& model, glm::vec3 lightDirection) {
    const glm::vec3 centre(model[3]);
    // Half the extent of the transformed unit box along each world axis.
    glm::vec3 half(0.0f);
    // Each column adds the size of its share, so a unit cube turned 45 degrees about y reaches 0.5
    // * (0.707 + 0.707) = 0.707 along x.
    for (int axis = 0; axis < 3; ++axis)
        for (int col = 0; col < 3; ++col)
            half[axis] += 0.5f * std::abs(model[col][axis]);
    const float bottom = centre.y - half.y;
    const float top = centre.y + half.y;
    // A caster wholly below the floor, or with its underside more than 4 above it, leaves no
    // shadow.
    if (top < 0.0f || bottom > 4.0f)
        return std::nullopt;
    if (std::max(half.x, half.z) < 0.04f)
        return std::nullopt;
    ShadowBlob b;
    float across = std::max(half.x, half.z) * 1.1f;
    float along = across;
    glm::vec2 reach(0.0f);
    if (glm::length(lightDirection) > 1e-6f) {
        const glm::vec3 l = glm::normalize(lightDirection);
        // Where the light through the caster's middle meets the floor, capped for a low sun.
        const float down = std::max(-l.y, 0.2f);
        // For the example cube this is 0.6 * (1 / 0.8) = 0.75 along x. Light from straight above
        // gives 0, and the blob stays round.
        reach = glm::vec2(l.x, l.z) * (std::max(centre.y, 0.0f) / down);
        const float len = glm::length(reach);
        if (len > 5.0f)
            reach *= 5.0f / len;
    }
    const float length = glm::length(reach);
    b.centre = {centre.x + reach.x * 0.5f, 0.0f, centre.z + reach.y * 0.5f};
    // The unturned cube has across 0.55, so along becomes 0.55 + 0.375 + 0.5 * 0.4 = 1.125, and
    // the strength below comes to about 0.23.
    along += length * 0.5f + half.y * (length > 0.01f ? 0.4f : 0.0f);
    b.radius = {along, across};
    // The z part is negated because a positive turn about y carries x towards negative z. A reach
    // near zero has no direction, so the turn is then 0.
    b.yawDegrees = length > 1e-4f ? glm::degrees(std::atan2(-reach.y, reach.x)) : 0.0f;
    // Fainter the higher the caster floats and the longer the shadow is drawn out.
    b.strength = 0.42f * std::clamp(1.0f - std::max(bottom, 0.0f) / 4.0f, 0.15f, 1.0f) *
                 std::clamp(across / along * 1.3f, 0.45f, 1.0f);
    return b;
}

} // namespace bullride::render
