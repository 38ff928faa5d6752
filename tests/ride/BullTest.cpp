/*
 * Steps a bull through its cycle of spinning, jerking and landing in frames of fixed length, and
 * checks its motion, the rider's fate and the sounds. A timer runs while the bull spins; when it
 * reaches the drawn pause the bull jerks, and the landing takes grip and starts the timer again. A
 * fifth of a second later a check decides whether the rider holds on or is handed over to a rag
 * doll. The tests rely on this order: stepToJerk returns the time the landing is due, and the
 * landing helpers take that time. Options and stored values are set before load, which builds the
 * scene from them.
 */
#include "support/RideFixture.h"

#include "engine/Transform.h"
#include "state/SavedKeys.h"

#include <cmath>
#include <functional>

namespace bullride {
namespace {

using testing::RideFixture;

// Angles come back in [0, 360); compare them the short way round.
float angleGap(float a, float b) {
    // The difference of two normalized angles lies between -360 and 360, so adding 540 keeps the
    // argument of fmod positive. For 350 and 10 it is 340 + 540 = 880, which leaves 160, and minus
    // 180 gives -20, a gap of 20.
    float d = std::fmod(normalizeDegrees(a) - normalizeDegrees(b) + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

class BullTest : public RideFixture {
protected:
    float height() const { return bull->object().transform().worldPosition().y; }
    float pitch() const { return bull->object().transform().localEuler.x; }
    // Rounds up to the first whole frame at or after 0.2 s. A frame is 1/64 s, so 12.8 + 0.999 is
    // cut to 13 frames, about 0.203 s.
    int checkFrames() const { return static_cast<int>(0.2 / kDt + 0.999); }
};

TEST_F(BullTest, FirstJerkStartsTheFrameTheTimerReachesTwoSeconds) {
    load();
    EXPECT_EQ(bull->timeTh, 2.0f);
    EXPECT_GE(bull->rotationSpeed, 100.0f);
    EXPECT_LE(bull->rotationSpeed, 149.0f);

    // Frames of 1/64 s add up without rounding error in binary, which is why the test can demand
    // the jerk in frame 128 and not one frame either side.
    frames(127, kDt); // 1.984375 s
    EXPECT_FALSE(bull->jurk);
    EXPECT_TRUE(bull->rotate);
    EXPECT_EQ(sink.count("bull_sound"), 0);

    frames(1, kDt); // 2 s exactly
    EXPECT_TRUE(bull->jurk);
    EXPECT_FALSE(bull->rotate);
    EXPECT_EQ(bull->timer, 0.0f);
    EXPECT_EQ(sink.oneShots, std::vector<std::string>{"bull_sound"});
    EXPECT_EQ(seat->parent(), nullptr) << "the carried object is released at the jerk";
    // Speed and pause are both drawn anew as the jerk starts, the speed from a higher range than
    // at load.
    EXPECT_GE(bull->rotationSpeed, 130.0f);
    EXPECT_LE(bull->rotationSpeed, 199.0f);
    EXPECT_GE(bull->timeTh, bull->minTH);
    EXPECT_LE(bull->timeTh, bull->maxTH);
}

TEST_F(BullTest, EveryJerkPlaysTheBullSoundAndTheTimerRestartsAtTheLanding) {
    // The tutorial never throws, so the bull can be watched through several jerks.
    options.tutorial = true;
    options.buildIndex = 10;
    load();
    double due = stepToJerk();
    for (int jerk = 1; jerk <= 4; ++jerk) {
        EXPECT_EQ(sink.count("bull_sound"), jerk);
        const float pause = bull->timeTh; // drawn at this jerk's start
        stepLanding(due);
        EXPECT_EQ(bull->timer, 0.0f) << "the landing frame adds nothing to the timer";
        // The next jerk comes in the frame the timer reaches the pause drawn above.
        int spinFrames = 0;
        // Adds up frames in float just as a timer would, to find the first frame that reaches the
        // pause. A pause of 1.01 s takes 65 frames, since 64 only make 1 s.
        for (float t = 0.0f; t < pause; t += static_cast<float>(kDt))
            ++spinFrames;
        // Stops one frame short, so the step to the next jerk must take exactly one frame.
        frames(spinFrames - 1, kDt);
        EXPECT_FALSE(bull->jurk);
        EXPECT_EQ(sink.count("bull_sound"), jerk);
        const long before = engine->frameCount();
        due = stepToJerk();
        EXPECT_EQ(engine->frameCount() - before, 1) << "jerk " << jerk + 1;
    }
}

TEST_F(BullTest, LandingTakesTheDamageAndTheCheckComesAFifthOfASecondLater) {
    load();
    const double due = stepToJerk();
    ui->Holder_Btn_Down(); // the girl grips with a full bar
    stepToJustBeforeLanding(due);
    // Read one frame ahead, so the difference holds the landing and a single frame of drain. That
    // drain is about 0.003, far above the tolerance, so leaving it out would fail the check.
    const float before = healthBar->fillAmount();
    frames(1, kDt);
    ASSERT_FALSE(bull->jurk);
    EXPECT_TRUE(bull->rotate);
    // One frame of grip drain (0.195/s) comes on top of the landing's 0.3.
    EXPECT_NEAR(before - healthBar->fillAmount(), 0.3f + 0.195f * kDt, 1e-4f);

    // Twelve frames after the landing are 0.1875 s, still too early; the thirteenth passes 0.2 s.
    frames(checkFrames() - 1, kDt);
    EXPECT_EQ(sink.count("girl_oh"), 0) << "the check is not due yet";
    frames(1, kDt);
    EXPECT_EQ(sink.count("girl_oh"), 1);
    EXPECT_TRUE(GameManager::gameStart);
    EXPECT_TRUE(riders[0]->activeSelf());
}

// One landing and its outcome. The rider is an index into the riders, and the sound is the cry
// expected right after the bull's own.
struct LandingCase {
    const char* name;
    int rider;
    bool holding;
    float barBeforeLanding; // set in the frame before the landing
    bool thrown;
    const char* sound;
};

class LandingCheckTest : public BullTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingCheckTest, HoldsOnOnlyWithTheHolderDownAndGripLeft) {
    const LandingCase& c = GetParam();
    store.setInt(keys::playerSel, c.rider);
    load();
    const double due = stepToJerk();
    if (c.holding)
        ui->Holder_Btn_Down();
    // The bar is set as late as possible, so that drain during the jerk cannot shift the value the
    // landing starts from.
    stepToJustBeforeLanding(due);
    ui->setGrip(c.barBeforeLanding);
    // One frame for the landing itself, then the frames up to the check.
    frames(1 + checkFrames(), kDt);

    EXPECT_EQ(!GameManager::gameStart, c.thrown);
    EXPECT_EQ(riders[static_cast<std::size_t>(c.rider)]->activeSelf(), !c.thrown);
    EXPECT_EQ(ui->bulked, c.thrown);
    const std::vector<std::string> want{"bull_sound", c.sound};
    // The whole list is compared, so a second cry or the other rider's voice fails too.
    EXPECT_EQ(sink.oneShots, want);
}

// Grip is judged at the check, not at the landing. In the case that runs out, 0.33 - 0.3 leaves
// 0.03, and 13 frames at 0.195/s take about 0.04. A bar of exactly 0.3 is emptied by the landing
// and counts as no grip, and a full bar does not help a rider who has let go.
INSTANTIATE_TEST_SUITE_P(
    Riders, LandingCheckTest,
    ::testing::Values(LandingCase{"GirlHolds", 0, true, 1.0f, false, "girl_oh"},
                      LandingCase{"BoyHolds", 1, true, 1.0f, false, "boy_oh"},
                      // 0.36 - 0.3 leaves a little grip after 0.2 s of draining at 0.225/s.
                      LandingCase{"GripLeftAtTheCheck", 1, true, 0.36f, false, "boy_oh"},
                      LandingCase{"GripRunsOutBeforeTheCheck", 0, true, 0.33f, true, "girl_fall"},
                      LandingCase{"GirlLetGo", 0, false, 1.0f, true, "girl_fall"},
                      LandingCase{"BoyLetGo", 1, false, 1.0f, true, "man_fall"},
                      LandingCase{"GripUsedUpByTheLanding", 0, true, 0.3f, true, "girl_fall"},
                      LandingCase{"EmptyBar", 1, true, 0.0f, true, "man_fall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BullTest, ThrowHandsOverOnceAndThrowsTheRidersRagDoll) {
    store.setInt(keys::playerSel, 1);
    load();
    const double due = stepToJerk();
    stepLanding(due);
    frames(checkFrames() - 1, kDt);
    // A copy of the generator taken just before the check frame lets the test repeat the bull's
    // draws. Any new draw earlier in that frame would put the two out of step.
    Random before = random; // the impulse is the throw's first draw
    frames(1, kDt);

    ASSERT_FALSE(GameManager::gameStart);
    EXPECT_FALSE(riders[1]->activeSelf());
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 1);
    EXPECT_TRUE(dollGroups[1]->activeSelf());
    EXPECT_FALSE(dollGroups[0]->activeSelf());
    EXPECT_EQ(dolls[1]->parent(), nullptr);
    // The order matters: the first draw is the sideways x, the second is z. The upward part is
    // fixed at 200, and one frame of gravity takes about 0.15 off it.
    const float a = before.rangeReal(-20.0f, 20.0f);
    const float b = before.rangeReal(-20.0f, 20.0f);
    const glm::vec3 v = dolls[1]->get<RigidBody>()->velocity; // unit mass, one frame of gravity
    EXPECT_FLOAT_EQ(v.x, a);
    EXPECT_NEAR(v.y, 200.0f - 9.81f * kDt, 1e-3f);
    EXPECT_FLOAT_EQ(v.z, b);
    EXPECT_EQ(sink.count("man_fall"), 1);

    // Later landings no longer judge the rider: no second hand-over, no more cries.
    for (int i = 0; i < 2; ++i)
        stepLanding(stepToJerk());
    // Thirty frames are about 0.47 s, well past the point where a check after the last landing
    // would have come.
    frames(30, kDt);
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 1);
    EXPECT_EQ(sink.count("man_fall"), 1);
    EXPECT_EQ(sink.count("boy_oh"), 0);
    EXPECT_EQ(sink.count("bull_sound"), 3);
}

// One way for the rag doll to be unusable. The change is applied to a loaded scene, before the
// first jerk.
struct MissingDoll {
    const char* name;
    std::function<void(Engine&)> breakIt;
};

class MissingRagDollTest : public BullTest, public ::testing::WithParamInterface<MissingDoll> {};

// Without a usable doll the bull logs a warning and skips the throw, but the rider is still
// hidden, the play counted and the cry heard. The scene's own doll group must stay off as well.
TEST_P(MissingRagDollTest, TheFallIsStillHandedOver) {
    load();
    GetParam().breakIt(*engine);
    const double due = stepToJerk();
    stepLanding(due);
    frames(checkFrames(), kDt);

    EXPECT_FALSE(GameManager::gameStart);
    EXPECT_FALSE(riders[0]->activeSelf());
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 1);
    EXPECT_EQ(sink.count("girl_fall"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "No rag doll for rider 0"));
    EXPECT_FALSE(dollGroups[0]->activeSelf());
}

// Needs a loaded scene that holds a bull, as the result of the search is dereferenced straight
// away.
Bull& bullOf(Engine& e) {
    return *e.findComponent<Bull>();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MissingRagDollTest,
    ::testing::Values(MissingDoll{"NoList", [](Engine& e) { bullOf(e).ragDoll.clear(); }},
                      MissingDoll{"NullEntry", [](Engine& e) { bullOf(e).ragDoll[0] = nullptr; }},
                      MissingDoll{"NoRigidBody",
                                  [](Engine& e) {
                                      GameObject* holder = bullOf(e).ragDoll[0]->parent();
                                      // The replacement hangs under the same parent as the real
                                      // doll, so the rigid body is the one thing it lacks.
                                      bullOf(e).ragDoll[0] = &e.create("BareDoll", {}, holder);
                                  }},
                      MissingDoll{"NoGrandparent",
                                  [](Engine& e) {
                                      // This doll has a body and a parent, but the parent is
                                      // created without one of its own, so there is no grandparent
                                      // to reach.
                                      GameObject& holder = e.create("LooseHolder");
                                      GameObject& doll = e.create("LooseDoll", {}, &holder);
                                      doll.add<RigidBody>();
                                      bullOf(e).ragDoll[0] = &doll;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BullTest, AfterACompletionLandingsStillHurtButNeverJudge) {
    load();
    const double due = stepToJerk();
    // Completing in the middle of a jerk clears gameStart while the landing is still to come. That
    // landing still takes its 0.3, but with the game over the check neither counts a play nor
    // makes a cry.
    ui->Level_Completed(false, 0);
    ASSERT_FALSE(GameManager::gameStart);
    stepToJustBeforeLanding(due);
    const float before = healthBar->fillAmount();
    frames(1 + checkFrames(), kDt);

    EXPECT_LT(healthBar->fillAmount(), before - 0.29f);
    EXPECT_TRUE(riders[0]->activeSelf());
    EXPECT_FALSE(ui->bulked);
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(3), 0), 0);
    EXPECT_EQ(sink.count("girl_fall") + sink.count("girl_oh"), 0);
}

TEST_F(BullTest, TutorialBullJerksAndHurtsButNeverThrows) {
    options.tutorial = true;
    options.buildIndex = 10;
    load();
    ASSERT_FALSE(GameManager::gameStart);
    for (int jerk = 0; jerk < 2; ++jerk) {
        const double due = stepToJerk();
        stepToJustBeforeLanding(due);
        // Refilled in each round, so both landings are measured from the same level: 0.8 - 0.3 =
        // 0.5. The holder is not pressed, which would mean a throw in a normal level.
        ui->setGrip(0.8f);
        frames(1 + checkFrames(), kDt);
        EXPECT_LT(healthBar->fillAmount(), 0.51f);
    }
    EXPECT_TRUE(riders[0]->activeSelf());
    EXPECT_EQ(sink.oneShots, (std::vector<std::string>{"bull_sound", "bull_sound"}));
    EXPECT_EQ(store.getInt(keys::timesLevelPlayed(10), 0), 0);
}

// Expected geometry of one bull type: the height it sinks to and the one it returns to, the pitch
// for each of the two moves, and the seat's local position once it is attached again.
struct TypeRow {
    int type;
    const char* idleClip;
    float moveToY, movebackToY, xRot, xRot_Back;
    glm::vec3 seatAfter;
};

class BullTypeTest : public BullTest, public ::testing::WithParamInterface<TypeRow> {};

TEST_P(BullTypeTest, JerkFollowsTheTypesGeometry) {
    const TypeRow& row = GetParam();
    options.tutorial = true; // a plain jerk, nobody thrown
    options.buildIndex = 10;
    options.bullType = row.type;
    load();
    EXPECT_EQ(bullAnimation->speed(row.idleClip), 0.15f);
    EXPECT_EQ(bull->moveToY, row.moveToY);
    EXPECT_EQ(bull->movebackToY, row.movebackToY);
    EXPECT_EQ(bull->xRot, row.xRot);
    EXPECT_EQ(bull->xRot_Back, row.xRot_Back);

    const double due = stepToJerk();
    // 26 frames are about 0.406 s, the first whole frame past the end of the sink. Pitch is
    // compared by gap because -15 may be read back as 345.
    frames(26, kDt); // the 0.4 s sink is over
    EXPECT_NEAR(height(), row.moveToY, 1e-4f);
    EXPECT_LT(angleGap(pitch(), row.xRot), 1e-3f);
    // Turned off by hand so that the last check proves the landing sequence turns it on again.
    bullAnimation->setEnabled(false);

    stepLanding(due);
    // 7/64 s: the 0.1 s snap is over; the level-out (due at 0.105 s) begins from the snap's pitch.
    frames(7, kDt);
    EXPECT_NEAR(height(), row.movebackToY, 1e-4f);
    EXPECT_LT(angleGap(pitch(), row.xRot_Back), 1e-3f);
    EXPECT_EQ(seat->parent(), nullptr);

    frames(3, kDt); // 10/64 s: the level-out and the re-attach 0.025 s after it are done
    EXPECT_LT(angleGap(pitch(), 0.0f), 1e-3f);
    EXPECT_EQ(seat->parent(), cylinderParent);
    // Compared exactly, because a known type puts the seat at a fixed local position instead of
    // one worked out from where it was in the world.
    EXPECT_EQ(seat->transform().localPosition, row.seatAfter);
    EXPECT_EQ(seat->transform().localEuler, glm::vec3(0.0f));
    EXPECT_TRUE(bullAnimation->enabled());
}

// Types 1 and 2 mirror each other, tipping 15 degrees one way on the sink and the other way on the
// return. Types 0 and 3 stay level, and type 3 comes back up higher than the rest.
INSTANTIATE_TEST_SUITE_P(
    Types, BullTypeTest,
    ::testing::Values(
        TypeRow{0, "bullIdle", -2.8f, -1.8f, 0.0f, 0.0f, {0.0f, 0.48f, 0.0f}},
        TypeRow{1, "bull2Idle", -2.5f, -1.8f, -15.0f, 15.0f, {9.75713e-5f, 0.48f, 0.0f}},
        TypeRow{2, "bull3Idle", -2.5f, -1.8f, 15.0f, -15.0f, {1.982652e-5f, 0.0f, 0.0f}},
        TypeRow{3, "bull4Idle", -2.5f, -1.5f, 0.0f, 0.0f, {1.982652e-5f, 0.0f, 0.0f}}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// A type outside the table leaves the geometry fields as they were, and the seat is not moved to a
// fixed place when it is attached again.
TEST_F(BullTest, UnknownTypeKeepsItsGeometryAndSeatPosition) {
    options.tutorial = true;
    options.buildIndex = 10;
    options.bullType = 7;
    load();
    EXPECT_EQ(bull->moveToY, -0.86f);
    EXPECT_EQ(bull->movebackToY, -0.2f);
    EXPECT_EQ(bull->xRot, -20.0f);
    seat->transform().localPosition = {0.5f, 0.25f, 0.0f};
    const double due = stepToJerk();
    bull->rotationSpeed = 0.0f; // so the bull has not turned under the seat by the re-attach
    stepLanding(due);
    frames(10, kDt);
    ASSERT_EQ(seat->parent(), cylinderParent);
    // Re-attached where it was left in the world; the bull now stands 0.2 lower than at rest.
    EXPECT_NEAR(seat->transform().localPosition.x, 0.5f, 1e-4f);
    // The seat was 0.25 above the bull and keeps its place in the world while the bull ends 0.2
    // lower, so its local height becomes 0.25 + 0.2 = 0.45.
    EXPECT_NEAR(seat->transform().localPosition.y, 0.45f, 1e-4f);
}

TEST_F(BullTest, SpinsByItsSpeedInItsDirectionAndStopsDuringAJerk) {
    const std::pair<ROTATION_DIRECTION, float> cases[] = {
        {ROTATION_DIRECTION::clockWise, 1.0f}, {ROTATION_DIRECTION::antiClockWise, -1.0f}};
    load();
    for (const auto& [direction, sign] : cases) {
        bull->rotationDirection = direction;
        const float y0 = bull->object().transform().localEuler.y;
        // One frame turns the bull by its speed over 64, about 1.56 degrees at a speed of 100. The
        // new direction takes effect in the very next frame.
        frames(1, kDt);
        const float y1 = bull->object().transform().localEuler.y;
        EXPECT_LT(angleGap(y1, y0 + sign * bull->rotationSpeed * static_cast<float>(kDt)), 1e-3f);
    }
    stepToJerk();
    const float held = bull->object().transform().localEuler.y;
    // Twenty frames are about 0.31 s, which stays inside the 0.4 s sink.
    frames(20, kDt);
    EXPECT_NEAR(bull->object().transform().localEuler.y, held, 1e-3f);
}

TEST_F(BullTest, PauseFreezesTheBull) {
    load();
    const double due = stepToJerk();
    frames(10, kDt);
    // Ten frames into the sink the bull is in mid-motion, so a frozen height means something. The
    // 400 frames would be 6.25 s at normal speed, yet the landing time noted before the pause
    // still holds, because the scaled clock stood still.
    engine->setTimeScale(0.0f);
    const float h = height();
    frames(400, kDt);
    EXPECT_TRUE(bull->jurk);
    EXPECT_EQ(height(), h);
    engine->setTimeScale(1.0f);
    stepLanding(due);
}

} // namespace
} // namespace bullride
