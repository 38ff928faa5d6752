#pragma once

#include "widgets/UIManagerGroup.h"

#include <vector>

namespace bullride {

class GameObject;
class UIManagerOutcome;
class UIManagerSelection;

// UIManager's part of the second rider's lock: the rider pages show it, and the unlock button
// buys the rider for cash.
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

    // The rider page that stays locked until the rider is bought.
    static constexpr int kLockedRiderPage = 1;

    void UnLocked_Player();
    // Pays for the second rider, or shows the short-cash notice.
    void Unlock_Btn();
    void Show_Pop();
    // A timed step: hides the short-cash notice after `time` seconds.
    void Hide_PopUp(float time);

protected:
    void exposeOperations();

    // What the rider's lock asks of the other groups.
    virtual UIManagerSelection& selectionGroup() = 0;
    virtual UIManagerOutcome& outcomeGroup() = 0;
};

} // namespace bullride
