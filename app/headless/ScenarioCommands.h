#pragma once

namespace bullride {

class ScenarioRunner;

// The script commands any scene answers to: load, frame, run, press, release, click, call,
// store, clock, and the print forms scene, timeScale, store, text, button, image and object.
void addEngineCommands(ScenarioRunner& runner);

} // namespace bullride
