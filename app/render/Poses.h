#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace bullride::render {

// The looks a playing animation clip gives its object's drawing.
enum class Pose {
    None,
    Hold,     // the rider grips: leans forward over the bull's neck, low
    StirUp,   // the rider pushes up in the stirrups, then settles
    Idle,     // the rider sways gently
    BullIdle, // the bull breathes
};

Pose poseForClip(std::string_view clip);

// The extra transform for the object and everything under it, in the object's local space,
// `clipTime` seconds into the clip. Riders face +x and sit at their origin.
glm::mat4 poseTransform(std::string_view clip, float clipTime);

} // namespace bullride::render
