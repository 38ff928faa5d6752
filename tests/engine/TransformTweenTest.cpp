/*
 * Checks poses, tweens, easing, image fill, button input, clip playback, a simple body and random
 * draws against values worked out by hand. PoseTest loads an empty scene before each test; the
 * test then creates its objects directly, advances the engine and reads transforms or component
 * state. Tweens, clips and bodies move with the frames, so their expected numbers follow from the
 * time run. The random tests need no engine.
 */
#include "support/EngineFixture.h"

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RigidBody.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"

#include <cmath>
#include <set>

namespace bullride {
namespace {

using testing::EngineFixture;

// Compares each axis by itself, so a failure shows which one is off.
void expectVec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class PoseTest : public EngineFixture {
protected:
    void SetUp() override {
        engine->registerScene(1, [](Engine&) {});
        engine->loadSceneImmediately(1);
    }
};

TEST_F(PoseTest, AttachAndReleaseKeepTheWorldPose) {
    GameObject& parent = engine->create("Parent");
    parent.transform().localPosition = {1, 2, 3};
    parent.transform().localEuler = {0, 90, 0};
    parent.transform().localScale = glm::vec3(2.0f);
    GameObject& child = engine->create("Child");
    child.transform().localPosition = {5, 0, 0};
    child.transform().localEuler = {10, 0, 0};
    const glm::vec3 pos = child.transform().worldPosition();
    const glm::quat rot = child.transform().worldRotation();

    child.setParent(&parent);
    expectVec(child.transform().worldPosition(), pos);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared: 1 means equal.
    EXPECT_NEAR(std::fabs(glm::dot(child.transform().worldRotation(), rot)), 1.0f, 1e-4f);
    // A world scale of 1 under a parent of scale 2 needs a local scale of 0.5; the release below
    // brings it back to 1.
    expectVec(child.transform().localScale, glm::vec3(0.5f));

    parent.transform().localPosition.y += 1.0f; // the child now moves with its parent
    child.setParent(nullptr);
    expectVec(child.transform().worldPosition(), pos + glm::vec3(0, 1, 0));
    expectVec(child.transform().localScale, glm::vec3(1.0f));
}

TEST_F(PoseTest, EulerAnglesRoundTripThroughRotations) {
    // Angles come back between 0 and 360, so a pitch of -15 is written 345. The pitches stay
    // within 90 degrees of level, since beyond that another set of angles can stand for the same
    // rotation.
    const glm::vec3 cases[] = {{0, 0, 0}, {20, 0, 0}, {345, 120, 0}, {15, 270, 10}, {0, 45, 350}};
    for (const glm::vec3& e : cases)
        expectVec(eulerFromQuat(quatFromEuler(e)), e, 2e-2f);
}

TEST_F(PoseTest, LinearWorldHeightTweenReachesItsTargetOnTime) {
    GameObject& o = engine->create("Bull");
    o.transform().localPosition = {0, -0.2f, 0};
    // The way is 2.6 down in 0.4 s, so half the time covers 1.3: -0.2 - 1.3 = -1.5. Once finished,
    // the tween no longer counts as active.
    engine->tweens().start(o, TweenProperty::WorldHeight, -2.8f, 0.4f, Ease::Linear);
    seconds(0.2);
    EXPECT_NEAR(o.transform().worldPosition().y, -1.5f, 1e-3f);
    seconds(0.2);
    EXPECT_NEAR(o.transform().worldPosition().y, -2.8f, 1e-5f);
    EXPECT_EQ(engine->tweens().activeCount(), 0u);
}

TEST_F(PoseTest, APitchTweenHoldsTheOtherAnglesEvenWhileSomethingSpinsTheObject) {
    GameObject& o = engine->create("Bull");
    o.transform().localEuler = {0, 33, 0};
    engine->tweens().start(o, TweenProperty::WorldPitch, -15.0f, 0.1f, Ease::InBounce);
    for (int i = 0; i < 6; ++i) {
        o.transform().localEuler.y += 5.0f; // a spin that runs before the tweens each frame
        engine->step(1.0 / 60.0);
        // The spin had just made it 38; the tween writes back the yaw the object had when the
        // tween began.
        EXPECT_NEAR(o.transform().localEuler.y, 33.0f, 1e-3f);
    }
    // Six frames of 1/60 s are the tween's 0.1 s, and -15 is the same angle as 345.
    EXPECT_NEAR(normalizeDegrees(o.transform().localEuler.x), 345.0f, 1e-2f);
}

TEST_F(PoseTest, EaseInBounceStartsAndEndsOnTheCurve) {
    EXPECT_FLOAT_EQ(applyEase(Ease::InBounce, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InBounce, 1.0f), 1.0f);
    EXPECT_LT(applyEase(Ease::InBounce, 0.5f), 0.5f); // slow start, fast finish
    EXPECT_FLOAT_EQ(applyEase(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(PoseTest, PingPongGoesBackAndForthWithoutEnd) {
    GameObject& o = engine->create("Fan");
    // The last argument makes the tween go back and forth: up to 0.5 in one leg of 0.25 s, down
    // again in the next.
    engine->tweens().start(o, TweenProperty::LocalHeight, 0.5f, 0.25f, Ease::Linear, true);
    seconds(0.25);
    EXPECT_NEAR(o.transform().localPosition.y, 0.5f, 1e-3f);
    seconds(0.25);
    EXPECT_NEAR(o.transform().localPosition.y, 0.0f, 1e-3f);
    frames(810, 1.0 / 80.0); // 10.125 s: halfway up the 43rd leg
    // 0.5 + 10.125 = 10.625 s are 42.5 legs. Odd legs go up, so the height is half of 0.5. The
    // tween is still active and ends here through the destroying of its object.
    EXPECT_NEAR(o.transform().localPosition.y, 0.25f, 1e-2f);
    EXPECT_EQ(engine->tweens().activeCount(), 1u);
    o.destroy();
    frames(1);
    EXPECT_EQ(engine->tweens().activeCount(), 0u);
}

TEST_F(PoseTest, LocalRollTweenTouchesOnlyTheZAngle) {
    GameObject& o = engine->create("Fan");
    o.transform().localEuler = {5, 7, 0};
    engine->tweens().start(o, TweenProperty::LocalRoll, 10.0f, 0.25f, Ease::Linear, true);
    seconds(0.25);
    expectVec(o.transform().localEuler, {5, 7, 10});
}

TEST_F(PoseTest, TweensStandStillWhilePaused) {
    GameObject& o = engine->create("Bull");
    engine->tweens().start(o, TweenProperty::WorldHeight, 1.0f, 1.0f, Ease::Linear);
    engine->setTimeScale(0.0f);
    seconds(5);
    EXPECT_FLOAT_EQ(o.transform().worldPosition().y, 0.0f);
}

TEST_F(PoseTest, ImageFillIsClampedOnEveryWrite) {
    UIImage* img = engine->create("Bar").add<UIImage>();
    // NaN fails every comparison, so std::clamp alone would let it through; it has to end as 0.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {1.02f, 1.0f}, {-0.3f, 0.0f}, {NAN, 0.0f}};
    for (auto [in, out] : cases) {
        img->setFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }
}

TEST_F(PoseTest, ANonInteractableOrHiddenButtonIgnoresPointerEvents) {
    UIButton* b = engine->create("Holder").add<UIButton>();
    int presses = 0, releases = 0, clicks = 0;
    b->onPress.push_back([&] { ++presses; });
    b->onRelease.push_back([&] { ++releases; });
    b->onClick.push_back([&] { ++clicks; });
    EXPECT_TRUE(b->press());
    EXPECT_TRUE(b->release());
    EXPECT_TRUE(b->click());
    b->interactable = false;
    EXPECT_FALSE(b->press());
    EXPECT_FALSE(b->click());
    b->interactable = true;
    b->object().setActive(false);
    EXPECT_FALSE(b->press());
    // Refused because no press is open at this point; the next test shows a release going through
    // on a hidden button that was pressed before.
    EXPECT_FALSE(b->release());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PoseTest, AReleaseEndsItsPressEvenAfterTheButtonWasHiddenOrDisabled) {
    UIButton* b = engine->create("Holder").add<UIButton>();
    int releases = 0;
    b->onRelease.push_back([&] { ++releases; });
    // One pass hides the button between press and release, the other disables it. The release must
    // get through in both, or the button would stay pressed.
    for (bool hide : {true, false}) {
        ASSERT_TRUE(b->press());
        if (hide)
            b->object().setActive(false);
        else
            b->interactable = false;
        EXPECT_TRUE(b->release());
        EXPECT_FALSE(b->pressed());
        EXPECT_FALSE(b->release()) << "a second release has no press to end";
        // Makes the button usable again for the second pass.
        b->object().setActive(true);
        b->interactable = true;
    }
    EXPECT_EQ(releases, 2);
}

TEST_F(PoseTest, PlayingAClipStopsTheOthers) {
    Animation* anim = engine->create("Rider").add<Animation>();
    anim->addClip("hold", 0.5f);
    anim->addClip("Idleman", 0.45f);
    anim->play("hold");
    anim->play("Idleman");
    EXPECT_TRUE(anim->isPlaying("Idleman"));
    EXPECT_FALSE(anim->isPlaying("hold"));
    // A clip keeps a speed of its own, also while another one is playing.
    anim->setSpeed("hold", 2.0f);
    EXPECT_FLOAT_EQ(anim->speed("hold"), 2.0f);
    anim->play("missing");
    EXPECT_EQ(anim->playing(), "");
}

TEST_F(PoseTest, APlayingClipsTimeMovesAtTheSpeedItHasNow) {
    Animation* anim = engine->create("Rider").add<Animation>();
    anim->addClip("hold", 0.5f);
    anim->addClip("Idleman", 2.0f);
    anim->play("hold");
    seconds(1.0);
    EXPECT_NEAR(anim->clipTime(), 0.5f, 1e-4f);
    anim->setSpeed("hold", 3.0f);    // the playing clip, changed while it plays
    anim->setSpeed("Idleman", 9.0f); // another clip changes nothing of this one
    seconds(1.0);
    // Only the time after the change runs at the new speed: 0.5 + 3.0 = 3.5.
    EXPECT_NEAR(anim->clipTime(), 3.5f, 1e-4f);
    anim->addClip("hold", 1.0f); // added again: the new speed
    seconds(1.0);
    EXPECT_NEAR(anim->clipTime(), 4.5f, 1e-4f);
    anim->play("Idleman");
    seconds(0.5);
    // The new clip begins at 0 and runs at the 9.0 set earlier, not the 2.0 it was added with: 0.5
    // s give 4.5, which only happens to equal the value before.
    EXPECT_NEAR(anim->clipTime(), 4.5f, 1e-4f);
    anim->stop();
    seconds(1.0);
    EXPECT_EQ(anim->clipTime(), 0.0f);
}

TEST_F(PoseTest, AnImpulseThrowsABodyThatFallsBackToTheGround) {
    GameObject& doll = engine->create("RagDoll");
    doll.transform().localPosition = {0, 1, 0};
    RigidBody* body = doll.add<RigidBody>();
    body->mass = 40.0f;
    body->addImpulse({0, 200, 0});
    // The speed gained is impulse over mass, 200 / 40 = 5 upwards.
    EXPECT_NEAR(body->velocity.y, 5.0f, 1e-4f);
    seconds(0.3);
    // 0.3 s at a speed of 5 is 1.5 before the fall takes its share, so a start at height 1 leaves
    // room above the 1.5 asked for.
    EXPECT_GT(doll.transform().worldPosition().y, 1.5f);
    seconds(3);
    EXPECT_FLOAT_EQ(doll.transform().worldPosition().y, 0.0f);
    EXPECT_TRUE(body->resting());

    RigidBody* held = engine->create("Held").add<RigidBody>();
    held->kinematic = true;
    // An impulse does not move a kinematic body.
    held->addImpulse({0, 200, 0});
    seconds(1);
    EXPECT_FLOAT_EQ(held->object().transform().worldPosition().y, 0.0f);
}

TEST(RandomTest, WholeNumberDrawsIncludeBothEndsAndRealDrawsStayInRange) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.rangeInclusive(100, 103);
        ASSERT_GE(v, 100);
        ASSERT_LE(v, 103);
        // Four values can come up, 100 to 103, so a count of four at the end proves that both ends
        // were drawn. The fixed seed makes the run repeatable.
        seen.insert(v);
        int e = r.rangeExclusive(0, 3);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 3);
        float f = r.rangeReal(1.0f, 1.5f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives back its lower bound.
    EXPECT_EQ(r.rangeExclusive(5, 5), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(9), b(9);
    // The draws alternate between the two, so a state shared by them would break the match.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.rangeInclusive(0, 1000000), b.rangeInclusive(0, 1000000));
}

} // namespace
} // namespace bullride
