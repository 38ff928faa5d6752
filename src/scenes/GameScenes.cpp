#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTable.h"

namespace bullride {

void registerGameScenes(Engine& engine) {
    for (const LevelRow& row : levelTable())
        engine.registerScene(row.buildIndex, [row](Engine& e) { buildLevelScene(e, row); });
    engine.registerScene(kTutorialScene, [](Engine& e) { buildTutorialScene(e); });
}

} // namespace bullride
