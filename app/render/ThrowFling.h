#pragma once

#include "render/SceneDraw.h"

#include <glm/glm.hpp>

#include <vector>

namespace bullride {
class GameObject;
} // namespace bullride

namespace bullride::render {

// Where a thrown rider starts from: the rider's drawing matrix on the bull at the throw
// (seated, leaning, wherever the buck had them), the floor's height, and the way off the bull
// (a level unit vector: the side the bull bucks them to).
struct FlingStart {
    glm::mat4 seated{1.0f};
    glm::vec3 away{1.0f, 0.0f, 0.0f};
    float ground = 0.0f;
};

// The rider and the hat `seconds` after the throw: the rider's whole drawing matrix (the
// figure's parts follow it as on the bull), and the hat's, which flies on its own.
struct FlingPose {
    glm::mat4 body{1.0f};
    glm::mat4 hat{1.0f};
    bool bodyDown = false; // the rider has hit the dirt
    bool hatDown = false;
};

// One continuous arc: the rider leaves the seat in the pose they had, tumbles out over the
// side and lands in the dirt, skids and lies still; the hat comes off at once, rises higher,
// spins and lands further out. At 0 s it is the seated pose exactly.
FlingPose flingPose(const FlingStart& start, float seconds);

// How long the rider is in the air, and the hat.
constexpr float kFlingFlightSeconds = 1.0f;
constexpr float kHatFlightSeconds = 1.2f;
// Where the hat sits on the figure (the middle of its brim), in the rider's own space.
constexpr glm::vec3 kHatOnRider{0.0f, 1.30f, 0.0f};

// The rider figure's meshes drawn in that pose: every shape under `rider` follows the body, the
// hat's shapes ("HatBrim", "HatTop") follow the hat. The figure may be inactive (the rules take
// the rider off the bull at the throw).
std::vector<MeshDraw> flingMeshes(const GameObject& rider, const FlingPose& pose);

} // namespace bullride::render
