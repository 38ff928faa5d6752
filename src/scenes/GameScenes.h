#pragma once

namespace bullride {

class Engine;

// Registers the game's scenes by build index: the nine levels (1-9) and the tutorial (10).
// The menu's index (0) has no scene yet: loading it is the engine's logged error.
void registerGameScenes(Engine& engine);

} // namespace bullride
