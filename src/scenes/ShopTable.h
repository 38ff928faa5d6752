#pragma once

#include <array>

namespace bullride {

// Each shop sells five items, one per page; item 0 is open from the start.
inline constexpr int kShopItems = 5;

struct ShopItem {
    const char* name;
    // In the balance the shop's buy buttons spend.
    int price;
};

// The bull shop sells for "Coins", which a completed level pays (its reward).
const std::array<ShopItem, kShopItems>& bullShopItems();
// The rider shop sells for "TotlePoints", which every ride pays (its whole seconds ridden).
const std::array<ShopItem, kShopItems>& riderShopItems();

} // namespace bullride
