#include "scenes/ShopTable.h"
#include "scenes/LevelTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace bullride {
namespace {

// What the first n levels pay once each, by what a completion pays into the shop's balance.
int earnedByFirstLevels(int n, const std::function<int(const LevelRow&)>& pays) {
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += pays(levelTable()[static_cast<std::size_t>(i)]);
    return sum;
}

// Item k (k >= 1), bought after items 1 to k - 1, is within reach after the first 2k levels
// and not after the first 2k - 1: the first after two levels, the last after eight of nine.
template <class Item>
void expectOneItemPerTwoLevels(const std::array<Item, kShopItems>& items,
                               const std::function<int(const LevelRow&)>& pays) {
    EXPECT_EQ(items[0].price, 0) << "item 0 is the look a player starts with";
    int total = 0;
    for (int k = 1; k < kShopItems; ++k) {
        EXPECT_GT(items[std::size_t(k)].price, items[std::size_t(k - 1)].price) << items[k].name;
        total += items[std::size_t(k)].price;
        EXPECT_LE(total, earnedByFirstLevels(2 * k, pays)) << items[k].name;
        EXPECT_GT(total, earnedByFirstLevels(2 * k - 1, pays)) << items[k].name;
    }
}

TEST(ShopTableTest, BullsCostTheRewardsOfTwoLevelsApiece) {
    expectOneItemPerTwoLevels(bullShopItems(), [](const LevelRow& r) { return r.reward; });
}

TEST(ShopTableTest, RiderOutfitsCostTheSecondsOfTwoWonRidesApiece) {
    expectOneItemPerTwoLevels(riderShopItems(), [](const LevelRow& r) {
        return static_cast<int>(std::floor(r.stamina));
    });
}

} // namespace
} // namespace bullride
