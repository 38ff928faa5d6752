#include "scenes/GroundedLeg.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace bullride {

void GroundedLeg::start() {
    fit();
}

void GroundedLeg::lateUpdate(float /*dt*/) {
    // After the tweens have moved the bull: the frame that is drawn has the hooves on the floor,
    // not where the body was a frame ago.
    fit();
}

void GroundedLeg::fit() {
    Transform& t = object().transform();
    const GameObject* parent = object().parent();
    const glm::mat4 toWorld = parent ? parent->transform().worldMatrix() : glm::mat4(1.0f);
    const float hipHeight = (toWorld * glm::vec4(hip, 1.0f)).y;
    // How much world height one unit down the parent's vertical covers.
    const float drop = -(toWorld * glm::vec4(0.0f, -1.0f, 0.0f, 0.0f)).y;
    float length = restLength;
    if (drop > 1e-3f && std::isfinite(hipHeight))
        length = (hipHeight - (floorHeight - sinkIntoFloor)) / drop;
    length_ = std::clamp(length, minLength, maxLength);
    t.localPosition = hip - glm::vec3(0.0f, length_ * 0.5f, 0.0f);
    t.localScale.y = restLength > 0.0f ? length_ / restLength : 1.0f;
}

} // namespace bullride
