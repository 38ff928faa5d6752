#include "scenes/ShopTable.h"

namespace bullride {

namespace {

constexpr Colour kNone{0, 0, 0, 0};

// Priced against the level table so that a player who buys in order can afford item k after
// completing the first 2k levels once, and not one level sooner: the first bull after two
// levels, the last after eight of the nine. Bulls cost coins, so item k's running total lies
// between the rewards of the first 2k - 1 and the first 2k levels (50, 110, 180, 265, 365,
// 480, 615, 770). Rider outfits cost seconds in the saddle, priced the same way against the
// ride lengths (15, 32, 51, 72, 95, 120, 147, 177 s); falls pay their seconds too, so a
// player who falls a lot dresses up sooner. tests/scenes/ShopTableTest.cpp holds the rule.
constexpr std::array<BullShopItem, kShopItems> kBullItems{{
    {"Rodeo Stock", 0, std::nullopt},
    {"Midnight", 100, BullCoat{{0.07f, 0.07f, 0.10f, 1}, kNone, {0.90f, 0.90f, 0.94f, 1}, 1.25f}},
    {"Sandstorm", 150,
     BullCoat{{0.80f, 0.62f, 0.36f, 1}, {0.48f, 0.32f, 0.17f, 1}, {0.22f, 0.16f, 0.11f, 1}, 1.0f}},
    {"Firebrand", 200,
     BullCoat{{0.62f, 0.10f, 0.06f, 1}, {0.12f, 0.06f, 0.05f, 1}, {0.96f, 0.78f, 0.30f, 1}, 1.2f}},
    {"Ghost", 300,
     BullCoat{{0.93f, 0.93f, 0.95f, 1}, {0.66f, 0.71f, 0.80f, 1}, {0.08f, 0.08f, 0.09f, 1}, 1.45f}},
}};

constexpr std::array<RiderShopItem, kShopItems> kRiderItems{{
    {"Rodeo Classic", 0, std::nullopt},
    {"Prairie", 30,
     RiderOutfit{{0.20f, 0.62f, 0.30f, 1}, {0.55f, 0.42f, 0.28f, 1}, {0.42f, 0.27f, 0.14f, 1}}},
    {"Desert Sun", 35,
     RiderOutfit{{0.97f, 0.62f, 0.18f, 1}, {0.36f, 0.23f, 0.15f, 1}, {0.94f, 0.89f, 0.75f, 1}}},
    {"Neon Night", 45,
     RiderOutfit{{0.10f, 0.86f, 0.92f, 1}, {0.42f, 0.16f, 0.62f, 1}, {0.96f, 0.22f, 0.76f, 1}}},
    {"Champion", 60,
     RiderOutfit{{0.98f, 0.80f, 0.18f, 1}, {0.93f, 0.93f, 0.95f, 1}, {0.09f, 0.09f, 0.10f, 1}}},
}};

} // namespace

const std::array<BullShopItem, kShopItems>& bullShopItems() {
    return kBullItems;
}

const std::array<RiderShopItem, kShopItems>& riderShopItems() {
    return kRiderItems;
}

} // namespace bullride
