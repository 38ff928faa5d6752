#include "ride/GameManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ride/Bull.h"
#include "ride/UIManagerGrip.h"
#include "ride/UIManagerOutcome.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"

#include <string>

namespace bullride {

bool GameManager::gameStart = true;

GameManager::GameManager() {
    expose("Game_Over", &GameManager::Game_Over);
}

void GameManager::awake() {
    // A ride is live from the scene's first frame; this also covers a retry.
    gameStart = true;
    becomeInstance();
}

void GameManager::start() {
    selectedPlayer = keys::read(engine().store(), keys::playerSel);
    const int riders = static_cast<int>(players.size());
    if (riders > 0 && (selectedPlayer < 0 || selectedPlayer >= riders)) {
        // A save from another build (or a damaged one) must not leave the bull without a rider.
        engine().log().warning("Stored playerSel " + std::to_string(selectedPlayer) +
                               " names no rider in this scene; showing rider 0");
        selectedPlayer = 0;
    }
    for (int i = 0; i < riders; ++i) {
        GameObject* rider = players[static_cast<std::size_t>(i)];
        if (!rider)
            continue;
        if (i != selectedPlayer) {
            rider->setActive(false);
            continue;
        }
        rider->setActive(true);
        Bull* bull = Bull::Instance();
        if (bull)
            bull->player = rider;
        if (UIManagerGrip* grip = UIManagerGrip::Instance())
            grip->player = rider;
        if (bull) {
            bull->UpdateBull();
            bull->UpdatePlayer();
        }
    }
    if (isTotorial)
        gameStart = false;
}

void GameManager::Game_Over() {
    const int b = engine().activeSceneIndex();
    KeyValueStore& store = engine().store();
    if (store.getInt(keys::isCompleted(b), keys::compositeMissing) == 0) {
        const int played = store.getInt(keys::timePlayed(b), keys::compositeMissing);
        int falls = store.getInt(keys::timesLevelPlayed(b), keys::compositeMissing);
        if (falls < 0) {
            // A negative count could only come from a damaged save; it would make the divisor 0.
            engine().log().warning("Stored " + keys::timesLevelPlayed(b) + " " +
                                   std::to_string(falls) + " is negative; counting from 0");
            falls = 0;
        }
        falls = saturatingAdd(falls, 1);
        store.setInt(keys::timesLevelPlayed(b), falls);
        store.setInt(keys::points(b), played / falls);
    }
    gameStart = false;
    if (UIManagerOutcome* outcome = UIManagerOutcome::Instance())
        outcome->Game_Over();
}

} // namespace bullride
