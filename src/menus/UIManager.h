#pragma once

#include "adverts/UIManagerAdverts.h"
#include "base/Event.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "menus/UIManagerGroup.h"
#include "menus/UIManagerScreens.h"
#include "menus/UIManagerSelection.h"
#include "menus/UIManagerSettings.h"
#include "ride/UIManagerGrip.h"
#include "ride/UIManagerOutcome.h"
#include "ride/UIManagerSounds.h"
#include "shops/UIManagerRiderUnlock.h"

#include <string>

namespace bullride {

class GameObject;

// The user-interface controller of every scene, reached through UIManager::Instance(). Its
// fields and operations belong to several subsystems, so it is made of groups, each declared
// and defined in the folder of its subsystem:
//   menus/UIManagerScreens       screens, pause, resume, home, exit, store page, pop-ups
//   ride/UIManagerGrip           grip and stamina controls, tutorial hints, the health bar
//   ride/UIManagerOutcome        level completion, game over, statistics texts
//   ride/UIManagerSounds         one-shot sounds and background music
//   menus/UIManagerSelection     level selection bookkeeping and scene loading
//   menus/UIManagerSettings      sound and vibration settings, cash and count texts
//   shops/UIManagerRiderUnlock   the second rider's lock
//   adverts/UIManagerAdverts     the rewarded-video offers and what they pay
// A new subsystem's group is one more entry in the list below.
class UIManager : public Component,
                  public SingleInstance<UIManager>,
                  public UIManagerGroups<UIManagerScreens, UIManagerGrip, UIManagerOutcome,
                                         UIManagerSounds, UIManagerSelection, UIManagerSettings,
                                         UIManagerRiderUnlock, UIManagerAdverts> {
    BULLRIDE_COMPONENT(UIManager)
public:
    UIManager();
    // The groups reach the engine through UIManager; everyone else calls this one.
    using Component::engine;

    // Back to the values of a fresh start of the application.
    static void resetRunStatics();

    // The rider of a level scene: the first active object tagged "Player" at start, or the one
    // the ride controller hands over.
    GameObject* player = nullptr;

    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    // The cash, score and energy texts show every change in the frame it is made.
    void followBalances();
    Subscription balancesShown_;
    Subscription energyShown_;

    // What a group's expose() ends in.
    void exposeOperation(std::string name, Operation operation) {
        Component::expose(std::move(name), std::move(operation));
    }
    template <class> friend class UIManagerGroup;
};

template <class Group> UIManager& UIManagerGroup<Group>::ui() {
    return static_cast<UIManager&>(static_cast<Group&>(*this));
}

template <class Group> const UIManager& UIManagerGroup<Group>::ui() const {
    return static_cast<const UIManager&>(static_cast<const Group&>(*this));
}

template <class Group> Engine& UIManagerGroup<Group>::engine() const {
    return ui().engine();
}

template <class Group>
template <class... A>
void UIManagerGroup<Group>::expose(std::string name, void (Group::*method)(A...)) {
    expose(std::move(name), makeOperation(static_cast<Group*>(this), method));
}

template <class Group> void UIManagerGroup<Group>::expose(std::string name, Operation operation) {
    ui().exposeOperation(std::move(name), std::move(operation));
}

} // namespace bullride
