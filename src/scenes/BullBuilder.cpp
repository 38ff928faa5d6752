#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RigidBody.h"
#include "ride/Bull.h"
#include "ride/Player.h"
#include "scenes/GroundedLeg.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"

#include <string>

namespace bullride {

namespace {
const char* kBullIdleClips[] = {"bullIdle", "bull2Idle", "bull3Idle", "bull4Idle"};
const Colour kBullHides[] = {{0.36f, 0.22f, 0.14f, 1},
                             {0.12f, 0.11f, 0.10f, 1},
                             {0.62f, 0.42f, 0.26f, 1},
                             {0.85f, 0.84f, 0.80f, 1}};
const Colour kHorn{0.95f, 0.92f, 0.82f, 1};
const Colour kSkin{0.95f, 0.78f, 0.62f, 1};

// The bull's rest height: it stands on the ground there and drops by up to a unit at a jerk.
float restHeight(int bullType) {
    return bullType == 3 ? -1.5f : -1.8f;
}

// The body rides high on long legs so that at the lowest pose of any bull (a full unit down, or
// 0.7 down rolled 15 degrees) its underside stays above the floor; the legs fold under it.
constexpr float kBodyHeight = 1.75f;
constexpr float kBodyDepth = 1.1f;
constexpr float kHipHeight = 1.45f;
constexpr float kLegWidth = 0.22f;
// Where the seat rests: on top of the body.
constexpr float kSeatHeight = kBodyHeight + kBodyDepth / 2.0f + 0.04f;

void buildBullModel(Engine& e, GameObject& bull, int bullType) {
    const Colour hide = kBullHides[bullType & 3];
    // At rest the model's origin is on the floor, where the hooves stand.
    GameObject& model = kit::node(e, "BullModel", &bull, {0.0f, -restHeight(bullType), 0.0f});
    // The breathing pose plays on the torso alone, so it never lifts the hooves off the floor.
    GameObject& torso = kit::node(e, "BullTorso", &model, {0.0f, kBodyHeight, 0.0f});
    kit::mesh(e, "BullBody", &torso, Shape::Capsule, {0, 0, 0}, {kBodyDepth, 2.3f, kBodyDepth},
              hide, {0, 0, 90});
    GameObject& head =
        kit::mesh(e, "BullHead", &torso, Shape::Box, {1.35f, 0.2f, 0}, {0.7f, 0.65f, 0.62f}, hide);
    kit::mesh(e, "BullSnout", &head, Shape::Box, {0.38f, -0.12f, 0}, {0.22f, 0.36f, 0.5f},
              {0.35f, 0.25f, 0.25f, 1});
    kit::mesh(e, "HornLeft", &head, Shape::Cone, {0.05f, 0.38f, 0.36f}, {0.14f, 0.45f, 0.14f},
              kHorn, {60, 0, 0});
    kit::mesh(e, "HornRight", &head, Shape::Cone, {0.05f, 0.38f, -0.36f}, {0.14f, 0.45f, 0.14f},
              kHorn, {-60, 0, 0});
    kit::mesh(e, "BullTail", &torso, Shape::Cylinder, {-1.3f, 0.05f, 0}, {0.07f, 0.7f, 0.07f}, hide,
              {0, 0, -35});
    auto* anim = torso.add<Animation>();
    for (const char* clip : kBullIdleClips)
        anim->addClip(clip, 1.0f);
    anim->defaultClip = kBullIdleClips[bullType & 3];
    for (int i = 0; i < 4; ++i) {
        const float x = i < 2 ? 0.75f : -0.75f;
        const float z = i % 2 ? 0.3f : -0.3f;
        GameObject& leg =
            kit::mesh(e, "BullLeg" + std::to_string(i), &model, Shape::Cylinder,
                      {x, kHipHeight / 2.0f, z}, {kLegWidth, kHipHeight, kLegWidth}, hide);
        auto* reach = leg.add<GroundedLeg>();
        reach->hip = {x, kHipHeight, z};
        reach->restLength = kHipHeight;
        reach->floorHeight = 0.0f;
    }
}

GameObject& buildRider(Engine& e, GameObject& seat, int rider) {
    const bool boy = rider == 1;
    GameObject& r = kit::node(e, boy ? "Boy" : "Girl", &seat);
    r.setTag("Player");
    r.add<Player>()->playerType = rider;
    const Colour shirt = boy ? Colour{0.20f, 0.40f, 0.85f, 1} : Colour{0.92f, 0.35f, 0.60f, 1};
    const Colour jeans{0.18f, 0.24f, 0.45f, 1};
    const Colour hat = boy ? Colour{0.45f, 0.30f, 0.16f, 1} : Colour{0.95f, 0.90f, 0.80f, 1};
    GameObject& body = kit::node(e, "RiderBody", &r);
    kit::mesh(e, "Torso", &body, Shape::Capsule, {0, 0.55f, 0}, {0.42f, 0.75f, 0.32f}, shirt);
    kit::mesh(e, "Head", &body, Shape::Sphere, {0, 1.1f, 0}, {0.3f, 0.32f, 0.3f}, kSkin);
    kit::mesh(e, "HatBrim", &body, Shape::Cylinder, {0, 1.27f, 0}, {0.5f, 0.03f, 0.5f}, hat);
    kit::mesh(e, "HatTop", &body, Shape::Cylinder, {0, 1.36f, 0}, {0.28f, 0.17f, 0.28f}, hat);
    if (!boy)
        kit::mesh(e, "Ponytail", &body, Shape::Capsule, {-0.18f, 0.98f, 0}, {0.1f, 0.3f, 0.1f},
                  {0.45f, 0.25f, 0.12f, 1}, {0, 0, 30});
    kit::mesh(e, "ArmLeft", &body, Shape::Capsule, {0.18f, 0.6f, 0.25f}, {0.12f, 0.55f, 0.12f},
              shirt, {0, 0, -50});
    kit::mesh(e, "ArmRight", &body, Shape::Capsule, {0.18f, 0.6f, -0.25f}, {0.12f, 0.55f, 0.12f},
              shirt, {0, 0, -50});
    kit::mesh(e, "LegLeft", &body, Shape::Capsule, {0.1f, 0.05f, 0.32f}, {0.15f, 0.6f, 0.15f},
              jeans, {0, 0, 70});
    kit::mesh(e, "LegRight", &body, Shape::Capsule, {0.1f, 0.05f, -0.32f}, {0.15f, 0.6f, 0.15f},
              jeans, {0, 0, 70});
    auto* anim = r.add<Animation>();
    if (boy) {
        anim->addClip("Idleman", 1.0f);
        anim->addClip("hold", 1.0f);
        anim->addClip("StirUp", 1.0f);
        anim->defaultClip = "Idleman";
    } else {
        anim->addClip("Idlegirl", 1.0f);
        anim->addClip("holdgirl", 1.0f);
        anim->addClip("StirUpgirl", 1.0f);
        anim->defaultClip = "Idlegirl";
    }
    return r;
}

// The limp body thrown at a fall: under a holder, under a hidden group that the fall shows.
GameObject& buildRagDoll(Engine& e, GameObject& seat, int rider) {
    const bool boy = rider == 1;
    GameObject& group = kit::node(e, std::string("RagDollGroup") + (boy ? "Boy" : "Girl"), &seat);
    group.setActive(false);
    GameObject& holder = kit::node(e, "RagDollHolder", &group, {0.0f, 0.5f, 0.0f});
    GameObject& doll = kit::node(e, std::string("RagDoll") + (boy ? "Boy" : "Girl"), &holder);
    auto* body = doll.add<RigidBody>();
    body->mass = 40.0f;
    body->groundHeight = 0.15f;
    body->angularVelocity = {90.0f, 0.0f, 300.0f};
    const Colour shirt = boy ? Colour{0.20f, 0.40f, 0.85f, 1} : Colour{0.92f, 0.35f, 0.60f, 1};
    kit::mesh(e, "DollTorso", &doll, Shape::Capsule, {0, 0, 0}, {0.42f, 0.75f, 0.32f}, shirt);
    kit::mesh(e, "DollHead", &doll, Shape::Sphere, {0, 0.55f, 0}, {0.3f, 0.32f, 0.3f}, kSkin);
    kit::mesh(e, "DollLegs", &doll, Shape::Capsule, {0, -0.55f, 0}, {0.3f, 0.6f, 0.2f},
              {0.18f, 0.24f, 0.45f, 1});
    return doll;
}
} // namespace

BullRig buildBullAndRiders(Engine& e, int bullType) {
    BullRig rig;
    GameObject& bullObject = kit::node(e, "Bull", nullptr, {0.0f, restHeight(bullType), 0.0f});
    buildBullModel(e, bullObject, bullType);
    // The seat sits higher on the types whose carried object comes back at local height 0.
    const bool lowSeat = bullType >= 2;
    GameObject& saddle = kit::node(e, "CylinderParent", bullObject.findChild("BullModel"),
                                   {0.0f, kSeatHeight - (lowSeat ? 0.0f : 0.48f), 0.0f});
    GameObject& seat =
        kit::mesh(e, "Cylinder", &saddle, Shape::Cylinder, {0.0f, lowSeat ? 0.0f : 0.48f, 0.0f},
                  {0.7f, 0.12f, 0.7f}, {0.30f, 0.16f, 0.08f, 1});
    Bull* bull = bullObject.add<Bull>();
    bull->playerType = bullType;
    bull->cylinderParent = &saddle;
    bull->childCylinder = &seat;
    for (int rider = 0; rider < 2; ++rider) {
        rig.riders[static_cast<std::size_t>(rider)] = &buildRider(e, seat, rider);
        bull->ragDoll.push_back(&buildRagDoll(e, seat, rider));
    }
    rig.bull = bull;
    return rig;
}

} // namespace bullride
