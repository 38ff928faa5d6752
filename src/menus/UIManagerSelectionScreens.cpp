#include "menus/UIManagerSelection.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/UIManagerScreens.h"
#include "ride/UIManagerGrip.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"

#include <array>
#include <string>

namespace bullride {

// The menu's screens on the way from the main menu to a ride: which screen follows which, and
// what each step records for the next visit.

void UIManagerSelection::exposeMenuOperations() {
    expose("Show_PlayerSelection", &UIManagerSelection::Show_PlayerSelection);
    expose("Show_EnviromentSel", &UIManagerSelection::Show_EnviromentSel);
    expose("Show_Bull_Selection", &UIManagerSelection::Show_Bull_Selection);
    expose("Show_Env1_BullSelection", &UIManagerSelection::Show_Env1_BullSelection);
    expose("Show_Env2_BullSelection", &UIManagerSelection::Show_Env2_BullSelection);
    expose("Show_Env3_BullSelection", &UIManagerSelection::Show_Env3_BullSelection);
    expose("Select_Bull1_Next", &UIManagerSelection::Select_Bull1_Next);
    expose("Select_Bull2_Next", &UIManagerSelection::Select_Bull2_Next);
    expose("Select_Bull3_Next", &UIManagerSelection::Select_Bull3_Next);
    // Its argument is a control of the scene; by name any word will do.
    expose("page_Changed", [this](const std::vector<std::string>& args) -> std::string {
        // Returned text reports an error; an empty string means the call ran.
        if (args.size() != 1)
            return "expects 1 argument(s), got " + std::to_string(args.size());
        page_Changed(nullptr);
        return {};
    });
    expose("Show_Loading_Screen", &UIManagerSelection::Show_Loading_Screen);
    expose("Select_Player", &UIManagerSelection::Select_Player);
    expose("Selected_Player", &UIManagerSelection::Selected_Player);
}

void UIManagerSelection::Show_PlayerSelection() {
    screensGroup().Show_Only_Menu("CharacterSelectionMenu");
}

void UIManagerSelection::Show_EnviromentSel(bool updatePlayer) {
    const UIImage* page = imageOf(activePage);
    // A rider page that shows the lock is never recorded.
    const bool open = page && page->picture != environmentLocked;
    Update_Lock_Scenes();
    if (updatePlayer && open)
        engine().store().setInt(keys::playerSel, pagNo);
    screensGroup().Show_Only_Menu("EnvSelection");
}

void UIManagerSelection::Show_Bull_Selection() {
    screensGroup().Show_Only_Menu("BullSelectionMenu");
}

void UIManagerSelection::showBullSelectionOf(int environment) {
    static constexpr std::array<const char*, kEnvironmentCount> kScreens{
        "Env1BullSelectionMenu", "Env2BullSelectionMenu", "Env3BullSelectionMenu"};
    // Every environment's choice is remembered, the third's too: the environment pages open on
    // the one chosen last.
    engine().store().setInt(keys::envSel, pagNo);
    screensGroup().Show_Only_Menu(kScreens[static_cast<std::size_t>(environment)]);
}

void UIManagerSelection::Show_Env1_BullSelection() {
    showBullSelectionOf(0);
}

void UIManagerSelection::Show_Env2_BullSelection() {
    showBullSelectionOf(1);
}

void UIManagerSelection::Show_Env3_BullSelection() {
    showBullSelectionOf(2);
}

// Only stores the page in view, under a key separate from those of the next two methods; no screen
// changes and no ride starts.
void UIManagerSelection::Select_Bull1_Next() {
    engine().store().setInt(keys::bull1Env, pagNo);
}

void UIManagerSelection::Select_Bull2_Next() {
    engine().store().setInt(keys::bull2Env, pagNo);
}

void UIManagerSelection::Select_Bull3_Next() {
    engine().store().setInt(keys::bull3Env, pagNo);
}

void UIManagerSelection::page_Changed(GameObject* /*button*/) {}

void UIManagerSelection::Show_Loading_Screen(int ch) {
    // "GET READY" promises a ride: with no bar to pay for it the refusal and the free-bar
    // offer come at once instead of after the loading bar.
    if (!aBarIsThereToCharge()) {
        PlayGame(ch);
        return;
    }
    screensGroup().Show_Only_Menu("LoadingScreen");
    engine().scheduler().after(
        owner(), kLoadingSeconds, [this, ch] { PlayGame(ch); }, "after");
}

// SelectedCar is an index into kModels, and children are matched by name: a stored 1 activates
// "Truck" and deactivates the rest. A number outside 0 to 2 leaves them as they are.
void UIManagerSelection::Select_Player() {
    if (!showPlayer || !allPlayers)
        return;
    static constexpr std::array<const char*, 3> kModels{"Car", "Truck", "Plane"};
    const int selected = keys::read(engine().store(), keys::SelectedCar);
    if (selected < 0 || selected >= static_cast<int>(kModels.size()))
        return;
    const std::string name = kModels[static_cast<std::size_t>(selected)];
    for (GameObject* child : allPlayers->children())
        child->setActive(child->name() == name);
}

void UIManagerSelection::Selected_Player() {
    if (isUIScene)
        return;
    const GameObject* all = engine().findWithTag("AllPlayers");
    if (!all)
        return;
    // The last active one of them.
    for (GameObject* child : all->children())
        if (child->activeSelf())
            gripGroup().player = child;
}

} // namespace bullride
