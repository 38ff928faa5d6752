#pragma once

#include "engine/Picture.h"
#include "widgets/UIManagerGroup.h"

#include <vector>

namespace bullride {

class GameObject;
class UIManagerGrip;
class UIManagerScreens;

// UIManager's way from a choice to a ride and from one ride to the next: the lock display, the
// saved selection, and every scene load of the game's actions, through one charged and one free
// path.
class UIManagerSelection : public UIManagerGroup<UIManagerSelection> {
public:
    // When a free load reaches its scene: at the end of this frame, or a frame or so later.
    enum class SceneLoad { AtOnce, InBackground };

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

    // The menu's road to a ride: rider, environment, bull.
    void Show_PlayerSelection();
    // Records the rider in view unless its page is locked, when asked; shows the environments.
    void Show_EnviromentSel(bool updatePlayer);
    void Show_Bull_Selection();
    void Show_Env1_BullSelection();
    void Show_Env2_BullSelection();
    void Show_Env3_BullSelection();
    void Select_Bull1_Next();
    void Select_Bull2_Next();
    void Select_Bull3_Next();
    // A hook for controls; it does nothing.
    void page_Changed(GameObject* button);
    // The loading screen for 3 s, then PlayGame(ch).
    void Show_Loading_Screen(int ch);
    static constexpr double kLoadingSeconds = 3.0;
    void Select_Player();
    void Selected_Player();

    void Update_Lock_Scenes();
    void Update_SelectedLevel();
    void Start_Game();
    // The menu's level choice: stores the level's bull page, then starts the ride, charged.
    void PlayGame(int lvlNo);
    // The level scenes' next and retry that cost an energy bar. The last level has no next.
    void Next_Btn();
    void Retry_Btn_Clicked();
    // The free actions.
    void Retry_Btn(int isPaused);
    void LoadLevel(int levelNo);
    void Next_Level();
    void Play();
    void ContinueBtn();

    // The one path of every scene load that costs an energy bar: PlayGame, Next_Btn and
    // Retry_Btn_Clicked, nothing else. TimeSpanEnergyBars::instance->BtnPlayStart(buildIndex)
    // takes a bar and loads the scene in the background, or refuses when none is left; a scene
    // without energy bars starts no charged ride.
    void loadCharged(int buildIndex);
    // False when a charged start would be refused now for want of a bar.
    bool aBarIsThereToCharge();
    // The one path of every scene load that costs nothing: the free retry, LoadLevel, the
    // next-level, play and continue actions, the way home and the first start's tutorial.
    void loadFree(int buildIndex, SceneLoad when = SceneLoad::AtOnce);

protected:
    void exposeOperations();

    // What the selection asks of the other groups.
    virtual UIManagerScreens& screensGroup() = 0;
    virtual UIManagerGrip& gripGroup() = 0;

private:
    void exposeMenuOperations();
    // Stores the environment page in view and shows that environment's bull choice.
    void showBullSelectionOf(int environment);
    int nextLevelToLoad() const;
};

} // namespace bullride
