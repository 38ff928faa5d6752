#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTable.h"
#include "scenes/MenuScene.h"

namespace bullride {

void registerGameScenes(Engine& engine) {
    engine.registerScene(kMenuScene, [](Engine& e) { buildMenuScene(e); });
    for (const LevelRow& row : levelTable())
        engine.registerScene(row.buildIndex, [row](Engine& e) { buildLevelScene(e, row); });
    engine.registerScene(kTutorialScene, [](Engine& e) { buildTutorialScene(e); });
}

} // namespace bullride
