#pragma once

#include "adverts/UIManagerAdverts.h"
#include "base/Event.h"
#include "energy/FreeEnergyOffer.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "menus/UIManagerScreens.h"
#include "menus/UIManagerSelection.h"
#include "menus/UIManagerSettings.h"
#include "ride/UIManagerGrip.h"
#include "ride/UIManagerOutcome.h"
#include "ride/UIManagerSounds.h"
#include "shops/UIManagerRiderUnlock.h"
#include "widgets/UIManagerGroup.h"

#include <string>

namespace bullride {

// The user-interface controller of every scene, reached through UIManager::Instance(). Its
// fields and operations belong to several subsystems, so it is made of groups, each declared
// and defined in the folder of its subsystem, and assembled here, above all of them:
//   ride/UIManagerGrip           grip and stamina controls, tutorial hints, the health bar
//   ride/UIManagerOutcome        level target, completion, game over, statistics texts
//   ride/UIManagerSounds         one-shot sounds, background music, the sound setting
//   menus/UIManagerScreens       screens, pause, resume, home, exit, store page, pop-ups
//   menus/UIManagerSelection     level selection bookkeeping and scene loading
//   menus/UIManagerSettings      sound and vibration buttons, cash and count texts
//   shops/UIManagerRiderUnlock   the second rider's lock
//   adverts/UIManagerAdverts     the rewarded-video offers and what they pay
// No group includes this header: each asks for what it needs of the others through a small
// virtual call of its own, which UIManager implements below. A new subsystem's group is one
// more entry in the list.
class UIManager : public Component,
                  public SingleInstance<UIManager>,
                  public FreeEnergyOffer,
                  public UIManagerGroups<UIManagerScreens, UIManagerGrip, UIManagerOutcome,
                                         UIManagerSounds, UIManagerSelection, UIManagerSettings,
                                         UIManagerRiderUnlock, UIManagerAdverts> {
    BULLRIDE_COMPONENT(UIManager)
public:
    UIManager();
    using SingleInstance<UIManager>::Instance;
    using SingleInstance<UIManager>::instance;
    // The groups reach the engine through UIManager; everyone else calls this one.
    Engine& engine() const override { return Component::engine(); }

    // Back to the values of a fresh start of the application.
    static void resetRunStatics();

    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    // The cash, score and energy texts show every change in the frame it is made.
    void followBalances();
    Subscription balancesShown_;
    Subscription energyShown_;

    // What every group asks of the whole.
    Component& owner() override { return *this; }
    void exposeOperation(std::string name, Operation operation) override {
        Component::expose(std::move(name), std::move(operation));
    }
    // The groups one group calls in its own folder or below.
    UIManagerScreens& screensGroup() override { return *this; }
    UIManagerGrip& gripGroup() override { return *this; }
    UIManagerOutcome& outcomeGroup() override { return *this; }
    UIManagerSounds& soundsGroup() override { return *this; }
    UIManagerSelection& selectionGroup() override { return *this; }
    UIManagerSettings& settingsGroup() override { return *this; }
    // The calls a lower folder's group makes up to a higher one's.
    void showOnlyScreen(const std::string& name) override { Show_Only_Menu(name); }
    void updateSelectedLevel() override { Update_SelectedLevel(); }
    int levelsInSequence() const override { return maxLevels; }
    void showLevelTargetCount(int shown, int required) override {
        showTargetCount(shown, required);
    }
    void offerFreeEnergy() override { Show_WatchVideerGetEnergy(); }
};

} // namespace bullride
