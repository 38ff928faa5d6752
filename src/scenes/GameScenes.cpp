#include "scenes/GameScenes.h"

#include "engine/Engine.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTable.h"
#include "scenes/MenuScene.h"
#include "scenes/UnsavedProgressBanner.h"

namespace bullride {

namespace {
// Every scene can tell the player that their progress cannot be saved, over all it shows.
template <class Build> Engine::SceneBuilder withSaveNotice(Build build) {
    return [build](Engine& e) {
        build(e);
        buildUnsavedProgressBanner(e);
    };
}
} // namespace

void registerGameScenes(Engine& engine) {
    engine.registerScene(kMenuScene, withSaveNotice([](Engine& e) { buildMenuScene(e); }));
    for (const LevelRow& row : levelTable())
        engine.registerScene(row.buildIndex,
                             withSaveNotice([row](Engine& e) { buildLevelScene(e, row); }));
    engine.registerScene(kTutorialScene, withSaveNotice([](Engine& e) { buildTutorialScene(e); }));
}

} // namespace bullride
