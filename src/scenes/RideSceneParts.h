#pragma once

#include <array>

namespace bullride {

class Bull;
class Engine;
class GameManager;
class GameObject;
class UIManager;
struct ArenaLook;

// The pieces every ride scene is made of. Each builder places its objects and fills the
// settings of the components it creates.
void buildArena(Engine& e, const ArenaLook& look, int arena);

struct BullRig {
    Bull* bull = nullptr;
    std::array<GameObject*, 2> riders{nullptr, nullptr}; // 0 the girl, 1 the boy
};
// The bull of that type in the coat and size of that level (1 to 9), with both riders.
BullRig buildBullAndRiders(Engine& e, int bullType, int level);

struct RideHud {
    GameObject* canvas = nullptr;
    GameObject* gameOnScreen = nullptr;
    GameObject* timerText = nullptr;
    GameObject* rideLeftBar = nullptr;
};
RideHud buildRideHud(Engine& e, UIManager& ui);

void buildSoundObjects(Engine& e, const ArenaLook& look);

} // namespace bullride
