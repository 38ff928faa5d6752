#pragma once

namespace bullride {

class Engine;

// Registers every scene of the game by build index: the menu (0), the nine levels (1-9) and
// the tutorial (10).
void registerGameScenes(Engine& engine);

} // namespace bullride
