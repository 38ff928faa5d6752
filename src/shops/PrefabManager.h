#pragma once

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/SingleInstance.h"

#include <vector>

namespace bullride {

// The list of item templates named "Car_" + n that the scene starts with: items below
// unLockCar always, later ones (up to item 39) once "Car" + n holds 1. Its count goes to
// UIManager's car-count texts.
class PrefabManager : public Component, public SingleInstance<PrefabManager> {
    BULLRIDE_COMPONENT(PrefabManager)
public:
    int unLockCar = 10;
    // One entry per wanted item; an empty entry where no template of that name ships.
    std::vector<ObjectTemplateRef> cars;

    static constexpr int kItems = 40;

    void awake() override;
    void start() override;

private:
    bool wanted(int item) const;
    ObjectTemplateRef load(int item) const;
};

} // namespace bullride
