#pragma once

namespace bullride {

class Engine;

// Registers the game's scenes by build index: the menu (0), the nine levels (1-9) and the
// tutorial (10).
void registerGameScenes(Engine& engine);

} // namespace bullride
