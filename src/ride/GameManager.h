#pragma once

#include "engine/Component.h"
#include "engine/SingleInstance.h"

#include <vector>

namespace bullride {

class GameObject;

// The ride controller of a level (and the tutorial) scene: owns the game-start flag, shows the
// chosen rider and hands it to the bull and the UI.
class GameManager : public Component, public SingleInstance<GameManager> {
    BULLRIDE_COMPONENT(GameManager)
public:
    GameManager();

    // Settings.
    bool isTotorial = false;
    std::vector<GameObject*> players;

    // Run-time state.
    int selectedPlayer = 0;

    // Up while a ride is live; one value for the whole process.
    static bool gameStart;

    void awake() override;
    void start() override;

    // The failure hand-over, called once by the bull when it throws the rider.
    void Game_Over();
};

} // namespace bullride
