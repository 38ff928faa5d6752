/*
 * Checks the idle motion of scene objects against values worked out apart from the components. The
 * crowd test copies the fixture's random generator before the scene loads, draws from the copy
 * what each member should draw at its start, then compares height and roll after each of 200
 * frames with pingPong. The spinner test compares the turn about y with a multiple of the frame
 * count, then sets the time scale to zero and expects no motion.
 */
#include "support/EngineFixture.h"

#include "engine/Transform.h"
#include "ride/AudienceAnimations.h"
#include "ride/Rotation.h"

#include <cmath>

namespace bullride {
namespace {

using testing::EngineFixture;

// One 64th has an exact binary form, so frame times add up without rounding drift.
constexpr double kDt = 1.0 / 64.0;

// Where an endless back-and-forth from `from` to `to`, `leg` seconds each way, stands.
float pingPong(float from, float to, float leg, double elapsed) {
    const double legs = elapsed / leg;
    const double whole = std::floor(legs);
    double t = legs - whole;
    // An odd leg runs backwards. From 0.2 to 0.4 with 0.25 s legs, 0.3125 s is 1.25 legs: t is
    // 0.25, flipped to 0.75, which gives 0.35.
    if (static_cast<long long>(whole) % 2 == 1)
        t = 1.0 - t;
    return from + (to - from) * static_cast<float>(t);
}

class CrowdTest : public EngineFixture {};

TEST_F(CrowdTest, MembersBobOrSwayToTheirOwnTargetAfterTheirOwnDelay) {
    struct Member {
        bool rotate;
        float start; // local height or roll before the loop
        AudienceAnimations* anim = nullptr;
        float angle = 0, height = 0, delay = 0;
    };
    // Members 0 and 2 share a start, so a difference between them comes from their own draws.
    Member members[] = {{false, 0.2f}, {true, 5.0f}, {false, 0.2f}};
    engine->registerScene(4, [&](Engine& e) {
        for (Member& m : members) {
            GameObject& fan = e.create("Fan");
            fan.transform().localPosition = {3.0f, m.start, 1.0f};
            fan.transform().localEuler = {0.0f, 30.0f, m.rotate ? m.start : 0.0f};
            m.anim = fan.add<AudienceAnimations>();
            m.anim->rotate = m.rotate;
        }
    });
    // Each member draws its angle, then its height, then its delay, at its start.
    Random probe = random;
    // A bobbing member still draws an angle and a swaying one a height, so skipping an unused draw
    // would shift the values of the members after it.
    for (Member& m : members) {
        m.angle = probe.rangeReal(1.0f, 10.0f);
        m.height = probe.rangeReal(0.0f, 0.5f);
        m.delay = probe.rangeReal(0.0f, 0.5f);
    }
    engine->loadSceneImmediately(4);
    EXPECT_NE(members[0].delay, members[2].delay);
    EXPECT_NE(members[0].height, members[2].height);

    double elapsed[3] = {-1, -1, -1}; // tween time of each member's loop, once begun
    for (int frame = 1; frame <= 200; ++frame) {
        engine->step(kDt);
        const double now = frame * kDt;
        for (int i = 0; i < 3; ++i) {
            Member& m = members[i];
            EXPECT_EQ(m.anim->rotateToAngle, m.angle);
            EXPECT_EQ(m.anim->yMoveTo, m.height);
            // The loop begins in the first frame past the delay, showing its start value.
            if (elapsed[i] >= 0)
                elapsed[i] += kDt;
            else if (now >= m.delay - 1e-7)
                elapsed[i] = 0;
            const Transform& t = m.anim->object().transform();
            if (elapsed[i] < 0) {
                EXPECT_EQ(t.localPosition.y, m.start) << "member " << i << " frame " << frame;
                continue;
            }
            if (m.rotate) {
                EXPECT_NEAR(t.localEuler.z, pingPong(m.start, m.angle, 0.25f, elapsed[i]), 1e-3f);
                EXPECT_EQ(t.localPosition.y, m.start);
            } else {
                EXPECT_NEAR(t.localPosition.y, pingPong(m.start, m.height, 0.25f, elapsed[i]),
                            1e-4f);
                EXPECT_EQ(t.localEuler.z, 0.0f);
            }
            EXPECT_EQ(t.localPosition.x, 3.0f);
            EXPECT_EQ(t.localEuler.y, 30.0f);
        }
    }
    // 200 frames are 3.125 s and the longest delay is 0.5 s, which leaves more than ten legs.
    for (double e : elapsed)
        EXPECT_GT(e, 2.0) << "every member is looping";
}

TEST_F(CrowdTest, SpinnerTurnsTwoDegreesAFrameAtFiftyFramesPerSecond) {
    Rotation* spinner = nullptr;
    engine->registerScene(4, [&](Engine& e) { spinner = e.create("Spinner").add<Rotation>(); });
    engine->loadSceneImmediately(4);
    Transform& t = spinner->object().transform();
    t.localEuler = {10.0f, 0.0f, 20.0f};
    for (int frame = 1; frame <= 300; ++frame) {
        engine->step(1.0 / 50.0);
        const float want = normalizeDegrees(2.0f * static_cast<float>(frame));
        float gap = std::fabs(t.localEuler.y - want);
        // Angles wrap, so the shorter way round counts: 359.995 against 0.002 differs by 359.993,
        // which becomes 0.007.
        gap = std::fmin(gap, 360.0f - gap);
        ASSERT_LT(gap, 1e-2f) << "frame " << frame;
    }
    EXPECT_EQ(t.localEuler.x, 10.0f);
    EXPECT_EQ(t.localEuler.z, 20.0f);

    engine->setTimeScale(0.0f);
    const float held = t.localEuler.y;
    frames(10, 1.0 / 50.0);
    EXPECT_EQ(t.localEuler.y, held);
}

} // namespace
} // namespace bullride
