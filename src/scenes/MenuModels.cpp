#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Turntable.h"
#include "scenes/ArenaLook.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"

namespace bullride::menu {

namespace {
// A model on show turns slowly on its stage.
GameObject& turning(Engine& e, GameObject& stage, const std::string& name) {
    GameObject& root = kit::node(e, name, &stage);
    root.add<Turntable>()->degreesPerSecond = 24.0f;
    return root;
}
} // namespace

GameObject& riderModel(Engine& e, GameObject& stage, int rider) {
    GameObject& root = turning(e, stage, rider == 0 ? "CowgirlModel" : "CowboyModel");
    const Colour shirt =
        rider == 1 ? Colour{0.20f, 0.40f, 0.85f, 1} : Colour{0.92f, 0.35f, 0.60f, 1};
    kit::mesh(e, "RiderBody", &root, Shape::Capsule, {0, 1.0f, 0}, {0.5f, 0.9f, 0.36f}, shirt);
    kit::mesh(e, "RiderHead", &root, Shape::Sphere, {0, 1.7f, 0}, {0.36f, 0.38f, 0.36f},
              {0.95f, 0.78f, 0.62f, 1});
    return root;
}

GameObject& bullModel(Engine& e, GameObject& stage, int level) {
    GameObject& root = turning(e, stage, "BullModel" + std::to_string(level));
    kit::mesh(e, "BullBody", &root, Shape::Capsule, {0, 1.3f, 0}, {1.0f, 2.2f, 1.0f},
              {0.46f, 0.27f, 0.15f, 1}, {90, 0, 0});
    kit::node(e, "Saddle", &root, {0, 1.8f, 0});
    return root;
}

GameObject& arenaModel(Engine& e, GameObject& stage, int arena) {
    const ArenaLook& look = arenaLook(arena);
    GameObject& root = turning(e, stage, "ArenaModel" + std::to_string(arena));
    kit::mesh(e, "ArenaGround", &root, Shape::Cylinder, {0, 0, 0}, {6, 0.1f, 6}, look.ground);
    return root;
}

} // namespace bullride::menu
