// The thrown rider's arc, from plain inputs: it starts exactly where the rider sat, moves
// without a jump from frame to frame, goes out over the side it is thrown to without hanging
// in the air, and lies still in the dirt; the hat flies on its own.
#include "render/ThrowFling.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace bullride::testing {
namespace {

using render::FlingPose;
using render::flingPose;
using render::FlingStart;

// A rider on a bull's back, leaning into the grip, facing +z.
FlingStart leaningRider(glm::vec3 away) {
    FlingStart s;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.4f, 1.55f, -0.2f});
    m = glm::rotate(m, glm::radians(-90.0f), {0, 1, 0});
    m = glm::rotate(m, glm::radians(-28.0f), {0, 0, 1});
    s.seated = glm::scale(m, {1.0f, 0.92f, 1.0f});
    s.away = away;
    s.ground = 0.01f;
    return s;
}

glm::vec3 at(const glm::mat4& m) {
    return glm::vec3(m[3]);
}
// How far the figure's up axis turned between two matrices, in degrees.
float turned(const glm::mat4& a, const glm::mat4& b) {
    const float c = glm::dot(glm::normalize(glm::vec3(a[1])), glm::normalize(glm::vec3(b[1])));
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

TEST(ThrowFling, StartsFromTheSeatedPoseExactly) {
    const FlingStart s = leaningRider({1, 0, 0});
    const FlingPose p = flingPose(s, 0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(p.body[c][r], s.seated[c][r], 1e-4f) << c << "," << r;
    EXPECT_LT(glm::distance(at(p.hat), glm::vec3(s.seated * glm::vec4(render::kHatOnRider, 1))),
              1e-4f);
}

// Stepped at 0.05 s as a player sees it: no frame jumps, the arc goes out to the side it was
// thrown to on either side, lands when it says, and it all lies still after.
TEST(ThrowFling, ACarriesOnArcOutToItsSideAndLiesStill) {
    for (const glm::vec3 away : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)}) {
        const FlingStart s = leaningRider(away);
        const glm::vec3 seat = at(s.seated);
        FlingPose last = flingPose(s, 0.0f);
        float highest = seat.y;
        for (float t = 0.05f; t < 3.0f; t += 0.05f) {
            const FlingPose p = flingPose(s, t);
            EXPECT_LT(glm::distance(at(p.body), at(last.body)), 0.45f) << t;
            EXPECT_LT(turned(p.body, last.body), 25.0f) << t;
            EXPECT_LT(glm::distance(at(p.hat), at(last.hat)), 0.6f) << t;
            EXPECT_GE(at(p.body).y, s.ground) << t;
            EXPECT_GE(at(p.hat).y, s.ground) << t;
            EXPECT_GE(glm::dot(at(p.body) - seat, away),
                      glm::dot(at(last.body) - seat, away) - 1e-4f)
                << "never drifts back, " << t;
            highest = std::max(highest, at(p.body).y);
            last = p;
        }
        // No float: a short rise, down in under a second, flat in the dirt well off the bull.
        EXPECT_LT(highest - seat.y, 0.9f);
        EXPECT_FALSE(flingPose(s, render::kFlingFlightSeconds - 0.05f).bodyDown);
        EXPECT_TRUE(flingPose(s, render::kFlingFlightSeconds).bodyDown);
        const FlingPose down = flingPose(s, 2.0f);
        EXPECT_TRUE(down.hatDown);
        EXPECT_LT(at(down.body).y - s.ground, 0.3f);
        EXPECT_GT(glm::dot(at(down.body) - seat, away), 2.0f);
        EXPECT_GT(turned(down.body, glm::mat4(1.0f)), 60.0f) << "lying, not standing";
        EXPECT_GT(glm::dot(at(down.hat) - seat, away), glm::dot(at(down.body) - seat, away))
            << "the hat lands further out, on its own";
        const FlingPose later = flingPose(s, 3.0f);
        EXPECT_LT(glm::distance(at(later.body), at(down.body)), 1e-4f);
        EXPECT_LT(glm::distance(at(later.hat), at(down.hat)), 1e-4f);
    }
}

} // namespace
} // namespace bullride::testing
