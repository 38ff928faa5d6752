#include "scenes/GroundedLeg.h"
#include "menus/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshShape.h"
#include "platform/Tweens.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "scenes/RideSceneParts.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bullride::testing {
namespace {

class GroundedLegTest : public EngineFixture {
protected:
    void SetUp() override {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
    }
};

float bottomOf(const GameObject& leg) {
    const GroundedLeg* g = leg.get<GroundedLeg>();
    return (leg.transform().worldMatrix() * glm::vec4(0.0f, -g->restLength / 2.0f, 0.0f, 1.0f)).y;
}

// Through a whole jerk of every bull (down, held low, snapped back up) each drawn frame has all
// four hooves on the floor and the body clear of it, while the bull object itself goes exactly
// as low as its jerk takes it (moveToY) and back up to where the jerk ends (movebackToY).
TEST_F(GroundedLegTest, EveryBullKeepsItsHoovesOnTheFloorAndItsBodyAboveIt) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE("bull type " + std::to_string(type));
        BullRig rig;
        engine->registerScene(1, [&](Engine& e) { rig = buildBullAndRiders(e, type); });
        ASSERT_TRUE(engine->loadSceneImmediately(1));
        ASSERT_NE(rig.bull, nullptr);
        std::vector<GameObject*> legs;
        for (int i = 0; i < 4; ++i)
            legs.push_back(engine->findByName("BullLeg" + std::to_string(i)));
        GameObject* body = engine->findByName("BullBody");
        for (GameObject* leg : legs)
            ASSERT_NE(leg, nullptr);
        ASSERT_NE(body, nullptr);
        const float bodyRadius = body->get<MeshShape>()->size.x / 2.0f;

        float lowest = 100.0f, lowestBody = 100.0f, shortest = 100.0f;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            engine->step(1.0 / 60.0);
            lowest = std::min(lowest, rig.bull->object().transform().worldPosition().y);
            lowestBody = std::min(lowestBody, body->transform().worldPosition().y - bodyRadius);
            for (GameObject* leg : legs) {
                const GroundedLeg* g = leg->get<GroundedLeg>();
                // A rolled bull's legs lean, so a hoof edge dips a little deeper than its centre.
                EXPECT_NEAR(bottomOf(*leg), g->floorHeight - g->sinkIntoFloor, 0.01f)
                    << "frame " << frame << " " << leg->name();
                shortest = std::min(shortest, g->length());
            }
        }
        EXPECT_NEAR(lowest, rig.bull->moveToY, 1e-3f);
        EXPECT_GT(lowestBody, 0.05f);
        // The legs really folded: the low pose is not just the rest pose.
        EXPECT_LT(shortest, legs[0]->get<GroundedLeg>()->restLength - 0.5f);
        // Back up after the jerk, the legs are their full length again.
        EXPECT_NEAR(rig.bull->object().transform().worldPosition().y, rig.bull->movebackToY, 1e-3f);
        for (GameObject* leg : legs)
            EXPECT_NEAR(leg->transform().localScale.y, 1.0f, 0.02f) << leg->name();
    }
}

// A body that drops right onto the floor leaves a stub of leg, never a leg turned inside out,
// and one that leaps away does not grow a stilt.
TEST_F(GroundedLegTest, LengthStaysWithinItsLimits) {
    GameObject* hipHolder = nullptr;
    GroundedLeg* leg = nullptr;
    engine->registerScene(1, [&](Engine& e) {
        hipHolder = &e.create("Body");
        GameObject& o = e.create("Leg", {}, hipHolder);
        leg = o.add<GroundedLeg>();
        leg->hip = {0.0f, 1.0f, 0.0f};
        leg->restLength = 1.0f;
        leg->minLength = 0.1f;
        leg->maxLength = 2.0f;
    });
    ASSERT_TRUE(engine->loadSceneImmediately(1));
    struct Case {
        float bodyHeight, length;
    };
    for (Case c : {Case{0.0f, 1.02f}, Case{-0.5f, 0.52f}, Case{-1.5f, 0.1f}, Case{5.0f, 2.0f}}) {
        hipHolder->transform().localPosition.y = c.bodyHeight;
        frames(1);
        EXPECT_NEAR(leg->length(), c.length, 1e-4f) << "body at " << c.bodyHeight;
        EXPECT_NEAR(leg->object().transform().localScale.y, c.length, 1e-4f);
        EXPECT_NEAR(leg->object().transform().localPosition.y, 1.0f - c.length / 2.0f, 1e-4f);
    }
}

} // namespace
} // namespace bullride::testing
