#pragma once

#include "menus/UIManagerGroup.h"
#include "platform/Picture.h"

#include <vector>

namespace bullride {

class GameObject;

// UIManager's way from a choice to a ride and from one ride to the next: the lock display, the
// saved selection, and the scene loads of the level scenes' actions.
class UIManagerSelection : public UIManagerGroup<UIManagerSelection> {
public:
    // Settings.
    std::vector<GameObject*> environments;
    std::vector<GameObject*> levels;
    PictureRef environmentLocked;
    std::vector<PictureRef> environmentUnLocked;
    PictureRef levelsLocked;
    std::vector<PictureRef> levelsUnLocked;
    // The highest build index the next-level actions load in sequence.
    int maxLevels = 4;
    bool showPlayer = true;
    GameObject* allPlayers = nullptr;
    bool isUIScene = false;

    // Run-time state, written by the page scroller of the selection screen on show.
    int pagNo = 0;
    GameObject* activePage = nullptr;

    void Update_Lock_Scenes();
    void Update_SelectedLevel();
    void Start_Game();
    void Retry_Btn(int isPaused);
    void LoadLevel(int levelNo);
    void Next_Level();
    void Play();
    void ContinueBtn();

protected:
    void exposeOperations();

private:
    int nextLevelToLoad() const;
};

} // namespace bullride
