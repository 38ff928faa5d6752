#pragma once

namespace bullride {

class ScenarioRunner;

// `ads ...`: the simulated advertising service's outcomes, its time and the player's close
// button; `print ads`; and an event line for every call the game makes on the service.
void addAdvertCommands(ScenarioRunner& runner);

} // namespace bullride
