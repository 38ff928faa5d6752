#pragma once

namespace bullride {

class ScenarioRunner;

// Adds the game's own script commands and print forms (screens, bar, pagNo, gameStart, energy,
// countdown, autoplay).
void extendRunnerForGame(ScenarioRunner& runner);

} // namespace bullride
