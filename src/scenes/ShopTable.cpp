#include "scenes/ShopTable.h"

namespace bullride {

namespace {

// Priced against the level table so that a player who buys in order can afford item k after
// completing the first 2k levels once, and not one level sooner: the first bull after two
// levels, the last after eight of the nine. Bulls cost coins, so item k's running total lies
// between the rewards of the first 2k - 1 and the first 2k levels (50, 110, 180, 265, 365,
// 480, 615, 770). Rider outfits cost seconds in the saddle, priced the same way against the
// ride lengths (15, 32, 51, 72, 95, 120, 147, 177 s); falls pay their seconds too, so a
// player who falls a lot dresses up sooner. tests/scenes/ShopTableTest.cpp holds the rule.
constexpr std::array<ShopItem, kShopItems> kBullItems{{
    {"Ranch Brown", 0},
    {"Midnight", 100},
    {"Sandstorm", 150},
    {"Blood Red", 200},
    {"Ghost", 300},
}};

constexpr std::array<ShopItem, kShopItems> kRiderItems{{
    {"Rodeo", 0},
    {"Prairie", 30},
    {"Desert", 35},
    {"Neon", 45},
    {"Champion", 60},
}};

} // namespace

const std::array<ShopItem, kShopItems>& bullShopItems() {
    return kBullItems;
}

const std::array<ShopItem, kShopItems>& riderShopItems() {
    return kRiderItems;
}

} // namespace bullride
