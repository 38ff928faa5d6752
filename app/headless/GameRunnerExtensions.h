#pragma once

namespace bullride {

class ScenarioRunner;

// Adds the game's own script commands and print forms (screens, bar, gameStart, energy,
// countdown, autoplay).
void extendRunnerForGame(ScenarioRunner& runner);

} // namespace bullride
