#pragma once

#include <array>

namespace bullride {

class Bull;
class Engine;
class GameManager;
class GameObject;
class UIManager;
class UIText;
struct ArenaLook;
struct BullShopItem;
struct ChosenLooks;
struct RiderShopItem;

// The pieces every ride scene is made of. Each builder places its objects and fills the
// settings of the components it creates.
void buildArena(Engine& e, const ArenaLook& look, int arena);
// The arena's ring, stands, crowd and props under `parent` (the floor at its y 0), without the
// scene's light and camera: the arena as the ride shows it, for a view of its own.
GameObject& buildArenaSet(Engine& e, const ArenaLook& look, int arena, GameObject* parent);

struct BullRig {
    Bull* bull = nullptr;
    std::array<GameObject*, 2> riders{nullptr, nullptr}; // 0 the girl, 1 the boy
};
// The bull of that type in the size of that level (1 to 9) and the coat and horns of the chosen
// bull item (item 0: the level's own coat), with both riders in the chosen outfit.
BullRig buildBullAndRiders(Engine& e, int bullType, int level, const ChosenLooks& looks);

// The same bull and riders as models only, with no rules of their own (no Bull, no Player):
// the bull in the bull item's coat standing with its hooves on `parent`'s floor, its seat
// where a rider sits.
struct BullFigure {
    GameObject* root = nullptr;
    GameObject* seat = nullptr;
};
BullFigure buildBullFigure(Engine& e, GameObject& parent, int bullType, int level,
                           const BullShopItem& item);
// A rider (0 the girl, 1 the boy) sitting on `seat`, in the rider item's outfit and the ride's
// idle pose.
GameObject& buildRiderFigure(Engine& e, GameObject& seat, int rider, const RiderShopItem& item);

struct RideHud {
    GameObject* canvas = nullptr;
    GameObject* gameOnScreen = nullptr;
    GameObject* timerText = nullptr;
    GameObject* rideLeftBar = nullptr;
    UIText* rideLengthText = nullptr; // "/ 15 s" beside the clock
    UIText* rideOnFall = nullptr;     // "You rode 3.7 s of 15 s" on the outcome screens
    UIText* rideOnFinish = nullptr;
    GameObject* completedScreen = nullptr;
    GameObject* gameOverScreen = nullptr;
    // The outcome cards' buttons that cost a bar (Next is missing on the last level).
    GameObject* nextButton = nullptr;
    GameObject* retryButton = nullptr;
    GameObject* videoRetryButton = nullptr;
};
// `offersNext`: the completion screen has a Next button (every level but the last).
RideHud buildRideHud(Engine& e, UIManager& ui, bool offersNext);
// Writes the ride's length beside the clock.
void showRideLength(RideHud& hud, float seconds);

// The level's energy bars: the component, and a display with the count, the bars, the fill
// and the countdown on the outcome screens, where a ride is paid for; the notice on top.
void buildLevelEnergy(Engine& e, const RideHud& hud);

void buildSoundObjects(Engine& e, const ArenaLook& look);

} // namespace bullride
