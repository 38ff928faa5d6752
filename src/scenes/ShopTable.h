#pragma once

#include "engine/Colour.h"

#include <array>
#include <optional>

namespace bullride {

// Each shop sells five items, one per page; item 0 is open from the start and is the look a
// new player rides in.
inline constexpr int kShopItems = 5;

// A bull item: the coat and horns it gives the bull of every level. The level keeps its size,
// and nothing of the ride changes with the look.
struct BullCoat {
    Colour hide;
    Colour patches; // a == 0: none
    Colour horns;
    float hornLength; // 1 is the usual length
};
struct BullShopItem {
    const char* name;
    int price; // in "Coins"
    // None: each level's own bull.
    std::optional<BullCoat> coat;
};

// A rider item: the outfit both riders wear, girl and boy alike.
struct RiderOutfit {
    Colour shirt;
    Colour jeans;
    Colour hat;
};
struct RiderShopItem {
    const char* name;
    int price; // in "TotlePoints"
    // None: each rider's own colours.
    std::optional<RiderOutfit> outfit;
};

// The bull shop sells for "Coins", which a completed level pays (its reward).
const std::array<BullShopItem, kShopItems>& bullShopItems();
// The rider shop sells for "TotlePoints", which every ride pays (its whole seconds ridden).
const std::array<RiderShopItem, kShopItems>& riderShopItems();

} // namespace bullride
