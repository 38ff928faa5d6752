#include "menus/UIManager.h"

#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ride/GameManager.h"

namespace bullride {

void UIManager::Show_Only_Menu(std::string name) {
    // No screen is remembered: whatever was up is simply hidden.
    for (GameObject* screen : allScreens)
        setShown(screen, screen && screen->name() == name);
}

void UIManager::Show_Screen(std::string name) {
    for (GameObject* screen : allScreens)
        if (screen && screen->name() == name)
            screen->setActive(true);
}

void UIManager::Hide_Screen(std::string name) {
    for (GameObject* screen : allScreens)
        if (screen && screen->name() == name)
            screen->setActive(false);
}

void UIManager::Show_Menu() {
    Show_Only_Menu("MenuScreen");
}

void UIManager::Show_Menu_Only() {
    Show_Only_Menu("MenuScreen");
}

void UIManager::Show_ShopMenu() {
    Show_Only_Menu("ShopMenu");
}

void UIManager::show_ExitScreen() {
    Show_Only_Menu("ExitConfirmationMenu");
}

void UIManager::show_MenuScreen() {
    // The answer no to the exit question: straight to the two panels, not through allScreens.
    setShown(menuScreen, true);
    setShown(exitScreen, false);
}

void UIManager::Exit_Game() {
    engine().app().quit();
}

void UIManager::Rate_Us() {
    if (!engine().app().openUrl(storePageAddress))
        engine().log().warning("Rate_Us: the store page address was refused");
}

void UIManager::Pause_Btn_Clicked() {
    if (!GameManager::gameStart)
        return;
    engine().setTimeScale(0.0f);
    Show_Only_Menu("PausedScreen");
    Refresh_Statistics_Texts();
    Pause_BackGround();
}

void UIManager::Pause_Btn() {
    Pause_BackGround();
    engine().setTimeScale(0.0f);
    Show_Only_Menu("Paused");
}

void UIManager::Resume_Btn() {
    Play_BackGround();
    engine().setTimeScale(1.0f);
    Show_Only_Menu("GameOnScreen");
}

void UIManager::Home_Btn() {
    // The menu must not start frozen by the pause. A menu that cannot be loaded leaves the pause
    // as it is, rather than running the ride on behind the pause screen.
    if (engine().hasScene(0))
        engine().setTimeScale(1.0f);
    engine().loadScene(0);
}

void UIManager::Show_Pop_Up() {
    setShown(popUpMenu, true);
    engine().scheduler().invoke(*this, "HidePopUop", 0.5);
}

void UIManager::HidePopUop() {
    setShown(popUpMenu, false);
}

void UIManager::Show_VideoConfirmationMenu() {
    setShown(adConfirmationMenu, true);
    setShown(getCashbtn[0], false);
    setShown(getCashbtn[1], false);
}

void UIManager::Hide_VideoConfirmationMenu() {
    setShown(adConfirmationMenu, false);
    setShown(getCashbtn[0], true);
    setShown(getCashbtn[1], true);
}

} // namespace bullride
