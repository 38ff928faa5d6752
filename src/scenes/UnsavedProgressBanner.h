#pragma once

namespace bullride {

class Engine;

// The banner that tells the player their progress cannot be saved, over everything else the
// scene draws: build it after the rest of the scene.
void buildUnsavedProgressBanner(Engine& e);

} // namespace bullride
