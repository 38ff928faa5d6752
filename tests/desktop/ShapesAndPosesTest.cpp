/*
 * Checks the geometry handed to the renderer, as plain numbers and without looking at a picture.
 * Mesh builders, capsule fitting, poses and shadows are called directly with values worked out by
 * hand. SceneDrawTest then goes through the engine: it builds a small scene, changes its objects
 * or runs frames, and collects the draws, in which world transform, size, offset and the playing
 * clip's pose come together as one model matrix. Draws are collected anew after each change, since
 * a list already returned does not follow the scene.
 */
#include "support/EngineFixture.h"

#include "DesktopTestScene.h"
#include "render/Meshes.h"
#include "render/Poses.h"
#include "render/SceneDraw.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace bullride::testing {
namespace {

using namespace bullride::render;

// Every triangle faces the way its vertices' normals point (front faces counter-clockwise),
// every normal is a unit vector and every vertex lies within the given half extents.
void expectSound(const MeshData& m, glm::vec3 half) {
    // Without this an empty mesh would pass, as the loops would have nothing to check. A failed
    // ASSERT leaves only this helper, so the caller still goes on to its next shape.
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.positions.size(), m.normals.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f);
        // A half extent of 0, as the plane has in y, demands a flat mesh.
        for (int a = 0; a < 3; ++a)
            EXPECT_LE(std::abs(m.positions[i][a]), half[a] + 1e-5f);
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length is twice the triangle's area, so zero means that corners coincide or lie in a
        // line.
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        // The sum need not be a unit vector, as only the sign of the dot product below is used.
        const glm::vec3 n =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
}

TEST(Meshes, UnitShapesFitTheUnitBoxAndFaceOutwards) {
    expectSound(makeBox(), glm::vec3(0.5f));
    expectSound(makeSphere(), glm::vec3(0.5f));
    expectSound(makeCylinder(), glm::vec3(0.5f));
    expectSound(makeCone(), glm::vec3(0.5f));
    expectSound(makePlane(), glm::vec3(0.5f, 0.0f, 0.5f));
    expectSound(makeCapsule(1.0f), glm::vec3(0.5f));
    // The radius stays 0.5 and only the height grows, so a height of 2.5 reaches 1.25 up and down.
    expectSound(makeCapsule(2.5f), glm::vec3(0.5f, 1.25f, 0.5f));
}

TEST(Meshes, CapsulesKeepRoundCapsWhateverTheirSize) {
    struct Case {
        glm::vec3 size;
        float meshHeight;
    };
    // The mesh height follows the ratio of height to the wider side, in steps and between 1 and 8.
    // The torso's 0.75 / 0.42 is about 1.79 and takes 1.75; the arm's 0.55 / 0.12 is about 4.58
    // and takes 4.5. The y scale makes up the rest: 0.55 / 4.5 is about 0.122, close to the 0.12
    // across, which keeps the caps nearly round.
    const Case cases[] = {
        {{0.42f, 0.75f, 0.32f}, 1.75f}, // a torso
        {{0.12f, 0.55f, 0.12f}, 4.5f},  // an arm
        {{1.0f, 1.0f, 1.0f}, 1.0f},     // a ball
        {{2.0f, 0.5f, 2.0f}, 1.0f},     // flatter than round: a squashed ball
        {{0.1f, 5.0f, 0.1f}, 8.0f},     // very long: the longest mesh, stretched
    };
    for (const Case& c : cases) {
        const CapsuleFit fit = fitCapsule(c.size);
        EXPECT_FLOAT_EQ(fit.meshHeight, c.meshHeight);
        // The mesh times the scale is exactly the size asked for.
        EXPECT_FLOAT_EQ(fit.scale.x, c.size.x);
        EXPECT_FLOAT_EQ(fit.scale.z, c.size.z);
        EXPECT_NEAR(fit.scale.y * fit.meshHeight, c.size.y, 1e-5f);
    }
}

TEST(Poses, ClipsByNameGiveTheirPose) {
    struct Case {
        const char* clip;
        Pose pose;
    };
    // Names are matched with their case: "hold" is a pose and "Hold" is none. An empty name is no
    // pose either.
    const Case cases[] = {{"hold", Pose::Hold},         {"holdgirl", Pose::Hold},
                          {"StirUp", Pose::StirUp},     {"StirUpgirl", Pose::StirUp},
                          {"Idleman", Pose::Idle},      {"Idlegirl", Pose::Idle},
                          {"bullIdle", Pose::BullIdle}, {"bull4Idle", Pose::BullIdle},
                          {"Hold", Pose::None},         {"", Pose::None}};
    for (const Case& c : cases)
        EXPECT_EQ(poseForClip(c.clip), c.pose) << c.clip;
}

// Follows the point one unit above the object's origin. The final 1 makes the pose's translation
// count as well as its rotation and scale.
glm::vec3 head(const glm::mat4& pose) {
    return glm::vec3(pose * glm::vec4(0, 1, 0, 1));
}

TEST(Poses, HoldLeansForwardAndDownWithinAFifthOfASecond) {
    // At time 0 the pose must leave the head where it was, or the rider would jump as the clip
    // starts.
    EXPECT_NEAR(glm::length(head(poseTransform("hold", 0.0f)) - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    const glm::vec3 held = head(poseTransform("hold", 0.25f));
    EXPECT_GT(held.x, 0.3f); // forward is +x, where the bull's head is
    EXPECT_LT(held.y, 0.9f);
    EXPECT_NEAR(
        glm::length(head(poseTransform("holdgirl", 1.0f)) - head(poseTransform("hold", 1.0f))),
        0.0f, 1e-5f);
}

TEST(Poses, StirUpRisesQuicklyAndSettlesBack) {
    // The rise is over soon: the head is above 1.2 at 0.15 s and back at 1 by 0.5 s.
    const float top = head(poseTransform("StirUp", 0.15f)).y;
    EXPECT_GT(top, 1.2f);
    EXPECT_NEAR(head(poseTransform("StirUp", 0.0f)).y, 1.0f, 1e-5f);
    EXPECT_NEAR(head(poseTransform("StirUpgirl", 0.5f)).y, 1.0f, 1e-4f);
}

TEST(Poses, IdleAndBreathingStaySmallAndKeepMoving) {
    // Both start on the wrong side of the expected range, so the first sample replaces them.
    // Within the four seconds the breath must show both its rest height of 1 and a rise of between
    // 2 and 6 percent.
    float lowest = 2.0f, highest = 0.0f;
    for (float t = 0.0f; t < 4.0f; t += 0.05f) {
        const glm::vec3 h = head(poseTransform("Idlegirl", t));
        EXPECT_NEAR(glm::length(h), 1.0f, 1e-4f); // a sway turns, never stretches
        const glm::vec3 b = head(poseTransform("bull3Idle", t));
        lowest = std::min(lowest, b.y);
        highest = std::max(highest, b.y);
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-3f);
    EXPECT_GT(highest, 1.02f);
    EXPECT_LT(highest, 1.06f);
    // No time is a bad time.
    const glm::mat4 m = poseTransform("hold", std::nanf(""));
    // A NaN let into the matrix would spread to every point it is multiplied with, and the object
    // would vanish from the picture.
    EXPECT_TRUE(std::isfinite(m[0][0]));
    // A clip without a pose gives the identity, so its object is drawn just as the game placed it.
    EXPECT_EQ(poseTransform("unknown", 3.0f), glm::mat4(1.0f));
}

class SceneDrawTest : public EngineFixture {
protected:
    void SetUp() override {
        // The builder fills in the scene member while the scene loads, so scene.box can be used
        // only after the load.
        engine->registerScene(1, [this](Engine& e) { scene.build(e); });
        engine->loadSceneImmediately(1);
    }
    // The result points into the list passed in and is valid only as long as that list. It is null
    // when the object is not drawn.
    const MeshDraw* find(const std::vector<MeshDraw>& draws, const GameObject* o) {
        for (const MeshDraw& d : draws)
            if (d.object == o)
                return &d;
        return nullptr;
    }
    TestScene scene;
};

TEST_F(SceneDrawTest, MeshesSitAtTheirWorldPoseMovedByOffsetAndScaledBySize) {
    auto* m = scene.box->get<MeshShape>();
    m->size = {2.0f, 1.0f, 0.5f};
    m->offset = {0.0f, 0.5f, 0.0f};
    scene.box->transform().localEuler = {0.0f, 90.0f, 0.0f};
    const std::vector<MeshDraw> draws = collectMeshes(*engine);
    const MeshDraw* d = find(draws, scene.box);
    ASSERT_NE(d, nullptr);
    // The model matrix takes the mesh's origin to the box's centre: the box stands at height 1 and
    // the offset adds 0.5. The offset lies along the axis of the turn, so the yaw does not move
    // it.
    const glm::vec3 centre(d->model * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(glm::length(centre - glm::vec3(0, 1.5f, 0)), 0.0f, 1e-5f);
    // The 2-long local x axis turned by the yaw onto world -z.
    const glm::vec3 end(d->model * glm::vec4(0.5f, 0, 0, 1));
    // The unit mesh ends at 0.5, which the size of 2 makes one whole unit from the centre.
    EXPECT_NEAR(glm::length(end - glm::vec3(0, 1.5f, -1.0f)), 0.0f, 1e-5f);

    scene.box->setActive(false);
    EXPECT_EQ(find(collectMeshes(*engine), scene.box), nullptr);
}

TEST_F(SceneDrawTest, APlayingClipPosesTheObjectAndEverythingUnderIt) {
    GameObject& rider = engine->create("Rider");
    GameObject& torso = engine->create("Torso", {}, &rider);
    torso.transform().localPosition = {0, 1, 0};
    torso.add<MeshShape>();
    // The clip plays on the parent while the mesh is on the child, so the lean can reach the
    // drawing only through the hierarchy.
    auto* anim = rider.add<Animation>();
    anim->addClip("hold");
    frames(1);
    // Adding a clip is not playing it: the torso is still drawn upright. The position is copied
    // out in the same statement, before the temporary list is gone.
    const glm::vec3 still(find(collectMeshes(*engine), &torso)->model[3]);
    EXPECT_NEAR(glm::length(still - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    anim->play("hold");
    // The pose follows the time the clip has been playing, so frames must pass before the lean
    // shows.
    frames(30);
    const glm::vec3 leaning(find(collectMeshes(*engine), &torso)->model[3]);
    EXPECT_GT(leaning.x, 0.3f);
    // The game's own transforms are left alone: only the drawing leans.
    EXPECT_NEAR(glm::length(torso.transform().worldPosition() - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(SceneDrawTest, TheCameraLooksDownItsLocalMinusZ) {
    const auto view = cameraView(*engine, 540.0f / 960.0f);
    ASSERT_TRUE(view.has_value());
    // The box at (0, 1, 0), straight ahead of the camera at (0, 1, 6), lands mid-screen.
    const glm::vec4 clip = view->projection * view->view * glm::vec4(0, 1, 0, 1);
    // Dividing by w gives screen coordinates from -1 to 1, with 0 in the middle.
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
    EXPECT_GT(clip.w, 0.0f);
    // Behind it: beyond the far side.
    const glm::vec4 behind = view->projection * view->view * glm::vec4(0, 1, 10, 1);
    // In a perspective projection w is the distance in front of the camera: 6 for the box, but -4
    // for this point at z = 10.
    EXPECT_LT(behind.w, 0.0f);

    engine->findByName("Main Camera")->setActive(false);
    // Without an active camera there is no view at all, so callers must check the result before
    // using it.
    EXPECT_FALSE(cameraView(*engine, 1.0f).has_value());
}

TEST(Shadows, BlobsLieUnderCastersAndFadeWithHeight) {
    // At a height of 0.5 a unit shape just rests on the ground. Its blob lies straight below, at y
    // = 0.
    const glm::mat4 low = glm::translate(glm::mat4(1.0f), {2.0f, 0.5f, -1.0f});
    const auto a = shadowFor(low);
    ASSERT_TRUE(a.has_value());
    EXPECT_NEAR(glm::length(a->centre - glm::vec3(2.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
    EXPECT_GT(a->radius.x, 0.5f);
    const auto high = shadowFor(glm::translate(glm::mat4(1.0f), {2.0f, 3.0f, -1.0f}));
    ASSERT_TRUE(high.has_value());
    EXPECT_LT(high->strength, a->strength);
    // Sunk under the ground, floating far up, or a speck: no blob.
    EXPECT_FALSE(shadowFor(glm::translate(glm::mat4(1.0f), {0.0f, -1.0f, 0.0f})).has_value());
    EXPECT_FALSE(shadowFor(glm::translate(glm::mat4(1.0f), {0.0f, 9.0f, 0.0f})).has_value());
    EXPECT_FALSE(shadowFor(glm::scale(glm::mat4(1.0f), glm::vec3(0.05f))).has_value());
}

// A low sun (or a lamp) from the side lays the shadow out long, away from the light.
TEST(Shadows, ALowLightStretchesTheShadowAwayFromIt) {
    const glm::mat4 caster = glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f});
    const auto overhead = shadowFor(caster);
    // For each unit down this light travels 0.85 / 0.42, about 2 units, towards -x, so a caster at
    // height 1 throws its shadow well to that side.
    const auto low = shadowFor(caster, {-0.85f, -0.42f, 0.0f}); // travelling towards -x
    ASSERT_TRUE(overhead && low);
    EXPECT_LT(low->centre.x, -0.5f);
    EXPECT_NEAR(low->centre.z, 0.0f, 1e-4f);
    // The x radius runs along the light and grows; the y radius lies across it and stays as it was
    // under an overhead light.
    EXPECT_GT(low->radius.x, overhead->radius.x * 1.5f);
    EXPECT_NEAR(low->radius.y, overhead->radius.y, 1e-4f);
    // The long axis is turned from +x to -x. The sign is dropped because 180 and -180 degrees are
    // the same direction.
    EXPECT_NEAR(std::abs(low->yawDegrees), 180.0f, 1e-3f);
    EXPECT_LT(low->strength, overhead->strength);
}

} // namespace
} // namespace bullride::testing
