/*
 * Puts 3D models on the menu's preview stages and aims each stage's camera at them. Models of the
 * player's own rider and bull are built in a DressedModel callback, which receives the chosen
 * looks; the shop's item models are built once, straight from the item they offer. The stage must
 * have its ModelView before a model function is called, because the camera settings are written to
 * it and are skipped without one. Most models turn on their stage, while an arena is stilled so
 * that its picture can be kept.
 */
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/ModelView.h"
#include "ride/AudienceAnimations.h"
#include "ride/Rotation.h"
#include "scenes/ArenaLook.h"
#include "scenes/DressedModel.h"
#include "scenes/LevelTable.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/RideSceneParts.h"
#include "scenes/SceneKit.h"
#include "scenes/ShopTable.h"
#include "widgets/PopIn.h"
#include "widgets/Turntable.h"

#include <cmath>

namespace bullride::menu {

namespace {
// A model on show turns slowly on its stage.
GameObject& turning(Engine& e, GameObject& stage, const std::string& name, float degrees) {
    // The angle is the heading the model starts from. At 20 degrees a second a full turn takes 18
    // seconds.
    GameObject& root = kit::node(e, name, &stage, glm::vec3(0.0f), {0.0f, degrees, 0.0f});
    root.add<Turntable>()->degreesPerSecond = 20.0f;
    root.add<PopIn>();
    return root;
}

void look(GameObject& stage, glm::vec3 eye, glm::vec3 target, float fieldOfView) {
    if (auto* view = stage.get<ModelView>()) {
        view->eye = eye;
        view->target = target;
        view->fieldOfViewDegrees = fieldOfView;
    }
}

// A preview holds still, a postcard of the arena: the crowd does not sway, the spinners do
// not turn and the bull stands at rest, so the window draws it once and keeps the picture.
void holdStill(GameObject& node) {
    // A node may have any mix of these components, so each is tested for. The walk reaches the
    // children present at the time of the call; whatever is added later needs a call of its own.
    if (auto* crowd = node.get<AudienceAnimations>())
        crowd->setEnabled(false);
    if (auto* spinner = node.get<Rotation>())
        spinner->setEnabled(false);
    if (auto* animation = node.get<Animation>())
        animation->setEnabled(false);
    if (auto* mesh = node.get<MeshShape>())
        mesh->stationary = true;
    for (GameObject* child : node.children())
        holdStill(*child);
}

// The practice barrel a rider shows off on: a barrel slung between four posts, the saddle
// on top.
GameObject& practiceBarrel(Engine& e, GameObject& root) {
    const Colour wood{0.50f, 0.32f, 0.17f, 1};
    const Colour band{0.25f, 0.22f, 0.20f, 1};
    // A post is 0.9 high and centred at 0.45, so it stands on the floor at height 0.
    for (float x : {-0.55f, 0.55f})
        for (float z : {-0.7f, 0.7f})
            kit::mesh(e, "BarrelPost", &root, Shape::Box, {x, 0.45f, z}, {0.12f, 0.9f, 0.12f},
                      {0.40f, 0.27f, 0.15f, 1});
    GameObject& barrel = kit::mesh(e, "Barrel", &root, Shape::Cylinder, {0, 0.95f, 0},
                                   {0.8f, 1.5f, 0.8f}, wood, {90, 0, 0});
    // The bands are children of the barrel, which is turned 90 degrees about x. Their offsets
    // along its own y therefore run along the barrel's length, one band towards each end.
    for (float y : {-0.5f, 0.5f})
        kit::mesh(e, "BarrelBand", &barrel, Shape::Cylinder, {0, y, 0}, {0.84f, 0.08f, 0.84f},
                  band);
    GameObject& seat = kit::mesh(e, "BarrelSaddle", &root, Shape::Cylinder, {0, 1.4f, 0},
                                 {0.78f, 0.12f, 0.9f}, {0.36f, 0.18f, 0.08f, 1});
    // Picks the shadow caster by name, so it must match the name given to the barrel above. The
    // rider is not yet on the saddle when this runs: callers build the figure on the seat returned
    // here.
    kit::castShadowsOnly(root, {"Barrel"});
    return seat;
}
} // namespace

GameObject& riderModel(Engine& e, GameObject& stage, int rider) {
    GameObject& root = turning(e, stage, rider == 0 ? "CowgirlModel" : "CowboyModel", 30.0f);
    // The callback is kept by the component after this function returns, so the rider number is
    // captured by value and just the engine by reference.
    root.add<DressedModel>()->dressIn([&e, rider](GameObject& figure, const ChosenLooks& looks) {
        buildRiderFigure(e, practiceBarrel(e, figure), rider, looks.rider());
    });
    look(stage, {0.0f, 2.2f, 5.4f}, {0.0f, 1.45f, 0.0f}, 30.0f);
    return root;
}

GameObject& bullModel(Engine& e, GameObject& stage, int level) {
    const LevelRow* row = levelRow(level);
    // A level without a row falls back to bull type 0. Level 5, for example, has a row and gives
    // type 2.
    const int bullType = row ? row->bullType : 0;
    GameObject& root = turning(e, stage, "BullModel" + std::to_string(level), 35.0f);
    root.add<DressedModel>()->dressIn(
        [&e, bullType, level](GameObject& figure, const ChosenLooks& looks) {
            buildBullFigure(e, figure, bullType, level, looks.bull());
        });
    look(stage, {0.0f, 2.4f, 7.2f}, {0.0f, 1.15f, 0.0f}, 30.0f);
    return root;
}

GameObject& heroModel(Engine& e, GameObject& stage) {
    GameObject& root = turning(e, stage, "HeroModel", 30.0f);
    root.add<DressedModel>()->dressIn([&e](GameObject& figure, const ChosenLooks& looks) {
        // The bull comes first because the rider is built on its seat. The first level scene must
        // have a row in the level table, since levelRow returns null otherwise.
        const BullFigure bull = buildBullFigure(e, figure, levelRow(kFirstLevelScene)->bullType,
                                                kFirstLevelScene, looks.bull());
        buildRiderFigure(e, *bull.seat, 0, looks.rider());
    });
    look(stage, {0.0f, 2.6f, 8.0f}, {0.0f, 1.55f, 0.0f}, 30.0f);
    return root;
}

GameObject& bullItemModel(Engine& e, GameObject& stage, int item) {
    GameObject& root = turning(e, stage, "BullItemModel" + std::to_string(item), 35.0f);
    // Shows the item on offer and not the looks the player has chosen, so no DressedModel is
    // needed. The item has to be a valid index into the shop's list, as it is not checked here.
    buildBullFigure(e, root, levelRow(kFirstLevelScene)->bullType, kFirstLevelScene,
                    bullShopItems()[static_cast<std::size_t>(item)]);
    look(stage, {0.0f, 2.3f, 6.6f}, {0.0f, 1.1f, 0.0f}, 30.0f);
    return root;
}

GameObject& riderItemModel(Engine& e, GameObject& stage, int item) {
    // Girl and boy side by side: an outfit dresses both.
    GameObject& root = kit::node(e, "RiderItemModel" + std::to_string(item), &stage);
    root.add<PopIn>();
    const RiderShopItem& outfit = riderShopItems()[static_cast<std::size_t>(item)];
    // The two stand at -0.95 and 0.95 with mirrored headings of 35 and -35 degrees. The root has
    // no Turntable, so this pose is kept.
    for (int rider = 0; rider < 2; ++rider) {
        GameObject& seat = kit::node(e, rider == 0 ? "GirlSpot" : "BoySpot", &root,
                                     {rider == 0 ? -0.95f : 0.95f, 0.0f, 0.0f},
                                     {0.0f, rider == 0 ? 35.0f : -35.0f, 0.0f});
        buildRiderFigure(e, practiceBarrel(e, seat), rider, outfit);
    }
    look(stage, {0.0f, 2.4f, 6.8f}, {0.0f, 1.25f, 0.0f}, 30.0f);
    return root;
}

GameObject& arenaModel(Engine& e, GameObject& stage, int arena) {
    const ArenaLook& arenaLooks = arenaLook(arena);
    // The arena as the ride's camera sees it, its first bull in the ring.
    GameObject& root = kit::node(e, "ArenaModel" + std::to_string(arena), &stage);
    root.add<PopIn>()->from = 0.85f;
    buildArenaSet(e, arenaLooks, arena, &root);
    holdStill(root);
    // The arena's first page: arena 1 gives level 4, whose row has bull type 1.
    const int first = levelIndex(arena, 0);
    root.add<DressedModel>()->dressIn([&e, first](GameObject& figure, const ChosenLooks& looks) {
        buildBullFigure(e, figure, levelRow(first)->bullType, first, looks.bull());
        // The call on the root ran before this figure existed, so the bull has to be stilled here,
        // each time it is built.
        holdStill(figure);
    });
    if (auto* view = stage.get<ModelView>()) {
        const float pitch = glm::radians(arenaLooks.cameraPitch);
        view->eye = arenaLooks.cameraPosition;
        // The target is one unit from the eye along the camera's pitch. A pitch of 0 looks
        // straight along -z, and -30 degrees gives an offset of about (0, -0.5, -0.87), which
        // looks down.
        view->target = view->eye + glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch));
        view->fieldOfViewDegrees = arenaLooks.fieldOfView;
        view->background = arenaLooks.sky;
        view->ambient = arenaLooks.ambient;
        view->light = arenaLooks.light;
        view->lightDirection = arenaLooks.lightDirection;
    }
    return root;
}

} // namespace bullride::menu
