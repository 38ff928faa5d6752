#pragma once

#include "engine/SingleInstance.h"
#include "shops/ShopManager.h"

namespace bullride {

// The bull shop: items under "Bull" + i + "_Unlock", the choice under "Bull_Selected"; a
// selection hands over to the rider selection.
class BullShopManager : public ShopManager, public SingleInstance<BullShopManager> {
    BULLRIDE_COMPONENT(BullShopManager)
public:
    BullShopManager() : ShopManager(kBullShop) {}
    void awake() override { becomeInstance(); }
};

} // namespace bullride
