#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/RigidBody.h"
#include "ride/Bull.h"
#include "ride/Player.h"
#include "scenes/BullLook.h"
#include "scenes/ChosenLooks.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"

#include <algorithm>
#include <string>

namespace bullride {

namespace {
const char* kBullIdleClips[] = {"bullIdle", "bull2Idle", "bull3Idle", "bull4Idle"};

// Each level's bull has its own coat and size, so the levels of one arena differ at a glance.
struct Coat {
    Colour hide;
    Colour patches; // a == 0: none
    float size;
    Colour horns{0, 0, 0, 0}; // a == 0: whichever stands out against the hide
    float hornLength = 1.0f;
};
const Coat kCoats[] = {
    {{0.46f, 0.27f, 0.15f, 1}, {0, 0, 0, 0}, 0.94f},             // 1: brown yearling
    {{0.20f, 0.13f, 0.09f, 1}, {0.92f, 0.90f, 0.86f, 1}, 1.00f}, // 2: dark, white face
    {{0.68f, 0.45f, 0.24f, 1}, {0.40f, 0.24f, 0.12f, 1}, 1.05f}, // 3: tan, brindled
    {{0.58f, 0.19f, 0.11f, 1}, {0, 0, 0, 0}, 1.00f},             // 4: red
    {{0.46f, 0.46f, 0.50f, 1}, {0.25f, 0.25f, 0.28f, 1}, 1.06f}, // 5: grey, dappled
    {{0.90f, 0.86f, 0.76f, 1}, {0.35f, 0.26f, 0.20f, 1}, 1.10f}, // 6: cream, spotted
    {{0.11f, 0.10f, 0.10f, 1}, {0, 0, 0, 0}, 1.05f},             // 7: black
    {{0.82f, 0.82f, 0.84f, 1}, {0.10f, 0.10f, 0.11f, 1}, 1.12f}, // 8: white, black patches
    {{0.32f, 0.07f, 0.05f, 1}, {0.10f, 0.05f, 0.04f, 1}, 1.18f}, // 9: the big dark red one
};

// A bull shop item's coat and horns on the level's bull, which keeps its size; item 0 is the
// level's own coat.
Coat coatOf(int level, const BullShopItem& item) {
    Coat coat = kCoats[static_cast<std::size_t>(std::clamp(level, 1, 9) - 1)];
    if (item.coat) {
        coat.hide = item.coat->hide;
        coat.patches = item.coat->patches;
        coat.horns = item.coat->horns;
        coat.hornLength = item.coat->hornLength;
    }
    return coat;
}

float luminance(const Colour& c) {
    return 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
}
Colour shade(const Colour& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The bull's rest height: it stands on the ground there (the rules' height after a landing).
float restHeight(int bullType) {
    return bullType == 3 ? -1.5f : -1.8f;
}

const Colour kHoof{0.10f, 0.08f, 0.07f, 1};
const Colour kSkin{0.95f, 0.78f, 0.62f, 1};

BullLook& buildBullModel(Engine& e, GameObject& bull, int bullType, const Coat& coat) {
    const float s = coat.size;
    const Colour hide = coat.hide;
    // Horns, muzzle and hooves stand out against any coat: pale on a dark bull, dark on a pale.
    const bool dark = luminance(hide) < 0.45f;
    const Colour horn = coat.horns.a > 0.0f ? coat.horns
                        : dark              ? Colour{0.97f, 0.94f, 0.84f, 1}
                                            : Colour{0.16f, 0.12f, 0.10f, 1};
    const float h = s * coat.hornLength;
    const Colour muzzle = dark ? Colour{0.62f, 0.50f, 0.46f, 1} : Colour{0.30f, 0.22f, 0.20f, 1};
    auto* look = bull.add<BullLook>();
    // At rest the model's origin is on the floor, where the hooves stand.
    GameObject& model = kit::node(e, "BullModel", &bull, {0.0f, -restHeight(bullType), 0.0f});
    look->model = &model;
    const float bodyY = 1.55f * s, bodyD = 1.05f * s, bodyL = 2.3f * s;
    // The breathing pose plays on the torso alone, so it never lifts the hooves off the floor.
    GameObject& torso = kit::node(e, "BullTorso", &model, {0.0f, bodyY, 0.0f});
    GameObject& body = kit::mesh(e, "BullBody", &torso, Shape::Capsule, {0, 0, 0},
                                 {bodyD, bodyL, bodyD}, hide, {90, 0, 0});
    look->body = &body;
    look->bodyRadius = bodyD / 2.0f;
    look->bodyHind = {0.0f, bodyY, -(bodyL - bodyD) / 2.0f};
    look->bodyFront = {0.0f, bodyY, (bodyL - bodyD) / 2.0f};
    // The hump over the shoulders and a deep chest: a bull, not a barrel.
    kit::mesh(e, "BullHump", &torso, Shape::Sphere, {0, 0.42f * s, 0.50f * s},
              {0.95f * s, 0.80f * s, 1.10f * s}, hide);
    kit::mesh(e, "BullChest", &torso, Shape::Sphere, {0, -0.08f * s, 0.80f * s},
              {1.12f * s, 1.18f * s, 1.0f * s}, hide);
    kit::mesh(e, "BullRump", &torso, Shape::Sphere, {0, 0.05f * s, -0.78f * s},
              {1.0f * s, 1.0f * s, 0.9f * s}, hide);
    // The head hangs low in front of the chest, nose down, horns out and up.
    GameObject& head = kit::mesh(e, "BullHead", &torso, Shape::Box, {0, -0.34f * s, 1.42f * s},
                                 {0.62f * s, 0.66f * s, 0.70f * s}, hide, {35, 0, 0});
    kit::mesh(e, "BullMuzzle", &head, Shape::Box, {0, -0.20f * s, 0.38f * s},
              {0.54f * s, 0.36f * s, 0.22f * s}, muzzle);
    for (float side : {-1.0f, 1.0f}) {
        const std::string n = side < 0 ? "Left" : "Right";
        GameObject& hornBase =
            kit::mesh(e, "Horn" + n, &head, Shape::Cylinder, {side * 0.42f * s, 0.24f * s, 0.0f},
                      {0.16f * s, 0.34f * h, 0.16f * s}, horn, {0, 0, -side * 80.0f});
        kit::mesh(e, "HornTip" + n, &hornBase, Shape::Cone, {0.0f, 0.30f * h, 0.0f},
                  {0.15f * s, 0.36f * h, 0.15f * s}, horn, {0, 0, side * 70.0f});
        kit::mesh(e, "Ear" + n, &head, Shape::Box, {side * 0.38f * s, 0.08f * s, -0.12f * s},
                  {0.24f * s, 0.10f * s, 0.14f * s}, shade(hide, 0.85f), {0, 0, side * 20.0f});
    }
    if (coat.patches.a > 0.0f) {
        // Patches on the flanks and the face of the bulls that have them.
        kit::mesh(e, "BullPatch", &torso, Shape::Sphere, {0.36f * s, 0.10f * s, -0.35f * s},
                  {0.45f * s, 0.70f * s, 0.85f * s}, coat.patches);
        kit::mesh(e, "BullPatch", &torso, Shape::Sphere, {-0.36f * s, -0.05f * s, 0.25f * s},
                  {0.45f * s, 0.65f * s, 0.75f * s}, coat.patches);
        kit::mesh(e, "BullBlaze", &head, Shape::Box, {0, 0.05f * s, 0.34f * s},
                  {0.24f * s, 0.40f * s, 0.05f * s}, coat.patches);
    }
    GameObject& tail = kit::node(e, "BullTail", &torso, {0, 0.30f * s, -1.12f * s}, {-20, 0, 0});
    kit::mesh(e, "BullTailRope", &tail, Shape::Cylinder, {0, -0.45f * s, 0},
              {0.07f * s, 0.9f * s, 0.07f * s}, shade(hide, 0.8f));
    kit::mesh(e, "BullTailTuft", &tail, Shape::Capsule, {0, -0.95f * s, 0},
              {0.16f * s, 0.28f * s, 0.16f * s}, shade(hide, 0.55f));
    look->tail = &tail;
    auto* anim = torso.add<Animation>();
    for (const char* clip : kBullIdleClips)
        anim->addClip(clip, 1.0f);
    anim->defaultClip = kBullIdleClips[bullType & 3];

    // Legs hang from the hips to the hooves; the front end poses them through every buck.
    look->legWidth = 0.24f * s;
    look->hoofHeight = 0.16f;
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 0.33f : -0.33f) * s;
        const float z = (i < 2 ? 0.72f : -0.78f) * s;
        const glm::vec3 hip{x, bodyY - 0.25f * s, z};
        const float length = hip.y - look->hoofHeight;
        look->hips[static_cast<std::size_t>(i)] = hip;
        look->legs[static_cast<std::size_t>(i)] =
            &kit::mesh(e, "BullLeg" + std::to_string(i), &model, Shape::Cylinder,
                       {x, look->hoofHeight + length / 2.0f, z},
                       {look->legWidth, length, look->legWidth}, hide);
        look->hooves[static_cast<std::size_t>(i)] = &kit::mesh(
            e, "BullHoof" + std::to_string(i), &model, Shape::Box, {x, look->hoofHeight / 2.0f, z},
            {look->legWidth * 1.15f, look->hoofHeight, look->legWidth * 1.3f}, kHoof);
    }
    look->saddle = {0.0f, bodyY + bodyD / 2.0f, -0.05f * s};
    look->seatAbove = 0.06f;
    return *look;
}

// Riders stand out from every arena's crowd: bright shirts, a white number on the back. A
// rider shop item dresses both riders alike; item 0 is each one's own colours.
RiderOutfit outfitOf(int rider, const RiderShopItem& item) {
    if (item.outfit)
        return *item.outfit;
    const bool boy = rider == 1;
    return {boy ? Colour{0.95f, 0.22f, 0.10f, 1} : Colour{0.98f, 0.30f, 0.68f, 1},
            {0.16f, 0.22f, 0.46f, 1},
            boy ? Colour{0.98f, 0.96f, 0.90f, 1} : Colour{0.98f, 0.85f, 0.30f, 1}};
}

GameObject& riderFigure(Engine& e, GameObject& seat, int rider, const RiderOutfit& outfit) {
    const bool boy = rider == 1;
    // Built facing +x, turned to face the way the bull does (+z).
    GameObject& r = kit::node(e, boy ? "Boy" : "Girl", &seat, {0, 0, 0}, {0, -90, 0});
    const Colour shirt = outfit.shirt, jeans = outfit.jeans, hat = outfit.hat;
    GameObject& body = kit::node(e, "RiderBody", &r);
    kit::mesh(e, "Torso", &body, Shape::Capsule, {0, 0.55f, 0}, {0.42f, 0.75f, 0.34f}, shirt);
    kit::mesh(e, "BackNumber", &body, Shape::Box, {-0.17f, 0.62f, 0}, {0.03f, 0.30f, 0.26f},
              {1, 1, 1, 1});
    kit::mesh(e, "Head", &body, Shape::Sphere, {0, 1.1f, 0}, {0.3f, 0.32f, 0.3f}, kSkin);
    kit::mesh(e, "HatBrim", &body, Shape::Cylinder, {0, 1.27f, 0}, {0.56f, 0.03f, 0.56f}, hat);
    kit::mesh(e, "HatTop", &body, Shape::Cylinder, {0, 1.36f, 0}, {0.30f, 0.18f, 0.30f}, hat);
    if (!boy)
        kit::mesh(e, "Ponytail", &body, Shape::Capsule, {-0.18f, 0.98f, 0}, {0.1f, 0.3f, 0.1f},
                  {0.45f, 0.25f, 0.12f, 1}, {0, 0, 30});
    // The free arm (left) is thrown up for balance; the right one holds the rope.
    kit::mesh(e, "ArmLeft", &body, Shape::Capsule, {0.0f, 0.95f, 0.30f}, {0.12f, 0.55f, 0.12f},
              shirt, {-35, 0, 10});
    kit::mesh(e, "ArmRight", &body, Shape::Capsule, {0.18f, 0.6f, -0.22f}, {0.12f, 0.55f, 0.12f},
              shirt, {0, 0, -50});
    kit::mesh(e, "LegLeft", &body, Shape::Capsule, {0.1f, 0.05f, 0.34f}, {0.15f, 0.6f, 0.15f},
              jeans, {0, 0, 70});
    kit::mesh(e, "LegRight", &body, Shape::Capsule, {0.1f, 0.05f, -0.34f}, {0.15f, 0.6f, 0.15f},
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

GameObject& buildRider(Engine& e, GameObject& seat, int rider, const RiderOutfit& outfit) {
    GameObject& r = riderFigure(e, seat, rider, outfit);
    r.setTag("Player");
    r.add<Player>()->playerType = rider;
    return r;
}

// The limp body thrown at a fall: under a holder, under a hidden group that the fall shows.
GameObject& buildRagDoll(Engine& e, GameObject& seat, int rider, const RiderOutfit& outfit) {
    const bool boy = rider == 1;
    GameObject& group = kit::node(e, std::string("RagDollGroup") + (boy ? "Boy" : "Girl"), &seat);
    group.setActive(false);
    GameObject& holder = kit::node(e, "RagDollHolder", &group, {0.0f, 0.5f, 0.0f});
    GameObject& doll = kit::node(e, std::string("RagDoll") + (boy ? "Boy" : "Girl"), &holder);
    auto* body = doll.add<RigidBody>();
    body->mass = 40.0f;
    body->groundHeight = 0.15f;
    body->angularVelocity = {90.0f, 0.0f, 300.0f};
    const Colour shirt = outfit.shirt;
    kit::mesh(e, "DollTorso", &doll, Shape::Capsule, {0, 0, 0}, {0.42f, 0.75f, 0.32f}, shirt);
    kit::mesh(e, "DollHead", &doll, Shape::Sphere, {0, 0.55f, 0}, {0.3f, 0.32f, 0.3f}, kSkin);
    kit::mesh(e, "DollArms", &doll, Shape::Capsule, {0, 0.2f, 0}, {0.95f, 0.12f, 0.12f}, shirt,
              {0, 0, 90});
    kit::mesh(e, "DollLegs", &doll, Shape::Capsule, {0, -0.55f, 0}, {0.3f, 0.6f, 0.2f},
              outfit.jeans);
    return doll;
}

struct Saddled {
    GameObject* saddle = nullptr;
    GameObject* seat = nullptr;
};

// The bull in that coat on `bullObject`, with its saddle and seat.
Saddled saddledBull(Engine& e, GameObject& bullObject, int bullType, const Coat& coat) {
    const BullLook& look = buildBullModel(e, bullObject, bullType, coat);
    // The seat comes back at local height 0.48 on two bull types and 0 on the others: its
    // parent sits that much lower on the first two, so on every bull it rests on the back.
    const float back = bullType >= 2 ? 0.0f : 0.48f;
    const glm::vec3 seatAt = look.saddle + glm::vec3(0.0f, look.seatAbove, 0.0f);
    GameObject& saddle =
        kit::node(e, "CylinderParent", look.model, seatAt - glm::vec3(0.0f, back, 0.0f));
    GameObject& seat = kit::mesh(e, "Cylinder", &saddle, Shape::Cylinder, {0.0f, back, 0.0f},
                                 {0.78f, 0.12f, 0.9f}, {0.36f, 0.18f, 0.08f, 1});
    return {&saddle, &seat};
}
} // namespace

BullFigure buildBullFigure(Engine& e, GameObject& parent, int bullType, int level,
                           const BullShopItem& item) {
    GameObject& root = kit::node(e, "BullFigure", &parent, {0.0f, restHeight(bullType), 0.0f});
    const Saddled s = saddledBull(e, root, bullType, coatOf(level, item));
    kit::castShadowsOnly(root, {"BullBody", "BullHoof"});
    return {&root, s.seat};
}

GameObject& buildRiderFigure(Engine& e, GameObject& seat, int rider, const RiderShopItem& item) {
    GameObject& r = riderFigure(e, seat, rider, outfitOf(rider, item));
    kit::castShadowsOnly(r, {"Torso"});
    return r;
}

BullRig buildBullAndRiders(Engine& e, int bullType, int level, const ChosenLooks& looks) {
    BullRig rig;
    GameObject& bullObject = kit::node(e, "Bull", nullptr, {0.0f, restHeight(bullType), 0.0f});
    const Saddled s = saddledBull(e, bullObject, bullType, coatOf(level, looks.bull()));
    GameObject& saddle = *s.saddle;
    GameObject& seat = *s.seat;
    Bull* bull = bullObject.add<Bull>();
    bull->playerType = bullType;
    bull->cylinderParent = &saddle;
    bull->childCylinder = &seat;
    for (int rider = 0; rider < 2; ++rider) {
        const RiderOutfit outfit = outfitOf(rider, looks.rider());
        rig.riders[static_cast<std::size_t>(rider)] = &buildRider(e, seat, rider, outfit);
        bull->ragDoll.push_back(&buildRagDoll(e, seat, rider, outfit));
    }
    // The bull's barrel and hooves, the rider's body and the thrown doll's give the shadows.
    kit::castShadowsOnly(bullObject, {"BullBody", "BullHoof", "Torso", "DollTorso"});
    rig.bull = bull;
    return rig;
}

} // namespace bullride
