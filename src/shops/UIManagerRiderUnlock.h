#pragma once

#include "menus/UIManagerGroup.h"

#include <vector>

namespace bullride {

class GameObject;

// UIManager's part of the second rider's lock: the rider pages show it.
class UIManagerRiderUnlock : public UIManagerGroup<UIManagerRiderUnlock> {
public:
    // Settings.
    // The cost of the second rider in cash.
    int priceOfPlayer = 200;
    GameObject* charSel_selBtnp = nullptr;
    std::vector<GameObject*> players;
    std::vector<GameObject*> unlockBtn;
    std::vector<GameObject*> charactersPages;
    GameObject* reqCoinsPopUp = nullptr;

    void UnLocked_Player();

protected:
    void exposeOperations();
};

} // namespace bullride
