#pragma once

#include "widgets/UIManagerGroup.h"

#include <array>
#include <string>
#include <vector>

namespace bullride {

class GameObject;
class UIManagerOutcome;
class UIManagerSelection;
class UIManagerSounds;

// UIManager's screens: one named panel of allScreens shown at a time, pause and resume, the way
// home, the exit question, the store page and two small pop-ups.
class UIManagerScreens : public UIManagerGroup<UIManagerScreens> {
public:
    // Settings.
    std::vector<GameObject*> allScreens;
    GameObject* menuScreen = nullptr;
    GameObject* exitScreen = nullptr;
    GameObject* popUpMenu = nullptr;
    GameObject* adConfirmationMenu = nullptr;
    std::array<GameObject*, 2> getCashbtn{nullptr, nullptr};
    GameObject* videoEnergyBtn = nullptr;
    // The game's store page, opened by Rate_Us.
    std::string storePageAddress = "https://example.com/bullride";

    void Show_Only_Menu(const std::string& name);
    void Show_Screen(const std::string& name);
    void Hide_Screen(const std::string& name);
    void Show_Menu();
    void Show_Menu_Only();
    void Show_ShopMenu();
    void show_ExitScreen();
    void show_MenuScreen();
    void Exit_Game();
    void Rate_Us();
    void Pause_Btn_Clicked();
    void Pause_Btn();
    void Resume_Btn();
    void Home_Btn();
    void Show_Pop_Up();
    void HidePopUop();
    void Show_VideoConfirmationMenu();
    void Hide_VideoConfirmationMenu();

protected:
    void exposeOperations();

    // What the screens ask of the other groups.
    virtual UIManagerOutcome& outcomeGroup() = 0;
    virtual UIManagerSounds& soundsGroup() = 0;
    virtual UIManagerSelection& selectionGroup() = 0;

private:
    // Stops the game's time; a pause of running time is announced.
    void pauseRide();
};

} // namespace bullride
