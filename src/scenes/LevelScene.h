#pragma once

namespace bullride {

class Engine;
struct LevelRow;

// A level scene: the arena of the row, its bull, the two riders, the ride's controls and
// screens, the play clock and the arena's sounds and crowd.
void buildLevelScene(Engine& e, const LevelRow& row);
// The tutorial: the first arena and bull, no play clock, three hints over the controls.
void buildTutorialScene(Engine& e);

} // namespace bullride
