#pragma once

namespace bullride {

class Engine;

// The menu (build index 0): the main menu, the rider, arena and bull choices on sliding pages,
// the loading screen, the energy bars and the cash, the shop and the quit question.
void buildMenuScene(Engine& e);

} // namespace bullride
