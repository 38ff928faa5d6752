#pragma once

#include "engine/SingleInstance.h"
#include "shops/ShopManager.h"

namespace bullride {

// The rider shop: items under "Player" + i + "_Unlock", the choice under "Player_Selected"; a
// selection hands over to the environment selection.
class PlayerShopManager : public ShopManager, public SingleInstance<PlayerShopManager> {
    BULLRIDE_COMPONENT(PlayerShopManager)
public:
    PlayerShopManager() : ShopManager(kPlayerShop) {}
    void awake() override { becomeInstance(); }
};

} // namespace bullride
