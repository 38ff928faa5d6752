#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Lighting.h"
#include "platform/MeshShape.h"
#include "ride/AudienceAnimations.h"
#include "ride/Rotation.h"
#include "scenes/ArenaLook.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"

#include <cmath>
#include <string>

namespace bullride {

namespace {
constexpr float kFenceRadius = 5.5f;
constexpr int kFencePosts = 18;

void buildLightAndCamera(Engine& e, const ArenaLook& look) {
    auto* light = e.create("Light").add<Lighting>();
    light->sky = look.sky;
    light->ambient = look.ambient;
    light->light = look.light;
    light->lightDirection = look.lightDirection;

    GameObject& cam =
        kit::node(e, "Main Camera", nullptr, {0.0f, 4.4f, 10.5f}, {-15.0f, 0.0f, 0.0f});
    cam.setTag("MainCamera");
    cam.add<Camera>()->fieldOfViewDegrees = 52.0f;
}

void buildFence(Engine& e, const ArenaLook& look, GameObject& arena) {
    GameObject& fence = kit::node(e, "Fence", &arena);
    const float step = 2.0f * 3.14159265f / kFencePosts;
    const float railLength = 2.0f * kFenceRadius * std::sin(step / 2.0f) + 0.1f;
    for (int i = 0; i < kFencePosts; ++i) {
        float a = step * static_cast<float>(i);
        glm::vec3 p{kFenceRadius * std::sin(a), 0.0f, kFenceRadius * std::cos(a)};
        // The stretch in front of the camera stays open so nothing hides the bull.
        if (p.z > 2.0f && std::fabs(p.x) < 4.5f)
            continue;
        kit::mesh(e, "Post" + std::to_string(i), &fence, Shape::Cylinder, p + glm::vec3(0, 0.6f, 0),
                  {0.16f, 1.2f, 0.16f}, look.fence);
        float mid = a + step / 2.0f;
        glm::vec3 m{kFenceRadius * std::cos(step / 2.0f) * std::sin(mid), 0.0f,
                    kFenceRadius * std::cos(step / 2.0f) * std::cos(mid)};
        float yaw = glm::degrees(mid);
        for (float h : {0.45f, 0.95f})
            kit::mesh(e, "Rail" + std::to_string(i), &fence, Shape::Box, m + glm::vec3(0, h, 0),
                      {railLength, 0.1f, 0.06f}, look.fence, {0.0f, yaw, 0.0f});
    }
}

void buildCrowd(Engine& e, const ArenaLook& look, GameObject& arena) {
    GameObject& stands = kit::mesh(e, "Stands", &arena, Shape::Box, {0.0f, 0.6f, -9.0f},
                                   {22.0f, 1.2f, 3.0f}, look.stands);
    stands.get<MeshShape>()->castsShadow = false;
    kit::mesh(e, "StandsBack", &arena, Shape::Box, {0.0f, 1.6f, -10.3f}, {22.0f, 1.0f, 1.2f},
              look.stands);
    int member = 0;
    for (int row = 0; row < 2; ++row) {
        GameObject& rowNode = kit::node(e, "CrowdRow" + std::to_string(row), &arena,
                                        {0.0f, 1.2f + row * 1.0f, -8.3f - row * 1.4f});
        for (int i = 0; i < 11; ++i) {
            float x = -9.0f + i * 1.8f + (row ? 0.9f : 0.0f);
            GameObject& fan =
                kit::node(e, "Fan" + std::to_string(member), &rowNode, {x, 0.0f, 0.0f});
            Colour shirt = look.shirts[static_cast<std::size_t>(member % 4)];
            kit::mesh(e, "FanBody", &fan, Shape::Capsule, {0, 0.45f, 0}, {0.5f, 0.9f, 0.4f}, shirt);
            kit::mesh(e, "FanHead", &fan, Shape::Sphere, {0, 1.05f, 0}, {0.34f, 0.34f, 0.34f},
                      {0.93f, 0.76f, 0.60f, 1});
            auto* anim = fan.add<AudienceAnimations>();
            anim->rotate = member % 2 == 1; // sway and bob side by side
            ++member;
        }
    }
}

// Pinwheels on poles just behind the stands, either side of the bull and clear of the grip bar:
// each turns about an axis pointing at the camera so the player sees it go round.
void buildSpinners(Engine& e, const ArenaLook& look, GameObject& arena, int arena_) {
    constexpr float kHubHeight = 4.3f;
    constexpr float kPoleZ = -10.8f;
    const float xs[] = {-4.0f, 4.0f};
    for (int i = 0; i < 2; ++i) {
        kit::mesh(e, "SpinnerPole" + std::to_string(i), &arena, Shape::Cylinder,
                  {xs[i], kHubHeight / 2.0f, kPoleZ - 0.15f}, {0.14f, kHubHeight, 0.14f},
                  look.fence);
        // Tipped forward so the spinner's vertical axis faces the camera.
        GameObject& mount = kit::node(e, "SpinnerMount" + std::to_string(i), &arena,
                                      {xs[i], kHubHeight, kPoleZ}, {90.0f, 0.0f, 0.0f});
        GameObject& spinner = kit::node(e, "Spinner" + std::to_string(i), &mount);
        auto* rot = spinner.add<Rotation>();
        rot->rotSpeed = arena_ == 2 ? 140.0f : 90.0f;
        if (i == 1)
            rot->rotSpeed = -rot->rotSpeed;
        kit::mesh(e, "Hub", &spinner, Shape::Cylinder, {0, 0, 0}, {0.22f, 0.2f, 0.22f}, look.fence);
        for (int blade = 0; blade < 3; ++blade) {
            float yaw = blade * 120.0f;
            kit::mesh(
                e, "Blade", &spinner, Shape::Box,
                {0.45f * std::sin(glm::radians(yaw)), 0.0f, 0.45f * std::cos(glm::radians(yaw))},
                {0.38f, 0.08f, 0.9f}, look.banner, {0.0f, yaw, 0.0f});
        }
    }
}

// Each arena's own props, placed where the camera sees them: beside the bull inside the ring and
// above the stands, never under the grip bar or the buttons.
void buildProps(Engine& e, const ArenaLook& look, GameObject& arena, int arena_) {
    if (arena_ == 0) {
        // A barn over the stands and hay bales stacked at the back of the ring.
        const Colour red{0.70f, 0.16f, 0.12f, 1};
        const Colour white{0.92f, 0.90f, 0.84f, 1};
        GameObject& barn = kit::node(e, "Barn", &arena, {1.2f, 0.0f, -15.0f});
        kit::mesh(e, "BarnWall", &barn, Shape::Box, {0, 2.1f, 0}, {5.0f, 4.2f, 3.0f}, red);
        kit::mesh(e, "BarnRoofLeft", &barn, Shape::Box, {-1.25f, 4.55f, 0}, {2.9f, 0.22f, 3.2f},
                  {0.35f, 0.22f, 0.16f, 1}, {0, 0, 21});
        kit::mesh(e, "BarnRoofRight", &barn, Shape::Box, {1.25f, 4.55f, 0}, {2.9f, 0.22f, 3.2f},
                  {0.35f, 0.22f, 0.16f, 1}, {0, 0, -21});
        kit::mesh(e, "BarnDoor", &barn, Shape::Box, {0, 3.2f, 1.52f}, {1.4f, 1.4f, 0.04f}, white);
        const Colour hay{0.86f, 0.74f, 0.36f, 1};
        for (float side : {-1.0f, 1.0f}) {
            kit::mesh(e, "HayBale", &arena, Shape::Box, {side * 3.0f, 0.35f, -3.7f},
                      {1.0f, 0.7f, 0.7f}, hay, {0, side * 25.0f, 0});
            kit::mesh(e, "HayBale", &arena, Shape::Box, {side * 2.3f, 0.35f, -4.3f},
                      {1.0f, 0.7f, 0.7f}, hay, {0, side * 35.0f, 0});
            kit::mesh(e, "HayBale", &arena, Shape::Box, {side * 2.65f, 1.05f, -4.0f},
                      {1.0f, 0.7f, 0.7f}, hay, {0, side * 30.0f, 0});
        }
    } else if (arena_ == 1) {
        // Cacti outside the fence and lanterns strung over the stands under the low sun.
        const Colour cactus{0.30f, 0.55f, 0.25f, 1};
        for (float side : {-1.0f, 1.0f}) {
            GameObject& c = kit::mesh(e, "Cactus", &arena, Shape::Capsule,
                                      {side * 3.7f, 1.1f, -6.0f}, {0.5f, 2.2f, 0.5f}, cactus);
            kit::mesh(e, "CactusArm", &c, Shape::Capsule, {side * -0.35f, 0.25f, 0},
                      {0.28f, 0.8f, 0.28f}, cactus, {0, 0, side * 40.0f});
        }
        for (int i = 0; i < 7; ++i)
            kit::mesh(e, "Lantern", &arena, Shape::Sphere,
                      {-3.6f + 1.2f * i, 4.6f - 0.25f * (i % 2), -11.0f}, {0.34f, 0.34f, 0.34f},
                      {1.0f, 0.85f, 0.35f, 1});
        kit::mesh(e, "LanternLine", &arena, Shape::Box, {0.0f, 4.75f, -11.05f},
                  {7.6f, 0.03f, 0.03f}, {0.20f, 0.12f, 0.08f, 1});
    } else {
        // Floodlight towers at the stands' corners, the lamps tipped up to catch the light.
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 4.7f;
            kit::mesh(e, "Tower", &arena, Shape::Cylinder, {x, 2.45f, -12.0f}, {0.3f, 4.9f, 0.3f},
                      look.fence);
            GameObject& lamp =
                kit::mesh(e, "Floodlight", &arena, Shape::Box, {x, 4.95f, -11.8f},
                          {1.5f, 0.7f, 0.3f}, {0.30f, 0.32f, 0.36f, 1}, {-50.0f, 0.0f, 0.0f});
            for (int bulb = 0; bulb < 3; ++bulb)
                kit::mesh(e, "FloodlightBulb", &lamp, Shape::Sphere,
                          {-0.45f + 0.45f * bulb, 0.0f, 0.16f}, {0.34f, 0.34f, 0.16f},
                          {1.0f, 1.0f, 0.88f, 1});
        }
    }
}
// What stands still: every mesh of the arena except those under something that moves it (the
// crowd's bobbing, the spinners).
void markStationary(GameObject& node) {
    if (node.get<AudienceAnimations>() || node.get<Rotation>())
        return;
    if (auto* mesh = node.get<MeshShape>())
        mesh->stationary = true;
    for (GameObject* child : node.children())
        markStationary(*child);
}
} // namespace

void buildArena(Engine& e, const ArenaLook& look, int arenaIndex) {
    buildLightAndCamera(e, look);
    GameObject& arena = kit::node(e, "Arena");
    GameObject& ground = kit::mesh(e, "Ground", &arena, Shape::Box, {0.0f, -0.05f, 0.0f},
                                   {40.0f, 0.1f, 40.0f}, look.ground);
    ground.get<MeshShape>()->castsShadow = false;
    GameObject& ring =
        kit::mesh(e, "Ring", &arena, Shape::Cylinder, {0.0f, 0.005f, 0.0f},
                  {2 * kFenceRadius, 0.01f, 2 * kFenceRadius},
                  {look.ground.r * 0.9f, look.ground.g * 0.9f, look.ground.b * 0.9f, 1});
    ring.get<MeshShape>()->castsShadow = false;
    buildFence(e, look, arena);
    buildCrowd(e, look, arena);
    buildSpinners(e, look, arena, arenaIndex);
    buildProps(e, look, arena, arenaIndex);
    markStationary(arena);
}

} // namespace bullride
