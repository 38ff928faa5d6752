#include "uimanager/UIManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/SceneRefs.h"

#include <string>

namespace bullride {

void UIManager::resetRunStatics() {
    gotEnergyOnce = false;
    vibraion_On = true;
    soundOn = true;
}

UIManager::UIManager() {
    exposeGroupOperations();
}

void UIManager::awake() {
    SingleInstance<UIManager>::becomeInstance();
    SingleInstance<FreeEnergyOffer>::becomeInstance();
    becomeGroupInstances();
    followBalances();
}

void UIManager::start() {
    Engine& e = engine();
    const bool menu = e.activeSceneIndex() == kMenuScene;

    Sound_State();
    if (menu)
        gotEnergyOnce = false;
    // The video-paid retry is used up until the player has been back to the menu.
    if (gotEnergyOnce)
        setInteractable(videoEnergyBtn, false);
    startGrip();
    // A pause left over from the previous scene ends here.
    e.setTimeScale(1.0f);
    writeTexts(cashtext, std::to_string(keys::read(e.store(), keys::Cash)));
    cashTextPrefixed = false;
    if (!menu)
        player = e.findWithTag("Player");
    else
        Update_Lock_Scenes();
    UnLocked_Player();

    if (menu && keys::read(e.store(), keys::TutorialShown) == 0) {
        // Stored before the load so the tutorial is entered once per installation.
        e.store().setInt(keys::TutorialShown, 1);
        loadFree(kTutorialScene);
    }
}

void UIManager::update(float dt) {
    updateHealthBar(dt);
}

} // namespace bullride
