/*
 * Switches the named panels in allScreens and ties pausing to the game's time scale. Most screen
 * changes go through Show_Only_Menu(), which compares object names, so the strings here must match
 * the names in the scene. Both pause buttons share pauseRide(), which stops time, and Resume_Btn()
 * starts it again; each publishes its event only when time really changes state. Statistics, music
 * and scene loads are left to the other groups.
 */
#include "menus/UIManagerScreens.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/UIManagerSelection.h"
#include "ride/GameManager.h"
#include "ride/RideEvents.h"
#include "ride/UIManagerOutcome.h"
#include "ride/UIManagerSounds.h"
#include "services/AppServices.h"
#include "state/SceneLayout.h"
#include "widgets/SceneRefs.h"

namespace bullride {

void UIManagerScreens::exposeOperations() {
    expose("Show_Only_Menu", &UIManagerScreens::Show_Only_Menu);
    expose("Show_Screen", &UIManagerScreens::Show_Screen);
    expose("Hide_Screen", &UIManagerScreens::Hide_Screen);
    expose("Show_Menu", &UIManagerScreens::Show_Menu);
    expose("Show_Menu_Only", &UIManagerScreens::Show_Menu_Only);
    expose("Show_ShopMenu", &UIManagerScreens::Show_ShopMenu);
    expose("show_ExitScreen", &UIManagerScreens::show_ExitScreen);
    expose("show_MenuScreen", &UIManagerScreens::show_MenuScreen);
    expose("Exit_Game", &UIManagerScreens::Exit_Game);
    expose("Rate_Us", &UIManagerScreens::Rate_Us);
    expose("Pause_Btn_Clicked", &UIManagerScreens::Pause_Btn_Clicked);
    expose("Pause_Btn", &UIManagerScreens::Pause_Btn);
    expose("Resume_Btn", &UIManagerScreens::Resume_Btn);
    expose("Home_Btn", &UIManagerScreens::Home_Btn);
    expose("Show_Pop_Up", &UIManagerScreens::Show_Pop_Up);
    expose("HidePopUop", &UIManagerScreens::HidePopUop);
    expose("Show_VideoConfirmationMenu", &UIManagerScreens::Show_VideoConfirmationMenu);
    expose("Hide_VideoConfirmationMenu", &UIManagerScreens::Hide_VideoConfirmationMenu);
}

// A name that matches no screen hides them all, and if several screens share the name they all
// show.
void UIManagerScreens::Show_Only_Menu(const std::string& name) {
    // No screen is remembered: whatever was up is simply hidden.
    for (GameObject* screen : allScreens)
        setShown(screen, screen && screen->name() == name);
}

// Adds to what is already up: unlike Show_Only_Menu(), screens with other names keep their state.
void UIManagerScreens::Show_Screen(const std::string& name) {
    for (GameObject* screen : allScreens)
        if (screen && screen->name() == name)
            screen->setActive(true);
}

void UIManagerScreens::Hide_Screen(const std::string& name) {
    for (GameObject* screen : allScreens)
        if (screen && screen->name() == name)
            screen->setActive(false);
}

void UIManagerScreens::Show_Menu() {
    Show_Only_Menu("MenuScreen");
}

// Has the same effect as Show_Menu(); both names are registered, so controls can use either.
void UIManagerScreens::Show_Menu_Only() {
    Show_Only_Menu("MenuScreen");
}

void UIManagerScreens::Show_ShopMenu() {
    Show_Only_Menu("ShopMenu");
}

void UIManagerScreens::show_ExitScreen() {
    Show_Only_Menu("ExitConfirmationMenu");
}

void UIManagerScreens::show_MenuScreen() {
    // The answer no to the exit question: straight to the two panels, not through allScreens.
    setShown(menuScreen, true);
    setShown(exitScreen, false);
}

void UIManagerScreens::Exit_Game() {
    engine().app().quit();
}

void UIManagerScreens::Rate_Us() {
    if (!engine().app().openUrl(storePageAddress))
        engine().log().warning("Rate_Us: the store page address was refused");
}

// Does nothing until Start_Game() has set gameStart, so a ride that has not begun cannot be paused
// from here.
void UIManagerScreens::Pause_Btn_Clicked() {
    if (!GameManager::gameStart)
        return;
    pauseRide();
    Show_Only_Menu("PausedScreen");
    outcomeGroup().Refresh_Statistics_Texts();
    soundsGroup().Pause_BackGround();
}

// Unlike Pause_Btn_Clicked(), this works without gameStart, shows the "Paused" panel and does not
// refresh the statistics.
void UIManagerScreens::Pause_Btn() {
    soundsGroup().Pause_BackGround();
    pauseRide();
    Show_Only_Menu("Paused");
}

void UIManagerScreens::Resume_Btn() {
    soundsGroup().Play_BackGround();
    Engine& e = engine();
    // Read before the scale is reset, or the test below could never be true. Comparing with
    // exactly 0 works because pauseRide() stores that very value.
    const bool wasPaused = e.timeScale() == 0.0f;
    e.setTimeScale(1.0f);
    if (wasPaused)
        e.events().publish(RideResumed{e.scaledTime()});
    Show_Only_Menu("GameOnScreen");
}

void UIManagerScreens::pauseRide() {
    Engine& e = engine();
    // A second pause finds the scale already at 0 and publishes nothing, so listeners get one
    // RidePaused for each stop.
    const bool wasRunning = e.timeScale() != 0.0f;
    e.setTimeScale(0.0f);
    if (wasRunning)
        e.events().publish(RidePaused{e.scaledTime()});
}

void UIManagerScreens::Home_Btn() {
    // The menu must not start frozen by the pause. A menu that cannot be loaded leaves the pause
    // as it is, rather than running the ride on behind the pause screen.
    if (engine().hasScene(kMenuScene))
        engine().setTimeScale(1.0f);
    // Called whether or not the scale was reset; this path costs no energy bar.
    selectionGroup().loadFree(kMenuScene);
}

void UIManagerScreens::Show_Pop_Up() {
    setShown(popUpMenu, true);
    // The hide is looked up by this string, which must stay equal to the name registered in
    // exposeOperations().
    engine().scheduler().invoke(owner(), "HidePopUop", 0.5);
}

void UIManagerScreens::HidePopUop() {
    setShown(popUpMenu, false);
}

// Both cash buttons stay hidden while the confirmation is up; Hide_VideoConfirmationMenu() brings
// both back, whatever their state was before.
void UIManagerScreens::Show_VideoConfirmationMenu() {
    setShown(adConfirmationMenu, true);
    setShown(getCashbtn[0], false);
    setShown(getCashbtn[1], false);
}

void UIManagerScreens::Hide_VideoConfirmationMenu() {
    setShown(adConfirmationMenu, false);
    setShown(getCashbtn[0], true);
    setShown(getCashbtn[1], true);
}

} // namespace bullride
