#include "render/ThrowFling.h"

#include "engine/GameObject.h"
#include "engine/MeshShape.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace bullride::render {

namespace {
constexpr float kGravity = 9.8f;
// How far out the rider lands, and how high their hips lie once down (on their back).
constexpr float kBodyReach = 2.6f;
constexpr float kLyingHeight = 0.2f;
constexpr float kSkid = 0.45f, kSkidSeconds = 0.35f;
// Three quarters of a turn in the air: head out first, over, and down on the back.
constexpr float kTumbleDegrees = 270.0f;
constexpr float kHatReach = 3.9f, kHatRise = 3.6f, kHatSpinTurns = 2.5f;
constexpr float kHatLyingHeight = 0.045f;

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct Decomposed {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};
Decomposed decompose(const glm::mat4& m) {
    Decomposed d;
    d.position = glm::vec3(m[3]);
    d.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
               glm::length(glm::vec3(m[2]))};
    glm::mat3 r(glm::vec3(m[0]) / std::max(d.scale.x, 1e-6f),
                glm::vec3(m[1]) / std::max(d.scale.y, 1e-6f),
                glm::vec3(m[2]) / std::max(d.scale.z, 1e-6f));
    d.rotation = glm::normalize(glm::quat_cast(r));
    return d;
}
glm::mat4 compose(glm::vec3 at, const glm::quat& rotation, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(rotation), scale);
}

// The seated rotation with its lean taken out: upright, facing where it faced.
glm::quat uprightOf(const glm::quat& seated) {
    glm::vec3 facing = seated * glm::vec3(1.0f, 0.0f, 0.0f);
    facing.y = 0.0f;
    if (glm::length(facing) < 1e-4f)
        return glm::quat(1, 0, 0, 0);
    facing = glm::normalize(facing);
    return glm::angleAxis(std::atan2(-facing.z, facing.x), glm::vec3(0, 1, 0));
}

// A throw from `from` landing at height `toY` after `flight` seconds: the vertical speed it
// needs.
float riseSpeed(float fromY, float toY, float flight) {
    return (toY - fromY + 0.5f * kGravity * flight * flight) / flight;
}

} // namespace

FlingPose flingPose(const FlingStart& start, float seconds) {
    const float t = std::max(seconds, 0.0f);
    const Decomposed seated = decompose(start.seated);
    glm::vec3 away = start.away;
    away.y = 0.0f;
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(1, 0, 0);
    // Tumbling about the level axis across the way out turns the head outwards first.
    const glm::vec3 tumbleAxis = glm::normalize(glm::cross(glm::vec3(0, 1, 0), away));
    const glm::quat upright = uprightOf(seated.rotation);
    FlingPose pose;

    // The body.
    {
        const float flight = kFlingFlightSeconds;
        const float landY = start.ground + kLyingHeight;
        const float vy = riseSpeed(seated.position.y, landY, flight);
        const float f = std::min(t, flight);
        glm::vec3 at = seated.position + away * (kBodyReach * f / flight);
        at.y = seated.position.y + vy * f - 0.5f * kGravity * f * f;
        float tumble = kTumbleDegrees * (f / flight);
        pose.bodyDown = t >= flight;
        if (pose.bodyDown) {
            // The skid along the dirt, slowing to a stop, and the tumble's last bit of roll.
            const float k = smooth((t - flight) / kSkidSeconds);
            at += away * (kSkid * (1.0f - (1.0f - k) * (1.0f - k)));
            at.y = landY + 0.08f * std::sin(3.14159265f * std::min((t - flight) / 0.18f, 1.0f));
            tumble = kTumbleDegrees + 20.0f * std::sin(3.14159265f * k);
        }
        // The seat's lean gives way to the tumble over the flight, so the rider lands flat.
        const glm::quat lean = glm::slerp(seated.rotation, upright, smooth(f / flight));
        const glm::quat r = glm::angleAxis(glm::radians(tumble), tumbleAxis) * lean;
        pose.body = compose(at, r, seated.scale);
    }

    // The hat: off at once, higher and further, spinning about its crown and tipping over.
    {
        const glm::vec3 from = glm::vec3(start.seated * glm::vec4(kHatOnRider, 1.0f));
        const float flight = kHatFlightSeconds;
        const float landY = start.ground + kHatLyingHeight;
        const float f = std::min(t, flight);
        const float vy = std::max(riseSpeed(from.y, landY, flight), kHatRise * 0.5f);
        const glm::vec3 back = glm::normalize(glm::cross(away, glm::vec3(0, 1, 0)));
        glm::vec3 at = from + away * (kHatReach * f / flight) + back * (0.6f * f / flight);
        at.y = std::max(from.y + vy * f - 0.5f * kGravity * f * f, landY);
        pose.hatDown = t >= flight || at.y <= landY;
        const float spin = 360.0f * kHatSpinTurns * smooth(f / flight);
        // Tipped on its side in the air, down on its brim when it lands.
        const float tip = 70.0f * std::sin(3.14159265f * (f / flight));
        glm::quat r = glm::angleAxis(glm::radians(tip), tumbleAxis) *
                      glm::angleAxis(glm::radians(spin), glm::vec3(0, 1, 0)) *
                      glm::slerp(seated.rotation, upright, smooth(f / (0.5f * flight)));
        pose.hat = compose(at, r, seated.scale);
    }
    return pose;
}

namespace {
bool isHat(const GameObject& o) {
    return o.name() == "HatBrim" || o.name() == "HatTop";
}

void addMeshes(const GameObject& o, const glm::mat4& inRider, const FlingPose& pose,
               std::vector<MeshDraw>& out) {
    if (const MeshShape* mesh = o.get<MeshShape>()) {
        const glm::mat4 world =
            isHat(o) ? pose.hat * glm::translate(glm::mat4(1.0f), -kHatOnRider) * inRider
                     : pose.body * inRider;
        MeshDraw d;
        d.object = &o;
        d.shape = mesh->shape;
        d.colour = mesh->colour;
        d.castsShadow = mesh->castsShadow;
        d.model = shapeMatrix(*mesh, world, &d.capsuleHeight);
        out.push_back(d);
    }
    for (const GameObject* child : o.children())
        if (child)
            addMeshes(*child, inRider * child->transform().localMatrix(), pose, out);
}
} // namespace

std::vector<MeshDraw> flingMeshes(const GameObject& rider, const FlingPose& pose) {
    std::vector<MeshDraw> out;
    for (const GameObject* child : rider.children())
        if (child)
            addMeshes(*child, child->transform().localMatrix(), pose, out);
    return out;
}

} // namespace bullride::render
