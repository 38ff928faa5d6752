#pragma once

#include "engine/Component.h"
#include "state/SavedKeys.h"

namespace bullride {

class GameObject;

// Shows `mark` while the shop's stored selection is `item`, hides it otherwise: the badge on
// the page of the item being worn. It follows at the end of every frame while its own object
// (the item's page) is shown.
class SelectedItemMark : public Component {
    BULLRIDE_COMPONENT(SelectedItemMark)
public:
    keys::IntKey selection = keys::Bull_Selected;
    int item = 0;
    GameObject* mark = nullptr;

    void start() override { follow(); }
    void lateUpdate(float /*dt*/) override { follow(); }

private:
    void follow();
};

} // namespace bullride
