#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Lighting.h"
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

void buildSpinners(Engine& e, const ArenaLook& look, GameObject& arena, int arena_) {
    const float xs[] = {-7.5f, 7.5f};
    for (int i = 0; i < 2; ++i) {
        GameObject& pole = kit::mesh(e, "SpinnerPole" + std::to_string(i), &arena, Shape::Cylinder,
                                     {xs[i], 1.75f, -6.0f}, {0.14f, 3.5f, 0.14f}, look.fence);
        GameObject& spinner =
            kit::node(e, "Spinner" + std::to_string(i), &arena, {xs[i], 3.6f, -6.0f});
        auto* rot = spinner.add<Rotation>();
        rot->rotSpeed = arena_ == 2 ? 140.0f : 90.0f;
        if (i == 1)
            rot->rotSpeed = -rot->rotSpeed;
        for (int blade = 0; blade < 3; ++blade) {
            float yaw = blade * 120.0f;
            kit::mesh(
                e, "Blade", &spinner, Shape::Box,
                {0.55f * std::sin(glm::radians(yaw)), 0.0f, 0.55f * std::cos(glm::radians(yaw))},
                {0.2f, 0.5f, 1.1f}, look.banner, {0.0f, yaw, 0.0f});
        }
        (void)pole;
    }
}

void buildProps(Engine& e, const ArenaLook& look, GameObject& arena, int arena_) {
    if (arena_ == 0) {
        // Hay bales and a barn wall.
        for (int i = 0; i < 4; ++i)
            kit::mesh(e, "HayBale", &arena, Shape::Box, {-4.5f + 3.0f * i, 0.35f, 6.8f},
                      {1.0f, 0.7f, 0.7f}, {0.86f, 0.74f, 0.36f, 1});
        kit::mesh(e, "Barn", &arena, Shape::Box, {9.0f, 2.0f, -4.0f}, {3.0f, 4.0f, 4.0f},
                  {0.70f, 0.16f, 0.12f, 1});
    } else if (arena_ == 1) {
        // Cacti and lanterns under the low sun.
        for (int i = 0; i < 3; ++i)
            kit::mesh(e, "Cactus", &arena, Shape::Capsule,
                      {-9.0f + 9.0f * i, 1.0f, -5.0f + (i == 1 ? -2.0f : 0.0f)}, {0.5f, 2.0f, 0.5f},
                      {0.30f, 0.55f, 0.25f, 1});
        for (int i = 0; i < 6; ++i)
            kit::mesh(e, "Lantern", &arena, Shape::Sphere, {-6.0f + 2.4f * i, 2.8f, -6.8f},
                      {0.3f, 0.3f, 0.3f}, {1.0f, 0.85f, 0.35f, 1});
    } else {
        // Floodlight towers.
        for (float x : {-10.0f, 10.0f}) {
            kit::mesh(e, "Tower", &arena, Shape::Cylinder, {x, 4.0f, -7.5f}, {0.3f, 8.0f, 0.3f},
                      {0.55f, 0.58f, 0.62f, 1});
            kit::mesh(e, "Floodlight", &arena, Shape::Box, {x, 8.2f, -7.3f}, {1.6f, 0.8f, 0.4f},
                      {1.0f, 1.0f, 0.9f, 1});
        }
    }
    (void)look;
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
}

} // namespace bullride
