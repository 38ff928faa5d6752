/*
 * Turns an animation clip's name and time into a matrix that stands in for the clip's movement.
 * poseForClip sorts the name into a pose by exact, case-sensitive match, and poseTransform
 * computes that pose from the time alone. Nothing is remembered between calls, and an unknown clip
 * gives the identity.
 */
#include "render/Poses.h"

#include "engine/Maths.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace bullride::render {

namespace {
// Which of the four bulls breathes: each a little differently.
int bullNumber(std::string_view clip) {
    // The character after "bull" is the number: "bull2Idle" gives 1, while "bullIdle" has an 'I'
    // there and gives 0.
    if (clip.size() > 4 && clip[4] >= '2' && clip[4] <= '9')
        return clip[4] - '1';
    return 0;
}
} // namespace

Pose poseForClip(std::string_view clip) {
    if (clip == "hold" || clip == "holdgirl")
        return Pose::Hold;
    if (clip == "StirUp" || clip == "StirUpgirl")
        return Pose::StirUp;
    if (clip == "Idleman" || clip == "Idlegirl")
        return Pose::Idle;
    if (clip == "bullIdle" || clip == "bull2Idle" || clip == "bull3Idle" || clip == "bull4Idle")
        return Pose::BullIdle;
    return Pose::None;
}

glm::mat4 poseTransform(std::string_view clip, float clipTime) {
    // A negative, infinite or NaN time counts as the clip's start, keeping NaN out of the matrix.
    const float t = std::isfinite(clipTime) ? std::max(clipTime, 0.0f) : 0.0f;
    glm::mat4 m(1.0f);
    switch (poseForClip(clip)) {
    case Pose::None:
        break;
    case Pose::Hold: {
        // Down into the grip within a fifth of a second, then a small tremble of effort.
        const float in = smooth(t / 0.2f);
        const float lean = -28.0f * in - 1.5f * in * std::sin(kTau * t * 3.0f);
        // Each glm call multiplies on the right, so points are scaled first, then rotated, then
        // moved.
        m = glm::translate(m, {0.06f * in, -0.10f * in, 0.0f});
        m = glm::rotate(m, glm::radians(lean), {0.0f, 0.0f, 1.0f});
        m = glm::scale(m, {1.0f, 1.0f - 0.08f * in, 1.0f});
        break;
    }
    case Pose::StirUp: {
        // A quick rise that peaks at 0.15 s and settles by 0.45 s.
        const float up = t < 0.15f ? smooth(t / 0.15f) : 1.0f - smooth((t - 0.15f) / 0.3f);
        m = glm::translate(m, {0.0f, 0.28f * up, 0.0f});
        m = glm::rotate(m, glm::radians(8.0f * up), {0.0f, 0.0f, 1.0f});
        break;
    }
    case Pose::Idle: {
        // Periods of 2.4 and 1.7 seconds coincide only every 40.8 seconds, which hides the
        // repetition.
        const float sway = std::sin(kTau * t / 2.4f);
        const float nod = std::sin(kTau * t / 1.7f);
        m = glm::rotate(m, glm::radians(3.5f * sway), {1.0f, 0.0f, 0.0f});
        m = glm::rotate(m, glm::radians(-4.0f + 2.0f * nod), {0.0f, 0.0f, 1.0f});
        break;
    }
    case Pose::BullIdle: {
        const int n = bullNumber(clip);
        const float period = 1.5f + 0.25f * static_cast<float>(n);
        // Runs from 0 to 1 and starts at 0, so the bull swells from its own size and never shrinks
        // below it.
        const float breath = 0.5f - 0.5f * std::cos(kTau * t / period);
        m = glm::scale(m, {1.0f, 1.0f + 0.035f * breath, 1.0f + 0.05f * breath});
        break;
    }
    }
    return m;
}

} // namespace bullride::render
