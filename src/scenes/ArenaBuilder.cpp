#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lamp.h"
#include "engine/Lighting.h"
#include "engine/Maths.h"
#include "engine/MeshShape.h"
#include "ride/AudienceAnimations.h"
#include "ride/Rotation.h"
#include "scenes/ArenaLook.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace bullride {

namespace {
constexpr float kRingRadius = 5.5f; // the ring's sand floor

enum class Ring { Corral, RoundWall, Octagon };

Colour mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void buildLightAndCamera(Engine& e, const ArenaLook& look) {
    auto* light = e.create("Light").add<Lighting>();
    light->sky = look.sky;
    light->ambient = look.ambient;
    light->light = look.light;
    light->lightDirection = look.lightDirection;

    GameObject& cam =
        kit::node(e, "Main Camera", nullptr, look.cameraPosition, {look.cameraPitch, 0.0f, 0.0f});
    cam.setTag("MainCamera");
    cam.add<Camera>()->fieldOfViewDegrees = look.fieldOfView;
}

// The stretch in front of the camera stays open so nothing hides the bull.
bool inFrontOfTheCamera(glm::vec3 p) {
    return p.z > 2.0f && std::fabs(p.x) < 4.6f;
}

// A run of fence between two posts: rails for the corral, boards for the walls.
void fenceRun(Engine& e, GameObject& fence, Ring ring, const ArenaLook& look, glm::vec3 a,
              glm::vec3 b, int i) {
    const glm::vec3 mid = (a + b) * 0.5f;
    const float length = glm::length(b - a) + 0.06f;
    const float yaw = glm::degrees(std::atan2(-(b.z - a.z), b.x - a.x));
    const std::string n = std::to_string(i);
    if (ring == Ring::Corral) {
        kit::mesh(e, "Post" + n, &fence, Shape::Box, a + glm::vec3(0, 0.65f, 0),
                  {0.18f, 1.3f, 0.18f}, look.fence, {0, yaw, 0});
        for (float h : {0.45f, 0.95f})
            kit::mesh(e, "Rail" + n, &fence, Shape::Box, mid + glm::vec3(0, h, 0),
                      {length, 0.12f, 0.06f}, look.fence, {0.0f, yaw, 0.0f});
    } else {
        // Boards up to the knee of a rider, a coloured top rail on them.
        const Colour top = ring == Ring::Octagon ? look.banner : Colour{0.75f, 0.16f, 0.12f, 1};
        kit::mesh(e, "Board" + n, &fence, Shape::Box, mid + glm::vec3(0, 0.55f, 0),
                  {length, 1.1f, 0.12f}, look.fence, {0.0f, yaw, 0.0f});
        kit::mesh(e, "BoardTop" + n, &fence, Shape::Box, mid + glm::vec3(0, 1.14f, 0),
                  {length, 0.1f, 0.18f}, top, {0.0f, yaw, 0.0f});
    }
}

void buildFence(Engine& e, const ArenaLook& look, GameObject& arena, Ring ring) {
    GameObject& fence = kit::node(e, "Fence", &arena);
    std::vector<glm::vec3> corners;
    if (ring == Ring::Corral) {
        // A square corral with cut corners, posts every few steps.
        const float h = 5.3f;
        const std::vector<glm::vec3> outline{{-h, 0, -h + 1}, {-h + 1, 0, -h}, {h - 1, 0, -h},
                                             {h, 0, -h + 1},  {h, 0, h - 1},   {h - 1, 0, h},
                                             {-h + 1, 0, h},  {-h, 0, h - 1}};
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const glm::vec3 a = outline[k], b = outline[(k + 1) % outline.size()];
            const int steps = std::max(1, static_cast<int>(std::lround(glm::length(b - a) / 1.9f)));
            for (int s = 0; s < steps; ++s)
                corners.push_back(a +
                                  (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
        }
    } else {
        const int sides = ring == Ring::Octagon ? 8 : 20;
        const float r = 5.8f;
        for (int k = 0; k < sides; ++k) {
            const float a = 2.0f * kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(sides);
            corners.push_back({r * std::sin(a), 0.0f, r * std::cos(a)});
        }
    }
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const glm::vec3 a = corners[k], b = corners[(k + 1) % corners.size()];
        if (inFrontOfTheCamera(a) || inFrontOfTheCamera(b))
            continue;
        fenceRun(e, fence, ring, look, a, b, static_cast<int>(k));
    }
}

// A fan: a body, a head, two arms that the front end waves. The crowd wears muted colours so
// the rider's bright shirt stands out against it.
void buildFan(Engine& e, GameObject& row, const ArenaLook& look, glm::vec3 at, int member) {
    GameObject& fan = kit::node(e, "Fan" + std::to_string(member), &row, at);
    const Colour shirt = look.shirts[static_cast<std::size_t>(member % 4)];
    kit::mesh(e, "FanBody", &fan, Shape::Capsule, {0, 0.45f, 0}, {0.5f, 0.9f, 0.4f}, shirt)
        .get<MeshShape>()
        ->castsShadow = false;
    const Colour skin = member % 3 == 0   ? Colour{0.62f, 0.45f, 0.34f, 1}
                        : member % 3 == 1 ? Colour{0.90f, 0.74f, 0.60f, 1}
                                          : Colour{0.78f, 0.60f, 0.46f, 1};
    kit::mesh(e, "FanHead", &fan, Shape::Sphere, {0, 1.05f, 0}, {0.34f, 0.34f, 0.34f}, skin)
        .get<MeshShape>()
        ->castsShadow = false;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& arm = kit::node(e, side < 0 ? "FanArmRight" : "FanArmLeft", &fan,
                                    {side * 0.27f, 0.75f, 0.0f}, {0, 0, side * 20.0f});
        auto* m = arm.add<MeshShape>();
        m->shape = Shape::Box;
        m->size = {0.12f, 0.5f, 0.12f};
        m->offset = {0.0f, -0.22f, 0.0f};
        m->colour = shirt;
        m->castsShadow = false;
    }
    auto* anim = fan.add<AudienceAnimations>();
    anim->rotate = member % 2 == 1; // sway and bob side by side
}

void buildCrowd(Engine& e, const ArenaLook& look, GameObject& arena, int arenaIndex) {
    const int rows = arenaIndex == 0 ? 2 : 3;
    int member = 0;
    for (int row = 0; row < rows; ++row) {
        // Each row a step higher and further back; the sunset stands curve round the ring.
        const float y = 0.6f + row * 0.8f, z = -8.2f - row * 1.3f;
        const float deep = arenaIndex == 0 ? 1.2f : 1.0f;
        kit::mesh(e, "Stands" + std::to_string(row), &arena, Shape::Box, {0.0f, y / 2.0f, z - 0.2f},
                  {26.0f, y, deep + 0.3f}, mix(look.stands, {0, 0, 0, 1}, 0.12f * row))
            .get<MeshShape>()
            ->castsShadow = false;
        GameObject& rowNode = kit::node(e, "CrowdRow" + std::to_string(row), &arena, {0.0f, y, z});
        // Twenty-two in every arena: each member draws its own timing from the game's random
        // numbers, so the crowd's size is part of what a seed gives a ride.
        const int count = arenaIndex == 0 ? 11 : (row == 0 ? 8 : 7);
        const float spacing = arenaIndex == 0 ? 1.75f : 2.1f + 0.2f * row;
        for (int i = 0; i < count; ++i) {
            float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * spacing +
                      (row % 2 ? 0.5f : 0.0f);
            float dz = arenaIndex == 1 ? 0.05f * x * x * 0.2f : 0.0f;
            buildFan(e, rowNode, look, {x, 0.0f, dz}, member++);
        }
    }
    // Behind the last row: a back wall, tall at the stadium.
    const float backHeight = arenaIndex == 2 ? 4.5f : arenaIndex == 1 ? 3.2f : 1.8f;
    kit::mesh(e, "StandsBack", &arena, Shape::Box, {0.0f, backHeight / 2.0f, -8.6f - rows * 1.3f},
              {26.0f, backHeight, 0.6f}, mix(look.stands, {0, 0, 0, 1}, 0.3f))
        .get<MeshShape>()
        ->castsShadow = false;
}

// Pinwheels on poles just behind the stands, either side of the bull and clear of the grip bar:
// each turns about an axis pointing at the camera so the player sees it go round.
void buildSpinners(Engine& e, const ArenaLook& look, GameObject& arena, int arenaIndex) {
    const float hubHeight = arenaIndex == 2 ? 5.6f : 4.6f;
    const float poleZ = arenaIndex == 0 ? -10.8f : -12.0f;
    const float xs[] = {-4.2f, 4.2f};
    for (int i = 0; i < 2; ++i) {
        kit::mesh(e, "SpinnerPole" + std::to_string(i), &arena, Shape::Box,
                  {xs[i], hubHeight / 2.0f, poleZ - 0.15f}, {0.14f, hubHeight, 0.14f}, look.fence);
        // Tipped forward so the spinner's vertical axis faces the camera.
        GameObject& mount = kit::node(e, "SpinnerMount" + std::to_string(i), &arena,
                                      {xs[i], hubHeight, poleZ}, {90.0f, 0.0f, 0.0f});
        GameObject& spinner = kit::node(e, "Spinner" + std::to_string(i), &mount);
        auto* rot = spinner.add<Rotation>();
        rot->rotSpeed = arenaIndex == 2 ? 140.0f : 90.0f;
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

void buildRanchProps(Engine& e, GameObject& arena) {
    // A barn over the bleachers, hay stacked in the corral's back corners, a trough and trees.
    const Colour red{0.70f, 0.16f, 0.12f, 1};
    const Colour white{0.92f, 0.90f, 0.84f, 1};
    const Colour roof{0.35f, 0.22f, 0.16f, 1};
    GameObject& barn = kit::node(e, "Barn", &arena, {1.0f, 0.0f, -15.0f});
    kit::mesh(e, "BarnWall", &barn, Shape::Box, {0, 2.3f, 0}, {6.0f, 4.6f, 3.0f}, red);
    kit::mesh(e, "BarnRoofLeft", &barn, Shape::Box, {-1.5f, 5.05f, 0}, {3.5f, 0.24f, 3.2f}, roof,
              {0, 0, 24});
    kit::mesh(e, "BarnRoofRight", &barn, Shape::Box, {1.5f, 5.05f, 0}, {3.5f, 0.24f, 3.2f}, roof,
              {0, 0, -24});
    kit::mesh(e, "BarnDoor", &barn, Shape::Box, {0, 3.6f, 1.52f}, {1.5f, 1.5f, 0.04f}, white);
    kit::mesh(e, "BarnDoorCross", &barn, Shape::Box, {0, 3.6f, 1.55f}, {0.14f, 2.0f, 0.02f}, red,
              {0, 0, 45});
    const Colour hay{0.90f, 0.76f, 0.36f, 1};
    for (float side : {-1.0f, 1.0f}) {
        kit::mesh(e, "HayBale", &arena, Shape::Box, {side * 3.6f, 0.35f, -3.9f},
                  {1.1f, 0.7f, 0.75f}, hay, {0, side * 25.0f, 0});
        kit::mesh(e, "HayBale", &arena, Shape::Box, {side * 2.8f, 0.35f, -4.5f},
                  {1.1f, 0.7f, 0.75f}, hay, {0, side * 35.0f, 0});
        kit::mesh(e, "HayBale", &arena, Shape::Box, {side * 3.2f, 1.05f, -4.2f},
                  {1.1f, 0.7f, 0.75f}, hay, {0, side * 30.0f, 0});
        // Trees beyond the corral, either side of the barn.
        kit::mesh(e, "TreeTrunk", &arena, Shape::Box, {side * 7.5f, 1.2f, -13.5f},
                  {0.4f, 2.4f, 0.4f}, {0.40f, 0.26f, 0.15f, 1});
        kit::mesh(e, "TreeTop", &arena, Shape::Cone, {side * 7.5f, 4.0f, -13.5f},
                  {2.6f, 3.6f, 2.6f}, {0.25f, 0.50f, 0.22f, 1});
    }
    kit::mesh(e, "Trough", &arena, Shape::Box, {-4.0f, 0.3f, -1.0f}, {0.6f, 0.6f, 1.6f},
              {0.45f, 0.45f, 0.48f, 1}, {0, 20, 0});
}

void buildSunsetProps(Engine& e, const ArenaLook& look, GameObject& arena) {
    // The low sun over the right-hand stands, cacti beside the ring, lanterns strung high.
    const Colour cactus{0.30f, 0.55f, 0.25f, 1};
    for (float side : {-1.0f, 1.0f}) {
        GameObject& c = kit::mesh(e, "Cactus", &arena, Shape::Capsule, {side * 4.6f, 1.1f, -5.0f},
                                  {0.5f, 2.2f, 0.5f}, cactus);
        kit::mesh(e, "CactusArm", &c, Shape::Capsule, {side * -0.35f, 0.25f, 0},
                  {0.28f, 0.8f, 0.28f}, cactus, {0, 0, side * 40.0f});
        kit::mesh(e, "Flag", &arena, Shape::Box, {side * 6.2f, 5.4f, -12.3f}, {1.2f, 0.7f, 0.04f},
                  look.banner, {0, 0, side * 4.0f});
        kit::mesh(e, "FlagPole", &arena, Shape::Box, {side * 6.8f, 3.0f, -12.3f},
                  {0.1f, 6.0f, 0.1f}, {0.25f, 0.16f, 0.10f, 1});
    }
    kit::mesh(e, "Sun", &arena, Shape::Sphere, {9.0f, 5.5f, -30.0f}, {5.0f, 5.0f, 0.5f},
              {1.0f, 0.93f, 0.60f, 1})
        .get<MeshShape>()
        ->castsShadow = false;
    for (int i = 0; i < 7; ++i)
        kit::mesh(e, "Lantern", &arena, Shape::Sphere,
                  {-3.6f + 1.2f * i, 5.2f - 0.25f * (i % 2), -12.2f}, {0.34f, 0.34f, 0.34f},
                  {1.0f, 0.85f, 0.35f, 1});
    kit::mesh(e, "LanternLine", &arena, Shape::Box, {0.0f, 5.35f, -12.25f}, {7.6f, 0.03f, 0.03f},
              {0.20f, 0.12f, 0.08f, 1});
    // The lanterns' glow on the front rows.
    for (float x : {-2.4f, 2.4f}) {
        GameObject& glow = kit::node(e, "LanternGlow", &arena, {x, 5.0f, -12.0f});
        auto* lamp = glow.add<Lamp>();
        lamp->colour = {0.9f, 0.55f, 0.2f, 1};
        lamp->reach = 6.0f;
    }
}

void buildStadiumProps(Engine& e, const ArenaLook& look, GameObject& arena) {
    // Four floodlight towers: two behind the stands, two at the sides in front. Each lamp
    // lights the ring, throws a pool of light on it and a shadow of the bull and rider.
    const glm::vec3 towers[] = {
        {-6.8f, 0.0f, -12.5f}, {6.8f, 0.0f, -12.5f}, {-8.5f, 0.0f, 2.5f}, {8.5f, 0.0f, 2.5f}};
    const glm::vec3 aims[] = {
        {-1.6f, 0, -1.2f}, {1.6f, 0, -1.2f}, {-1.8f, 0, 1.6f}, {1.8f, 0, 1.6f}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 t = towers[i];
        const float height = i < 2 ? 8.0f : 7.0f;
        kit::mesh(e, "Tower", &arena, Shape::Box, {t.x, height / 2.0f, t.z}, {0.35f, height, 0.35f},
                  {0.55f, 0.57f, 0.62f, 1});
        GameObject& lamp =
            kit::mesh(e, "Floodlight", &arena, Shape::Box, {t.x, height, t.z + 0.2f},
                      {1.8f, 0.9f, 0.3f}, {0.30f, 0.32f, 0.36f, 1}, {-40.0f, 0.0f, 0.0f});
        for (int bulb = 0; bulb < 3; ++bulb)
            kit::mesh(e, "FloodlightBulb", &lamp, Shape::Box, {-0.55f + 0.55f * bulb, 0.0f, 0.16f},
                      {0.42f, 0.6f, 0.06f}, {1.0f, 1.0f, 0.92f, 1});
        auto* light = lamp.add<Lamp>();
        light->colour = {0.75f, 0.78f, 0.85f, 1};
        light->reach = 26.0f;
        light->aim = aims[i];
        light->poolRadius = 3.4f;
        light->castsShadows = true;
    }
    // A lit scoreboard strip over the stands.
    kit::mesh(e, "Scoreboard", &arena, Shape::Box, {0.0f, 5.6f, -12.7f}, {5.0f, 1.4f, 0.2f},
              {0.05f, 0.05f, 0.07f, 1});
    kit::mesh(e, "ScoreboardStrip", &arena, Shape::Box, {0.0f, 5.6f, -12.55f}, {4.6f, 0.5f, 0.05f},
              look.banner);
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
// The ground around the ring's floor, 40 m across: four slabs round a square hole that lies
// inside the ring's floor, so the floor is not drawn twice where the ring covers it.
void buildGround(Engine& e, const ArenaLook& look, GameObject& arena) {
    constexpr float kHalf = 20.0f;
    constexpr float kHole = kRingRadius * 0.7f; // the square's corners stay inside the ring
    GameObject& ground = kit::node(e, "Ground", &arena);
    const float across = kHalf - kHole, middle = (kHalf + kHole) / 2.0f;
    const struct {
        glm::vec3 at, size;
    } slabs[] = {{{0.0f, -0.05f, middle}, {2.0f * kHalf, 0.1f, across}},
                 {{0.0f, -0.05f, -middle}, {2.0f * kHalf, 0.1f, across}},
                 {{middle, -0.05f, 0.0f}, {across, 0.1f, 2.0f * kHole}},
                 {{-middle, -0.05f, 0.0f}, {across, 0.1f, 2.0f * kHole}}};
    for (const auto& slab : slabs)
        kit::mesh(e, "GroundSlab", &ground, Shape::Box, slab.at, slab.size, look.ground)
            .get<MeshShape>()
            ->castsShadow = false;
}

} // namespace

void buildArena(Engine& e, const ArenaLook& look, int arenaIndex) {
    buildLightAndCamera(e, look);
    buildArenaSet(e, look, arenaIndex, nullptr);
}

GameObject& buildArenaSet(Engine& e, const ArenaLook& look, int arenaIndex, GameObject* parent) {
    GameObject& arena = kit::node(e, "Arena", parent);
    buildGround(e, look, arena);
    const Ring ring = arenaIndex == 0   ? Ring::Corral
                      : arenaIndex == 1 ? Ring::RoundWall
                                        : Ring::Octagon;
    GameObject& floor = kit::mesh(e, "Ring", &arena, Shape::Cylinder, {0.0f, 0.005f, 0.0f},
                                  {2.0f * kRingRadius, 0.01f, 2.0f * kRingRadius}, look.ring);
    floor.get<MeshShape>()->castsShadow = false;
    buildFence(e, look, arena, ring);
    buildCrowd(e, look, arena, arenaIndex);
    buildSpinners(e, look, arena, arenaIndex);
    if (arenaIndex == 0)
        buildRanchProps(e, arena);
    else if (arenaIndex == 1)
        buildSunsetProps(e, look, arena);
    else
        buildStadiumProps(e, look, arena);
    kit::castShadowsOnly(arena, {"HayBale", "Cactus", "Trough"});
    markStationary(arena);
    return arena;
}

} // namespace bullride
